#pragma once

#include "bereiche/portale/PortaleModell.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class Beschriftung;
class PortalZeile;
class QDialog;
class QStackedWidget;
class RivurKnopf;
class Uhr;

// The portal accounts screen: every portal of the catalog with its badge, name, state, last
// test and switch, the lock line for users without the right to change, and the failure of the
// last switch. A row opens its portal's sheet, made by `blattBauen`; closing the sheet in any
// way reloads. Before the first load the progress text, after a failed first load the
// unavailable view with "Erneut versuchen".
class PortaleAnsicht : public QWidget {
    Q_OBJECT
public:
    // The sheet of a portal (null when it has none yet); `geaendert` reloads the list.
    using BlattBau = std::function<QDialog*(const PortaleModell::Portal&, std::function<void()> geaendert, QWidget*)>;

    PortaleAnsicht(PortaleModell& modell, BlattBau blattBauen, Uhr& uhr, QWidget* eltern = nullptr);

    PortaleModell& modell() const { return m_modell; }
    QDialog* offenesBlatt() const { return m_blatt; }

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();
    void blattOeffnen(const PortaleModell::Portal& portal);
    void abschaltenFragen(const PortaleModell::Abschalten& frage);

    PortaleModell& m_modell;
    BlattBau m_blattBauen;
    QStackedWidget* m_stapel;
    Beschriftung* m_laedt;
    Beschriftung* m_fehlerText;
    QWidget* m_schloss;
    Beschriftung* m_meldung;
    QList<PortalZeile*> m_zeilen;
    QPointer<QDialog> m_blatt;
    bool m_gestartet = false;
};
