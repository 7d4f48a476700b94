#include "bereiche/objektchat/ChatVorschlagKarte.h"

#include "bereiche/objektchat/ChatSaeule.h"
#include "bereiche/objektchat/ChatTafel.h"
#include "design/Beschriftung.h"
#include "design/Darstellung.h"
#include "design/Grund.h"
#include "design/Stil.h"
#include "design/Eingabe.h"
#include "design/Etikett.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Umbruch.h"
#include "design/Knopfname.h"
#include "katalog/Katalog.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"
#include "model/ObjektAngaben.h"
#include "objektlinks/ObjektLink.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

const QString preisSchluessel = QStringLiteral("price_amount");

Beschriftung::Schrift mittel(Textstil stil) {
    return [stil] { return RivurSchrift::stil(stil, QFont::Medium); };
}

// Plain text that wraps (as every `Beschriftung`), named when a name is given.
Beschriftung* zeile(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                    const QString& name = {}) {
    return (new Beschriftung(t, std::move(schrift), farbe, eltern))->benannt(name);
}

// A symbol before a footnote line.
QWidget* symbolZeile(const QString& symbol, const QString& t, const Farbe& farbe, QWidget* eltern,
                     const QString& name) {
    auto* w = new QWidget(eltern);
    w->setObjectName(name);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    l->addWidget(new Sinnbild(symbol, QFontMetrics(RivurSchrift::fussnote()).height(), farbe, w), 0, Qt::AlignTop);
    l->addWidget(zeile(t, RivurSchrift::fussnote, farbe, w, name + QStringLiteral("Text")), 1);
    return w;
}

void durchsichtig(QWidget* w, qreal deckkraft) {
    auto* e = new QGraphicsOpacityEffect(w);
    e->setOpacity(deckkraft);
    w->setGraphicsEffect(e);
}

// Plain paragraphs one below the other, each in its style and adaptive colour, laid out once
// per width (a `QTextLayout` each) and painted by the widget that holds them: the card's
// read-only texts cost no label each. Each style is asked once, its font kept for laying out,
// measuring and the look, and asked again after an appearance change (`vergessen`).
class Absaetze {
public:
    struct Absatz {
        QString text;
        Beschriftung::Schrift schrift;
        Farbe farbe;
        // More lines end in "…" on the last one.
        int zeilenHoechstens = std::numeric_limits<int>::max();
    };

    Absaetze(QList<Absatz> absaetze, qreal abstand) : m_absaetze(std::move(absaetze)), m_abstand(abstand) {}

    // The height at `breite`; the lines are set again only for a new width (Qt 6.4: shapes the text
    // again on each layout, so each width costs one shaping).
    qreal hoehe(qreal breite) {
        if (const auto it = m_hoehen.constFind(breite); it != m_hoehen.cend()) return *it;
        setzen(breite);
        return m_hoehe;
    }
    // Unwrapped, for a size hint: the widest line and the height of all lines.
    QSizeF natuerlich() {
        if (m_natuerlich) return *m_natuerlich;
        QSizeF g(0, 0);
        // Paragraphs without a line break are set unbounded, one line each: the lines that give
        // their width are those painted where every one fits (`setzen`).
        const bool ungebrochen = std::none_of(m_absaetze.cbegin(), m_absaetze.cend(),
                                              [](const Absatz& a) { return a.text.contains(u'\n'); });
        if (ungebrochen) setzen(QWIDGETSIZE_MAX);
        for (qsizetype i = 0; i < m_absaetze.size(); ++i) {
            const QFontMetricsF mass(schrift(i));
            if (ungebrochen) {
                const QTextLayout& satz = *m_saetze[std::size_t(i)];
                g.setWidth(std::max(g.width(), satz.lineCount() > 0 ? satz.lineAt(0).horizontalAdvance() : 0));
                g.setHeight(g.height() + (i > 0 ? m_abstand : 0) + mass.height());
                continue;
            }
            const QStringList zeilen = m_absaetze[i].text.split(u'\n');
            for (const QString& zeile : zeilen) g.setWidth(std::max(g.width(), mass.horizontalAdvance(zeile)));
            g.setHeight(g.height() + (i > 0 ? m_abstand : 0) + zeilen.size() * mass.height());
        }
        m_natuerlich = QSizeF(std::ceil(g.width()), std::ceil(g.height()));
        return *m_natuerlich;
    }
    void malen(QPainter& maler, const QPointF& ort, qreal breite) {
        setzen(breite);
        for (qsizetype i = 0; i < qsizetype(m_saetze.size()); ++i) {
            maler.setPen(m_absaetze[i].farbe.jetzt());
            m_saetze[i]->draw(&maler, ort);
        }
    }
    // What the paragraphs look like: texts, fonts, colours and line limits.
    using Blick = QList<std::tuple<QString, QFont, QRgb, int>>;
    Blick blick() const {
        Blick b;
        b.reserve(m_absaetze.size());
        for (qsizetype i = 0; i < m_absaetze.size(); ++i) {
            const Absatz& a = m_absaetze[i];
            b.append({a.text, schrift(i), a.farbe.jetzt().rgba(), a.zeilenHoechstens});
        }
        return b;
    }
    // The styles may have changed: everything is set anew.
    void vergessen() {
        m_schriften.clear();
        m_saetze.clear();
        m_hoehen.clear();
        m_breite = -1;
        m_natuerlich.reset();
    }

private:
    void setzen(qreal breite) {
        if (breite == m_breite && !m_saetze.empty()) return;
        if (m_breite == QWIDGETSIZE_MAX && ungebrochenPasst(breite)) {
            // The unbounded lines are those of this width.
            m_hoehen.insert(breite, m_hoehe);
            return;
        }
        m_breite = breite;
        if (m_saetze.empty())
            for (qsizetype i = 0; i < m_absaetze.size(); ++i) {
                auto satz = std::make_unique<QTextLayout>(m_absaetze[i].text, schrift(i));
                QTextOption option;
                option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                satz->setTextOption(option);
                satz->setCacheEnabled(true);
                m_saetze.push_back(std::move(satz));
            }
        qreal y = 0;
        for (qsizetype i = 0; i < qsizetype(m_saetze.size()); ++i) {
            if (i > 0) y += m_abstand;
            QTextLayout& satz = *m_saetze[i];
            const Absatz& a = m_absaetze[i];
            if (satz.text() != a.text) satz.setText(a.text);
            qreal h = zeilenSetzen(satz, breite, y);
            if (satz.lineCount() > a.zeilenHoechstens) {
                // The last line that stays takes the rest of the text, cut with "…".
                const int ab = satz.lineAt(a.zeilenHoechstens - 1).textStart();
                QString rest = a.text.mid(ab);
                rest.replace(u'\n', u' ');
                satz.setText(a.text.left(ab) +
                             QFontMetricsF(satz.font()).elidedText(rest, Qt::ElideRight, std::max<qreal>(breite, 1)));
                h = zeilenSetzen(satz, breite, y);
            }
            y += h;
        }
        m_hoehe = std::ceil(y);
        m_hoehen.insert(breite, m_hoehe);
    }

    // Whether every paragraph set unbounded is one left-to-right line that fits `breite` with a
    // line's height to spare (a last glyph may reach past its advance): set at `breite`, it breaks
    // nowhere and its glyphs stand where they stand.
    bool ungebrochenPasst(qreal breite) const {
        for (qsizetype i = 0; i < qsizetype(m_saetze.size()); ++i) {
            const QTextLayout& satz = *m_saetze[std::size_t(i)];
            if (satz.lineCount() != 1 || satz.text() != m_absaetze[i].text || satz.text().isRightToLeft()) return false;
            if (satz.lineAt(0).naturalTextWidth() + QFontMetricsF(satz.font()).height() > breite) return false;
        }
        return !m_saetze.empty();
    }

    // The font of paragraph `i`, asked of its style once.
    const QFont& schrift(qsizetype i) const {
        if (m_schriften.isEmpty())
            for (const Absatz& a : m_absaetze) m_schriften.append(a.schrift());
        return m_schriften[i];
    }

    static qreal zeilenSetzen(QTextLayout& satz, qreal breite, qreal oben) {
        qreal y = oben;
        satz.beginLayout();
        while (true) {
            QTextLine zeile = satz.createLine();
            if (!zeile.isValid()) break;
            zeile.setLineWidth(std::max<qreal>(breite, 1));
            zeile.setPosition(QPointF(0, y));
            y += zeile.height();
        }
        satz.endLayout();
        return y - oben;
    }

    QList<Absatz> m_absaetze;
    mutable QList<QFont> m_schriften;
    qreal m_abstand;
    std::vector<std::unique_ptr<QTextLayout>> m_saetze;
    QHash<qreal, qreal> m_hoehen;
    qreal m_breite = -1;
    qreal m_hoehe = 0;
    std::optional<QSizeF> m_natuerlich;
};

// A change of style or font sets the texts of `widget` again.
void texteWechsel(QWidget& widget, Absaetze& texte, const QEvent* e) {
    if (e->type() != QEvent::StyleChange && e->type() != QEvent::FontChange) return;
    texte.vergessen();
    widget.updateGeometry();
}

// Read-only paragraphs as an item of a layout, wrapped to the width it is given there and
// painted by the widget that holds the layout (`FelderBlock`): a heading that costs no widget.
class TextElement : public QLayoutItem {
public:
    explicit TextElement(QList<Absaetze::Absatz> absaetze) : m_texte(std::move(absaetze), 0) {}
    QSize sizeHint() const override { return m_texte.natuerlich().toSize(); }
    QSize minimumSize() const override { return {0, 0}; }
    QSize maximumSize() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return int(m_texte.hoehe(w)); }
    void setGeometry(const QRect& r) override { m_ort = r; }
    QRect geometry() const override { return m_ort; }
    bool isEmpty() const override { return false; }
    void malen(QPainter& maler) { m_texte.malen(maler, m_ort.topLeft(), std::max(1, m_ort.width())); }
    // The styles may have changed: the texts are set anew.
    void vergessen() { m_texte.vergessen(); }

private:
    mutable Absaetze m_texte;
    QRect m_ort;
};

// The proposed fields' block: its heading (painted here), the rows and the buttons.
class FelderBlock : public QWidget {
public:
    using QWidget::QWidget;
    void setzeKopf(TextElement* kopf) { m_kopf = kopf; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_kopf) return;
        QPainter maler(this);
        m_kopf->malen(maler);
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (m_kopf && (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange)) {
            m_kopf->vergessen();
            if (layout()) layout()->invalidate();
            updateGeometry();
        }
    }

private:
    // Held by the block's layout, which goes with the block.
    TextElement* m_kopf = nullptr;
};

// A whole row as one button: its symbol at the left and its texts beside it, all painted by the
// row (no widget of their own); a click anywhere toggles. A new symbol fades in from nothing on
// the screen's clock, or stands at once.
class FeldZeile : public QAbstractButton {
public:
    static constexpr int symbolSeite = 20;
    static constexpr int einzug = symbolSeite + 8;
    static constexpr int mindestHoehe = 36;

    FeldZeile(QList<Absaetze::Absatz> absaetze, Uhr& uhr, QWidget* eltern)
        : QAbstractButton(eltern), m_texte(std::move(absaetze), 2), m_uhr(uhr) {
        QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Minimum);
        politik.setHeightForWidth(true);
        setSizePolicy(politik);
    }
    const QString& symbol() const { return m_symbol; }
    void setzeSymbol(const QString& symbol, const Farbe& farbe, bool blenden) {
        if (symbol == m_symbol && farbe == m_symbolFarbe) return;
        m_symbol = symbol;
        m_symbolFarbe = farbe;
        // What a test or an assistive tool reads of the symbol.
        setProperty("symbol", symbol);
        if (blenden) {
            if (!m_blende) {
                m_blende = new Uebergang(m_uhr, this);
                connect(m_blende, &Uebergang::wertGeaendert, this, [this](double w) {
                    m_symbolDeckkraft = std::clamp(w, 0.0, 1.0);
                    update(QRect(0, 0, symbolSeite, symbolSeite));
                });
            }
            // A fade under way takes over from where it stands.
            m_symbolDeckkraft = m_blende->laeuft() ? m_symbolDeckkraft : 0.0;
            m_blende->starten(m_symbolDeckkraft, 1, Bewegung::sanft());
        } else {
            if (m_blende) m_blende->abschliessen();
            m_symbolDeckkraft = 1;
        }
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override {
        return std::max({mindestHoehe, symbolSeite, int(m_texte.hoehe(std::max(1, w - einzug)))});
    }
    QSize sizeHint() const override {
        const QSize g = m_texte.natuerlich().toSize();
        return {einzug + g.width(), std::max({mindestHoehe, symbolSeite, g.height()})};
    }
    QSize minimumSizeHint() const override { return {einzug, mindestHoehe}; }
    // A decided row is drawn dimmed: its texts at this opacity (its symbol in a colour of the
    // same opacity), rather than through an opacity effect that renders the row offscreen.
    void setzeDeckkraft(qreal deckkraft) {
        if (deckkraft == m_deckkraft) return;
        m_deckkraft = deckkraft;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override {
        QAbstractButton::changeEvent(e);
        texteWechsel(*this, m_texte, e);
    }

private:
    void malen();

    mutable Absaetze m_texte;
    Uhr& m_uhr;
    QString m_symbol;
    Farbe m_symbolFarbe = RivurFarbe::textBlass;
    qreal m_symbolDeckkraft = 1;
    QPointer<Uebergang> m_blende;
    qreal m_deckkraft = 1;
};

// The decision line: a symbol before a footnote text that wraps, painted by one widget (its
// text laid out once per width, its accessible name the text), so that a decision renews it
// without a label to build, polish and measure.
class EntscheidungsZeile : public QWidget {
public:
    static constexpr int abstand = 6;

    EntscheidungsZeile(const QString& symbol, const QString& text, const Farbe& farbe, QWidget* eltern)
        : QWidget(eltern), m_symbol(symbol), m_farbe(farbe), m_texte({}, 0) {
        QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politik.setHeightForWidth(true);
        setSizePolicy(politik);
        setzeText(text);
    }
    void setzeText(const QString& text) {
        if (text == accessibleName()) return;
        setAccessibleName(text);
        m_texte = Absaetze({{text, RivurSchrift::fussnote, m_farbe}}, 0);
        updateGeometry();
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override {
        return std::max(seite(), int(m_texte.hoehe(std::max(1, w - seite() - abstand))));
    }
    QSize sizeHint() const override {
        const QSize g = m_texte.natuerlich().toSize();
        return {seite() + abstand + g.width(), std::max(seite(), g.height())};
    }
    QSize minimumSizeHint() const override { return {seite() + abstand, seite()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        Symbole::malen(maler, QRectF(0, 0, seite(), seite()), m_symbol, m_farbe.jetzt());
        m_texte.malen(maler, {qreal(seite() + abstand), 0}, std::max(1, width() - seite() - abstand));
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        texteWechsel(*this, m_texte, e);
    }

private:
    static int seite() { return QFontMetrics(RivurSchrift::fussnote()).height(); }

    QString m_symbol;
    Farbe m_farbe;
    mutable Absaetze m_texte;
};

// The card's buttons and rows lie wholly on its plain fill (inside its margins, clear of the
// corners), so what one paints depends only on its look and on where it lands in whole device
// pixels. Once painted whole, its pixels are kept per look and place and put down again as they
// are when it is painted there again at rest (a reload that leaves it in place): the same pixels.
// A look (`Blick`) is a value compared as it is, the widget's own state beside the appearance.
template <typename Blick>
class Behalten {
public:
    // Paints `w` with `zeichnen` (which opens its own painter) or, when its look and its place are
    // those of pixels it kept, puts those down instead.
    template <typename Malen>
    void malen(QWidget& w, const QPaintEvent* e, Blick blick, Malen&& zeichnen) {
        const Schluessel s{std::move(blick), Darstellungsblick::jetzt()};
        {
            QPainter maler(&w);
            if (hinlegen(maler, w, s)) return;
        }
        zeichnen();
        QPainter maler(&w);
        merken(maler, w, e, s);
    }

private:
    // The appearance a look depends on beyond the widget's own state.
    struct Darstellungsblick {
        bool dunkel = false;
        bool undurchsichtig = false;
        std::array<QRgb, 8> farben{};
        bool operator==(const Darstellungsblick&) const = default;
        static Darstellungsblick jetzt() {
            return {Darstellung::aktuell().dunkel(),
                    RivurGlas::undurchsichtig(),
                    {RivurFarbe::flaeche.jetzt().rgba(), RivurFarbe::text.jetzt().rgba(),
                     RivurFarbe::textLeise.jetzt().rgba(), RivurFarbe::textBlass.jetzt().rgba(),
                     RivurFarbe::linie.jetzt().rgba(), RivurFarbe::goldSchimmer.mit(0.18).rgba(),
                     RivurFarbe::feld.jetzt().rgba(), RivurFarbe::gold.jetzt().rgba()}};
        }
    };
    struct Schluessel {
        Blick blick;
        Darstellungsblick darstellung;
        bool operator==(const Schluessel&) const = default;
    };
    struct Eintrag {
        QRect ort;
        QImage::Format format;
        Schluessel blick;
        QImage pixel;
    };

    // Puts down the pixels kept for `blick` where `maler` paints `w`; false when there are none
    // (or the painter's device keeps none).
    bool hinlegen(QPainter& maler, const QWidget& w, const Schluessel& blick) const {
        const auto ort = ortVon(maler, w);
        if (!ort) return false;
        for (const Eintrag& e : m_eintraege)
            if (e.ort == ort->first && e.format == ort->second->format() && e.blick == blick) {
                maler.drawImage(QPointF(0, 0), e.pixel);
                return true;
            }
        return false;
    }
    // After `w` painted all of itself with `maler` (ended here): its pixels are kept for `blick`.
    void merken(QPainter& maler, const QWidget& w, const QPaintEvent* e, const Schluessel& blick) {
        const auto ort = ortVon(maler, w);
        if (!ort || !e->region().contains(w.rect()) || !ort->second->rect().contains(ort->first)) return;
        maler.end();
        // Few looks and places exist at a time (a card or two in view): the oldest goes past a few dozen.
        if (m_eintraege.size() >= 32) m_eintraege.removeFirst();
        m_eintraege.append({ort->first, ort->second->format(), blick, ort->second->copy(ort->first)});
    }
    // Where `w` lands on the painter's image, in whole pixels at a ratio of 1 (nothing else is kept).
    static std::optional<std::pair<QRect, QImage*>> ortVon(QPainter& maler, const QWidget& w) {
        QPaintEngine* motor = maler.paintEngine();
        QPaintDevice* geraet = motor ? motor->paintDevice() : nullptr;
        const QTransform& t = maler.deviceTransform();
        // A widget under its own effect paints onto the effect's empty layer, not onto the card.
        if (w.graphicsEffect() || !geraet || geraet->devType() != QInternal::Image ||
            t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()) ||
            w.devicePixelRatioF() != 1)
            return std::nullopt;
        return std::pair{QRect(int(t.dx()), int(t.dy()), w.width(), w.height()), static_cast<QImage*>(geraet)};
    }
    QList<Eintrag> m_eintraege;
};

// The texts, then the symbol in its square as a symbol of its own paints there.
void FeldZeile::malen() {
    QPainter maler(this);
    maler.setOpacity(m_deckkraft);
    m_texte.malen(maler, {qreal(einzug), 0}, std::max(1, width() - einzug));
    if (m_symbol.isEmpty() || m_symbolDeckkraft <= 0) return;
    const QRect feld(0, 0, symbolSeite, symbolSeite);
    maler.setOpacity(m_symbolDeckkraft);
    maler.setClipRect(feld);
    maler.setRenderHint(QPainter::Antialiasing);
    Symbole::malen(maler, QRectF(feld), m_symbol, m_symbolFarbe.jetzt());
}

// A row is kept as it paints (not while its symbol fades in).
void FeldZeile::paintEvent(QPaintEvent* e) {
    if (m_blende && m_blende->laeuft()) {
        malen();
        return;
    }
    static Behalten<std::tuple<qreal, Absaetze::Blick, QString, QRgb>> behalten;
    behalten.malen(*this, e, {m_deckkraft, m_texte.blick(), m_symbol, m_symbolFarbe.jetzt().rgba()},
                   [this] { malen(); });
}

// The take-over button, kept as it paints at rest (not while pressed or with the focus ring).
class KartenKnopf : public RivurKnopf {
public:
    KartenKnopf(const QString& text, Uhr& uhr, QWidget* eltern)
        : RivurKnopf(RivurKnopf::Stil::haupt, text, uhr, eltern) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        const auto zeichnen = [this] {
            QPainter maler(this);
            malen(maler);
        };
        if (animiertNoch() || skala() != 1 || zeigtFokusRing(this)) {
            zeichnen();
            return;
        }
        static Behalten<std::tuple<QString, QString, QFont, bool, bool>> behalten;
        behalten.malen(*this, e, {text(), symbol(), font(), isEnabled(), isDown()}, zeichnen);
    }
};

// The discard button, kept as it paints at rest (not pressed, hovered or focused). Its look holds
// its palette's colours (and which of its groups paints) rather than the palette's identity, which
// is new for every button: the discard button of a card built anew puts down the pixels another
// one kept.
class KartenVerwerfen : public QPushButton {
public:
    KartenVerwerfen(const QString& text, QWidget* eltern) : QPushButton(text, eltern) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        if (isDown() || underMouse() || hasFocus() || isChecked()) {
            QPushButton::paintEvent(e);
            return;
        }
        static Behalten<std::tuple<QString, QFont, bool, bool, bool, QPalette, QString, int>> behalten;
        const auto art = knopfArt(this);
        behalten.malen(*this, e,
                       {text(), font(), isEnabled(), isDefault(), isActiveWindow(), palette(), style()->name(),
                        art ? int(*art) : -1},
                       [this, e] { QPushButton::paintEvent(e); });
    }
};

// The decided row's dimming, and its symbol's colour at that opacity.
constexpr qreal entschiedenDeckkraft = 0.55;
constexpr Farbe erfolgGedimmt{RivurFarbe::erfolg.hell, RivurFarbe::erfolg.dunkel, entschiedenDeckkraft,
                              entschiedenDeckkraft};

std::optional<double> zahlAus(const QString& text) {
    const QByteArray b = text.toUtf8();
    if (b.isEmpty()) return std::nullopt;
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(b.constData(), b.constData() + b.size(), wert);
    if (fehler != std::errc() || ende != b.constData() + b.size() || !std::isfinite(wert)) return std::nullopt;
    return wert;
}

}  // namespace

std::optional<ChatVorschlagKarte::Feld> ChatVorschlagKarte::katalogFeld(const QString& key, const Katalog& katalog) {
    QString gesucht = key;
    if (key == preisSchluessel)
        gesucht = QStringLiteral("purchasePrice");
    else if (katalog.objektChat && katalog.objektChat->alias.contains(key))
        gesucht = katalog.objektChat->alias.value(key);
    for (const auto& abschnitt : katalog.objektAbschnitte)
        for (const Feld& f : abschnitt.felder)
            if (f.schluessel == gesucht) return f;
    return std::nullopt;
}

namespace {

// A proposed field with its catalog field (looked up once), its label and value as shown.
struct VorschlagsFeld {
    QString key;
    JSONWert wert;
    std::optional<ChatVorschlagKarte::Feld> feld;
    QString titel;
};

QString titelVon(const QString& key, const std::optional<ChatVorschlagKarte::Feld>& feld, const Katalog& katalog) {
    return feld ? feld->titel : katalog.feldTitel(key).value_or(key);
}

QString wertVon(const JSONWert& wert, const std::optional<ChatVorschlagKarte::Feld>& feld, const Katalog& katalog) {
    if (feld) {
        const ObjektAngaben angaben(std::shared_ptr<const Katalog>(&katalog, [](const Katalog*) {}));
        if (const auto t = angaben.anzeigeText(wert, *feld)) return *t;
    }
    return ChatRegeln::wertText(wert);
}

// The proposed fields by label, in plain character order.
QList<VorschlagsFeld> felderNachTitel(const ChatVorschlag& vorschlag, const Katalog& katalog) {
    QList<VorschlagsFeld> felder;
    felder.reserve(qsizetype(vorschlag.fields.size()));
    for (const auto& [k, w] : vorschlag.fields) {
        auto f = ChatVorschlagKarte::katalogFeld(k, katalog);
        QString titel = titelVon(k, f, katalog);
        felder.append({k, w, std::move(f), std::move(titel)});
    }
    std::stable_sort(felder.begin(), felder.end(),
                     [](const VorschlagsFeld& a, const VorschlagsFeld& b) { return a.titel < b.titel; });
    return felder;
}

}  // namespace

QString ChatVorschlagKarte::beschriftung(const QString& key, const Katalog& katalog) {
    return titelVon(key, katalogFeld(key, katalog), katalog);
}

QList<std::pair<QString, JSONWert>> ChatVorschlagKarte::sortierteFelder(const ChatVorschlag& vorschlag,
                                                                        const Katalog& katalog) {
    QList<std::pair<QString, JSONWert>> paare;
    for (const VorschlagsFeld& f : felderNachTitel(vorschlag, katalog)) paare.append({f.key, f.wert});
    return paare;
}

QString ChatVorschlagKarte::wertText(const QString& key, const JSONWert& wert, const Katalog& katalog) {
    return wertVon(wert, katalogFeld(key, katalog), katalog);
}

QString ChatVorschlagKarte::datumZusatz(const std::optional<QString>& entschiedenAm) {
    const auto d = entschiedenAm ? RivurDatum::lesen(*entschiedenAm) : std::nullopt;
    return d ? QStringLiteral(" · ") + ObjektLinkRegeln::datumUhrzeit(*d) : QString();
}

std::optional<JSONWert> ChatVorschlagKarte::eingabeWert(const ChatFehlendesFeld& feld, const QString& roh) {
    const QString t = Text::getrimmt(roh);
    if (t.isEmpty()) return std::nullopt;
    if (feld.inputType != QStringLiteral("number")) return JSONWert(t);
    QString deutsch = t;
    deutsch.remove(u'.').replace(u',', u'.');
    if (const auto z = zahlAus(deutsch)) return JSONWert(*z);
    if (const auto z = zahlAus(t)) return JSONWert(*z);
    return std::nullopt;
}

QString ChatVorschlagKarte::optionsText(const QString& key, const QString& option, const Katalog& katalog) {
    if (const auto f = katalogFeld(key, katalog)) {
        if (f->auswahl && f->auswahl->contains(option)) return f->auswahl->value(option);
        if (f->optionen)
            for (const auto& o : *f->optionen)
                if (o.wert == option) return o.text;
    }
    return katalog.auswahlText(key, option).value_or(option);
}

ChatVorschlagKarte::ChatVorschlagKarte(ChatNachricht nachricht, const Katalog& katalog, Uebernehmen uebernehmen,
                                       Verwerfen verwerfen, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern),
      m_nachricht(std::move(nachricht)),
      m_katalog(katalog),
      m_uebernehmen(std::move(uebernehmen)),
      m_verwerfen(std::move(verwerfen)),
      m_uhr(&uhr) {
    setObjectName(QStringLiteral("vorschlagKarte"));
    if (m_nachricht.proposedPatch)
        for (const QString& k : m_nachricht.proposedPatch->fields.schluessel()) m_gewaehlt.insert(k);
    m_aussen = new ChatSaeule(this);
    bauen();
}

QString ChatVorschlagKarte::text(const QString& key, const QHash<QString, QString>& werte) const {
    return m_katalog.objektChat ? m_katalog.objektChat->text(key, werte) : key;
}

bool ChatVorschlagKarte::entschieden(const QString& key) const {
    return m_nachricht.patchDecidedFields && m_nachricht.patchDecidedFields->enthaelt(key);
}

QStringList ChatVorschlagKarte::auswahl() const {
    QStringList a;
    for (const QString& k : m_gewaehlt)
        if (!entschieden(k)) a.append(k);
    std::sort(a.begin(), a.end());
    return a;
}

QString ChatVorschlagKarte::uebernehmenText() const {
    const qsizetype n = auswahl().size();
    const qsizetype vorgeschlagen = m_nachricht.proposedPatch ? m_nachricht.proposedPatch->fields.size() : 0;
    const qsizetype entschiedenAnzahl = m_nachricht.patchDecidedFields ? m_nachricht.patchDecidedFields->size() : 0;
    if (n == vorgeschlagen - entschiedenAnzahl) return text(QStringLiteral("alleUebernehmen"));
    return text(QStringLiteral("anzahlUebernehmen"), {{QStringLiteral("anzahl"), QString::number(n)}});
}

void ChatVorschlagKarte::setzeNachricht(const ChatNachricht& nachricht) {
    if (nachricht == m_nachricht) return;
    if (anOrtAendern(nachricht)) return;
    m_nachricht = nachricht;
    bauen();
}

bool ChatVorschlagKarte::anOrtAendern(const ChatNachricht& neu) {
    // In place only while the card keeps its blocks: the same proposal, open or taken over in
    // part before and after, and its missing fields decided as before.
    const auto offen = [](ChatEntscheidung e) {
        return e == ChatEntscheidung::pending || e == ChatEntscheidung::partial;
    };
    if (!m_tafelLayout || !m_nachricht.proposedPatch || !neu.proposedPatch ||
        !(*m_nachricht.proposedPatch == *neu.proposedPatch) || m_nachricht.proposedPatch->fields.empty() ||
        !offen(m_nachricht.patchDecision) || !offen(neu.patchDecision))
        return false;
    const auto entschiedenIn = [](const ChatNachricht& n, const QString& key) {
        return n.patchDecidedFields && n.patchDecidedFields->enthaelt(key);
    };
    if (const auto& fehlende = neu.proposedPatch->missingFields)
        for (const ChatFehlendesFeld& f : *fehlende)
            if (entschiedenIn(m_nachricht, f.field) != entschiedenIn(neu, f.field)) return false;
    m_nachricht = neu;
    entscheidungZeigen();
    knopfZeigen(false);
    aktivZeigen();
    return true;
}

void ChatVorschlagKarte::entscheidungZeigen() {
    const ChatEntscheidung e = m_nachricht.patchDecision;
    if (e == ChatEntscheidung::pending || e == ChatEntscheidung::rejected) {
        if (m_entscheidung) {
            m_entscheidung->setObjectName(QString());
            for (QObject* kind : m_entscheidung->findChildren<QObject*>()) kind->setObjectName(QString());
            m_entscheidung->hide();
            m_entscheidung->deleteLater();
        }
        return;
    }
    const QString t =
        text(e == ChatEntscheidung::applied ? QStringLiteral("vollstaendig") : QStringLiteral("teilweise")) +
        datumZusatz(m_nachricht.patchDecidedAt);
    if (m_entscheidung) {
        static_cast<EntscheidungsZeile*>(m_entscheidung.data())->setzeText(t);
        return;
    }
    m_entscheidung =
        new EntscheidungsZeile(QStringLiteral("checkmark"), t, RivurFarbe::erfolg, m_tafelLayout->parentWidget());
    m_entscheidung->setObjectName(QStringLiteral("vorschlagEntscheidung"));
    m_tafelLayout->einfuegen(0, m_entscheidung);
    // Shown now, not queued by the layout: the card's next measure counts it. Qt 6.4: a show lays
    // out every visible ancestor with a layout at once, at its old size; with those layouts off for
    // the show they stay invalid and lay out once, at the size the card is measured to next.
    QList<QLayout*> aus;
    for (QWidget* p = m_entscheidung->parentWidget(); p && p->isVisible() && !p->isWindow() && p->layout();
         p = p->parentWidget())
        if (p->layout()->isEnabled()) {
            p->layout()->setEnabled(false);
            aus.append(p->layout());
        }
    m_entscheidung->show();
    for (QLayout* l : std::as_const(aus)) l->setEnabled(true);
}

void ChatVorschlagKarte::setzeLaeuft(bool laeuft) {
    m_laeuft = laeuft;
    aktivZeigen();
}

void ChatVorschlagKarte::aktivZeigen() {
    if (m_inhalt) m_inhalt->setEnabled(!m_arbeitet && !m_laeuft);
}

void ChatVorschlagKarte::bauen() {
    // The old content may hold the button whose click led here: it goes once that is handled.
    if (m_inhalt) {
        m_inhalt->hide();
        m_inhalt->setObjectName(QString());
        for (QObject* kind : m_inhalt->findChildren<QObject*>()) kind->setObjectName(QString());
        m_inhalt->deleteLater();
    }
    m_zeilen.clear();
    m_pruefKnopf.clear();
    m_uebernehmenKnopf = nullptr;
    m_tafelLayout = nullptr;
    m_entscheidung = nullptr;
    const ChatVorschlag leer;
    const ChatVorschlag& v = m_nachricht.proposedPatch ? *m_nachricht.proposedPatch : leer;
    const ChatEntscheidung e = m_nachricht.patchDecision;
    const QString zusatz = datumZusatz(m_nachricht.patchDecidedAt);
    if (e == ChatEntscheidung::rejected) {
        m_inhalt = symbolZeile(QStringLiteral("xmark"), text(QStringLiteral("verworfen")) + zusatz,
                               RivurFarbe::textBlass, this, QStringLiteral("vorschlagVerworfen"));
        m_aussen->addWidget(m_inhalt);
        return;
    }
    auto* tafel = new ChatTafel(RivurFarbe::flaeche, 10, false, this);
    m_inhalt = tafel;
    auto* l = new ChatSaeule(tafel, 12);
    l->setContentsMargins(12, 12, 12, 12);
    m_tafelLayout = l;
    entscheidungZeigen();
    const bool fehlen = v.missingFields && !v.missingFields->isEmpty();
    if (!v.fields.empty() && (e == ChatEntscheidung::pending || e == ChatEntscheidung::partial))
        feldListeBauen(l, tafel);
    if (fehlen) fehltBauen(l, tafel);
    if (e == ChatEntscheidung::pending && v.fields.empty() && !fehlen)
        l->addWidget(symbolZeile(QStringLiteral("clock"), text(QStringLiteral("keineAenderung")), RivurFarbe::textBlass,
                                 tafel, QStringLiteral("vorschlagKeineAenderung")));
    m_aussen->addWidget(tafel);
    aktivZeigen();
}

void ChatVorschlagKarte::feldListeBauen(ChatSaeule* aussen, QWidget* eltern) {
    auto* block = new FelderBlock(eltern);
    block->setObjectName(QStringLiteral("vorschlagFelder"));
    auto* l = new ChatSaeule(block, 8);
    auto* kopf =
        new TextElement({{text(QStringLiteral("vorschlag")), mittel(Textstil::fussnote), RivurFarbe::textLeise}});
    l->addItem(kopf);
    block->setzeKopf(kopf);
    const auto& erklaerungen = m_nachricht.proposedPatch->explanations;
    for (const VorschlagsFeld& f : felderNachTitel(*m_nachricht.proposedPatch, m_katalog)) {
        const QString& k = f.key;
        const QString& titel = f.titel;
        const QString wert = wertVon(f.wert, f.feld, m_katalog);
        QList<Absaetze::Absatz> texte{{titel, mittel(Textstil::untertitel), RivurFarbe::text},
                                      {wert, RivurSchrift::klein, RivurFarbe::textLeise, 4}};
        QString erklaerung;
        if (erklaerungen && !erklaerungen->value(k).isEmpty()) {
            erklaerung = erklaerungen->value(k);
            texte.append({erklaerung, RivurSchrift::fussnote, RivurFarbe::textBlass});
        }
        auto* reihe = new FeldZeile(texte, *m_uhr, block);
        reihe->setObjectName(QStringLiteral("vorschlagFeld-") + k);
        reihe->setCursor(Qt::PointingHandCursor);
        reihe->setAccessibleName(titel);
        reihe->setAccessibleDescription(erklaerung.isEmpty() ? wert : wert + QStringLiteral(". ") + erklaerung);
        // A decided row is disabled and emits no click; its state is set by `knopfZeigen`.
        // The key copied into the call: the list it comes from goes at the end of the build.
        connect(reihe, &QAbstractButton::clicked, this, [this, k = k] { umschalten(k); });
        m_zeilen.insert(k, reihe);
        l->addWidget(reihe);
    }
    // The buttons flow in the block's own column (no widget of their own).
    auto* kl = new Umbruch(8);
    m_uebernehmenKnopf = new KartenKnopf(uebernehmenText(), *m_uhr, block);
    m_uebernehmenKnopf->setObjectName(QStringLiteral("vorschlagUebernehmen"));
    connect(m_uebernehmenKnopf, &QAbstractButton::clicked, this, [this] {
        JSONWert::Objekt felder;
        for (const QString& k : auswahl())
            if (const auto w = m_nachricht.proposedPatch->fields.wert(k)) felder.setzen(k, *w);
        if (felder.empty() || !m_uebernehmen) return;
        m_arbeitet = true;
        aktivZeigen();
        m_uebernehmen(felder, [karte = QPointer(this)](bool) {
            if (!karte) return;
            karte->m_arbeitet = false;
            karte->aktivZeigen();
        });
    });
    auto* verwerfen = new KartenVerwerfen(text(QStringLiteral("verwerfen")), block);
    verwerfen->setObjectName(QStringLiteral("vorschlagVerwerfen"));
    // Bordered, tinted in the quiet text colour.
    knopfStil(verwerfen, KnopfArt::umrandet);
    knopfFarbeBinden(verwerfen, RivurFarbe::textLeise);
    verwerfen->setCursor(Qt::PointingHandCursor);
    verwerfen->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    connect(verwerfen, &QPushButton::clicked, this, [this] {
        if (!m_verwerfen) return;
        m_arbeitet = true;
        aktivZeigen();
        m_verwerfen([karte = QPointer(this)] {
            if (!karte) return;
            karte->m_arbeitet = false;
            karte->aktivZeigen();
        });
    });
    kl->addWidget(m_uebernehmenKnopf);
    kl->addWidget(verwerfen);
    l->anfuegen(kl);
    aussen->addWidget(block);
    knopfZeigen();
}

void ChatVorschlagKarte::umschalten(const QString& key) {
    if (m_gewaehlt.contains(key))
        m_gewaehlt.remove(key);
    else
        m_gewaehlt.insert(key);
    knopfZeigen();
}

void ChatVorschlagKarte::knopfZeigen(bool blenden) {
    // Each row's state and symbol: decided (disabled and dimmed), ticked or open.
    for (auto it = m_zeilen.begin(); it != m_zeilen.end(); ++it) {
        auto* reihe = static_cast<FeldZeile*>(it.value());
        const QString& k = it.key();
        const bool fertig = entschieden(k);
        const bool an = m_gewaehlt.contains(k);
        reihe->setCheckable(!fertig);
        reihe->setChecked(!fertig && an);
        reihe->setEnabled(!fertig);
        reihe->setzeDeckkraft(fertig ? entschiedenDeckkraft : 1);
        const QString symbol = fertig ? QStringLiteral("checkmark.circle.fill")
                               : an   ? QStringLiteral("checkmark.square.fill")
                                      : QStringLiteral("square");
        const Farbe& farbe = fertig ? erfolgGedimmt : an ? RivurFarbe::text : RivurFarbe::textBlass;
        // The symbol is replaced in place: on a tick the new one fades in.
        reihe->setzeSymbol(symbol, farbe, blenden && !reihe->symbol().isEmpty());
    }
    if (m_uebernehmenKnopf) {
        m_uebernehmenKnopf->setText(uebernehmenText());
        m_uebernehmenKnopf->setEnabled(!auswahl().isEmpty());
        m_uebernehmenKnopf->updateGeometry();
    }
}

void ChatVorschlagKarte::fehltBauen(ChatSaeule* aussen, QWidget* eltern) {
    const QList<ChatFehlendesFeld>& fehlende = *m_nachricht.proposedPatch->missingFields;
    int offen = 0, pflicht = 0;
    for (const ChatFehlendesFeld& f : fehlende)
        if (!entschieden(f.field)) {
            ++offen;
            if (f.severity == u"must") ++pflicht;
        }
    auto* block = new QWidget(eltern);
    block->setObjectName(QStringLiteral("fehltBlock"));
    auto* l = new QVBoxLayout(block);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(zeile(text(QStringLiteral("fehlt")), mittel(Textstil::fussnote), RivurFarbe::textLeise, block));
    kopf->addStretch(1);
    QString zahl = text(QStringLiteral("offen"), {{QStringLiteral("offen"), QString::number(offen)},
                                                  {QStringLiteral("gesamt"), QString::number(fehlende.size())}});
    if (pflicht > 0)
        zahl += QStringLiteral(" · ") +
                text(QStringLiteral("pflichtOffen"), {{QStringLiteral("anzahl"), QString::number(pflicht)}});
    auto* zaehler = zeile(zahl, RivurSchrift::fussnote, pflicht > 0 ? RivurFarbe::fehler : RivurFarbe::textBlass, block,
                          QStringLiteral("fehltZaehler"));
    zaehler->setWordWrap(false);
    kopf->addWidget(zaehler);
    l->addLayout(kopf);
    for (const ChatFehlendesFeld& f : fehlende) {
        const bool gefuellt = entschieden(f.field);
        auto* reihe = new ChatTafel(RivurFarbe::karte, 10, false, block);
        reihe->setObjectName(QStringLiteral("fehlt-") + f.field);
        if (gefuellt) durchsichtig(reihe, 0.6);
        auto* rl = new QVBoxLayout(reihe);
        rl->setContentsMargins(10, 10, 10, 10);
        rl->setSpacing(6);
        auto* titel = new QHBoxLayout;
        titel->setSpacing(8);
        if (gefuellt) {
            auto* haken = new Sinnbild(QStringLiteral("checkmark"), QFontMetrics(RivurSchrift::klein()).height(),
                                       RivurFarbe::erfolg, reihe);
            haken->setObjectName(QStringLiteral("fehltHaken-") + f.field);
            titel->addWidget(haken, 0, Qt::AlignTop);
        }
        titel->addWidget(zeile(beschriftung(f.field, m_katalog), mittel(Textstil::untertitel), RivurFarbe::text, reihe),
                         1);
        const Farbe& stufenFarbe = f.severity == u"must"     ? RivurFarbe::fehler
                                   : f.severity == u"should" ? RivurFarbe::warnung
                                                             : RivurFarbe::textLeise;
        const QString stufe = m_katalog.objektChat ? m_katalog.objektChat->stufe(f.severity) : f.severity;
        auto* etikett = new StandEtikett(stufe, stufenFarbe, false, reihe);
        etikett->setObjectName(QStringLiteral("fehltStufe-") + f.field);
        etikett->setAccessibleName(stufe);
        titel->addWidget(etikett, 0, Qt::AlignTop);
        rl->addLayout(titel);
        if (f.hint && !f.hint->isEmpty())
            rl->addWidget(zeile(*f.hint, RivurSchrift::fussnote, RivurFarbe::textBlass, reihe));
        if (gefuellt) {
            l->addWidget(reihe);
            continue;
        }
        auto* eingabe = new QHBoxLayout;
        eingabe->setSpacing(8);
        const QString feld = f.field;
        if (f.inputType == QStringLiteral("enum") && f.options && !f.options->isEmpty()) {
            auto* wahl = new QComboBox(reihe);
            wahl->setObjectName(QStringLiteral("fehltWahl-") + feld);
            // The kit's drop-down, its label in the text colour.
            knopfFarbeBinden(wahl, RivurFarbe::text);
            wahl->setFont(RivurSchrift::klein());
            wahl->setMinimumHeight(36);
            wahl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            wahl->setAccessibleName(text(QStringLiteral("waehlen")));
            wahl->addItem(text(QStringLiteral("waehlen")), QString());
            for (const QString& o : *f.options) wahl->addItem(optionsText(feld, o, m_katalog), o);
            const int stelle = wahl->findData(m_werte.value(feld));
            wahl->setCurrentIndex(std::max(stelle, 0));
            connect(wahl, &QComboBox::currentIndexChanged, this, [this, wahl, feld, f] {
                m_werte.insert(feld, wahl->currentData().toString());
                if (auto* k = m_pruefKnopf.value(feld)) k->setEnabled(eingabeWert(f, m_werte.value(feld)).has_value());
            });
            eingabe->addWidget(wahl, 1);
        } else {
            auto* feldEingabe = new QLineEdit(m_werte.value(feld), reihe);
            feldEingabe->setObjectName(QStringLiteral("fehltEingabe-") + feld);
            feldEingabe->setPlaceholderText(f.suggestion ? *f.suggestion : text(QStringLiteral("eintragen")));
            feldEingabe->setFont(RivurSchrift::klein());
            feldEingabe->setMinimumHeight(36);
            feldEingabe->setAccessibleName(beschriftung(feld, m_katalog));
            connect(feldEingabe, &QLineEdit::textEdited, this, [this, feld, f](const QString& t) {
                m_werte.insert(feld, t);
                if (auto* k = m_pruefKnopf.value(feld)) k->setEnabled(eingabeWert(f, t).has_value());
            });
            connect(feldEingabe, &QLineEdit::returnPressed, this, [this, f] { fehltUebernehmen(f); });
            eingabe->addWidget(feldEingabe, 1);
        }
        auto* pruef = new RivurKnopf(RivurKnopf::Stil::druck, QString(), *m_uhr, reihe);
        pruef->setObjectName(QStringLiteral("fehltUebernehmen-") + feld);
        pruef->setzeSymbol(QStringLiteral("checkmark"));
        pruef->setFixedSize(36, 36);
        knopfStil(pruef, KnopfArt::umrandet);
        knopfFarbeBinden(pruef, RivurFarbe::textLeise);
        knopfBenennen(pruef, beschriftung(feld, m_katalog) + QStringLiteral(" übernehmen"));
        pruef->setEnabled(eingabeWert(f, m_werte.value(feld)).has_value());
        connect(pruef, &QAbstractButton::clicked, this, [this, f] { fehltUebernehmen(f); });
        m_pruefKnopf.insert(feld, pruef);
        eingabe->addWidget(pruef);
        rl->addLayout(eingabe);
        l->addWidget(reihe);
    }
    aussen->addWidget(block);
}

void ChatVorschlagKarte::fehltUebernehmen(const ChatFehlendesFeld& feld) {
    const auto wert = eingabeWert(feld, m_werte.value(feld.field));
    if (!wert || m_arbeitet || m_laeuft || !m_uebernehmen) return;
    m_arbeitet = true;
    aktivZeigen();
    m_uebernehmen(JSONWert::Objekt{{feld.field, *wert}}, [karte = QPointer(this), key = feld.field](bool ok) {
        if (!karte) return;
        if (ok) karte->m_werte.remove(key);
        karte->m_arbeitet = false;
        karte->aktivZeigen();
    });
}
