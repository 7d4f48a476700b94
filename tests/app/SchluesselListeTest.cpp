// The keyed list model: before/after tables checked by the row signals they emit, the model
// tester watching, and the planner against random lists.

#include "support/Test.h"

#include "modell/SchluesselListe.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSet>

#include <cstdlib>
#include <new>

// Heap blocks counted on this thread while a test asks for it (every other time the same as the
// library's operator new).
namespace {
thread_local long* t_bloecke = nullptr;
}
void* operator new(std::size_t groesse) {
    if (void* p = std::malloc(groesse ? groesse : 1)) {
        if (t_bloecke) ++*t_bloecke;
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t groesse) { return ::operator new(groesse); }
// Every form that pairs with the ones above, so nothing is freed by a form it was not made with.
void* operator new(std::size_t groesse, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(groesse);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t groesse, const std::nothrow_t& ohne) noexcept { return ::operator new(groesse, ohne); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Satz {
    QUuid id;
    QString titel;
    bool operator==(const Satz&) const = default;
};

struct SatzAnzeige {
    QString text;
};

class SatzListe : public SchluesselListe<Satz, SatzAnzeige> {
public:
    int gebaut = 0;  // display values made
    SatzListe()
        : SchluesselListe([](const Satz& s) { return s.id; },
                          [this](const Satz& s) {
                              ++gebaut;
                              return SatzAnzeige{s.titel.toUpper()};
                          }) {}
    QVariant data(const QModelIndex& index, int rolle) const override {
        if (!gueltig(index.row()) || rolle != Qt::DisplayRole) return {};
        return anzeige(index.row()).text;
    }
};

QUuid schluessel(QChar c) { return QUuid(uint(c.unicode()), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

// "ab" is two records with ids a and b and titles "a" and "b"; "b*" gives b the title "b*".
QList<Satz> saetze(const QString& folge) {
    QList<Satz> liste;
    for (int i = 0; i < folge.size(); ++i) {
        if (folge[i] == u'*') continue;
        const bool geaendert = i + 1 < folge.size() && folge[i + 1] == u'*';
        liste.append({schluessel(folge[i]), QString(folge[i]) + (geaendert ? QStringLiteral("*") : QString())});
    }
    return liste;
}

// The signals of a model as short texts: "+0-1" inserted, "-2-2" removed, "m3>0" moved,
// "~1-1" changed, "reset", "layout".
struct Mitschrift {
    QStringList zeilen;
    explicit Mitschrift(QAbstractItemModel& m) {
        QObject::connect(&m, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int a, int b) {
            zeilen << QStringLiteral("+%1-%2").arg(a).arg(b);
        });
        QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int a, int b) {
            zeilen << QStringLiteral("-%1-%2").arg(a).arg(b);
        });
        QObject::connect(&m, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex&, int a, int, const QModelIndex&, int ziel) {
                             zeilen << QStringLiteral("m%1>%2").arg(a).arg(ziel);
                         });
        QObject::connect(&m, &QAbstractItemModel::dataChanged, [this](const QModelIndex& a, const QModelIndex& b) {
            zeilen << QStringLiteral("~%1-%2").arg(a.row()).arg(b.row());
        });
        QObject::connect(&m, &QAbstractItemModel::modelReset, [this] { zeilen << QStringLiteral("reset"); });
        QObject::connect(&m, &QAbstractItemModel::layoutChanged, [this] { zeilen << QStringLiteral("layout"); });
    }
};

QString titel(const SatzListe& m) {
    QString t;
    for (int i = 0; i < m.anzahl(); ++i) t += m.eintrag(i).titel;
    return t;
}

}  // namespace

TEST(SchluesselListe, AbgleichNachTabelle) {
    struct Fall {
        const char* name;
        QString vorher, nachher;
        QStringList signale;
        int gebaut;  // display values made by the change
    };
    const QList<Fall> faelle{
        {"vorn eingefuegt", u"abc"_qs, u"xabc"_qs, {u"+0-0"_qs}, 1},
        {"Mitte entfernt", u"abcde"_qs, u"abde"_qs, {u"-2-2"_qs}, 0},
        {"zwei Laeufe entfernt", u"abcdef"_qs, u"adf"_qs, {u"-4-4"_qs, u"-1-2"_qs}, 0},
        {"zwei Laeufe eingefuegt", u"abc"_qs, u"xaybc"_qs, {u"+0-0"_qs, u"+2-2"_qs}, 2},
        {"entfernt und vertauscht", u"abcd"_qs, u"db"_qs, {u"-2-2"_qs, u"-0-0"_qs, u"m0>2"_qs}, 0},
        {"nach vorn verschoben", u"abcd"_qs, u"dabc"_qs, {u"m3>0"_qs}, 0},
        {"nach hinten verschoben", u"abcd"_qs, u"bcda"_qs, {u"m0>4"_qs}, 0},
        {"ein Feld geaendert", u"abcd"_qs, u"ab*cd"_qs, {u"~1-1"_qs}, 1},
        {"zwei benachbarte geaendert", u"abcd"_qs, u"ab*c*d"_qs, {u"~1-2"_qs}, 2},
        {"dieselbe Liste", u"abcd"_qs, u"abcd"_qs, {}, 0},
        {"alles neu", u""_qs, u"abc"_qs, {u"+0-2"_qs}, 3},
        {"alles weg", u"abc"_qs, u""_qs, {u"-0-2"_qs}, 0},
        {"gemischt", u"abcdef"_qs, u"xfa*ce"_qs, {u"-3-3"_qs, u"-1-1"_qs, u"m3>0"_qs, u"+0-0"_qs, u"~2-2"_qs}, 2},
        {"doppelte Kennung", u"ab"_qs, u"abb*"_qs, {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SatzListe m;
        QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
        m.setzen(saetze(f.vorher));
        m.gebaut = 0;
        Mitschrift schrift(m);
        m.setzen(saetze(f.nachher));
        EXPECT_EQ(schrift.zeilen, f.signale);
        EXPECT_EQ(m.gebaut, f.gebaut);
        QString erwartet;
        for (const Satz& s : saetze(f.nachher))
            if (!erwartet.contains(s.titel.left(1))) erwartet += s.titel;
        EXPECT_EQ(titel(m), erwartet);
        for (int i = 0; i < m.anzahl(); ++i) EXPECT_EQ(m.index(i).data().toString(), m.eintrag(i).titel.toUpper());

        // The same change for a caller that hands in the ids, each once: the same rows and signals.
        const QList<Satz> vorher = saetze(f.vorher), nachher = saetze(f.nachher);
        QSet<QUuid> ids;
        for (const Satz& s : nachher) ids.insert(s.id);
        if (ids.size() != nachher.size()) continue;
        SatzListe e;
        QAbstractItemModelTester ePruefer(&e, QAbstractItemModelTester::FailureReportingMode::Fatal);
        const auto mitSchluesseln = [&e](const QList<Satz>& l) {
            QList<QUuid> schluessel;
            for (const Satz& s : l) schluessel.append(s.id);
            e.setzenMitSchluesseln(schluessel, [&l](qsizetype i) -> const Satz& { return l[i]; });
        };
        mitSchluesseln(vorher);
        e.gebaut = 0;
        Mitschrift eSchrift(e);
        mitSchluesseln(nachher);
        EXPECT_EQ(eSchrift.zeilen, f.signale);
        EXPECT_EQ(e.gebaut, f.gebaut);
        EXPECT_EQ(titel(e), erwartet);
    }
}

// One record placed by itself: moved and changed, inserted, or left alone when it is the same.
TEST(SchluesselListe, EinzelnSetzen) {
    SatzListe m;
    QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setzen(saetze(u"abcd"_qs));
    Mitschrift schrift(m);
    m.eintragSetzen({schluessel(u'c'), u"c*"_qs}, 0);
    EXPECT_EQ(schrift.zeilen, (QStringList{u"m2>0"_qs, u"~0-0"_qs}));
    EXPECT_EQ(titel(m), u"c*abd"_qs);
    schrift.zeilen.clear();
    m.eintragSetzen({schluessel(u'c'), u"c*"_qs}, 0);
    m.eintragSetzen({schluessel(u'x'), u"x"_qs}, 1);
    m.entfernen(schluessel(u'd'));
    m.entfernen(schluessel(u'q'));
    EXPECT_EQ(schrift.zeilen, (QStringList{u"+1-1"_qs, u"-4-4"_qs}));
    EXPECT_EQ(titel(m), u"c*xab"_qs);
}

// Random lists of up to 40 keys: the plan applied step by step gives the new list, and every
// row that is in both lists is moved at most once. Every third round only removes rows and every
// third only inserts (a narrower or wider search).
TEST(SchluesselListe, PlanErgibtDieNeueListe) {
    QRandomGenerator zufall(4711);
    for (int runde = 0; runde < 600; ++runde) {
        const bool entfernen = runde % 3 != 2;
        const bool umstellen = runde % 3 == 0;
        const bool einfuegen = runde % 3 != 1;
        QList<QUuid> alt, neu;
        const int n = int(zufall.bounded(40));
        for (int i = 0; i < n; ++i) alt << QUuid::createUuid();
        for (const QUuid& s : alt)
            if (!entfernen || zufall.bounded(4) != 0) neu << s;
        if (umstellen)
            for (int i = int(neu.size()) - 1; i > 0; --i)
                if (zufall.bounded(5) == 0) neu.swapItemsAt(i, int(zufall.bounded(i + 1)));
        if (einfuegen)
            for (int i = int(zufall.bounded(6)); i > 0; --i)
                neu.insert(int(zufall.bounded(int(neu.size()) + 1)), QUuid::createUuid());

        const ListenAbgleich plan = ListenAbgleich::planen(alt, neu);
        QList<QUuid> jetzt = alt;
        int verschoben = 0;
        using A = ListenAbgleich::Schritt::Art;
        for (const auto& s : plan.schritte) {
            switch (s.art) {
            case A::entfernen: jetzt.remove(s.von, s.bis - s.von + 1); break;
            case A::verschieben:
                ASSERT_TRUE(s.ziel != s.von && s.ziel != s.von + 1);
                jetzt.move(s.von, s.von < s.ziel ? s.ziel - 1 : s.ziel);
                ++verschoben;
                break;
            case A::einfuegen:
                for (int i = s.von; i <= s.bis; ++i) jetzt.insert(i, neu[i]);
                break;
            }
        }
        ASSERT_EQ(jetzt, neu) << "Runde " << runde;
        int bleibend = 0;
        for (const QUuid& s : alt) bleibend += neu.contains(s);
        EXPECT_LE(verschoben, bleibend);
        for (int i = 0; i < int(neu.size()); ++i) EXPECT_EQ(plan.warDa[size_t(i)], alt.contains(neu[i]));
    }
}

// A new order of many rows (a sort) is one layout change that the plan does not work out row by
// row: placing each moved row is a pass over the list, which made a sort of 10,000 rows take a
// hundred million steps. A few moved rows, or a change that also adds or removes rows, are still
// planned step by step.
TEST(SchluesselListe, NeueReihenfolgeVielerZeilenAlsEineUmordnung) {
    QList<Satz> vorwaerts;
    for (int i = 0; i < 10000; ++i) vorwaerts.append({QUuid::createUuid(), QString::number(i)});
    QList<Satz> rueckwaerts(vorwaerts.rbegin(), vorwaerts.rend());
    QList<QUuid> alt, neu;
    for (const Satz& s : vorwaerts) alt << s.id;
    for (const Satz& s : rueckwaerts) neu << s.id;

    const ListenAbgleich grob = ListenAbgleich::planen(alt, neu, SatzListe::grosseUmordnung);
    EXPECT_TRUE(grob.umordnen);
    EXPECT_TRUE(grob.schritte.empty());
    EXPECT_EQ(std::count(grob.warDa.begin(), grob.warDa.end(), true), 10000);
    const QList<QUuid> fuenfzig = alt.mid(0, 50);
    QList<QUuid> mitNeuem(fuenfzig.rbegin(), fuenfzig.rend());
    mitNeuem.prepend(QUuid::createUuid());
    const ListenAbgleich gemischt = ListenAbgleich::planen(fuenfzig, mitNeuem, SatzListe::grosseUmordnung);
    EXPECT_FALSE(gemischt.umordnen);
    EXPECT_GT(gemischt.schritte.size(), 16u);
    QList<QUuid> wenig = alt;
    wenig.move(0, 9999);
    const ListenAbgleich fein = ListenAbgleich::planen(alt, wenig, SatzListe::grosseUmordnung);
    EXPECT_FALSE(fein.umordnen);
    EXPECT_EQ(fein.schritte.size(), 1u);

    SatzListe m;
    m.setzen(vorwaerts);
    Mitschrift schrift(m);
    m.setzen(rueckwaerts);
    EXPECT_EQ(schrift.zeilen, QStringList{QStringLiteral("layout")});
    EXPECT_EQ(m.eintrag(0).titel, QStringLiteral("9999"));
    EXPECT_EQ(m.eintrag(9999).titel, QStringLiteral("0"));
}

// A search that keeps one contact in ten of 10,000 removes the others in 1,000 runs from the
// back, each its own remove signal: while a run is announced its rows are still there, and after
// it the rows in front and behind are the right ones. The list afterwards takes further changes
// as usual.
TEST(SchluesselListe, VieleLaeufeEntfernt) {
    QList<Satz> alle, jederZehnte;
    for (int i = 0; i < 10000; ++i) {
        alle.append({QUuid::createUuid(), QString::number(i)});
        if (i % 10 == 0) jederZehnte.append(alle.last());
    }
    SatzListe m;
    m.setzen(alle);
    QStringList fehler;
    int entfernt = 0;
    QObject::connect(&m, &QAbstractItemModel::rowsAboutToBeRemoved, [&](const QModelIndex&, int von, int bis) {
        const int erwartet = (999 - entfernt) * 10 + 1;  // rows 1-9 of the last ten still there
        if (von != erwartet || bis != von + 8 || m.eintrag(von).titel != QString::number(von) ||
            m.eintrag(bis).titel != QString::number(bis))
            fehler << QStringLiteral("vor %1-%2").arg(von).arg(bis);
    });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int von, int) {
        ++entfernt;
        const bool hinten = von == m.anzahl();
        if (m.anzahl() != 10000 - 9 * entfernt || m.eintrag(von - 1).titel != QString::number(von - 1) ||
            (!hinten && m.eintrag(von).titel != QString::number(von + 9)) ||
            m.zeileVon(alle[von + 9 < 10000 ? von + 9 : 0].id) != (hinten ? 0 : von))
            fehler << QStringLiteral("nach %1").arg(von);
    });
    m.setzen(jederZehnte);
    EXPECT_EQ(entfernt, 1000);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.mid(0, 5).join(u' ').toStdString();
    ASSERT_EQ(m.anzahl(), 1000);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(m.eintrag(i).titel, QString::number(i * 10));
    EXPECT_EQ(m.schluesselListe().last(), alle[9990].id);

    QList<Satz> weiter = jederZehnte.mid(0, 500);
    weiter.prepend({QUuid::createUuid(), QStringLiteral("neu")});
    m.setzen(weiter);
    ASSERT_EQ(m.anzahl(), 501);
    EXPECT_EQ(m.eintrag(0).titel, QStringLiteral("neu"));
    EXPECT_EQ(m.eintrag(500).titel, QStringLiteral("4990"));
}

// A search that widens again from one contact in ten back to all 10,000 inserts the others in
// 1,000 runs front to back, each its own insert signal: while a run is announced the rows behind
// it are still the old ones, and after it the new rows and those around them are the right ones.
TEST(SchluesselListe, VieleLaeufeEingefuegt) {
    QList<Satz> alle, jederZehnte;
    for (int i = 0; i < 10000; ++i) {
        alle.append({QUuid::createUuid(), QString::number(i)});
        if (i % 10 == 0) jederZehnte.append(alle.last());
    }
    SatzListe m;
    m.setzen(jederZehnte);
    QStringList fehler;
    int eingefuegt = 0;
    QObject::connect(&m, &QAbstractItemModel::rowsAboutToBeInserted, [&](const QModelIndex&, int von, int bis) {
        const int erwartet = eingefuegt * 10 + 1;
        const bool hinten = von == m.anzahl();
        if (von != erwartet || bis != von + 8 || m.eintrag(von - 1).titel != QString::number(von - 1) ||
            (!hinten && (m.eintrag(von).titel != QString::number(von + 9) || m.schluessel(von) != alle[von + 9].id)))
            fehler << QStringLiteral("vor %1-%2").arg(von).arg(bis);
    });
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int von, int bis) {
        ++eingefuegt;
        bool richtig = m.anzahl() == 1000 + 9 * eingefuegt;
        for (int i = von - 1; i <= bis + 1 && i < m.anzahl(); ++i)
            richtig = richtig && m.eintrag(i).titel == QString::number(i) && m.schluessel(i) == alle[i].id;
        if (bis + 1 < m.anzahl()) richtig = richtig && m.zeileVon(alle[bis + 1].id) == bis + 1;
        if (!richtig) fehler << QStringLiteral("nach %1").arg(von);
    });
    m.setzen(alle);
    EXPECT_EQ(eingefuegt, 1000);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.mid(0, 5).join(u' ').toStdString();
    ASSERT_EQ(m.anzahl(), 10000);
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(m.index(i).data().toString(), QString::number(i));
    QList<QUuid> ids;
    for (const Satz& s : alle) ids << s.id;
    EXPECT_EQ(m.schluesselListe(), ids);
}

// Random changes of up to 40 rows, some with repeated ids: a mirror of the ids kept only through
// the row signals matches the model after every signal, and the list ends as the new one.
TEST(SchluesselListe, SpiegelFolgtDenSignalen) {
    QRandomGenerator zufall(815);
    SatzListe m;
    QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<QUuid> spiegel;
    QString fehler;
    const auto vergleichen = [&](const char* wo) {
        bool gleich = spiegel.size() == m.anzahl();
        for (int i = 0; gleich && i < m.anzahl(); ++i)
            gleich = m.schluessel(i) == spiegel[i] && m.eintrag(i).id == spiegel[i];
        if (!gleich && fehler.isEmpty()) fehler = QString::fromLatin1(wo);
    };
    QObject::connect(&m, &QAbstractItemModel::rowsAboutToBeRemoved, [&] { vergleichen("vor entfernen"); });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int von, int bis) {
        spiegel.remove(von, bis - von + 1);
        vergleichen("entfernt");
    });
    QObject::connect(&m, &QAbstractItemModel::rowsAboutToBeInserted, [&] { vergleichen("vor einfuegen"); });
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int von, int bis) {
        for (int i = von; i <= bis; ++i) spiegel.insert(i, m.schluessel(i));
        vergleichen("eingefuegt");
    });
    QObject::connect(&m, &QAbstractItemModel::rowsAboutToBeMoved, [&] { vergleichen("vor verschieben"); });
    QObject::connect(&m, &QAbstractItemModel::rowsMoved,
                     [&](const QModelIndex&, int von, int, const QModelIndex&, int ziel) {
                         spiegel.move(von, von < ziel ? ziel - 1 : ziel);
                         vergleichen("verschoben");
                     });
    QObject::connect(&m, &QAbstractItemModel::layoutChanged, [&] { spiegel = m.schluesselListe(); });

    QList<Satz> alt;
    for (int runde = 0; runde < 400; ++runde) {
        QList<Satz> neu;
        for (const Satz& s : alt)
            if (zufall.bounded(4) != 0) neu.append({s.id, zufall.bounded(6) == 0 ? s.titel + u'*' : s.titel});
        if (runde % 2 == 0)
            for (int i = int(neu.size()) - 1; i > 0; --i)
                if (zufall.bounded(runde % 4 == 0 ? 2 : 8) == 0) neu.swapItemsAt(i, int(zufall.bounded(i + 1)));
        for (int i = int(zufall.bounded(runde % 5 == 0 ? 30 : 8)); i > 0; --i)
            neu.insert(int(zufall.bounded(int(neu.size()) + 1)), {QUuid::createUuid(), QString::number(runde)});
        if (!neu.isEmpty() && zufall.bounded(3) == 0)
            neu.insert(int(zufall.bounded(int(neu.size()) + 1)), {neu[0].id, QStringLiteral("doppelt")});
        if (runde % 37 == 36) neu.clear();

        m.setzen(neu);
        ASSERT_TRUE(fehler.isEmpty()) << "Runde " << runde << ": " << fehler.toStdString();
        QList<Satz> erwartet;
        for (const Satz& s : neu)
            if (std::none_of(erwartet.begin(), erwartet.end(), [&](const Satz& e) { return e.id == s.id; }))
                erwartet.append(s);
        ASSERT_EQ(m.anzahl(), erwartet.size()) << "Runde " << runde;
        for (int i = 0; i < m.anzahl(); ++i) {
            ASSERT_EQ(m.eintrag(i), erwartet[i]) << "Runde " << runde;
            ASSERT_EQ(m.index(i).data().toString(), erwartet[i].titel.toUpper());
            ASSERT_EQ(m.zeileVon(erwartet[i].id), i);
        }
        alt = erwartet;
    }
}

// A search over 100,000 rows that keeps one in ten and is cleared again: the rows coming and going
// take no heap block each (their places are reused), only a few for the whole change.
TEST(SchluesselListe, ZeilenKommenUndGehenOhneBlockJeZeile) {
    class Schlank : public SchluesselListe<Satz, int> {
    public:
        Schlank()
            : SchluesselListe([](const Satz& s) { return s.id; }, [](const Satz& s) { return int(s.titel.size()); }) {}
        QVariant data(const QModelIndex&, int) const override { return {}; }
    };
    constexpr int menge = 100000;
    QList<Satz> alle, jederZehnte;
    for (int i = 0; i < menge; ++i) {
        alle.append({QUuid::createUuid(), QString::number(i)});
        if (i % 10 == 0) jederZehnte.append(alle.last());
    }
    Schlank m;
    m.setzen(alle);
    m.setzen(jederZehnte);  // the places and the buffers made once
    m.setzen(alle);
    long bloecke = 0;
    t_bloecke = &bloecke;
    m.setzen(jederZehnte);
    const long engerBloecke = bloecke;
    m.setzen(alle);
    t_bloecke = nullptr;
    EXPECT_LT(engerBloecke, 100);
    EXPECT_LT(bloecke, 200);
    ASSERT_EQ(m.anzahl(), menge);
    EXPECT_EQ(m.eintrag(menge - 1).titel, QString::number(menge - 1));
}
