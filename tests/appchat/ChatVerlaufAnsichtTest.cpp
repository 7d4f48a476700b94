// The conversation's lazy list: what it builds and measures, where it keeps the view, and what a
// reload renews.

#include "bereiche/objektchat/ChatVerlaufAnsicht.h"
#include "design/Uebergang.h"
#include "support/TestUhr.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A row whose height follows its width (a text of `zeichen` characters at 10 pixels each in
// lines of 20 pixels), counting how often it is asked and at which widths.
class Probe : public QWidget {
public:
    Probe(int zeichen, QWidget* eltern) : QWidget(eltern), zeichen(zeichen) {}
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override {
        ++gefragt;
        breiten.insert(breite);
        return 20 * std::max(1, (zeichen * 10 + breite - 1) / breite);
    }
    int zeichen;
    mutable int gefragt = 0;
    mutable QSet<int> breiten;
};

struct Verlauf {
    // 200 rows of 10 to 100 characters; estimates far off (one line each).
    explicit Verlauf(int anzahl = 200) {
        for (int i = 0; i < anzahl; ++i) {
            ids.append(QUuid::createUuid());
            zeichen.append(10 + (i * 37) % 91);
        }
        ansicht = std::make_unique<ChatVerlaufAnsicht>(
            [this](int zeile, QWidget* eltern) -> QWidget* {
                ++gebaut;
                return new Probe(zeichen[zeile], eltern);
            },
            [this](QWidget* w, int zeile) {
                ++erneuert;
                static_cast<Probe*>(w)->zeichen = zeichen[zeile];
                w->updateGeometry();
            },
            [](int, int) { return 20; }, uhr, nullptr, 720);
        ansicht->resize(400, 300);
        ansicht->show();
        ansicht->abgleichen(ids);
    }
    QScrollBar* leiste() const { return ansicht->verticalScrollBar(); }
    Probe* probe(int zeile) const { return static_cast<Probe*>(ansicht->blase(ids[zeile])); }
    // The rows whose widget shows, top to bottom.
    QList<int> sichtbare() const {
        QList<int> l;
        for (int i = 0; i < ids.size(); ++i)
            if (Probe* p = probe(i); p && p->isVisible()) l.append(i);
        return l;
    }
    // Shown rows lie in view, one after the other, 12 apart, at their height for the width.
    void pruefeLage() const {
        const QList<int> l = sichtbare();
        ASSERT_FALSE(l.isEmpty());
        const int breite = ansicht->spaltenBreite();
        for (qsizetype k = 0; k < l.size(); ++k) {
            const Probe* p = probe(l[k]);
            EXPECT_EQ(p->height(), p->heightForWidth(breite)) << l[k];
            EXPECT_EQ(p->width(), breite);
            EXPECT_GT(p->geometry().bottom(), 0);
            EXPECT_LT(p->y(), ansicht->viewport()->height());
            if (k > 0) {
                EXPECT_EQ(l[k], l[k - 1] + 1);
                EXPECT_EQ(p->y(), probe(l[k - 1])->geometry().bottom() + 1 + ChatVerlaufAnsicht::abstand) << l[k];
            }
        }
    }

    TestUhr uhr;
    QList<QUuid> ids;
    QList<int> zeichen;
    int gebaut = 0;
    int erneuert = 0;
    std::unique_ptr<ChatVerlaufAnsicht> ansicht;
};

TEST(ChatVerlaufAnsicht, OeffnetAmEndeUndBautNurWasImBlickLiegt) {
    Verlauf v;
    EXPECT_EQ(v.leiste()->value(), v.leiste()->maximum());
    EXPECT_TRUE(v.ansicht->amEnde());
    const QList<int> l = v.sichtbare();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.last(), 199);
    EXPECT_EQ(v.probe(199)->geometry().bottom() + 1, v.ansicht->viewport()->height() - ChatVerlaufAnsicht::randOben);
    EXPECT_LT(v.gebaut, 20);
    // Rows measured taller than estimated push the rows above them out of view: those are not
    // built, every row built shows.
    EXPECT_EQ(v.gebaut, l.size());
    EXPECT_EQ(v.ansicht->blasenAnzahl(), v.gebaut);
    EXPECT_EQ(v.ansicht->gemesseneAnzahl(), v.gebaut);
    // The scroll bar took its place before the rows were measured: once its own queued layout
    // has run too, every row was asked at the column's width only.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(v.leiste()->isVisible());
    for (int i = 0; i < v.ids.size(); ++i)
        if (const Probe* p = v.probe(i)) {
            EXPECT_EQ(p->breiten, QSet<int>{v.ansicht->spaltenBreite()}) << i;
        }
    v.pruefeLage();
}

// Step by step to the top against estimates far off: the row at the top of the view stays where
// it was while the rows above it replace their estimates; at the top the first row stands at the
// margin.
TEST(ChatVerlaufAnsicht, HochrollenHaeltDieZeileAmOberenRand) {
    Verlauf v;
    for (int schritt = 0; schritt < 400 && v.leiste()->value() > 0; ++schritt) {
        const int oben = v.sichtbare().first();
        const int yVorher = v.probe(oben)->y();
        v.leiste()->setValue(v.leiste()->value() - 40);
        if (v.leiste()->value() == 0) break;
        ASSERT_TRUE(v.probe(oben)->isVisible());
        EXPECT_EQ(v.probe(oben)->y(), yVorher + 40) << "Schritt " << schritt;
    }
    ASSERT_EQ(v.leiste()->value(), 0);
    EXPECT_FALSE(v.ansicht->amEnde());
    EXPECT_EQ(v.sichtbare().first(), 0);
    EXPECT_EQ(v.probe(0)->y(), ChatVerlaufAnsicht::randOben);
    v.pruefeLage();
    // Rows that left the view keep their widget, hidden.
    EXPECT_TRUE(v.probe(199));
    EXPECT_FALSE(v.probe(199)->isVisible());

    // To the end: a glide on the clock, at rest exactly at the end.
    v.ansicht->nachUnten();
    EXPECT_LT(v.leiste()->value(), v.leiste()->maximum());
    for (int i = 0; i < 10; ++i) {
        v.uhr.vorstellen(std::chrono::milliseconds(100));
        Uebergang::alleNachziehen();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(v.leiste()->value(), v.leiste()->maximum());
    EXPECT_TRUE(v.ansicht->amEnde());
    EXPECT_EQ(v.sichtbare().last(), 199);
    v.pruefeLage();
}

// A reload: kept rows keep their widget, a changed one is renewed and measured again, a new
// one at the end shows while the view is at the end; ids gone lose their widget.
TEST(ChatVerlaufAnsicht, NeuladenErneuertNurGeaenderteUndBleibtAmEnde) {
    Verlauf v;
    Probe* letzte = v.probe(199);
    const int gebaut = v.gebaut;
    v.ids.append(QUuid::createUuid());
    v.zeichen.append(150);
    v.zeichen[199] = 200;
    v.ansicht->abgleichen(v.ids);
    v.ansicht->zeileGeaendert(199);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.probe(199), letzte);
    EXPECT_EQ(v.erneuert, 1);
    EXPECT_EQ(v.gebaut, gebaut + 1);
    EXPECT_EQ(v.leiste()->value(), v.leiste()->maximum());
    EXPECT_TRUE(v.probe(200)->isVisible());
    // The new row rises in: at rest it lies at the end.
    v.uhr.vorstellen(std::chrono::seconds(1));
    Uebergang::alleNachziehen();
    QCoreApplication::processEvents();
    EXPECT_EQ(v.probe(200)->geometry().bottom() + 1, v.ansicht->viewport()->height() - ChatVerlaufAnsicht::randOben);
    v.pruefeLage();
    // Scrolled up, a reload does not move the view.
    v.leiste()->setValue(v.leiste()->value() - 300);
    const int oben = v.sichtbare().first();
    const int y = v.probe(oben)->y();
    v.ids.removeFirst();
    v.zeichen.removeFirst();
    v.ansicht->abgleichen(v.ids);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.probe(oben - 1)->y(), y);
    // The first row never had a widget.
    EXPECT_EQ(v.ansicht->blasenAnzahl(), v.gebaut);
}

// A reload that changes one row in view while the view is scrolled up (a decision taken on a card
// above the end): the row at the top stays where it was, only the changed row is measured again,
// and the rows below it follow its new height.
TEST(ChatVerlaufAnsicht, GeaenderteZeileImBlickHaeltDieAnsicht) {
    Verlauf v;
    v.leiste()->setValue(v.leiste()->value() - 300);
    ASSERT_FALSE(v.ansicht->amEnde());
    const QList<int> l = v.sichtbare();
    ASSERT_GE(l.size(), 3);
    const int oben = l.first();
    const int geaendert = l[1];
    const int y = v.probe(oben)->y();
    QHash<int, int> gefragt;
    for (const int i : l) gefragt.insert(i, v.probe(i)->gefragt);
    v.zeichen[geaendert] += 120;
    v.ansicht->zeileGeaendert(geaendert);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.erneuert, 1);
    EXPECT_EQ(v.probe(oben)->y(), y);
    for (const int i : l)
        if (v.probe(i)->isVisible()) {
            EXPECT_EQ(v.probe(i)->gefragt, gefragt[i] + (i == geaendert ? 1 : 0)) << i;
        }
    v.pruefeLage();
}

// A long conversation: a screenful scrolled looks at the rows in and near view only, however
// many there are, and a jump far away hides what showed and lays out the rows it lands on.
TEST(ChatVerlaufAnsicht, RollenImLangenVerlaufSiehtNurDieZeilenImBlick) {
    Verlauf v(20000);
    for (int schritt = 0; schritt < 5; ++schritt) {
        const qsizetype vorher = v.ansicht->besuchteZeilen();
        v.leiste()->setValue(v.leiste()->value() - v.leiste()->pageStep());
        EXPECT_LT(v.ansicht->besuchteZeilen() - vorher, 200) << "Schritt " << schritt;
        v.pruefeLage();
    }
    const QList<int> zuvor = v.sichtbare();
    const qsizetype vorher = v.ansicht->besuchteZeilen();
    v.leiste()->setValue(v.leiste()->maximum() / 2);
    EXPECT_LT(v.ansicht->besuchteZeilen() - vorher, 200);
    for (const int z : zuvor) EXPECT_FALSE(v.probe(z)->isVisible()) << z;
    const QList<int> mitte = v.sichtbare();
    ASSERT_FALSE(mitte.isEmpty());
    EXPECT_GT(mitte.first(), 5000);
    EXPECT_LT(mitte.last(), 15000);
    v.pruefeLage();
    EXPECT_LT(v.gebaut, 200);
}

TEST(ChatVerlaufAnsicht, AndereBreiteMisstDieSichtbarenNeu) {
    Verlauf v;
    v.ansicht->resize(260, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.ansicht->spaltenBreite(), v.ansicht->viewport()->width() - 2 * ChatVerlaufAnsicht::rand);
    EXPECT_EQ(v.leiste()->value(), v.leiste()->maximum());
    v.pruefeLage();
    // Wider than the column's limit: centred, at most 720 wide.
    v.ansicht->resize(1000, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.ansicht->spaltenBreite(), 680);
    EXPECT_EQ(v.probe(199)->x(), (v.ansicht->viewport()->width() - 720) / 2 + ChatVerlaufAnsicht::rand);
    v.pruefeLage();
}

// A row laid out from children (a wrapping text in a layout), as the bubbles are: measured once
// when it comes into view, at its height for the column once shown and painted, and not asked
// again by a layout request left over from showing its children.
TEST(ChatVerlaufAnsicht, ZeileAusKindernEinmalGemessen) {
    class Blase : public QWidget {
    public:
        Blase(int zeichen, QWidget* eltern) : QWidget(eltern) {
            auto* l = new QVBoxLayout(this);
            l->setContentsMargins(8, 6, 8, 6);
            auto* text = new QLabel(
                QString(zeichen, u'x').replace(QRegularExpression(QStringLiteral("(x{7})")), QStringLiteral("\\1 ")),
                this);
            text->setWordWrap(true);
            l->addWidget(text);
            l->addWidget(new QLabel(QStringLiteral("09:00"), this));
        }
        int heightForWidth(int breite) const override {
            ++gefragt;
            return QWidget::heightForWidth(breite);
        }
        mutable int gefragt = 0;
    };
    TestUhr uhr;
    QList<QUuid> ids;
    for (int i = 0; i < 60; ++i) ids.append(QUuid::createUuid());
    QList<Blase*> gebaut;
    ChatVerlaufAnsicht ansicht(
        [&](int zeile, QWidget* eltern) -> QWidget* { return gebaut.emplace_back(new Blase(40 + zeile * 7, eltern)); },
        [](QWidget*, int) {}, [](int, int) { return 30; }, uhr, nullptr, 720);
    ansicht.resize(400, 300);
    ansicht.show();
    ansicht.abgleichen(ids);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    // Every queued request runs out.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_FALSE(gebaut.isEmpty());
    const int breite = ansicht.spaltenBreite();
    for (Blase* b : gebaut) {
        ASSERT_TRUE(b->isVisible());
        EXPECT_EQ(b->gefragt, 1);
        EXPECT_EQ(b->height(), b->heightForWidth(breite));
        EXPECT_EQ(b->height(), b->layout()->totalHeightForWidth(breite));
    }
}

}  // namespace
