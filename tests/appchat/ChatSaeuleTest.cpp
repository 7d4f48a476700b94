// The bubbles' and the card's layout: it measures and places as the box layouts it replaces, and a
// bubble laid out at its measured height holds every part at its own height for its width.

#include "Aufbau.h"

#include "bereiche/objektchat/ChatSaeule.h"
#include "bereiche/objektchat/ObjektChatBlatt.h"

#include <QBoxLayout>

namespace {

// A text of `zeichen` characters at 10 pixels each in lines of 20 pixels; as wide as it is long,
// at least 30 pixels.
class Probe : public QWidget {
public:
    Probe(int zeichen, QWidget* eltern) : QWidget(eltern), zeichen(zeichen) {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override {
        return 20 * std::max(1, (zeichen * 10 + std::max(breite, 1) - 1) / std::max(breite, 1));
    }
    QSize sizeHint() const override { return {zeichen * 10, 20}; }
    QSize minimumSizeHint() const override { return {30, 20}; }
    int zeichen;
};

// The same children in a widget of each layout.
struct Paar {
    QWidget saeule, box;
    QList<QWidget*> inSaeule, inBox;
    template <typename Machen>
    void dazu(QLayout* s, QLayout* b, Machen machen) {
        inSaeule.append(machen(&saeule));
        inBox.append(machen(&box));
        s->addWidget(inSaeule.last());
        b->addWidget(inBox.last());
    }
    // Both shown (a child not shown yet takes no room) at `breite` and their height for it, laid
    // out.
    void legen(int breite) {
        for (QWidget* w : {&saeule, &box}) {
            w->show();
            w->resize(breite, w->heightForWidth(breite));
            w->layout()->activate();
        }
        ASSERT_TRUE(inSaeule.first()->isVisible());
    }
};

}  // namespace

TEST(ChatSaeule, StapeltWieEineSenkrechteBox) {
    Paar p;
    auto* s = new ChatSaeule(&p.saeule, 12);
    s->setContentsMargins(12, 10, 7, 5);
    auto* b = new QVBoxLayout(&p.box);
    b->setContentsMargins(12, 10, 7, 5);
    b->setSpacing(12);
    for (const int zeichen : {3, 40, 0, 17}) p.dazu(s, b, [zeichen](QWidget* e) { return new Probe(zeichen, e); });
    // Without a height for width: its size hint's height.
    p.dazu(s, b, [](QWidget* e) {
        auto* w = new QWidget(e);
        w->setFixedHeight(17);
        return w;
    });
    // Hidden ones take no room and no gap.
    p.inSaeule[2]->hide();
    p.inBox[2]->hide();
    for (const int breite : {60, 151, 333, 700}) {
        p.legen(breite);
        ASSERT_EQ(p.saeule.heightForWidth(breite), p.box.heightForWidth(breite)) << breite;
        for (qsizetype i = 0; i < p.inSaeule.size(); ++i)
            EXPECT_EQ(p.inSaeule[i]->geometry(), p.inBox[i]->geometry()) << breite << " " << i;
    }
}

// The own bubble: as wide as its part wants, at most the room beside the inset, at least its
// smallest, at the trailing edge.
TEST(ChatSaeule, AnliegendWieEineWaagerechteBoxMitEinzug) {
    for (const int zeichen : {5, 30, 90}) {
        Paar p;
        auto* s = new ChatSaeule(&p.saeule);
        s->setContentsMargins(48, 0, 0, 0);
        s->setzeAnliegend(true);
        auto* b = new QHBoxLayout(&p.box);
        b->setContentsMargins(0, 0, 0, 0);
        b->setSpacing(0);
        b->addSpacing(48);
        b->addStretch(1);
        p.dazu(s, b, [zeichen](QWidget* e) { return new Probe(zeichen, e); });
        for (const int breite : {60, 200, 500, 1200}) {
            p.legen(breite);
            ASSERT_EQ(p.saeule.heightForWidth(breite), p.box.heightForWidth(breite)) << zeichen << " " << breite;
            EXPECT_EQ(p.inSaeule[0]->geometry(), p.inBox[0]->geometry()) << zeichen << " " << breite;
        }
    }
}

namespace {

// Every part a `ChatSaeule` holds stands at its height for its width, one below the other `abstand`
// apart, the last one ending at the bottom margin; the same for the parts within.
void pruefeGestapelt(QWidget* w, const QString& pfad) {
    if (auto* s = dynamic_cast<ChatSaeule*>(w->layout())) {
        const QRect innen = w->contentsRect().marginsRemoved(s->contentsMargins());
        std::optional<int> unten;
        for (int i = 0; i < s->count(); ++i) {
            // A widget, or a layout of its own (the card's buttons).
            QLayoutItem* element = s->itemAt(i);
            QWidget* teil = element->widget();
            if (teil ? teil->isHidden() : element->isEmpty()) continue;
            const QRect ort = teil ? teil->geometry() : element->geometry();
            const QString name = pfad + QStringLiteral("/") + (teil ? teil->metaObject()->className() : "Layout");
            const int soll = !teil                       ? element->heightForWidth(ort.width())
                             : teil->hasHeightForWidth() ? teil->heightForWidth(ort.width())
                                                         : teil->sizeHint().height();
            EXPECT_EQ(ort.height(), soll) << name.toStdString();
            EXPECT_EQ(ort.y(), unten ? *unten + s->spacing() : innen.top()) << name.toStdString();
            EXPECT_LE(ort.right(), innen.right()) << name.toStdString();
            unten = ort.bottom() + 1;
        }
        if (unten) {
            EXPECT_EQ(*unten, innen.bottom() + 1) << pfad.toStdString();
        }
    }
    for (QObject* k : w->children())
        if (auto* kind = qobject_cast<QWidget*>(k); kind && !kind->isHidden())
            pruefeGestapelt(kind, pfad + QStringLiteral("/") + kind->metaObject()->className());
}

ChatNachricht nachricht(bool nutzer, const QString& text, std::optional<ChatVorschlag> vorschlag = std::nullopt,
                        ChatEntscheidung entscheidung = ChatEntscheidung::pending) {
    ChatNachricht n;
    n.id = QUuid::createUuid();
    n.role = nutzer ? QStringLiteral("user") : QStringLiteral("assistant");
    n.content = text;
    n.proposedPatch = std::move(vorschlag);
    n.patchDecision = entscheidung;
    if (entscheidung != ChatEntscheidung::pending) {
        n.patchDecidedFields = JSONWert::lesen(R"({"hasBasement":true})").alsObjekt();
        n.patchDecidedAt = QStringLiteral("2026-03-02T10:00:00Z");
    }
    n.createdAt = QStringLiteral("2026-03-02T09:00:00Z");
    return n;
}

}  // namespace

// Bubbles of short, wrapping, tabbed and carded messages, at narrow to wide columns: measured at a
// width and laid out there, every part stands at its own height for its width.
TEST(ChatSaeule, BlaseGemessenWieGelegt) {
    Aufbau a;
    auto modell = a.modell();
    ChatVorschlag v;
    v.fields = JSONWert::lesen(R"({"hasBasement":true,"parkingPrice":25000,"yearBuilt":1998})").alsObjekt();
    ChatVorschlag mitFehlenden = v;
    ChatFehlendesFeld f;
    f.field = QStringLiteral("rooms");
    f.severity = QStringLiteral("must");
    f.inputType = QStringLiteral("number");
    f.hint = QStringLiteral("Wie viele Zimmer hat die Wohnung?");
    mitFehlenden.missingFields = QList<ChatFehlendesFeld>{f};
    const QString lang = QStringLiteral(
        "Das Objekt hat drei Zimmer auf 92 m², einen trockenen Keller und einen Stellplatz in der Tiefgarage. "
        "Prüf die Werte.\nEine zweite Zeile.");
    const QList<ChatNachricht> faelle{
        nachricht(true, QStringLiteral("Keller?")),
        nachricht(true, lang),
        nachricht(false, QStringLiteral("Spalte\tmit\tTabs")),
        nachricht(false, lang, v),
        nachricht(false, lang, mitFehlenden),
        nachricht(false, QStringLiteral("Teilweise."), v, ChatEntscheidung::partial),
        nachricht(false, QStringLiteral("Verworfen."), v, ChatEntscheidung::rejected),
    };
    for (qsizetype i = 0; i < faelle.size(); ++i)
        for (const int breite : {280, 480, 680}) {
            ChatBlase blase(*modell, faelle[i], a.uhr);
            blase.resize(breite, blase.heightForWidth(breite));
            blase.show();
            for (int k = 0; k < 3; ++k) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_EQ(blase.height(), blase.heightForWidth(breite)) << i << " " << breite;
            pruefeGestapelt(&blase, QString::number(i) + QStringLiteral("@") + QString::number(breite));
        }
}
