/*
 * Runs the shortcuts twice over: directly through Kurzbefehle, and as command lines through
 * KurzbefehlStart, which reads the arguments, runs the command and turns the result or error into
 * output text and a status. The fixture builds a demo state on a test clock, and warteAuf() waits
 * for each asynchronous answer and passes its errors on as exceptions. The last test sends a
 * command to a listening instance over EinzelInstanz and reads the answer back.
 */
#include "support/FeindlicheDateien.h"
#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/UploadsVerwerfen.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "start/EinzelInstanz.h"
#include "start/KurzbefehlStart.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "aufbau/Kurzbefehle.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QBuffer>
#include <QThread>
#include <QTimeZone>

#include <unistd.h>

namespace {

// Gives each fixture a settings file of its own, so the demo sign-in stored by one test cannot
// sign in another.
int nummer = 0;
const Nutzer anna{DemoBestand::demoNutzerID(), QStringLiteral("anna@example.org")};

// The same number gives the same id, so a test can name a record by number and compare ids later.
QUuid kennung(int n) { return DemoBestand::kennung(DemoBestand::Kennungsart::kopie, n); }

// The change time is noon UTC on 1 March 2026 less n seconds: number 1 gets 11:59:59, number 100
// gets 11:58:20. Times therefore differ, and a higher number means an older change.
Objekt objekt(int n, const QString& titel, std::optional<QString> strasse = {}, std::optional<QString> plz = {},
              std::optional<QString> ort = {}) {
    Objekt o = Objekt::leer(kennung(n));
    o.titel = titel;
    o.strasse = std::move(strasse);
    o.plz = std::move(plz);
    o.ort = std::move(ort);
    o.geaendertAm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc()).addSecs(-n);
    return o;
}

struct Aufbau {
    // The clock stands at 10:00 in Berlin, from which the times in the expected sentences follow.
    // With false the session is left as the state sets it up, for the tests of restoring and of a
    // missing sign-in.
    explicit Aufbau(bool angemeldet = true)
        : uhr(QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone("Europe/Berlin"))),
          einstellungen(testOrdner() + QStringLiteral("/kurzbefehle-%1.json").arg(++nummer)),
          bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr)),
          kurzbefehle(zustand) {
        if (angemeldet) zustand.sitzung().setzeStand(Sitzungsstand::angemeldet(anna));
    }
    TestUhr uhr;
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    // Built on zustand, so declared after it and destroyed before it.
    Kurzbefehle kurzbefehle;
};

// Gives the kind of error a shortcut ended with, or nothing when it succeeded. Exceptions of other
// types pass through and fail the test.
template <class F>
std::optional<KurzbefehlFehler::Art> fehlerVon(F f) {
    try {
        f();
    } catch (const KurzbefehlFehler& e) {
        return e.art;
    }
    return std::nullopt;
}

// A real 4 × 4 image, since photos are judged by their content and not by a file name.
QByteArray png() {
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray b;
    QBuffer puffer(&b);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return b;
}

}  // namespace

TEST(Kurzbefehle, SignInAssurance) {
    using Art = KurzbefehlFehler::Art;
    // Nobody signed in and nothing to restore: every shortcut that needs a user says so.
    {
        Aufbau a(false);
        EXPECT_EQ(fehlerVon([&] { warteAuf(a.kurzbefehle.heute()); }), Art::abgemeldet);
        EXPECT_EQ(fehlerVon([&] {
                      // The photo is a valid one, so the error can come from the missing sign-in
                      // alone and not from an empty selection.
                      warteAuf(a.kurzbefehle.fotosHinzufuegen({png()}, {kennung(1), "T", {}}));
                  }),
                  Art::abgemeldet);
        EXPECT_EQ(fehlerVon([&] { warteAuf(a.kurzbefehle.passend(QStringLiteral("a"))); }), Art::abgemeldet);
        EXPECT_EQ(KurzbefehlFehler(Art::abgemeldet).text(), QStringLiteral("Melde dich zuerst in Rivur an."));
    }
    // The second factor still pending: restored once more, still not signed in.
    {
        Aufbau a(false);
        a.zustand.sitzung().setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("f"), std::nullopt));
        EXPECT_EQ(fehlerVon([&] { warteAuf(a.kurzbefehle.vorschlaege()); }), Art::abgemeldet);
    }
    // A restorable session (here the demo sign-in) is restored by the first shortcut.
    {
        Aufbau a(false);
        // Set after the state has been built and with the session still signed out: the shortcut
        // itself has to do the restoring.
        a.einstellungen.setzen(QStringLiteral("RivurDemoAngemeldet"), true);
        EXPECT_FALSE(warteAuf(a.kurzbefehle.heute()).isEmpty());
        EXPECT_TRUE(a.zustand.nutzerID().has_value());
    }
}

TEST(Kurzbefehle, TheDaysPlanLoadsAnewAndSummarises) {
    Aufbau a;
    Termin t;
    t.id = kennung(50);
    t.titel = QStringLiteral("Notartermin");
    // One hour after the clock's 10:00, hence "11:00 Uhr" in the sentence.
    t.beginn = a.uhr.jetzt().addSecs(3600);
    t.ende = t.beginn.addSecs(3600);
    a.bestand.termine.setzen({t});
    // No inquiries, so the sentence speaks of the appointment alone.
    a.bestand.anfragen.setzen({});
    EXPECT_EQ(warteAuf(a.kurzbefehle.heute()),
              QStringLiteral("Heute steht noch ein Termin an. Als Nächstes um 11:00 Uhr: Notartermin."));
    // Loaded before: loaded again.
    a.bestand.termine.setzen({});
    EXPECT_EQ(warteAuf(a.kurzbefehle.heute()), QStringLiteral("Es ist kein Termin geplant."));
}

TEST(Kurzbefehle, PhotosForAListing) {
    Aufbau a;
    // A listing of its own: the queue also holds what earlier runs left in its job file.
    const ObjektAuswahl ziel{QUuid::createUuid(), QStringLiteral("Villa am See"), std::nullopt};
    // Declared after the fixture, so it is destroyed while the upload queue it refers to still
    // exists.
    const UploadsVerwerfen verwerfen(a.zustand.uploads(), {ziel.id});
    // Counts the jobs of this listing alone and checks on the way that none is marked as a floor
    // plan.
    auto auftraege = [&] {
        int n = 0;
        for (const auto& j : a.zustand.uploads().auftraege())
            if (j.objekt == ziel.id) {
                ++n;
                EXPECT_FALSE(j.grundriss);
            }
        return n;
    };
    // The id was drawn just now, so no job can belong to it yet.
    const int vorher = 0;
    // Three items with an empty one in the middle: the empty one is passed over and the sentence
    // counts 2.
    EXPECT_EQ(warteAuf(a.kurzbefehle.fotosHinzufuegen({png(), QByteArray(), png()}, ziel)),
              QStringLiteral("2 Fotos werden zu Villa am See hochgeladen."));
    EXPECT_EQ(auftraege(), vorher + 2);
    // One photo has a sentence of its own, without a number.
    EXPECT_EQ(warteAuf(a.kurzbefehle.fotosHinzufuegen({png()}, ziel)),
              QStringLiteral("Das Foto wird zu Villa am See hochgeladen."));
    EXPECT_EQ(fehlerVon([&] {
                  warteAuf(a.kurzbefehle.fotosHinzufuegen({QByteArray(), QByteArray()}, ziel));
              }),
              KurzbefehlFehler::Art::keinFoto);
    // 2 + 1 from the two successful calls; the failed call has queued nothing.
    EXPECT_EQ(auftraege(), vorher + 3);
    EXPECT_EQ(KurzbefehlFehler(KurzbefehlFehler::Art::keinFoto).text(),
              QStringLiteral("In der Auswahl ist kein Foto."));
}

TEST(Kurzbefehle, QueryRules) {
    Aufbau a;
    QList<Objekt> liste{
        objekt(1, QStringLiteral("Stadthaus"), QStringLiteral(" Lechweg 3 "), QStringLiteral("87629"),
               QStringLiteral("Füssen")),
        objekt(2, QStringLiteral("Ohne Adresse")),
        objekt(3, QStringLiteral("Nur Ort"), std::nullopt, QStringLiteral("87435"), QStringLiteral("Kempten"))};
    // Its title, like that of the unit below, contains "Füssen". The search for that word must
    // still find listing 1 alone.
    Objekt papierkorb = objekt(4, QStringLiteral("Füssen alt"));
    papierkorb.imPapierkorbSeit = a.uhr.jetzt();
    Objekt projekt = objekt(5, QStringLiteral("Projekt"));
    projekt.rolle = ObjektRolle::projekt;
    Objekt einheit = objekt(6, QStringLiteral("Füssen Einheit"));
    einheit.rolle = ObjektRolle::einheit;
    einheit.projektID = projekt.id();
    liste << papierkorb << projekt << einheit;
    // Three listings, the project and these 22 make 26 outside the trash that are not units, more
    // than the 20 suggestions expected below.
    for (int i = 0; i < 22; ++i) liste << objekt(100 + i, QStringLiteral("Wohnung %1").arg(i));
    a.bestand.objekte.setzen(liste);

    auto ids = [](const QList<ObjektAuswahl>& l) {
        QList<QUuid> aus;
        for (const auto& o : l) aus << o.id;
        return aus;
    };
    // Blanks around the query and letter case do not matter, and street, postcode and town are
    // searched. An umlaut is not matched by its two-letter spelling, and a blank query finds
    // nothing rather than everything.
    const std::pair<const char*, QList<QUuid>> suchen[] = {
        {"  füssen ", {kennung(1)}}, {"fuessen", {}}, {"   ", {}}, {"87435", {kennung(3)}}, {"LECHWEG", {kennung(1)}}};
    for (const auto& [text, erwartet] : suchen)
        EXPECT_EQ(ids(warteAuf(a.kurzbefehle.passend(QString::fromUtf8(text)))), erwartet) << text;

    const QList<ObjektAuswahl> vorschlaege = warteAuf(a.kurzbefehle.vorschlaege());
    ASSERT_EQ(vorschlaege.size(), 20);
    // Suggestions start with the first listing of the state's own list.
    EXPECT_EQ(vorschlaege.first().id, a.zustand.objekte().liste().first().id());

    // A unit by its id, a listing no longer there skipped.
    EXPECT_EQ(ids(warteAuf(a.kurzbefehle.fuerIds({kennung(999), einheit.id(), kennung(3)}))),
              (QList<QUuid>{einheit.id(), kennung(3)}));

    // The address line: the street, then postcode and town; none without all three.
    EXPECT_EQ(ObjektAuswahl::aus(liste[0]).adresse, QStringLiteral("Lechweg 3, 87629 Füssen"));
    // Without a street there is no leading comma, just postcode and town. With none of the three
    // the address is absent, not an empty text.
    EXPECT_EQ(ObjektAuswahl::aus(liste[2]).adresse, QStringLiteral("87435 Kempten"));
    EXPECT_EQ(ObjektAuswahl::aus(liste[1]).adresse, std::nullopt);
    EXPECT_EQ(ObjektAuswahl::aus(liste[0]).titel, QStringLiteral("Stadthaus"));
}

TEST(Kurzbefehle, CommandsReadAndRun) {
    QString fehler;
    const QString ordner = testOrdner() + QStringLiteral("/kurzbefehl-dateien");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // In turn: no command, an unknown command, an id that is none, and two options without their
    // value.
    const QStringList falsch[] = {{"--kurzbefehl"},
                                  {"--kurzbefehl", "morgen"},
                                  {"--kurzbefehl", "objekt-oeffnen", "keine-id"},
                                  {"--kurzbefehl", "fotos", "--objekt"},
                                  {"--kurzbefehl", "objekte", "--ids"}};
    for (const QStringList& a : falsch) {
        EXPECT_FALSE(KurzbefehlStart::lesen(a, ordner, &fehler).has_value()) << a.join(' ').toStdString();
        EXPECT_FALSE(fehler.isEmpty());
    }
    const auto oeffnen =
        KurzbefehlStart::lesen({"--kurzbefehl", "objekt-oeffnen", kennung(1).toString()}, ordner, &fehler);
    ASSERT_TRUE(oeffnen);
    // The argument carries the id in braces; the address has it without them.
    EXPECT_EQ(KurzbefehlStart::sprungAdresse(*oeffnen),
              QStringLiteral("rivur://objekt/") + kennung(1).toString(QUuid::WithoutBraces));
    EXPECT_EQ(
        KurzbefehlStart::sprungAdresse(*KurzbefehlStart::lesen({"--kurzbefehl", "neues-objekt"}, ordner, &fehler)),
        QStringLiteral("rivur://neu"));

    Aufbau a;
    a.bestand.objekte.setzen({objekt(1, QStringLiteral("Stadthaus"), QStringLiteral("Lechweg 3"),
                                     QStringLiteral("87629"), QStringLiteral("Füssen"))});
    const UploadsVerwerfen verwerfen(a.zustand.uploads(), {kennung(1)});
    // Takes a command line through reading and running. On the way it checks that the command
    // survives the trip to another instance: arguments to question and back give the same
    // arguments.
    auto laufen = [&](const QStringList& argumente) {
        const auto b = KurzbefehlStart::lesen(argumente, ordner, &fehler);
        EXPECT_TRUE(b.has_value()) << fehler.toStdString();
        // The question carried to a running instance reads back as the same command.
        EXPECT_EQ(KurzbefehlStart::frageLesen(KurzbefehlStart::frage(KurzbefehlStart::argumente(*b))),
                  KurzbefehlStart::argumente(*b));
        return warteAuf(KurzbefehlStart::ausfuehren(*b, a.kurzbefehle, {}));
    };
    // One line per listing: id without braces, title and address, parted by tabs.
    const QString zeile =
        kennung(1).toString(QUuid::WithoutBraces) + QStringLiteral("\tStadthaus\tLechweg 3, 87629 Füssen\n");
    EXPECT_EQ(laufen({"--kurzbefehl", "objekte"}).aus, zeile);
    EXPECT_EQ(laufen({"--kurzbefehl", "objekte", "füssen"}).aus, zeile);
    // Id 2 belongs to no listing and is skipped without an error; the remaining id gives the one
    // line.
    EXPECT_EQ(laufen({"--kurzbefehl", "objekte", "--ids", kennung(2).toString() + "," + kennung(1).toString()}).aus,
              zeile);

    // Photos by content: an image, an empty file and a text file give one photo.
    auto datei = [&](const QString& name, const QByteArray& daten) {
        QFile f(ordner + u'/' + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
        return name;
    };
    const auto fotos = laufen({"--kurzbefehl", "fotos", "--objekt", kennung(1).toString(), datei("a.png", png()),
                               datei("leer.png", {}), datei("text.png", "kein Bild")});
    EXPECT_EQ(fotos.status, 0);
    EXPECT_EQ(fotos.aus, QStringLiteral("Das Foto wird zu Stadthaus hochgeladen.\n"));
    // The two files were written by the call before, so the names alone are enough here.
    const auto keine = laufen({"--kurzbefehl", "fotos", "--objekt", kennung(1).toString(), "leer.png", "text.png"});
    EXPECT_EQ(keine.status, 1);
    EXPECT_EQ(keine.fehler, QStringLiteral("In der Auswahl ist kein Foto.\n"));
    // Hostile files among them are never read: a pipe, /dev/zero, 10 GB, a folder; the photo
    // beside them goes (the control).
    QStringList feindlich{"--kurzbefehl", "fotos", "--objekt", kennung(1).toString()};
    for (const FeindlicheDatei& f : feindlicheDateien(ordner + QStringLiteral("/feindlich"), QStringLiteral(".png")))
        feindlich << f.pfad;
    const auto nurFeindlich = laufen(feindlich);
    EXPECT_EQ(nurFeindlich.status, 1);
    EXPECT_EQ(nurFeindlich.fehler, QStringLiteral("In der Auswahl ist kein Foto.\n"));
    // Appends to the same list, so the hostile files are handed over again, now with one good
    // photo behind them.
    const auto mitFoto = laufen(feindlich << QStringLiteral("a.png"));
    EXPECT_EQ(mitFoto.status, 0);
    EXPECT_EQ(mitFoto.aus, QStringLiteral("Das Foto wird zu Stadthaus hochgeladen.\n"));

    QString gemeldet;
    const auto heute =
        warteAuf(KurzbefehlStart::ausfuehren(*KurzbefehlStart::lesen({"--kurzbefehl", "heute"}, ordner, &fehler),
                                             a.kurzbefehle, [&](const QString& s) { gemeldet = s; }));
    EXPECT_EQ(heute.status, 0);
    // The callback receives the sentence bare; the output adds the line break.
    EXPECT_EQ(heute.aus, gemeldet + u'\n');
    EXPECT_EQ(KurzbefehlStart::Ergebnis::lesen(heute.json()).aus, heute.aus);

    Aufbau abgemeldet(false);
    const auto nein = warteAuf(KurzbefehlStart::ausfuehren(
        *KurzbefehlStart::lesen({"--kurzbefehl", "heute"}, ordner, &fehler), abgemeldet.kurzbefehle, {}));
    // On the command line the error does not come out as an exception but as status 1 with its
    // text.
    EXPECT_EQ(nein.status, 1);
    EXPECT_EQ(nein.fehler, QStringLiteral("Melde dich zuerst in Rivur an.\n"));
}

TEST(Kurzbefehle, ARunningInstanceAnswers) {
    Aufbau a;
    a.bestand.objekte.setzen({objekt(1, QStringLiteral("Stadthaus"))});
    // Process id and a random id keep test runs on the same machine from reaching each other's
    // instance.
    const QString name =
        QStringLiteral("rivur-test-%1-%2").arg(::getpid()).arg(QUuid::createUuid().toString(QUuid::Id128));
    EinzelInstanz laufend(name);
    QStringList empfangen;
    ASSERT_TRUE(laufend.lauschen([&](const QString& z) { empfangen << z; },
                                 [&](const QString& z, std::function<void(const QByteArray&)> antwort) {
                                     return KurzbefehlStart::beantworten(a.zustand, z, std::move(antwort));
                                 }));
    // The asking side blocks; it runs in a thread of its own while this one answers.
    std::optional<QByteArray> antwort;
    // fragen() blocks its thread until the answer arrives or 5000 ms are over. Asked from this
    // thread, the listening side could not handle the question meanwhile.
    QThread* frager = QThread::create([&] {
        antwort = EinzelInstanz(name).fragen(KurzbefehlStart::frage({"--kurzbefehl", "objekte", "stadt"}), 5000);
    });
    frager->start();
    // Keeps this thread's event loop turning, which is what lets the instance answer. antwort is
    // read after the thread has finished.
    QTRY_VERIFY(frager->isFinished());
    delete frager;
    ASSERT_TRUE(antwort.has_value());
    // A listing without an address keeps its second tab, so the number of columns stays the same.
    EXPECT_EQ(KurzbefehlStart::Ergebnis::lesen(*antwort).aus,
              kennung(1).toString(QUuid::WithoutBraces) + QStringLiteral("\tStadthaus\t\n"));
    // The question went to the answering handler and not also to the one for plain messages.
    EXPECT_TRUE(empfangen.isEmpty());
    // No instance: no answer.
    EXPECT_FALSE(EinzelInstanz(name + QStringLiteral("-keine")).fragen(QStringLiteral("x"), 200).has_value());
}
