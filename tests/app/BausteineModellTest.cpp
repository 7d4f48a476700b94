// The shared text-block list: loads and their states, order on adding and replacing, deletes
// that change only what the data source confirmed.

#include "support/Test.h"
#include "support/TestUhr.h"

#include "kern/Aufgaben.h"
#include "zustand/BausteineModell.h"

#include <QSignalSpy>

#include <deque>
#include <variant>

namespace {

using Antwort = std::variant<std::optional<QList<Textbaustein>>, RivurFehler>;

// Answers loads and deletes from a queue, in order.
class SkriptBausteine final : public BausteinDaten {
public:
    // One entry per expected load: a list, nullopt for a missing store, or an error to throw. A
    // test has to queue as many answers as it makes calls, since front() on an empty deque is
    // undefined.
    std::deque<Antwort> laden;
    // Here nullopt means that the delete is confirmed.
    std::deque<std::optional<RivurFehler>> loeschen;

    QCoro::Task<std::optional<QList<Textbaustein>>> bausteineLaden(Abbruch) override {
        // A copy, because pop_front destroys the element that front() refers to.
        const Antwort a = laden.front();
        laden.pop_front();
        // This function is a coroutine, so the exception is kept in the task and surfaces where
        // the task is awaited.
        if (const auto* f = std::get_if<RivurFehler>(&a)) throw *f;
        co_return std::get<0>(a);
    }
    // Without co_return this is an ordinary function: the exception leaves at the call itself. The
    // tests add and replace blocks directly in the model and do not need this path.
    QCoro::Task<Textbaustein> bausteinAnlegen(QString, QString, QString, Abbruch) override {
        throw RivurFehler::keinZugriff();
    }
    QCoro::Task<Textbaustein> bausteinAendern(QUuid, QString, QString, QString, Abbruch) override {
        throw RivurFehler::keinZugriff();
    }
    QCoro::Task<void> bausteinLoeschen(QUuid, Abbruch) override {
        const auto f = loeschen.front();
        loeschen.pop_front();
        if (f) throw *f;
        co_return;
    }
};

// Every call makes a new id, so two blocks with the same number are still different blocks.
// Without erstellt the block has no creation time, which matters for the order.
Textbaustein baustein(int n, QString topf, qint64 reihe = 0, std::optional<QString> erstellt = std::nullopt) {
    Textbaustein b;
    b.id = QUuid::createUuid();
    b.topf = std::move(topf);
    b.titel = QStringLiteral("B%1").arg(n);
    b.reihenfolge = reihe;
    b.erstellt = std::move(erstellt);
    return b;
}

using Art = BausteineModell::Laden::Art;

}  // namespace

TEST(BausteineModell, ladenUndZustaende) {
    BausteineModell m;
    SkriptBausteine d;
    // The third block has order -1 and would move to the front if loading sorted the list; that is
    // what makes the comparison with drei below meaningful.
    const QList<Textbaustein> drei{baustein(1, "beschreibung"), baustein(2, "lage"), baustein(3, "beschreibung", -1)};
    // The four answers belong to the four loads below, in this order.
    d.laden = {RivurFehler::keinNetz(), drei, RivurFehler::keinNetz(), std::nullopt};
    QSignalSpy laden(&m, &BausteineModell::ladenGeaendert);

    warteAuf(m.ladenAusfuehren(d, {}));
    EXPECT_EQ(m.laden().art, Art::fehler);
    EXPECT_EQ(m.laden().fehler, RivurFehler::keinNetz());
    EXPECT_EQ(laden.count(), 2);  // laedt, then fehler

    warteAuf(m.ladenAusfuehren(d, {}));
    EXPECT_EQ(m.laden().art, Art::fertig);
    EXPECT_EQ(m.liste(), drei);  // as delivered, not reordered
    EXPECT_EQ(m.rowCount(), 3);
    // The filter keeps the order of the list and compares the pot exactly, including upper and
    // lower case.
    EXPECT_EQ(m.fuer("beschreibung"), (QList<Textbaustein>{drei[0], drei[2]}));
    EXPECT_TRUE(m.fuer("Beschreibung").isEmpty());

    // The same error as in the first load, but now there is a list to keep, so the state is fertig
    // again and not fehler.
    warteAuf(m.ladenAusfuehren(d, {}));  // a failed reload changes nothing
    EXPECT_EQ(m.laden().art, Art::fertig);
    EXPECT_EQ(m.liste(), drei);

    // Unlike an error, the answer nullopt also empties a list that was loaded before.
    warteAuf(m.ladenAusfuehren(d, {}));  // no store
    EXPECT_EQ(m.laden().art, Art::fehlt);
    EXPECT_TRUE(m.liste().isEmpty());

    m.zuruecksetzen();
    EXPECT_EQ(m.laden().art, Art::nochNicht);
}

TEST(BausteineModell, ordnungBeimHinzufuegenUndErsetzen) {
    BausteineModell m;
    SkriptBausteine d;
    const Textbaustein ohne = baustein(1, "t");
    const Textbaustein spaet = baustein(2, "t", 0, "2026-02-01T00:00:00Z");
    const Textbaustein frueh = baustein(3, "t", 0, "2026-01-01T00:00:00Z");
    const Textbaustein gleich = baustein(4, "t", 0, "2026-01-01T00:00:00Z");
    d.laden = {QList<Textbaustein>{ohne, spaet, frueh, gleich}};
    warteAuf(m.ladenAusfuehren(d, {}));

    const Textbaustein neu = baustein(5, "t");
    m.hinzufuegen(neu);
    // All five have order 0, so the creation time decides: the two from January, then February,
    // then those without a time. Ties keep their earlier order, so frueh stays before gleich and
    // ohne before neu.
    EXPECT_EQ(m.liste(), (QList<Textbaustein>{frueh, gleich, spaet, ohne, neu}));

    Textbaustein geaendert = frueh;
    geaendert.titel = QStringLiteral("Neu");
    geaendert.reihenfolge = 1;
    m.ersetzen(geaendert);
    // Order 1 outweighs the early creation time and moves the block behind all those with order 0,
    // even those without a time.
    EXPECT_EQ(m.liste(), (QList<Textbaustein>{gleich, spaet, ohne, neu, geaendert}));
    m.ersetzen(baustein(9, "t"));  // unknown: only put in order
    // Replacing an unknown id does not add the block.
    EXPECT_EQ(m.liste().size(), 5);
}

TEST(BausteineModell, loeschenNurNachBestaetigung) {
    BausteineModell m;
    SkriptBausteine d;
    const QList<Textbaustein> zwei{baustein(1, "t"), baustein(2, "t")};
    d.laden = {zwei};
    warteAuf(m.ladenAusfuehren(d, {}));
    // Created after the load, so that it counts only the signals of the deletes.
    QSignalSpy liste(&m, &BausteineModell::listeGeaendert);

    d.loeschen = {RivurFehler::keinNetz(), std::nullopt, std::nullopt};
    // The error reaches the caller and the block stays in the list.
    EXPECT_THROW(warteAuf(m.loeschen(zwei[0].id, d, {})), RivurFehler);
    EXPECT_EQ(m.liste(), zwei);
    // The data source confirms this delete, but the model does not hold the id: nothing changes
    // and no signal is sent.
    warteAuf(m.loeschen(QUuid::createUuid(), d, {}));
    EXPECT_EQ(m.liste(), zwei);
    EXPECT_EQ(liste.count(), 0);
    warteAuf(m.loeschen(zwei[0].id, d, {}));
    EXPECT_EQ(m.liste(), QList<Textbaustein>{zwei[1]});
    EXPECT_EQ(liste.count(), 1);
}

// A load that answers after the reset of sign-out fills nothing and sets no state.
TEST(BausteineModell, AntwortNachAbmeldungVerworfen) {
    // Answers only once the test clock has moved on by 100 ms, which leaves time for a reset while
    // the load is under way.
    struct Spaet final : BausteinDaten {
        TestUhr& uhr;
        explicit Spaet(TestUhr& u) : uhr(u) {}
        QCoro::Task<std::optional<QList<Textbaustein>>> bausteineLaden(Abbruch ab) override {
            co_await uhr.warten(std::chrono::milliseconds(100), ab);
            co_return QList<Textbaustein>{baustein(1, QStringLiteral("a"))};
        }
        QCoro::Task<Textbaustein> bausteinAnlegen(QString, QString, QString, Abbruch) override {
            throw RivurFehler::keinZugriff();
        }
        QCoro::Task<Textbaustein> bausteinAendern(QUuid, QString, QString, QString, Abbruch) override {
            throw RivurFehler::keinZugriff();
        }
        QCoro::Task<void> bausteinLoeschen(QUuid, Abbruch) override { co_return; }
    };
    TestUhr uhr;
    Spaet d(uhr);
    BausteineModell m;
    // Declared last and therefore destroyed first, while the model, the data source and the clock
    // that its tasks refer to still exist.
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> { co_await m.ladenAusfuehren(d, ab); });
    // An assertion, because without a running load the reset below would prove nothing.
    ASSERT_EQ(m.laden().art, Art::laedt);
    m.zuruecksetzen();
    // Well past the 100 ms, so the late answer really arrives, after the reset.
    uhr.vorstellen(std::chrono::milliseconds(200));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.liste().isEmpty());
    EXPECT_EQ(m.laden().art, Art::nochNicht);
    // The next session's own load still counts.
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> { co_await m.ladenAusfuehren(d, ab); });
    uhr.vorstellen(std::chrono::milliseconds(200));
    // Waits on the event loop for up to five seconds of real time; the test clock has already
    // passed the answer's time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.laden().art == Art::fertig; }, 5000));
    EXPECT_EQ(m.liste().size(), 1);
}
