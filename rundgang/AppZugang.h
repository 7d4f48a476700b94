#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

class Einstellungen;
class QMainWindow;
class RundgangUhr;

// The one place where the tour reaches into the application: it builds demo mode the way the
// start does (with the tour's clock and settings), and offers what a step cannot do by pressing
// a widget: the demo data's states, the session, the section and the listings path, the
// offline status. Everything else the steps do through widgets found by object name.
class AppZugang {
public:
    struct Daten {
        bool leer = false;      // no listings, contacts, inquiries, appointments or notifications
        QString scheitert;      // the demo operation whose first call fails (no connection)
        bool projekte = false;  // the sample developments ("RivurDemoProjekt")
        // Voice recording: the machine's own input, a capture that records (silence), or a
        // machine without any audio input.
        enum class Ton { echt, aufnahme, ohneMikrofon };
        Ton ton = Ton::echt;
    };

    AppZugang(RundgangUhr& uhr, Einstellungen& einstellungen, Daten daten);
    ~AppZugang();
    AppZugang(const AppZugang&) = delete;
    AppZugang& operator=(const AppZugang&) = delete;

    QMainWindow& fenster();

    // Shows the main window; demo mode starts signed out.
    void zeigen();
    // Signs the demo user in at once, past the sign-in and the code page.
    void anmelden();
    bool angemeldet() const;

    // The raw names of the sidebar's sections, in their order.
    static QStringList bereiche();
    void bereichZeigen(const QString& roh);
    QString bereich() const;

    // The loaded listings outside archive and trash, in the store's order.
    QList<QUuid> objekte() const;
    void objektZeigen(const std::optional<QUuid>& id);
    QString objektTitel(const QUuid& id) const;
    // Opens the listing in a window of its own.
    void objektFensterOeffnen(const QUuid& id);

    // Opens the sheet of demo appointment n (a number no sample has: an id nobody knows).
    void terminZeigen(int nummer);
    // Asks the calendar area to show demo appointment n, as a notification does.
    void terminAnfragen(int nummer);
    // Forgets which tips ended and which one was shown today (the event counts stay).
    void tippsZuruecksetzen();
    // Sets "RivurDemoAngemeldet": the calendar mirror works on the demo data.
    void demoAngemeldet(bool an);

    // The inquiries list inside the contacts section (none: the list; an id: that inquiry opened).
    void anfragenImKontaktbereich(const std::optional<QUuid>& id);
    void anfragenSchliessen();
    // Chooses demo contact n in the contacts section (0: none; a number no sample has: an id
    // nobody knows), also before the contacts have loaded.
    void kontaktWaehlen(int nummer);
    // Chooses demo inquiry n in the inquiries section, also before the inquiries have loaded.
    void anfrageWaehlen(int nummer);
    // Opens the AI image editing sheet on a sample photo, or on a sample floor plan (which takes
    // a further image beside it); what it hands back goes nowhere.
    void bildKiZeigen(bool grundriss);
    // Opens the photo studio over the main window on `pfad` (none: the first photo of the first
    // listing); with `haltend` the photo's bytes wait on the tour's clock.
    void fotoStudioZeigen(const std::optional<QString>& pfad, bool haltend);

    // Opens the PDF pages sheet over the main window on the first sample listing: on its sample
    // "Energieausweis_2021.pdf" (`seiten` 0), on a document of `seiten` drawn plan pages, or, with
    // `kaputt`, on a document whose bytes are no PDF; what it hands back goes nowhere.
    void pdfSeitenZeigen(int seiten, bool kaputt = false);

    // Lets the next call of a demo operation fail with "no connection".
    void naechsterAufrufScheitert(const QString& operation);
    // The same with a refusal of the server carrying `code`.
    void naechsterAufrufScheitert(const QString& operation, const QString& code);
    void offline(bool an);
    // An address handed to the running application, as a second start hands it over.
    void linkOeffnen(const QString& adresse);
    // Files (small PDFs, as many as asked for) or a link handed to the AI import from outside.
    void importAnnehmen(int dateien, const QString& link = {});
    // The shown import goes, a running one is cancelled (as at sign-out).
    void importLeeren();
    // A file chosen for the stock takeover, as the file picker hands it over.
    void bestandOeffnen(const QString& datei);
    // The sample listing an AI import left open questions in.
    std::optional<QUuid> objektMitImportFragen() const;
    // The shown listing jumps to a section of its page ("portale", "daten" …).
    void objektAbschnittZeigen(const QString& abschnitt);

private:
    struct Teile;
    std::unique_ptr<Teile> m;
};
