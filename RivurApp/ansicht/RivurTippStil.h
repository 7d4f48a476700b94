#pragma once

#include "design/Grund.h"
#include "services/Tipps.h"

class RivurKnopf;
class Uhr;

// The card of every inline tip: the gold symbol, the title, the message, one link button per
// action and the close button "Hinweis schließen" in the corner.
class RivurTippStil : public Karte {
    Q_OBJECT
public:
    RivurTippStil(const Tipp& tipp, Uhr& uhr, QWidget* eltern = nullptr);
    const Tipp& tipp() const { return m_tipp; }

signals:
    void aktion(const QString& id);
    void geschlossen();

private:
    Tipp m_tipp;
};
