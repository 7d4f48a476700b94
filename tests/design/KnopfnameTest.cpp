#include "DesignTest.h"

#include "design/Knopfname.h"
#include "design/Werkzeugknopf.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

class KnopfnameTest : public DesignTest {};

}  // namespace

// One setter names a symbol button for the eye and for assistive technology alike; the check the
// screen tour runs finds every shown button that a user cannot tell by a name.
TEST_F(KnopfnameTest, SymbolButtonsAreNamedAndTheCheckFindsTheUnnamed) {
    QWidget leiste;
    leiste.setObjectName(QStringLiteral("leiste"));
    auto* reihe = new QHBoxLayout(&leiste);
    auto* benannt = new QToolButton(&leiste);
    benannt->setObjectName(QStringLiteral("benannt"));
    benannt->setIcon(QIcon(QPixmap(16, 16)));
    knopfBenennen(benannt, QStringLiteral("Assistent"), QStringLiteral("Rivur-Guide (Strg+J)"));
    EXPECT_EQ(benannt->toolTip(), QStringLiteral("Rivur-Guide (Strg+J)"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(benannt)->text(QAccessible::Name), QStringLiteral("Assistent"));
    auto* werkzeug = new Werkzeugknopf(QStringLiteral("trash"), QStringLiteral("Objekt löschen"), &leiste);
    werkzeug->setToolButtonStyle(Qt::ToolButtonIconOnly);
    werkzeug->setzeTitel(QStringLiteral("Reaktivieren"));
    EXPECT_EQ(werkzeug->toolTip(), QStringLiteral("Reaktivieren"));
    EXPECT_EQ(werkzeug->accessibleName(), QStringLiteral("Reaktivieren"));
    // A text button needs no tooltip: its text is its name.
    auto* text = new QPushButton(QStringLiteral("Speichern"), &leiste);
    // A symbol alone without a tooltip, and one without any name.
    auto* ohneTipp = new QToolButton(&leiste);
    ohneTipp->setObjectName(QStringLiteral("ohneTipp"));
    ohneTipp->setIcon(QIcon(QPixmap(16, 16)));
    ohneTipp->setAccessibleName(QStringLiteral("Teilen"));
    auto* stumm = new QPushButton(&leiste);
    stumm->setIcon(QIcon(QPixmap(16, 16)));
    for (QWidget* w : {static_cast<QWidget*>(benannt), static_cast<QWidget*>(werkzeug), static_cast<QWidget*>(text),
                       static_cast<QWidget*>(ohneTipp), static_cast<QWidget*>(stumm)})
        reihe->addWidget(w);
    leiste.show();
    QCoreApplication::processEvents();
    const QStringList fehlt = unbenannteKnoepfe(&leiste);
    EXPECT_EQ(fehlt, (QStringList{QStringLiteral("ohneTipp: Symbol ohne Tooltip"),
                                  QStringLiteral("QPushButton in leiste: ohne zugänglichen Namen")}));
    // Hidden buttons are not asked about; named ones pass.
    stumm->hide();
    knopfBenennen(ohneTipp, QStringLiteral("Teilen"));
    EXPECT_TRUE(unbenannteKnoepfe(&leiste).isEmpty());
}

namespace {

// Tiles with one painted button each, named by the model's text (empty: unnamed).
class KachelMaler : public QStyledItemDelegate, public GemalteKnoepfe {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QRect knopf(const QRect& zeile) { return {zeile.right() - 23, zeile.top(), 24, zeile.height()}; }
    QList<GemalterKnopf> gemalteKnoepfe(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {{knopf(option.rect), index.data().toString()}};
    }
    bool helpEvent(QHelpEvent* e, QAbstractItemView* sicht, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        return gemalteKurzinfo(*this, e, sicht, option, index);
    }
};

}  // namespace

// What the check used to miss: a button whose text is a sign alone ("‹") and buttons painted into
// a view's items. A painted button's tooltip is its listed name, shown over its place only.
TEST_F(KnopfnameTest, SignButtonsAndPaintedButtonsAreCheckedToo) {
    QWidget seite;
    seite.setObjectName(QStringLiteral("seite"));
    auto* spalte = new QVBoxLayout(&seite);
    auto* pfeil = new QToolButton(&seite);
    pfeil->setObjectName(QStringLiteral("pfeil"));
    pfeil->setText(QStringLiteral("‹"));
    pfeil->setAccessibleName(QStringLiteral("Vorheriges Foto"));
    spalte->addWidget(pfeil);
    QStringListModel namen({QStringLiteral("Ausblenden"), QString()});
    auto* kacheln = new QListView(&seite);
    kacheln->setObjectName(QStringLiteral("kacheln"));
    kacheln->setModel(&namen);
    auto* maler = new KachelMaler(kacheln);
    kacheln->setItemDelegate(maler);
    spalte->addWidget(kacheln);
    seite.resize(300, 300);
    seite.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(unbenannteKnoepfe(&seite),
              (QStringList{QStringLiteral("pfeil: Symbol ohne Tooltip"),
                           QStringLiteral("gemalter Knopf in kacheln, Zeile 2: ohne Namen")}));

    const QRect zeile = kacheln->visualRect(namen.index(0));
    QStyleOptionViewItem option;
    option.initFrom(kacheln->viewport());
    option.rect = zeile;
    const QPoint auf = KachelMaler::knopf(zeile).center();
    QHelpEvent drauf(QEvent::ToolTip, auf, kacheln->viewport()->mapToGlobal(auf));
    EXPECT_TRUE(maler->helpEvent(&drauf, kacheln, option, namen.index(0)));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Ausblenden"));
    QHelpEvent daneben(QEvent::ToolTip, zeile.topLeft() + QPoint(4, 4),
                       kacheln->viewport()->mapToGlobal(zeile.topLeft() + QPoint(4, 4)));
    EXPECT_FALSE(maler->helpEvent(&daneben, kacheln, option, namen.index(0)));
    QToolTip::hideText();

    knopfBenennen(pfeil, QStringLiteral("Vorheriges Foto"));
    namen.setData(namen.index(1), QStringLiteral("Einblenden"));
    EXPECT_TRUE(unbenannteKnoepfe(&seite).isEmpty());
}
