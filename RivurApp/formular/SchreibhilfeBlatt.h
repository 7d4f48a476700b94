#pragma once

#include <QDialog>

class Beschriftung;
class FehlerKarte;
class FormatierterText;
class QLabel;
class QStackedWidget;
class QPushButton;
class Ruetteleffekt;
class SchreibhilfeBlattModell;
class Uhr;

// The writing-help sheet over its model: the field's heading, the placeholder while nothing
// arrived, the error card with its retry, or the text box (plain text, or the light markup for
// formatted fields); under it the run's row ("Schreibt …" or "Neu schreiben") with the counter,
// and the review note. A window-modal dialog of at least 520 × 420 opened with open(); the
// AI's text is never read as HTML.
class SchreibhilfeBlatt : public QDialog {
    Q_OBJECT
public:
    // The model is its maker's and outlives the sheet; starts the first run when shown.
    SchreibhilfeBlatt(SchreibhilfeBlattModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    SchreibhilfeBlattModell& modell() { return *m_modell; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();

    SchreibhilfeBlattModell* m_modell;
    QStackedWidget* m_bereich = nullptr;
    FehlerKarte* m_fehler = nullptr;
    QLabel* m_klartext = nullptr;
    FormatierterText* m_formatiert = nullptr;
    QWidget* m_schreibt = nullptr;
    QPushButton* m_neu = nullptr;
    Beschriftung* m_zaehler = nullptr;
    Beschriftung* m_hinweis = nullptr;
    QPushButton* m_uebernehmen = nullptr;
    Ruetteleffekt* m_ruetteln = nullptr;
    bool m_gestartet = false;
};
