#pragma once

#include "bereiche/angaben/AbschnittBearbeitenModell.h"

#include <QDialog>
#include <QPointer>

class Navigation;
class ObjekteModell;
class BlattSichern;
class FeldZeile;
class QLabel;
class QScrollArea;
class QPushButton;
class QVBoxLayout;
class Ruetteleffekt;
class Uhr;

// The sheet that edits one catalog section of a listing: a window-modal dialog with the
// section's rows in form groups, "Abbrechen" and "Sichern", the project notice of a unit, the
// price question and the message with the reload after a stale save. Escape and the window's
// close are refused while the sheet holds changes or saves; "Abbrechen" always closes.
class AbschnittBearbeiten : public QDialog {
    Q_OBJECT
public:
    AbschnittBearbeiten(KatalogObjektAbschnitt abschnitt, Objekt objekt, ObjekteDaten& daten,
                        std::function<void(Objekt)> gespeichert, Uhr& uhr, QWidget* eltern = nullptr);

    // Opens the sheet over `eltern` (window-modal, with `open()`); it deletes itself once closed
    // and no save or reload runs any more.
    static AbschnittBearbeiten* oeffnen(KatalogObjektAbschnitt abschnitt, Objekt objekt, ObjekteDaten& daten,
                                        std::function<void(Objekt)> gespeichert, QWidget* eltern, Uhr& uhr);

    // The same for a listing page: the project answer from the listings model and the jump to a
    // project through the navigation. A saved listing goes to `gespeichert` alone, the one write
    // into the listings model (the page's `ObjektDetailModell::uebernehmen`). With `schreiben`
    // the text fields get their writing help.
    static AbschnittBearbeiten* oeffnen(ObjekteModell& objekte, Navigation& navigation,
                                        KatalogObjektAbschnitt abschnitt, Objekt objekt, ObjekteDaten& daten,
                                        std::function<void(Objekt)> gespeichert, QWidget* eltern, Uhr& uhr,
                                        SchreibDaten* schreiben = nullptr,
                                        std::optional<BausteinZugang> bausteine = std::nullopt);

    AbschnittBearbeitenModell& modell() { return m_modell; }
    // How often the rows were built (once at opening, then after each change of the visible fields).
    int zeilenGebaut() const { return m_zeilenGebaut; }

    void reject() override;

private:
    void zeilenBauen();
    void eingabenZeigen();
    void zustandZeigen();
    void preisFrageZeigen();
    void aufraeumenWennFertig();

    AbschnittBearbeitenModell m_modell;
    Uhr& m_uhr;
    bool m_selbstLoeschen = false;
    int m_zeilenGebaut = 0;
    QList<FeldZeile*> m_zeilen;
    QScrollArea* m_rollen;
    QWidget* m_inhalt;
    QVBoxLayout* m_gruppen;
    QWidget* m_projekt;
    QPushButton* m_zumProjekt;
    QWidget* m_meldungsFeld;
    QLabel* m_meldung;
    QPushButton* m_neuLaden;
    BlattSichern* m_sichern;
    Ruetteleffekt* m_ruetteln;
    QPointer<QDialog> m_frage;
};
