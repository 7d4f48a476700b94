#pragma once

#include "design/Grund.h"

#include <functional>

class Beschriftung;
class QAbstractButton;
class Uhr;

// The page a screen shows when its first load failed: a large symbol, its own title ("Team nicht
// geladen"), the error's sentence under it (plain text, wrapped) and "Erneut versuchen", which runs
// `erneut` once per press. Centred on the background without a card, like the other empty pages.
class NichtGeladen : public RivurGrund {
    Q_OBJECT
public:
    NichtGeladen(const QString& symbol, const QString& titel, std::function<void()> erneut, Uhr& uhr,
                 QWidget* eltern = nullptr);
    void setzeMeldung(const QString& meldung);
    QString meldung() const;
    Beschriftung* meldungsZeile() const { return m_meldung; }
    QAbstractButton* knopf() const { return m_knopf; }

private:
    Beschriftung* m_meldung;
    QAbstractButton* m_knopf;
    std::function<void()> m_erneut;
};
