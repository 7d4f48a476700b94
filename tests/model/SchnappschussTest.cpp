/*
 * Checks how a snapshot is condensed from full appointments and inquiries. termin and anfrage
 * build the input, and titel is the lookup through which the snapshot gets a listing's title by
 * its id. The constructor filters and sorts the appointments, counts the unread inquiries and
 * picks one of them; the snapshot for nobody signed in is a separate, shared object.
 */
#include "support/Test.h"

#include "model/Schnappschuss.h"

#include <QTimeZone>

namespace {

QUuid kennung(int n) {
    return QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}
QDateTime um(int stunde) { return QDateTime(QDate(2026, 3, 2), QTime(stunde, 0), QTimeZone::utc()); }

Termin termin(int n, int stunde, Termin::Stand stand = Termin::Stand::offen,
              std::optional<QString> ort = std::nullopt) {
    Termin t;
    t.id = kennung(n);
    t.titel = QStringLiteral(" Termin %1 ").arg(n);
    t.beginn = um(stunde);
    // Works up to hour 22, because QTime has no hour 24.
    t.ende = um(stunde + 1);
    t.ort = std::move(ort);
    t.stand = stand;
    return t;
}

Anfrage anfrage(int n, int stunde, std::optional<QString> name, bool gelesen = false,
                Anfrage::Stand stand = Anfrage::Stand::neu) {
    Anfrage a;
    // Appointments, inquiries and listings take their ids from 1, 101 and 201 upwards, so they
    // stay apart while n is below 100.
    a.id = kennung(100 + n);
    a.objektID = kennung(200 + n);
    a.name = std::move(name);
    a.erstellt = um(stunde);
    if (gelesen) a.gelesen = um(stunde);
    a.stand = stand;
    return a;
}

std::optional<QString> titel(const QUuid& id) {
    // Only the listing of inquiry 1 has a title; the others behave as not loaded.
    if (id == kennung(201)) return QStringLiteral("Helle Wohnung");
    return std::nullopt;
}

}  // namespace

TEST(Schnappschuss, Leer) {
    const Schnappschuss& s = Schnappschuss::leer();
    EXPECT_FALSE(s.angemeldet);
    EXPECT_TRUE(s.termine.isEmpty());
    EXPECT_EQ(s.ungeleseneAnfragen, 0);
    EXPECT_FALSE(s.anfrage);
    // leer gives the same object on each call, hence the comparison of addresses.
    EXPECT_EQ(&Schnappschuss::leer(), &s);
    // Nothing to summarise is still a signed-in snapshot.
    const Schnappschuss ohne({}, {}, titel);
    EXPECT_TRUE(ohne.angemeldet);
    EXPECT_NE(ohne, s);
}

// Cancelled appointments are dropped, the rest ordered by start (stable on equal starts), the
// title kept as entered and the place trimmed or absent.
TEST(Schnappschuss, Termine) {
    const QList<Termin> termine{
        termin(1, 14, Termin::Stand::bestaetigt, QStringLiteral("  Markt 1\n")),
        termin(2, 9, Termin::Stand::abgesagt, QStringLiteral("Weg")),
        termin(3, 10, Termin::Stand::wahrgenommen, QStringLiteral(" \n ")),
        termin(4, 14),
        termin(5, 8),
    };
    const Schnappschuss s(termine, {}, titel);
    QList<QUuid> ids;
    for (const auto& t : s.termine) ids << t.id;
    // Number 2 is cancelled and goes. Hours 8, 10, 14 and 14 remain, and 1 stays before 4 because
    // it comes first in the input.
    EXPECT_EQ(ids, (QList<QUuid>{kennung(5), kennung(3), kennung(1), kennung(4)}));
    EXPECT_EQ(s.termine.at(2), (Schnappschuss::TerminKurz{kennung(1), QStringLiteral(" Termin 1 "), um(14), um(15),
                                                          QStringLiteral("Markt 1")}));
    EXPECT_FALSE(s.termine.at(1).ort);  // blank place
    EXPECT_FALSE(s.termine.at(3).ort);  // no place
    EXPECT_EQ(s.ungeleseneAnfragen, 0);
    EXPECT_FALSE(s.anfrage);
}

// Unread inquiries are counted whatever their state; the newest of them (the earlier one in
// the list on equal times) is summarised with its name or "Interessent" and its listing title.
TEST(Schnappschuss, Anfragen) {
    struct Fall {
        const char* name;
        QList<Anfrage> anfragen;
        int ungelesen;
        std::optional<Schnappschuss::AnfrageKurz> erwartet;
    };
    // A read inquiry is left out of both the count and the choice: number 3 at 15:00 is the newest
    // but read, so number 1 at 12:00 is shown and two are counted. On equal times 102 wins over
    // 101, so the position in the list decides and not the id. A blank name is treated like a
    // missing one.
    const QList<Fall> faelle{
        {"keine ungelesen", {anfrage(1, 9, QStringLiteral("Ute"), true)}, 0, std::nullopt},
        {"neueste zaehlt",
         {anfrage(2, 8, QStringLiteral("Alt")), anfrage(1, 12, QStringLiteral(" Marie Kessler ")),
          anfrage(3, 15, QStringLiteral("Gelesen"), true)},
         2,
         Schnappschuss::AnfrageKurz{kennung(101), QStringLiteral("Marie Kessler"), QStringLiteral("Helle Wohnung")}},
        {"ohne Namen, Objekt nicht geladen",
         {anfrage(2, 9, std::nullopt)},
         1,
         Schnappschuss::AnfrageKurz{kennung(102), QStringLiteral("Interessent"), std::nullopt}},
        {"leerer Name, erledigt",
         {anfrage(1, 9, QStringLiteral("  "), false, Anfrage::Stand::erledigt)},
         1,
         Schnappschuss::AnfrageKurz{kennung(101), QStringLiteral("Interessent"), QStringLiteral("Helle Wohnung")}},
        {"gleiche Zeit: die fruehere in der Liste",
         {anfrage(2, 9, QStringLiteral("Zwei")), anfrage(1, 9, QStringLiteral("Eins"))},
         2,
         Schnappschuss::AnfrageKurz{kennung(102), QStringLiteral("Zwei"), std::nullopt}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Schnappschuss s({}, f.anfragen, titel);
        EXPECT_EQ(s.ungeleseneAnfragen, f.ungelesen);
        EXPECT_EQ(s.anfrage, f.erwartet);
    }
}
