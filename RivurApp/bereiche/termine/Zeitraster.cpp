/*
 * Lays appointments out as blocks in day columns and turns mouse input into callbacks for opening,
 * creating, moving and resizing. setzen builds the columns; the canvas widget then passes its
 * paint and mouse events to Zeitraster. A press is recorded with the block it hit, a movement past
 * a small threshold makes it a drag, and the release or a cancel ends it. Block geometry comes
 * from rechteck(), which includes the running drag, and painting only adds the glide between
 * snapped steps. The grid does not change appointments itself: a new time shows once setzen brings
 * it.
 */
#include "bereiche/termine/Zeitraster.h"

#include "bereiche/termine/KalenderZugang.h"
#include "bereiche/termine/TerminBlock.h"
#include "design/Beschriftung.h"
#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"
#include "kern/Baender.h"
#include "kern/DatumText.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStaticText>
#include <QStyleHints>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Halves away from zero.
double runden(double x) { return std::round(x); }

// A translucent fill in bands of `Baender::zeilen` device rows (see kern/Baender.h): a week's
// weekend columns and column separators, drawn whole, each went to Qt's thread pool at every drag
// step.
void baenderFuellen(QPainter& maler, const QRectF& r, const QColor& farbe) {
    // The band height is fixed in device rows, so at a ratio of 2 a band is half as many points
    // high. The last band is cut at the rectangle's bottom edge, and an empty rectangle, as from
    // an intersection without overlap, paints nothing.
    const double dpr = maler.device() ? maler.device()->devicePixelRatioF() : 1.0;
    const double band = Baender::zeilen / dpr;
    for (double y = r.top(); y < r.bottom(); y += band)
        maler.fillRect(QRectF(r.left(), y, r.width(), std::min(band, r.bottom() - y)), farbe);
}

bool gleicherTag(const Kalenderrechnung& r, const QDateTime& a, const QDateTime& b) {
    return r.tagesbeginn(a) == r.tagesbeginn(b);
}

}  // namespace

// The canvas inside the scroll view: 12 above, 24 hours of 52 points, 24 below.
class ZeitrasterFlaeche : public QWidget {
public:
    explicit ZeitrasterFlaeche(Zeitraster& raster) : QWidget(&raster), m_raster(raster) {
        setObjectName(QStringLiteral("zeitrasterFlaeche"));
        // Without tracking, moves arrive only while a button is held, and the cursor could not
        // change over a block's edge.
        setMouseTracking(true);
        // The click has to bring the keyboard focus, or Escape would not reach keyPressEvent
        // during a drag.
        setFocusPolicy(Qt::ClickFocus);
        setFixedHeight(int(Zeitraster::obenRand + Zeitraster::leinwandHoehe + Zeitraster::untenRand));
        setAccessibleName(QStringLiteral("Kalender"));
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter maler(this);
        m_raster.malen(maler, e->rect());
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // The older press drops out and the new one takes the second slot.
        m_druecke = {m_druecke[1], e->timestamp()};
        m_raster.druecken(e->position());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The first click of the pair fell elsewhere: on the month grid, which opened this day
        // under the pointer. A month day has no hour to take from the pointer.
        if (e->button() == Qt::LeftButton && !ersterKlickHier(e->timestamp())) {
            // The pair's own press may already be noted here; dropping it keeps the coming release
            // from opening or creating something as well.
            m_raster.abbrechen();
            if (m_raster.m_rueckrufe.neuOhneZeit) m_raster.m_rueckrufe.neuOhneZeit();
            return;
        }
        // Qt's base handler passes the event on to mousePressEvent, so the second press of an
        // ordinary double click is recorded like a first one and can start a drag.
        QWidget::mouseDoubleClickEvent(e);
    }
    void showEvent(QShowEvent* e) override {
        // A press from an earlier showing must not pass for the first click of a pair.
        m_druecke = {};
        QWidget::showEvent(e);
    }

private:
    // Whether a press here came before this double click, within its interval (whether or not
    // Qt also handed the double click's own press here, which bears its time).
    bool ersterKlickHier(quint64 zeit) const {
        const quint64 spanne = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // Zero marks an empty slot, and the strict comparison leaves out the double click's own
        // press. With an interval of 400 and presses at 10000 and 10250, a double click at 10250
        // skips the second and accepts the first, 250 earlier. One slot would not do, as the own
        // press could fill it.
        return std::any_of(m_druecke.begin(), m_druecke.end(),
                           [&](quint64 d) { return d != 0 && d < zeit && zeit - d <= spanne; });
    }
    void mouseMoveEvent(QMouseEvent* e) override { m_raster.bewegen(e->position(), e->buttons() & Qt::LeftButton); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) m_raster.loslassen(e->position());
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Escape is taken only during a drag; otherwise it goes on to the base class, so a
        // surrounding widget can still use it.
        if (e->key() == Qt::Key_Escape && m_raster.ziehtGerade()) {
            m_raster.abbrechen();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        m_raster.abbrechen();
        QWidget::focusOutEvent(e);
    }
    bool event(QEvent* e) override {
        // Once the grab is gone the release may go elsewhere, and without this the drag would stay
        // active.
        if (e->type() == QEvent::UngrabMouse) m_raster.abbrechen();
        return QWidget::event(e);
    }

    Zeitraster& m_raster;
    std::array<quint64, 2> m_druecke{};  // the times of the last two presses since it was shown
};

// The row of the week's days above the canvas.
class ZeitrasterKopf : public QWidget {
public:
    explicit ZeitrasterKopf(Zeitraster& raster) : QWidget(&raster), m_raster(raster) {
        setObjectName(QStringLiteral("zeitrasterKopf"));
    }
    void setzen(const QList<QDateTime>& tage, const Kalenderrechnung& r, const QDateTime& jetzt) {
        // Compared before the fields are overwritten below. setzeJetzt also comes through here
        // with unchanged days, and then the names are kept.
        if (tage != m_tage || r.zeitzone() != m_rechnung.zeitzone()) {
            m_namen.clear();
            for (const QDateTime& t : tage) m_namen.append(DatumText::wochentagKurz(t, r.zeitzone()));
        }
        m_tage = tage;
        m_rechnung = r;
        m_jetzt = jetzt;
        // The height follows the fonts, which is why changeEvent calls setzen again after an
        // appearance change. Labels 15 and numbers 25 high give 8 + 15 + 2 + 25 + 8 = 58;
        // paintEvent places its text by the same parts.
        const QFontMetricsF a(RivurSchrift::etikett());
        const QFontMetricsF b(RivurSchrift::stil(Textstil::titel3));
        setFixedHeight(int(std::ceil(8 + a.height() + 2 + b.height() + 8)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::TextAntialiasing);
        const int n = int(m_tage.size());
        // The width comes from the canvas, not from this row: a scroll bar beside the canvas makes
        // it narrower, and the headings would drift off their columns.
        const double w = Zeitraster::spaltenBreite(m_raster.flaeche().width(), n);
        const QFont oben = RivurSchrift::etikett();
        const QFontMetricsF om(oben);
        for (int i = 0; i < n; ++i) {
            const QDateTime& tag = m_tage[i];
            const QRectF zelle(Zeitraster::rinne + i * w, 8, w, height() - 16);
            maler.setFont(oben);
            maler.setPen(RivurFarbe::textBlass.jetzt());
            maler.drawText(QRectF(zelle.left(), zelle.top(), w, om.height()), Qt::AlignHCenter | Qt::AlignTop,
                           m_namen.value(i));
            const bool heute = m_jetzt.isValid() && gleicherTag(m_rechnung, tag, m_jetzt);
            const QFont zahl = RivurSchrift::stil(Textstil::titel3, heute ? QFont::DemiBold : QFont::Normal);
            maler.setFont(zahl);
            maler.setPen((heute ? RivurFarbe::gold : RivurFarbe::text).jetzt());
            maler.drawText(QRectF(zelle.left(), zelle.top() + om.height() + 2, w, zelle.height() - om.height() - 2),
                           Qt::AlignHCenter | Qt::AlignTop,
                           QString::number(tag.toTimeZone(m_rechnung.zeitzone()).date().day()));
        }
    }

private:
    Zeitraster& m_raster;
    QList<QDateTime> m_tage;
    // The weekday names, made once per week shown.
    QStringList m_namen;
    Kalenderrechnung m_rechnung;
    QDateTime m_jetzt;
};

Zeitraster::Zeitraster(Uhr& uhr, QWidget* eltern) : QWidget(eltern), m_uhr(uhr) {
    kalenderZugangAnmelden();
    setObjectName(QStringLiteral("zeitraster"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_kopf = new ZeitrasterKopf(*this);
    m_linie = new Haarlinie(Qt::Horizontal, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("zeitrasterScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The canvas is stretched to the viewport's width but keeps its fixed height, so there is only
    // vertical scrolling.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_flaeche = new ZeitrasterFlaeche(*this);
    m_scroll->setWidget(m_flaeche);
    m_scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which switches the widget's background filling on.
    m_flaeche->setAutoFillBackground(false);
    // The filter swallows the wheel during a drag and notices when the viewport gets its size.
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->verticalScrollBar()->installEventFilter(this);
    // The scroll range may become known only after layout, so the first jump is tried again when
    // it changes.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { springenWennNoetig(); });
    l->addWidget(m_kopf);
    l->addWidget(m_linie);
    l->addWidget(m_scroll, 1);
    m_kopf->hide();
    m_linie->hide();
}

Zeitraster::~Zeitraster() = default;

QWidget& Zeitraster::flaeche() const { return *m_flaeche; }

void Zeitraster::setzen(QList<QDateTime> tage, const QList<Termin>& termine, const Kalenderrechnung& rechnung) {
    // Set first, because the day comparisons and minutes below are worked out with it.
    m_rechnung = rechnung;
    m_tage = std::move(tage);
    // An appointment goes into the column of the day it begins on. One that runs past midnight is
    // not repeated in the next column, and one that begins on none of the days is not shown.
    QList<Spalte> neu;
    neu.reserve(m_tage.size());
    for (const QDateTime& tag : m_tage) {
        Spalte s;
        s.tag = tag;
        for (const Termin& t : termine)
            if (gleicherTag(m_rechnung, t.beginn, tag)) s.termine.append(t);
        // Qt counts Monday as 1, so 6 and 7 are Saturday and Sunday.
        s.wochenende = tag.toTimeZone(m_rechnung.zeitzone()).date().dayOfWeek() >= 6;
        // The places stay while the column's appointments do.
        const auto alt = std::find_if(m_spalten.cbegin(), m_spalten.cend(),
                                      [&](const Spalte& a) { return a.tag == tag && a.termine == s.termine; });
        if (alt != m_spalten.cend()) {
            s.plaetze = alt->plaetze;
            s.lagen = alt->lagen;
        } else {
            // Start minutes and length are worked out once here, so that rechteck(), which runs
            // for blocks at each paint and mouse move, needs no date arithmetic. An appointment
            // from 09:30 to 10:15 gives 570 minutes and 2700 seconds.
            s.plaetze = Tagesraster::plaetze(s.termine);
            for (const Termin& t : s.termine)
                s.lagen.insert(t.id, {double(m_rechnung.minutenSeitMitternacht(t.beginn)),
                                      double(t.beginn.secsTo(t.wirksamesEnde()))});
        }
        neu.append(std::move(s));
    }
    // Replaced only now, since the loop above still searches the old columns for places to reuse.
    m_spalten = std::move(neu);
    // The texts are stored by id and checked only against the width, so a changed appointment
    // would otherwise keep its old text.
    m_texte.clear();
    // A dragged appointment that is gone ends its drag.
    auto da = [&](const QUuid& id) {
        return std::any_of(m_spalten.cbegin(), m_spalten.cend(), [&](const Spalte& s) {
            return std::any_of(s.termine.cbegin(), s.termine.cend(), [&](const Termin& t) { return t.id == id; });
        });
    };
    if ((m_gezogen && !da(*m_gezogen)) || (m_kantenZug && !da(m_kantenZug->first))) abbrechen();
    const bool mitKopf = m_tage.size() >= 2;
    m_kopf->setVisible(mitKopf);
    m_linie->setVisible(mitKopf);
    m_kopf->setzen(m_tage, m_rechnung, m_jetzt);
    m_flaeche->update();
    springenWennNoetig();
}

void Zeitraster::setzeJetzt(const QDateTime& jetzt) {
    if (jetzt == m_jetzt) return;
    m_jetzt = jetzt;
    m_kopf->setzen(m_tage, m_rechnung, m_jetzt);
    m_flaeche->update();
}

void Zeitraster::setzeLaedt(bool laedt) {
    if (laedt == m_laedt) return;
    m_laedt = laedt;
    m_flaeche->update();
}

// No days or one day take the whole width right of the gutter, which also avoids a division by
// zero. Seven days on 700 points beyond the gutter get 100 each.
double Zeitraster::spaltenBreite(double breite, int tage) { return (breite - rinne) / (tage < 2 ? 1 : tage); }

double Zeitraster::breite() const { return spaltenBreite(m_flaeche->width(), int(m_tage.size())); }

// The result is relative to the column's left edge and to midnight; rechteck() moves it onto the
// canvas. With 52 points an hour, 09:30 to 10:15 starts at 495 and is 37 high; ten minutes would
// be 8.7 and are raised to 24, less the gap of 2. Half of a column 100 wide gives a block 47 wide.
QRectF Zeitraster::platz(const QDateTime& beginn, const QDateTime& ende, const Rasterplatz& p, double w,
                         const Kalenderrechnung& rechnung) {
    const double m = rechnung.minutenSeitMitternacht(beginn);
    const double h = std::max(beginn.secsTo(ende) / 3600.0 * stunde, 24.0);
    return {p.links * w + 1, m / 60 * stunde + 1, std::max(p.breite * w - 3, 12.0), h - 2};
}

// The height is turned into minutes and 7.5 come off before the snapping, which pulls the result
// towards the earlier step: y 494 is 570 minutes and goes in as 562.5. Near the top the value
// handed over is negative, down to -7.5.
int Zeitraster::klickMinuten(double y) { return Kalenderrechnung::gerasterteMinuten(y / stunde * 60 - 7.5); }

// Without today among the days, or before 09:00 (540 minutes), the view starts at 7. Later it
// starts an hour before the current one, with that hour capped at 17: 09:20 gives 8, 14:30 gives
// 13 and 22:00 gives 16.
int Zeitraster::startStunde(const QList<QDateTime>& tage, const QDateTime& jetzt, const Kalenderrechnung& r) {
    const bool heute =
        std::any_of(tage.cbegin(), tage.cend(), [&](const QDateTime& t) { return gleicherTag(r, t, jetzt); });
    if (!heute) return 7;
    const int m = r.minutenSeitMitternacht(jetzt);
    if (m < 540) return 7;
    return std::min(m / 60, 17) - 1;
}

// Sideways the block moves by whole columns and stays within the days shown: from column 5 of 7,
// each 100 wide, a drag of 260 rounds to 3 columns and is clamped to 1, so 100. Up and down it
// moves in multiples of schritt, without a clamp here. A single day allows no sideways movement.
QPointF Zeitraster::zugVersatz(const QSizeF& versatz, int spalte, int tage, double w) {
    double s = 0;
    if (tage >= 2 && w > 0) s = std::clamp(runden(versatz.width() / w), double(-spalte), double(tage - 1 - spalte));
    return {s * w, runden(versatz.height() / schritt) * schritt};
}

// Gives the times an edge drag would lead to, and none for other appointments. The offset is
// turned from points into minutes, so 26 points down are 30 minutes.
std::optional<std::pair<QDateTime, QDateTime>> Zeitraster::vorschau(const Termin& t) const {
    if (!m_kantenZug || m_kantenZug->first != t.id) return std::nullopt;
    return m_rechnung.groesseGeaendert(t, m_kantenZug->second, m_kantenVersatz / stunde * 60);
}

// Edges can be dragged only with a real end after the start; an appointment without one can still
// be moved as a whole.
bool Zeitraster::griffe(const Termin& t) const { return darf(t) && t.ende && *t.ende > t.beginn; }

QRectF Zeitraster::rechteck(const Termin& t, int spalte) const {
    const double w = breite();
    const Spalte& s = m_spalten[spalte];
    // An appointment without a stored place takes the full column width.
    const Rasterplatz p = s.plaetze.value(t.id, Rasterplatz::voll());
    QRectF r;
    if (const auto v = vorschau(t)) {
        r = platz(v->first, v->second, p, w, m_rechnung);
    } else {
        // The same sums as in platz(), but from the stored minutes and seconds. The two must stay
        // alike, or a block would jump when an edge drag starts and the preview takes over.
        const Lage l = s.lagen.value(t.id);
        r = QRectF(p.links * w + 1, l.minuten / 60 * stunde + 1, std::max(p.breite * w - 3, 12.0),
                   std::max(l.sekunden / 3600 * stunde, 24.0) - 2);
    }
    r.translate(rinne + spalte * w, obenRand);
    // The snapped offset is part of the rectangle, so blockRechteck() and treffer() also see the
    // block where it is being dragged to.
    if (m_gezogen == t.id) r.translate(zugVersatz(m_versatz, spalte, int(m_tage.size()), w));
    return r;
}

std::optional<QRectF> Zeitraster::blockRechteck(const QUuid& id) const {
    for (int i = 0; i < m_spalten.size(); ++i)
        for (const Termin& t : m_spalten[i].termine)
            if (t.id == id) return rechteck(t, i);
    return std::nullopt;
}

std::optional<TerminBlock> Zeitraster::block(const QUuid& id) const {
    for (int i = 0; i < m_spalten.size(); ++i)
        for (const Termin& t : m_spalten[i].termine)
            if (t.id == id) {
                const bool aktiv = m_gezogen == t.id || (m_kantenZug && m_kantenZug->first == t.id);
                return TerminBlock{t, rechteck(t, i).height(), aktiv, vorschau(t)};
            }
    return std::nullopt;
}

std::optional<double> Zeitraster::jetztLinie() const {
    if (!m_jetzt.isValid()) return std::nullopt;
    // Gives the height on the canvas, margin included: 10:30 is 12 + 546 = 558. malen() works the
    // line out by the same sum.
    for (const QDateTime& tag : m_tage)
        if (gleicherTag(m_rechnung, tag, m_jetzt))
            return obenRand + m_rechnung.minutenSeitMitternacht(m_jetzt) / 60.0 * stunde;
    return std::nullopt;
}

// The column under a horizontal position, or -1 in the gutter, past the last column or without
// days. The width is checked before dividing, and since x is not left of the gutter, the cut to
// int rounds down.
int Zeitraster::spalteBei(double x) const {
    const double w = breite();
    if (m_tage.isEmpty() || w <= 0 || x < rinne) return -1;
    const int i = int((x - rinne) / w);
    return i < m_tage.size() ? i : -1;
}

std::optional<Zeitraster::Treffer> Zeitraster::treffer(const QPointF& punkt) const {
    // Front to back: the active block, then the others in reverse order of drawing.
    std::optional<Treffer> ergebnis;
    // Painting runs forwards through columns and appointments, so searching backwards finds the
    // block drawn later where two overlap.
    for (int i = int(m_spalten.size()) - 1; i >= 0 && !ergebnis; --i) {
        const auto& liste = m_spalten[i].termine;
        for (int j = int(liste.size()) - 1; j >= 0; --j) {
            const Termin& t = liste[j];
            const QRectF r = rechteck(t, i);
            if (!abgerundet(r, 6).contains(punkt) && !r.contains(punkt)) continue;
            Treffer tr{t, i, std::nullopt};
            if (griffe(t)) {
                // A third of the height, between 8 and 14, serves as grip at each edge. A block 22
                // high gets 8 and 8, which leaves 6 in the middle for moving it; from 42 on the
                // grips stay at 14.
                const double g = std::clamp(r.height() / 3, 8.0, 14.0);
                if (punkt.y() < r.top() + g)
                    tr.kante = Kalenderrechnung::Kante::oben;
                else if (punkt.y() > r.bottom() - g)
                    tr.kante = Kalenderrechnung::Kante::unten;
            }
            ergebnis = tr;
            break;
        }
    }
    return ergebnis;
}

// The hit is fixed at the press, with its own copy of the appointment, so a drag keeps its target
// when the pointer leaves the block or setzen replaces the columns.
void Zeitraster::druecken(const QPointF& punkt) { m_druck = Druck{punkt, treffer(punkt)}; }

void Zeitraster::bewegen(const QPointF& punkt, bool gedrueckt) {
    if (!gedrueckt || !m_druck) {
        const auto t = treffer(punkt);
        m_flaeche->setCursor(t && t->kante ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    // The press is kept even if the appointment may not be changed, so the release still opens it.
    if (!m_druck->treffer || !darf(m_druck->treffer->termin)) return;
    const Treffer& tr = *m_druck->treffer;
    const QPointF d = punkt - m_druck->punkt;
    const double weite = std::hypot(d.x(), d.y());
    if (tr.kante) {
        // The threshold holds only until the drag has begun. After that small distances count too,
        // so the edge can be brought back to where it was.
        if (!m_kantenZug && weite < 2) return;
        m_kantenZug = std::pair{tr.termin.id, *tr.kante};
        m_kantenVersatz = d.y();
        m_rastschritt = int(runden(d.y() / schritt));
    } else {
        if (!m_gezogen && weite < 4) return;
        m_gezogen = tr.termin.id;
        m_versatz = QSizeF(d.x(), d.y());
        const double w = breite();
        m_rastschritt = int((w > 0 ? runden(d.x() / w) : 0) * 1000 + runden(d.y() / schritt));
    }
    ziehenGeaendert();
}

void Zeitraster::loslassen(const QPointF& punkt) {
    // The press is taken out first, so each way through this method leaves none behind and a
    // callback finds none.
    const std::optional<Druck> druck = std::exchange(m_druck, std::nullopt);
    if (m_gezogen && druck && druck->treffer) {
        const Treffer tr = *druck->treffer;
        const double w = breite();
        const int n = int(m_tage.size());
        const QPointF v = zugVersatz(m_versatz, tr.spalte, n, w);
        // The offset is already snapped, so dividing by the column width gives whole columns.
        // There is at least one day here, because setzen cancels a drag whose appointment is in no
        // column.
        const int ziel = std::clamp(tr.spalte + int(w > 0 ? runden(v.x() / w) : 0), 0, n - 1);
        const QDateTime beginn = m_rechnung.verschobenerBeginn(tr.termin, m_tage[ziel], v.y() / stunde * 60);
        // The drag ends before the callback runs, so a setzen called from there meets no active
        // drag. The block is back at its old place until new data comes, and an unchanged start
        // reports nothing.
        m_gezogen.reset();
        m_versatz = {};
        ziehenGeaendert();
        if (beginn != tr.termin.beginn && m_rueckrufe.verschieben) m_rueckrufe.verschieben(tr.termin, beginn);
        return;
    }
    if (m_kantenZug && druck && druck->treffer) {
        const Treffer tr = *druck->treffer;
        // The same calculation as the preview, so the times reported are those last shown. No
        // result, or unchanged times, report nothing.
        const auto v = m_rechnung.groesseGeaendert(tr.termin, m_kantenZug->second, m_kantenVersatz / stunde * 60);
        m_kantenZug.reset();
        m_kantenVersatz = 0;
        ziehenGeaendert();
        if (v && (v->first != tr.termin.beginn || std::optional(v->second) != tr.termin.ende) && m_rueckrufe.dauer)
            m_rueckrufe.dauer(tr.termin, v->first, v->second);
        return;
    }
    // After a cancel there is no press, and the release does nothing.
    if (!druck) return;
    // A press on a block that did not become a drag opens it, wherever the button is let go.
    if (druck->treffer) {
        if (m_rueckrufe.oeffnen) m_rueckrufe.oeffnen(druck->treffer->termin);
        return;
    }
    const int i = spalteBei(punkt.x());
    // On empty ground press and release must lie in the same column, so a stray sweep across days
    // creates nothing.
    if (i < 0 || spalteBei(druck->punkt.x()) != i || !m_rueckrufe.neu) return;
    // A release in the margins counts as the first or last point of the day.
    const double y = std::clamp(punkt.y() - obenRand, 0.0, leinwandHoehe);
    QDateTime zeit = m_rechnung.plusMinuten(m_tage[i], klickMinuten(y));
    // If the time cannot be formed, the column's own date is used instead.
    if (!zeit.isValid()) zeit = m_tage[i];
    m_rueckrufe.neu(zeit);
}

// Ends a drag without reporting it. The press goes in either case, so a release that still follows
// neither opens nor creates; the redraw is spared when nothing was being dragged, as on an
// ordinary loss of focus.
void Zeitraster::abbrechen() {
    m_druck.reset();
    if (!m_gezogen && !m_kantenZug) return;
    m_gezogen.reset();
    m_versatz = {};
    m_kantenZug.reset();
    m_kantenVersatz = 0;
    ziehenGeaendert();
}

void Zeitraster::ziehenGeaendert() {
    // Pointer positions are relative to the canvas, so scrolling during a drag would shift the
    // block under a still pointer. The event filter holds back the wheel for the same reason.
    m_scroll->verticalScrollBar()->setEnabled(!ziehtGerade());
    const std::optional<QUuid> aktiv = m_gezogen     ? m_gezogen
                                       : m_kantenZug ? std::optional(m_kantenZug->first)
                                                     : std::nullopt;
    std::optional<QRectF> ziel;
    if (aktiv)
        for (int i = 0; i < m_spalten.size() && !ziel; ++i)
            for (const Termin& t : m_spalten[i].termine)
                if (t.id == *aktiv) {
                    ziel = rechteck(t, i);
                    break;
                }
    if (!ziel) {
        // With no drag left, the glide is ended too, so the block is drawn at its plain place
        // again.
        m_gezeigtFuer.reset();
        if (m_rasten) m_rasten->abschliessen();
    } else if (m_gezeigtFuer != aktiv) {
        // The grab itself does not move the block.
        m_gezeigtFuer = aktiv;
        m_gezeigtVon = m_gezeigtNach = *ziel;
    } else if (*ziel != m_gezeigtNach) {
        // Each snapped step: from where the block is drawn now to its new place.
        const double p = m_rasten && m_rasten->laeuft() ? m_rasten->wert() : 1;
        // Must be worked out before the goal is overwritten. If a glide from 100 to 113 is halfway
        // when the goal becomes 126, the new one starts at 106.5, so the block does not jump; with
        // no glide running, p is 1 and it starts at the old goal.
        m_gezeigtVon = QRectF(m_gezeigtVon.topLeft() + (m_gezeigtNach.topLeft() - m_gezeigtVon.topLeft()) * p,
                              m_gezeigtVon.size() + (m_gezeigtNach.size() - m_gezeigtVon.size()) * p);
        m_gezeigtNach = *ziel;
        // Made at the first snapped step and reused for later ones; each new value repaints the
        // canvas.
        if (!m_rasten) {
            m_rasten = new Uebergang(m_uhr, this);
            connect(m_rasten, &Uebergang::wertGeaendert, m_flaeche, qOverload<>(&QWidget::update));
        }
        m_rasten->starten(0, 1, Bewegung::einrasten());
    }
    m_flaeche->update();
}

QRectF Zeitraster::gezeichnet(const Termin& t, int spalte) const {
    const QRectF ziel = rechteck(t, spalte);
    // Only the dragged block glides. If its goal is no longer the one the glide was started for,
    // as after a change of width, it is drawn at its place at once.
    if (m_gezeigtFuer != t.id || !m_rasten || !m_rasten->laeuft() || ziel != m_gezeigtNach) return ziel;
    const double p = m_rasten->wert();
    return QRectF(m_gezeigtVon.topLeft() + (m_gezeigtNach.topLeft() - m_gezeigtVon.topLeft()) * p,
                  m_gezeigtVon.size() + (m_gezeigtNach.size() - m_gezeigtVon.size()) * p);
}

std::optional<QRectF> Zeitraster::gezeichnetesRechteck(const QUuid& id) const {
    for (int i = 0; i < m_spalten.size(); ++i)
        for (const Termin& t : m_spalten[i].termine)
            if (t.id == id) return gezeichnet(t, i);
    return std::nullopt;
}

void Zeitraster::barrierefreiAktion(const QUuid& id, const QString& aktion) {
    // A copy, since a callback may lead to setzen, which replaces the columns.
    std::optional<Termin> t;
    for (const Spalte& s : m_spalten)
        for (const Termin& x : s.termine)
            if (x.id == id) t = x;
    if (!t) return;
    if (aktion == QStringLiteral("Öffnen")) {
        if (m_rueckrufe.oeffnen) m_rueckrufe.oeffnen(*t);
        return;
    }
    // The action is matched by its German name, and an unknown one gives 0 and does nothing.
    // Longer and shorter both move the lower edge and report straight away, without any drag
    // state.
    const double minuten = aktion == QStringLiteral("15 Minuten länger")   ? 15
                           : aktion == QStringLiteral("15 Minuten kürzer") ? -15
                                                                           : 0;
    if (minuten == 0 || !darf(*t)) return;
    const auto v = m_rechnung.groesseGeaendert(*t, Kalenderrechnung::Kante::unten, minuten);
    if (v && m_rueckrufe.dauer) m_rueckrufe.dauer(*t, v->first, v->second);
}

bool Zeitraster::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Returning true stops the wheel event from reaching the scroll area.
    if (ereignis->type() == QEvent::Wheel && ziehtGerade()) return true;
    if (objekt == m_scroll->viewport() && ereignis->type() == QEvent::Resize) springenWennNoetig();
    return QWidget::eventFilter(objekt, ereignis);
}

// Scrolls to the start hour once. Show, resize, a changed range and setzen each try it, and the
// flag is set only when the jump is made, so a try that comes too early loses nothing.
void Zeitraster::springenWennNoetig() {
    if (m_gesprungen || !isVisible() || m_tage.isEmpty() || m_scroll->viewport()->height() <= 0 ||
        m_flaeche->height() <= leinwandHoehe)
        return;
    QScrollBar* leiste = m_scroll->verticalScrollBar();
    // Without a range the bar would clamp the value to 0 and the one jump would be wasted.
    if (leiste->maximum() <= 0) return;
    m_gesprungen = true;
    // Hour 7 gives 364. Its line lies at 376 because of the upper margin, so it shows 12 points
    // below the top edge.
    leiste->setValue(int(startStunde(m_tage, m_jetzt, m_rechnung) * stunde));
}

void Zeitraster::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    springenWennNoetig();
}

void Zeitraster::changeEvent(QEvent* ereignis) {
    QWidget::changeEvent(ereignis);
    if (Darstellung::istWechsel(ereignis)) {
        // Sets the header's height anew from the changed fonts as well as repainting it.
        m_kopf->setzen(m_tage, m_rechnung, m_jetzt);
        m_flaeche->update();
    }
}

// The order of the steps is the stacking: tint, lines, separators, blocks, the active block, then
// the current time on top.
void Zeitraster::malen(QPainter& maler, const QRect& bereich) const {
    maler.setRenderHint(QPainter::Antialiasing, false);
    const double breiteGesamt = m_flaeche->width();
    const double w = breite();
    const int n = int(m_spalten.size());

    // Weekend tint.
    for (int i = 0; i < n; ++i)
        if (m_spalten[i].wochenende)
            baenderFuellen(maler, QRectF(rinne + i * w, obenRand, w, leinwandHoehe) & QRectF(bereich),
                           RivurFarbe::flaeche.mit(0.35));

    // Hour lines and labels.
    const QColor linie = RivurFarbe::linie.jetzt();
    const QFont etikett = RivurSchrift::etikett();
    const QFontMetricsF em(etikett);
    maler.setFont(etikett);
    for (int h = 0; h < 24; ++h) {
        const double y = obenRand + h * stunde;
        // The label starts 7 above its line and reaches below it, so an hour just outside the
        // painted area may still show in it; the 20 points cover that.
        if (y > bereich.bottom() + 20 || y < bereich.top() - 20) continue;
        maler.fillRect(QRectF(44, y, breiteGesamt - 44, 1), linie);
        // Midnight keeps its line but gets no label.
        if (h == 0) continue;
        const QRectF box(0, y - 7, 40, em.height());
        // While loading, a rounded bar stands in for each label. Smoothing is on just for the bar,
        // so the hour lines stay sharp.
        if (m_laedt) {
            maler.setRenderHint(QPainter::Antialiasing);
            maler.setPen(Qt::NoPen);
            maler.setBrush(RivurFarbe::textBlass.mit(0.25));
            maler.drawRoundedRect(QRectF(box.right() - 30, box.top() + 2, 30, em.height() - 4), 3, 3);
            maler.setRenderHint(QPainter::Antialiasing, false);
            continue;
        }
        maler.setPen(RivurFarbe::textBlass.jetzt());
        // The labels laid out once per font.
        static QFont gesetztIn;
        // Shared by the grids and kept between paints; another label font fails the comparison and
        // has the 24 texts made again.
        static QList<QStaticText> stunden;
        if (stunden.isEmpty() || gesetztIn != etikett) {
            stunden.clear();
            for (int k = 0; k < 24; ++k) {
                QStaticText st(QStringLiteral("%1:00").arg(k, 2, 10, QLatin1Char('0')));
                st.setTextFormat(Qt::PlainText);
                st.prepare(QTransform(), etikett);
                stunden.append(st);
            }
            gesetztIn = etikett;
        }
        const QStaticText& st = stunden[h];
        maler.drawStaticText(QPointF(box.right() - st.size().width(), box.top()), st);
    }

    // Column separators.
    if (n >= 2)
        for (int i = 0; i < n; ++i)
            baenderFuellen(maler, QRectF(rinne + i * w, obenRand, 1, leinwandHoehe) & QRectF(bereich), linie);

    // Blocks, the active one in front.
    const QRectF sichtbar = QRectF(bereich).adjusted(-4, -4, 4, 4);
    const TerminBlock::Malstil stil = TerminBlock::Malstil::jetzt();
    auto texte = [&](const TerminBlock& b, double breite) -> const TerminBlock::Texte& {
        const double tb = TerminBlock::textBreite(breite);
        auto it = m_texte.find(b.termin.id);
        // One entry per appointment, remade when the text width differs, so a repaint at the same
        // width lays out no text again.
        if (it == m_texte.end() || it->breite != tb) it = m_texte.insert(b.termin.id, b.texte(tb, stil));
        return *it;
    };
    const std::optional<QUuid> vorne = m_gezogen     ? m_gezogen
                                       : m_kantenZug ? std::optional(m_kantenZug->first)
                                                     : std::nullopt;
    std::optional<std::pair<Termin, int>> aktiv;
    for (int i = 0; i < n; ++i)
        for (const Termin& t : m_spalten[i].termine) {
            // The dragged block is set aside and painted after the loop, so it covers blocks in
            // later columns too.
            if (vorne == t.id) {
                aktiv = std::pair{t, i};
                continue;
            }
            const QRectF r = rechteck(t, i);
            if (!r.intersects(sichtbar)) continue;
            const TerminBlock b{t, r.height(), false, std::nullopt};
            b.malen(maler, r, stil, texte(b, r.width()));
        }
    if (aktiv) {
        const auto& [t, i] = *aktiv;
        const QRectF r = gezeichnet(t, i);
        const TerminBlock b{t, r.height(), true, vorschau(t)};
        // Preview texts change with the times but not with the width, so they are made fresh.
        // Stored, they would stay under the appointment's id after the drag.
        if (b.vorschau)
            b.malen(maler, r, stil, b.texte(TerminBlock::textBreite(r.width()), stil));
        else
            b.malen(maler, r, stil, texte(b, r.width()));
        if (m_kantenZug) {
            const double y = m_kantenZug->second == Kalenderrechnung::Kante::oben ? r.top() : r.bottom();
            // The same grip size as in treffer(), so the bar sits in the middle of the area that
            // can be grabbed: for a block 37 high about 6 points inside the edge.
            const double g = std::clamp(r.height() / 3, 8.0, 14.0);
            const double mitte = m_kantenZug->second == Kalenderrechnung::Kante::oben ? y + g / 2 : y - g / 2;
            maler.setRenderHint(QPainter::Antialiasing);
            maler.setPen(Qt::NoPen);
            maler.setBrush(RivurFarbe::gold.jetzt());
            maler.drawRoundedRect(QRectF(r.center().x() - 9, mitte - 1.5, 18, 3), 1.5, 1.5);
        }
    }

    // The current-time line on the first column that is today.
    if (m_jetzt.isValid())
        for (int i = 0; i < n; ++i) {
            if (!gleicherTag(m_rechnung, m_spalten[i].tag, m_jetzt)) continue;
            const double y = obenRand + m_rechnung.minutenSeitMitternacht(m_jetzt) / 60.0 * stunde;
            const double x = rinne + i * w;
            maler.setRenderHint(QPainter::Antialiasing);
            maler.setPen(Qt::NoPen);
            maler.setBrush(RivurFarbe::gold.jetzt());
            // The dot is centred on the column's left edge, and the line starts where the dot
            // ends.
            maler.drawEllipse(QRectF(x - 4, y - 4, 8, 8));
            maler.drawRect(QRectF(x + 4, y - 0.75, w - 4, 1.5));
            break;
        }
}
