/*
 * Draws a table header and plain cells, and fits column widths to the view. Changes in the model's
 * rows and header resizes go through `planen`, which gathers them into one later run;
 * `setzeSpalten` and a new viewport width act at once. A run measures texts if that was asked for
 * (`bedarfMessen`), then `einpassen` turns wishes, minimums and floors into `Bedarf` entries, has
 * `verteilen` compute widths and applies them to the header. `m_einpassen` keeps those resizes
 * from being taken for the user's. `m_spalten`, `m_bedarf` and `m_eigen` share the model's column
 * index and have equal lengths.
 */
#include "design/Tabelle.h"

#include "design/Darstellung.h"
#include "kern/Zeigbar.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionViewItem>
#include <QDataStream>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>

// ---- TabellenKopf ----

TabellenKopf::TabellenKopf(QWidget* eltern) : QHeaderView(Qt::Horizontal, eltern) {
    setObjectName(QStringLiteral("tabellenKopf"));
    setHighlightSections(false);
    setSectionsClickable(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setFont(schrift());
}

QFont TabellenKopf::schrift() { return RivurSchrift::stil(Textstil::beschriftung, QFont::Medium); }

// Painting, `titelRechteck` and `chevronIn` share this one calculation, so the reported places
// match what is drawn. In a section 100 pixels wide the margins leave 88; on the sorted column the
// chevron and its gap take 14 more, so the title is elided beyond 74.
TabellenKopf::Titel TabellenKopf::titelIn(const QRect& abschnitt, int spalte) const {
    if (!model()) return {};
    const QRect innen = abschnitt.adjusted(rand, 0, -rand, 0);
    const QFontMetricsF fm(schrift());
    const bool sortiert = isSortIndicatorShown() && sortIndicatorSection() == spalte;
    // A section narrower than its margins and chevron would give a negative room; it counts as 0.
    const qreal platz = std::max(0, innen.width() - (sortiert ? chevron + chevronAbstand : 0));
    const QString ganz = model()->headerData(spalte, orientation(), Qt::DisplayRole).toString();
    Titel t;
    t.text = fm.horizontalAdvance(ganz) <= platz ? ganz : fm.elidedText(ganz, Qt::ElideRight, platz);
    // Rounding the text's width up could pass the room by a pixel, hence the cap.
    const int breite = std::min(int(platz), int(std::ceil(fm.horizontalAdvance(t.text))));
    const QVariant a = model()->headerData(spalte, orientation(), Qt::TextAlignmentRole);
    const Qt::Alignment ausrichtung = a.isValid() ? Qt::Alignment(a.toInt()) : defaultAlignment();
    // The layout direction is applied first, so `hinten` means the right side on screen, also
    // where a right-to-left layout mirrors the alignment. `QRect::right()` is the last pixel
    // inside, which is why 1 is added when placing from it.
    t.hinten = QStyle::visualAlignment(layoutDirection(), ausrichtung) & Qt::AlignRight;
    // Trailing titles end where their cells' text ends; the chevron stands before them.
    t.ort = QRect(t.hinten ? innen.right() + 1 - breite : innen.left(), innen.top(), breite, innen.height());
    return t;
}

// Needs no check for room of its own, as `titelIn` has already kept the chevron's space free. In a
// section from 0 to 99 with a title 40 wide, a leading title covers 6 to 45 and the chevron starts
// at 50; a trailing one covers 54 to 93 and the chevron starts at 40. The empty rectangle for an
// unsorted column is invalid, which `paintSection` takes as nothing to draw.
QRect TabellenKopf::chevronIn(const QRect& abschnitt, int spalte) const {
    if (!isSortIndicatorShown() || sortIndicatorSection() != spalte || !model()) return {};
    const Titel t = titelIn(abschnitt, spalte);
    const int x = t.hinten ? t.ort.left() - chevronAbstand - chevron : t.ort.right() + 1 + chevronAbstand;
    return {x, abschnitt.center().y() - chevron / 2 + 1, chevron, chevron};
}

QRect TabellenKopf::titelRechteck(int spalte) const {
    return titelIn(QRect(sectionViewportPosition(spalte), 0, sectionSize(spalte), height()), spalte).ort;
}

QRect TabellenKopf::chevronRechteck(int spalte) const {
    return chevronIn(QRect(sectionViewportPosition(spalte), 0, sectionSize(spalte), height()), spalte);
}

void TabellenKopf::paintEvent(QPaintEvent*) {
    QPainter maler(viewport());
    // No band and no separators: the titles, and one hairline below them all.
    for (int v = 0; v < count(); ++v) {
        const int spalte = logicalIndex(v);
        if (isSectionHidden(spalte)) continue;
        const QRect r(sectionViewportPosition(spalte), 0, sectionSize(spalte), height());
        // Sections scrolled out of the viewport are not painted.
        if (r.right() < 0 || r.left() >= viewport()->width()) continue;
        paintSection(&maler, r, spalte);
    }
    // Drawn after the titles and over the viewport's whole width, so it also runs on past the last
    // section.
    maler.fillRect(QRect(0, height() - 1, viewport()->width(), 1), RivurFarbe::text.mit(0.12));
}

void TabellenKopf::paintSection(QPainter* maler, const QRect& rechteck, int spalte) const {
    if (!rechteck.isValid() || !model()) return;
    maler->save();
    const QFont f = schrift();
    const QColor farbe = RivurFarbe::textLeise.jetzt();
    const Titel titel = titelIn(rechteck, spalte);
    maler->setFont(f);
    maler->setPen(farbe);
    // The rectangle is the text's whole pixels; its fraction may pass the edge it is aligned to.
    maler->drawText(
        titel.ort,
        int((titel.hinten ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
        titel.text);
    if (const QRect c = chevronIn(rechteck, spalte); c.isValid())
        Symbole::malen(
            *maler, c,
            sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"),
            farbe);
    maler->restore();
}

// The chevron's room is counted whether or not the column is sorted, so sorting by another column
// changes no width. A title of 50 pixels asks for 12 + 50 + 14 = 76. `einpassen` uses this width
// as the floor of a column that sets none.
QSize TabellenKopf::sectionSizeFromContents(int spalte) const {
    const QFontMetrics fm(schrift());
    const QString titel = model() ? model()->headerData(spalte, orientation(), Qt::DisplayRole).toString() : QString();
    return {2 * rand + fm.horizontalAdvance(titel) + chevron + chevronAbstand, fm.height() + 14};
}

void TabellenKopf::mousePressEvent(QMouseEvent* e) {
    // Set before the base class handles the press and cleared after it has handled the release, so
    // a resize signalled within either still counts as the user's.
    m_gezogen = true;
    QHeaderView::mousePressEvent(e);
}

void TabellenKopf::mouseReleaseEvent(QMouseEvent* e) {
    QHeaderView::mouseReleaseEvent(e);
    m_gezogen = false;
}

void TabellenKopf::changeEvent(QEvent* e) {
    QHeaderView::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        // `setFont` with a different font raises a FontChange that arrives here again; answering
        // that one with another `setFont` would feed the loop.
        if (e->type() != QEvent::FontChange) setFont(schrift());
        viewport()->update();
    }
}

// ---- TabellenZelle ----

QSize TabellenZelle::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Measured with the font that `paint` uses, not the option's, and rounded up so a fraction of
    // a pixel doesn't cause eliding.
    const QFontMetricsF fm(RivurSchrift::klein());
    const int breite =
        int(std::ceil(fm.horizontalAdvance(index.data(Qt::DisplayRole).toString()))) + 2 * TabellenKopf::rand;
    return {breite, QStyledItemDelegate::sizeHint(option, index).height()};
}

void TabellenZelle::paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    maler->save();
    const QFont f = RivurSchrift::klein();
    const QRect r = option.rect.adjusted(TabellenKopf::rand, 0, -TabellenKopf::rand, 0);
    const QVariant a = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment ausrichtung = a.isValid() ? Qt::Alignment(a.toInt()) : Qt::AlignLeft;
    maler->setFont(f);
    maler->setPen(RivurFarbe::textLeise.jetzt());
    // Only the horizontal part of the model's alignment is used; the text is centred vertically
    // whatever the role says.
    maler->drawText(
        r, int((ausrichtung & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine),
        QFontMetrics(f).elidedText(Text::zeigbar(index.data(Qt::DisplayRole).toString()), Qt::ElideRight, r.width()));
    maler->restore();
}

// ---- Tabelle ----

namespace {
// Marks a stored arrangement of this form ("RTA1").
constexpr quint32 anordnungsKennung = 0x52544131;
}  // namespace

Tabelle::Tabelle(QWidget* eltern) : QTableView(eltern), m_kopf(new TabellenKopf(this)) {
    setHorizontalHeader(m_kopf);
    setItemDelegate(new TabellenZelle(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setCornerButtonEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_kopf->setMinimumSectionSize(24);
    connect(m_kopf, &QHeaderView::sectionResized, this, [this](int spalte, int, int neu) {
        // Widths set by `einpassen` come back through this signal and are dropped here. The range
        // check also covers the time before `setzeSpalten`, when `m_eigen` is empty.
        if (m_einpassen || spalte < 0 || spalte >= m_eigen.size()) return;
        // Only a width the user drags is asked for from now on: a restored or shown column's
        // width is fitted again.
        if (m_kopf->gezogen() && neu > 0 && spalte != fuellendeSpalte()) m_eigen[spalte] = neu;
        // Once the header is done: a column shown or hidden is marked so only after its resize.
        planen();
    });
}

void Tabelle::setModel(QAbstractItemModel* modell) {
    // Must come before the base call, after which `model()` no longer returns the old model.
    // Otherwise the old model's changes would go on triggering measurements of the new one.
    if (QAbstractItemModel* alt = model()) disconnect(alt, nullptr, this, nullptr);
    QTableView::setModel(modell);
    if (modell) {
        connect(modell, &QAbstractItemModel::modelReset, this, [this] { planen(true); });
        connect(modell, &QAbstractItemModel::layoutChanged, this, [this] { planen(true); });
        connect(modell, &QAbstractItemModel::rowsInserted, this, [this] { planen(true); });
        connect(modell, &QAbstractItemModel::rowsRemoved, this, [this] { planen(true); });
        connect(modell, &QAbstractItemModel::dataChanged, this, [this] { planen(true); });
    }
    planen(true);
}

// Many requests in one turn of the event loop end in one run: 200 `dataChanged` signals measure
// the texts once. A request to measure sticks until `bedarfMessen` has run, so a later plain
// request doesn't cancel it.
void Tabelle::planen(bool messen) {
    m_messen = m_messen || messen;
    if (m_geplant) return;
    m_geplant = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so a request made during it gets a run of its own.
        m_geplant = false;
        if (m_messen) bedarfMessen();
        einpassen();
    });
}

// Discards the user's widths, so `anordnungLaden` has to come after this call: it fills in just
// the entries `m_eigen` already has.
void Tabelle::setzeSpalten(const QList<Spalte>& spalten, int fuellend) {
    m_spalten = spalten;
    m_fuellend = fuellend;
    m_eigen = QList<int>(spalten.size(), 0);
    m_bedarf = QList<int>(spalten.size(), 0);
    bedarfMessen();
    einpassen();
}

void Tabelle::bedarfMessen() {
    m_messen = false;
    m_bedarf = QList<int>(m_spalten.size(), 0);
    QAbstractItemModel* m = model();
    if (!m) return;
    // A long list is judged by its first rows, so the widths stay the same for the same rows.
    constexpr int hoechstensZeilen = 1000;
    // Bounds the cost: 50000 rows in 6 columns take 6000 size hints. A longer text further down
    // doesn't widen its column, and `TabellenZelle` elides it.
    const int zeilen = std::min(m->rowCount(), hoechstensZeilen);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Columns the model doesn't have keep a need of 0.
    for (int s = 0; s < m_spalten.size() && s < m->columnCount(); ++s) {
        QAbstractItemDelegate* d = itemDelegateForColumn(s) ? itemDelegateForColumn(s) : itemDelegate();
        int breite = 0;
        for (int r = 0; r < zeilen && d; ++r) breite = std::max(breite, d->sizeHint(option, m->index(r, s)).width());
        m_bedarf[s] = breite;
    }
}

// With a minimum of 60, an ideal of 100 and a title of 40, texts needing 20 give 60, 130 give 130
// and 300 give 200. A width from the user is returned as it is, outside these bounds too.
int Tabelle::wunsch(int spalte) const {
    if (spalte < 0 || spalte >= m_spalten.size()) return 0;
    if (m_eigen[spalte] > 0) return m_eigen[spalte];
    const Spalte& s = m_spalten[spalte];
    const int bedarf = std::max(m_bedarf[spalte], spalte < m_kopf->count() ? m_kopf->titelBreite(spalte) : 0);
    // The upper bound is never below the lower one, even where twice the ideal is less than the
    // minimum; `std::clamp` requires that.
    return std::clamp(bedarf, s.mindest, std::max(s.mindest, 2 * s.ideal));
}

// The chosen column counts only while it is shown; otherwise the last shown one in visual order
// steps in. The result is a logical index, or -1 when every section is hidden.
int Tabelle::fuellendeSpalte() const {
    if (m_fuellend >= 0 && m_fuellend < m_kopf->count() && !m_kopf->isSectionHidden(m_fuellend)) return m_fuellend;
    for (int v = m_kopf->count() - 1; v >= 0; --v)
        if (const int s = m_kopf->logicalIndex(v); !m_kopf->isSectionHidden(s)) return s;
    return -1;
}

// Take A with floor 40, minimum 60, wish 100 and B with 30, 50, 150, B filling. In 300 pixels A
// gets 100 and B 200. In 180, half the play between wishes (250) and minimums (110) is given up:
// 80 and 100. In 90, half of that between minimums and floors (70): 50 and 40.
QList<int> Tabelle::verteilen(const QList<Bedarf>& spalten, int fuellend, int platz) {
    QList<int> breiten;
    qint64 boden = 0, mindest = 0, wunsch = 0;
    for (const Bedarf& b : spalten) {
        boden += b.boden;
        mindest += b.mindest;
        wunsch += b.wunsch;
    }
    // From which level to which the columns give up width, and how much of it.
    auto zwischen = [&](auto oben, auto unten, qint64 summeOben, qint64 summeUnten) {
        const qint64 spielraum = summeOben - summeUnten;
        // Equal sums leave no play and would divide by zero, so nothing is given up; this also
        // serves the case with room for every wish. Below the floors the share is capped at 1,
        // which leaves each column at its floor. The loss is rounded up, so rounding doesn't push
        // the sum past the room.
        const double anteil = spielraum > 0 ? std::clamp(double(summeOben - platz) / double(spielraum), 0.0, 1.0) : 0.0;
        for (const Bedarf& b : spalten) breiten.append(oben(b) - int(std::ceil((oben(b) - unten(b)) * anteil)));
    };
    auto w = [](const Bedarf& b) { return b.wunsch; };
    auto m = [](const Bedarf& b) { return b.mindest; };
    auto f = [](const Bedarf& b) { return b.boden; };
    if (platz >= wunsch)
        zwischen(w, w, wunsch, wunsch);
    else if (platz >= mindest)
        zwischen(w, m, wunsch, mindest);
    else
        zwischen(m, f, mindest, boden);
    // Below the floors the widths add up to more than `platz`. Without a filling column they may
    // add up to less.
    if (platz < boden || fuellend < 0 || fuellend >= spalten.size()) return breiten;
    // What rounding left over, or the room beyond every wish, goes to the filling column.
    int andere = 0;
    for (int i = 0; i < breiten.size(); ++i)
        if (i != fuellend) andere += breiten[i];
    // In the example above, 181 pixels round to 80 and 100, and B gets the missing pixel: 181 - 80
    // = 101.
    breiten[fuellend] = std::max(spalten[fuellend].boden, platz - andere);
    return breiten;
}

void Tabelle::einpassen() {
    if (m_einpassen || m_spalten.isEmpty()) return;
    // The viewport's width, so a vertical scroll bar's room is already taken off.
    const int platz = viewport()->width();
    const int anzahl = std::min<int>(int(m_spalten.size()), m_kopf->count());
    if (platz <= 0 || anzahl <= 0) return;
    const int fuellend = fuellendeSpalte();
    QList<int> gezeigt;
    QList<Bedarf> bedarf;
    int fuellIndex = -1;
    for (int s = 0; s < anzahl; ++s) {
        if (m_kopf->isSectionHidden(s)) continue;
        const Spalte& sp = m_spalten[s];
        // The filling column asks for no more than its ideal width: the others get what their
        // texts need first, and it takes every pixel they leave.
        const int wunschBreite = s == fuellend ? std::min(wunsch(s), std::max(sp.mindest, sp.ideal)) : wunsch(s);
        // Capping the floor at the wish keeps floor <= minimum <= wish, which the clamp below
        // needs. A column with a minimum of 60 and a title of 76, dragged to 50, gets 50 for all
        // three.
        const int boden = std::min(sp.boden > 0 ? sp.boden : m_kopf->titelBreite(s), wunschBreite);
        const int mindest = std::clamp(sp.mindest, boden, wunschBreite);
        // `verteilen` counts positions in the list of shown columns: with column 1 hidden, column
        // 3 is at position 2. If the filling column has no entry in `m_spalten`, this stays -1 and
        // no column takes the rest.
        if (s == fuellend) fuellIndex = int(gezeigt.size());
        gezeigt.append(s);
        bedarf.append({boden, mindest, wunschBreite});
    }
    // Short of the minimums with key columns shown: the others narrow from their minimums to
    // their floors while the key columns keep their wish, and only then do those narrow too.
    // A filling column marked so (the contact's name) keeps its minimum with them.
    qint64 mindestSumme = 0;
    bool schluessel = false;
    for (int i = 0; i < gezeigt.size(); ++i) {
        const bool haelt = m_spalten[gezeigt[i]].haelt && gezeigt[i] != fuellend;
        schluessel = schluessel || haelt;
        mindestSumme += haelt ? bedarf[i].wunsch : bedarf[i].mindest;
    }
    // Shifting the levels lets `verteilen` narrow in the wanted order. Take a key column with 50,
    // 60, 120 and a filling one with 40, 80, 200: the limit is 120 + 80 = 200. In 170 pixels they
    // become 50, 120, 120 and 40, 40, 80, which gives 120 and 50. In 125 the filling column stands
    // at its floor of 40 and the key column narrows to 85.
    if (schluessel && platz < mindestSumme) {
        for (int i = 0; i < gezeigt.size(); ++i) {
            Bedarf& b = bedarf[i];
            if (m_spalten[gezeigt[i]].haelt && gezeigt[i] != fuellend)
                b.mindest = b.wunsch;
            else if (gezeigt[i] != fuellend || !m_spalten[gezeigt[i]].haelt)
                b = {b.boden, b.boden, b.mindest};
        }
    } else if (schluessel) {
        // Enough room for the other columns' minimums: raising the key columns' minimum to their
        // wish makes the others alone give up width.
        for (int i = 0; i < gezeigt.size(); ++i)
            if (m_spalten[gezeigt[i]].haelt && gezeigt[i] != fuellend) bedarf[i].mindest = bedarf[i].wunsch;
    }
    const QList<int> breiten = verteilen(bedarf, fuellIndex, platz);
    // Besides silencing the resize handler, this stops a nested call should a resize change the
    // viewport's width.
    m_einpassen = true;
    for (int i = 0; i < gezeigt.size(); ++i)
        if (breiten[i] != m_kopf->sectionSize(gezeigt[i])) m_kopf->resizeSection(gezeigt[i], breiten[i]);
    m_einpassen = false;
}

QByteArray Tabelle::anordnung() const {
    QByteArray wert;
    QDataStream aus(&wert, QIODevice::WriteOnly);
    aus << anordnungsKennung << m_kopf->saveState() << m_eigen;
    return wert;
}

bool Tabelle::anordnungLaden(const QByteArray& wert) {
    QDataStream ein(wert);
    quint32 kennung = 0;
    ein >> kennung;
    if (kennung == anordnungsKennung) {
        QByteArray kopf;
        QList<int> eigen;
        ein >> kopf >> eigen;
        // The stream is checked before the header is touched, and the user's widths are taken over
        // only after the header accepted its state, so a truncated value changes nothing.
        if (ein.status() != QDataStream::Ok || !m_kopf->restoreState(kopf)) return false;
        // The stored list may come from another number of columns; the common part is copied, and
        // a negative width counts as none.
        for (int s = 0; s < m_eigen.size() && s < eigen.size(); ++s) m_eigen[s] = std::max(0, eigen[s]);
    } else if (!m_kopf->restoreState(wert)) {
        return false;
    }
    planen();
    return true;
}

void Tabelle::setzeUeberlage(QWidget* ueberlage) {
    m_ueberlage = ueberlage;
    if (!ueberlage) return;
    // A child of the table and not of the viewport, since scrolling the viewport would move its
    // children along. Qt hides a widget when its parent changes, so the caller has to show it
    // afterwards.
    ueberlage->setParent(this);
    ueberlage->setAttribute(Qt::WA_TransparentForMouseEvents);
    ueberlageLegen();
}

void Tabelle::ueberlageLegen() {
    if (!m_ueberlage) return;
    // The viewport's geometry is in the table's coordinates, which are the overlay's too as its
    // sibling. Raising it keeps it above the viewport.
    m_ueberlage->setGeometry(viewport()->geometry());
    m_ueberlage->raise();
}

bool Tabelle::viewportEvent(QEvent* e) {
    const bool ergebnis = QTableView::viewportEvent(e);
    if (e->type() == QEvent::Resize) {
        auto* r = static_cast<QResizeEvent*>(e);
        // The widths depend on the room's width alone, so a change in height needs no new fitting;
        // the overlay follows both.
        if (r->oldSize().width() != r->size().width()) einpassen();
        ueberlageLegen();
    }
    return ergebnis;
}

void Tabelle::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    ueberlageLegen();
}

void Tabelle::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    // `TabellenZelle` looks up its font and colour at each paint, so a repaint is enough to show
    // the new ones.
    if (Darstellung::istWechsel(e)) viewport()->update();
}
