/*
 * Runs the real application on demo data for a scripted tour. One private bundle owns the demo
 * store, thin wrappers around some of its services, the application state and the main window.
 * Calls from the window go through the state and the substituted service table to the wrappers,
 * which pass them to the demo and alter the answer when a tour switch is set. The public methods
 * steer navigation or plant unusual states, some just in the store, others also in the copy that
 * the application has loaded. Several demo stores belong to the process, so the constructor resets
 * some of them and a snapshot can save and restore others.
 */
#include "AppZugang.h"

#include "RundgangUhr.h"
#include "bereiche/bildki/BildKiBlatt.h"
#include "aufbau/BildKiFabrik.h"
#include "bereiche/fotostudio/FotoStudioBlatt.h"
#include "aufbau/FotoStudioFabrik.h"
#include "aufbau/PDFSeitenFabrik.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeiten.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"
#include "hochladen/PDFRaster.h"
#include "expose/ExposeEinstellungen.h"
#include "katalog/Katalog.h"
#include "demo/DemoAnfragen.h"
#include "assistent/GuideErledigt.h"
#include "demo/DemoAssistent.h"
#include "demo/DemoObjektChat.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoObjektLinks.h"
#include "demo/DemoKontakte.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBeispiele.h"
#include "demo/DemoBewertung.h"
#include "demo/DemoBildKi.h"
#include "demo/DemoKontoEinstellungen.h"
#include "demo/DemoDienste.h"
#include "demo/DemoExpose.h"
#include "demo/DemoTermine.h"
#include "demo/DemoUnterlagen.h"
#include "services/Rekorder.h"
#include "demo/DemoSchreiben.h"
#include "demo/DemoTeam.h"
#include "daten/KontakteImportDaten.h"
#include "daten/TeamDaten.h"
#include "daten/WiderrufDaten.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "katalog/Katalog.h"
#include "modell/Dialoge.h"
#include "demo/DemoMitteilungen.h"
#include "push/PushDienst.h"
#include "services/DesktopMitteilungen.h"
#include "services/FalscheTonaufnahme.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/Bestaende.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"
#include "model/PortalLuecke.h"
#include "portale/PortalSyndikation.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>

namespace {

// The tour's microphone: a memo of 14 seconds (or as long as asked) at a speaking level,
// whatever the machine has.
class RundgangTonaufnahme final : public Tonaufnahme {
public:
    // The length is fixed here and zeit() reports it from the first moment on, so the time shown
    // does not depend on how long a step records.
    explicit RundgangTonaufnahme(double dauer = 14.0) : m_dauer(dauer) {}
    // Opening for writing creates the file or empties an existing one, and the local QFile closes
    // it again on return. A path that cannot be written gives false. The content follows in
    // abschliessen().
    bool starten(const QString& datei, double) override {
        m_datei = datei;
        m_laeuft = true;
        QFile f(datei);
        return f.open(QIODevice::WriteOnly);
    }
    bool nimmtAuf() const override { return m_laeuft; }
    double zeit() const override { return m_dauer; }
    // The step counter moves on before the modulo, so successive reads give -15, -21, -9 and then
    // -15 again. The meter moves, yet it shows the same values in each run. Without a recording
    // the level is -160 and the counter stands still.
    double pegelDb() override { return m_laeuft ? -9.0 - 6.0 * ((++m_schritt) % 3) : -160.0; }
    // A QCoro::Task starts eagerly and nothing in here suspends, so the file is written by the
    // time the call returns. The bytes are a fixed marker text, not audio, which keeps the result
    // the same on each machine.
    QCoro::Task<void> abschliessen() override {
        m_laeuft = false;
        QFile f(m_datei);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArrayLiteral("rundgang-sprachmemo"));
        co_return;
    }
    // Ends the recording and leaves the file that starten() created where it is.
    void abbrechen() override { m_laeuft = false; }

private:
    double m_dauer;
    QString m_datei;
    bool m_laeuft = false;
    int m_schritt = 0;
};

// The tour's audio output: a note of four seconds that plays on any machine, a fifth of a second
// further at each look at it (the tour's clock stands).
class RundgangTonSpieler final : public TonSpieler {
public:
    // The address is not looked at. The length is reported at once, from within this call, so a
    // callback has to be set before the source to hear of it.
    void setzeQuelle(const QUrl&) override {
        if (dauerBekannt) dauerBekannt(4.0);
    }
    void spielen() override { m_spielt = true; }
    void pausieren() override { m_spielt = false; }
    // Reading the position is what moves playback on: from 0, the fifth read while playing gives
    // about 1.0, and after about twenty reads it stays at 4.0. A paused player returns the same
    // value however often it is asked.
    double position() const override {
        if (m_spielt) m_position = std::min(4.0, m_position + 0.2);
        return m_position;
    }
    double dauer() const override { return 4.0; }
    // Moves just the position. A player that is running goes on running from the start.
    void zumAnfang() override { m_position = 0; }

private:
    bool m_spielt = false;
    // Mutable because position() is const in the interface and still has to advance it.
    mutable double m_position = 0;
};

// Takes the environment by value and hands the changed copy back, so the caller's own stays as it
// was. The microphone and the player are factories: a new object is made for each request.
Umgebung mitTonaufnahme(Umgebung u, const bool& tonAusgabe) {
    u.tonaufnahme = [] { return std::make_unique<RundgangTonaufnahme>(); };
    u.tonSpieler = [] { return std::make_unique<RundgangTonSpieler>(); };
    // Captures a reference, not the value, so a later change of the switch shows at the next
    // query. The bool must therefore outlive the environment and its copies.
    u.tonAusgabe = [&tonAusgabe] { return tonAusgabe; };
    return u;
}

// The desktop's notifications as the tour has them: a service that is there (or, once refused,
// not), nothing shown, no launcher count.
class StilleAnzeige final : public MitteilungsAnzeige {
public:
    void zeigen(const QString&, bool, const QVariantMap&) override {}
    void alleSchliessen() override {}
    // Sends the signal by which the display reports whether showing worked, here with a refusal,
    // without anything having been shown.
    void verweigern() { Q_EMIT zeigenBeantwortet(false); }
};

class TourServer final : public MitteilungsServer {
public:
    // Read at each call of vorhanden(), so a step can make the service vanish or return while the
    // application runs.
    bool da = true;
    QCoro::Task<bool> vorhanden() override { co_return da; }
};

class StillerZaehler final : public Startzaehler {
public:
    void setzen(int) override {}
};

// The office of the demo, with invitations that can go out unmailed: the link to pass on by hand.
class TourTeam final : public TeamDaten {
public:
    // Holds a reference to the demo's service without owning it. Apart from the invitation's
    // result, calls go through unchanged.
    explicit TourTeam(TeamDaten& demo) : m_demo(demo) {}
    bool ungemailt = false;

    QCoro::Task<QList<TeamMitglied>> mitglieder(Abbruch ab) override { return m_demo.mitglieder(ab); }
    QCoro::Task<QList<TeamEinladung>> einladungen(Abbruch ab) override { return m_demo.einladungen(ab); }
    QCoro::Task<EinladungErgebnis> einladen(QString email, Abbruch ab) override {
        // The demo's call comes first even when the result is replaced, so an error it throws
        // still reaches the caller. The switch changes just what is reported: not mailed, with a
        // link to pass on.
        EinladungErgebnis e = co_await m_demo.einladen(email, ab);
        if (ungemailt) e = {false, QStringLiteral("https://rivur-zovadadove.de/einladung?t=rundgang")};
        co_return e;
    }
    QCoro::Task<void> einladungZurueckziehen(QUuid einladung, Abbruch ab) override {
        return m_demo.einladungZurueckziehen(einladung, ab);
    }
    QCoro::Task<void> mitgliedEntfernen(QString userId, Abbruch ab) override {
        return m_demo.mitgliedEntfernen(userId, ab);
    }
    QCoro::Task<void> mitgliedAendern(QString userId, TeamAenderung aenderung, Abbruch ab) override {
        return m_demo.mitgliedAendern(userId, aenderung, ab);
    }

private:
    TeamDaten& m_demo;
};

// The demo's contact import, whose reading can find nothing and whose creation can report half
// of its contacts done before the demo's answer.
class TourKontakteImport final : public KontakteImportDaten {
public:
    explicit TourKontakteImport(KontakteImportDaten& demo) : m_demo(demo) {}
    bool leer = false;
    // The two switches are independent: leer acts on reading the file, halb on creating the
    // contacts.
    bool halb = false;

    QCoro::Task<GeleseneKontaktListe> dateiLesen(QString name, QByteArray daten, std::optional<KontaktSpalten> spalten,
                                                 Abbruch ab) override {
        GeleseneKontaktListe liste = co_await m_demo.dateiLesen(name, daten, spalten, ab);
        // Applied after the demo has read the file, so its errors still come through. The row
        // count goes to zero along with the contacts, since a list without contacts that still
        // counted rows would contradict itself.
        if (leer) {
            liste.kontakte.clear();
            liste.zeilen = 0;
        }
        co_return liste;
    }
    QCoro::Task<KontakteImportErgebnis> kontakteAnlegen(QList<GelesenerKontakt> kontakte, Fortschritt fortschritt,
                                                        Abbruch ab) override {
        const qint64 n = kontakte.size();
        // Reports half, but at least one, before the demo starts: five contacts give 2 of 5, a
        // single one gives 1 of 1. An empty list reports nothing, and so does a call without a
        // progress callback.
        if (halb && fortschritt && n > 0) fortschritt(std::max<qint64>(1, n / 2), n);
        KontakteImportErgebnis e = co_await m_demo.kontakteAnlegen(kontakte, fortschritt, ab);
        co_return e;
    }

private:
    KontakteImportDaten& m_demo;
};

// The demo's listings, whose single listings can carry a documents summary as the server gives
// it: a document that stands in the group of its kind and is marked as taken over into the
// listing (the demo itself files every taken-over document under "uebernommen").
class TourObjekte final : public ObjekteDaten {
public:
    explicit TourObjekte(ObjekteDaten& demo) : m_demo(demo) {}
    // Per storage path: what the server says the document was taken over as.
    QHash<QString, QStringList> uebernahmen;

    // List pages and newly created listings pass through unmarked. The marks are added to the
    // answers for loading one listing, changing its form and changing its pictures.
    QCoro::Task<ObjektSeite> objektSeite(int seite, int anzahl, Abbruch ab) override {
        return m_demo.objektSeite(seite, anzahl, ab);
    }
    QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch ab) override {
        co_return markiert(co_await m_demo.objektLaden(id, ab));
    }
    QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch aenderung, QString stand, Abbruch ab) override {
        // The change and the expected state are moved on to the demo, so they must not be used
        // here afterwards. An error from the demo skips the marking and goes straight to the
        // caller.
        co_return markiert(co_await m_demo.formularAendern(id, std::move(aenderung), std::move(stand), ab));
    }
    QCoro::Task<bool> objektLoeschen(QUuid id, bool portale, bool endgueltig, Abbruch ab) override {
        return m_demo.objektLoeschen(id, portale, endgueltig, ab);
    }
    QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch ab) override {
        return m_demo.objektWiederherstellen(id, ab);
    }
    QCoro::Task<Objekt> objektAnlegen(DatenPatch formular, Abbruch ab) override {
        return m_demo.objektAnlegen(std::move(formular), ab);
    }
    QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit sichtbarkeit, bool portale, Abbruch ab) override {
        return m_demo.sichtbarkeitAendern(id, sichtbarkeit, portale, ab);
    }
    QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion aktion, Abbruch ab) override {
        co_return markiert(co_await m_demo.bilderAendern(id, std::move(aktion), ab));
    }
    QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> projekte, Abbruch ab) override {
        return m_demo.einheitenPlattformen(std::move(projekte), ab);
    }

private:
    // Works on its own copy of the listing, so the demo's stored one keeps its summary. Without
    // registered paths, or when the listing has no documents summary, it comes back untouched.
    Objekt markiert(Objekt o) const {
        if (uebernahmen.isEmpty() || !o.unterlagen) return o;
        for (ObjektUnterlagen::Gruppe& g : o.unterlagen->gruppen)
            for (ObjektUnterlagen::Eintrag& e : g.eintraege) {
                const auto it = uebernahmen.constFind(e.datei.speicherPfad().value_or(QString()));
                // A document the demo already marks as taken over keeps its own entry. Skipping it
                // also keeps it from being deducted from the count of own documents a second time.
                if (it == uebernahmen.cend() || !e.uebernommenAls.isEmpty()) continue;
                e.uebernommenAls = *it;
                // A document that gets marked no longer counts as the office's own: with three own
                // documents and one marked, two remain. The lower bound keeps the count from going
                // negative.
                o.unterlagen->anzahlEigen = std::max<qint64>(0, o.unterlagen->anzahlEigen - 1);
            }
        return o;
    }

    ObjekteDaten& m_demo;
};

// The demo's writing help, whose answer can run past every portal's limit: the demo's text
// over and over, in one piece.
class TourSchreiben final : public SchreibDaten {
public:
    explicit TourSchreiben(SchreibDaten& demo) : m_demo(demo) {}
    // Looked at when a text is requested; a stream handed out before the switch changes stays as
    // it was.
    bool ueberGrenze = false;

    Strom<QString> schreiben(SchreibAuftrag auftrag) override {
        // In the normal case the order goes to the demo's own stream. The long text below bypasses
        // that stream and uses just the demo's sample text for the same order.
        if (!ueberGrenze) return m_demo.schreiben(std::move(auftrag));
        const QString absatz = DemoSchreiben::beispielText(auftrag);
        // The text grows by whole paragraphs until it exceeds 6000 UTF-16 units. With a paragraph
        // of 900 units each round adds 902, so six rounds end at 6312. The separator alone makes
        // each round longer, so the loop ends whatever the paragraph holds.
        QString text = absatz;
        while (text.size() <= 6000) text += QStringLiteral("\n\n") + absatz;
        // The text is captured by value because the stream can be read after this method has
        // returned. It goes out in a single send, so the receiver meets the excess length at once
        // and not in growing pieces.
        return Strom<QString>::aus([text](Strom<QString>::Sender sender, Abbruch) -> QCoro::Task<void> {
            sender.senden(text);
            co_return;
        });
    }

private:
    SchreibDaten& m_demo;
};

// The demo's withdrawal, whose receipt can come without the confirmation mail.
class TourWiderruf final : public WiderrufDaten {
public:
    explicit TourWiderruf(WiderrufDaten& demo) : m_demo(demo) {}
    bool unbestaetigt = false;

    QCoro::Task<WiderrufBeleg> widerrufen(QString name, QString email, QString vertrag, Abbruch ab) override {
        WiderrufBeleg b = co_await m_demo.widerrufen(name, email, vertrag, ab);
        // Changes just the confirmation mark on the receipt; its other values are those the demo
        // gave.
        if (unbestaetigt) b.bestaetigt = false;
        co_return b;
    }

private:
    WiderrufDaten& m_demo;
};

// Each application of the tour starts with the agent's push choices unmade.
Einstellungen& ohnePushWahl(Einstellungen& einstellungen) {
    for (const QString& k :
         {PushDienst::ausSchluessel, PushDienst::erklaerungSchluessel, PushDienst::gefragtSchluessel})
        einstellungen.entfernen(k);
    // Returning the same object lets the call stand inside the initialiser of the push service, so
    // the choices are gone before that service gets the settings.
    return einstellungen;
}

// The application's catalog with a part taken out, made once per kind.
const Katalog& tourKatalog(AppZugang::Daten::KatalogArt art) {
    using Art = AppZugang::Daten::KatalogArt;
    // Edits the catalog's resource as JSON rather than a parsed Katalog. Each kind starts from a
    // freshly read resource, so the changes of one kind do not show up in another.
    auto machen = [](Art a) {
        QFile datei(Katalog::ressource);
        // If the resource cannot be opened, the kind falls back to the unchanged standard catalog.
        if (!datei.open(QIODevice::ReadOnly)) return Katalog::standard();
        QJsonObject wurzel = QJsonDocument::fromJson(datei.readAll()).object();
        if (a == Art::ohneRechtstexte) wurzel.remove(QStringLiteral("rechtstexte"));
        // The account section holds the notification settings' one.
        if (a == Art::ohneMitteilungen) wurzel.remove(QStringLiteral("konto"));
        // The Impressum's last paragraph ends in a callback line.
        if (a == Art::mitRueckruf) {
            // Qt's JSON values are copies. The changed paragraph has to be put back into its list,
            // the list into its text, the text into the array and the array into the root, or the
            // change is lost.
            QJsonArray texte = wurzel.value(QStringLiteral("rechtstexte")).toArray();
            for (qsizetype i = 0; i < texte.size(); ++i) {
                QJsonObject text = texte[i].toObject();
                QJsonArray absaetze = text.value(QStringLiteral("absaetze")).toArray();
                // Texts other than the Impressum are passed over. One without paragraphs is too,
                // because last() needs an array that is not empty.
                if (text.value(QStringLiteral("slug")).toString() != QStringLiteral("impressum") || absaetze.isEmpty())
                    continue;
                QJsonObject letzter = absaetze.last().toObject();
                letzter.insert(QStringLiteral("text"), letzter.value(QStringLiteral("text")).toString() +
                                                           QStringLiteral("\nRückruf: werktags von 9 bis 17 Uhr"));
                absaetze.replace(absaetze.size() - 1, letzter);
                text.insert(QStringLiteral("absaetze"), absaetze);
                texte.replace(i, text);
            }
            wurzel.insert(QStringLiteral("rechtstexte"), texte);
        }
        // The privacy statement's paragraphs six times over: longer than any window.
        if (a == Art::langerRechtstext) {
            QJsonArray texte = wurzel.value(QStringLiteral("rechtstexte")).toArray();
            for (qsizetype i = 0; i < texte.size(); ++i) {
                QJsonObject text = texte[i].toObject();
                if (text.value(QStringLiteral("slug")).toString() != QStringLiteral("datenschutz")) continue;
                const QJsonArray absaetze = text.value(QStringLiteral("absaetze")).toArray();
                // Whole rounds are appended, so the order within a round is kept: paragraphs A, B
                // become A, B, A, B and so on, twelve entries in the end.
                QJsonArray lang;
                for (int mal = 0; mal < 6; ++mal)
                    for (const QJsonValue& absatz : absaetze) lang.append(absatz);
                text.insert(QStringLiteral("absaetze"), lang);
                texte.replace(i, text);
            }
            wurzel.insert(QStringLiteral("rechtstexte"), texte);
        }
        // Turned back into bytes so that the changed content is read by the catalog's own parser
        // and becomes an ordinary Katalog.
        return Katalog::ausBytes(QJsonDocument(wurzel).toJson(QJsonDocument::Compact));
    };
    // Each kind has a static of its own. It is built at the first request and lives as long as the
    // process, so the returned reference stays valid across the tour's applications. One shared
    // static would stay fixed to the kind that was asked for first.
    switch (art) {
    case Art::ohneRechtstexte: {
        static const Katalog k = machen(art);
        return k;
    }
    case Art::ohneMitteilungen: {
        static const Katalog k = machen(art);
        return k;
    }
    case Art::mitRueckruf: {
        static const Katalog k = machen(art);
        return k;
    }
    case Art::langerRechtstext: {
        static const Katalog k = machen(art);
        return k;
    }
    // The unchanged catalog needs no copy and leaves the switch for the standard one.
    case Art::echt: break;
    }
    return Katalog::standard();
}

// The environment with another catalog (the one field a reference holds).
Umgebung mitKatalog(const Umgebung& u, const Katalog& katalog) {
    // A reference member cannot be pointed at something else after construction, so a new
    // environment is built field by field. A field added to Umgebung has to be added here too, in
    // its declared order, or it silently gets its default in applications with a changed catalog.
    return Umgebung{.dienste = u.dienste,
                    .einstellungen = u.einstellungen,
                    .uhr = u.uhr,
                    .katalog = katalog,
                    .netz = u.netz,
                    .demo = u.demo,
                    .demoNutzer = u.demoNutzer,
                    .bildHolen = u.bildHolen,
                    .bildVorladen = u.bildVorladen,
                    .gespeichertAm = u.gespeichertAm,
                    .supportAdresse = u.supportAdresse,
                    .version = u.version,
                    .seitenHost = u.seitenHost,
                    .webBasis = u.webBasis,
                    .webAnmeldung = u.webAnmeldung,
                    .linkAnnehmen = u.linkAnnehmen,
                    .tonaufnahme = u.tonaufnahme,
                    .tonSpieler = u.tonSpieler,
                    .tonAusgabe = u.tonAusgabe};
}

// The tour's microphone, or a stand-in that records or finds no input (the chat's steps).
Umgebung demoUmgebung(const Dienste& quellen, Einstellungen& einstellungen, RundgangUhr& uhr, AppZugang::Daten::Ton ton,
                      const bool& tonAusgabe, AppZugang::Daten::KatalogArt katalog) {
    // Builds the demo environment with the tour's microphone and player first. The choices below
    // replace just the microphone, so the player and the output switch stay the same for each kind
    // of sound.
    Umgebung u = mitTonaufnahme(Umgebungen::demo(quellen, einstellungen, uhr), tonAusgabe);
    if (ton == AppZugang::Daten::Ton::kurz)
        u.tonaufnahme = [] { return std::make_unique<RundgangTonaufnahme>(1.0); };
    else if (ton != AppZugang::Daten::Ton::echt)
        u.tonaufnahme = [ton] {
            auto t = std::make_unique<FalscheTonaufnahme>();
            t->eingang = ton == AppZugang::Daten::Ton::aufnahme;
            return t;
        };
    // Comes last because the environment with the other catalog is a copy of u as it stands now. A
    // microphone chosen after this would not be in it.
    if (katalog != AppZugang::Daten::KatalogArt::echt) return mitKatalog(u, tourKatalog(katalog));
    return u;
}

}  // namespace

// Members are constructed in the order they are declared, not in the order of the initialiser
// list, and destroyed in reverse. The window therefore goes first, then the factory and the state,
// and the services and the store they use go after them. Keep a member below the ones it refers
// to.
struct AppZugang::Teile {
    // The service table is the demo's own with five entries pointing at the wrappers. The comma
    // expression in the factory's initialiser gives the push service to the state before the
    // factory is made, so the factory and the window start with a state that already has it.
    Teile(RundgangUhr& uhr, Einstellungen& einstellungen, bool projekte, Daten::Ton ton, Daten::KatalogArt katalog)
        : push(ohnePushWahl(einstellungen), anzeige, server, zaehler),
          bestand(uhr, DemoBestand::standardVerzoegerung, uhr.jetzt(), {.projekt = projekte}),
          dienste(bestand),
          objekte(dienste.dienste().objekte),
          team(dienste.dienste().team),
          widerruf(dienste.dienste().widerruf),
          kontakteImport(dienste.dienste().kontakteImport),
          schreiben(dienste.dienste().schreiben),
          quellen(ersetzt(dienste.dienste(), {.objekte = &objekte,
                                              .kontakteImport = &kontakteImport,
                                              .team = &team,
                                              .widerruf = &widerruf,
                                              .schreiben = &schreiben})),
          zustand(demoUmgebung(quellen, einstellungen, uhr, ton, tonAusgabe, katalog)),
          fabrik((zustand.setzePush(push), zustand)),
          fenster(fabrik) {}
    // The next three stand above the push service because it is constructed with them.
    StilleAnzeige anzeige;
    TourServer server;
    StillerZaehler zaehler;
    PushDienst push;
    DemoBestand bestand;
    DemoDienste dienste;
    // Read by the picture loader's hook at the start of each load, so it applies to loads that
    // begin after it is set.
    bool bilderHalten = false;
    // Good for one failure: the loader's hook clears it when it throws.
    bool bildScheitert = false;
    // The environment holds a reference to this bool, so it has to be declared before the state
    // and must not move.
    bool tonAusgabe = true;
    // A file of the demo store this application replaced, with what stood there before.
    std::optional<std::pair<QString, std::optional<QByteArray>>> ersetzteDatei;
    // The wrappers refer to the demo's services, so they stand below the object that provides them
    // and above the table that points at them.
    TourObjekte objekte;
    TourTeam team;
    TourWiderruf widerruf;
    TourKontakteImport kontakteImport;
    TourSchreiben schreiben;
    // The application keeps a reference to its data sources.
    Dienste quellen;
    AppZustand zustand;
    FensterFabrik fabrik;
    Hauptfenster fenster;
};

const std::chrono::milliseconds AppZugang::demoPause = DemoBestand::standardVerzoegerung;

// The bundle is complete, window included, before the data switches are applied. They then edit
// the store in place, and the process-wide demo stores are reset after them.
AppZugang::AppZugang(RundgangUhr& uhr, Einstellungen& einstellungen, Daten daten)
    : m(std::make_unique<Teile>(uhr, einstellungen, daten.projekte, daten.ton, daten.katalog)) {
    if (daten.leer) {
        m->bestand.objekte.mit([](QList<Objekt>& l) { l.clear(); });
        m->bestand.kontakte.mit([](QList<Kontakt>& l) { l.clear(); });
        m->bestand.anfragen.mit([](QList<Anfrage>& l) { l.clear(); });
        m->bestand.termine.mit([](QList<Termin>& l) { l.clear(); });
        // Set to an empty list and not to no value: a missing list counts as not filled yet, and
        // mitteilungenDazu() would put the samples into it.
        m->bestand.mitteilungen.mit([](std::optional<QList<Mitteilung>>& l) { l = QList<Mitteilung>(); });
    }
    // Runs after the emptying, so with both switches set there are no listings left and nothing
    // happens. Listings are recognised by their sample titles; renaming a sample in the demo makes
    // its case disappear without an error.
    if (daten.sonderfaelle) {
        const QDateTime jetzt = uhr.jetzt();
        m->bestand.objekte.mit([&jetzt](QList<Objekt>& l) {
            for (Objekt& o : l) {
                // The first two cases match the start of the title and can hit several listings;
                // the others need the exact title. Because of the else chain a listing gets one
                // case at most, even after its title has been changed here.
                if (o.titel.startsWith(QStringLiteral("Ferienwohnung"))) {
                    JSONWert::Objekt d = o.daten.alsObjekt();
                    d.setzen(QStringLiteral("images"), JSONWert(JSONWert::Liste{}));
                    o.daten = JSONWert(d);
                } else if (o.titel.startsWith(QStringLiteral("Einfamilienhaus"))) {
                    o.gesperrtSeit = jetzt.addDays(-2);
                } else if (o.titel == QStringLiteral("Wohnung am See")) {
                    // Just the title goes; the address stays. That sets this listing apart from
                    // the office space below, which loses both.
                    o.titel.clear();
                } else if (o.titel == QStringLiteral("Bürofläche im Gewerbepark")) {
                    // Neither a title nor an address: the row names it "Objekt ohne Titel".
                    o.titel = QStringLiteral("  ");
                    o.strasse.reset();
                    o.plz.reset();
                    o.ort.reset();
                } else if (o.titel == QStringLiteral("Stadthaus am Lech")) {
                    // On price request: the stored price stays, not public.
                    o.preis = 0;
                    if (o.formular) o.formular->setzen(QStringLiteral("priceOnRequest"), JSONWert(true));
                }
            }
        });
    }
    // Runs before a picture is loaded. The plain pointer to the bundle is enough because the
    // loader that keeps this function is owned by the bundle itself.
    m->dienste.bildLader().vorLaden = [t = m.get(), &uhr](QUrl, double seite, Abbruch abbruch) -> QCoro::Task<void> {
        // Just a request for a side above 2000 uses up the failure. A preview of 400 passes and
        // leaves the switch set, so the error meets the large picture. Clearing it before the
        // throw lets a second attempt succeed.
        if (t->bildScheitert && seite > 2000) {
            t->bildScheitert = false;
            throw RivurFehler::keinNetz();
        }
        // Waits on the tour's clock, not on real time, so the load stands still until a step
        // advances that clock. Turning the switch off does not release loads that are already
        // waiting.
        if (t->bilderHalten) co_await uhr.warten(std::chrono::milliseconds(1), abbruch);
    };
    // An empty name arms nothing.
    if (!daten.scheitert.isEmpty()) naechsterAufrufScheitert(daten.scheitert);
    // The demo account lives for the process; each application of the tour starts with it new.
    DemoKontoEinstellungen::kontoSpeicher().mit(
        [](std::optional<DemoKontoEinstellungen::KontoStand>& s) { s.reset(); });
    // So do the office's exposé and watermark settings (a saved watermark would reach the photo
    // sheet's steps).
    DemoExposeEinstellungen::speicher().setzen(std::nullopt);
    // So does the office (members and invitations changed by a step).
    DemoTeam::buero().setzen(DemoTeam::beispiel());
    // So do the saved valuations: the listing's history holds the demo's one and this run's saves.
    DemoBewertung::speicher().mit([](auto& alle) { alle.clear(); });
    // Has to follow the clearing, which would otherwise remove it again. It is made from the
    // listings as the data switches above have left them.
    DemoBewertung::beispielBewertung(m->bestand.objekte.kopie(), m->bestand.jetzt());
    offline(false);
}

// The file store belongs to the process and outlives this object, so a replaced photo would
// otherwise show up in the next application too.
AppZugang::~AppZugang() {
    if (!m->ersetzteDatei) return;
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) {
        const auto& [pfad, vorher] = *m->ersetzteDatei;
        // Without earlier bytes the path did not exist in the store, so it is removed. Putting an
        // empty file there would be a different state from the one that was found.
        if (vorher)
            ablage.insert(pfad, *vorher);
        else
            ablage.remove(pfad);
    });
}

QMainWindow& AppZugang::fenster() { return m->fenster; }

void AppZugang::zeigen() { m->fenster.show(); }

// Sets the signed-in state directly with the demo user, without going through a sign-in call.
// Failures armed for such a call are therefore not used up.
void AppZugang::anmelden() {
    m->zustand.sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
}

bool AppZugang::angemeldet() const { return m->zustand.nutzerID().has_value(); }

// The member initialisers copy the stores, so creating the object is what takes the snapshot. A
// store added here needs its counterpart in prozessstandSetzen(). The account, the exposé
// settings, the office and the saved valuations are not part of it; the constructor resets those.
struct AppZugang::Prozessstand {
    std::optional<QList<Gespraech>> gespraeche = DemoAssistent::gespraechSpeicher().kopie();
    QHash<QUuid, QList<GuideNachricht>> guide = DemoAssistent::guideSpeicher().kopie();
    QHash<QUuid, QList<ChatNachricht>> chat = DemoObjektChat::chatSpeicher().kopie();
    QHash<QUuid, QList<ObjektLink>> links = DemoObjektLinks::linkSpeicher().kopie();
    QHash<QUuid, QString> pins = DemoObjektLinks::pinSpeicher().kopie();
    QHash<QString, QByteArray> dateien = DemoBestand::dateiAblage().kopie();
    QHash<QString, JSONWert> bewertungen = DemoBewertung::ergebnisse().kopie();
};

// Shared and const, so one snapshot can be put back as often as needed without changing.
std::shared_ptr<const AppZugang::Prozessstand> AppZugang::prozessstand() { return std::make_shared<Prozessstand>(); }

// Overwrites the seven stores completely: entries added since the snapshot disappear, and deleted
// ones return.
void AppZugang::prozessstandSetzen(const Prozessstand& stand) {
    DemoAssistent::gespraechSpeicher().setzen(stand.gespraeche);
    DemoAssistent::guideSpeicher().setzen(stand.guide);
    DemoObjektChat::chatSpeicher().setzen(stand.chat);
    DemoObjektLinks::linkSpeicher().setzen(stand.links);
    DemoObjektLinks::pinSpeicher().setzen(stand.pins);
    DemoBestand::dateiAblage().setzen(stand.dateien);
    DemoBewertung::ergebnisse().setzen(stand.bewertungen);
}

// Deletes the file on disk in which finished guides are kept. Without a folder there is nothing to
// do, and a file that does not exist is not an error either.
void AppZugang::guideErledigtVergessen() {
    if (const auto ordner = GuideErledigt::ordner()) QFile::remove(QDir(*ordner).filePath(GuideErledigt::dateiName));
}

void AppZugang::ohneGespraeche(bool an) {
    // Two layers of optional: the outer one says whether something has been put aside, the inner
    // one is the store's own value, which may itself be missing. It is static because the store is
    // shared by the whole process and may be restored through another application object.
    static std::optional<std::optional<QList<Gespraech>>> vorher;
    if (an) {
        // Saved just the first time. Calling with true twice and then with false still brings back
        // the original conversations, not the empty list.
        if (!vorher) vorher = DemoAssistent::gespraechSpeicher().kopie();
        DemoAssistent::gespraechSpeicher().setzen(QList<Gespraech>());
    } else if (vorher) {
        DemoAssistent::gespraechSpeicher().setzen(*vorher);
        vorher.reset();
    }
}

void AppZugang::systemDialogeAbweisen(bool an) {
    // Clears earlier presets in both cases, so false simply leaves the dialogs without a preset
    // answer.
    Dialoge::Vorgabe::zuruecksetzen();
    if (!an) return;
    // Empty lists, empty paths and an invalid colour are the answers of a dialog closed without a
    // choice, so steps go on without a system dialog waiting for a person.
    Dialoge::Vorgabe::dateien({});
    Dialoge::Vorgabe::speicherort({});
    Dialoge::Vorgabe::farbe(QColor());
    Dialoge::Vorgabe::druck({});
}

// Sets the answer for the file dialog alone. systemDialogeAbweisen() resets it, so it has to be
// called after that one.
void AppZugang::naechsteDateien(const QStringList& pfade) { Dialoge::Vorgabe::dateien(pfade); }

// Deletes the upload folder on disk together with everything in it, not just the application's
// list of uploads.
void AppZugang::uploadsVerwerfen() { QDir(Bestaende::uploadOrdner()).removeRecursively(); }

// Returns the names in a fixed order, in the same raw form that bereichZeigen() accepts and
// bereich() returns.
QStringList AppZugang::bereiche() {
    QStringList namen;
    using B = Navigation::Bereich;
    for (B b : {B::uebersicht, B::objekte, B::kontakte, B::anfragen, B::termine, B::suche})
        namen << Navigation::rohText(b);
    return namen;
}

void AppZugang::bereichZeigen(const QString& roh) {
    // A name that is not an area is ignored, and the current area stays.
    if (auto b = Navigation::bereichAus(roh)) m->zustand.navigation().setzeBereich(*b);
}

void AppZugang::anfragenImKontaktbereich(const std::optional<QUuid>& id) {
    // The flag picks the place: true shows the inquiry within the contacts, while anfrageWaehlen()
    // makes the same call with false.
    m->zustand.navigation().anfrageZeigen(id, true);
}

void AppZugang::anfrageWaehlen(int nummer) {
    m->zustand.navigation().anfrageZeigen(DemoAnfragen::kennung(nummer), false);
}

void AppZugang::kontaktWaehlen(int nummer) {
    // Zero or a negative number empties the path, so no contact is selected.
    m->zustand.navigation().setzeKontaktPfad(nummer > 0 ? QList<QUuid>{DemoKontakte::kennung(nummer)} : QList<QUuid>{});
}

void AppZugang::terminMitLangemWort() {
    const QDateTime jetzt = m->bestand.jetzt();
    Termin t;
    // The identifier is derived from a fixed number, so terminZeigen() and terminAnfragen() can
    // find this appointment by the same number.
    t.id = DemoTermine::kennung(wortTermin);
    t.titel = QStringLiteral("Grundstücksverkehrsgenehmigungsunterlagen beim Notar abholen");
    t.beginn = DemoTermine::ortszeit(jetzt, 3, 10, 0);
    t.ende = DemoTermine::ortszeit(jetzt, 3, 11, 30);
    t.erstellerID = DemoBestand::demoNutzerID();
    m->bestand.termine.mit([&t](QList<Termin>& l) { l.append(t); });
}

// One appointment runs from 16:00 on day 3 to 12:00 on day 5, so it covers a full day and parts of
// two others. The other lasts ten minutes, from 15:00 to 15:10 on day 2. Both get identifiers from
// fixed numbers.
void AppZugang::langerUndKurzerTermin() {
    const QDateTime jetzt = m->bestand.jetzt();
    const auto termin = [&](int nummer, const QString& titel, int tag, int stunde, int minute, int bisTag,
                            int bisStunde, int bisMinute) {
        Termin t;
        t.id = DemoTermine::kennung(nummer);
        t.titel = titel;
        t.beginn = DemoTermine::ortszeit(jetzt, tag, stunde, minute);
        t.ende = DemoTermine::ortszeit(jetzt, bisTag, bisStunde, bisMinute);
        t.erstellerID = DemoBestand::demoNutzerID();
        return t;
    };
    const QList<Termin> neu{termin(langerTermin, QStringLiteral("Immobilienmesse Kempten"), 3, 16, 0, 5, 12, 0),
                            termin(kurzerTermin, QStringLiteral("Schlüssel abgeben"), 2, 15, 0, 2, 15, 10)};
    m->bestand.termine.mit([&](QList<Termin>& l) { l.append(neu); });
}

void AppZugang::vergangenerTermin(int kontakt) {
    const QUuid id = DemoKontakte::kennung(kontakt);
    // The name is taken from the contact in the store. For a number without a contact the
    // appointment is still created, with no name.
    const std::optional<QString> name = m->bestand.kontakte.mit([&](const QList<Kontakt>& l) -> std::optional<QString> {
        for (const Kontakt& k : l)
            if (k.id == id) return k.name;
        return std::nullopt;
    });
    Termin t;
    t.id = QUuid::createUuid();
    t.titel = QStringLiteral("Erstgespräch im Büro");
    // Begins exactly two days before the store's present moment and lasts an hour, so it is over
    // and fits the state of having taken place.
    t.beginn = m->bestand.jetzt().addDays(-2);
    t.ende = t.beginn.addSecs(3600);
    t.kontaktID = id;
    t.kontaktName = name;
    t.stand = Termin::Stand::wahrgenommen;
    m->bestand.termine.mit([&](QList<Termin>& l) {
        // The identifier is random and cannot reveal a repetition, so contact and title together
        // decide. A step that runs again therefore adds no second entry.
        for (const Termin& da : l)
            if (da.kontaktID == id && da.titel == t.titel) return;
        l.append(t);
    });
}

void AppZugang::anfrageOhneNachricht(int nummer) {
    const QUuid id = DemoAnfragen::kennung(nummer);
    m->bestand.anfragen.mit([&](QList<Anfrage>& l) {
        // The message is removed altogether, not set to an empty text. The email address is
        // treated the same way in anfrageOhneEmail().
        for (Anfrage& a : l)
            if (a.id == id) a.nachricht.reset();
    });
}

void AppZugang::anfrageOhneEmail(int nummer) {
    const QUuid id = DemoAnfragen::kennung(nummer);
    m->bestand.anfragen.mit([&](QList<Anfrage>& l) {
        for (Anfrage& a : l)
            if (a.id == id) a.email.reset();
    });
}

void AppZugang::linksAbgelaufenUndGesperrt(const QUuid& objekt) {
    const QDateTime jetzt = m->bestand.jetzt();
    DemoObjektLinks::linkSpeicher().mit([&](QHash<QUuid, QList<ObjektLink>>& s) {
        // The listing may have no links yet. The samples are then put in first, together with the
        // PIN of the first one, because the loop below would otherwise run over an empty list.
        if (!s.contains(objekt)) {
            const QList<ObjektLink> neu = DemoObjektLinks::beispielLinks(jetzt);
            DemoObjektLinks::pinSpeicher().mit(
                [&](QHash<QUuid, QString>& p) { p.insert(neu.first().id, DemoObjektLinks::demoPin); });
            s.insert(objekt, neu);
        }
        for (ObjektLink& k : s[objekt]) {
            // A private link gets a lock that ends two hours from the store's present moment; the
            // others expired one day before it. One listing thus shows both states side by side,
            // and a further call just sets the times anew.
            if (k.art == ObjektLink::Art::privat)
                k.gesperrtBis = ObjektLinkRegeln::zeitText(jetzt.addSecs(7200));
            else
                k.ablaufAm = ObjektLinkRegeln::zeitText(jetzt.addDays(-1));
        }
    });
}

void AppZugang::anfrageLangeNachricht(int nummer) {
    const QUuid id = DemoAnfragen::kennung(nummer);
    QString lang;
    // The paragraph is repeated three times per line until the text has at least 60000 UTF-16
    // units. It overshoots by less than one such line.
    const QString absatz = QStringLiteral(
        "Guten Tag, wir haben Ihr Exposé mit großem Interesse gelesen und würden die Wohnung gern besichtigen. "
        "Wir sind eine Familie mit zwei Kindern, beide berufstätig, und suchen seit einigen Monaten in der Gegend. ");
    while (lang.size() < 60000) lang += absatz.repeated(3) + u'\n';
    m->bestand.anfragen.mit([&](QList<Anfrage>& l) {
        for (Anfrage& a : l)
            if (a.id == id) a.nachricht = lang;
    });
}

void AppZugang::anfragenSchliessen() {
    m->zustand.navigation().setzeAnfragenOffen(false);
    // Closing the list alone would leave the inquiry selected, so the selection is cleared as
    // well.
    m->zustand.navigation().setzeAnfrageAuswahl(std::nullopt);
}

QString AppZugang::bereich() const { return Navigation::rohText(m->zustand.navigation().bereich()); }

QList<QUuid> AppZugang::objekte() const {
    QList<QUuid> ids;
    // Goes through the list the application has loaded, not the store, so it is empty until that
    // list has arrived. Archived listings are left out.
    for (const Objekt& o : m->zustand.objekte().liste())
        if (o.stand() != Objekt::Stand::archiviert) ids << o.id();
    return ids;
}

std::optional<QUuid> AppZugang::objektMitFotos(int anzahl) const {
    // The number of photos must match exactly: asking for 3 does not find a listing with 4. The
    // first match in the list's order counts.
    for (const Objekt& o : m->zustand.objekte().liste())
        if (o.stand() != Objekt::Stand::archiviert && o.bildPfade().size() == anzahl) return o.id();
    return std::nullopt;
}

std::optional<QUuid> AppZugang::einheitNurGanz() const {
    // The units come from the store, while the state says whether their project is sold as a
    // whole. If it does not know, the unit is passed over.
    for (const Objekt& o : m->bestand.objekteListe())
        if (o.istEinheit() && m->zustand.objekte().projektGesamtverkauf(o).value_or(false)) return o.id();
    return std::nullopt;
}

std::optional<QUuid> AppZugang::einheitMitGrundriss() const {
    // The comparison with false also rejects an unknown answer, because an empty optional is not
    // equal to false. Writing it as a negated value_or(false) would let such units through.
    for (const Objekt& o : m->bestand.objekteListe())
        if (o.istEinheit() && o.bildUebersicht && !o.bildUebersicht->grundrisse.isEmpty() &&
            m->zustand.objekte().projektGesamtverkauf(o) == false)
            return o.id();
    return std::nullopt;
}

void AppZugang::objektZeigen(const std::optional<QUuid>& id) {
    m->zustand.navigation().setzeObjektPfad(id ? QList<QUuid>{*id} : QList<QUuid>{});
}

void AppZugang::objektFensterOeffnen(const QUuid& id) { m->zustand.spruenge().objektFensterOeffnen(id); }

// An unknown listing gives an empty text, not an error.
QString AppZugang::objektTitel(const QUuid& id) const {
    return m->zustand.widget().objektTitel(id).value_or(QString());
}

void AppZugang::terminZeigen(int nummer) {
    m->zustand.navigation().oeffnen(Navigation::Blatt{Navigation::Blatt::Termin{DemoTermine::kennung(nummer)}});
}

void AppZugang::bildKiZeigen(bool grundriss, bool version) {
    const QString original = grundriss ? QStringLiteral("demo-plan-dg.jpg") : QStringLiteral("demo-1.jpg");
    QString pfad = original;
    // A version exists for the photo alone; with a floor plan the version switch has no effect.
    if (version && !grundriss) {
        // The version is the sample photo's bytes under an AI result's name.
        pfad = QStringLiteral("demo-1__ki_rundgang.jpg");
        // The bytes go into the process-wide file store before the sheet opens and asks for them.
        // The entry stays there after this application has gone, unless prozessstandSetzen()
        // replaces the store.
        if (const std::optional<QByteArray> bytes = DemoBildKi::bytes(original))
            DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& a) { a.insert(pfad, *bytes); });
    }
    // The identifier stays that of the original even when the version is shown, so the two remain
    // tied to the same photo.
    BildKiModell::Eingang e{.pfad = pfad, .quelle = pfad, .kennung = original, .grundriss = grundriss};
    // Accepting a result does nothing, so the sheet can be used without changing a listing. The
    // second callback is set for floor plans alone.
    e.uebernehmen = [](const QString&) {};
    if (grundriss) e.dazu = [](const QString&) {};
    bildKiBlattBauen(m->zustand, std::move(e), &m->fenster)->open();
}

void AppZugang::fotoStudioZeigen(const std::optional<QString>& pfad, bool haltend) {
    QString weg = pfad.value_or(QString());
    StudioStart start;
    // The store's first listing: its list may still be loading.
    if (!pfad)
        m->bestand.objekte.mit([&](QList<Objekt>& liste) {
            // Takes the first listing that has photos and its first photo in display order. The
            // start data come from that listing, so they match the photo.
            for (const Objekt& o : liste)
                if (o.bildUebersicht && !o.bildUebersicht->reihenfolge.isEmpty()) {
                    weg = o.bildUebersicht->reihenfolge.first();
                    start = o.bildUebersicht->studioStart(weg);
                    break;
                }
        });
    // With a path from the caller, or without a starting point in the listing, the photo itself
    // serves as source and original.
    if (start.quelle.isEmpty()) start.quelle = start.original = weg;
    FotoStudioModell::Holen holen;
    // Puts a delay of 450 ms on the tour's clock in front of the usual loader, so a step can see
    // the studio while it loads. The loader is copied into the function; the clock is held by
    // pointer and must outlive the studio. Without the switch, holen stays empty.
    if (haltend)
        holen = [uhr = &m->zustand.umgebung().uhr, weiter = m->zustand.umgebung().bildHolen](
                    QUrl adresse, Abbruch abbruch) -> QCoro::Task<QByteArray> {
            co_await uhr->warten(std::chrono::milliseconds(450), abbruch);
            QByteArray daten = co_await weiter(adresse, abbruch);
            co_return daten;
        };
    fotoStudioOeffnen(m->zustand, weg, start, {}, &m->fenster, std::move(holen));
}

namespace {

// A PDF of `seiten` A4 pages, each a simple floor plan with its title.
QByteArray planPDF(int seiten) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    // At 72 dots per inch one unit is one PDF point and an A4 page measures about 595 by 842. The
    // frame below runs from 70 to 525, which leaves the same margin of 70 on both sides.
    schreiber.setResolution(72);
    schreiber.setPageSize(QPageSize(QPageSize::A4));
    schreiber.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter maler(&schreiber);
    for (int s = 0; s < seiten; ++s) {
        // The writer already stands on a first page when painting begins. A new page before that
        // one would leave an empty sheet at the front.
        if (s > 0) schreiber.newPage();
        maler.setPen(QPen(Qt::black, 8));
        // The height goes through 560, 530 and 500 and then starts again, while the inner wall
        // moves 20 points to the right per page. Together with the number in the title this makes
        // the pages easy to tell apart.
        maler.drawRect(QRectF(70, 150, 455, 560 - 30 * (s % 3)));
        maler.setPen(QPen(Qt::black, 4));
        maler.drawLine(QPointF(70 + 150 + 20 * s, 150), QPointF(70 + 150 + 20 * s, 500));
        maler.drawLine(QPointF(70, 420), QPointF(525, 420));
        maler.setFont(QFont(QStringLiteral("DejaVu Sans"), 22, QFont::Bold));
        maler.drawText(QPointF(70, 110), QStringLiteral("Grundriss %1").arg(s + 1));
        maler.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        maler.drawText(QPointF(100, 300), QStringLiteral("Wohnen 28 m²"));
        maler.drawText(QPointF(100, 560), QStringLiteral("Küche 11 m²"));
    }
    // Ending the painter finishes the PDF. Before that the buffer holds an incomplete document,
    // and the destructors would run too late for the returned bytes.
    maler.end();
    return bytes;
}

}  // namespace

void AppZugang::pdfSeitenZeigen(int seiten, bool kaputt, bool bilderHalten, int scheitertAb,
                                const std::optional<QUuid>& objekt, bool dokumentHalten) {
    // Copied out of the store, which has its listings even while the application's own list is
    // still loading. Without an identifier the first listing is taken; without a match nothing
    // opens.
    std::optional<Objekt> erstes;
    m->bestand.objekte.mit([&](QList<Objekt>& liste) {
        for (const Objekt& o : liste)
            if (!objekt || o.id() == *objekt) {
                erstes = o;
                break;
            }
    });
    if (!erstes) return;
    std::optional<Unterlage> datei;
    // Zero pages stands for the demo's own energy certificate. If the listing does not have it,
    // datei stays empty and the method returns without a sheet.
    if (seiten == 0 && !kaputt) {
        for (const Unterlage& u : DemoUnterlagen::aufbereiten(*erstes).dateien)
            if (u.name() == QStringLiteral("Energieausweis_2021.pdf")) datei = u;
    } else {
        // A document the demo's file store does not serve, so that it comes through `holen`.
        const QString pfad = dokumentHalten ? QStringLiteral("https://dateien.rundgang.invalid/plaene.pdf")
                             : kaputt       ? QStringLiteral("property-documents/rundgang-kaputt.pdf")
                                            : QStringLiteral("property-documents/rundgang-plaene-%1.pdf").arg(seiten);
        // The damaged document is an HTML error page under a PDF's name and type, as if a server
        // had answered with a message instead of the file.
        const QByteArray bytes = kaputt ? QByteArray("<html>Nicht gefunden</html>") : planPDF(seiten);
        // A document that is to be held is left out of the store, since a stored one would be
        // served at once.
        if (!dokumentHalten)
            DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) { ablage.insert(pfad, bytes); });
        datei = Unterlage::neu(QStringLiteral("Grundrisse.pdf"), QStringLiteral("application/pdf"), bytes.size(), pfad);
    }
    if (!datei) return;
    UnterlagenPDFSeitenModell::Holen holen;
    // Waits a day on the tour's clock, so in practice the document stays loading until the wait is
    // cancelled. If the clock does get that far, the answer is empty bytes.
    if (dokumentHalten)
        holen = [uhr = &m->zustand.umgebung().uhr](QUrl, Abbruch abbruch) -> QCoro::Task<QByteArray> {
            co_await uhr->warten(std::chrono::hours(24), abbruch);
            co_return QByteArray();
        };
    // The callback for a changed listing does nothing, so what the sheet reports is not taken into
    // the application's list.
    UnterlagenPDFSeiten* blatt = pdfSeitenOeffnen(
        m->zustand, *erstes, *datei, &m->fenster, [](const Objekt&) {}, std::move(holen));
    blatt->bilderHalten(bilderHalten);
    // With 2, pages numbered below 2 are drawn as usual and those from 2 on fail; with 0 they fail
    // from the start. A negative number keeps the sheet's own renderer.
    if (scheitertAb >= 0)
        blatt->modell().setzeRasterer([scheitertAb](PdfDokument* pdf, int seite) -> std::optional<QByteArray> {
            if (seite >= scheitertAb) return std::nullopt;
            return PDFRaster::seitenbild(pdf, seite);
        });
}

namespace {

// A house drawn on a transparent ground, its windows cut out and a half-transparent sun behind
// it, as PNG bytes.
QByteArray durchsichtigesPNG(QSize groesse) {
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, so it has to be filled before painting or old memory
    // would show through.
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    const double b = groesse.width();
    const double h = groesse.height();
    maler.setPen(Qt::NoPen);
    // An alpha of 140 out of 255 is about 55 percent. The picture thus has partly transparent
    // pixels besides fully opaque and fully clear ones.
    maler.setBrush(QColor(0xE8, 0xA3, 0x3D, 140));
    maler.drawEllipse(QPointF(b * 0.72, h * 0.3), h * 0.2, h * 0.2);
    maler.setBrush(QColor(0x2F4858));
    const QPolygonF haus{QPointF(b * 0.25, h * 0.5), QPointF(b * 0.5, h * 0.18), QPointF(b * 0.75, h * 0.5),
                         QPointF(b * 0.7, h * 0.5),  QPointF(b * 0.7, h * 0.88), QPointF(b * 0.3, h * 0.88),
                         QPointF(b * 0.3, h * 0.5)};
    maler.drawPolygon(haus);
    // In this mode drawing erases: whatever the brush, the pixels become fully transparent. The
    // windows and the door are therefore holes in the house and have to come after it.
    maler.setCompositionMode(QPainter::CompositionMode_Clear);
    maler.drawRect(QRectF(b * 0.36, h * 0.56, b * 0.1, h * 0.12));
    maler.drawRect(QRectF(b * 0.54, h * 0.56, b * 0.1, h * 0.12));
    maler.drawRect(QRectF(b * 0.46, h * 0.72, b * 0.08, h * 0.16));
    // The painter has to let go of the image before it is saved.
    maler.end();
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

}  // namespace

void AppZugang::wasserzeichenUneingerichtet() {
    // The three methods that change these settings start from the demo's values, not from the
    // stored ones. The last call therefore wins, and the effects do not add up.
    JSONWert::Objekt werte = DemoExposeEinstellungen::demoWerte();
    const JSONWert::Objekt text{{QStringLiteral("enabled"), false}};
    // Replaces the whole watermark configuration, so what the demo had there is gone and a
    // disabled text is all that is left.
    werte.setzen(QStringLiteral("watermark_config"),
                 JSONWert(JSONWert::Objekt{{QStringLiteral("text"), JSONWert(text)}}));
    DemoExposeEinstellungen::speicher().setzen(ExposeEinstellungen::aus(werte, Katalog::standard()));
}

void AppZugang::wasserzeichenAusImBuero() {
    JSONWert::Objekt werte = DemoExposeEinstellungen::demoWerte();
    // Just the main switch goes off. The configuration stays as the demo has it, unlike in
    // wasserzeichenUneingerichtet().
    werte.setzen(QStringLiteral("watermark_enabled"), JSONWert(false));
    DemoExposeEinstellungen::speicher().setzen(ExposeEinstellungen::aus(werte, Katalog::standard()));
}

void AppZugang::exposeLogoGeben() {
    const QString pfad = QStringLiteral("expose-assets/rundgang/logo.png");
    const QByteArray bytes = durchsichtigesPNG(QSize(480, 320));
    // The picture is stored before the settings name its path, so nobody can read a path that has
    // no file behind it.
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) { ablage.insert(pfad, bytes); });
    JSONWert::Objekt werte = DemoExposeEinstellungen::demoWerte();
    werte.setzen(QStringLiteral("logo_path"), JSONWert(pfad));
    DemoExposeEinstellungen::speicher().setzen(ExposeEinstellungen::aus(werte, Katalog::standard()));
}

void AppZugang::unterlagenDazu(const QUuid& objekt) {
    // Builds an entry as the form stores it, with a path made from a fixed prefix and the name.
    // Just the description is created; no bytes go into the file store. The kind is left out when
    // it is not given.
    const auto datei = [](const QString& name, const QString& typ, qint64 groesse, const QString& art = {}) {
        JSONWert::Objekt o{
            {QStringLiteral("name"), JSONWert(name)},
            {QStringLiteral("type"), JSONWert(typ)},
            {QStringLiteral("size"), JSONWert(groesse)},
            {QStringLiteral("storagePath"), JSONWert(QStringLiteral("property-documents/rundgang-") + name)}};
        if (!art.isEmpty()) o.setzen(QStringLiteral("dokumentArt"), JSONWert(art));
        return JSONWert(o);
    };
    const auto ergaenzen = [&](Objekt& o) {
        // Without a form there is no place for the file list, so the listing stays as it is.
        if (!o.formular) return;
        JSONWert::Liste dateien = o.formular->wert(QStringLiteral("sourceFiles")).value_or(JSONWert()).alsListe();
        // Once: a step at each size asks again.
        for (const JSONWert& d : dateien)
            if (d.wert(QStringLiteral("name")).value_or(JSONWert()).textWert() == QStringLiteral("Objektdaten.xml"))
                return;
        dateien.append(datei(QStringLiteral("Grundrisse EG und DG.pdf"), QStringLiteral("application/pdf"), 1840000,
                             QStringLiteral("grundriss")));
        dateien.append(datei(QStringLiteral("Nebenkosten 2025.xlsx"),
                             QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
                             48000));
        dateien.append(datei(QStringLiteral("Objektdaten.xml"), QStringLiteral("application/xml"), 21000));
        o.formular->setzen(QStringLiteral("sourceFiles"), JSONWert(dateien));
        // The summary is derived from the form's file list, so it has to be rebuilt after the new
        // entries are in place.
        o.unterlagen = DemoUnterlagen::aufbereiten(o);
    };
    std::optional<Objekt> neu;
    m->bestand.objekte.mit([&](QList<Objekt>& alle) {
        for (Objekt& o : alle)
            if (o.id() == objekt) {
                ergaenzen(o);
                neu = o;
            }
    });
    // The application keeps its own copy of the listing. If it has not loaded this one, the change
    // to the store is enough and nothing needs replacing.
    std::optional<Objekt> gezeigt = m->zustand.objekte().objekt(objekt);
    if (!neu || !gezeigt) return;
    // Carries over just the documents and the form, so the rest of the loaded listing stays as it
    // was. A listing that was loaded without its form stays without it.
    gezeigt->unterlagen = neu->unterlagen;
    if (gezeigt->formular) gezeigt->formular = neu->formular;
    m->zustand.objekte().ersetzen(*gezeigt);
}

void AppZugang::plaenePDFUebernommen() {
    // The path must match what unterlagenDazu() builds from prefix and file name. The mark appears
    // with the next answer for this one listing, not in a copy that is already loaded.
    m->objekte.uebernahmen.insert(QStringLiteral("property-documents/rundgang-Grundrisse EG und DG.pdf"),
                                  {QStringLiteral("grundriss")});
}

bool AppZugang::fotoDurchsichtig(const QUuid& objekt) {
    const std::optional<Objekt> o = m->zustand.objekte().objekt(objekt);
    if (!o || o->bildPfade().isEmpty()) return false;
    // A repeated call for the same photo reports true, one for another photo false. Replacing
    // twice would also record the drawn picture as the earlier content, and the destructor would
    // then put the wrong file back.
    const QString pfad = o->bildPfade().first();
    // Once per application: the way to a step is taken again.
    if (m->ersetzteDatei) return m->ersetzteDatei->first == pfad;
    const QByteArray bytes = durchsichtigesPNG(QSize(1600, 1067));
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) {
        // The earlier content is copied before the insert, which overwrites it and can invalidate
        // the iterator. No value means that the path was not in the store.
        const auto it = ablage.constFind(pfad);
        m->ersetzteDatei = {pfad, it == ablage.constEnd() ? std::nullopt : std::optional<QByteArray>(*it)};
        ablage.insert(pfad, bytes);
    });
    return true;
}

void AppZugang::terminAnfragen(int nummer) {
    // The area is set first and the appointment to open second, so the request is made with the
    // calendar already chosen.
    m->zustand.navigation().setzeBereich(Navigation::Bereich::termine);
    m->zustand.navigation().setzeTerminOffen(DemoTermine::kennung(nummer));
}

void AppZugang::tippsZuruecksetzen(const QStringList& beendet) {
    // Both keys are removed first, so an empty list leaves the tips as if none had been shown or
    // ended. Otherwise just the given ones count as ended.
    for (const char* k : {"beendet", "zuletzt"})
        m->zustand.einstellungen().entfernen(TippDienst::praefix + QLatin1String(k));
    if (!beendet.isEmpty()) m->zustand.einstellungen().setzen(TippDienst::praefix + QStringLiteral("beendet"), beendet);
}

void AppZugang::demoAngemeldet(bool an) {
    m->zustand.einstellungen().setzen(QStringLiteral("RivurDemoAngemeldet"), an);
}

void AppZugang::bilderHalten(bool an) { m->bilderHalten = an; }

// The stored switch says that there is an output, hence the negation.
void AppZugang::ohneTonausgabe(bool an) { m->tonAusgabe = !an; }

void AppZugang::naechstesBildScheitert() { m->bildScheitert = true; }
void AppZugang::einladungenUngemailt(bool an) { m->team.ungemailt = an; }

void AppZugang::einladungAbgelaufen() {
    // Goes into the process-wide office, already marked as expired. The next application's
    // constructor puts the sample office back.
    DemoTeam::buero().mit([](DemoTeam::Buero& b) {
        b.einladungen.append({QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-0000000000f3")),
                              QStringLiteral("paul.rieger@example.de"), QStringLiteral("expired"),
                              QStringLiteral("2026-10-05T09:00:00Z"), QStringLiteral("2026-10-12T09:00:00Z")});
    });
}

void AppZugang::mitteilungenDazu(int anzahl) {
    const QDateTime jetzt = m->bestand.jetzt();
    m->bestand.mitteilungen.mit([&](std::optional<QList<Mitteilung>>& liste) {
        // A missing list stands for samples not filled in yet. They are put in first so that the
        // new entries join them instead of taking their place.
        if (!liste) liste = DemoMitteilungen::beispiel(jetzt);
        for (int n = 0; n < anzahl; ++n) {
            Mitteilung neu;
            neu.id = QUuid::createUuid();
            neu.typ = QStringLiteral("NEW_INQUIRY");
            neu.titel = QStringLiteral("Neue Anfrage");
            neu.text = QStringLiteral("Eine Anfrage zu deinem Objekt ist eingegangen.");
            neu.dringlichkeit = QStringLiteral("NORMAL");
            // Each entry is a minute older than the one before: the first is one minute old, the
            // third three. The times differ, so sorting by time gives a definite order.
            neu.erstellt = jetzt.addSecs(-60 * (n + 1));
            liste->append(neu);
        }
    });
}

void AppZugang::kontakteImportLeer(bool an) { m->kontakteImport.leer = an; }

void AppZugang::schreibenUeberGrenze(bool an) { m->schreiben.ueberGrenze = an; }

// Knows two lists by name. Another name gives false, just as a list without an error does.
bool AppZugang::ladenGescheitert(const QString& liste) const {
    if (liste == u"kontakte") return m->zustand.kontakte().laden().istFehler();
    if (liste == u"anfragen") return m->zustand.anfragen().laden().istFehler();
    return false;
}

void AppZugang::kontakteImportHalb(bool an) { m->kontakteImport.halb = an; }

void AppZugang::kontaktWeg(const QString& name) {
    // Removes the contacts with exactly this name from the store and does not touch the list the
    // application has loaded.
    m->bestand.kontakte.mit([&](QList<Kontakt>& l) { l.removeIf([&](const Kontakt& k) { return k.name == name; }); });
}

void AppZugang::werdegangLeeren() { m->dienste.profil().werdegangLeeren(); }

void AppZugang::widerrufUnbestaetigt(bool an) { m->widerruf.unbestaetigt = an; }

void AppZugang::pushAbgelehnt(bool an) {
    // A refusal here means that the service is absent and the question counts as already asked.
    // Turning it off restores the service and forgets the question.
    m->server.da = !an;
    // The device row checks the permission when it shows.
    if (an)
        m->zustand.einstellungen().setzen(PushDienst::gefragtSchluessel, true);
    else
        m->zustand.einstellungen().entfernen(PushDienst::gefragtSchluessel);
}

void AppZugang::pushVerweigert() {
    // Unlike pushAbgelehnt(), the service stays present and the refusal arrives as the answer to
    // showing a notification.
    m->server.da = true;
    m->zustand.einstellungen().setzen(PushDienst::gefragtSchluessel, true);
    // Comes last because a directly connected slot runs within the signal and has to find the
    // service and the asked mark already set.
    m->anzeige.verweigern();
}

void AppZugang::naechsterAufrufScheitert(const QString& operation) {
    // Arms a network error in the store for the next call of the named operation. The other
    // variants differ just in the error they pass on.
    m->bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), operation);
}

void AppZugang::naechsterAufrufUnvollstaendig(const QString& operation) {
    m->bestand.naechsterAufrufScheitert(RivurFehler::anmeldung(RivurFehler::Anmeldung::eingabeUnvollstaendig),
                                        operation);
}

void AppZugang::naechsterAufrufScheitert(const QString& operation, const QString& code, const QString& text) {
    m->bestand.naechsterAufrufScheitert(RivurFehler::server(code, text), operation);
}

void AppZugang::naechsterAufrufVeraltet(const QString& operation) {
    // Uses the same error the demo itself creates for an outdated listing, so the application
    // cannot tell the two apart.
    m->bestand.naechsterAufrufScheitert(DemoObjekte::veraltet(), operation);
}

void AppZugang::naechsterAufrufBesonders(const QString& operation) { m->bestand.naechsterAufrufBesonders(operation); }

const std::chrono::milliseconds AppZugang::zoegern = DemoBestand::zoegern;

void AppZugang::naechsterAufrufZoegert(const QString& operation) { m->bestand.naechsterAufrufZoegert(operation); }

void AppZugang::offline(bool an) { m->zustand.umgebung().netz->setzeOffline(an); }

void AppZugang::linkOeffnen(const QString& adresse) { m->zustand.spruenge().oeffnen(adresse); }

void AppZugang::importAnnehmen(int dateien, const QString& link) {
    QList<ImportDatei> liste;
    // Numbering starts at 1, and zero files give an empty list. The content is just a PDF's first
    // and last line, without pages. An empty link is passed on as no link.
    for (int i = 1; i <= dateien; ++i)
        liste.append(ImportDatei(QStringLiteral("Unterlage-%1.pdf").arg(i), QStringLiteral("application/pdf"),
                                 QByteArrayLiteral("%PDF-1.4\n%%EOF\n")));
    m->zustand.uebergabe().importAnnehmen(liste, link.isEmpty() ? std::nullopt : std::optional<QString>(link));
}

void AppZugang::importMitAusgelassenen() {
    QList<ImportDatei> liste;
    for (int i = 1; i <= 2; ++i)
        liste.append(ImportDatei(QStringLiteral("Unterlage-%1.pdf").arg(i), QStringLiteral("application/pdf"),
                                 QByteArrayLiteral("%PDF-1.4\n%%EOF\n")));
    // Hands over two files together with a list of those left out, each with the reason to show.
    // The link is missing on purpose of this call's form.
    m->zustand.uebergabe().importAnnehmen(
        liste, std::nullopt,
        {{QStringLiteral("Rundgang.mov"), QStringLiteral("Videos liest die KI nicht.")},
         {QStringLiteral("Leer.pdf"), QStringLiteral("Die Datei ist leer.")}});
}

void AppZugang::importLeeren() { m->zustand.importe().abmelden(); }

void AppZugang::bestandOeffnen(const QString& datei) { m->zustand.bestand().oeffnen(datei); }

void AppZugang::is24Stand(const QString& art) {
    // Starts from a fresh sample, so states from earlier calls do not mix. An unknown name simply
    // restores that sample. The cases below rely on it carrying a last check and the application's
    // data.
    Is24Status s = DemoBeispiel::portale(m->bestand.jetzt()).is24;
    if (art == u"unterbrochen")
        s.letztePruefung->ok = false, s.letztePruefung->message = QStringLiteral("Die Freigabe wurde widerrufen.");
    else if (art == u"sandbox")
        s.rivurApp->sandbox = true;
    else if (art == u"eigen")
        s.rivurApp.reset(), s.weg.reset(), s.verbundenAm.reset(), s.letztePruefung.reset(), s.aktiv.reset();
    m->bestand.portale.mit([&](DemoBestand::PortalStand& stand) { stand.is24 = s; });
}

void AppZugang::portaleNurLesen() {
    m->bestand.portale.mit([](DemoBestand::PortalStand& stand) { stand.darfAendern = false; });
}

void AppZugang::einheitenEntfernen(const QString& titel) {
    m->bestand.objekte.mit([&](QList<Objekt>& alle) {
        std::optional<QUuid> projekt;
        // Matches by the start of the title, and with several matches the last one counts.
        for (const Objekt& o : alle)
            if (o.titel.startsWith(titel)) projekt = o.id();
        // The project itself stays and just its units go. Without the check, an empty identifier
        // could match listings that belong to no project.
        if (projekt) alle.removeIf([&](const Objekt& o) { return o.projektID == projekt; });
    });
}

void AppZugang::objektSperren(const QString& titel) {
    // Computed once, so the store and the application's copy carry the same time.
    const QDateTime seit = m->bestand.jetzt().addDays(-3);
    std::optional<QUuid> id;
    m->bestand.objekte.mit([&](QList<Objekt>& alle) {
        for (Objekt& o : alle)
            if (o.titel == titel) {
                o.gesperrtSeit = seit;
                o.gesperrtGrund = QStringLiteral("Prüfung durch den Betreiber");
                id = o.id();
            }
    });
    if (!id) return;
    // The state hands out a copy, so the changed listing has to be put back with ersetzen().
    // Changing just the store would leave the loaded list as it was; einreichenLuecken() and
    // objektOffline() follow the same pattern.
    if (std::optional<Objekt> o = m->zustand.objekte().objekt(*id)) {
        o->gesperrtSeit = seit;
        o->gesperrtGrund = QStringLiteral("Prüfung durch den Betreiber");
        m->zustand.objekte().ersetzen(*o);
    }
}

void AppZugang::portaleSpaeter(const QString& titel) {
    std::optional<Objekt> objekt;
    for (const Objekt& o : m->bestand.objekteListe())
        if (o.titel == titel) objekt = o;
    if (!objekt) return;
    // The entries refer to the listing by its identifier in lower case, so the comparison and the
    // new entries need this form. The time below is two hours ago or one minute after the last
    // change, whichever is later: at 12:00 a listing changed at 09:00 gets 10:00, one changed at
    // 11:30 gets 11:31.
    const QString id = Kennung::klein(objekt->id());
    // After the listing's last change, so the row reads as current.
    const QDateTime zuletzt = std::max(m->bestand.jetzt().addSecs(-2 * 3600), objekt->geaendertAm.addSecs(60));
    m->bestand.syndikationen.mit([&](QList<PortalSyndikation>& liste) {
        // Earlier entries of this listing go first, so a repeated call does not double them. Other
        // listings keep theirs.
        liste.removeIf([&](const PortalSyndikation& s) { return s.listing_id == id; });
        // The values are assigned by position, so their order must follow the struct's fields.
        // This portal is published and has a number and a time.
        PortalSyndikation is24{QStringLiteral("rundgang-s1"),
                               id,
                               QStringLiteral("immoscout24"),
                               QStringLiteral("published"),
                               QStringLiteral("standard"),
                               QStringLiteral("158209114"),
                               RivurDatum::iso(zuletzt),
                               std::nullopt,
                               std::nullopt};
        // The second portal is still queued: it has no number, and just the last field is set, to
        // the store's present moment.
        PortalSyndikation ka{QStringLiteral("rundgang-s2"),
                             id,
                             QStringLiteral("ebay_kleinanzeigen"),
                             QStringLiteral("queued"),
                             QStringLiteral("standard"),
                             std::nullopt,
                             std::nullopt,
                             std::nullopt,
                             RivurDatum::iso(m->bestand.jetzt())};
        liste.append(is24);
        liste.append(ka);
    });
}

void AppZugang::einreichenLuecken(const QString& titel) {
    // One list serves the store and the loaded copy, so both name the same missing details.
    const QList<PortalLuecke> luecken{{QStringLiteral("yearBuilt"), QStringLiteral("Baujahr")},
                                      {QStringLiteral("energyCertificate"), QStringLiteral("Energieausweis")}};
    std::optional<QUuid> id;
    m->bestand.objekte.mit([&](QList<Objekt>& alle) {
        for (Objekt& o : alle)
            if (o.titel == titel) {
                o.einreichen = luecken;
                id = o.id();
            }
    });
    if (!id) return;
    if (std::optional<Objekt> o = m->zustand.objekte().objekt(*id)) {
        o->einreichen = luecken;
        m->zustand.objekte().ersetzen(*o);
    }
}

void AppZugang::objektOffline(const QString& titel) {
    std::optional<QUuid> id;
    m->bestand.objekte.mit([&](QList<Objekt>& alle) {
        // Matches by the start of the title, whereas objektSperren() and einreichenLuecken() need
        // the whole one.
        for (Objekt& o : alle)
            if (o.titel.startsWith(titel)) {
                o.istAktiv = false;
                id = o.id();
            }
    });
    if (!id) return;
    if (std::optional<Objekt> o = m->zustand.objekte().objekt(*id)) {
        o->istAktiv = false;
        m->zustand.objekte().ersetzen(*o);
    }
}

// Searches the store, not the loaded list. A listing whose list of questions exists but is empty
// does not count.
std::optional<QUuid> AppZugang::objektMitImportFragen() const {
    for (const Objekt& o : m->bestand.objekteListe())
        if (o.importOffen && !o.importOffen->isEmpty()) return o.id();
    return std::nullopt;
}

void AppZugang::importFrageDazu() {
    const std::optional<QUuid> id = objektMitImportFragen();
    if (!id) return;
    const auto frage =
        Objekt::ImportPruefEintrag::neu(QStringLiteral("energyCertAvailable"), std::nullopt, QStringLiteral("fehlt"),
                                        QStringLiteral("Liegt ein Energieausweis vor?"), std::nullopt);
    // Used for the store's listing and for the loaded copy. The question is added just where it is
    // not yet present, so repeating the step does not list it twice. A copy without a list of
    // questions is left alone.
    const auto dazu = [&frage](Objekt& o) {
        if (o.importOffen && !o.importOffen->contains(frage)) o.importOffen->append(frage);
    };
    m->bestand.objekte.mit([&](QList<Objekt>& alle) {
        for (Objekt& o : alle)
            if (o.id() == *id) dazu(o);
    });
    if (std::optional<Objekt> o = m->zustand.objekte().objekt(*id)) {
        dazu(*o);
        m->zustand.objekte().ersetzen(*o);
    }
}

void AppZugang::objektAbschnittZeigen(const QString& abschnitt) {
    m->zustand.navigation().setzeObjektAbschnitt(abschnitt);
}
