#pragma once

#include "bereiche/angaben/AbschnittBearbeitenModell.h"
#include "design/Farbe.h"

#include <QWidget>

class Uhr;

// One input row of the section editor. It reads and writes the sheet's values by its field key
// and holds nothing of its own: `zeigen` brings it up to the sheet's current values without
// disturbing what the agent is typing.
class FeldZeile : public QWidget {
    Q_OBJECT
public:
    FeldZeile(AbschnittBearbeitenModell& modell, KatalogObjektAbschnitt::Feld feld, QWidget* eltern);
    const KatalogObjektAbschnitt::Feld& feld() const { return m_feld; }
    virtual void zeigen() {}

protected:
    AbschnittBearbeitenModell& m_modell;
    KatalogObjektAbschnitt::Feld m_feld;
};

// A symbol before a wrapping text; the text label carries `name`.
QWidget* symbolEtikett(const QString& symbol, const QString& text, const QFont& schrift, const Farbe& farbe,
                       const QString& name, QWidget* eltern);

// The row of a field: by its key in the base section, otherwise by its input kind; a field the
// project hands down to a unit gets its row disabled with the lock label.
FeldZeile* feldZeileBauen(AbschnittBearbeitenModell& modell, const KatalogObjektAbschnitt::Feld& feld, Uhr& uhr,
                          QWidget* eltern);
