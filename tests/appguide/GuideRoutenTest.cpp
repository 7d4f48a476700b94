/*
 * Checks what the assistant's actions do to the app: routes and object links move the navigation,
 * appointment actions go through the services to the data source. The route tests call navigieren
 * or routeZiel and then read the area, sheet and paths, and the panel's size where it matters. The
 * action tests create an appointment, run an action through ausfuehrenFehler and read the stored
 * result back. Success also leaves a done key for the pair of message and action, which a failure
 * must not do.
 */
#include "Aufbau.h"

#include "assistent/GuideErledigt.h"

namespace {

using Blatt = Navigation::Blatt;

// One row of the table: the route, whether the account sheet is already open, the expected return
// value, and a check of navigation and guide afterwards.
struct RoutenFall {
    const char* route;
    bool kontoVorher;
    bool ergebnis;
    std::function<bool(const Navigation&, const GuideModell&)> danach;
};

TEST(GuideRouten, Tabelle) {
    // Routes match exactly: a trailing slash, as in "/termine/", or a capital, as in "/Termine",
    // is refused. A refused route leaves everything as it was, so an open account sheet stays
    // open.
    const QList<RoutenFall> faelle{
        {"/konto/team", false, true,
         [](const Navigation& n, const GuideModell&) {
             // offen gives a null pointer when another sheet or none is open, so the pointer is
             // tested before its start page is read.
             const auto* k = n.offen<Blatt::Konto>();
             return k && k->start == KontoSeite::team;
         }},
        {"/profil", false, true,
         [](const Navigation& n, const GuideModell&) {
             const auto* k = n.offen<Blatt::Konto>();
             return k && k->start == KontoSeite::profil;
         }},
        {"/termine", true, true,
         [](const Navigation& n, const GuideModell&) {
             // The account sheet was open before this route; changing to an area has to close it,
             // or it would cover the target.
             return !n.blatt() && n.bereich() == Navigation::Bereich::termine;
         }},
        {"/objekte/neu", false, true,
         [](const Navigation& n, const GuideModell&) {
             const auto* b = n.offen<Blatt::NeuesObjekt>();
             return b && b->weg == Navigation::NeuWeg::auswahl;
         }},
        {"/objekte/uebernehmen", false, true,
         [](const Navigation& n, const GuideModell&) {
             const auto* b = n.offen<Blatt::NeuesObjekt>();
             return b && b->weg == Navigation::NeuWeg::bestand;
         }},
        {"/konto", true, true, [](const Navigation& n, const GuideModell&) { return n.offen<Blatt::Konto>(); }},
        {"/ai-assistent", true, true,
         [](const Navigation& n, const GuideModell& g) {
             // This route changes the guide's own path to the history and leaves the open account
             // sheet alone.
             return n.offen<Blatt::Konto>() && g.pfad() == QList{GuideModell::GuideSeite::verlauf()};
         }},
        {"/anfragen", false, true, [](const Navigation& n, const GuideModell&) { return !n.anfrageAuswahl(); }},
        {"/termine/", true, false, [](const Navigation& n, const GuideModell&) { return n.offen<Blatt::Konto>(); }},
        {"/Termine", false, false,
         [](const Navigation& n, const GuideModell&) { return n.bereich() == Navigation::Bereich::uebersicht; }},
        {"/konto/sicherheit", false, false, [](const Navigation& n, const GuideModell&) { return !n.blatt(); }},
    };
    for (const RoutenFall& f : faelle) {
        // A new setup for each row, so no row inherits the area or sheet left by the one before.
        Aufbau a;
        Navigation& nav = a.zustand.navigation();
        if (f.kontoVorher) nav.oeffnen(Blatt{Blatt::Konto{}});
        const bool ok = a.guide->navigieren(AssistentAktion::goto_(QString::fromUtf8(f.route)));
        EXPECT_EQ(ok, f.ergebnis) << f.route;
        EXPECT_TRUE(f.danach(nav, *a.guide)) << f.route;
        // The panel shrinks to the middle size only when the navigation succeeded; after a refused
        // route it stays large.
        EXPECT_EQ(a.guide->groesse(), ok ? GuideModell::Groesse::mittel : GuideModell::Groesse::gross) << f.route;
    }
}

TEST(GuideRouten, ListeUndKontakteKehrenZurListeZurueck) {
    Aufbau a;
    Navigation& nav = a.zustand.navigation();
    nav.setzeBereich(Navigation::Bereich::objekte);
    // Opens a detail first: the list's route must clear it, even though the area is already the
    // right one.
    nav.setzeObjektPfad({QUuid::createUuid()});
    EXPECT_TRUE(a.guide->routeZiel(QStringLiteral("/objekte")));
    EXPECT_TRUE(nav.objektPfad().isEmpty());
    nav.setzeKontaktPfad({QUuid::createUuid()});
    EXPECT_TRUE(a.guide->routeZiel(QStringLiteral("/kontakte")));
    EXPECT_EQ(nav.bereich(), Navigation::Bereich::kontakte);
    EXPECT_TRUE(nav.kontaktPfad().isEmpty());
}

TEST(GuideRouten, ObjektOeffnenNurMitUuid) {
    Aufbau a;
    Navigation& nav = a.zustand.navigation();
    nav.oeffnen(Blatt{Blatt::Konto{}});
    const QUuid id = QUuid::createUuid();
    // The id is passed in capitals and still has to give the same QUuid, since the comparison
    // below is between values, not texts.
    EXPECT_TRUE(a.guide->navigieren(AssistentAktion::goDetail(Kennung::gross(id), QStringLiteral("bilder"))));
    EXPECT_EQ(nav.objektPfad(), QList{id});
    EXPECT_EQ(nav.objektAbschnitt(), QStringLiteral("bilder"));
    EXPECT_EQ(nav.bereich(), Navigation::Bereich::objekte);
    // The account sheet opened at the start must be gone, or the object would lie behind it.
    EXPECT_FALSE(nav.blatt());

    Aufbau b;
    // QUuid's own parser accepts an id in braces. This case makes sure that the action takes only
    // the plain form.
    for (const QString& falsch : {QStringLiteral("kein-uuid"), QStringLiteral("{") + Kennung::klein(id) + u'}'})
        EXPECT_FALSE(b.guide->navigieren(AssistentAktion::goDetail(falsch, std::nullopt))) << falsch.toStdString();
    EXPECT_TRUE(b.zustand.navigation().objektPfad().isEmpty());
    // Searches and tours are no navigation targets, so navigieren answers false and the panel
    // keeps its size.
    EXPECT_FALSE(b.guide->navigieren(AssistentAktion::find(QString(), QStringLiteral("x"), std::nullopt)));
    EXPECT_FALSE(b.guide->navigieren(AssistentAktion::tour(QStringLiteral("t"))));
    EXPECT_EQ(b.guide->groesse(), GuideModell::Groesse::gross);
}

TEST(GuideRouten, KontextDerSeite) {
    Aufbau a;
    Navigation& nav = a.zustand.navigation();
    EXPECT_EQ(a.guide->kontext().route, QStringLiteral("/dashboard"));
    const QUuid id = QUuid::createUuid();
    nav.setzeBereich(Navigation::Bereich::objekte);
    nav.setzeObjektPfad({id});
    const GuideKontext k = a.guide->kontext();
    // The route is the pattern with a placeholder, while the pathname and the state carry the
    // actual id in lower case.
    EXPECT_EQ(k.route, QStringLiteral("/objekte/:id"));
    EXPECT_EQ(k.pathname, QStringLiteral("/objekte/") + Kennung::klein(id));
    EXPECT_EQ(k.state, (QMap<QString, QString>{{QStringLiteral("listingId"), Kennung::klein(id)}}));
    nav.oeffnen(Blatt{Blatt::Konto{KontoSeite::team}});
    // An open sheet takes precedence over the object beneath it, and its start page does not show
    // in the route.
    EXPECT_EQ(a.guide->kontext().route, QStringLiteral("/konto"));
}

// Creates an appointment 10:00-11:30 tomorrow and gives it.
Termin terminAnlegen(Aufbau& a, std::optional<qint64> erinnerung = std::nullopt) {
    Termin ergebnis;
    // The coroutine writes to a local variable by reference, so ausfuehren must have run it to its
    // end before the function returns.
    a.ausfuehren([&](Abbruch ab) -> QCoro::Task<void> {
        TerminEingabe e;
        e.titel = QStringLiteral("Besichtigung");
        // The day comes from the test clock rather than the system's. It is taken in local time
        // because the QDateTime values below are built in local time too.
        const QDate morgen = a.uhr.jetzt().toLocalTime().date().addDays(1);
        e.beginn = QDateTime(morgen, QTime(10, 0));
        e.ende = QDateTime(morgen, QTime(11, 30));
        e.erinnerungMinuten = erinnerung;
        ergebnis = co_await a.dienste.dienste().termine.terminAnlegen(e, ab);
    });
    return ergebnis;
}

Termin terminLesen(Aufbau& a, QUuid id) {
    Termin t;
    a.ausfuehren([&](Abbruch ab) -> QCoro::Task<void> { t = co_await a.dienste.dienste().termine.termin(id, ab); });
    return t;
}

// Runs an action and gives the message of its failure, or an empty string when it succeeded. The
// exception is caught inside the coroutine, so ausfuehren itself ends normally and the test can
// compare texts.
QString ausfuehrenFehler(Aufbau& a, const AssistentAktion& aktion, const GuideNachricht& n) {
    QString fehler;
    a.ausfuehren([&](Abbruch ab) -> QCoro::Task<void> {
        try {
            co_await a.guide->ausfuehren(aktion, n, ab);
        } catch (...) {
            fehler = RivurFehler::aus(std::current_exception()).meldung();
        }
    });
    return fehler;
}

// Stands in for the answer that offered the action; its id and its text both matter for the done
// key.
const GuideNachricht antwort{QUuid::createUuid(), GuideNachricht::Rolle::assistent, QStringLiteral("[[act:…]]")};

TEST(GuideAktionen, VerschiebenBehaeltDieLaenge) {
    Aufbau a;
    const Termin t = terminAnlegen(a, 30);
    // Only a new start is given. It moves from 10:00 to 11:00 on the same day, so the end has to
    // follow from 11:30 to 12:30 and the 90 minutes are kept.
    const QString neu = AssistentZeit::lokal(QDateTime(t.beginn.toLocalTime().date(), QTime(11, 0)));
    const auto aktion = AssistentAktion::terminVerschieben(Kennung::klein(t.id), neu, std::nullopt, t.titel);
    EXPECT_EQ(ausfuehrenFehler(a, aktion, antwort), QString());
    const Termin danach = terminLesen(a, t.id);
    EXPECT_EQ(danach.beginn.toLocalTime().time(), QTime(11, 0));
    ASSERT_TRUE(danach.ende);
    EXPECT_EQ(danach.ende->toLocalTime().time(), QTime(12, 30));
    EXPECT_TRUE(a.guide->istErledigt(antwort, aktion));
    // Same id and role but another text: the key must not match, so a done mark does not carry
    // over to different content.
    const GuideNachricht andere{antwort.id, antwort.rolle, QStringLiteral("anderer Text")};
    EXPECT_FALSE(a.guide->istErledigt(andere, aktion));

    // The done key survives a restart of the model.
    a.guide = a.neu();
    EXPECT_TRUE(a.guide->istErledigt(antwort, aktion));
}

TEST(GuideAktionen, AnlegenOhneLesbaresEnde) {
    Aufbau a;
    const QString beginn = AssistentZeit::lokal(a.uhr.jetzt().addDays(2));
    // The end is no readable time and the object no UUID. Both are optional here, so they are
    // dropped and the appointment is still created.
    const auto aktion = AssistentAktion::terminAnlegen(QStringLiteral("Neu"), beginn, QStringLiteral("morgen"),
                                                       QStringLiteral("kein-objekt"));
    EXPECT_EQ(ausfuehrenFehler(a, aktion, antwort), QString());
    QList<Termin> alle;
    a.ausfuehren([&](Abbruch ab) -> QCoro::Task<void> {
        // The window of three days covers the start, which lies two days ahead.
        alle = co_await a.dienste.dienste().termine.termine(a.uhr.jetzt(), a.uhr.jetzt().addDays(3), ab);
    });
    const auto it = std::find_if(alle.cbegin(), alle.cend(), [](const Termin& t) { return t.titel == u"Neu"; });
    ASSERT_NE(it, alle.cend());
    EXPECT_FALSE(it->ende);
    EXPECT_FALSE(it->objektID);
}

TEST(GuideAktionen, UngueltigeAngabenScheiternVorJedemAufruf) {
    Aufbau a;
    const Termin t = terminAnlegen(a);
    struct Fall {
        AssistentAktion aktion;
        QString meldung;
    };
    // Each case fails on one detail: a status with a capital letter, an id that is no UUID, or a
    // start that is no time. An unknown status gives the same message as a missing appointment or
    // enquiry.
    const QList<Fall> faelle{
        {AssistentAktion::terminStand(Kennung::klein(t.id), QStringLiteral("Confirmed"), std::nullopt),
         RivurFehler::terminFehlt().meldung()},
        {AssistentAktion::terminLoeschen(QStringLiteral("x"), std::nullopt, std::nullopt),
         RivurFehler::terminFehlt().meldung()},
        {AssistentAktion::anfrageStand(Kennung::klein(QUuid::createUuid()), QStringLiteral("Closed"), std::nullopt),
         RivurFehler::anfrageFehlt().meldung()},
        {AssistentAktion::terminVerschieben(Kennung::klein(t.id), QStringLiteral("bald"), std::nullopt, std::nullopt),
         Katalog::standard().assistent->text(QStringLiteral("neueStartUngueltig"))},
    };
    for (const Fall& f : faelle) {
        // A call of the data source would take this failure instead of the check's own.
        a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
        EXPECT_EQ(ausfuehrenFehler(a, f.aktion, antwort), f.meldung) << f.aktion.beschreibung().toStdString();
        // A failed action must not count as done.
        EXPECT_FALSE(a.guide->istErledigt(antwort, f.aktion));
        // The armed failure is still waiting: the check made no call.
        bool gescheitert = false;
        // This call also uses up the armed failure. Left in place after the last case, it would
        // hit terminLesen below.
        a.ausfuehren([&](Abbruch ab) -> QCoro::Task<void> {
            try {
                co_await a.dienste.dienste().termine.termin(t.id, ab);
            } catch (const RivurFehler&) {
                gescheitert = true;
            }
        });
        EXPECT_TRUE(gescheitert) << f.aktion.beschreibung().toStdString();
    }
    // After all refused actions the appointment still has the status it was created with.
    EXPECT_EQ(terminLesen(a, t.id).stand, Termin::Stand::offen);
}

}  // namespace
