/*
 * Takes OpenImmo packages through the whole takeover, first on the model alone and then through
 * its page, with no network and no real waiting for uploads. A test builds a package in memory,
 * writes it to a file, lets the model open it and then starts the upload. Packages and attachments
 * are read on worker threads in real time, while uploads and the pauses between attempts run on a
 * test clock, so the helpers turn both forward until a phase or a number of uploads is reached.
 * The scripted data source decides what fails and keeps a record of what was sent, which the
 * checks read afterwards. Failures have to be scripted before the upload they are meant for ends,
 * because they are looked up at that moment.
 */
#include "support/Warten.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/bestand/BestandUebernehmen.h"
#include "bestand/ZipBauer.h"
#include "daten/BestandDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoOpenImmo.h"
#include "kern/PrivateDatei.h"
#include "kern/RivurFehler.h"
#include "modell/Dialoge.h"
#include "zustand/BestandModell.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QThread>

using namespace std::chrono_literals;
using Stufe = BestandModell::Stufe;

namespace {

// Encodes a real picture, so the photo preparation can decode it; plain text under a .jpg name
// takes the other path, as "kaputt.jpg" does below.
QByteArray jpeg(QColor farbe) {
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray b;
    QBuffer puffer(&b);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPG");
    return b;
}

// One list entry becomes the body of one listing. An empty list gives a document without listings,
// while a list holding one empty string gives one listing without content. Entries go in
// unescaped, so names with & or < would break the XML.
QByteArray xmlMit(const QStringList& objekte) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<openimmo><anbieter>";
    for (const QString& o : objekte) x += "<immobilie>" + o.toUtf8() + "</immobilie>";
    return x + "</anbieter></openimmo>\n";
}

// Several of these joined with + stay within the same listing, since xmlMit wraps a whole list
// entry.
QString anhang(const QString& pfad) {
    return QStringLiteral("<anhang><daten><pfad>%1</pfad></daten></anhang>").arg(pfad);
}

// Three listings: two photos, a floor plan, a PDF and one attachment missing from the archive.
QString dreiObjekte() {
    // The listings name 2 + 1 + 2 = 5 attachments, of which the archive below holds four.
    const QByteArray xml = xmlMit({anhang("Bilder/a.jpg") + anhang("Bilder/b.jpg"), anhang("grundriss.jpg"),
                                   anhang("Expose.pdf") + anhang("fehlt.jpg")});
    return zipDateiSchreiben(zipBauen({{QStringLiteral("openimmo.xml"), xml},
                                       {QStringLiteral("Bilder/a.jpg"), jpeg(Qt::red)},
                                       {QStringLiteral("Bilder/b.jpg"), jpeg(Qt::blue)},
                                       {QStringLiteral("grundriss.jpg"), jpeg(Qt::white)},
                                       {QStringLiteral("Expose.pdf"), QByteArrayLiteral("%PDF-1.4 kurz")}}),
                             QStringLiteral("bestand.zip"));
}

// A takeover data source a test scripts: every upload takes 10 ms on the test clock; the paths
// named in `scheitert` fail that many times; it records what was sent and how many were in
// flight when each upload began.
class SkriptBestand final : public BestandDaten {
public:
    explicit SkriptBestand(TestUhr& uhr) : m_uhr(uhr) {}
    // Replaces the preview that is otherwise counted from the XML itself.
    std::optional<BestandVorschau> vorschauAntwort;
    // Matching is by ending, so ".pdf" hits every PDF path, while a full file name aims at a
    // single upload.
    QMap<QString, int> scheitert;  // storage path ending → failures left
    bool vorschauScheitert = false;
    // Wins over `antwort` and stays in force until a test resets it.
    std::optional<RivurFehler> uebernahmeFehler;
    std::optional<BestandErgebnis> antwort;
    struct Sendung {
        QString pfad, typ;
        QByteArray daten;
        // Uploads already running when this one began, itself not counted: 0 for the first of a
        // batch, 3 for the fourth.
        int imFlug = 0;
    };
    QList<Sendung> gesendet;
    QList<HochgeladeneDateien> uebernommen;
    // Uploads waiting on the clock right now; hochladen copies it into the record before raising
    // it.
    int imFlug = 0;

    QCoro::Task<BestandVorschau> vorschau(QString xml, Abbruch) override {
        if (vorschauScheitert) throw RivurFehler::keinNetz();
        if (vorschauAntwort) co_return *vorschauAntwort;
        BestandVorschau v;
        v.objekte = DemoOpenImmo::objektAnzahl(xml);
        v.anhaenge = DemoOpenImmo::anhaenge(xml);
        co_return v;
    }
    // The record is written before the wait, so failed and cancelled attempts count as sent too,
    // and a retry shows up as a second entry with the same path.
    QCoro::Task<void> hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) override {
        gesendet.append({pfad, typ, daten, imFlug});
        ++imFlug;
        try {
            // Ends only when a test moves the clock on or when the wait throws, which lets a test
            // hold uploads in flight for as long as it likes.
            co_await m_uhr.warten(10ms, abbruch);
        } catch (...) {
            // Without this a wait that throws would leave the counter too high, and later uploads
            // would record too many neighbours.
            --imFlug;
            throw;
        }
        --imFlug;
        // Looked up after the wait, so a failing upload takes its 10 ms as well and a test can
        // still script failures for uploads in flight. A count of 2 fails the first two attempts
        // and lets the third through.
        for (auto it = scheitert.begin(); it != scheitert.end(); ++it)
            if (pfad.endsWith(it.key()) && it.value() > 0) {
                --it.value();
                throw RivurFehler::keinNetz();
            }
    }
    // The call is recorded before any scripted error, so a refused takeover leaves an entry as
    // well.
    QCoro::Task<BestandErgebnis> uebernehmen(QString, HochgeladeneDateien dateien, Abbruch) override {
        uebernommen.append(dateien);
        if (uebernahmeFehler) throw *uebernahmeFehler;
        if (antwort) co_return *antwort;
        BestandErgebnis e;
        e.accepted = 1;
        co_return e;
    }

private:
    TestUhr& m_uhr;
};

// The order of the members matters: the model refers to the clock, the data sources and the user,
// so it is built last and destroyed first.
struct Aufbau {
    TestUhr uhr;
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    SkriptBestand skript{uhr};
    // A fixed id, because the storage ids are derived from the user among other things. The model
    // asks for it through a lambda and so sees the current value.
    std::optional<QUuid> nutzer = QUuid::fromString(QStringLiteral("{6a1f4b0e-3c2d-4e5f-8a9b-0c1d2e3f4a5b}"));
    BestandModell modell;

    // Both data sources exist either way; the flag only picks the one the model gets. The casts
    // give the two branches the common type the conditional needs.
    explicit Aufbau(bool demo = false)
        : modell(BestandModell::Teile{
              demo ? static_cast<BestandDaten&>(dienste.dienste().bestand) : static_cast<BestandDaten&>(skript),
              nullptr, uhr, [this] { return nutzer; }}) {}

    // The first round lets work already queued run up to its waits on the clock; only then does
    // moving the clock wake it. The second round runs what was woken. With 0 ms events are handled
    // but time stands still.
    void vor(std::chrono::milliseconds dauer = 0ms) {
        for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
        uhr.vorstellen(dauer);
        for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
        // processEvents leaves deleteLater objects alone when no event loop is running, so
        // replaced widgets would stay findable by name without this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Until the phase is no longer a working one (the package opens on a worker thread).
    void bisRuhig(std::chrono::milliseconds schritt = 10ms) {
        // The deadline counts real time, the steps test time. When it expires the loop just ends,
        // so callers have to check the phase themselves.
        for (QDeadlineTimer frist(testFrist); modell.arbeitet() && !frist.hasExpired();) {
            vor(schritt);
            // Gives the worker threads real time; moving the test clock does not help them along.
            QThread::msleep(1);
        }
    }
    // Until `n` uploads have begun (the attachments are read on worker threads).
    void bisGesendet(qsizetype n) {
        // Steps with 0 ms, so uploads that have begun stay in flight while the next ones are
        // awaited. More than `n` may have begun on return.
        for (QDeadlineTimer frist(testFrist); skript.gesendet.size() < n && !frist.hasExpired();) {
            vor();
            QThread::msleep(1);
        }
    }
    // Returns once the phase has settled, which may be the error phase just as well as the ready
    // one.
    void oeffnen(const QString& datei) {
        modell.oeffnen(datei);
        bisRuhig();
    }
    // Paths in the order the uploads began, with previews and repeated attempts included.
    QStringList pfade() const {
        QStringList p;
        for (const auto& s : skript.gesendet) p.append(s.pfad);
        return p;
    }
};

}  // namespace

// Runs on the demo data source, so the preview and the result come from there and not from the
// script.
TEST(BestandModell, DemoVomPaketZumErgebnis) {
    Aufbau a(true);
    const QString datei = dreiObjekte();
    a.oeffnen(datei);
    ASSERT_EQ(a.modell.phase().stufe, Stufe::bereit) << a.modell.phase().text.toStdString();
    EXPECT_EQ(a.modell.dateiname(), QFileInfo(datei).fileName());
    EXPECT_EQ(a.modell.vorschau()->objekte, 3);
    // Four of the five attachments named in the XML have a file in the archive; the fifth shows up
    // as missing in the next check.
    EXPECT_EQ(a.modell.zuordnung().size(), 4);
    EXPECT_EQ(a.modell.fehlend(), QStringList{QStringLiteral("fehlt.jpg")});
    // The copy lies in the private folder, never in the shared temporary one.
    ASSERT_TRUE(a.modell.kopie());
    EXPECT_TRUE(a.modell.kopie()->startsWith(*PrivateDatei::ordner()));
    const QRegularExpression alteKopie(QStringLiteral("^bestand-[0-9A-F-]{36}\\.zip$"));
    EXPECT_TRUE(QDir::temp().entryList(QDir::Files).filter(alteKopie).isEmpty());

    // The photo preparation may be done before the run awaits it, so the run can be further on
    // when `starten` returns: the stages are taken as they are announced.
    QList<Stufe> stufen;
    // Connected before the start so that the first stage is not missed. Repeated signals within
    // one stage collapse into one entry, which makes the list comparable.
    QObject::connect(&a.modell, &BestandModell::geaendert, &a.modell, [&] {
        if (stufen.isEmpty() || stufen.last() != a.modell.phase().stufe) stufen << a.modell.phase().stufe;
    });
    a.modell.starten();
    ASSERT_FALSE(stufen.isEmpty());
    EXPECT_EQ(stufen.first(), Stufe::hochladen);
    a.bisRuhig(250ms);
    EXPECT_EQ(stufen, (QList<Stufe>{Stufe::hochladen, Stufe::uebernehmen, Stufe::fertig}));
    ASSERT_EQ(a.modell.phase().stufe, Stufe::fertig) << a.modell.phase().text.toStdString();
    EXPECT_EQ(a.modell.hochgeladen(), 4);
    EXPECT_EQ(a.modell.fehlgeschlagen(), 0);
    EXPECT_EQ(a.modell.ergebnis()->accepted, 2);

    // Read before the reset, because the path is needed afterwards to check that the file is gone.
    const QString kopie = *a.modell.kopie();
    a.modell.zuruecksetzen();
    EXPECT_EQ(a.modell.phase().stufe, Stufe::leer);
    EXPECT_FALSE(a.modell.vorschau());
    EXPECT_TRUE(a.modell.zuordnung().isEmpty());
    // The name of the chosen file outlives the reset, unlike the preview and the mapping.
    EXPECT_EQ(a.modell.dateiname(), QFileInfo(datei).fileName());
    EXPECT_FALSE(QFile::exists(kopie));
}

TEST(BestandModell, RundenZuViertVersucheUndUmwandlung) {
    Aufbau a;
    // Seven photos, one undecodable picture and one PDF make nine attachments; joined into one
    // string they belong to a single listing.
    QStringList neun;
    for (int i = 1; i <= 7; ++i) neun.append(anhang(QStringLiteral("f%1.jpg").arg(i)));
    neun.append(anhang(QStringLiteral("kaputt.jpg")));
    neun.append(anhang(QStringLiteral("Expose.pdf")));
    QList<ZipEintrag> eintraege{{QStringLiteral("openimmo.xml"), xmlMit({neun.join(QString())})}};
    for (int i = 1; i <= 7; ++i) eintraege.append({QStringLiteral("f%1.jpg").arg(i), jpeg(Qt::green)});
    eintraege.append({QStringLiteral("kaputt.jpg"), QByteArrayLiteral("kein Bild")});
    eintraege.append({QStringLiteral("Expose.pdf"), QByteArrayLiteral("%PDF-1.4 kurz")});
    a.oeffnen(zipDateiSchreiben(zipBauen(eintraege), QStringLiteral("neun.zip")));
    ASSERT_EQ(a.modell.phase().stufe, Stufe::bereit) << a.modell.phase().text.toStdString();
    ASSERT_EQ(a.modell.zuordnung().size(), 9);

    // The second main file fails twice, then goes; the third fails every time; a preview fails.
    a.modell.starten();
    // The clock stands still here, so the whole first batch is in flight and none of its outcomes
    // is decided when the failures are scripted below.
    a.bisGesendet(4);
    ASSERT_EQ(a.skript.gesendet.size(), 4);
    const QString zweiter = a.skript.gesendet.at(1).pfad, dritter = a.skript.gesendet.at(2).pfad;
    // Keyed by the file name at the end of the path. Two failures leave the third attempt to
    // succeed; three use up all attempts. That gives three sends for both files, but only one of
    // them counts as failed: 9 - 1 = 8 uploaded.
    a.skript.scheitert = {{zweiter.section(u'/', -1), 2}, {dritter.section(u'/', -1), 3}};
    // A refused preview touches neither counter and is not repeated: seven photos less the one
    // given up make the six preview uploads counted at the end.
    a.skript.scheitert.insert(QStringLiteral("__thumb.jpg"), 1);
    a.bisRuhig();
    ASSERT_EQ(a.modell.phase().stufe, Stufe::fertig) << a.modell.phase().text.toStdString();
    EXPECT_EQ(a.modell.hochgeladen(), 8);
    EXPECT_EQ(a.modell.fehlgeschlagen(), 1);

    // Never more than four in flight, and each batch only after the one before ended.
    int groesste = 0;
    // The record leaves out the upload itself, hence + 1: a recorded 3 means four at once.
    for (const auto& s : a.skript.gesendet) groesste = std::max(groesste, s.imFlug + 1);
    EXPECT_LE(groesste, 4);
    EXPECT_EQ(a.skript.gesendet.at(0).imFlug, 0);
    EXPECT_EQ(a.skript.gesendet.at(3).imFlug, 3);

    // Counts attempts for one path, since every attempt has its own entry.
    const auto sendungen = [&](const QString& pfad) {
        return std::count_if(a.skript.gesendet.begin(), a.skript.gesendet.end(),
                             [&](const auto& s) { return s.pfad == pfad; });
    };
    EXPECT_EQ(sendungen(zweiter), 3);
    EXPECT_EQ(sendungen(dritter), 3);
    const HochgeladeneDateien& dateien = a.skript.uebernommen.first();
    EXPECT_EQ(dateien.size(), 8);
    for (const auto& s : a.skript.gesendet) {
        if (s.pfad.endsWith(QLatin1String(".pdf"))) {
            EXPECT_EQ(s.typ, QStringLiteral("application/pdf"));
            EXPECT_EQ(s.daten, QByteArrayLiteral("%PDF-1.4 kurz"));
            EXPECT_TRUE(s.pfad.startsWith(QLatin1String("property-documents/")));
        } else if (s.daten == "kein Bild") {
            // The type stays that of a JPEG although the bytes are no picture.
            EXPECT_EQ(s.typ, QStringLiteral("image/jpeg"));
        }
    }
    // The undecodable picture went as it was, without a preview; every photo as "bild.jpg".
    EXPECT_EQ(dateien.value(QStringLiteral("kaputt.jpg")).groesse, qint64(9));
    // Which photo failed every time depends on the order the pool prepared them in.
    for (auto d = dateien.cbegin(); d != dateien.cend(); ++d) {
        // The keys are the names from the XML; the letter picks f1 to f7 and leaves out
        // "kaputt.jpg" and "Expose.pdf".
        if (d.key().startsWith(u'f')) {
            EXPECT_EQ(d.value().typ, QStringLiteral("image/jpeg")) << d.key().toStdString();
        }
    }
    // A preview for every photo sent (not the undecodable one nor the one that failed), one of
    // them refused.
    EXPECT_EQ(std::count_if(a.skript.gesendet.begin(), a.skript.gesendet.end(),
                            [](const auto& s) { return s.pfad.endsWith(QLatin1String("__thumb.jpg")); }),
              6);
}

// On the test clock the attempts begin at 0, 410 and 1220 ms: 10 ms of upload plus a pause of 400,
// then 10 ms plus 800. Each pause is checked 10 ms before its end and again at its end.
TEST(BestandModell, WartetZwischenDenVersuchenAufDerUhr) {
    Aufbau a;
    const QByteArray xml = xmlMit({anhang(QStringLiteral("Expose.pdf"))});
    a.oeffnen(zipDateiSchreiben(
        zipBauen({{QStringLiteral("openimmo.xml"), xml}, {QStringLiteral("Expose.pdf"), QByteArrayLiteral("%PDF")}}),
        QStringLiteral("eins.zip")));
    a.skript.scheitert = {{QStringLiteral(".pdf"), 2}};
    a.modell.starten();
    a.bisGesendet(1);
    a.vor(10ms);  // first attempt fails; the wait of 0.4 s begins
    EXPECT_EQ(a.skript.gesendet.size(), 1);
    a.vor(390ms);
    EXPECT_EQ(a.skript.gesendet.size(), 1);
    a.vor(10ms);
    EXPECT_EQ(a.skript.gesendet.size(), 2);
    a.vor(10ms);  // the second fails; now 0.8 s
    a.vor(790ms);
    EXPECT_EQ(a.skript.gesendet.size(), 2);
    a.vor(10ms);
    EXPECT_EQ(a.skript.gesendet.size(), 3);
    a.bisRuhig();
    EXPECT_EQ(a.modell.phase().stufe, Stufe::fertig);
    EXPECT_EQ(a.modell.hochgeladen(), 1);
}

TEST(BestandModell, FehlerBeimOeffnenUndUebernehmen) {
    {
        Aufbau a;
        // A valid archive without any XML fails on opening and must leave no private copy behind.
        a.oeffnen(zipDateiSchreiben(zipBauen({{QStringLiteral("notiz.txt"), "x"}}), QStringLiteral("leer.zip")));
        EXPECT_EQ(a.modell.phase(),
                  (BestandModell::Phase{Stufe::fehler,
                                        QStringLiteral("In diesem Archiv ist keine XML-Datei. Exportiere aus deiner "
                                                       "Software das vollständige OpenImmo-Paket.")}));
        EXPECT_FALSE(a.modell.kopie());
    }
    {
        Aufbau a;  // a bare XML without listings
        a.oeffnen(zipDateiSchreiben(xmlMit({}), QStringLiteral("leer.xml")));
        EXPECT_EQ(a.modell.phase(), (BestandModell::Phase{Stufe::fehler, BestandModell::keinObjekt}));
        EXPECT_FALSE(a.modell.hatPaket());
    }
    {
        Aufbau a;
        a.skript.vorschauScheitert = true;
        // One empty listing gets past the check for listings, so the error here comes from the
        // preview request.
        a.oeffnen(zipDateiSchreiben(xmlMit({QString()}), QStringLiteral("eins.xml")));
        EXPECT_EQ(a.modell.phase(), (BestandModell::Phase{Stufe::fehler, RivurFehler::keinNetz().meldung()}));
    }
    {
        Aufbau a;
        a.skript.uebernahmeFehler = RivurFehler::keinNetz();
        a.oeffnen(zipDateiSchreiben(xmlMit({QString()}), QStringLiteral("eins.xml")));
        a.modell.starten();
        a.bisRuhig();
        // An error during the takeover carries an addition to the plain network message, which the
        // failed preview above does not.
        EXPECT_EQ(a.modell.phase(), (BestandModell::Phase{Stufe::fehler, RivurFehler::keinNetz().meldung() +
                                                                             BestandModell::nichtDoppelt}));
        // Package and preview are kept after a failed takeover, whereas a file without listings
        // leaves no package.
        EXPECT_TRUE(a.modell.hatPaket());
        EXPECT_EQ(a.modell.vorschau()->objekte, 1);
    }
}

// The takeover fails only after the uploads are through, so the second run sends everything again.
// Storage paths must repeat for the same user and package, or each new run would store its files
// in new places.
TEST(BestandModell, EinNeuerLaufTrifftDieselbenAblagen) {
    Aufbau a;
    const QString datei = dreiObjekte();
    a.skript.uebernahmeFehler = RivurFehler::keinNetz();
    a.oeffnen(datei);
    a.modell.starten();
    a.bisRuhig();
    ASSERT_EQ(a.modell.phase().stufe, Stufe::fehler);
    QStringList erster = a.pfade();
    // The order of the uploads depends on the worker threads, so the runs are compared as sorted
    // lists.
    erster.sort();
    ASSERT_EQ(erster.size(), 7);  // four main files, three previews

    // Leaves only the second run in the record; otherwise the comparison would see both.
    a.skript.gesendet.clear();
    a.skript.uebernahmeFehler.reset();
    a.modell.zuruecksetzen();
    a.oeffnen(datei);
    a.modell.starten();
    a.bisRuhig();
    EXPECT_EQ(a.modell.phase().stufe, Stufe::fertig);
    QStringList zweiter = a.pfade();
    zweiter.sort();
    EXPECT_EQ(zweiter, erster);

    // Another user gets other paths for the same package.
    const QUuid anderer = QUuid::createUuid();
    EXPECT_NE(BestandModell::ablageId(anderer, QStringLiteral("<x/>"), QStringLiteral("a.jpg")),
              BestandModell::ablageId(a.nutzer, QStringLiteral("<x/>"), QStringLiteral("a.jpg")));
    EXPECT_NE(BestandModell::ablageId(a.nutzer, QStringLiteral("<x/>"), QStringLiteral("b.jpg")),
              BestandModell::ablageId(a.nutzer, QStringLiteral("<x/>"), QStringLiteral("a.jpg")));
    // A version 5 id is computed from its input and not drawn at random, which is what makes the
    // paths repeat.
    EXPECT_EQ(BestandModell::ablageId(a.nutzer, QStringLiteral("<x/>"), QStringLiteral("a.jpg")).version(),
              QUuid::Sha1);
}

TEST(BestandModell, AbmeldenLaesstNichtsZurueck) {
    {
        Aufbau a;
        a.oeffnen(dreiObjekte());
        ASSERT_EQ(a.modell.phase().stufe, Stufe::bereit);
        const QString kopie = *a.modell.kopie();
        ASSERT_TRUE(QFile::exists(kopie));
        a.modell.abmelden();
        EXPECT_EQ(a.modell.phase().stufe, Stufe::leer);
        EXPECT_FALSE(a.modell.hatPaket());
        EXPECT_FALSE(QFile::exists(kopie));
        // The folder that held the copy goes as well, not just the file.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(kopie).path()));
        a.modell.starten();  // nothing left to take over
        EXPECT_EQ(a.modell.phase().stufe, Stufe::leer);
    }
    {
        Aufbau a;
        a.oeffnen(dreiObjekte());
        a.modell.starten();
        a.bisGesendet(2);
        ASSERT_EQ(a.modell.phase().stufe, Stufe::hochladen);
        const QString kopie = *a.modell.kopie();
        // Taken from the record instead of assuming 2, because more uploads may have begun by
        // then.
        const qsizetype bisher = a.skript.gesendet.size();
        a.modell.abmelden();
        // Two seconds in total, far beyond the 10 ms of an upload and the first pause of 400 ms,
        // so a run that had survived the sign-out would show itself by further uploads or a
        // takeover.
        a.vor(1000ms);
        a.vor(1000ms);
        EXPECT_EQ(a.modell.phase().stufe, Stufe::leer);
        EXPECT_EQ(a.modell.hochgeladen(), 0);
        EXPECT_EQ(a.skript.gesendet.size(), bisher);
        EXPECT_TRUE(a.skript.uebernommen.isEmpty());
        EXPECT_FALSE(QFile::exists(kopie));
    }
}

namespace {

// The page refers to the model, the clock and the counter, so it comes last and is destroyed
// before them.
struct Seite {
    Aufbau a;
    int zurListe = 0;
    BestandUebernehmen seite{{a.modell, a.uhr, {}, {}, [this] { ++zurListe; }}};
    // Prepared dialog answers are shared between tests; clearing them here and in the destructor
    // keeps one test from feeding the next.
    Seite() {
        Dialoge::Vorgabe::zuruecksetzen();
        seite.resize(600, 800);
        seite.show();
    }
    ~Seite() { Dialoge::Vorgabe::zuruecksetzen(); }
    // A missing label and an empty one both give an empty string, so an expected empty text does
    // not prove that the label exists.
    QString text(const QString& name) {
        auto* l = seite.findChild<QLabel*>(name);
        return l ? l->text() : QString();
    }
    // Null when the page has no such button at the moment; the tests use that to see which view is
    // showing.
    QAbstractButton* knopf(const QString& name) { return seite.findChild<QAbstractButton*>(name); }
    void waehlen(const QString& datei) {
        // The answer has to be in place before the click, which asks for the file.
        Dialoge::Vorgabe::dateien({datei});
        knopf(QStringLiteral("bestandWaehlen"))->click();
        a.bisRuhig();
        // Another round of events after the model has settled, so the page can rebuild and its old
        // widgets are deleted before a test searches by name.
        a.vor();
    }
};

}  // namespace

TEST(BestandUebernehmen, EinzahlMehrzahlUndKacheln) {
    Seite s;
    EXPECT_FALSE(s.knopf(QStringLiteral("bestandIs24")));  // the host gives no takeover page
    EXPECT_FALSE(s.knopf(QStringLiteral("bestandWebsite")));
    Dialoge::Vorgabe::dateien({});  // cancelled: the start view stays
    s.knopf(QStringLiteral("bestandWaehlen"))->click();
    s.a.vor();
    EXPECT_EQ(s.a.modell.phase().stufe, Stufe::leer);
    EXPECT_TRUE(s.knopf(QStringLiteral("bestandWaehlen")));

    // A bare XML brings no files along, so its one attachment counts as missing and all three
    // tiles stay at 0.
    s.waehlen(zipDateiSchreiben(xmlMit({anhang(QStringLiteral("fehlt.jpg"))}), QStringLiteral("eins.xml")));
    EXPECT_EQ(s.text(QStringLiteral("bestandGefunden")), QStringLiteral("1 Objekt gefunden"));
    EXPECT_EQ(s.knopf(QStringLiteral("bestandStarten"))->text(), QStringLiteral("Objekt übernehmen"));
    for (const char* kachel : {"bestandFotos", "bestandGrundrisse", "bestandUnterlagen"})
        EXPECT_EQ(s.text(QString::fromLatin1(kachel)), QStringLiteral("0"));
    EXPECT_EQ(
        s.text(QStringLiteral("bestandFehlend")),
        QStringLiteral("1 Anhang steht in der XML, liegt aber nicht im Paket. Meist ist der Export unvollständig."));

    s.knopf(QStringLiteral("bestandAnderes"))->click();
    s.a.vor();
    EXPECT_TRUE(s.knopf(QStringLiteral("bestandWaehlen")));
    s.waehlen(dreiObjekte());
    EXPECT_EQ(s.text(QStringLiteral("bestandGefunden")), QStringLiteral("3 Objekte gefunden"));
    EXPECT_EQ(s.knopf(QStringLiteral("bestandStarten"))->text(), QStringLiteral("3 Objekte übernehmen"));
    // Photos a, b and grundriss.jpg: the file name alone does not make a picture a floor plan.
    EXPECT_EQ(s.text(QStringLiteral("bestandFotos")), QStringLiteral("3"));
    EXPECT_EQ(s.text(QStringLiteral("bestandUnterlagen")), QStringLiteral("1"));
    EXPECT_TRUE(s.text(QStringLiteral("bestandFehlend")).startsWith(QLatin1String("1 Anhang steht")));

    // 7 of 10 sent and 3 failed: the bar is full, the title counts 7.
    const auto [anteil, titel] = BestandUebernehmen::fortschritt(7, 3, 10);
    EXPECT_EQ(anteil, 1.0);
    EXPECT_EQ(titel, QStringLiteral("Anhänge werden übertragen … (7 von 10)"));
    // A total of zero must not lead to a division; the share tests as false while the title still
    // gives both numbers.
    EXPECT_FALSE(BestandUebernehmen::fortschritt(0, 0, 0).first);
    EXPECT_EQ(BestandUebernehmen::fortschritt(0, 0, 0).second, QStringLiteral("Anhänge werden übertragen … (0 von 0)"));
}

TEST(BestandUebernehmen, ErgebnisUndNichtUebernommen) {
    Seite s;
    BestandErgebnis e;
    // Zero takes the plural in the result line, "0 Objekte".
    e.accepted = 0;
    // Accepted with a warning: this one must not appear among the rejected listings.
    BestandErgebnis::Objekt mitWarnung;
    mitWarnung.externalId = QStringLiteral("OBJ-1");
    mitWarnung.decision = QStringLiteral("ACCEPTED");
    mitWarnung.warnings = {QStringLiteral("Kein Energieausweis")};
    // Rejected without errors or warnings, which leaves its line of reasons empty.
    BestandErgebnis::Objekt abgelehnt;
    abgelehnt.externalId = QStringLiteral("OBJ-2");
    abgelehnt.decision = QStringLiteral("REJECTED");
    // Without a number the page shows a substitute text; the reasons list errors first, then
    // warnings.
    BestandErgebnis::Objekt ohneNummer;
    ohneNummer.decision = QStringLiteral("REJECTED");
    ohneNummer.errors = {QStringLiteral("Adresse fehlt")};
    ohneNummer.warnings = {QStringLiteral("Preis fehlt")};
    e.results = {mitWarnung, abgelehnt, ohneNummer};
    s.a.skript.antwort = e;
    // Nine failures are more than the three attempts, so the photo is given up, yet the run still
    // reaches the takeover.
    s.a.skript.scheitert = {{QStringLiteral(".jpg"), 9}};
    s.waehlen(zipDateiSchreiben(zipBauen({{QStringLiteral("openimmo.xml"), xmlMit({anhang(QStringLiteral("a.jpg"))})},
                                          {QStringLiteral("a.jpg"), jpeg(Qt::red)}}),
                                QStringLiteral("zwei.zip")));
    s.knopf(QStringLiteral("bestandStarten"))->click();
    // No test time passes, so the upload is still in flight and the title counts 0 of 1.
    s.a.vor();
    EXPECT_EQ(s.text(QStringLiteral("bestandTitel")), QStringLiteral("Anhänge werden übertragen … (0 von 1)"));
    // Steps of 100 ms carry the run across both pauses, 400 and 800 ms, in few rounds.
    s.a.bisRuhig(100ms);
    s.a.vor();
    ASSERT_EQ(s.a.modell.phase().stufe, Stufe::fertig);
    EXPECT_EQ(s.text(QStringLiteral("bestandUebernommen")), QStringLiteral("0 Objekte übernommen"));
    EXPECT_EQ(s.text(QStringLiteral("bestandNichtGesendet")), QStringLiteral("1 Anhang ließ sich nicht übertragen."));
    QStringList nummern, gruende;
    for (auto* l : s.seite.findChildren<QLabel*>(QStringLiteral("bestandAbgelehnt"))) nummern.append(l->text());
    for (auto* l : s.seite.findChildren<QLabel*>(QStringLiteral("bestandGruende"))) gruende.append(l->text());
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("OBJ-2"), QStringLiteral("Ohne Objektnummer")}));
    EXPECT_EQ(gruende, (QStringList{QString(), QStringLiteral("Adresse fehlt · Preis fehlt")}));
    // Going back to the list calls the host once and also empties the model.
    s.knopf(QStringLiteral("bestandZurListe"))->click();
    s.a.vor();
    EXPECT_EQ(s.zurListe, 1);
    EXPECT_EQ(s.a.modell.phase().stufe, Stufe::leer);
}

TEST(BestandUebernehmen, FehlerUndNeuBeginnen) {
    Seite s;
    s.a.skript.vorschauScheitert = true;
    s.waehlen(zipDateiSchreiben(xmlMit({QString()}), QStringLiteral("eins.xml")));
    EXPECT_EQ(s.text(QStringLiteral("bestandFehler")), RivurFehler::keinNetz().meldung());
    s.knopf(QStringLiteral("bestandNeu"))->click();
    s.a.vor();
    EXPECT_EQ(s.a.modell.phase().stufe, Stufe::leer);
    // The written file carries a prefix before the given name, so only the part after the last
    // hyphen is compared.
    EXPECT_EQ(s.a.modell.dateiname().section(u'-', -1), QStringLiteral("eins.xml"));
    EXPECT_TRUE(s.knopf(QStringLiteral("bestandWaehlen")));
}
