#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>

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
// "Layout", "Drucken" and "Teilen" show with the result. Linux has no share sheet: "Teilen"
// opens a menu of saving a copy, mailing the file (only with xdg-email) and opening it in the
// desktop's default program.
class ExposeBlatt : public QDialog {
    Q_OBJECT
public:
    // How the share menu reaches the desktop: finding and starting a program (with an argument
    // list, never a shell) and opening a file in its default program.
    struct Starter {
        std::function<QString(const QString&)> finden;
        std::function<bool(const QString&, const QStringList&)> starten;
        std::function<bool(const QUrl&)> oeffnen;
        static Starter system();
    };

    ExposeBlatt(ExposeBlattModell& modell, Uhr& uhr, Starter starter = Starter::system(), QWidget* eltern = nullptr);

    ExposeBlattModell& modell() { return m_modell; }
    PDFVorschau* vorschau() const { return m_vorschau; }
    // The share menu as it stands now (built anew on each press of "Teilen").
    QMenu* teilenMenue();

    // The share menu's and print button's actions.
    void drucken();
    void sichern();
    void mailen();
    void oeffnen();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeilenBauen();
    void zeigen();
    void knopfZeigen();
    void fehlerMelden(const QString& text);

    ExposeBlattModell& m_modell;
    Uhr& m_uhr;
    Starter m_starter;
    Werkzeugknopf* m_layout;
    Werkzeugknopf* m_drucken;
    Werkzeugknopf* m_teilen;
    QPointer<QMenu> m_menue;  // deletes itself when it closes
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
