/*
 * Shows the overview page: stock tile, figure row, valuation tile, unread inquiries, recently
 * edited listings and next appointments, stacked in one column. The constructor builds the frame
 * of each section once; after that each change signal of the model runs zeigen, which reads the
 * model afresh and either shows the error card in place of the content or refreshes the sections.
 * The three list sections keep a record of what they last drew and rebuild their rows only when it
 * differs. Clicks go back to the model as calls. While the model loads, an event filter paints
 * placeholder shapes instead of the texts, figures and symbols, so the layout stays that of the
 * real widgets.
 */
#include "bereiche/uebersicht/UebersichtAnsicht.h"

#include "teile/AnfrageZeile.h"
#include "teile/ObjektBild.h"
#include "teile/NeuSpalte.h"
#include "ansicht/FehlerKarte.h"
#include "bereiche/uebersicht/FotoKarte.h"
#include "teile/TerminZeile.h"
#include "bereiche/uebersicht/UebersichtModell.h"
#include "design/Beschriftung.h"
#include "design/Darstellung.h"
#include "design/Druckeffekt.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Kennzahl.h"
#include "design/Platzhalter.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"
#include "design/Uebergang.h"
#include "kern/Uhr.h"

#include <QAction>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// FotoKarte fixes the same width of 220. Wheel and snapping count in steps of card plus gap, 232,
// so a change of the width has to be made in both places.
constexpr int kartenBreite = 220;
constexpr int kartenAbstand = 12;

Beschriftung* text(const QString& t, Beschriftung::Schrift s, const Farbe& f, QWidget* eltern, const QString& name,
                   bool umbrechen = true) {
    auto* b = new Beschriftung(t, std::move(s), f, eltern);
    b->setObjectName(name);
    // Markup in a text from the model is shown as typed instead of being rendered.
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(umbrechen);
    return b;
}

// The symbol "arrow.up.right" of the tiles that lead somewhere.
Sinnbild* pfeil(QWidget* eltern) {
    return new Sinnbild(QStringLiteral("arrow.up.right"), 14, RivurFarbe::textBlass, eltern);
}

// A section heading with "Alle" on the right, which runs `alle`.
QHBoxLayout* kopfZeile(Beschriftung* titel, const QString& alleName, QWidget* eltern, std::function<void()> alle) {
    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(titel, 1, Qt::AlignVCenter);
    auto* knopf = new QPushButton(QStringLiteral("Alle"), eltern);
    knopf->setObjectName(alleName);
    textKnopf(knopf);
    knopf->setFont(RivurSchrift::klein());
    // With `eltern` as the context object, the connection ends when that widget is destroyed.
    QObject::connect(knopf, &QPushButton::clicked, eltern, std::move(alle));
    zeile->addWidget(knopf, 0, Qt::AlignVCenter);
    return zeile;
}

// Turns a wheel over the sideways row into sideways scrolling: a horizontal wheel or swipe, and
// Shift with the vertical wheel. A plain vertical wheel goes on to the page.
class SeitwaertsRad : public QObject {
public:
    // The scroll area owns the filter. It is installed on the viewport, because that is the widget
    // the wheel events over the row reach first.
    SeitwaertsRad(QScrollArea* flaeche) : QObject(flaeche), m_flaeche(flaeche) {
        flaeche->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return QObject::eventFilter(objekt, e);
        auto* rad = static_cast<QWheelEvent*>(e);
        const bool umschalt = rad->modifiers() & Qt::ShiftModifier;
        const QPoint pixel = rad->pixelDelta(), winkel = rad->angleDelta();
        // Pixel deltas, where the device sends them, are used as they are. Otherwise the angle is
        // scaled: one notch of a common wheel is 120, and 120 * 232 / 240 gives 116, half a step,
        // so two notches move the row by one card. A sideways part wins over a vertical one when
        // both are present.
        int weg = 0;
        if (!pixel.isNull())
            weg = pixel.x() != 0 ? pixel.x() : (umschalt ? pixel.y() : 0);
        else if (winkel.x() != 0 || umschalt)
            weg = (winkel.x() != 0 ? winkel.x() : winkel.y()) * (kartenBreite + kartenAbstand) / 240;
        if (weg == 0) return false;
        QScrollBar* leiste = m_flaeche->horizontalScrollBar();
        // A positive delta means towards the start, hence the subtraction. setValue keeps the
        // result within the bar's range.
        leiste->setValue(leiste->value() - weg);
        // The event is consumed even when the row already stands at its end, so a sideways swipe
        // does not spill over to the page.
        return true;
    }

private:
    QScrollArea* m_flaeche;
};

// The sideways row is not cut hard at the column's edges: where cards go on beyond an edge,
// the last 32 points fade out, so the row reads as one that scrolls on.
class RandVerlauf : public QGraphicsEffect {
public:
    // setGraphicsEffect makes the viewport the owner of the effect. Scrolling and a change of the
    // content's width both decide which edges fade, so either one asks for a redraw.
    explicit RandVerlauf(QScrollArea* flaeche)
        : QGraphicsEffect(flaeche->viewport()), m_leiste(flaeche->horizontalScrollBar()) {
        connect(m_leiste, &QScrollBar::valueChanged, this, [this] { update(); });
        connect(m_leiste, &QScrollBar::rangeChanged, this, [this] { update(); });
        flaeche->viewport()->setGraphicsEffect(this);
    }

protected:
    void draw(QPainter* maler) override {
        // The scroll bar is never shown, but its value and range still tell whether cards lie
        // beyond an edge.
        const bool links = m_leiste->value() > m_leiste->minimum();
        const bool rechts = m_leiste->value() < m_leiste->maximum();
        // When the whole row fits, it is drawn directly, without the detour through a pixmap.
        if (!links && !rechts) {
            drawSource(maler);
            return;
        }
        QPoint ort;
        // NoPad keeps the pixmap to the source's own bounds, so the ends of the gradient fall on
        // the edges of the row.
        const QPixmap quelle = sourcePixmap(Qt::LogicalCoordinates, &ort, QGraphicsEffect::NoPad);
        if (quelle.isNull()) return;
        QPixmap bild(quelle.size());
        // The copy takes over the pixel ratio, so that painting into it works in logical points on
        // a scaled display too.
        bild.setDevicePixelRatio(quelle.devicePixelRatio());
        bild.fill(Qt::transparent);
        const QSizeF groesse = quelle.deviceIndependentSize();
        {
            // The painter lives in its own scope, because it must have finished with `bild` before
            // `bild` is drawn below.
            QPainter p(&bild);
            p.drawPixmap(0, 0, quelle);
            // DestinationIn keeps the pixels already painted in proportion to the opacity of what
            // is painted next. Black keeps them whole and transparent removes them; the black
            // itself does not show.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            // The fade as a share of the width: in a row of 640 points it is 32 / 640 = 0.05.
            // Below 128 points it is a quarter of the width, so the two fades cannot meet in the
            // middle.
            const double rand = std::min(32.0, groesse.width() / 4) / std::max(1.0, groesse.width());
            QLinearGradient verlauf(0, 0, groesse.width(), 0);
            // An edge with nothing beyond it stays opaque right to its end.
            verlauf.setColorAt(0, links ? Qt::transparent : Qt::black);
            verlauf.setColorAt(rand, Qt::black);
            verlauf.setColorAt(1 - rand, Qt::black);
            verlauf.setColorAt(1, rechts ? Qt::transparent : Qt::black);
            p.fillRect(QRectF(QPointF(), groesse), verlauf);
        }
        maler->drawPixmap(ort, bild);
    }

private:
    QScrollBar* m_leiste;
};

// Empties a container but keeps its layout, which must exist. Entries without a widget, such as
// the stretch of the listings row, are simply deleted. The widgets go through deleteLater, so a
// rebuild set off by a click on one of them does not destroy it while its signal is still being
// handled. They are out of the layout at once but live on until the event loop runs.
void leeren(QWidget* behaelter) {
    QLayout* l = behaelter->layout();
    while (QLayoutItem* item = l->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

// The square behind the valuation tile's symbol: 44 × 44 on `flaeche`, rounded 12.
class SymbolFeld : public QWidget {
public:
    SymbolFeld(const QString& symbol, QWidget* eltern) : QWidget(eltern) {
        setFixedSize(44, 44);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new Sinnbild(symbol, 20, RivurFarbe::text, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is read at each painting rather than stored.
        p.setBrush(RivurFarbe::flaeche.jetzt());
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

}  // namespace

// ---- Schwaerzung

namespace {
// A symbol alone, the figure tiles' too: redacted as a rounded square.
bool istSymbol(const QWidget* w) {
    return qobject_cast<const Sinnbild*>(w) || w->objectName() == QStringLiteral("kennzahlSymbol");
}
}  // namespace

// Turns the redaction on or off by installing or removing this object as an event filter; the
// widgets keep their texts and sizes. Switching on may be repeated: widgets already listed are
// skipped and new ones join, which zeigen relies on after it has rebuilt rows during a load.
// Switching off covers the whole list, whatever `gruppe` is.
void Schwaerzung::setzen(QWidget& gruppe, bool an) {
    if (!an) {
        // Rows deleted while redacted leave null entries in the list, because it holds QPointers.
        // Those are passed over.
        for (const QPointer<QWidget>& w : std::as_const(m_widgets))
            if (w) {
                w->removeEventFilter(this);
                w->update();
            }
        m_widgets.clear();
        return;
    }
    for (QWidget* w : gruppe.findChildren<QWidget*>()) {
        // A KartenKnopf is not a QPushButton, so the tiles go on painting their own surface and
        // only what lies on them is redacted.
        const bool text = qobject_cast<QLabel*>(w) ||
                          (qobject_cast<QPushButton*>(w) && !static_cast<QPushButton*>(w)->text().isEmpty());
        const bool zahl = qobject_cast<Kennzahl*>(w) != nullptr;
        const bool bild = istSymbol(w);
        if (!text && !zahl && !bild) continue;
        if (std::any_of(m_widgets.cbegin(), m_widgets.cend(), [w](const QPointer<QWidget>& p) { return p == w; }))
            continue;
        w->installEventFilter(this);
        w->update();
        m_widgets.append(w);
    }
}

bool Schwaerzung::geschwaerzt(const QWidget* w) const {
    return std::any_of(m_widgets.cbegin(), m_widgets.cend(), [w](const QPointer<QWidget>& p) { return p == w; });
}

// Paints the placeholder in the widget's place. Returning true for a paint event keeps the
// widget's own paintEvent from running; other events pass through untouched.
bool Schwaerzung::eventFilter(QObject* objekt, QEvent* e) {
    if (e->type() != QEvent::Paint) return false;
    auto* w = qobject_cast<QWidget*>(objekt);
    if (!w) return false;
    // A painter may be opened on the widget here because the filter runs while its paint event is
    // being delivered.
    QPainter maler(w);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(LadePlatzhalter::farbe());
    const QRectF r = w->contentsRect();
    const auto balken = [&maler](const QRectF& b) { maler.drawRoundedRect(b, b.height() / 2, b.height() / 2); };
    if (istSymbol(w)) {
        maler.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
        return true;
    }
    if (qobject_cast<Kennzahl*>(w)) {
        // The bar takes the middle half of the height and is at most twice as long as the widget
        // is high. For a figure 200 wide and 60 high it is 120 long and 30 high and starts 15
        // below the top.
        balken(QRectF(r.left(), r.top() + r.height() * 0.25, std::min(r.width(), r.height() * 2), r.height() * 0.5));
        return true;
    }
    // Text: one bar per line where the lines stand, as long as the text is (the last of several
    // lines shorter).
    QString text;
    Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter;
    bool umbrechen = false;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        text = l->text();
        ausrichtung = l->alignment();
        umbrechen = l->wordWrap();
    } else if (auto* k = qobject_cast<QPushButton*>(w)) {
        text = k->text();
        ausrichtung = Qt::AlignCenter;
    }
    // An empty text gets no bar, and the widget's own painting is still held back.
    if (text.isEmpty()) return true;
    const QFontMetricsF fm(w->font());
    const double zeile = fm.lineSpacing();
    const double breite = std::min(fm.horizontalAdvance(text), r.width());
    // The height of the wrapped text divided by the line spacing gives the number of lines: 57
    // points at a spacing of 19 make 3. A text that does not wrap counts as one line, and its bar
    // ends at the widget's width at the latest.
    const int zeilen = umbrechen ? std::max(1, qRound(fm.boundingRect(r, Qt::TextWordWrap, text).height() / zeile)) : 1;
    const double hoehe = zeilen * zeile;
    double y = r.top();
    // The lines are placed as one block by the label's alignment; with neither flag set they start
    // at the top.
    if (ausrichtung & Qt::AlignVCenter) y += (r.height() - hoehe) / 2;
    if (ausrichtung & Qt::AlignBottom) y = r.bottom() - hoehe;
    for (int i = 0; i < zeilen; ++i) {
        // Three lines in a label 300 wide give bars of 300, 300 and 180. A single line is as long
        // as its text.
        const double b = zeilen == 1 ? breite : (i + 1 == zeilen ? r.width() * 0.6 : r.width());
        double x = r.left();
        if (ausrichtung & Qt::AlignHCenter) x += (r.width() - b) / 2;
        if (ausrichtung & Qt::AlignRight) x = r.right() - b;
        // At a line spacing of 20 a bar is 12 high and starts 4 below the top of its line, which
        // leaves 8 between two bars.
        balken(QRectF(x, y + i * zeile + zeile * 0.2, b, zeile * 0.6));
    }
    return true;
}

KartenKnopf::KartenKnopf(qreal radius, bool goldGluehen, Uhr& uhr, QWidget* eltern)
    : QAbstractButton(eltern), m_radius(radius), m_gluehen(goldGluehen) {
    // The labels inside keep their own colours: a button's roles would hand them ButtonText.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Druckeffekt::anbringen(this, uhr);
}

// Lets the mouse pass through the children, so that a click anywhere on the tile reaches the
// button itself. Only children that exist now are covered: it has to run after the content is
// built, and again when a child is replaced, as zeigen does for the stock tile's figure.
void KartenKnopf::kinderDurchlassen() {
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KartenKnopf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A radius of 0 paints no card. The listing cards in the sideways row use that and take only
    // the click and the focus ring from this class.
    if (m_radius > 0) Karte::malen(p, QRectF(rect()), m_radius, m_gluehen);
    if (zeigtFokusRing(this)) {
        QPainterPath ring;
        // The ring lies 1 point inside the edge, so its radius is 1 smaller to stay parallel: 27
        // for the stock tile's 28. The lower limit of 4 applies to tiles with radius 0.
        ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), std::max<qreal>(m_radius - 1, 4),
                            std::max<qreal>(m_radius - 1, 4));
        fokusRingMalen(p, ring);
    }
}

void KartenKnopf::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}

UebersichtAnsicht::UebersichtAnsicht(UebersichtModell& modell, BildKachelModell& kacheln, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_kacheln(kacheln), m_uhr(&uhr) {
    setObjectName(QStringLiteral("uebersichtAnsicht"));
    const NeuSpalte spalte = neuSpalte(this, 880, 32);
    m_flaeche = spalte.flaeche;
    m_flaeche->setObjectName(QStringLiteral("uebersichtFlaeche"));
    QVBoxLayout* stapel = spalte.layout;
    stapel->setContentsMargins(20, 16, 20, 120);
    kopfBauen(stapel, spalte.spalte);

    // The error card goes here, between the heading and the content, when it is first needed.
    m_stapel = stapel;

    m_inhalt = new QWidget(spalte.spalte);
    m_inhalt->setObjectName(QStringLiteral("uebersichtInhalt"));
    auto* inhalt = new QVBoxLayout(m_inhalt);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->setSpacing(32);
    stapel->addWidget(m_inhalt);
    stapel->addStretch();
    bestandBauen(inhalt);
    kennzahlenBauen(inhalt);
    bewertungBauen(inhalt);
    anfragenBauen(inhalt);
    zuletztBauen(inhalt);
    termineBauen(inhalt);
    aktualisierenBauen();

    connect(&m_modell, &UebersichtModell::geaendert, this, &UebersichtAnsicht::zeigen);
    // The first fill has to come last, since zeigen uses the widgets of all six sections without
    // checking that they exist.
    zeigen();
}

// The date over the title.
void UebersichtAnsicht::kopfBauen(QVBoxLayout* stapel, QWidget* spalteW) {
    auto* kopf = new QVBoxLayout;
    kopf->setContentsMargins(0, 8, 0, 0);
    kopf->setSpacing(4);
    // The label stays empty until zeigen sets the date, which it does even when there is an error.
    m_datum = text({}, {}, RivurFarbe::textBlass, spalteW, QStringLiteral("uebersichtDatum"));
    feldTitel(m_datum);
    kopf->addWidget(m_datum);
    kopf->addWidget(text(
        QStringLiteral("Übersicht"), [] { return RivurSchrift::serif(38, Textstil::grosserTitel); }, RivurFarbe::text,
        spalteW, QStringLiteral("uebersichtTitel")));
    stapel->addLayout(kopf);
}

// The stock tile: the listings online, opening the listings.
void UebersichtAnsicht::bestandBauen(QVBoxLayout* inhalt) {
    m_bestand = new KartenKnopf(28, true, *m_uhr, m_inhalt);
    m_bestand->setObjectName(QStringLiteral("bestandKachel"));
    m_bestand->setAccessibleName(QStringLiteral("Online"));
    m_bestand->setAccessibleDescription(QStringLiteral("Öffnet die Objekte"));
    // The layout is kept as a member because zeigen puts the large figure into it, between the
    // heading row and the line below, and swaps it when the unit changes.
    m_bestandSpalte = new QVBoxLayout(m_bestand);
    m_bestandSpalte->setContentsMargins(24, 24, 24, 24);
    m_bestandSpalte->setSpacing(8);
    auto* oben = new QHBoxLayout;
    auto* online = text(QStringLiteral("Online"), {}, RivurFarbe::textBlass, m_bestand, QStringLiteral("bestandTitel"));
    feldTitel(online);
    oben->addWidget(online, 1);
    oben->addWidget(pfeil(m_bestand), 0, Qt::AlignTop);
    m_bestandSpalte->addLayout(oben);
    m_bestandZeile = text({}, RivurSchrift::klein, RivurFarbe::textLeise, m_bestand, QStringLiteral("bestandZeile"));
    m_bestandSpalte->addWidget(m_bestandZeile);
    connect(m_bestand, &QAbstractButton::clicked, this, [this] { m_modell.bestandOeffnen(); });
    inhalt->addWidget(m_bestand);
}

// The figure row: drafts, off-market and the week's appointments.
void UebersichtAnsicht::kennzahlenBauen(QVBoxLayout* inhalt) {
    m_leiste = new Karte(16, 20, m_inhalt);
    m_leiste->setObjectName(QStringLiteral("kennzahlenLeiste"));
    m_leiste->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_leisteLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_leiste);
    m_leisteLayout->setContentsMargins(20, 20, 20, 20);
    m_entwuerfe = new KleineKennzahl(QStringLiteral("Entwürfe"), std::nullopt, QStringLiteral("square.and.pencil"),
                                     std::nullopt, *m_uhr, m_leiste);
    m_entwuerfe->setObjectName(QStringLiteral("kennzahlEntwuerfe"));
    m_offMarket = new KleineKennzahl(QStringLiteral("Off-Market"), std::nullopt, QStringLiteral("eye.slash"),
                                     std::nullopt, *m_uhr, m_leiste);
    m_offMarket->setObjectName(QStringLiteral("kennzahlOffMarket"));
    m_termine = new KleineKennzahl(QStringLiteral("Termine"), std::nullopt, QStringLiteral("calendar"),
                                   QStringLiteral("in den nächsten 7 Tagen"), *m_uhr, m_leiste);
    m_termine->setObjectName(QStringLiteral("kennzahlTermine"));
    inhalt->addWidget(m_leiste);
    // The tiles are so far only children of the card. They enter its layout here, in the direction
    // the text size asks for.
    leisteAnordnen();
}

// The valuation tile.
void UebersichtAnsicht::bewertungBauen(QVBoxLayout* inhalt) {
    m_bewertung = new KartenKnopf(16, false, *m_uhr, m_inhalt);
    m_bewertung->setObjectName(QStringLiteral("bewertungKachel"));
    m_bewertung->setAccessibleDescription(QStringLiteral("Öffnet die Schnellbewertung"));
    auto* bewertung = new QHBoxLayout(m_bewertung);
    bewertung->setContentsMargins(20, 20, 20, 20);
    bewertung->setSpacing(16);
    bewertung->addWidget(new SymbolFeld(QStringLiteral("chart.line.uptrend.xyaxis"), m_bewertung), 0, Qt::AlignVCenter);
    auto* bewertungTexte = new QVBoxLayout;
    bewertungTexte->setSpacing(2);
    m_bewertungTitel =
        text({}, RivurSchrift::textBetont, RivurFarbe::text, m_bewertung, QStringLiteral("bewertungKachelTitel"));
    m_bewertungText =
        text({}, RivurSchrift::fussnote, RivurFarbe::textLeise, m_bewertung, QStringLiteral("bewertungKachelText"));
    bewertungTexte->addWidget(m_bewertungTitel);
    bewertungTexte->addWidget(m_bewertungText);
    bewertung->addLayout(bewertungTexte, 1);
    bewertung->addSpacing(8);
    bewertung->addWidget(pfeil(m_bewertung), 0, Qt::AlignVCenter);
    // Later updates only change the texts of these labels, so one call is enough for this tile.
    m_bewertung->kinderDurchlassen();
    connect(m_bewertung, &QAbstractButton::clicked, this, [this] { m_modell.bewertungOeffnen(); });
    inhalt->addWidget(m_bewertung);
}

// The unread inquiries; anfragenZeigen fills their card.
void UebersichtAnsicht::anfragenBauen(QVBoxLayout* inhalt) {
    m_anfragen = new QWidget(m_inhalt);
    m_anfragen->setObjectName(QStringLiteral("neueAnfragen"));
    auto* anfragen = new QVBoxLayout(m_anfragen);
    anfragen->setContentsMargins(0, 0, 0, 0);
    anfragen->setSpacing(12);
    m_anfragenTitel =
        text({}, RivurSchrift::ueberschrift, RivurFarbe::text, m_anfragen, QStringLiteral("anfragenTitel"), false);
    // "Alle" passes no id, whereas a row passes the id of its inquiry.
    anfragen->addLayout(kopfZeile(m_anfragenTitel, QStringLiteral("anfragenAlle"), m_anfragen,
                                  [this] { m_modell.anfrageOeffnen(std::nullopt); }));
    auto* anfragenKarte = new Karte(16, 0, m_anfragen);
    anfragenKarte->setObjectName(QStringLiteral("anfragenKarte"));
    auto* anfragenKarteLayout = new QVBoxLayout(anfragenKarte);
    anfragenKarteLayout->setContentsMargins(0, 0, 0, 0);
    // The rows have a container of their own, so that leeren can clear them without touching the
    // card around them.
    m_anfragenZeilen = new QWidget(anfragenKarte);
    m_anfragenZeilen->setObjectName(QStringLiteral("anfragenZeilen"));
    auto* zeilen = new QVBoxLayout(m_anfragenZeilen);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(0);
    anfragenKarteLayout->addWidget(m_anfragenZeilen);
    anfragen->addWidget(anfragenKarte);
    inhalt->addWidget(m_anfragen);
}

// The recently edited listings in a row that scrolls sideways; objekteZeigen fills it.
void UebersichtAnsicht::zuletztBauen(QVBoxLayout* inhalt) {
    auto* zuletzt = new QWidget(m_inhalt);
    zuletzt->setObjectName(QStringLiteral("zuletztBearbeitet"));
    auto* zuletztLayout = new QVBoxLayout(zuletzt);
    zuletztLayout->setContentsMargins(0, 0, 0, 0);
    zuletztLayout->setSpacing(12);
    zuletztLayout->addLayout(kopfZeile(text(QStringLiteral("Zuletzt bearbeitet"), RivurSchrift::ueberschrift,
                                            RivurFarbe::text, zuletzt, QStringLiteral("zuletztTitel"), false),
                                       QStringLiteral("objekteAlle"), zuletzt, [this] { m_modell.bestandOeffnen(); }));
    m_objekteFlaeche = new QScrollArea(zuletzt);
    m_objekteFlaeche->setObjectName(QStringLiteral("zuletztFlaeche"));
    m_objekteFlaeche->setFrameShape(QFrame::NoFrame);
    m_objekteFlaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_objekteFlaeche->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_objekteFlaeche->setWidgetResizable(true);
    RivurGrund::durchscheinen(m_objekteFlaeche);
    m_objekteReihe = new QWidget(m_objekteFlaeche);
    m_objekteReihe->setObjectName(QStringLiteral("zuletztReihe"));
    auto* reihe = new QHBoxLayout(m_objekteReihe);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(kartenAbstand);
    // The stretch at the end keeps a few cards together at the left when they do not fill the row.
    reihe->addStretch();
    m_objekteFlaeche->setWidget(m_objekteReihe);
    // The scroll area owns this filter and its viewport owns the effect below, so neither needs a
    // member here.
    new SeitwaertsRad(m_objekteFlaeche);
    new RandVerlauf(m_objekteFlaeche);
    einrastenBauen();
    zuletztLayout->addWidget(m_objekteFlaeche);
    inhalt->addWidget(zuletzt);
}

// The row comes to rest on a card's edge once scrolling stops, moving there with the gentle
// motion; a move of the user's own stops that motion.
void UebersichtAnsicht::einrastenBauen() {
    auto* einrasten = new QTimer(this);
    einrasten->setSingleShot(true);
    // Each change of the value starts the timer anew, so it fires only when the row has stood
    // still for 180 ms.
    einrasten->setInterval(180);
    QScrollBar* leiste = m_objekteFlaeche->horizontalScrollBar();
    connect(leiste, &QScrollBar::valueChanged, einrasten, [this, einrasten, leiste] {
        // The flag marks steps made by the snapping motion itself. Without this check, each step
        // would delete the motion that is running and start the timer again.
        if (m_rastetEin) return;
        delete m_einrastBewegung;
        // Nothing is scheduled while the slider is held down; its release starts the timer
        // instead.
        if (!leiste->isSliderDown()) einrasten->start();
    });
    connect(leiste, &QScrollBar::sliderReleased, einrasten, [einrasten] { einrasten->start(); });
    connect(einrasten, &QTimer::timeout, leiste, [this, leiste] {
        // At the end of the row the last card already meets the right edge, and moving to a
        // multiple of the step could pull it away again.
        if (leiste->value() >= leiste->maximum()) return;
        const int schritt = kartenBreite + kartenAbstand;
        // The nearest card edge, in steps of 232: a value of 300 is 1.29 steps and goes back to
        // 232, while 350 is 1.51 steps and goes on to 464. A target beyond the end is held at the
        // bar's maximum by setValue.
        const int ziel = qRound(double(leiste->value()) / schritt) * schritt;
        if (ziel == leiste->value()) return;
        delete m_einrastBewegung;
        m_einrastBewegung = Bewegungen::zahl(
            leiste, leiste->value(), ziel,
            [this, leiste](double w) {
                // setValue emits valueChanged before it returns, so the flag covers this one
                // change and nothing the user does between two steps.
                m_rastetEin = true;
                leiste->setValue(int(std::lround(w)));
                m_rastetEin = false;
            },
            Bewegung::sanft(), *m_uhr);
    });
}

// The next appointments; termineZeigen fills their card.
void UebersichtAnsicht::termineBauen(QVBoxLayout* inhalt) {
    auto* naechste = new QWidget(m_inhalt);
    naechste->setObjectName(QStringLiteral("naechsteTermine"));
    auto* naechsteLayout = new QVBoxLayout(naechste);
    naechsteLayout->setContentsMargins(0, 0, 0, 0);
    naechsteLayout->setSpacing(12);
    naechsteLayout->addWidget(text(QStringLiteral("Nächste Termine"), RivurSchrift::ueberschrift, RivurFarbe::text,
                                   naechste, QStringLiteral("termineTitel"), false));
    auto* termineKarte = new Karte(16, 16, naechste);
    termineKarte->setObjectName(QStringLiteral("termineKarte"));
    auto* termineKarteLayout = new QVBoxLayout(termineKarte);
    termineKarteLayout->setContentsMargins(16, 16, 16, 16);
    m_termineZeilen = new QWidget(termineKarte);
    auto* terminZeilen = new QVBoxLayout(m_termineZeilen);
    terminZeilen->setContentsMargins(0, 0, 0, 0);
    terminZeilen->setSpacing(0);
    termineKarteLayout->addWidget(m_termineZeilen);
    naechsteLayout->addWidget(termineKarte);
    inhalt->addWidget(naechste);
}

// The refresh (F5, Ctrl+R) while the overview has the focus.
void UebersichtAnsicht::aktualisierenBauen() {
    auto* aktualisieren = new QAction(QStringLiteral("Aktualisieren"), this);
    aktualisieren->setObjectName(QStringLiteral("aktualisieren"));
    aktualisieren->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    aktualisieren->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(aktualisieren, &QAction::triggered, this, [this] { m_modell.aktualisierenStarten(); });
    // The shortcuts work only once the action has been added to a widget.
    addAction(aktualisieren);
}

// The value is missing only before the first leisteAnordnen, and then counts as side by side.
bool UebersichtAnsicht::leisteSenkrecht() const { return m_senkrecht.value_or(false); }

// Puts the three figures side by side, or below one another at the text sizes that Darstellung
// counts as accessible. It runs at construction and again when the appearance changes, and returns
// at once if the direction stays the same. An empty m_senkrecht equals neither true nor false, so
// the first call goes through.
void UebersichtAnsicht::leisteAnordnen() {
    const bool senkrecht = Darstellung::barrierefrei(Darstellung::aktuell().textgroesse());
    if (m_senkrecht == senkrecht) return;
    m_senkrecht = senkrecht;
    while (QLayoutItem* item = m_leisteLayout->takeAt(0)) delete item;
    // Taking out the layout items leaves the tiles alive as children of m_leiste. The hairlines
    // are made anew, because they are given their direction when they are built.
    qDeleteAll(m_haarlinien);
    m_haarlinien.clear();
    m_leisteLayout->setDirection(senkrecht ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_leisteLayout->setSpacing(senkrecht ? 12 : 16);
    const Qt::Alignment ausrichtung = senkrecht ? Qt::AlignLeft : Qt::AlignTop;
    const QList<KleineKennzahl*> kacheln{m_entwuerfe, m_offMarket, m_termine};
    for (int i = 0; i < kacheln.size(); ++i) {
        if (i > 0) {
            // The line runs across the direction of the layout: horizontal between stacked tiles,
            // vertical between tiles side by side.
            auto* linie = new Haarlinie(senkrecht ? Qt::Horizontal : Qt::Vertical, m_leiste);
            linie->setObjectName(QStringLiteral("leisteLinie"));
            m_haarlinien.append(linie);
            m_leisteLayout->addWidget(linie);
        }
        // Side by side, the tiles share the width through equal stretch. Stacked, they have none
        // and stand at the left.
        m_leisteLayout->addWidget(kacheln[i], senkrecht ? 0 : 1, ausrichtung);
    }
}

void UebersichtAnsicht::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) leisteAnordnen();
}

// Brings the page in line with the model. With an error, only the date and the error card are
// updated and the content is hidden; the sections keep what they last drew until a call without an
// error refreshes them.
void UebersichtAnsicht::zeigen() {
    m_datum->setText(m_modell.datum());
    const std::optional<QString> fehler = m_modell.fehler();
    // The card is built at the first error and from then on only shown and hidden.
    if (fehler && !m_fehler) {
        m_fehler = new FehlerKarte(
            {}, [this] { m_modell.erneut(); }, *m_uhr, m_inhalt->parentWidget());
        m_fehler->setObjectName(QStringLiteral("uebersichtFehler"));
        m_stapel->insertWidget(m_stapel->indexOf(m_inhalt), m_fehler);
    }
    if (m_fehler) m_fehler->setVisible(fehler.has_value());
    m_inhalt->setVisible(!fehler);
    if (fehler) {
        m_fehler->setzeMeldung(*fehler);
        return;
    }
    const bool laedt = m_modell.laedt();
    const UebersichtModell::Zahlen z = m_modell.zahlen();
    // While loading, a figure has no value at all, rather than a 0 that would read as a real
    // count.
    auto wert = [laedt](int n) { return laedt ? std::nullopt : std::optional<qint64>(n); };

    // The unit follows the count; a new unit needs a new figure.
    const QString einheit = UebersichtModell::einheit(z.online);
    if (!m_online || m_online->einheit() != einheit) {
        delete m_online;
        m_online = new Kennzahl(wert(z.online), einheit, 76, *m_uhr, m_bestand);
        m_online->setObjectName(QStringLiteral("bestandZahl"));
        m_online->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Deleting the old figure also took it out of the layout, so index 1 is again the place
        // just below the heading row.
        m_bestandSpalte->insertWidget(1, m_online, 0, Qt::AlignLeft);
    } else {
        m_online->setzeWert(wert(z.online));
    }
    m_bestandZeile->setText(m_modell.bestandZeile());
    // While loading, the count is left out of the spoken name. Otherwise both texts go in through
    // a single arg call, so a percent sign followed by a digit in one of them is not taken for a
    // placeholder.
    m_bestand->setAccessibleName(
        laedt ? QStringLiteral("Online, ") + m_modell.bestandZeile()
              : QStringLiteral("Online: %1 %2, %3").arg(z.online).arg(einheit, m_modell.bestandZeile()));
    m_bestand->kinderDurchlassen();

    // The tiles are read with the figure they show now.
    const auto kachel = [](KleineKennzahl* k, const QString& titel, std::optional<qint64> w) {
        k->kennzahl()->setzeWert(w);
        k->setAccessibleName(titel + QStringLiteral(": ") + Kennzahl::formatiert(w));
    };
    kachel(m_entwuerfe, QStringLiteral("Entwürfe"), wert(z.entwuerfe));
    kachel(m_offMarket, QStringLiteral("Off-Market"), wert(z.offMarket));
    kachel(m_termine, QStringLiteral("Termine"), wert(z.termine));

    m_bewertungTitel->setText(m_modell.bewertungTitel());
    m_bewertungText->setText(m_modell.bewertungBeschreibung());
    m_bewertung->setAccessibleName(m_modell.bewertungTitel());

    // The lists are rebuilt before the redaction below, which searches for the widgets that exist
    // at that moment; rows added after it would show their real text while loading.
    anfragenZeigen();
    objekteZeigen();
    termineZeigen();
    // While loading, the six parts are drawn redacted.
    m_schwaerzung.setzen(*m_inhalt, laedt);
}

// Works in two parts. First the heading and the visibility follow the step from the last count to
// the new one: no last count shows the state at once, 0 to more fades in, more to 0 fades out, and
// any other difference runs the number over. Then the rows are rebuilt if their data differs from
// the record.
void UebersichtAnsicht::anfragenZeigen() {
    const int ungelesen = m_modell.ungelesen();
    // The new count is stored before any branch runs, so the handler at the end of the fade-out
    // compares with the latest value.
    const std::optional<int> vorher = std::exchange(m_ungelesen, ungelesen);
    if (!vorher) {
        // The first drawing shows the section as it is.
        m_anfragen->setVisible(ungelesen > 0);
        m_anfragenTitel->setText(UebersichtModell::anfragenTitel(ungelesen));
    } else if (ungelesen > 0 && *vorher == 0) {
        // A count still running would overwrite the heading with its own number at its next step.
        delete m_anfragenZaehler;
        m_anfragenTitel->setText(UebersichtModell::anfragenTitel(ungelesen));
        m_anfragen->show();
        Bewegungen::blende(*m_anfragen, true, Bewegung::sanft(), *m_uhr);
    } else if (ungelesen == 0 && *vorher > 0) {
        // The section fades out with its last heading and rows.
        Uebergang* aus = Bewegungen::blende(*m_anfragen, false, Bewegung::sanft(), *m_uhr);
        connect(
            aus, &Uebergang::fertig, m_anfragen,
            [this] {
                // Inquiries may have arrived during the fade, so the section is hidden only if the
                // count is still 0.
                if (m_ungelesen == 0) m_anfragen->hide();
            },
            Qt::SingleShotConnection);
        // The rows and their record stay as drawn. A later call with the count still at 0 takes
        // none of the branches and brings them up to date.
        return;
    } else if (ungelesen != *vorher) {
        // The count counts to its new value.
        const double von = m_anfragenZaehler ? m_anfragenZaehler->wert() : *vorher;
        delete m_anfragenZaehler;
        m_anfragenZaehler = Bewegungen::zahl(
            m_anfragenTitel, von, ungelesen,
            [this](double w) { m_anfragenTitel->setText(UebersichtModell::anfragenTitel(int(std::lround(w)))); },
            Bewegung::sanft(), *m_uhr);
    }
    AnfragenStand stand{m_modell.ungeleseneZeilen(), {}};
    // The listing titles belong to the record because they are asked of the model separately and
    // can differ while the inquiries are the same.
    for (const Anfrage& a : std::as_const(stand.zeilen)) stand.objektTitel.append(m_modell.objektTitel(a));
    if (m_anfragenStand == stand) return;
    m_anfragenStand = std::move(stand);
    leeren(m_anfragenZeilen);
    // The cast relies on anfragenBauen having given this container a QVBoxLayout.
    auto* zeilen = static_cast<QVBoxLayout*>(m_anfragenZeilen->layout());
    bool erste = true;
    // The rows tell the time by the model's clock, while m_uhr drives the motions.
    Uhr* uhr = &m_modell.uhr();
    // The titles were appended in the order of the inquiries, so one index serves both lists.
    for (qsizetype i = 0; i < m_anfragenStand->zeilen.size(); ++i) {
        const Anfrage& a = m_anfragenStand->zeilen[i];
        if (!erste) {
            auto* trenner = new QWidget(m_anfragenZeilen);
            // The line stands in a wrapper whose left margin gives it the indent of 68.
            auto* l = new QHBoxLayout(trenner);
            l->setContentsMargins(68, 0, 0, 0);
            l->addWidget(new Haarlinie(Qt::Horizontal, trenner));
            zeilen->addWidget(trenner);
        }
        erste = false;
        auto* zeile = new AnfrageZeileAnsicht(
            a, m_anfragenStand->objektTitel[i], std::nullopt, false, true, [uhr] { return uhr->jetzt(); },
            m_anfragenZeilen);
        zeile->setObjectName(QStringLiteral("anfrageZeile"));
        Druckeffekt::anbringen(zeile, *m_uhr);
        // The handler keeps a copy of the id, because `a` refers into the record, which the next
        // rebuild replaces.
        const QUuid id = a.id;
        connect(zeile, &AnfrageZeileAnsicht::gewaehlt, this, [this, id] { m_modell.anfrageOeffnen(id); });
        zeilen->addWidget(zeile);
    }
}

// Rebuilds the sideways row when the listings, their subtitles or the need for placeholders
// changed. A subtitle contains a relative time and can change with the clock alone, so the
// finished text is compared as well.
void UebersichtAnsicht::objekteZeigen() {
    const QList<Objekt> zuletzt = m_modell.zuletzt();
    const QDateTime jetzt = m_modell.uhr().jetzt();
    // Placeholders appear only while there is nothing to show yet. A reload with listings at hand
    // keeps their cards.
    ObjekteStand stand{m_modell.laedt() && zuletzt.isEmpty(), zuletzt, {}};
    for (const Objekt& o : zuletzt) stand.untertitel.append(FotoKarte::untertitel(o, jetzt));
    if (m_objekteStand == stand) return;
    m_objekteStand = std::move(stand);
    leeren(m_objekteReihe);
    auto* reihe = static_cast<QHBoxLayout*>(m_objekteReihe->layout());
    // Both callers pass no parent for the image; FotoKarte takes it into its frame.
    auto bild = [this](const std::optional<Objekt>& o, QWidget* eltern) {
        auto* b = new ObjektBild(m_kacheln, FotoKarte::bildPfad(o), {}, *m_uhr, eltern);
        b->setzeEcken(16);
        return b;
    };
    // Gathers the height of the tallest card. The scroll area gets it as a fixed height at the
    // end, since its vertical bar is turned off.
    int hoehe = 0;
    if (m_objekteStand->platzhalter) {
        for (int i = 0; i < 3; ++i) {
            auto* karte = new FotoKarte(std::nullopt, bild(std::nullopt, nullptr), jetzt, m_objekteReihe);
            karte->setObjectName(QStringLiteral("fotoPlatzhalter"));
            reihe->addWidget(karte);
            hoehe = std::max(hoehe, karte->sizeHint().height());
        }
    }
    for (const Objekt& o : zuletzt) {
        auto* knopf = new KartenKnopf(0, false, *m_uhr, m_objekteReihe);
        knopf->setObjectName(QStringLiteral("zuletztKarte"));
        knopf->setProperty("objektId", o.id());
        knopf->setAccessibleName(FotoKarte::titel(o) + QStringLiteral(", ") + FotoKarte::untertitel(o, jetzt));
        // This replaces the expanding width that KartenKnopf sets for itself. The card keeps its
        // 220 points, on which the snapping step of 232 depends.
        knopf->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* l = new QVBoxLayout(knopf);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new FotoKarte(o, bild(o, nullptr), jetzt, knopf));
        // This has to follow the line that adds the FotoKarte, or its frame and labels would catch
        // the clicks.
        knopf->kinderDurchlassen();
        const QUuid id = o.id();
        connect(knopf, &QAbstractButton::clicked, this, [this, id] { m_modell.objektOeffnen(id); });
        reihe->addWidget(knopf);
        hoehe = std::max(hoehe, knopf->sizeHint().height());
    }
    // leeren removed the earlier stretch together with the cards.
    reihe->addStretch();
    // An empty row keeps the height of one card.
    m_objekteFlaeche->setFixedHeight(hoehe > 0 ? hoehe : 150 + 8 + 2 * QFontMetrics(RivurSchrift::text()).height());
}

// Follows the same pattern as the other two lists: it gathers what would be shown, compares it
// with the record and rebuilds only on a difference. The time-and-place texts are built from the
// current time, so they too can differ while the appointments are the same.
void UebersichtAnsicht::termineZeigen() {
    const QList<Termin> naechste = m_modell.naechste();
    const QDateTime jetzt = m_modell.uhr().jetzt();
    // The text for an empty list is part of the record, so a new wording is drawn although the
    // list is still empty. With appointments it stays blank and cannot cause a rebuild.
    TermineStand stand{naechste, {}, naechste.isEmpty() ? m_modell.termineLeer() : QString()};
    for (const Termin& t : naechste) stand.zeiten.append(TerminZeile::zeitUndOrt(t, jetzt));
    if (m_termineStand == stand) return;
    m_termineStand = std::move(stand);
    leeren(m_termineZeilen);
    auto* zeilen = static_cast<QVBoxLayout*>(m_termineZeilen->layout());
    if (naechste.isEmpty()) {
        auto* leer = text(m_termineStand->leer, RivurSchrift::klein, RivurFarbe::textLeise, m_termineZeilen,
                          QStringLiteral("termineLeer"));
        leer->setContentsMargins(0, 8, 0, 8);
        zeilen->addWidget(leer);
        return;
    }
    bool erste = true;
    for (const Termin& t : naechste) {
        // The line goes before each row but the first, so none is left hanging below the last.
        if (!erste) zeilen->addWidget(new Haarlinie(Qt::Horizontal, m_termineZeilen));
        erste = false;
        // The row gets the same moment that the compared texts were built with.
        auto* zeile = new TerminZeile(t, jetzt, m_termineZeilen);
        zeilen->addWidget(zeile);
    }
}
