/*
 * Draws and drives a picker of side-by-side segments with a pill behind the chosen one. The
 * segment boundaries are computed for the adopted width m_breite and cached; painting, hit testing
 * and pill placement all read them, and the geometry readers first take over a changed width. The
 * pill's left and right edges are two separate animated values, so a choice by mouse or key
 * stretches the pill on its way, while a selection set from code, new options or a new width place
 * it at once. Assistive technology sees the options as a list of tabs.
 */
#include "design/AuswahlPille.h"

#include "design/Symbole.h"

#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Takt.h"
#include "kern/Baender.h"
#include "kern/Uhr.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include <cmath>

namespace {
// The edge leading the move runs on kSchnell and the trailing one on kLangsam.
const Animation kSchnell{Feder{0.26, 0.9}};
const Animation kLangsam{Feder{0.42, 0.9}};

// One option for assistive technology: a tab with its title, selected when chosen.
class OptionZugang : public QAccessibleInterface {
public:
    OptionZugang(AuswahlPille* pille, int index) : m_pille(pille), m_index(index) {}
    // The interface can outlive what it describes: m_pille turns null when the widget is
    // destroyed, and index 2 becomes invalid once only two options are left.
    bool isValid() const override { return m_pille && m_index < m_pille->optionen().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_pille->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_pille); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? m_pille->optionen()[m_index].titel : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The option's rectangle is in widget coordinates, while accessibility clients expect screen
    // coordinates.
    QRect rect() const override {
        const QRect r = m_pille->optionsRechteck(m_index).toRect();
        return QRect(m_pille->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.selected = isValid() && m_pille->optionen()[m_index].wert == m_pille->auswahl();
        return s;
    }

private:
    QPointer<AuswahlPille> m_pille;
    int m_index;
};

class PillenZugang : public QAccessibleWidget {
public:
    explicit PillenZugang(AuswahlPille* pille) : QAccessibleWidget(pille, QAccessible::PageTabList) {}
    ~PillenZugang() override { loslassen(); }
    int childCount() const override { return int(pille()->optionen().size()); }
    // The children are built on first request and again only when their number changes. Each one
    // reads title and value through its index, so new options in the same number need no rebuild.
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= childCount()) return nullptr;
        if (m_kinder.size() != childCount()) {
            loslassen();
            for (int k = 0; k < childCount(); ++k) {
                auto* z = new OptionZugang(pille(), k);
                m_kinder.append(QAccessible::registerAccessibleInterface(z));
            }
        }
        return QAccessible::accessibleInterface(m_kinder[i]);
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == kind) return i;
        return -1;
    }

private:
    // Registered interfaces belong to Qt's accessibility cache and would stay there after this
    // object is gone, so they are deleted by id, here and from the destructor.
    void loslassen() const {
        for (auto id : std::as_const(m_kinder)) QAccessible::deleteAccessibleInterface(id);
        m_kinder.clear();
    }
    AuswahlPille* pille() const { return static_cast<AuswahlPille*>(widget()); }
    mutable QList<QAccessible::Id> m_kinder;
};

// Assistive technology hears of a new selection.
void auswahlMelden(AuswahlPille* pille) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent ereignis(pille, QAccessible::Selection);
    QAccessible::updateAccessibility(&ereignis);
}

// The class name check is what makes the static_cast valid. Answering nullptr leaves other objects
// to Qt's remaining factories.
QAccessibleInterface* pillenFabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("AuswahlPille") && objekt && objekt->isWidgetType())
        return new PillenZugang(static_cast<AuswahlPille*>(objekt));
    return nullptr;
}
}  // namespace

AuswahlPille::AuswahlPille(QList<Option> optionen, QVariant auswahl, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_optionen(std::move(optionen)), m_auswahl(std::move(auswahl)), m_uhr(&uhr) {
    // Both edges are asked, since they move at different speeds and one can come to rest before
    // the other.
    m_takt = new Takt(this, [this] { return m_links.laeuft(*m_uhr) || m_rechts.laeuft(*m_uhr); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    static const bool fabrik = [] {
        QAccessible::installFactory(pillenFabrik);
        return true;
    }();
    Q_UNUSED(fabrik);
}

// The cache in grenzen is keyed by width, font size and option count, so other titles in the same
// number would pass as current. The width -1 forces a new calculation, and must be set before
// pillePlatzieren reads the boundaries.
void AuswahlPille::setzeOptionen(QList<Option> optionen) {
    m_optionen = std::move(optionen);
    m_grenzenBreite = -1;
    pillePlatzieren(m_auswahl, false, true);
    updateGeometry();
}

// Setting the value already held does nothing, so a listener that writes the same value back
// causes no further signal. The pill is in place before listeners hear of the change.
void AuswahlPille::setzeAuswahl(const QVariant& wert) {
    if (wert == m_auswahl) return;
    m_auswahl = wert;
    Darstellung::aktuell().haptik(Haptik::auswahl);
    pillePlatzieren(m_auswahl, false, true);
    emit auswahlGeaendert(m_auswahl);
}

void AuswahlPille::waehlen(const QVariant& wert) {
    // Must run while m_auswahl still holds the old value: it places the pill at the current
    // selection at once, which after the change would be the target, leaving no way to animate.
    breiteAbgleichen();
    if (wert == m_auswahl) return;
    const int vorher = index(m_auswahl);
    m_auswahl = wert;
    Darstellung::aktuell().haptik(Haptik::auswahl);
    auswahlMelden(this);
    emit auswahlGeaendert(m_auswahl);
    // A listener that keeps its own value (a choice that only starts a save) has put the
    // selection back inside the signal: the pill then stays where that put it.
    if (m_auswahl != wert) return;
    pillePlatzieren(wert, true, vorher < index(wert));
}

// Const because the geometry readers are const and may be the first to notice a new width. A
// hidden widget that was never resized reports only a default width, which is not taken over.
void AuswahlPille::breiteAbgleichen() const {
    // A hidden widget gets its resize event only when shown; the width counts as reported
    // as soon as it is read.
    if (width() == m_breite || (!testAttribute(Qt::WA_Resized) && !isVisible())) return;
    auto* selbst = const_cast<AuswahlPille*>(this);
    // Stored before placing the pill: pillePlatzieren comes back here through segmentLinks, and
    // only the now equal widths end that recursion.
    selbst->m_breite = width();
    selbst->pillePlatzieren(m_auswahl, false, true);
}

const QList<qreal>& AuswahlPille::grenzen() const {
    const QFont voll = optionsSchrift(true);
    if (m_grenzenBreite == m_breite && m_grenzenGroesse == voll.pixelSize() &&
        m_grenzen.size() == m_optionen.size() + 1)
        return m_grenzen;
    m_grenzenBreite = m_breite;
    m_grenzenGroesse = voll.pixelSize();
    m_grenzen.clear();
    const qsizetype n = m_optionen.size();
    if (n == 0) return m_grenzen;
    const qreal platz = std::max<qreal>(0, m_breite - 2 * innen);
    const qreal gleich = platz / n;
    // What each title needs at its full size, with room beside it.
    const QFontMetricsF fm(voll);
    QList<qreal> noetig;
    qreal summe = 0;
    bool schrumpft = false;
    for (const auto& o : m_optionen) {
        const qreal w = o.symbol.isEmpty() && !o.titel.isEmpty() ? fm.horizontalAdvance(o.titel) : 0;
        schrumpft = schrumpft || w > gleich - 8;
        noetig.append(w + 16);
        summe += noetig.last();
    }
    const bool nachTiteln = schrumpft && summe <= platz;
    qreal x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        m_grenzen.append(x);
        x += nachTiteln ? noetig[i] + (platz - summe) / n : gleich;
    }
    // The last boundary is the usable width itself, so rounding in the running sum cannot leave a
    // gap at the end.
    m_grenzen.append(platz);
    return m_grenzen;
}

// An index outside the options answers 0. An empty picker thus gets a pill of width 0, which
// paintEvent skips.
qreal AuswahlPille::segmentBreite(int i) const {
    breiteAbgleichen();
    if (i < 0 || i >= m_optionen.size()) return 0;
    const QList<qreal>& g = grenzen();
    return g[i + 1] - g[i];
}

qreal AuswahlPille::segmentLinks(int i) const {
    breiteAbgleichen();
    if (i < 0 || i >= m_optionen.size()) return 0;
    return grenzen()[i];
}

// An unknown value falls back to 0, so the pill rests on the first option although no label is
// drawn as chosen.
int AuswahlPille::index(const QVariant& wert) const {
    for (int i = 0; i < m_optionen.size(); ++i)
        if (m_optionen[i].wert == wert) return i;
    return 0;
}

qreal AuswahlPille::links() const {
    breiteAbgleichen();
    return m_links.wert(*m_uhr);
}

qreal AuswahlPille::rechts() const {
    breiteAbgleichen();
    return m_rechts.wert(*m_uhr);
}

// The edges move independently, so the width is held at 0 should the left one pass the right.
QRectF AuswahlPille::pille() const {
    const qreal b = std::max<qreal>(0, rechts() - links());
    return QRectF(innen + links(), (height() - pillenHoehe) / 2, b, pillenHoehe);
}

QRectF AuswahlPille::optionsRechteck(int i) const {
    return QRectF(innen + segmentLinks(i), innen, segmentBreite(i), height() - 2 * innen);
}

// nachHinten means a move towards higher indexes. From the first to the third of 100-wide
// segments, the right edge hurries from 100 to 300 while the left follows from 0 to 200, so the
// pill is wider than a segment on the way.
void AuswahlPille::pillePlatzieren(const QVariant& wert, bool animiert, bool nachHinten) {
    const int i = index(wert);
    const qreal l = segmentLinks(i);
    const qreal r = l + segmentBreite(i);
    if (!animiert) {
        // Put in place at once: one repaint, and no frame clock that would wake the thread a
        // frame later for nothing.
        m_links.setzen(l);
        m_rechts.setzen(r);
        update();
        return;
    }
    // With reduced motion both edges share one animation, so neither runs ahead.
    if (Bewegung::reduziert()) {
        const Animation a = Bewegung::angepasst(Bewegung::sanft(), true);
        m_rechts.animieren(r, a, *m_uhr);
        m_links.animieren(l, a, *m_uhr);
    } else {
        m_rechts.animieren(r, nachHinten ? kSchnell : kLangsam, *m_uhr);
        m_links.animieren(l, nachHinten ? kLangsam : kSchnell, *m_uhr);
    }
    m_takt->anstossen();
}

QFont AuswahlPille::optionsSchrift(bool gewaehlt) {
    // The text size is capped at the largest ordinary step.
    const auto groesse = std::min(Darstellung::aktuell().textgroesse(), Textgroesse::xxl);
    QFont f = RivurSchrift::stil(Textstil::untertitel, gewaehlt ? QFont::DemiBold : QFont::Medium);
    f.setPixelSize(qRound(11 * Darstellung::faktor(groesse)));
    return f;
}

int AuswahlPille::beschriftungsGroesse() const {
    // One size for every option, the largest at which each title fits its segment in the chosen
    // weight (so that choosing does not change it), down to 85 % of the full size.
    const QFont voll = optionsSchrift(true);
    qreal skala = 1;
    const QFontMetricsF fm(voll);
    for (int i = 0; i < m_optionen.size(); ++i) {
        const auto& o = m_optionen[i];
        if (!o.symbol.isEmpty() || o.titel.isEmpty()) continue;
        const qreal platz = segmentBreite(i) - 8;
        const qreal w = fm.horizontalAdvance(o.titel);
        if (w > platz && w > 0) skala = std::min(skala, platz / w);
    }
    // A title 100 wide with room for 92 gives 0.92; at 11 pixels that is 10.12, rounded down to 10
    // so that it does not overrun. A title still too long at the smallest scale is elided in
    // paintEvent.
    return std::max(1, int(std::floor(voll.pixelSize() * std::max<qreal>(kleinsteSkala, skala))));
}

QColor AuswahlPille::pillenFarbe() { return RivurFarbe::karte.jetzt(); }

QColor AuswahlPille::pillenRand() {
    return Darstellung::aktuell().dunkel() ? RivurFarbe::text.mit(0.22) : RivurFarbe::linie.jetzt();
}

// The widest option sets the width for all: with a widest title of 60, three options ask for 3 *
// 84 plus the insets.
QSize AuswahlPille::sizeHint() const {
    qreal breit = 0;
    for (const auto& o : m_optionen)
        breit = std::max(breit, o.symbol.isEmpty() ? QFontMetricsF(optionsSchrift(true)).horizontalAdvance(o.titel) + 24
                                                   : qreal(44));
    return {int(std::ceil(breit * std::max<qsizetype>(1, m_optionen.size()) + 2 * innen)), 44};
}

// At this width the titles' needs fit the usable width in grenzen, so none has to shrink. The 16
// per title must stay in step with the 16 there.
int AuswahlPille::volleBreite() const {
    // As `grenzen` measures the titles for their own widths.
    const QFontMetricsF fm(optionsSchrift(true));
    qreal summe = 2 * innen;
    for (const auto& o : m_optionen) summe += (o.symbol.isEmpty() ? fm.horizontalAdvance(o.titel) : qreal(20)) + 16;
    return int(std::ceil(summe));
}

QSize AuswahlPille::minimumSizeHint() const {
    // Symbols keep a segment of at least 36 (the symbol and its insets, the pill around it);
    // titles give way down to their smallest size.
    const bool nurSymbole = !m_optionen.isEmpty() && std::all_of(m_optionen.begin(), m_optionen.end(),
                                                                 [](const Option& o) { return !o.symbol.isEmpty(); });
    return {int(2 * innen + (nurSymbole ? 36 * m_optionen.size() : 44)), 44};
}

void AuswahlPille::resizeEvent(QResizeEvent*) { breiteAbgleichen(); }

// Neighbouring rectangles share their boundary, and a point exactly on it goes to the lower index.
// Outside all options the answer is -1.
int AuswahlPille::optionBei(const QPointF& p) const {
    for (int i = 0; i < m_optionen.size(); ++i)
        if (optionsRechteck(i).contains(p)) return i;
    return -1;
}

void AuswahlPille::mousePressEvent(QMouseEvent* e) {
    m_gedrueckt = e->button() == Qt::LeftButton ? optionBei(e->position()) : -1;
}

void AuswahlPille::mouseReleaseEvent(QMouseEvent* e) {
    const int i = optionBei(e->position());
    // A choice needs press and release on the same option, so sliding off before release cancels
    // it. The check i >= 0 matters because both values are -1 when press and release miss.
    if (e->button() == Qt::LeftButton && i >= 0 && i == m_gedrueckt) waehlen(m_optionen[i].wert);
    m_gedrueckt = -1;
}

void AuswahlPille::keyPressEvent(QKeyEvent* e) {
    if (m_optionen.isEmpty()) return QWidget::keyPressEvent(e);
    // Searched here rather than with index(), which would report an unknown selection as 0. From
    // -1, Left and Right both lead to the first option.
    int i = -1;
    for (int k = 0; k < m_optionen.size() && i < 0; ++k)
        if (m_optionen[k].wert == m_auswahl) i = k;
    const int letzte = int(m_optionen.size()) - 1;
    int ziel;
    switch (e->key()) {
    case Qt::Key_Left: ziel = std::max(0, i - 1); break;
    case Qt::Key_Right: ziel = i < 0 ? 0 : std::min(letzte, i + 1); break;
    case Qt::Key_Home: ziel = 0; break;
    case Qt::Key_End: ziel = letzte; break;
    default: return QWidget::keyPressEvent(e);
    }
    // The arrows stop at the ends: there the target is the current value, and waehlen returns
    // without a signal.
    waehlen(m_optionen[ziel].wert);
}

void AuswahlPille::focusInEvent(QFocusEvent* e) {
    // The focus ring is part of pilleMalen, so gaining or losing focus needs a repaint.
    update();
    QWidget::focusInEvent(e);
}

void AuswahlPille::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}

void AuswahlPille::pilleMalen(QPainter& p, const QRectF& pil) const {
    const QPainterPath form = kapsel(pil);
    // Shadow: blur radius 6, 2 down, built from soft layers that together reach the
    // shadow colour's own alpha where they all overlap, and fade outwards.
    const QColor schatten = RivurFarbe::schatten.jetzt();
    if (schatten.alpha() > 0) {
        constexpr int lagen = 6;
        // Six stacked layers of this alpha add up to the shadow's own: for 0.3 each gets about
        // 0.058, since 1 - 0.942^6 is 0.3.
        const double lage = 1 - std::pow(1 - schatten.alphaF(), 1.0 / lagen);
        for (int i = lagen; i >= 1; --i) {
            QColor c = schatten;
            c.setAlpha(std::max(1, int(lage * 255)));  // rounded down: eight bits per layer add up
            p.fillPath(kapsel(pil.translated(0, 2).adjusted(-i * 0.5, -i * 0.5, i * 0.5, i * 0.5)), c);
        }
    }
    p.fillPath(form, pillenFarbe());
    p.strokePath(form, QPen(pillenRand(), 1));
    if (hasFocus()) p.strokePath(kapsel(pil.adjusted(-1, -1, 1, 1)), QPen(RivurFarbe::gold.mit(0.6), 2));
}

void AuswahlPille::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A picker that takes no choice (a save running) is dimmed as a whole.
    if (!isEnabled()) p.setOpacity(0.5);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    RivurGlas::malen(p, kapsel(r));

    const QRectF pil = pille();
    if (pil.width() > 0)
        Baender::inBaendern(
            p, rect(), [&] { pilleMalen(p, pil); }, RivurGlas::glasBand);

    // Determined once for all labels, so they share one size whichever is chosen.
    const int groesse = beschriftungsGroesse();
    for (int i = 0; i < m_optionen.size(); ++i) {
        const bool an = m_optionen[i].wert == m_auswahl;
        const QRectF o = optionsRechteck(i);
        if (!m_optionen[i].symbol.isEmpty()) {
            const qreal seite = std::min<qreal>(16, std::min(o.width(), o.height()) - 8);
            const QRectF r(o.center().x() - seite / 2, o.center().y() - seite / 2, seite, seite);
            Symbole::malen(p, r, m_optionen[i].symbol, an ? RivurFarbe::text.jetzt() : RivurFarbe::textLeise.jetzt());
            continue;
        }
        QFont f = optionsSchrift(an);
        f.setPixelSize(groesse);
        p.setFont(f);
        p.setPen(an ? RivurFarbe::text.jetzt() : RivurFarbe::textLeise.jetzt());
        // The 8 matches the margin in beschriftungsGroesse, so only titles that do not fit even at
        // the smallest size are cut.
        const QString t = QFontMetricsF(f).elidedText(m_optionen[i].titel, Qt::ElideRight, o.width() - 8);
        p.drawText(o, Qt::AlignCenter | Qt::TextSingleLine, t);
    }
}

void AuswahlPille::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A change of appearance can alter the text size and with it the size hints, so the layout is
    // told as well as the painting.
    if (Darstellung::istWechsel(e)) {
        updateGeometry();
        update();
    }
}
