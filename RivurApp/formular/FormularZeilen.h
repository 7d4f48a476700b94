#pragma once

#include "formular/FormularWerte.h"
#include "design/Farbe.h"

#include <QWidget>

class Uhr;

// One input row of a form. It reads and writes the form's values by its field key and holds
// nothing of its own: `zeigen` brings it up to the form's current values without disturbing
// what the agent is typing.
class FeldZeile : public QWidget {
    Q_OBJECT
public:
    FeldZeile(FormularWerte& werte, KatalogObjektAbschnitt::Feld feld, QWidget* eltern);
    const KatalogObjektAbschnitt::Feld& feld() const { return m_feld; }
    virtual void zeigen() {}

protected:
    FormularWerte& m_werte;
    KatalogObjektAbschnitt::Feld m_feld;
};

// A symbol before a wrapping text; the text label carries `name`.
QWidget* symbolEtikett(const QString& symbol, const QString& text, const QFont& schrift, const Farbe& farbe,
                       const QString& name, QWidget* eltern);

// The row of a field: tiles or a narrowed choice where the form asks for them, otherwise by its
// input kind; a locked field gets its row disabled with the lock label.
FeldZeile* feldZeileBauen(FormularWerte& werte, const KatalogObjektAbschnitt::Feld& feld, Uhr& uhr, QWidget* eltern);
