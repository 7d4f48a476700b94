#include "support/Test.h"

#include "design/Hoehenmerker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// A wrapped label that counts how often it is asked for a height.
class ZaehlText : public QLabel {
public:
    using QLabel::QLabel;
    mutable int fragen = 0;
    int heightForWidth(int breite) const override {
        ++fragen;
        return QLabel::heightForWidth(breite);
    }
};

// A page as the sheets build them: a column of rows, each a wrapped text beside a fixed box,
// the rows' texts in a column of their own. `merken` takes the keeping boxes.
struct Seite {
    QWidget seite;
    QList<ZaehlText*> texte;

    explicit Seite(bool merken) {
        auto spalte = [merken](QWidget* w) -> QVBoxLayout* { return merken ? new MerkSpalte(w) : new QVBoxLayout(w); };
        auto* s = spalte(&seite);
        s->setContentsMargins(4, 6, 4, 6);
        for (int i = 0; i < 6; ++i) {
            auto* zeile = new QWidget(&seite);
            QHBoxLayout* r = merken ? new MerkZeile(zeile) : new QHBoxLayout(zeile);
            r->setContentsMargins(8, 8, 8, 8);
            auto* innen = new QWidget(zeile);
            auto* t = spalte(innen);
            t->setContentsMargins(0, 0, 0, 0);
            auto* text = new ZaehlText(
                QStringLiteral("Kontakt %1 mit einem Namen, der bei schmaler Breite umbricht").arg(i), innen);
            text->setWordWrap(true);
            t->addWidget(text);
            texte << text;
            r->addWidget(innen, 1);
            auto* kasten = new QWidget(zeile);
            kasten->setFixedSize(40, 18);
            r->addWidget(kasten);
            s->addWidget(zeile);
        }
        s->addStretch();
        // A hidden page does not hand its rows' layout requests on.
        seite.resize(400, 300);
        seite.show();
    }
    int fragen() const {
        int n = 0;
        for (const ZaehlText* t : texte) n += t->fragen;
        return n;
    }
    // What a parent box asks: the height and, through the widget's item, the minimum height.
    std::pair<int, int> hoehen(int breite) const {
        QWidgetItem item(const_cast<QWidget*>(&seite));
        return {seite.heightForWidth(breite), item.minimumHeightForWidth(breite)};
    }
};

}  // namespace

TEST(Hoehenmerker, AntwortetWieDieBoxUndFragtJedeBreiteEinmal) {
    Seite gemerkt(true), box(false);
    // More widths than it keeps, asked again in turn and out of order.
    const QList<int> breiten{420, 180, 420, 260, 180, 90, 600, 420, 180, 180, 330, 90};
    for (int b : breiten) EXPECT_EQ(gemerkt.hoehen(b), box.hoehen(b)) << b;
    EXPECT_GT(box.hoehen(90).first, box.hoehen(600).first);

    // Two widths asked in turn, as a scroll area and a stack do: the keeping page asks its texts
    // once per width, Qt's boxes again on every question.
    const int vorherGemerkt = gemerkt.fragen(), vorherBox = box.fragen();
    for (int i = 0; i < 5; ++i)
        for (int b : {337, 640}) {
            gemerkt.hoehen(b);
            box.hoehen(b);
        }
    EXPECT_LE(gemerkt.fragen() - vorherGemerkt, 2 * 2 * gemerkt.texte.size());
    EXPECT_GE(box.fragen() - vorherBox, 5 * 2 * box.texte.size());
}

TEST(Hoehenmerker, EinNeuerTextGiltAuchFuerGemerkteBreiten) {
    Seite gemerkt(true), box(false);
    for (int b : {200, 400}) EXPECT_EQ(gemerkt.hoehen(b), box.hoehen(b));
    const auto vorher = gemerkt.hoehen(200);
    const QString lang = QStringLiteral(
        "Ein viel längerer Text, der auch bei großer Breite noch einmal umbricht und "
        "bei schmaler über mehrere Zeilen geht, damit die Höhe wächst");
    for (Seite* s : {&gemerkt, &box}) {
        s->texte[2]->setText(lang);
        s->seite.layout()->setContentsMargins(4, 12, 4, 12);
    }
    // The rows' boxes hear of the change when the event loop hands their layout requests on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (int b : {200, 400, 200}) EXPECT_EQ(gemerkt.hoehen(b), box.hoehen(b)) << b;
    EXPECT_GT(gemerkt.hoehen(200).first, vorher.first);
    // Below zero is no width: passed on as asked.
    EXPECT_EQ(gemerkt.hoehen(-1), box.hoehen(-1));
}
