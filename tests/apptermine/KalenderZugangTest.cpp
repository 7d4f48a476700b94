/*
 * Checks the accessibility tree of the time grid and the month grid from the outside: each test
 * fills a widget with appointments, queries its root element, walks down to days and appointments,
 * and triggers actions by name. Callbacks record what an action caused, and the expectations
 * compare those records. Element pointers taken early are kept while the widget gets new data or a
 * new size, so the tests also require that existing elements report the current state.
 */
#include "Aufbau.h"

#include "bereiche/termine/Monatsraster.h"
#include "bereiche/termine/Zeitraster.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The zone is fixed instead of taken from the machine, so the day and month ranges computed here
// do not depend on where the tests run.
const Kalenderrechnung rechnung{QTimeZone("Europe/Berlin")};

Termin termin(int n, const QString& titel, const QDateTime& beginn, std::optional<QDateTime> ende,
              Termin::Stand stand = Termin::Stand::offen) {
    Termin t;
    // Padding to twelve digits fills the last group of a UUID, so 1 ends in 000000000001. A group
    // of another length would not parse and would give a null id, which several appointments would
    // then share.
    t.id = QUuid::fromString(QStringLiteral("0b0b0b0b-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
    t.titel = titel;
    t.beginn = beginn;
    t.ende = std::move(ende);
    t.stand = stand;
    return t;
}

QStringList namen(QAccessibleInterface* e) {
    QStringList liste;
    for (int i = 0; i < e->childCount(); ++i) liste << e->child(i)->text(QAccessible::Name);
    return liste;
}

// An element without an action interface yields an empty list, so a comparison fails with a
// readable difference instead of a null dereference.
QStringList aktionen(QAccessibleInterface* e) {
    auto* a = e->actionInterface();
    return a ? a->actionNames() : QStringList();
}

}  // namespace

// The time grid's canvas: one element per day column, the day's blocks inside it with their
// label and three actions; an action does what the grid's own accessibility action does, and
// the elements follow the next list of appointments.
TEST(KalenderZugang, ZeitrasterSpaltenUndBloecke) {
    const Termin a = termin(1, QStringLiteral("Besichtigung Müller"), berlin(2026, 3, 2, 9), berlin(2026, 3, 2, 10),
                            Termin::Stand::bestaetigt);
    const Termin b = termin(2, QStringLiteral("Notar"), berlin(2026, 3, 3, 14, 30), std::nullopt);
    TestUhr uhr;
    Zeitraster z(uhr);
    QList<QUuid> geoeffnet;
    QList<std::tuple<QUuid, QDateTime, QDateTime>> dauer;
    // Captured by reference, so changing it later changes the permission answer without installing
    // the callbacks again.
    bool darf = true;
    // The callbacks are matched by position: the first grants changes, the second opens, the fifth
    // receives a new start and end. The two empty ones are not needed here.
    z.setzeRueckrufe({[&](const Termin&) { return darf; },
                      [&](const Termin& t) { geoeffnet.append(t.id); },
                      {},
                      {},
                      [&](const Termin& t, const QDateTime& von, const QDateTime& bis) {
                          dauer.append({t.id, von, bis});
                      }});
    z.resize(1000, 700);
    // The end of the range is exclusive: 2 March up to 9 March gives seven columns, Monday to
    // Sunday.
    z.setzen(rechnung.tage(berlin(2026, 3, 2), berlin(2026, 3, 9)), {a, b}, rechnung);
    z.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&z));

    QAccessibleInterface* leinwand = QAccessible::queryAccessibleInterface(&z.flaeche());
    ASSERT_NE(leinwand, nullptr);
    EXPECT_EQ(leinwand->text(QAccessible::Name), QStringLiteral("Kalender"));
    // An assertion, because the children fetched by index below are dereferenced without a check.
    ASSERT_EQ(leinwand->childCount(), 7);
    EXPECT_EQ(namen(leinwand).first(), QStringLiteral("Neuer Termin am Montag, 2. März"));
    EXPECT_EQ(namen(leinwand).last(), QStringLiteral("Neuer Termin am Sonntag, 8. März"));

    QAccessibleInterface* montag = leinwand->child(0);
    EXPECT_EQ(montag->parent(), leinwand);
    EXPECT_EQ(leinwand->indexOfChild(montag), 0);
    ASSERT_EQ(montag->childCount(), 1);
    QAccessibleInterface* block = montag->child(0);
    EXPECT_EQ(block->text(QAccessible::Name), QStringLiteral("Besichtigung Müller, 09:00–10:00, Bestätigt"));
    EXPECT_EQ(block->role(), QAccessible::Button);
    EXPECT_EQ(block->parent(), montag);
    EXPECT_EQ(aktionen(block), (QStringList{QStringLiteral("Öffnen"), QStringLiteral("15 Minuten länger"),
                                            QStringLiteral("15 Minuten kürzer")}));
    // Where the block is drawn, on screen.
    EXPECT_EQ(block->rect(), QRect(z.flaeche().mapToGlobal(z.blockRechteck(a.id)->topLeft().toPoint()),
                                   z.blockRechteck(a.id)->size().toSize()));
    // Hit testing takes screen coordinates and descends one level per call: the canvas answers
    // with the column, and only the column answers with the block.
    EXPECT_EQ(leinwand->childAt(block->rect().center().x(), block->rect().center().y()), montag);
    EXPECT_EQ(montag->childAt(block->rect().center().x(), block->rect().center().y()), block);
    // An appointment without an end shows just its start in the label, with no range.
    EXPECT_EQ(namen(leinwand->child(1)), QStringList{QStringLiteral("Notar, 14:30, Offen")});

    block->actionInterface()->doAction(QStringLiteral("Öffnen"));
    EXPECT_EQ(geoeffnet, QList<QUuid>{a.id});
    block->actionInterface()->doAction(QStringLiteral("15 Minuten länger"));
    ASSERT_EQ(dauer.size(), 1);
    EXPECT_EQ(dauer[0], std::tuple(a.id, a.beginn, berlin(2026, 3, 2, 10, 15)));
    // The callback only records and the grid's list is unchanged, so this starts again from the
    // 10:00 end, not from 10:15, and gives 09:45.
    block->actionInterface()->doAction(QStringLiteral("15 Minuten kürzer"));
    ASSERT_EQ(dauer.size(), 2);
    EXPECT_EQ(std::get<2>(dauer[1]), berlin(2026, 3, 2, 9, 45));
    // Another agent's appointment: the change actions send nothing, opening still works.
    darf = false;
    block->actionInterface()->doAction(QStringLiteral("15 Minuten länger"));
    block->actionInterface()->doAction(QStringLiteral("Öffnen"));
    EXPECT_EQ(dauer.size(), 2);
    EXPECT_EQ(geoeffnet.size(), 2);

    // The appointment moved to Wednesday: its element follows; one that is gone is invalid.
    Termin verlegt = a;
    verlegt.beginn = berlin(2026, 3, 4, 9);
    verlegt.ende = berlin(2026, 3, 4, 10);
    z.setzen(z.tage(), {verlegt}, rechnung);
    EXPECT_EQ(montag->childCount(), 0);
    ASSERT_EQ(leinwand->child(2)->childCount(), 1);
    // The very same element must reappear under Wednesday, so a client that holds it keeps
    // following the appointment. The list passed in carries the same id with new times.
    EXPECT_EQ(leinwand->child(2)->child(0), block);
    EXPECT_EQ(block->parent(), leinwand->child(2));
    EXPECT_EQ(leinwand->child(1)->childCount(), 0);
    // The held pointer must still be callable after its appointment is gone, reporting itself
    // invalid with an empty name.
    z.setzen(z.tage(), {}, rechnung);
    EXPECT_FALSE(block->isValid());
    EXPECT_TRUE(block->text(QAccessible::Name).isEmpty());
    // The day view: one column.
    z.setzen({berlin(2026, 3, 2)}, {a}, rechnung);
    EXPECT_EQ(leinwand->childCount(), 1);
    EXPECT_EQ(leinwand->child(0)->childCount(), 1);
}

// The month grid: 42 day cells named with their count, pressed they open the day; the chips
// that show inside them, pressed they open the appointment; a cell too low for chips has none.
TEST(KalenderZugang, MonatsrasterTageUndChips) {
    const Termin a = termin(1, QStringLiteral("Übergabe"), berlin(2026, 3, 5, 9), berlin(2026, 3, 5, 10));
    const Termin b = termin(2, QStringLiteral("Fotos"), berlin(2026, 3, 5, 15), std::nullopt);
    Monatsraster m;
    QList<QDateTime> tage;
    QList<QUuid> geoeffnet;
    m.setzeRueckrufe({[](const Termin&) { return true; },
                      [&](const QDateTime& d) { tage.append(d); },
                      [&](const Termin& t) { geoeffnet.append(t.id); },
                      {}});
    const auto [von, bis] = rechnung.zeitraum(KalenderAnsicht::monat, berlin(2026, 3, 10));
    m.setzen(von, bis, berlin(2026, 3, 10), {a, b}, rechnung, false, berlin(2026, 3, 2));
    // Six week rows of 120 pixels plus 40 make 760. The month grid is never shown in this test, so
    // its elements have to work from the size and the data alone.
    m.resize(700, 6 * 120 + 40);

    QAccessibleInterface* gitter = QAccessible::queryAccessibleInterface(&m);
    ASSERT_NE(gitter, nullptr);
    ASSERT_EQ(gitter->childCount(), 42);
    // The grid starts on Monday 23 February, so 5 March is at index 10. Looking it up keeps the
    // test from depending on that offset.
    const int fuenfter = int(m.tage().indexOf(berlin(2026, 3, 5)));
    QAccessibleInterface* tag = gitter->child(fuenfter);
    EXPECT_EQ(tag->text(QAccessible::Name), QStringLiteral("5. März, 2 Termine"));
    EXPECT_EQ(gitter->child(0)->text(QAccessible::Name), QStringLiteral("23. Februar, 0 Termine"));
    EXPECT_EQ(aktionen(tag), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_EQ(namen(tag), (QStringList{QStringLiteral("Übergabe"), QStringLiteral("Fotos")}));
    EXPECT_EQ(tag->child(1)->parent(), tag);
    EXPECT_EQ(tag->child(1)->role(), QAccessible::Button);

    tag->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tage, QList<QDateTime>{berlin(2026, 3, 5)});
    tag->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(geoeffnet, QList<QUuid>{b.id});

    // Rows too low for a chip: the cell still counts both, and holds no chip.
    m.resize(700, 6 * 47 + 40);
    // The total is now 322 pixels, with 47 per row. The name still says two while the child count
    // is zero, so the number must come from the day's appointments and not from the visible chips.
    EXPECT_EQ(tag->text(QAccessible::Name), QStringLiteral("5. März, 2 Termine"));
    EXPECT_EQ(tag->childCount(), 0);
}
