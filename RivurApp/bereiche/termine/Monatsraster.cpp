/*
 * Draws a month as seven columns by six rows and turns mouse input into callbacks. Cell and chip
 * rectangles are computed from the current widget size instead of being stored, and painting and
 * hit-testing share the same functions, so both follow a resize. setzen supplies the data. A press
 * is remembered until a release makes it a click or enough movement makes it a drag. A drop runs
 * from dropEvent through ablegen, which looks the text up and passes the new start to verschieben;
 * the loaded list stays as it is until setzen is called again.
 */
#include "bereiche/termine/Monatsraster.h"

#include "kern/Zeigbar.h"

#include "bereiche/termine/KalenderZugang.h"
#include "bereiche/termine/TerminBlock.h"
#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "kern/DatumText.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr double kompaktRand = 90;
// Together with the gap of 2 this gives a pitch of 18 per chip, the divisor used in zeilen; the
// two must change together.
constexpr double chipHoehe = 16;
}  // namespace

Monatsraster::Monatsraster(QWidget* eltern) : QWidget(eltern) {
    kalenderZugangAnmelden();
    setObjectName(QStringLiteral("monatsraster"));
    setAcceptDrops(true);
}

void Monatsraster::setzen(const QDateTime& von, const QDateTime& bis, const QDateTime& anker,
                          const QList<Termin>& termine, const Kalenderrechnung& rechnung, bool kompakt,
                          const QDateTime& jetzt) {
    m_rechnung = rechnung;
    // zeilenHoehe divides by a fixed six rows, so a day past the 42nd would land below the widget.
    // A shorter range just leaves the remaining cells unpainted.
    m_tage = m_rechnung.tage(von, bis).mid(0, 42);
    m_anker = anker;
    m_termine = termine;
    m_kompakt = kompakt;
    m_jetzt = jetzt;
    update();
}

// The position in the returned list is the j that chip, chipBei and paintEvent use, so they must
// all take it from here. An index outside the loaded days gives an empty list.
QList<Termin> Monatsraster::termineAm(int i) const {
    QList<Termin> liste;
    if (i < 0 || i >= m_tage.size()) return liste;
    for (const Termin& t : m_termine)
        if (m_rechnung.tagesbeginn(t.beginn) == m_tage[i]) liste.append(t);
    return liste;
}

// A height of 100 gives 70 / 18 = 3.9, so 3 rows; anything below 48 gives 0.
int Monatsraster::zeilen(double h) { return std::max(0, int(std::floor((h - 30) / 18))); }

// When not everything fits, the summary line takes one of the rows. With n = 5 and m = 3 that is 2
// chips and "+3 weitere"; with m = 1 it is no chip and a summary of all n. With no row at all the
// summary is dropped too.
std::pair<int, int> Monatsraster::chips(int n, int m) {
    if (n <= m) return {n, 0};
    return {std::max(m - 1, 0), m >= 1 ? n - m + 1 : 0};
}

QString Monatsraster::ziehText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// The label has 8 above and 8 below it, plus 1 for the dividing line; paintEvent subtracts the
// same 17 to get the label's height back.
double Monatsraster::kopfHoehe() const { return 8 + QFontMetricsF(RivurSchrift::etikett()).height() + 8 + 1; }

double Monatsraster::zeilenHoehe() const {
    return std::max(0.0, (height() - kopfHoehe() - (m_kompakt ? kompaktRand : 0)) / 6);
}

// Index 9, for example, is column 2 of row 1, both counted from zero.
QRectF Monatsraster::zelle(int i) const {
    const double w = width() / 7.0;
    const double h = zeilenHoehe();
    return {(i % 7) * w, kopfHoehe() + (i / 7) * h, w, h};
}

std::optional<QRectF> Monatsraster::chip(int i, int j) const {
    if (m_kompakt) return std::nullopt;
    const auto [k, weitere] = chips(int(termineAm(i).size()), zeilen(zeilenHoehe()));
    Q_UNUSED(weitere);
    if (j < 0 || j >= k) return std::nullopt;
    const QRectF z = zelle(i);
    const double zahl = QFontMetricsF(RivurSchrift::fussnote()).height();
    // The top offset repeats y0 from paintEvent, where the summary line is placed; if they drift
    // apart, the summary no longer lines up under the chips.
    return QRectF(z.left() + 4, z.top() + 4 + zahl + 2 + j * (chipHoehe + 2), z.width() - 8, chipHoehe);
}

// QRectF::contains includes the edges, so a point exactly on a shared border goes to the cell with
// the lower index.
int Monatsraster::zelleBei(const QPointF& p) const {
    for (int i = 0; i < m_tage.size(); ++i)
        if (zelle(i).contains(p)) return i;
    return -1;
}

// Appointments folded into the summary line have no rectangle, so a point there yields nothing and
// counts as a click on the day.
std::optional<std::pair<int, int>> Monatsraster::chipBei(const QPointF& p) const {
    const int i = zelleBei(p);
    if (i < 0) return std::nullopt;
    for (int j = 0; j < termineAm(i).size(); ++j)
        if (const auto c = chip(i, j); c && c->contains(p)) return std::pair{i, j};
    return std::nullopt;
}

QString Monatsraster::barrierefreiText(int i) const {
    const QDate d = m_tage.value(i).toTimeZone(m_rechnung.zeitzone()).date();
    return QLocale().toString(d, QStringLiteral("d. MMMM")) + QStringLiteral(", ") +
           QString::number(termineAm(i).size()) + QStringLiteral(" Termine");
}

std::optional<Termin> Monatsraster::abgelegt(const QString& text) const {
    for (const Termin& t : m_termine)
        if (ziehText(t.id) == text) return t;
    return std::nullopt;
}

bool Monatsraster::ablegen(const QString& text, int tag) {
    if (tag < 0 || tag >= m_tage.size()) return false;
    const auto t = abgelegt(text);
    // A missing darfAendern callback refuses the drop, just as a negative answer does.
    if (!t || !m_rueckrufe.darfAendern || !m_rueckrufe.darfAendern(*t)) return false;
    QDateTime beginn = m_rechnung.amTag(*t, m_tage[tag]);
    // When amTag yields no valid time on the target day, the appointment is moved to the beginning
    // of that day.
    if (!beginn.isValid()) beginn = m_tage[tag];
    if (m_rueckrufe.verschieben) m_rueckrufe.verschieben(*t, beginn);
    return true;
}

void Monatsraster::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const double w = width() / 7.0;
    const QColor linie = RivurFarbe::linie.jetzt();
    // Weekday names.
    const QFont etikett = RivurSchrift::etikett();
    maler.setFont(etikett);
    maler.setPen(RivurFarbe::textBlass.jetzt());
    const double kh = kopfHoehe();
    for (int i = 0; i < 7 && i < m_tage.size(); ++i)
        maler.drawText(QRectF(i * w, 8, w, kh - 17), Qt::AlignCenter,
                       m_kompakt ? DatumText::deutsch(m_tage[i], m_rechnung.zeitzone(), u"EEEEE")
                                 : DatumText::wochentagKurz(m_tage[i], m_rechnung.zeitzone()));
    maler.fillRect(QRectF(0, kh - 1, width(), 1), linie);

    const int m = zeilen(zeilenHoehe());
    const QFont zahlSchrift = RivurSchrift::fussnote();
    const QFontMetricsF zm(zahlSchrift);
    QFont chipSchrift = RivurSchrift::stil(Textstil::beschriftung2, QFont::Medium);
    const QDate monat = m_anker.toTimeZone(m_rechnung.zeitzone()).date();
    for (int i = 0; i < m_tage.size(); ++i) {
        const QRectF z = zelle(i);
        const QDate d = m_tage[i].toTimeZone(m_rechnung.zeitzone()).date();
        // The target is compared by day, so after setzen loads other days a leftover target simply
        // matches no cell.
        if (m_zielTag && m_rechnung.tagesbeginn(*m_zielTag) == m_tage[i])
            maler.fillRect(z, RivurFarbe::flaeche.jetzt());
        const bool heute = m_jetzt.isValid() && m_rechnung.tagesbeginn(m_jetzt) == m_tage[i];
        const bool imMonat = d.year() == monat.year() && d.month() == monat.month();
        QFont zs = zahlSchrift;
        zs.setWeight(RivurSchrift::gewicht(heute ? QFont::DemiBold : QFont::Normal));
        maler.setFont(zs);
        // Today's gold takes precedence over the month test, so today stays gold even in a
        // neighbouring month's cells.
        maler.setPen((heute ? RivurFarbe::gold : imMonat ? RivurFarbe::text : RivurFarbe::textBlass).jetzt());
        maler.drawText(QPointF(z.left() + 4, z.top() + 4 + zm.ascent()), QString::number(d.day()));
        const QList<Termin> liste = termineAm(i);
        const double y0 = z.top() + 4 + zm.height() + 2;
        if (m_kompakt) {
            for (int j = 0; j < std::min<qsizetype>(liste.size(), 3); ++j) {
                const Termin::Stand s = liste[j].stand;
                maler.setPen(Qt::NoPen);
                maler.setBrush(TerminBlock::standFarbe(s).mit(s == Termin::Stand::wahrgenommen ? 0.5 : 0.9));
                maler.drawEllipse(QRectF(z.left() + 4 + j * 8, y0 + 2, 5, 5));
            }
        } else {
            const auto [k, weitere] = chips(int(liste.size()), m);
            for (int j = 0; j < k; ++j) {
                // Dereferencing is sound because chip derives its limit from the same list size
                // and row count as k above; changing one calculation without the other would break
                // this.
                const QRectF c = *chip(i, j);
                const Termin& t = liste[j];
                maler.setPen(Qt::NoPen);
                maler.setBrush(TerminBlock::standFarbe(t.stand).jetzt());
                maler.drawEllipse(QRectF(c.left(), c.center().y() - 2.5, 5, 5));
                const bool abgesagt = t.stand == Termin::Stand::abgesagt;
                // The font is shared by all chips of the loop, so the strike-out has to be set
                // back to false as well as to true.
                chipSchrift.setStrikeOut(abgesagt);
                maler.setFont(chipSchrift);
                maler.setPen((abgesagt ? RivurFarbe::textBlass : RivurFarbe::text).jetzt());
                const QRectF text = c.adjusted(8, 0, 0, 0);
                maler.drawText(
                    text, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetricsF(chipSchrift).elidedText(Text::zeigbar(t.titel), Qt::ElideRight, text.width()));
            }
            if (weitere > 0) {
                maler.setFont(RivurSchrift::stil(Textstil::beschriftung2));
                maler.setPen(RivurFarbe::textBlass.jetzt());
                maler.drawText(QRectF(z.left() + 4, y0 + k * (chipHoehe + 2), z.width() - 8, chipHoehe),
                               Qt::AlignVCenter | Qt::AlignLeft,
                               QStringLiteral("+") + QString::number(weitere) + QStringLiteral(" weitere"));
            }
        }
        maler.fillRect(QRectF(z.right() - 1, z.top(), 1, z.height()), linie);
        if (i % 7 == 0) maler.fillRect(QRectF(0, z.bottom() - 1, width(), 1), linie);
    }
}

void Monatsraster::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) m_druck = e->position();
}

void Monatsraster::mouseMoveEvent(QMouseEvent* e) {
    if (!m_druck || !(e->buttons() & Qt::LeftButton)) return;
    // Below the platform's drag distance the press is kept, so a slightly shaky click still counts
    // as a click.
    if ((e->position() - *m_druck).manhattanLength() < QApplication::startDragDistance()) return;
    const auto c = chipBei(*m_druck);
    // Cleared before the drag starts, so the later release does not also open something. This also
    // holds when the press was not on a chip: moving that far cancels the click.
    m_druck.reset();
    if (!c) return;
    // A copy is needed here, since termineAm returns a temporary list and a reference into it
    // would dangle.
    const Termin t = termineAm(c->first).at(c->second);
    auto* daten = new QMimeData;
    daten->setText(ziehText(t.id));
    auto* ziehen = new QDrag(this);
    // The drag takes ownership of the mime data, and Qt deletes the drag object itself once it is
    // finished.
    ziehen->setMimeData(daten);
    ziehen->exec(Qt::MoveAction);
}

void Monatsraster::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_druck) return;
    const QPointF p = *m_druck;
    m_druck.reset();
    // The chip is tested first because it lies inside its day's cell. Both tests use the point of
    // the press, not that of the release.
    if (const auto c = chipBei(p)) {
        if (m_rueckrufe.oeffnen) m_rueckrufe.oeffnen(termineAm(c->first).at(c->second));
        return;
    }
    const int i = zelleBei(p);
    if (i >= 0 && m_rueckrufe.tagOeffnen) m_rueckrufe.tagOeffnen(m_tage[i]);
}

void Monatsraster::dragEnterEvent(QDragEnterEvent* e) {
    if (!e->mimeData()->hasText()) return;
    // Any text is accepted while hovering; whether it names a loaded appointment is decided at the
    // drop, in ablegen.
    e->acceptProposedAction();
    const int i = zelleBei(e->position());
    m_zielTag = i >= 0 ? std::optional(m_tage[i]) : std::nullopt;
    update();
}

void Monatsraster::dragMoveEvent(QDragMoveEvent* e) {
    if (!e->mimeData()->hasText()) return;
    e->acceptProposedAction();
    const int i = zelleBei(e->position());
    const std::optional<QDateTime> neu = i >= 0 ? std::optional(m_tage[i]) : std::nullopt;
    // Move events arrive in quick succession, so a repaint is requested only when the day under
    // the pointer changes.
    if (neu != m_zielTag) {
        m_zielTag = neu;
        update();
    }
}

void Monatsraster::dragLeaveEvent(QDragLeaveEvent*) {
    m_zielTag.reset();
    update();
}

void Monatsraster::dropEvent(QDropEvent* e) {
    // The highlight is cleared before the drop is judged, so a refused one leaves no marked day
    // behind. Outside the cells zelleBei gives -1, which ablegen refuses.
    m_zielTag.reset();
    update();
    if (!e->mimeData()->hasText() || !ablegen(e->mimeData()->text(), zelleBei(e->position()))) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
}

void Monatsraster::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Colours are looked up during painting, so a repaint is enough to pick up the new appearance.
    if (Darstellung::istWechsel(e)) update();
}
