/*
 * Checks the contact list model against a source whose answers the test controls. List reads take
 * promises from a queue in the order the reads start, so a test can hold an answer back, fail it
 * or settle two in reverse order. Creating, changing and deleting answer at once or throw a preset
 * error. The tests use this to pin down filtering, sorting, load states and which of several
 * answers may fill the list.
 */
#include "support/Test.h"

#include "kern/Aufgaben.h"
#include "kern/Versprechen.h"
#include "zustand/KontakteModell.h"

#include <QTimeZone>

#include <deque>

namespace {

// Pads the number to twelve decimal digits, so 7 ends in 000000000007. Equal numbers give equal
// ids, which lets a test list the same id twice.
QUuid kennung(int n) {
    return QUuid::fromString(QStringLiteral("00000000-0000-4000-a000-%1").arg(n, 12, 10, QChar(u'0')));
}

// The default type counts in the filter tests: contacts made without a third argument are buyers.
Kontakt kontakt(int n, QString name, QString art = QStringLiteral("buyer")) {
    Kontakt k;
    k.id = kennung(n);
    k.name = std::move(name);
    k.art = std::move(art);
    return k;
}

// Answers each list read with the next promise the test settles; the single-contact calls
// answer at once or fail with `scheitern`.
class GesteuerteKontakte : public KontakteDaten {
public:
    // A read takes the promise at the front, so promises must be queued before the reads they are
    // meant for.
    std::deque<Versprechen<QList<Kontakt>>> antworten;
    int lesungen = 0;
    // Stays in force until cleared and affects creating, changing and deleting; list reads fail
    // through their promise instead.
    std::optional<RivurFehler> scheitern;

    // Queues a promise and returns a copy of it. Both share one state: settling the copy settles
    // the read that waits on the queued one.
    Versprechen<QList<Kontakt>> naechste() {
        antworten.emplace_back();
        return antworten.back();
    }

    // With nothing queued the read answers at once with an empty list. Otherwise the promise is
    // copied out and removed before the wait, so a second read starting meanwhile gets the next
    // one.
    QCoro::Task<QList<Kontakt>> kontakte(Abbruch abbruch) override {
        ++lesungen;
        if (antworten.empty()) co_return QList<Kontakt>{};
        Versprechen<QList<Kontakt>> v = antworten.front();
        antworten.pop_front();
        co_return co_await v.warten(abbruch);
    }
    // Takes just the name from the input and gives the fixed id 99, which the tests do not use
    // otherwise.
    QCoro::Task<Kontakt> kontaktAnlegen(KontaktEingabe e, Abbruch) override {
        if (scheitern) throw *scheitern;
        Kontakt k = kontakt(99, e.name);
        co_return k;
    }
    // Answers with the id it was asked for, whether or not the model lists it; the test of an
    // unlisted contact depends on that.
    QCoro::Task<Kontakt> kontaktAendern(QUuid id, KontaktEingabe e, Abbruch) override {
        if (scheitern) throw *scheitern;
        Kontakt k;
        k.id = id;
        k.name = e.name;
        co_return k;
    }
    QCoro::Task<QList<QUuid>> verknuepfteObjekte(QUuid, Abbruch) override { co_return {}; }
    QCoro::Task<void> verknuepfen(QUuid, QUuid, Abbruch) override { co_return; }
    QCoro::Task<void> verknuepfungLoesen(QUuid, QUuid, Abbruch) override { co_return; }
    QCoro::Task<QList<Termin>> termineZumKontakt(QUuid, Abbruch) override { co_return {}; }
    QCoro::Task<void> kontaktLoeschen(QUuid, Abbruch) override {
        if (scheitern) throw *scheitern;
        co_return;
    }
};

QStringList namen(const QList<Kontakt>& liste) {
    QStringList n;
    for (const Kontakt& k : liste) n.append(k.name);
    return n;
}

// Settles the answer before the load starts, then waits for the load to end, because the source is
// a local that must outlive it. The list takes the regular path, so the model is also marked as
// loaded afterwards.
void fuellen(KontakteModell& modell, QList<Kontakt> liste) {
    GesteuerteKontakte daten;
    daten.naechste().erfuellen(std::move(liste));
    warteAuf(modell.ladenAusfuehren(daten));
}

}  // namespace

TEST(KontakteModell, SucheUndArt) {
    Kontakt erika = kontakt(1, QStringLiteral("Erika Mustermann"));
    erika.email = QStringLiteral("erika@beispiel.de");
    erika.telefon = QStringLiteral("+49 170 123-45");
    erika.schlagworte = {QStringLiteral("Altbau"), QStringLiteral("Penthouse")};
    Kontakt joerg = kontakt(2, QStringLiteral("Jörg Schäfer"), QStringLiteral("seller"));
    joerg.schlagworte = {QStringLiteral("Neubau")};
    Kontakt hans = kontakt(3, QStringLiteral("Hans Meier"));
    hans.email = QStringLiteral("hm@example.org");
    hans.notizen = QStringLiteral("Ruft abends an");
    KontakteModell modell;
    fuellen(modell, {erika, joerg, hans});

    struct Fall {
        QString suche;
        std::optional<QString> art;
        QStringList erwartet;
    };
    // Keeps the order in which the contacts are loaded; filtering must not change it.
    const QStringList alle{erika.name, joerg.name, hans.name};
    // Blank searches match everything, and letter case is ignored, but "jorg" does not find
    // "Jörg". "mustermann erika@" is met by name and address together, "eubau" by the inside of a
    // tag. The phone is compared as written, so "17012345" misses "170 123-45". The type must
    // match exactly: "Buyer" finds nobody. With both given, both must hold, so "erika" among
    // sellers is empty.
    const QList<Fall> faelle{
        {QStringLiteral(" \t "), std::nullopt, alle},
        {QStringLiteral("  ERIKA \n"), std::nullopt, {erika.name}},
        {QStringLiteral("mustermann erika@"), std::nullopt, {erika.name}},
        {QStringLiteral("altbau penth"), std::nullopt, {erika.name}},
        {QStringLiteral("eubau"), std::nullopt, {joerg.name}},
        {QStringLiteral("jorg"), std::nullopt, {}},
        {QStringLiteral("JÖRG"), std::nullopt, {joerg.name}},
        {QStringLiteral("170 123-45"), std::nullopt, {erika.name}},
        {QStringLiteral("17012345"), std::nullopt, {}},
        {QStringLiteral("abends"), std::nullopt, {hans.name}},
        {QString(), QStringLiteral("buyer"), {erika.name, hans.name}},
        {QStringLiteral("   "), QStringLiteral("seller"), {joerg.name}},
        {QStringLiteral("erika"), QStringLiteral("seller"), {}},
        {QString(), QStringLiteral("Buyer"), {}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(namen(modell.gefiltert(f.suche, f.art)), f.erwartet) << f.suche.toStdString();
    }
    EXPECT_EQ(modell.anzahlMitArt(QStringLiteral("buyer")), 2);
    EXPECT_EQ(namen(modell.mitArt(QStringLiteral("seller"))), QStringList{joerg.name});
}

TEST(KontakteModell, FaelligBisZumMomentStabilSortiert) {
    // A fixed moment in UTC keeps the result independent of the machine's clock and time zone.
    const QDateTime jetzt(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    QList<Kontakt> liste;
    // The moment itself counts as due, one second later does not, and a contact without a date is
    // left out. The two entries with the same time show whether the sort keeps their list order.
    const QList<std::pair<QString, std::optional<QDateTime>>> daten{
        {QStringLiteral("genau"), jetzt},
        {QStringLiteral("ohne"), std::nullopt},
        {QStringLiteral("später"), jetzt.addSecs(1)},
        {QStringLiteral("früher"), jetzt.addDays(-30)},
        {QStringLiteral("auch genau"), jetzt},
    };
    int n = 0;
    for (const auto& [name, wann] : daten) {
        Kontakt k = kontakt(++n, name);
        k.wiedervorlage = wann;
        liste.append(k);
    }
    KontakteModell modell;
    fuellen(modell, liste);
    // The entry from 30 days before comes first although it is fourth in the list; the two equal
    // ones follow in their original order.
    EXPECT_EQ(namen(modell.faellig(jetzt)),
              (QStringList{QStringLiteral("früher"), QStringLiteral("genau"), QStringLiteral("auch genau")}));
}

TEST(KontakteModell, LadestaendeUndFehler) {
    GesteuerteKontakte daten;
    KontakteModell modell;
    QList<Ladestand::Art> staende;
    // Records the state at each change, so that a brief state in between would be seen as well.
    QObject::connect(&modell, &KontakteModell::ladenGeaendert, [&] { staende.append(modell.laden().art()); });

    // Empty answer: loaded and empty.
    auto erste = daten.naechste();
    // The promise is still open, so the load stops there and the loading state can be observed.
    auto lauf = modell.ladenAusfuehren(daten);
    EXPECT_TRUE(modell.laden().istLaedt());
    erste.erfuellen({});
    warteAuf(std::move(lauf));
    EXPECT_TRUE(modell.laden().istFertig());
    EXPECT_TRUE(modell.liste().isEmpty());

    fuellen(modell, {kontakt(1, QStringLiteral("A"))});
    // Drops the states from the successful loads, so that the comparison below covers the failed
    // reload alone.
    staende.clear();
    // A failed reload keeps the list and never shows "laedt".
    daten.naechste().scheitern(std::make_exception_ptr(RivurFehler::keinNetz()));
    warteAuf(modell.ladenAusfuehren(daten));
    EXPECT_EQ(staende, QList<Ladestand::Art>{Ladestand::Art::fehler});
    EXPECT_EQ(namen(modell.liste()), QStringList{QStringLiteral("A")});
    // The error is kept with the state although the old list is still there to be shown.
    EXPECT_EQ(modell.laden().fehlerWert(), RivurFehler::keinNetz());
}

TEST(KontakteModell, NeuLadenNurBeimErstenMal) {
    GesteuerteKontakte daten;
    KontakteModell modell;
    daten.naechste().scheitern(std::make_exception_ptr(RivurFehler::keinNetz()));
    warteAuf(modell.neuLaden(daten));
    EXPECT_TRUE(modell.laden().istFehler());
    // A failed first load counts as an attempt: this second call starts no read, and the count
    // stays at 1.
    warteAuf(modell.neuLaden(daten));
    EXPECT_EQ(daten.lesungen, 1);
    EXPECT_TRUE(modell.laden().istFehler());

    // After a reset it loads again; a caller that stops waiting does not stop the load.
    modell.zuruecksetzen();
    auto antwort = daten.naechste();
    AbbruchQuelle stopp;
    // The cancel signal belongs to this caller's waiting, not to the load behind it.
    auto warten = modell.neuLaden(daten, stopp.abbruch());
    stopp.abbrechen();
    // The caller gets Abgebrochen while the answer is still outstanding; the load then takes the
    // answer and fills the list.
    EXPECT_THROW(warteAuf(std::move(warten)), Abgebrochen);
    antwort.erfuellen({kontakt(1, QStringLiteral("A"))});
    QTRY_VERIFY(modell.laden().istFertig());
    EXPECT_EQ(modell.liste().size(), 1);
}

TEST(KontakteModell, NurDieNeuesteAntwortZaehlt) {
    GesteuerteKontakte daten;
    KontakteModell modell;
    auto alt = daten.naechste();
    auto neu = daten.naechste();
    // The order of these two calls decides who gets which promise: the first load takes `alt`, the
    // second `neu`.
    auto erste = modell.ladenAusfuehren(daten);
    auto zweite = modell.ladenAusfuehren(daten);
    neu.erfuellen({kontakt(2, QStringLiteral("neu"))});
    warteAuf(std::move(zweite));
    // The older answer arrives last. Its load still ends normally, but the list keeps the newer
    // content.
    alt.erfuellen({kontakt(1, QStringLiteral("alt"))});
    warteAuf(std::move(erste));
    EXPECT_EQ(namen(modell.liste()), QStringList{QStringLiteral("neu")});

    // An answer asked for before a reset fills nothing.
    auto vorher = daten.naechste();
    auto lauf = modell.ladenAusfuehren(daten);
    // Resetting while the read is open makes its answer outdated, just as a newer load would.
    modell.zuruecksetzen();
    vorher.erfuellen({kontakt(3, QStringLiteral("vorher"))});
    warteAuf(std::move(lauf));
    EXPECT_TRUE(modell.liste().isEmpty());
    EXPECT_TRUE(modell.laden().istNochNicht());
}

TEST(KontakteModell, EinzelneKontakte) {
    GesteuerteKontakte daten;
    KontakteModell modell;
    // Id 1 appears twice, as A and A2, to show what deleting does with a repeated id.
    fuellen(modell,
            {kontakt(1, QStringLiteral("A")), kontakt(2, QStringLiteral("B")), kontakt(1, QStringLiteral("A2"))});

    KontaktEingabe e;
    e.name = QStringLiteral("Neu");
    const Kontakt neu = warteAuf(modell.anlegen(e, daten));
    // A new contact goes to the front of the list, ahead of those loaded.
    EXPECT_EQ(modell.liste().first().id, neu.id);
    EXPECT_EQ(modell.kontakt(neu.id)->name, QStringLiteral("Neu"));

    e.name = QStringLiteral("B geändert");
    warteAuf(modell.aendern(kennung(2), e, daten));
    EXPECT_EQ(namen(modell.liste()), (QStringList{QStringLiteral("Neu"), QStringLiteral("A"),
                                                  QStringLiteral("B geändert"), QStringLiteral("A2")}));
    // A changed contact no longer listed is returned, not added.
    EXPECT_EQ(warteAuf(modell.aendern(kennung(7), e, daten)).id, kennung(7));
    // Three loaded plus one created make four; the changed contact with id 7 was not added.
    EXPECT_EQ(modell.liste().size(), 4);

    // Removes both entries with id 1, so two of the four remain.
    warteAuf(modell.loeschen(kennung(1), daten));
    EXPECT_EQ(namen(modell.liste()), (QStringList{QStringLiteral("Neu"), QStringLiteral("B geändert")}));

    // A refusal is passed on and changes nothing.
    daten.scheitern = RivurFehler::server(std::nullopt, QStringLiteral("Nein."));
    // The error reaches the caller, and the list still has its two entries after both refused
    // calls.
    EXPECT_THROW(warteAuf(modell.loeschen(kennung(2), daten)), RivurFehler);
    EXPECT_THROW(warteAuf(modell.anlegen(e, daten)), RivurFehler);
    EXPECT_EQ(modell.liste().size(), 2);

    // Taking over replaces in place or goes to the front; the load state stays.
    Kontakt anders = kontakt(2, QStringLiteral("B übernommen"));
    // Id 2 is listed, so the entry is replaced where it stands; id 5 in the next line is not and
    // goes to the front.
    modell.uebernehmen(anders);
    modell.uebernehmen(kontakt(5, QStringLiteral("Anfrage")));
    EXPECT_EQ(namen(modell.liste()),
              (QStringList{QStringLiteral("Anfrage"), QStringLiteral("Neu"), QStringLiteral("B übernommen")}));
    EXPECT_TRUE(modell.laden().istFertig());
}
