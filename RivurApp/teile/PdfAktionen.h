#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class DokumentVorschau;
class QMenu;
class QPrinter;
class Werkzeugknopf;
class QWidget;

// A gold button of a sheet's head, symbol and title beside each other: the PDF actions' and the
// other actions beside them.
Werkzeugknopf* kopfleistenKnopf(const QString& symbol, const QString& titel, const QString& name, QWidget* eltern);

// How the PDF actions reach the desktop: finding and starting a program (with an argument list,
// never a shell) and opening a file in its default program. Tests replace it.
struct PdfStarter {
    std::function<QString(const QString&)> finden;
    std::function<bool(const QString&, const QStringList&)> starten;
    std::function<bool(const QString&)> oeffnen;
    static PdfStarter system();
};

// What the actions are for.
struct PdfAktionenArt {
    // The document in titles ("Exposé drucken", "Exposé sichern") and as the title of a failure.
    QString was;
    // The document at the start of a sentence: "Das Exposé" konnte nicht gedruckt werden.
    QString satz;
    // The first part of the object names: "expose" gives "exposeDrucken", "exposeTeilen",
    // "exposeTeilenMenue", "exposeSichern", "exposeMailen", "exposeOeffnen", "exposeAktionFehler".
    QString namen;
    // "Per E-Mail senden …" in the share menu, where the desktop has xdg-email.
    bool mitMail = false;
    PdfStarter starter = PdfStarter::system();
};

// What a PDF preview offers beside its pages: "Drucken" and "Teilen" (gold toolbar buttons with
// their symbols), the latter a menu of "Sichern unter …", "Per E-Mail senden …" (see above) and
// "Mit Standardprogramm öffnen", for the file `pfad()` names when an action runs (none while it
// is empty). The file is read when an action runs; every failure is a question sheet with its
// German sentence. The exposé's result and the valuation's preview share it.
class PdfAktionen : public QObject {
public:
    PdfAktionen(QWidget* eltern, std::function<QString()> pfad, PdfAktionenArt art);

    Werkzeugknopf* drucken() const { return m_drucken; }
    Werkzeugknopf* teilen() const { return m_teilen; }
    // The share menu as it stands now, built anew (the one before it goes); it deletes itself
    // when it closes.
    QMenu* teilenMenue();

private:
    void druckenLassen();
    void sichern();
    void mailen();
    void oeffnen();
    void fehlerMelden(const QString& text);

    QWidget* m_eltern;
    std::function<QString()> m_pfad;
    PdfAktionenArt m_art;
    Werkzeugknopf* m_drucken;
    Werkzeugknopf* m_teilen;
    QPointer<QMenu> m_menue;  // deletes itself when it closes
};

// The actions for the file at `pfad`, put at the end of the preview's toolbar. `was` and `satz`
// as in `PdfAktionenArt`; the object names begin with "vorschau".
void pdfAktionenAnfuegen(DokumentVorschau& vorschau, const QString& pfad, const QString& was, const QString& satz);

// Printing a PDF: each page rendered on white (PDF pages render transparent) at the printer's
// resolution, capped at 300 dpi, one page at a time, scaled to fit the paper and turned a
// quarter when its orientation differs from the paper's. The job's name is `jobName`. False
// when the bytes are no PDF, the printer cannot be painted on or the media module is missing.
bool pdfDrucken(const QByteArray& pdf, const QString& jobName, QPrinter& drucker);

// The job name of a file: its name without the last extension.
QString druckName(const QString& dateiname);
