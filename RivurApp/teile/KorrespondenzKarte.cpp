/*
 * Lays out a mail thread as a column of bubbles, built once in the constructors. `eintraege` joins
 * an inquiry's own message with its fetched mails; the card takes such a list, makes one
 * `NachrichtBlase` per entry and, while loading, one more from `platzhalter` with a `Schwaerzung`
 * on top. A bubble's child widgets show the texts, while its own `paintEvent` draws just the shape
 * behind them. The layout margins and the painted rectangle therefore have to agree on `einzug`.
 * Widgets belong to their Qt parents, so nothing here deletes them.
 */
#include "teile/KorrespondenzKarte.h"

#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/KleinerKnopf.h"
#include "design/LangerText.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "kern/Format.h"
#include "kern/Uhr.h"
#include "kern/Zeigbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// `innen` is the gap between a bubble's edge and its content, `einzug` the strip left free beside
// the bubble.
constexpr int innen = 16, einzug = 24;

// A text on one line, cut with an ellipsis when it is too long.
class Einzeiler : public QWidget {
public:
    // `schrift` is a function called again for each measurement and each paint, so the text
    // follows a changed font without a rebuild.
    Einzeiler(const QString& text, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern)
        : QWidget(eltern), m_text(text), m_schrift(std::move(schrift)), m_farbe(farbe) {
        // Ignored lets the row hand over whatever width is left, even less than the text needs;
        // Fixed takes the height from `sizeHint`.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAccessibleName(text);
    }
    const QString& text() const { return m_text; }
    QSize sizeHint() const override {
        const QFontMetricsF fm(m_schrift());
        return {int(std::ceil(fm.horizontalAdvance(m_text))), int(std::ceil(fm.height()))};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFont f = m_schrift();
        p.setFont(f);
        p.setPen(m_farbe.jetzt());
        // Cut afresh from the full `m_text` on each paint, so a row that grows wider gets its
        // characters back.
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetricsF(f).elidedText(m_text, Qt::ElideRight, width()));
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        // A new font can change the height, so the layout has to ask for `sizeHint` again.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) updateGeometry();
    }

private:
    QString m_text;
    Beschriftung::Schrift m_schrift;
    Farbe m_farbe;
};

QFont kopfSchrift() { return RivurSchrift::stil(Textstil::fussnote, QFont::Medium); }

}  // namespace

// An incoming message gets a fixed line that does not name its sender. For an outgoing one, a
// missing `gegenueber` is passed on as an empty string, with "Interessent" as the fallback.
QString NachrichtBlase::kopfText(const Nachricht& n) {
    if (n.richtung == Nachricht::Richtung::eingehend) return QStringLiteral("Anfrage über die Objektseite");
    // The other side's name or address comes from outside.
    return QStringLiteral("Du an ") + Text::zeigbarOder(Text::zeigbarerAnfang(n.gegenueber.value_or(QString()), 500),
                                                        QStringLiteral("Interessent"));
}

NachrichtBlase::NachrichtBlase(Nachricht nachricht, const QDateTime& jetzt, Uhr& uhr, bool platzhalter, QWidget* eltern)
    : QWidget(eltern), m_nachricht(std::move(nachricht)), m_platzhalter(platzhalter) {
    setObjectName(platzhalter ? QStringLiteral("blasePlatzhalter") : QStringLiteral("blase"));
    const bool eingehend = m_nachricht.richtung == Nachricht::Richtung::eingehend;
    auto* spalte = new QVBoxLayout(this);
    // The free strip is part of the margin here because `paintEvent` leaves it unpainted. An
    // outgoing message has margins of 16 + 24 = 40 on the left and 16 on the right; an incoming
    // one has them swapped. Either way the content stands 16 pixels inside the painted shape.
    spalte->setContentsMargins(innen + (eingehend ? 0 : einzug), innen, innen + (eingehend ? einzug : 0), innen);
    spalte->setSpacing(8);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    const int symbolGroesse = int(std::ceil(QFontMetricsF(RivurSchrift::stil(Textstil::beschriftung)).height()));
    auto* symbol = new Sinnbild(eingehend ? QStringLiteral("arrow.down.left") : QStringLiteral("arrow.up.right"),
                                symbolGroesse, eingehend ? RivurFarbe::textBlass : RivurFarbe::gold, this);
    symbol->setObjectName(QStringLiteral("blaseSymbol"));
    kopf->addWidget(symbol);
    auto* kopfText = new Einzeiler(NachrichtBlase::kopfText(m_nachricht), &kopfSchrift, RivurFarbe::textLeise, this);
    kopfText->setObjectName(QStringLiteral("blaseKopf"));
    // The stretch gives the header all the width that is left, so a long recipient is cut while
    // the time beside it stays whole.
    kopf->addWidget(kopfText, 1);
    kopf->addSpacing(8);
    auto* zeit = new Beschriftung(Format::relativ(m_nachricht.zeitstempel, jetzt), &RivurSchrift::fussnote,
                                  RivurFarbe::textBlass, this);
    zeit->setObjectName(QStringLiteral("blaseZeit"));
    zeit->setTextFormat(Qt::PlainText);
    zeit->setWordWrap(false);
    kopf->addWidget(zeit);
    spalte->addLayout(kopf);
    if (m_nachricht.betreff) {
        auto* betreff = new Beschriftung(*m_nachricht.betreff, &RivurSchrift::textBetont, RivurFarbe::text, this);
        betreff->setObjectName(QStringLiteral("blaseBetreff"));
        // Without this, QLabel would guess the format and could render a subject containing tags
        // as rich text.
        betreff->setTextFormat(Qt::PlainText);
        betreff->setWordWrap(true);
        spalte->addWidget(betreff);
    }
    // A mail of any length: its first part at once, the rest on demand.
    auto* text = (new LangerText(m_nachricht.text, &RivurSchrift::klein, RivurFarbe::text, uhr, this))
                     ->benannt(QStringLiteral("blaseText"));
    if (!platzhalter) text->setzeTextInteraktion(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    spalte->addWidget(text);
    setAccessibleName(NachrichtBlase::kopfText(m_nachricht) + QStringLiteral(", ") +
                      LangerText::anfang(m_nachricht.betreff.value_or(QString())) + QStringLiteral(", ") +
                      LangerText::anfang(m_nachricht.text));
}

void NachrichtBlase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool eingehend = m_nachricht.richtung == Nachricht::Richtung::eingehend;
    // The half pixels put the centre of the 1-pixel border on pixel centres, which keeps it sharp.
    // At a width of 300, an outgoing shape runs from 24.5 to 299.5 and an incoming one from 0.5 to
    // 275.5.
    const QRectF r =
        QRectF(rect()).adjusted(eingehend ? 0.5 : einzug + 0.5, 0.5, eingehend ? -einzug - 0.5 : -0.5, -0.5);
    const QPainterPath form = abgerundet(r, 16);
    p.fillPath(form, (eingehend ? RivurFarbe::flaeche : RivurFarbe::karte).jetzt());
    QColor rand = (eingehend ? RivurFarbe::linie : RivurFarbe::gold).jetzt();
    // Scales the colour's own alpha instead of replacing it: a fully opaque gold ends at 0.35.
    if (!eingehend) rand.setAlphaF(rand.alphaF() * 0.35);
    p.strokePath(form, QPen(rand, 1));
}

void NachrichtBlase::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) update();
}

Nachricht KorrespondenzKarte::platzhalter(const QDateTime& jetzt) {
    return Nachricht{QStringLiteral("platzhalter"),
                     Nachricht::Richtung::ausgehend,
                     std::nullopt,
                     QStringLiteral("Ihre Anfrage"),
                     QStringLiteral("Guten Tag, vielen Dank für Ihre Anfrage."),
                     jetzt};
}

// Neither sorts nor removes duplicates, so the order of `verlauf` is the order on screen. A
// missing `verlauf` and an empty one give the same result; the card therefore learns through
// `laedt` whether loading is still going on.
QList<Nachricht> KorrespondenzKarte::eintraege(const Anfrage& anfrage, const std::optional<QList<Nachricht>>& verlauf) {
    QList<Nachricht> liste;
    if (auto eigene = Nachricht::aus(anfrage)) liste.append(*eigene);
    if (verlauf) liste.append(*verlauf);
    return liste;
}

namespace {

// Draws the placeholder bubble's texts as neutral bars.
class Schwaerzung : public QWidget {
public:
    // Has to be created after the bubble's other children: a later sibling lies on top, and only
    // from there can it cover their texts. It is a child of `ziel` and goes away with it.
    explicit Schwaerzung(QWidget* ziel) : QWidget(ziel), m_ziel(ziel) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The overlay is in no layout, so it watches its parent's resize events to keep covering
        // it.
        ziel->installEventFilter(this);
        setGeometry(ziel->rect());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_ziel && e->type() == QEvent::Resize) setGeometry(m_ziel->rect());
        // False passes the event on; the bubble still has to handle its own resize.
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The search is recursive, so widgets nested inside a text block get a bar too. Positions
        // are read on each paint and follow the layout.
        for (QWidget* w : m_ziel->findChildren<QWidget*>()) {
            if (w == this || !w->isVisible()) continue;
            const QString name = w->objectName();
            if (name == QLatin1String("blaseSymbol")) continue;
            // The overlay starts at the bubble's top left corner, so bubble coordinates are also
            // its own.
            QRect g(w->mapTo(m_ziel, QPoint(0, 0)), w->size());
            p.fillRect(g, RivurFarbe::karte.jetzt());
            p.setPen(Qt::NoPen);
            p.setBrush(RivurFarbe::flaeche.jetzt());
            p.drawRoundedRect(QRectF(g).adjusted(0, 2, 0, -2), 4, 4);
        }
    }

private:
    QWidget* m_ziel;
};

}  // namespace

KorrespondenzKarte::KorrespondenzKarte(QList<Nachricht> eintraege, bool laedt, std::optional<QString> fehler,
                                       QString hinweis, std::function<void()> schreiben, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern) {
    setObjectName(QStringLiteral("korrespondenzKarte"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(
        (new Beschriftung(QStringLiteral("Korrespondenz"), &RivurSchrift::ueberschrift, RivurFarbe::text, this))
            ->benannt(QStringLiteral("korrespondenzTitel")));
    kopf->addStretch();
    // An empty function means no button; calling one would throw `std::bad_function_call`. The
    // lambda keeps its own copy, since the parameter ends with the constructor.
    if (schreiben) {
        auto* knopf = new KleinerKnopfInhalt(QStringLiteral("Mail schreiben"), QStringLiteral("envelope"), uhr, this);
        knopf->setObjectName(QStringLiteral("mailSchreiben"));
        connect(knopf, &QAbstractButton::clicked, this, [schreiben] { schreiben(); });
        kopf->addWidget(knopf);
    }
    spalte->addLayout(kopf);
    // An error takes precedence over the empty line but does not hide the bubbles below. With no
    // entries and `laedt` set, neither line appears, just the placeholder.
    if (fehler) {
        auto* zeile = new Beschriftung(*fehler, &RivurSchrift::fussnote, RivurFarbe::fehler, this);
        zeile->setObjectName(QStringLiteral("korrespondenzFehler"));
        zeile->setTextFormat(Qt::PlainText);
        zeile->setWordWrap(true);
        spalte->addWidget(zeile);
    } else if (eintraege.isEmpty() && !laedt) {
        spalte->addWidget((new Beschriftung(QStringLiteral("Noch keine Nachrichten."), &RivurSchrift::klein,
                                            RivurFarbe::textLeise, this))
                              ->benannt(QStringLiteral("korrespondenzLeer")));
    }
    // Read once, so that all relative times in the card are measured from the same moment.
    const QDateTime nun = uhr.jetzt();
    for (const Nachricht& n : eintraege) spalte->addWidget(new NachrichtBlase(n, nun, uhr, false, this));
    if (laedt) {
        auto* blase = new NachrichtBlase(platzhalter(nun), nun, uhr, true, this);
        new Schwaerzung(blase);
        spalte->addWidget(blase);
    }
    auto* hinweisZeile = new Beschriftung(hinweis, &RivurSchrift::fussnote, RivurFarbe::textBlass, this);
    hinweisZeile->setObjectName(QStringLiteral("korrespondenzHinweis"));
    hinweisZeile->setTextFormat(Qt::PlainText);
    hinweisZeile->setWordWrap(true);
    spalte->addWidget(hinweisZeile);
}
