#include "support/Test.h"

#include "bereiche/fotos/GitterFolgeModell.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QStringListModel>

namespace {

QStringList zeilen(const QAbstractItemModel& m) {
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i) r.append(m.index(i, 0).data().toString());
    return r;
}

}  // namespace

// Every change of either list lands at its place in the one list, with signals a view can follow
// (the tester checks each of them), and the rows behind tell their own model.
TEST(GitterFolgeModell, AenderungenAnIhremOrt) {
    QStringListModel vorne({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QStringListModel hinten({QStringLiteral("x"), QStringLiteral("y")});
    GitterFolgeModell folge(vorne, hinten);
    QAbstractItemModelTester pruefer(&folge, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(zeilen(folge), (QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"x"_qs, u"y"_qs}));
    EXPECT_FALSE(folge.hinten(folge.index(2, 0)));
    EXPECT_TRUE(folge.hinten(folge.index(3, 0)));
    EXPECT_EQ(folge.quelle(folge.index(4, 0)).model(), &hinten);
    EXPECT_EQ(folge.quelle(folge.index(4, 0)).row(), 1);

    const QPersistentModelIndex y = folge.index(4, 0);
    vorne.moveRows({}, 0, 1, {}, 3);
    EXPECT_EQ(zeilen(folge), (QStringList{u"b"_qs, u"c"_qs, u"a"_qs, u"x"_qs, u"y"_qs}));
    vorne.insertRows(1, 1);
    vorne.setData(vorne.index(1, 0), u"n"_qs);
    EXPECT_EQ(folge.index(1, 0).data().toString(), u"n"_qs);
    EXPECT_EQ(y.row(), 5);
    hinten.moveRows({}, 1, 1, {}, 0);
    hinten.removeRows(1, 1);
    EXPECT_EQ(zeilen(folge), (QStringList{u"b"_qs, u"n"_qs, u"c"_qs, u"a"_qs, u"y"_qs}));
    EXPECT_EQ(y.row(), 4);
    // A layout change (the sort): the persistent rows follow their records.
    vorne.sort(0);
    EXPECT_EQ(zeilen(folge), (QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"n"_qs, u"y"_qs}));
    EXPECT_EQ(y.row(), 4);
    const QPersistentModelIndex c = folge.index(2, 0);
    vorne.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(c.row(), 1);
    EXPECT_EQ(c.data().toString(), u"c"_qs);
    vorne.setStringList({});
    hinten.insertRows(0, 1);
    EXPECT_EQ(folge.rowCount(), 2);
    EXPECT_TRUE(folge.hinten(folge.index(0, 0)));
}
