#pragma once

#include <QDialog>

class Beschriftung;
class KontakteImportBlattModell;
class QAbstractButton;
class QCheckBox;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class RivurKnopf;
class Uhr;

// The sheet that imports a contact list: the start page (file dialog through `Dialoge`, or
// contacts and files dropped on it), the progress pages, the preview with the column mapping,
// the duplicate switch and the sample of at most 40 contacts, the result and the error page.
// "Schließen" (during the creation "Im Hintergrund") closes it without stopping anything.
class KontakteImportBlatt : public QDialog {
    Q_OBJECT
public:
    // The file dialog's types.
    static QStringList dateiMuster();

    KontakteImportBlatt(KontakteImportBlattModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    // Opens the file dialog (answered by `Dialoge::Vorgabe::dateien` in tests).
    void dateiWaehlen();

private:
    void phaseZeigen();
    void vorschauBauen();
    // The duplicate switch on the preview built: the sample's dimmed names, the creation's button.
    void weglassenZeigen();
    void fortschrittZeigen();

    KontakteImportBlattModell& m_modell;
    Uhr& m_uhr;
    QPushButton* m_schliessen;
    QScrollArea* m_flaeche;
    QStackedWidget* m_seiten;
    QWidget* m_vorschau;
    QVBoxLayout* m_vorschauSpalte;
    // Of the preview built last; none while there is none.
    QCheckBox* m_schalter = nullptr;
    QAbstractButton* m_anlegen = nullptr;
    QList<Beschriftung*> m_dublettenNamen;
    QProgressBar* m_balken;
    Beschriftung* m_angelegt;
    Beschriftung* m_fehlgeschlagen;
    QWidget* m_fehlgeschlagenZeile;
    Beschriftung* m_fehlerText;
};
