#pragma once

#include "teile/PdfAktionen.h"

#include <QDialog>

class Beschriftung;
class ExposeBlattModell;
class ExposePille;
class PDFVorschau;
class QMenu;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class RivurKnopf;
class Uhr;
class Werkzeugknopf;
class Zustandsknopf;

// The exposé sheet: window-modal, at least 620 × 720. The layout choice (title, one row per
// variant, the error line, "PDF erstellen" with its progress text redrawn once a second) or the
// result (the PDF preview under the pill of layout and map). "Schließen" works at any time;
// "Layout", "Drucken" and "Teilen" show with the result. Printing and sharing are the shared
// PDF actions (`teile/PdfAktionen`): Linux has no share sheet, so "Teilen" opens a menu of
// saving a copy, mailing the file (only with xdg-email) and opening it in the desktop's default
// program.
class ExposeBlatt : public QDialog {
    Q_OBJECT
public:
    ExposeBlatt(ExposeBlattModell& modell, Uhr& uhr, PdfStarter starter = PdfStarter::system(),
                QWidget* eltern = nullptr);

    ExposeBlattModell& modell() { return m_modell; }
    PDFVorschau* vorschau() const { return m_vorschau; }
    // The share menu as it stands now (built anew on each press of "Teilen").
    QMenu* teilenMenue();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeilenBauen();
    void zeigen();
    void knopfZeigen();

    ExposeBlattModell& m_modell;
    Uhr& m_uhr;
    Werkzeugknopf* m_layout;
    PdfAktionen* m_aktionen;
    QStackedWidget* m_seiten;
    QWidget* m_zeilen;
    QVBoxLayout* m_zeilenLayout;
    QWidget* m_meldungZeile;
    Beschriftung* m_meldung;
    Zustandsknopf* m_knopf;
    QTimer* m_takt;
    QWidget* m_ergebnisSeite;
    PDFVorschau* m_vorschau;
    ExposePille* m_pille;
};
