#include "Ablageserver.h"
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

QByteArray Ablageserver::erneuerteSitzung() {
    return sitzungsJSON(QStringLiteral("zugang-2"), QStringLiteral("erneuerung-2"),
                        QDateTime::currentDateTimeUtc().addDays(1));
}

namespace {

const QUuid objekt1{QStringLiteral("11111111-0000-4000-8000-000000000001")};

QByteArray bild(int breite, int hoehe, const char* format = "JPG") {
    QImage b(breite, hoehe, QImage::Format_RGB32);
    b.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, format);
    return bytes;
}

bool bis(const std::function<bool()>& bedingung, int ms = 8000) {
    QElapsedTimer z;
    z.start();
    while (!bedingung() && z.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return bedingung();
}

// The queue on a live backend against the storage server, with its own folder and clock.
struct Schlange {
    Ablageserver ablage;
    BackendUmgebung umgebung{true, ablage.server.adresse()};
    BackendUploads uploads{*umgebung.backend};
    BackendObjekte objekte{*umgebung.backend};
    TestUhr uhr;
    QString ordner = umgebung.ordner + QStringLiteral("/Uploads");
    std::function<std::optional<Objekt>(QUuid)> bekannt;  // the listings the application holds
    QList<bool> wach;                                     // keep-awake holds and releases
    std::unique_ptr<UploadWarteschlange> q;               // last: its end releases the hold

    Schlange() { neu(); }
    void neu() {
        q.reset();
        UploadUmgebung u;
        u.ordner = ordner;
        u.uhr = &uhr;
        u.bekanntesObjekt = [this](QUuid id) { return bekannt ? bekannt(id) : std::nullopt; };
        u.wachHalten = [this](bool an) { wach.append(an); };
        q = std::make_unique<UploadWarteschlange>(uploads, objekte, u);
    }
    void einreihen(QList<QByteArray> bilder, bool grundriss = false) {
        warteAuf(q->einreihen(std::move(bilder), objekt1, grundriss));
    }
    // Runs until every job has left the queue or none is on its way; advances the retry clock.
    bool leer(int ms = 8000) {
        return bis(
            [this] {
                uhr.vorstellen(500ms);
                return q->auftraege().isEmpty();
            },
            ms);
    }
    QByteArray auftragsdatei() const {
        QFile f(ordner + QStringLiteral("/auftraege.json"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

}  // namespace

TEST(UploadWarteschlange, VonDerAufnahmeBisZumEintrag) {
    Schlange s;
    s.einreihen({bild(3000, 2000), bild(300, 200, "PNG")});
    ASSERT_EQ(s.q->auftraege().size(), 2);
    EXPECT_TRUE(s.q->auftraege()[0].vorschau);
    EXPECT_TRUE(s.auftragsdatei().contains(UploadOrdner::kennungText(s.q->auftraege()[1].id).toLatin1()));
    const QUuid id0 = s.q->auftraege()[0].id;
    ASSERT_TRUE(s.leer());

    const QString pfad0 = FotoVorbereitung::speicherPfad(objekt1, id0);
    EXPECT_EQ(s.ablage.objekte.size(), 4);
    EXPECT_TRUE(s.ablage.objekte.contains(pfad0));
    EXPECT_TRUE(s.ablage.objekte.contains(BildQuelle::vorschauPfad(pfad0)));
    EXPECT_EQ(QImage::fromData(s.ablage.objekte.value(pfad0)).size(), QSize(2560, 1707));
    EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)).size(), 2);
    EXPECT_EQ(s.q->erledigt(), 1);
    EXPECT_FALSE(s.q->arbeitet());
    // Held while working, released at the end; never taken or released twice in a row.
    ASSERT_FALSE(s.wach.isEmpty());
    EXPECT_TRUE(s.wach.first());
    EXPECT_FALSE(s.wach.last());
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
    s.einreihen({QByteArray("kein bild"), QByteArray(), bild(200, 100)});
    ASSERT_TRUE(bis([&] {
        return s.q->auftraege().size() == 2 && s.q->auftraege()[0].stand.art == Stand::Art::fehler &&
               s.q->auftraege()[1].stand.art == Stand::Art::fehler;
    }));
    for (const auto& a : s.q->auftraege()) EXPECT_EQ(a.stand.text, FotoVorbereitung::keinBildMeldung);
    EXPECT_EQ(s.ablage.objekte.size(), 2) << "the good image went on";
}

TEST(UploadWarteschlange, PdfWirdZuSeitenbildern) {
    Schlange s;
    int gekuerzt = 0;
    QObject::connect(s.q.get(), &UploadWarteschlange::pdfGekuerzt, [&] { ++gekuerzt; });
    QByteArray kaputt = PdfMuster::farbseiten({Qt::red});
    kaputt.truncate(60);
    s.einreihen({PdfMuster::farbseiten({Qt::red, Qt::green, Qt::blue}), kaputt, bild(64, 48)});
    ASSERT_EQ(s.q->auftraege().size(), 5) << "three pages, the unreadable PDF, the picture";
    EXPECT_EQ(gekuerzt, 0);
    for (int i : {0, 1, 2, 4}) EXPECT_TRUE(s.q->auftraege()[i].vorschau) << i;
    const QUuid seite2 = s.q->auftraege()[1].id;
    ASSERT_TRUE(bis([&] {
        s.uhr.vorstellen(500ms);
        return s.q->auftraege().size() == 1;
    }));
    EXPECT_EQ(s.q->auftraege()[0].stand, Stand::fehler(UploadWarteschlange::pdfFehler));
    EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)).size(), 4);
    // The pages keep their order and come out on white.
    const QImage b = QImage::fromData(s.ablage.objekte.value(FotoVorbereitung::speicherPfad(objekt1, seite2)));
    ASSERT_EQ(b.size(), QSize(1190, 1684));
    EXPECT_LT(qAbs(b.pixelColor(100, 100).green() - 255) + b.pixelColor(100, 100).red(), 20);
    EXPECT_GT(b.pixelColor(1100, 1600).lightness(), 245);

    QList<QByteArray> viele;
    for (int i = 0; i < 13; ++i) viele.append("/MediaBox [0 0 60 40]");
    s.einreihen({PdfMuster::seiten(viele)});
    EXPECT_EQ(s.q->auftraege().size(), 13) << "the failed job and twelve pages";
    EXPECT_EQ(gekuerzt, 1);
    EXPECT_TRUE(bis([&] {
        s.uhr.vorstellen(500ms);
        return s.q->auftraege().size() == 1;
    }));
    EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)).size(), 16);
}

TEST(UploadWarteschlange, GrundrisseNachDerRolle) {
    struct Fall {
        const char* name;
        QString rolle;
        bool bekannt;  // the application holds the listing
        QStringList aktionen;
        int ladungen;
    };
    const QString einsetzen = QStringLiteral("grundrissEinsetzen");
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
        const QStringList pfade{FotoVorbereitung::speicherPfad(objekt1, s.q->auftraege()[0].id),
                                FotoVorbereitung::speicherPfad(objekt1, s.q->auftraege()[1].id)};
        ASSERT_TRUE(s.leer());
        EXPECT_EQ(s.ablage.aktionen.value(Kennung::klein(objekt1)), f.aktionen);
        EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)), pfade) << "in queue order";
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
    const Fall faelle[] = {
        {"409 zählt als abgelegt", {TestAntwort::json(409, "")}, std::nullopt, 0},
        {"Duplicate zählt als abgelegt", {TestAntwort::json(400, R"({"error":"Duplicate"})")}, std::nullopt, 0},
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
            ASSERT_TRUE(bis([&] {
                s.uhr.vorstellen(500ms);
                return !s.q->auftraege().isEmpty() && s.q->auftraege()[0].stand.art == Stand::Art::fehler;
            }));
            EXPECT_EQ(s.q->auftraege()[0].stand.text, *f.fehler);
            EXPECT_TRUE(s.ablage.eingetragen.isEmpty());
        }
        EXPECT_EQ(s.ablage.erneuerungen, f.erneuerungen);
        EXPECT_LE(s.ablage.zugaenge.size(), 4) << "three sends of the picture at most, one of its preview";
        if (f.erneuerungen) {
            EXPECT_EQ(s.ablage.zugaenge.last(), "Bearer zugang-2") << "the request is built anew";
        }
    }
}

TEST(UploadWarteschlange, WiederherstellenMitFremdenSaetzen) {
    Schlange s;
    QDir().mkpath(s.ordner);
    const QUuid meins = QUuid::createUuid();
    const QUuid weg = QUuid::createUuid();
    const QString fremd = QStringLiteral(
        R"({"id":"AAAAAAAA-0000-4000-8000-000000000009","objekt":"AAAAAAAA-0000-4000-8000-000000000009","grundriss":false,"nutzer":"CCCCCCCC-0000-4000-8000-00000000000C","ziel":"listings\/x\/y.jpg","fremdeAngabe":7})");
    const QString teil0 = UploadOrdner::dateiname(meins, UploadOrdner::Teil::foto);
    const QString teil1 = UploadOrdner::dateiname(meins, UploadOrdner::Teil::fotoKlein);
    const QString pfad0 = FotoVorbereitung::speicherPfad(objekt1, meins);
    const QString datei =
        QStringLiteral(
            R"([%1,{"id":"%2","objekt":"%3","grundriss":false,"paket":{"teile":[{"pfad":"%4","datei":"%5","pflicht":true,"fertig":true,"versuche":0},{"pfad":"%6","datei":"%7","pflicht":false,"fertig":false,"versuche":1}]}},{"id":"%8","objekt":"%3"}])")
            .arg(fremd, UploadOrdner::kennungText(meins), Kennung::klein(objekt1), pfad0, teil0,
                 BildQuelle::vorschauPfad(pfad0), teil1, UploadOrdner::kennungText(weg));
    for (const auto& [name, inhalt] :
         {std::pair{QStringLiteral("auftraege.json"), datei.toUtf8()},
          {teil1, bild(40, 30)},
          {UploadOrdner::dateiname(weg, UploadOrdner::Teil::foto), QByteArray("rest")},
          {QStringLiteral("AAAAAAAA-0000-4000-8000-000000000009-foto.jpg"), QByteArray("fremd")}}) {
        QFile f(s.ordner + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    warteAuf(s.q->laden());
    ASSERT_EQ(s.q->auftraege().size(), 1) << "a record without package whose raw file is gone is dropped";
    EXPECT_EQ(s.q->auftraege()[0].stand, Stand::laedt());
    EXPECT_TRUE(s.q->auftraege()[0].vorschau) << "from the first readable part file";
    EXPECT_FALSE(QFileInfo::exists(s.ordner + u'/' + UploadOrdner::dateiname(weg, UploadOrdner::Teil::foto)));
    EXPECT_TRUE(QFileInfo::exists(s.ordner + QStringLiteral("/AAAAAAAA-0000-4000-8000-000000000009-foto.jpg")));

    s.q->starten();
    ASSERT_TRUE(s.leer());
    EXPECT_EQ(s.ablage.objekte.keys(), QStringList{BildQuelle::vorschauPfad(pfad0)}) << "only the open part is sent";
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
    ASSERT_TRUE(s.leer());
    // A restored job whose part file went missing.
    const QUuid id = QUuid::createUuid();
    UploadGespeichert g;
    g.id = id;
    g.objekt = objekt1;
    g.grundriss = false;
    g.nutzer = s.umgebung.nutzer();
    g.paket = UploadPaket{
        {UploadTeil(QStringLiteral("listings/a/b.jpg"), UploadOrdner::dateiname(id, UploadOrdner::Teil::foto), true)}};
    QFile f(s.ordner + QStringLiteral("/auftraege.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(UploadGespeichert::dateiSchreiben({g}));
    f.close();
    s.neu();
    warteAuf(s.q->laden());
    s.q->starten();
    ASSERT_TRUE(bis([&] {
        s.uhr.vorstellen(500ms);
        return !s.q->auftraege().isEmpty() && s.q->auftraege()[0].stand.art == Stand::Art::fehler;
    }));
    EXPECT_EQ(s.q->auftraege()[0].stand.text, QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal."));
}

TEST(UploadWarteschlange, AbmeldenSichertUndLeert) {
    Schlange s;
    s.ablage.stoerungen.push_back(TestAntwort::json(503, ""));
    s.einreihen({bild(64, 48)});
    // The picture waits for its second send (the clock stands still).
    ASSERT_TRUE(bis([&] {
        return !s.q->auftraege().isEmpty() && s.q->auftraege()[0].paket &&
               s.q->auftraege()[0].paket->teile[0].versuche == 1;
    }));
    const QUuid id = s.q->auftraege()[0].id;
    s.q->zuruecksetzen();
    EXPECT_TRUE(s.q->auftraege().isEmpty());
    EXPECT_FALSE(s.q->geladen());
    EXPECT_TRUE(s.uploads.sitzung().laufende().isEmpty());
    EXPECT_TRUE(s.auftragsdatei().contains(UploadOrdner::kennungText(id).toLatin1())) << "saved for the next sign-in";
    s.uhr.vorstellen(10s);
    ereignisseAbarbeiten();
    EXPECT_TRUE(s.ablage.objekte.size() <= 1) << "nothing is sent for a job that left with its user";
    // The next sign-in takes the job up again.
    warteAuf(s.q->laden());
    ASSERT_EQ(s.q->auftraege().size(), 1);
    s.q->starten();
    EXPECT_TRUE(s.leer());
    EXPECT_EQ(s.ablage.eingetragen.value(Kennung::klein(objekt1)).size(), 1);
}
