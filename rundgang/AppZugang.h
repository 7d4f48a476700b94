#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <chrono>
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
        // Rows the samples lack: a listing without photos ("Ferienwohnung in Oberstdorf"), a
        // blocked one ("Einfamilienhaus …"), one without a title ("Wohnung am See") and one
        // with a price of 0 on price request, "Preis auf Anfrage" ("Stadthaus am Lech").
        bool sonderfaelle = false;
        // Voice recording: the machine's own input (the tour's memo of 14 seconds), the same
        // memo of one second only, a capture that records (silence), or a machine without any
        // audio input.
        enum class Ton { echt, kurz, aufnahme, ohneMikrofon };
        Ton ton = Ton::echt;
        // The catalog: the application's own, without its legal texts, without the account
        // section (which holds the notification settings' one), with a callback line at the
        // Impressum's end, or with a privacy statement six times as long.
        enum class KatalogArt { echt, ohneRechtstexte, ohneMitteilungen, mitRueckruf, langerRechtstext };
        KatalogArt katalog = KatalogArt::echt;
    };

    AppZugang(RundgangUhr& uhr, Einstellungen& einstellungen, Daten daten);
    ~AppZugang();
    AppZugang(const AppZugang&) = delete;
    AppZugang& operator=(const AppZugang&) = delete;

    QMainWindow& fenster();

    // How long a whole answer of the demo takes (a listing created, say).
    static const std::chrono::milliseconds demoPause;

    // Shows the main window; demo mode starts signed out.
    void zeigen();
    // Signs the demo user in at once, past the sign-in and the code page.
    void anmelden();
    bool angemeldet() const;

    // What the demo keeps for the whole process beyond one application (the guide's
    // conversations, the listing chat, share links and their PINs, stored files, valuation
    // results): taken and put back, so that what presses changed there reaches no later step.
    struct Prozessstand;
    static std::shared_ptr<const Prozessstand> prozessstand();
    static void prozessstandSetzen(const Prozessstand& stand);

    // While `an` holds, the guide's history has no conversations (those before come back after).
    static void ohneGespraeche(bool an);

    // Forgets the guide's carried-out actions kept in the data folder the applications of this
    // process share (a card confirmed by one would show as done in the next).
    static void guideErledigtVergessen();

    // While `an` holds, the system's file, colour and print dialogs answer "cancelled" without
    // opening (a press in the crawler leaves the process to nothing).
    static void systemDialogeAbweisen(bool an);

    // The next file choice takes `pfade` without a dialog (an empty list cancels it).
    static void naechsteDateien(const QStringList& pfade);

    // Removes the upload jobs the applications of this process kept in the data folder they all
    // share; for after one is dropped, before the next is made.
    static void uploadsVerwerfen();

    // The raw names of the sidebar's sections, in their order.
    static QStringList bereiche();
    void bereichZeigen(const QString& roh);
    QString bereich() const;

    // The loaded listings outside archive and trash, in the store's order.
    QList<QUuid> objekte() const;
    // The first of `objekte` with that many photos.
    std::optional<QUuid> objektMitFotos(int anzahl) const;
    // A unit of a development sold only as a whole (with the sample developments).
    std::optional<QUuid> einheitNurGanz() const;
    // A unit with floor plans of a development sold unit by unit (with the sample developments).
    std::optional<QUuid> einheitMitGrundriss() const;
    void objektZeigen(const std::optional<QUuid>& id);
    QString objektTitel(const QUuid& id) const;
    // Opens the listing in a window of its own.
    void objektFensterOeffnen(const QUuid& id);

    // Opens the sheet of demo appointment n (a number no sample has: an id nobody knows).
    void terminZeigen(int nummer);
    // Asks the calendar area to show demo appointment n, as a notification does.
    void terminAnfragen(int nummer);
    // Forgets which tips ended and which one was shown today (the event counts stay); the tips
    // named in `beendet` (their store identities) have ended.
    void tippsZuruecksetzen(const QStringList& beendet = {});
    // Sets "RivurDemoAngemeldet": the calendar mirror works on the demo data.
    void demoAngemeldet(bool an);

    // The inquiries list inside the contacts section (none: the list; an id: that inquiry opened).
    void anfragenImKontaktbereich(const std::optional<QUuid>& id);
    void anfragenSchliessen();
    // Chooses demo contact n in the contacts section (0: none; a number no sample has: an id
    // nobody knows), also before the contacts have loaded.
    void kontaktWaehlen(int nummer);
    // Gives demo contact n an appointment two days ago (the samples have none past for a contact),
    // once.
    void vergangenerTermin(int kontakt);
    // Adds an appointment over three days (Thursday to Saturday of the week, demo number
    // `langerTermin`) and one of ten minutes (Wednesday, `kurzerTermin`) to the demo store, which
    // the samples lack.
    static constexpr int langerTermin = 101, kurzerTermin = 102;
    void langerUndKurzerTermin();
    // Adds an appointment whose title opens with a word wider than its block (Thursday, 10:00 to
    // 11:30, `wortTermin`).
    static constexpr int wortTermin = 103;
    void terminMitLangemWort();
    // Empties the message of demo inquiry n in the demo's store (the list shows it after a reload).
    void anfrageOhneNachricht(int nummer);
    // Takes the e-mail address from demo inquiry n in the demo's store (the list shows it after a
    // reload).
    void anfrageOhneEmail(int nummer);
    // Gives demo inquiry n a message of some 60,000 characters (the list shows it after a reload).
    void anfrageLangeNachricht(int nummer);
    // The sample share links of the listing `objekt` as the server leaves them after some time: the
    // public one expired yesterday, the private one locked for two hours after wrong passwords.
    void linksAbgelaufenUndGesperrt(const QUuid& objekt);
    // Chooses demo inquiry n in the inquiries section, also before the inquiries have loaded.
    void anfrageWaehlen(int nummer);
    // Opens the AI image editing sheet on a sample photo, or on a sample floor plan (which takes
    // a further image beside it), or with `version` on an AI version of the sample photo; what
    // it hands back goes nowhere.
    void bildKiZeigen(bool grundriss, bool version = false);
    // Opens the photo studio over the main window on `pfad` (none: the first photo of the first
    // listing); with `haltend` the photo's bytes wait on the tour's clock.
    void fotoStudioZeigen(const std::optional<QString>& pfad, bool haltend);

    // Opens the PDF pages sheet over the main window on the first sample listing: on its sample
    // "Energieausweis_2021.pdf" (`seiten` 0), on a document of `seiten` drawn plan pages, or, with
    // `kaputt`, on a document whose bytes are no PDF; what it hands back goes nowhere. With
    // `bilderHalten` its thumbnails are held back until the sheet closes. From the page
    // `scheitertAb` on (counted from 0) no page can be drawn for its upload. With `objekt` the
    // sheet stands on that listing instead (a unit, say); with `dokumentHalten` the document's
    // bytes wait on the tour's clock for a day.
    void pdfSeitenZeigen(int seiten, bool kaputt = false, bool bilderHalten = false, int scheitertAb = -1,
                         const std::optional<QUuid>& objekt = std::nullopt, bool dokumentHalten = false);

    // The machine without an audio output: audio notes shown from now on cannot play.
    void ohneTonausgabe(bool an);
    // Image loads the memory does not answer wait on the tour's clock while `an` holds.
    void bilderHalten(bool an);
    // The next load of a full-size image (a side above 2000 pixels) that the memory does not
    // answer fails with "no connection".
    void naechstesBildScheitert();
    // A withdrawal's receipt comes without the confirmation mail.
    void widerrufUnbestaetigt(bool an);
    // An invitation of the office that expired unanswered, after the samples (the next load shows it).
    void einladungAbgelaufen();
    // `anzahl` unread notifications more in the demo store, the newest first (the next load shows them).
    void mitteilungenDazu(int anzahl);
    // The contact import's reading finds no contact in any file.
    void kontakteImportLeer(bool an);
    // The contact import's creation reports half of its contacts done before the demo answers.
    void kontakteImportHalb(bool an);
    // The writing help answers with a text longer than any portal's limit (the demo's own, repeated).
    void schreibenUeberGrenze(bool an);
    // Whether the last load of the contacts ("kontakte") or the inquiries ("anfragen") failed; the
    // list keeps what it held before.
    bool ladenGescheitert(const QString& liste) const;
    // The contact of that name gone from the demo store, unknown to the loaded list until it loads
    // again (deleted elsewhere).
    void kontaktWeg(const QString& name);
    // The profile's career entries gone from the demo store (the next load shows the empty list).
    void werdegangLeeren();
    // Invitations go out without a mail: the team page shows the link to pass on.
    void einladungenUngemailt(bool an);
    // The desktop's notifications refused (switched on once, the service gone), or not asked yet.
    void pushAbgelehnt(bool an);
    // Notifications allowed and switched on, and the desktop refused the last one shown.
    void pushVerweigert();
    // Lets the next call of a demo operation fail with "no connection".
    void naechsterAufrufScheitert(const QString& operation);
    // The same with the live sign-in's refusal of an incomplete input (an address that is no
    // address), which the demo does not check.
    void naechsterAufrufUnvollstaendig(const QString& operation);
    // The same with a refusal of the server carrying `code` (and its sentence `text`).
    void naechsterAufrufScheitert(const QString& operation, const QString& code, const QString& text = {});
    // The same with the demo's refusal of a change made on an older version of the listing.
    void naechsterAufrufVeraltet(const QString& operation);
    // Lets the next call of a demo operation give its rare answer ("schreiben": no text,
    // "bewerten": a valuation in a fallback mode, "dateiLesen": a contact list of 46,
    // "kontakteAnlegen": two of the imported contacts refused).
    void naechsterAufrufBesonders(const QString& operation);
    // Lets the next call of a demo operation wait an hour on the clock (`zoegern`): a clock held
    // from then on (`RundgangUhr::haltenAb`) keeps only that call open.
    void naechsterAufrufZoegert(const QString& operation);
    static const std::chrono::milliseconds zoegern;
    void offline(bool an);
    // An address handed to the running application, as a second start hands it over.
    void linkOeffnen(const QString& adresse);
    // Files (small PDFs, as many as asked for) or a link handed to the AI import from outside.
    void importAnnehmen(int dateien, const QString& link = {});
    // Two small PDFs handed to the AI import with a video and an empty file left out, as the
    // hand-over from the file manager sorts them out.
    void importMitAusgelassenen();
    // The shown import goes, a running one is cancelled (as at sign-out).
    void importLeeren();
    // A file chosen for the stock takeover, as the file picker hands it over.
    void bestandOeffnen(const QString& datei);
    // The demo's ImmoScout24 connection: "unterbrochen" (the last check failed), "sandbox" (the
    // office's app in the test environment), "eigen" (no app of the office: own keys); any other
    // word: the sample's connection again.
    void is24Stand(const QString& art);
    // The signed-in member is no owner or admin of the office: the portal accounts can be read,
    // not changed.
    void portaleNurLesen();
    // Takes the units of the development titled `titel…` out of the demo store (the next load
    // shows the project without units).
    void einheitenEntfernen(const QString& titel);
    // The sample listing titled `titel` blocked by the operator three days ago, in the demo store
    // and in the shown listings.
    void objektSperren(const QString& titel);
    // The sample listing whose title begins with `titel` taken offline, in the demo store and in
    // the shown listings.
    void objektOffline(const QString& titel);
    // The portals of the sample listing titled `titel` some time on: on ImmoScout24 transferred
    // two hours ago and unchanged since, on Kleinanzeigen waiting for its transfer ("In Arbeit").
    void portaleSpaeter(const QString& titel);
    // The sample draft titled `titel` with the details its release still lacks (year built, energy
    // certificate), in the demo store and in the shown listings.
    void einreichenLuecken(const QString& titel);
    // The sample listing an AI import left open questions in.
    std::optional<QUuid> objektMitImportFragen() const;
    // That listing gets a fourth open question (the energy certificate), more than its card shows
    // at first, in the demo store and in the shown listings.
    void importFrageDazu();
    // The shown listing jumps to a section of its page ("portale", "daten" …).
    void objektAbschnittZeigen(const QString& abschnitt);
    // The office's watermark is on but draws nothing (its text part off, no logo): not set up.
    void wasserzeichenUneingerichtet();
    // Gives the demo office the watermark switched off (its logo and text kept).
    void wasserzeichenAusImBuero();
    // The office has an exposé logo (a PNG with transparent parts, drawn here) and no watermark
    // logo of its own.
    void exposeLogoGeben();
    // The listing `objekt` gets a PDF of plans, a spreadsheet and an XML file among its
    // documents, in the demo store and in the shown listings.
    void unterlagenDazu(const QUuid& objekt);
    // From now on this application's single listings carry the documents summary as the server may
    // give it: the PDF of plans of `unterlagenDazu` in its own group, marked as taken over as the
    // listing's floor plans (the demo files a taken-over document under "uebernommen" only).
    void plaenePDFUebernommen();
    // For this application the first photo of the listing `objekt` is a PNG with transparent
    // parts (drawn here); false when the listing has no photo.
    bool fotoDurchsichtig(const QUuid& objekt);

private:
    struct Teile;
    std::unique_ptr<Teile> m;
};
