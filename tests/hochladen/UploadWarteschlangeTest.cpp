/*
 * Drives the upload queue through the live backend classes against a scripted storage server, from
 * intake of pictures and PDFs to the entry in the listing. Schlange bundles server, sending side,
 * clock, folder and queue. A test scripts answers, brings in work through einreihen or through a
 * job file read by laden and starten, then polls until the queue reaches the wanted state. Retry
 * waits follow the test clock, so a job stays at its wait until a test moves it. The results are
 * read from the server's records, the files on disk and the queue's own list.
 */
#include "Ablageserver.h"
#include "support/Warten.h"
#include "PdfMuster.h"

#include "backend/BackendUmgebung.h"

#include "backend/BackendObjekte.h"
#include "backend/BackendUploads.h"
#include "daten/UploadWarteschlange.h"
#include "kern/Text.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>

using namespace std::chrono_literals;
using Stand = UploadWarteschlange::Stand;

// The renewed session carries zugang-2 while the first one carries zugang-1, so a test can tell
// from a request's header which session sent it. The expiry lies a day ahead, so the renewed
// session is not due again during a test.
QByteArray Ablageserver::erneuerteSitzung() {
    return sitzungsJSON(QStringLiteral("zugang-2"), QStringLiteral("erneuerung-2"),
                        QDateTime::currentDateTimeUtc().addDays(1));
}

namespace {

const QUuid objekt1{QStringLiteral("11111111-0000-4000-8000-000000000001")};

// Encodes a plain coloured picture in memory. The buffer writes straight into bytes and has to be
// open before save is called.
QByteArray bild(int breite, int hoehe, const char* format = "JPG") {
    QImage b(breite, hoehe, QImage::Format_RGB32);
    b.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, format);
    return bytes;
}

// The live sending side with a user id the test chooses and can hold back.
struct Zwischen final : UploadDaten {
    // Not owned: the wrapped side must outlive this object. Schlange ensures that by declaring
    // uploads before daten.
    UploadDaten& innen;
    QUuid nutzer;
    std::optional<Versprechen<bool>> tor;  // set: the id comes when it opens
    explicit Zwischen(UploadDaten& innen, QUuid nutzer) : innen(innen), nutzer(nutzer) {}

    QCoro::Task<std::optional<QUuid>> nutzerID(Abbruch abbruch) override {
        // Copied before the wait, so the answer is the user at the time of the question. A
        // sign-out test changes nutzer while the gate is shut; read afterwards, the old load would
        // receive the next user's id.
        const QUuid jetzt = nutzer;  // the user signed in when asked
        if (tor) {
            // A copy of the promise, because the test may empty tor while this coroutine is
            // suspended in the wait.
            const Versprechen<bool> warten = *tor;
            co_await warten.warten(abbruch);
        }
        co_return jetzt;
    }
    QCoro::Task<std::optional<UploadAusgang>> senden(QString schluessel, QString pfad, QString datei, bool frischt,
                                                     std::function<bool()> nochGewollt, Abbruch abbruch) override {
        return innen.senden(std::move(schluessel), std::move(pfad), std::move(datei), frischt, std::move(nochGewollt),
                            std::move(abbruch));
    }
    QCoro::Task<QSet<QString>> laufende(Abbruch abbruch) override { return innen.laufende(std::move(abbruch)); }
    void abbrechen(std::function<bool(const QString&)> wo) override { innen.abbrechen(std::move(wo)); }
    Strom<UploadMeldung>* meldungen() override { return innen.meldungen(); }
};

// The queue on a live backend against the storage server, with its own folder and clock.
struct Schlange {
    // The members depend on their order: umgebung needs the server's address, uploads and objekte
    // need the backend, daten needs uploads, and the queue uses all of them.
    Ablageserver ablage;
    BackendUmgebung umgebung{true, ablage.server.adresse()};
    BackendUploads uploads{*umgebung.backend};
    Zwischen daten{uploads, umgebung.nutzer()};
    BackendObjekte objekte{*umgebung.backend};
    TestUhr uhr;
    QString ordner = umgebung.ordner + QStringLiteral("/Uploads");
    std::function<std::optional<Objekt>(QUuid)> bekannt;  // the listings the application holds
    QList<bool> wach;                                     // keep-awake holds and releases
    std::function<void(const char*)> beobachter;
    std::unique_ptr<UploadWarteschlange> q;  // last: its end releases the hold

    Schlange() { neu(); }
    void neu() {
        // The old queue has to end before the new one opens the same folder; assigning over it
        // would let both exist for a moment. Files, clock and sending side stay, so calling neu
        // acts like a restart of the application.
        q.reset();
        UploadUmgebung u(uhr);
        u.ordner = ordner;
        // bekannt is looked up at each call and not copied, so a test can set it after the queue
        // was built. Unset, it means that the application holds no listing. The same holds for
        // beobachter below.
        u.bekanntesObjekt = [this](QUuid id) { return bekannt ? bekannt(id) : std::nullopt; };
        u.wachHalten = [this](bool an) { wach.append(an); };
        u.beobachter = [this](const char* m) {
            if (beobachter) beobachter(m);
        };
        q = std::make_unique<UploadWarteschlange>(daten, objekte, u);
    }
    void einreihen(QList<QByteArray> bilder, bool grundriss = false) {
        // Waits for the intake only; preparing and sending go on whenever events are processed.
        warteAuf(q->einreihen(std::move(bilder), objekt1, grundriss));
    }
    // Runs until every job has left the queue and nothing runs any more (the job file then has
    // its last write); advances the retry clock.
    bool leer(int ms = testFrist) {
        const bool ok = bisVerarbeitet(
            [this] {
                // Every poll moves the test clock by half a second, so retry waits pass without
                // real waiting.
                uhr.vorstellen(500ms);
                return q->auftraege().isEmpty() && !q->arbeitet();
            },
            ms);
        ereignisseAbarbeiten();
        return ok;
    }
    QByteArray auftragsdatei() const {
        QFile f(ordner + QStringLiteral("/auftraege.json"));
        // A missing file gives empty bytes, which dateiLesen rejects, so it cannot be mistaken for
        // the "[]" of an empty queue.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    void schreiben(const QString& name, const QByteArray& inhalt) const {
        // Tests write files before the queue has taken in anything, when the folder may not exist
        // yet.
        QDir().mkpath(ordner);
        QFile f(ordner + u'/' + name);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
    }
    // One job of the signed-in user with a package of the picture and its preview.
    UploadGespeichert satz(const QUuid& id, const QString& datei0, qint64 versuche0 = 0) const {
        UploadGespeichert g;
        g.id = id;
        g.objekt = objekt1;
        g.grundriss = false;
        // The signed-in user, so that laden treats the record as its own. Tests that need a
        // stranger's record overwrite this field.
        g.nutzer = daten.nutzer;
        const QString pfad0 = FotoVorbereitung::speicherPfad(objekt1, id);
        UploadPaket p;
        // The file name is taken over unchecked, as is the number of tries below, so that a test
        // can plant values that the queue itself would not write.
        p.teile.append(UploadTeil(pfad0, datei0, true));
        p.teile.append(UploadTeil(BildQuelle::vorschauPfad(pfad0),
                                  UploadOrdner::dateiname(id, UploadOrdner::Teil::fotoKlein), false));
        p.teile[0].versuche = versuche0;
        g.paket = p;
        return g;
    }
};

// Lets a test start an intake without waiting for it and see later whether it returned. The
// pictures are taken by value so that they live in the coroutine across suspensions; q and fertig
// are references and must outlive the task.
QCoro::Task<void> einreihenUndMerken(UploadWarteschlange& q, QList<QByteArray> bilder, bool& fertig) {
    co_await q.einreihen(std::move(bilder), objekt1, false);
    fertig = true;
}

// The same for a load: fertig stays false while laden waits at the gate in Zwischen.
QCoro::Task<void> ladenUndMerken(UploadWarteschlange& q, bool& fertig) {
    co_await q.laden();
    fertig = true;
}

}  // namespace

TEST(UploadWarteschlange, VonDerAufnahmeBisZumEintrag) {
    Schlange s;
    s.einreihen({bild(3000, 2000), bild(300, 200, "PNG")});
    ASSERT_EQ(s.q->auftraege().size(), 2);
    EXPECT_TRUE(s.q->auftraege()[0].vorschau);
    EXPECT_TRUE(s.auftragsdatei().contains(UploadOrdner::kennungText(s.q->auftraege()[1].id).toLatin1()));
    // Read before the queue runs empty, because a finished job leaves the list together with its
    // id.
    const QUuid id0 = s.q->auftraege()[0].id;
    ASSERT_TRUE(s.leer());

    const QString pfad0 = FotoVorbereitung::speicherPfad(objekt1, id0);
    // Two pictures, each stored with a preview.
    EXPECT_EQ(s.ablage.objekte.size(), 4);
    EXPECT_TRUE(s.ablage.objekte.contains(pfad0));
    EXPECT_TRUE(s.ablage.objekte.contains(BildQuelle::vorschauPfad(pfad0)));
    // The longer side is limited to 2560, and the shorter follows: 2000 * 2560 / 3000 = 1706.7,
    // rounded to 1707.
    EXPECT_EQ(QImage::fromData(s.ablage.objekte.value(pfad0)).size(), QSize(2560, 1707));
    EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)).size(), 2);
    // Two pictures went through and the count stands at 1, so it does not count single pictures.
    EXPECT_EQ(s.q->erledigt(), 1);
    EXPECT_FALSE(s.q->arbeitet());
    // Held while working, released at the end; never taken or released twice in a row.
    ASSERT_FALSE(s.wach.isEmpty());
    EXPECT_TRUE(s.wach.first());
    EXPECT_FALSE(s.wach.last());
    // With the first entry true, the last false and no equal neighbours, every hold has exactly
    // one release.
    for (qsizetype i = 1; i < s.wach.size(); ++i) EXPECT_NE(s.wach[i], s.wach[i - 1]) << i;
    for (const QByteArray& z : s.ablage.zugaenge) EXPECT_EQ(z, "Bearer zugang-1");

    // Nothing of a job is left behind; no file carries a token; the folder is private.
    QDir dir(s.ordner);
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList{QStringLiteral("auftraege.json")});
    EXPECT_EQ(s.auftragsdatei(), "[]");
    EXPECT_EQ(QFileInfo(s.ordner).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions{});
}

TEST(UploadWarteschlange, KaputteBilderScheiternAllein) {
    Schlange s;
    // Text that is no picture, an empty input and a good picture. The two bad ones stay in the
    // list as failed jobs, while the good one leaves it.
    s.einreihen({QByteArray("kein bild"), QByteArray(), bild(200, 100)});
    // The clock is not moved here: an unreadable picture fails without any retry wait.
    ASSERT_TRUE(bisVerarbeitet([&] {
        return s.q->auftraege().size() == 2 && s.q->auftraege()[0].stand.art == Stand::Art::fehler &&
               s.q->auftraege()[1].stand.art == Stand::Art::fehler;
    }));
    for (const auto& a : s.q->auftraege()) EXPECT_EQ(a.stand.text, FotoVorbereitung::keinBildMeldung);
    EXPECT_EQ(s.ablage.objekte.size(), 2) << "the good image went on";
}

TEST(UploadWarteschlange, PdfWirdZuSeitenbildern) {
    Schlange s;
    int gekuerzt = 0;
    QList<std::pair<QUuid, bool>> gekuerztFuer;
    QObject::connect(s.q.get(), &UploadWarteschlange::pdfGekuerzt, [&](QUuid o, bool g) {
        ++gekuerzt;
        gekuerztFuer.append({o, g});
    });
    QByteArray kaputt = PdfMuster::farbseiten({Qt::red});
    // Cut after 60 bytes, the PDF can no longer be opened. It still gets one job of its own, which
    // carries the error.
    kaputt.truncate(60);
    s.einreihen({PdfMuster::farbseiten({Qt::red, Qt::green, Qt::blue}), kaputt, bild(64, 48)});
    ASSERT_EQ(s.q->auftraege().size(), 5) << "three pages, the unreadable PDF, the picture";
    EXPECT_EQ(gekuerzt, 0);
    // Index 3 is left out: it is the broken PDF, which has no page to show.
    for (int i : {0, 1, 2, 4}) EXPECT_TRUE(s.q->auftraege()[i].vorschau) << i;
    const QUuid seite2 = s.q->auftraege()[1].id;
    // Four of the five jobs leave; the failed PDF stays until someone deals with it.
    ASSERT_TRUE(bisVerarbeitet([&] {
        s.uhr.vorstellen(500ms);
        return s.q->auftraege().size() == 1;
    }));
    EXPECT_EQ(s.q->auftraege()[0].stand, Stand::fehler(UploadWarteschlange::pdfFehler));
    EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)).size(), 4);
    // The pages keep their order and come out on white.
    const QImage b = QImage::fromData(s.ablage.objekte.value(FotoVorbereitung::speicherPfad(objekt1, seite2)));
    ASSERT_EQ(b.size(), QSize(1190, 1684));
    // The second page is the green one. Near its corner green must be close to 255 and red close
    // to 0; the sum of both deviations stays below 20 to allow for JPEG loss. Pages in the wrong
    // order would show red or blue here.
    EXPECT_LT(qAbs(b.pixelColor(100, 100).green() - 255) + b.pixelColor(100, 100).red(), 20);
    EXPECT_GT(b.pixelColor(1100, 1600).lightness(), 245);

    QList<QByteArray> viele;
    // Thirteen pages, one more than a PDF may bring in. Twelve become jobs, and the cut is
    // signalled once.
    for (int i = 0; i < 13; ++i) viele.append("/MediaBox [0 0 60 40]");
    s.einreihen({PdfMuster::seiten(viele)});
    EXPECT_EQ(s.q->auftraege().size(), 13) << "the failed job and twelve pages";
    EXPECT_EQ(gekuerzt, 1);
    EXPECT_EQ(gekuerztFuer.value(0), std::make_pair(objekt1, false)) << "its listing and kind";
    EXPECT_TRUE(bisVerarbeitet([&] {
        s.uhr.vorstellen(500ms);
        return s.q->auftraege().size() == 1;
    }));
    // The four entries from before and the twelve pages.
    EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)).size(), 16);
}

TEST(UploadWarteschlange, GrundrisseNachDerRolle) {
    struct Fall {
        const char* name;
        QString rolle;
        bool bekannt;  // the application holds the listing
        QStringList aktionen;
        // How often the server is asked for the listing in order to learn its role.
        int ladungen;
    };
    const QString einsetzen = QStringLiteral("grundrissEinsetzen");
    // For the role einheit each of the two plans is entered with grundrissEinsetzen. The ordinary
    // listing sees hinzufuegen followed by alsGrundriss. The role comes from the application if it
    // holds the listing, otherwise from the server.
    const Fall faelle[] = {
        {"Einheit, nicht geladen", QStringLiteral("einheit"), false, {einsetzen, einsetzen}, 1},
        {"Einheit, bekannt", QStringLiteral("einheit"), true, {einsetzen, einsetzen}, 0},
        {"gewöhnliches Objekt, nicht geladen",
         QStringLiteral("einzel"),
         false,
         {QStringLiteral("hinzufuegen"), QStringLiteral("alsGrundriss")},
         1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Schlange s;
        s.ablage.rollen.insert(Kennung::klein(objekt1), f.rolle);
        if (f.bekannt)
            s.bekannt = [&](QUuid id) {
                Objekt o = Objekt::leer(id);
                o.rolle = *objektRolleAus(f.rolle);
                return std::optional(o);
            };
        s.neu();
        s.einreihen({bild(64, 48), bild(48, 64)}, true);
        // The paths are noted while the jobs are still listed, since leer waits until they are
        // gone.
        const QStringList pfade{FotoVorbereitung::speicherPfad(objekt1, s.q->auftraege()[0].id),
                                FotoVorbereitung::speicherPfad(objekt1, s.q->auftraege()[1].id)};
        ASSERT_TRUE(s.leer());
        EXPECT_EQ(s.ablage.aktionen.value(Kennung::klein(objekt1)), f.aktionen);
        EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)), pfade) << "in queue order";
        // At most 1 for two plans: a role that was loaded is used again for the second plan.
        EXPECT_EQ(s.ablage.ladungen, f.ladungen);
    }
}

TEST(UploadWarteschlange, AntwortenDesSpeichers) {
    struct Fall {
        const char* name;
        QList<TestAntwort> stoerungen;
        std::optional<QString> fehler;  // the job's sentence, none: stored and registered
        int erneuerungen;
    };
    const TestAntwort dienstWeg = TestAntwort::json(503, "");
    // Without a sentence the job must get through. A Duplicate counts as stored, whether 409 is
    // the HTTP status or only the code in the body, because a repeated send may meet the file of
    // an earlier one. 5xx and a broken connection are tried again, up to three sends in all; 413
    // and 403 fail at once with their own sentence.
    const Fall faelle[] = {
        {"409 Duplicate zählt als abgelegt", {TestAntwort::json(409, R"({"error":"Duplicate"})")}, std::nullopt, 0},
        {"Code 409 Duplicate zählt als abgelegt",
         {TestAntwort::json(400, R"({"statusCode":"409","error":"Duplicate"})")},
         std::nullopt,
         0},
        {"401 erneuert die Sitzung und sendet neu",
         {TestAntwort::json(401, R"({"message":"jwt expired"})")},
         std::nullopt,
         1},
        {"5xx zweimal, dann gut", {dienstWeg, dienstWeg}, std::nullopt, 0},
        {"abgebrochene Verbindung, dann gut", {TestAntwort::abbruch()}, std::nullopt, 0},
        {"drei Mal 5xx: gescheitert",
         {dienstWeg, dienstWeg, dienstWeg},
         QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal."),
         0},
        {"413", {TestAntwort::json(413, "")}, QStringLiteral("Das Foto ist zu groß."), 0},
        {"403",
         {TestAntwort::json(403, R"({"message":"nein"})")},
         QStringLiteral("Dafür fehlt dir der Zugriff. Melde dich ab und wieder an."),
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Schlange s;
        s.einreihen({bild(64, 48)});
        for (const TestAntwort& a : f.stoerungen) s.ablage.stoerungen.push_back(a);
        if (!f.fehler) {
            EXPECT_TRUE(s.leer());
            EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)).size(), 1);
        } else {
            ASSERT_TRUE(bisVerarbeitet([&] {
                s.uhr.vorstellen(500ms);
                // A failed job stays in the list with its sentence, so the wait looks for its
                // state and not for an empty queue.
                return !s.q->auftraege().isEmpty() && s.q->auftraege()[0].stand.art == Stand::Art::fehler;
            }));
            EXPECT_EQ(s.q->auftraege()[0].stand.text, *f.fehler);
            EXPECT_TRUE(s.ablage.eingetragen.isEmpty());
        }
        // Only the 401 case may renew the session; a 403 must not.
        EXPECT_EQ(s.ablage.erneuerungen, f.erneuerungen);
        EXPECT_LE(s.ablage.zugaenge.size(), 4) << "three sends of the picture at most, one of its preview";
        if (f.erneuerungen) {
            // The preview may be sent with the old session while the picture waits for the new one.
            ASSERT_EQ(s.ablage.bildZugaenge.size(), 2);
            EXPECT_EQ(s.ablage.bildZugaenge.first(), "Bearer zugang-1");
            EXPECT_EQ(s.ablage.bildZugaenge.last(), "Bearer zugang-2") << "the request is built anew";
        }
    }
}

TEST(UploadWarteschlange, WiederherstellenMitFremdenSaetzen) {
    Schlange s;
    QDir().mkpath(s.ordner);
    const QUuid meins = QUuid::createUuid();
    const QUuid weg = QUuid::createUuid();
    // Belongs to another user and also carries a key that the format does not know.
    const QString fremd = QStringLiteral(
        R"({"id":"AAAAAAAA-0000-4000-8000-000000000009","objekt":"AAAAAAAA-0000-4000-8000-000000000009","grundriss":false,"nutzer":"CCCCCCCC-0000-4000-8000-00000000000C","ziel":"listings\/x\/y.jpg","fremdeAngabe":7})");
    const QString teil0 = UploadOrdner::dateiname(meins, UploadOrdner::Teil::foto);
    const QString teil1 = UploadOrdner::dateiname(meins, UploadOrdner::Teil::fotoKlein);
    const QString pfad0 = FotoVorbereitung::speicherPfad(objekt1, meins);
    // Three records: the stranger's, one of ours whose picture is stored and whose preview is open
    // after one try, and one with neither package nor path. Ours names no user and is therefore
    // not taken for someone else's.
    const QString datei =
        QStringLiteral(
            R"([%1,{"id":"%2","objekt":"%3","grundriss":false,"paket":{"teile":[{"pfad":"%4","datei":"%5","pflicht":true,"fertig":true,"versuche":0},{"pfad":"%6","datei":"%7","pflicht":false,"fertig":false,"versuche":1}]}},{"id":"%8","objekt":"%3"}])")
            .arg(fremd, UploadOrdner::kennungText(meins), Kennung::klein(objekt1), pfad0, teil0,
                 BildQuelle::vorschauPfad(pfad0), teil1, UploadOrdner::kennungText(weg));
    // The finished picture of our job has no file here, as only the open preview still needs one.
    // The record without a package has a picture file but no raw file, so it cannot be prepared
    // again.
    for (const auto& [name, inhalt] :
         {std::pair{QStringLiteral("auftraege.json"), datei.toUtf8()},
          {teil1, bild(40, 30)},
          {UploadOrdner::dateiname(weg, UploadOrdner::Teil::foto), QByteArray("rest")},
          {QStringLiteral("AAAAAAAA-0000-4000-8000-000000000009-foto.jpg"), QByteArray("fremd")}}) {
        QFile f(s.ordner + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Loading only rebuilds the list; nothing is sent before starten.
    warteAuf(s.q->laden());
    ASSERT_EQ(s.q->auftraege().size(), 1) << "a record without package whose raw file is gone is dropped";
    EXPECT_EQ(s.q->auftraege()[0].stand, Stand::laedt());
    EXPECT_TRUE(s.q->auftraege()[0].vorschau) << "from the first readable part file";
    // The leftover file of the dropped record is cleared away. The stranger's file next to it has
    // no job in this list either, yet it must stay.
    EXPECT_FALSE(QFileInfo::exists(s.ordner + u'/' + UploadOrdner::dateiname(weg, UploadOrdner::Teil::foto)));
    EXPECT_TRUE(QFileInfo::exists(s.ordner + QStringLiteral("/AAAAAAAA-0000-4000-8000-000000000009-foto.jpg")));

    s.q->starten();
    ASSERT_TRUE(s.leer());
    EXPECT_EQ(s.ablage.objekte.keys(), QStringList{BildQuelle::vorschauPfad(pfad0)}) << "only the open part is sent";
    // The entry names the picture's path although this run sent nothing but the preview.
    EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)), QStringList{pfad0});

    // The other user's record is written back as it was read.
    const auto gelesen = UploadGespeichert::dateiLesen(s.auftragsdatei());
    ASSERT_TRUE(gelesen);
    ASSERT_EQ(gelesen->size(), 1);
    EXPECT_EQ(gelesen->front(), UploadGespeichert::dateiLesen(QStringLiteral("[%1]").arg(fremd).toUtf8())->front());
}

TEST(UploadWarteschlange, FehlendeTeildateiScheitertMitSatz) {
    Schlange s;
    s.einreihen({bild(64, 48)});
    // The first run leaves a folder with an empty job file, which the test then replaces.
    ASSERT_TRUE(s.leer());
    // A restored job whose part file went missing.
    const QUuid id = QUuid::createUuid();
    UploadGespeichert g;
    g.id = id;
    g.objekt = objekt1;
    g.grundriss = false;
    g.nutzer = s.umgebung.nutzer();
    // One required part whose file was never written. It is not finished, so the queue has to try
    // it.
    g.paket = UploadPaket{
        {UploadTeil(QStringLiteral("listings/a/b.jpg"), UploadOrdner::dateiname(id, UploadOrdner::Teil::foto), true)}};
    QFile f(s.ordner + QStringLiteral("/auftraege.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(UploadGespeichert::dateiSchreiben({g}));
    // Closing brings the record to disk before the next queue reads it.
    f.close();
    s.neu();
    warteAuf(s.q->laden());
    s.q->starten();
    // The live side reports a missing file as spaeter, so the job fails only after its retries,
    // and the clock has to move for them.
    ASSERT_TRUE(bisVerarbeitet([&] {
        s.uhr.vorstellen(500ms);
        return !s.q->auftraege().isEmpty() && s.q->auftraege()[0].stand.art == Stand::Art::fehler;
    }));
    EXPECT_EQ(s.q->auftraege()[0].stand.text, QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal."));
}

TEST(UploadWarteschlange, AbmeldenSichertUndLeert) {
    Schlange s;
    // One failure is enough to bring the picture into its retry wait.
    s.ablage.stoerungen.push_back(TestAntwort::json(503, ""));
    s.einreihen({bild(64, 48)});
    // The picture waits for its second send (the clock stands still).
    ASSERT_TRUE(bisVerarbeitet([&] {
        // The package is optional and is checked first. A count of 1 shows that the failed send
        // has been booked.
        return !s.q->auftraege().isEmpty() && s.q->auftraege()[0].paket &&
               s.q->auftraege()[0].paket->teile[0].versuche == 1;
    }));
    const QUuid id = s.q->auftraege()[0].id;
    // No events are processed between this call and the next four checks, so list, transfers and
    // job file must be in order when it returns.
    s.q->zuruecksetzen();
    EXPECT_TRUE(s.q->auftraege().isEmpty());
    EXPECT_FALSE(s.q->geladen());
    EXPECT_TRUE(s.uploads.sitzung().laufende().isEmpty());
    EXPECT_TRUE(s.auftragsdatei().contains(UploadOrdner::kennungText(id).toLatin1())) << "saved for the next sign-in";
    // Far enough for the second send to fall due if it were still planned.
    s.uhr.vorstellen(10s);
    ereignisseAbarbeiten();
    // One object is allowed, because the preview may have arrived before the sign-out.
    EXPECT_TRUE(s.ablage.objekte.size() <= 1) << "nothing is sent for a job that left with its user";
    // The next sign-in takes the job up again.
    warteAuf(s.q->laden());
    ASSERT_EQ(s.q->auftraege().size(), 1);
    s.q->starten();
    EXPECT_TRUE(s.leer());
    EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)).size(), 1);
}

// A success counts only with the storage's own answer: anything else fails the job after three
// sends, nothing is registered and the picture's file stays until it is confirmed.
TEST(UploadWarteschlange, OhneAntwortDesSpeichersNichtsAbgelegt) {
    struct Fall {
        const char* name;
        TestAntwort antwort;
    };
    // Every answer has one mark of success: status 200, a code 200 in the body, the word
    // Duplicate, or status 409. None of them is enough alone: a 200 needs a body from the storage
    // itself, and a Duplicate does not count with a 502.
    const Fall faelle[] = {
        {"Portalseite", TestAntwort::text(200, "<html>Bitte im WLAN anmelden</html>", "text/html")},
        {"leere 200", TestAntwort::json(200, "")},
        {"5xx mit Code 200", TestAntwort::json(500, R"({"statusCode":"200"})")},
        {"502 Duplicate", TestAntwort::json(502, R"({"error":"Duplicate"})")},
        {"409 anderer Art", TestAntwort::json(409, R"({"statusCode":"409","error":"InvalidKey"})")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Schlange s;
        // Exactly as many bad answers as sends are allowed. A fourth send would get a normal
        // answer and show up as a stored picture.
        for (int i = 0; i < 3; ++i) s.ablage.stoerungen.push_back(f.antwort);
        s.einreihen({bild(64, 48)});
        const QUuid id = s.q->auftraege()[0].id;
        // Also waits for arbeitet to end, so that the job file read below has its last write.
        ASSERT_TRUE(bisVerarbeitet([&] {
            s.uhr.vorstellen(500ms);
            return !s.q->auftraege().isEmpty() && s.q->auftraege()[0].stand.art == Stand::Art::fehler &&
                   !s.q->arbeitet();
        }));
        ASSERT_FALSE(s.q->auftraege().isEmpty());
        EXPECT_EQ(s.q->auftraege()[0].stand.text,
                  QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal."));
        EXPECT_TRUE(s.ablage.eingetragen.isEmpty());
        EXPECT_EQ(s.ablage.hochladungen.value(FotoVorbereitung::speicherPfad(objekt1, id)), 0);
        EXPECT_TRUE(QFileInfo::exists(s.ordner + u'/' + UploadOrdner::dateiname(id, UploadOrdner::Teil::foto)))
            << "the only copy is kept";
        const auto gelesen = UploadGespeichert::dateiLesen(s.auftragsdatei());
        ASSERT_TRUE(gelesen && gelesen->size() == 1);
        // Neither a path nor a finished part may be on disk; otherwise a later start would treat
        // the picture as stored.
        EXPECT_FALSE(gelesen->front().pfad);
        EXPECT_FALSE(gelesen->front().paket->teile[0].fertig);
    }
}

// The job file is outside input: a part may name only its own job's upload files inside the
// folder. A record that does not is kept aside as it was: never sent, its files never deleted.
TEST(UploadWarteschlange, FeindlicheSaetzeBleibenBeiseite) {
    struct Fall {
        const char* name;
        std::function<QString(const Schlange&, const QUuid&)> datei;  // the picture part's file name
    };
    const QUuid fremdeID{QStringLiteral("DDDDDDDD-0000-4000-8000-00000000000D")};
    // The subfolder case leads back to the job's own file and is still refused, so the name counts
    // as written and not where it ends up. The raw file of the job and an unknown ending are
    // refused too, although both names start with the right id.
    const Fall faelle[] = {
        {"absoluter Pfad", [](const Schlange& s, const QUuid&) { return s.umgebung.ordner + "/geheim.txt"; }},
        {"../", [](const Schlange&, const QUuid&) { return QStringLiteral("../geheim.txt"); }},
        {"Unterordner",
         [](const Schlange&, const QUuid& id) {
             return "x/../" + UploadOrdner::dateiname(id, UploadOrdner::Teil::foto);
         }},
        {"die Auftragsdatei", [](const Schlange&, const QUuid&) { return QStringLiteral("auftraege.json"); }},
        {"Datei eines anderen Nutzers",
         [fremdeID](const Schlange&, const QUuid&) {
             return UploadOrdner::dateiname(fremdeID, UploadOrdner::Teil::foto);
         }},
        {"eigene Rohdatei",
         [](const Schlange&, const QUuid& id) { return UploadOrdner::dateiname(id, UploadOrdner::Teil::roh); }},
        {"unbekannte Endung",
         [](const Schlange&, const QUuid& id) { return UploadOrdner::kennungText(id) + "-foto.png"; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Schlange s;
        const QUuid id = QUuid::createUuid();
        const QString datei = f.datei(s, id);
        QDir().mkpath(s.ordner);
        {
            QFile g(s.umgebung.ordner + "/geheim.txt");
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write("GEHEIM");
        }
        UploadGespeichert fremd = s.satz(fremdeID, UploadOrdner::dateiname(fremdeID, UploadOrdner::Teil::foto));
        // A stranger's record with a proper file name: it is kept because of its user, while the
        // other record is kept because of its name.
        fremd.nutzer = QUuid::createUuid();
        // Carries the signed-in user and an otherwise valid package, so the file name is the only
        // reason to set it aside.
        const UploadGespeichert boese = s.satz(id, datei);
        s.schreiben(UploadOrdner::dateiname(fremdeID, UploadOrdner::Teil::foto), "FREMD");
        // Raw file and preview exist, so the record cannot be dropped as one whose files are gone,
        // and any wrong deletion would show.
        s.schreiben(UploadOrdner::dateiname(id, UploadOrdner::Teil::roh), bild(40, 30));
        s.schreiben(UploadOrdner::dateiname(id, UploadOrdner::Teil::fotoKlein), bild(40, 30));
        s.schreiben(UploadOrdner::auftragsdatei, UploadGespeichert::dateiSchreiben({boese, fremd}));
        // Taken before the queue touches the folder, as the measure for the comparison at the end.
        const QByteArray datei0 = s.auftragsdatei();

        warteAuf(s.q->laden());
        EXPECT_TRUE(s.q->auftraege().isEmpty());
        s.q->starten();
        // Discarding by the id of a record that was set aside must not reach its files.
        s.q->verwerfen(id);
        // Twenty seconds on the test clock, so that a send planned by mistake would fall due.
        for (int i = 0; i < 20; ++i) {
            s.uhr.vorstellen(1s);
            ereignisseAbarbeiten();
        }
        EXPECT_TRUE(s.ablage.hochladungen.isEmpty()) << "nothing is sent";
        QFile g(s.umgebung.ordner + "/geheim.txt");
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(g.readAll(), "GEHEIM");
        EXPECT_TRUE(QFileInfo::exists(s.ordner + u'/' + UploadOrdner::dateiname(fremdeID, UploadOrdner::Teil::foto)));
        EXPECT_TRUE(QFileInfo::exists(s.ordner + u'/' + UploadOrdner::dateiname(id, UploadOrdner::Teil::roh)));

        // Written back as read with the next save.
        s.einreihen({bild(64, 48)});
        ASSERT_TRUE(bisVerarbeitet([&] {
            s.uhr.vorstellen(500ms);
            return s.q->auftraege().isEmpty() && !s.q->arbeitet();
        }));
        ereignisseAbarbeiten();
        // Compares the records as read and not the bytes, so only their content has to survive the
        // new write.
        EXPECT_EQ(UploadGespeichert::dateiLesen(s.auftragsdatei()), UploadGespeichert::dateiLesen(datei0));
        EXPECT_EQ(s.ablage.hochladungen.size(), 2) << "the new image and its preview";
    }
}

// A count read from the file is held to its range: a negative number of tries neither makes
// the retry wait negative nor allows more than three sends.
TEST(UploadWarteschlange, VersucheAusDerDateiImRahmen) {
    // One value far below and one far above the valid range; the same limits must hold for both.
    for (const qint64 versuche : {qint64(-1000000), qint64(1000000)}) {
        SCOPED_TRACE(versuche);
        Schlange s;
        // More failures than the queue may use up. What is missing from the twenty at the end
        // tells how many sends there were.
        for (int i = 0; i < 20; ++i) s.ablage.stoerungen.push_back(TestAntwort::json(503, ""));
        const QUuid id = QUuid::createUuid();
        // Both part files exist, so the failure can only come from the server's answers.
        s.schreiben(UploadOrdner::dateiname(id, UploadOrdner::Teil::foto), bild(64, 48));
        s.schreiben(UploadOrdner::dateiname(id, UploadOrdner::Teil::fotoKlein), bild(24, 18));
        s.schreiben(UploadOrdner::auftragsdatei,
                    UploadGespeichert::dateiSchreiben(
                        {s.satz(id, UploadOrdner::dateiname(id, UploadOrdner::Teil::foto), versuche)}));
        warteAuf(s.q->laden());
        s.q->starten();
        ASSERT_TRUE(bisVerarbeitet([&] {
            s.uhr.vorstellen(500ms);
            return !s.q->auftraege().isEmpty() && s.q->auftraege()[0].stand.art == Stand::Art::fehler;
        }));
        EXPECT_LE(20 - static_cast<int>(s.ablage.stoerungen.size()), 3) << "at most three sends of the picture";
    }
}

// Sign-out drops what is still running for the user who leaves: a PDF being rasterised, a load
// waiting for the user id, a registration waiting for its answer. The next user sees none of it.
TEST(UploadWarteschlange, AbmeldenBeendetLaufendes) {
    struct Fall {
        const char* name;
        std::function<void(Schlange&, bool&)> beginnen;  // runs up to the moment of sign-out
    };
    const QUuid alterRoh = QUuid::createUuid();
    // Each case stops at a different wait. The first two start a coroutine that sets fertig when
    // it returns after the sign-out. The third has no such coroutine, so it sets fertig itself and
    // leaves the rest to arbeitet.
    const Fall faelle[] = {
        {"PDF beim Rastern",
         [](Schlange& s, bool& fertig) {
             const QList<QByteArray> seiten{"/MediaBox [0 0 600 800]", "/MediaBox [0 0 600 800]"};
             // Loaded beforehand, so that the intake is held up by the PDF alone and not by a
             // first load.
             warteAuf(s.q->laden());
             s.umgebung.laufen(einreihenUndMerken(*s.q, {PdfMuster::seiten(seiten)}, fertig), 0);
         }},
        {"Laden wartet auf die Nutzerkennung",
         [alterRoh](Schlange& s, bool& fertig) {
             UploadGespeichert g;
             g.id = alterRoh;
             g.objekt = objekt1;
             g.grundriss = false;
             g.nutzer = s.daten.nutzer;
             s.schreiben(UploadOrdner::dateiname(alterRoh, UploadOrdner::Teil::roh), bild(40, 30));
             s.schreiben(UploadOrdner::auftragsdatei, UploadGespeichert::dateiSchreiben({g}));
             // With the gate set, nutzerID suspends, and laden is still waiting for the id when
             // the sign-out comes.
             s.daten.tor = Versprechen<bool>();
             s.umgebung.laufen(ladenUndMerken(*s.q, fertig), 0);
         }},
        {"Eintrag wartet auf die Antwort",
         [](Schlange& s, bool& fertig) {
             // Holds the answer back for 400 ms, so that the sign-out falls between request and
             // answer.
             s.ablage.eintragsVerzoegerungMs = 400;
             bool angefragt = false;
             s.ablage.beiEintrag = [&angefragt] { angefragt = true; };
             s.einreihen({bild(64, 48)});
             ASSERT_TRUE(bisVerarbeitet([&] {
                 s.uhr.vorstellen(500ms);
                 return angefragt;
             }));
             // The callback refers to the local angefragt and must be gone before this function
             // returns.
             s.ablage.beiEintrag = {};
             fertig = true;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Schlange s;
        int eingetragen = 0;
        // Counts the signal as well as the lists below, because a late entry could be announced
        // without leaving a trace in them.
        QObject::connect(s.q.get(), &UploadWarteschlange::objektEingetragen, [&] { ++eingetragen; });
        bool fertig = false;
        f.beginnen(s, fertig);
        s.q->zuruecksetzen();
        // Another user signs in.
        const QUuid anderer = QUuid::createUuid();
        s.daten.nutzer = anderer;
        // Taking the gate out first lets the next load ask without waiting. Opening it then
        // releases the old load, which resumes after its user has left.
        const std::optional<Versprechen<bool>> tor = std::exchange(s.daten.tor, std::nullopt);
        if (tor) tor->erfuellen(true);
        warteAuf(s.q->laden());
        bisVerarbeitet([&] { return fertig && !s.q->arbeitet(); });
        // The condition never holds, so this just processes events for 600 ms, longer than the 400
        // ms of the delayed answer. Without it, a late entry would arrive after the checks.
        bisVerarbeitet([] { return false; }, 600);

        EXPECT_TRUE(s.q->auftraege().isEmpty());
        EXPECT_TRUE(s.q->eingetragen().isEmpty());
        EXPECT_EQ(eingetragen, 0);
        EXPECT_EQ(s.q->erledigt(), 0);
        const auto saetze = UploadGespeichert::dateiLesen(s.auftragsdatei());
        // A missing or unreadable job file counts as no records, since then nothing was written
        // for the next user.
        for (const UploadGespeichert& g : saetze.value_or(QList<UploadGespeichert>{}))
            EXPECT_NE(g.nutzer, std::optional(anderer)) << "nothing is written under the next user";
    }
}

// The queue goes while a picture's transfer waits for the storage's answer (the sending side
// stays): its tasks end with it, the job stays in its file, and the next queue on the folder
// carries it to the listing.
TEST(UploadWarteschlange, EndeMitTransferUnterwegsVerliertNichts) {
    Schlange s;
    // The server has the picture before it answers, which gives the test 400 ms in which it is
    // stored but not confirmed.
    s.ablage.speicherVerzoegerungMs = 400;
    s.einreihen({bild(64, 48)});
    ASSERT_EQ(s.q->auftraege().size(), 1);
    const QUuid id = s.q->auftraege()[0].id;
    const QString pfad = FotoVorbereitung::speicherPfad(objekt1, id);
    // Waits for the stored object and not for the job, as the queue does not yet know that the
    // transfer succeeded.
    ASSERT_TRUE(bisVerarbeitet([&] {
        s.uhr.vorstellen(500ms);
        return s.ablage.objekte.contains(pfad);
    }));
    // Only the queue ends. The transfer goes on in uploads, whose answer must then find no task of
    // the old queue.
    s.q.reset();
    EXPECT_TRUE(s.auftragsdatei().contains(UploadOrdner::kennungText(id).toLatin1()));
    EXPECT_FALSE(s.wach.last()) << "the hold ends with the queue";
    // The held-back answer comes for a queue that is gone.
    bisVerarbeitet([] { return false; }, 600);

    s.neu();
    warteAuf(s.q->laden());
    ASSERT_EQ(s.q->auftraege().size(), 1);
    s.q->starten();
    ASSERT_TRUE(s.leer());
    // Exactly one entry, even if the new queue sent the unconfirmed picture a second time.
    EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)), QStringList{pfad});
    EXPECT_TRUE(s.ablage.objekte.contains(BildQuelle::vorschauPfad(pfad)));
    EXPECT_EQ(s.auftragsdatei(), "[]");
}

// Bookings are written in batches: with the clock standing still the job file is written at
// intake and when the run ends, not at every booking; with the clock moving, at most once per
// interval. At every moment the file on disk names no open part whose file is gone.
TEST(UploadWarteschlange, AuftragsdateiGebuendelt) {
    for (const bool uhrLaeuft : {false, true}) {
        SCOPED_TRACE(uhrLaeuft ? "Uhr läuft" : "Uhr steht");
        Schlange s;
        // Twenty-four pictures with two parts each make 48 bookings, so a write at every booking
        // would far exceed the limit of four.
        constexpr int anzahl = 24;
        QList<QDateTime> geschrieben;
        qint64 bytes = 0;
        QStringList fehlend;
        QByteArray zuletzt;
        s.beobachter = [&](const char* m) {
            // A write shows as new content at the next moment observed.
            const QByteArray inhalt = s.auftragsdatei();
            // Writes are recognised by changed content; several between two observed moments count
            // as one.
            if (inhalt != zuletzt) {
                geschrieben.append(s.uhr.jetzt());
                bytes += inhalt.size();
                zuletzt = inhalt;
            }
            const auto saetze = UploadGespeichert::dateiLesen(inhalt);
            // Before the first write there is nothing readable, and so nothing to check.
            if (!saetze) return;
            for (const UploadGespeichert& g : *saetze) {
                QStringList noetig;
                // A record with neither package nor path can only go on from its raw file. Once it
                // has a package, just the files of its unfinished parts are needed.
                if (!g.paket && !g.pfad) noetig.append(UploadOrdner::dateiname(g.id, UploadOrdner::Teil::roh));
                if (g.paket)
                    for (const UploadTeil& t : g.paket->teile)
                        if (!t.fertig) noetig.append(t.datei);
                for (const QString& n : noetig)
                    if (!QFileInfo::exists(s.ordner + u'/' + n)) fehlend.append(QString::fromLatin1(m) + ": " + n);
            }
        };
        QList<QByteArray> bilder;
        // Different widths, so no two pictures are the same.
        for (int i = 0; i < anzahl; ++i) bilder.append(bild(64 + i, 48));
        s.einreihen(bilder);
        const QDateTime anfang = s.uhr.jetzt();
        // Size of the job file right after intake, with all 24 jobs in it; the limit on bytes
        // below is measured against it.
        const qint64 aufnahme = s.auftragsdatei().size();
        ASSERT_TRUE(bisVerarbeitet(
            [&] {
                if (uhrLaeuft) s.uhr.vorstellen(100ms);
                return s.q->auftraege().isEmpty() && !s.q->arbeitet();
            },
            20000));
        ereignisseAbarbeiten();
        // The last write may fall after the last observed moment and is added here.
        if (s.auftragsdatei() != zuletzt) {
            geschrieben.append(s.uhr.jetzt());
            bytes += s.auftragsdatei().size();
        }
        EXPECT_EQ(s.auftragsdatei(), "[]");
        EXPECT_EQ(QDir(s.ordner).entryList(QDir::Files), QStringList{QStringLiteral("auftraege.json")});
        EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(u'\n').toStdString();
        const qint64 sekunden = anfang.secsTo(s.uhr.jetzt());
        // If the clock moved by 7 seconds, up to 11 writes are allowed; with the clock standing
        // still, the limit is 4.
        EXPECT_LE(geschrieben.size(), 4 + sekunden) << "at most one write a second, and the ends";
        if (!uhrLaeuft) {
            EXPECT_LE(geschrieben.size(), 4);
            // Each of the four writes may be up to five times the intake size, since a record
            // grows once it carries its package.
            EXPECT_LE(bytes, 4 * aufnahme * 5);
        }
        // The callback refers to locals declared after s, which are destroyed before it. Cleared
        // here, it cannot be called while the queue shuts down.
        s.beobachter = {};
    }
}
