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
#include <QTimer>

#include <cmath>

// ---- TabellenKopf ----

TabellenKopf::TabellenKopf(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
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

TabellenKopf::Titel TabellenKopf::titelIn(const QRect& abschnitt, int spalte) const {
    if (!model()) return {};
    const QRect innen = abschnitt.adjusted(rand, 0, -rand, 0);
    const QFontMetricsF fm(schrift());
    const bool sortiert = isSortIndicatorShown() && sortIndicatorSection() == spalte;
    const qreal platz = std::max(0, innen.width() - (sortiert ? chevron + chevronAbstand : 0));
    const QString ganz = model()->headerData(spalte, orientation(), Qt::DisplayRole).toString();
    Titel t;
    t.text = fm.horizontalAdvance(ganz) <= platz ? ganz : fm.elidedText(ganz, Qt::ElideRight, platz);
    const int breite = std::min(int(platz), int(std::ceil(fm.horizontalAdvance(t.text))));
    const QVariant a = model()->headerData(spalte, orientation(), Qt::TextAlignmentRole);
    const Qt::Alignment ausrichtung = a.isValid() ? Qt::Alignment(a.toInt()) : defaultAlignment();
    t.hinten = QStyle::visualAlignment(layoutDirection(), ausrichtung) & Qt::AlignRight;
    // Trailing titles end where their cells' text ends; the chevron stands before them.
    t.ort = QRect(t.hinten ? innen.right() + 1 - breite : innen.left(), innen.top(), breite, innen.height());
    return t;
}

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
        if (r.right() < 0 || r.left() >= viewport()->width()) continue;
        paintSection(&maler, r, spalte);
    }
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

QSize TabellenKopf::sectionSizeFromContents(int spalte) const {
    const QFontMetrics fm(schrift());
    const QString titel = model() ? model()->headerData(spalte, orientation(), Qt::DisplayRole).toString() : QString();
    return {2 * rand + fm.horizontalAdvance(titel) + chevron + chevronAbstand, fm.height() + 14};
}

void TabellenKopf::changeEvent(QEvent* e) {
    QHeaderView::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        if (e->type() != QEvent::FontChange) setFont(schrift());
        viewport()->update();
    }
}

// ---- TabellenZelle ----

void TabellenZelle::paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    maler->save();
    const QFont f = RivurSchrift::klein();
    const QRect r = option.rect.adjusted(TabellenKopf::rand, 0, -TabellenKopf::rand, 0);
    const QVariant a = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment ausrichtung = a.isValid() ? Qt::Alignment(a.toInt()) : Qt::AlignLeft;
    maler->setFont(f);
    maler->setPen(RivurFarbe::textLeise.jetzt());
    maler->drawText(
        r, int((ausrichtung & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine),
        QFontMetrics(f).elidedText(Text::zeigbar(index.data(Qt::DisplayRole).toString()), Qt::ElideRight, r.width()));
    maler->restore();
}

// ---- Tabelle ----

Tabelle::Tabelle(QWidget* parent) : QTableView(parent), m_kopf(new TabellenKopf(this)) {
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
        if (m_einpassen || spalte < 0 || spalte >= m_wunsch.size()) return;
        // The user's width (or a restored one) is what the column asks for from now on; a column
        // hidden (its width 0) keeps what it asked for.
        if (neu > 0 && spalte != fuellendeSpalte()) m_wunsch[spalte] = std::max(neu, m_spalten[spalte].mindest);
        // Once the header is done: a column shown or hidden is marked so only after its resize.
        if (m_geplant) return;
        m_geplant = true;
        QTimer::singleShot(0, this, [this] {
            m_geplant = false;
            einpassen();
        });
    });
}

void Tabelle::setzeSpalten(const QList<Spalte>& spalten, int fuellend) {
    m_spalten = spalten;
    m_fuellend = fuellend;
    m_wunsch.clear();
    for (const Spalte& s : spalten) m_wunsch.append(std::max(s.ideal, s.mindest));
    // Fitted once the view has its width: a width taken before would become what they ask for.
    m_einpassen = true;
    for (int s = 0; s < m_spalten.size() && s < m_kopf->count(); ++s) m_kopf->resizeSection(s, m_wunsch[s]);
    m_einpassen = false;
    if (isVisible()) einpassen();
}

void Tabelle::breitenUebernehmen() {
    for (int s = 0; s < m_spalten.size() && s < m_kopf->count(); ++s)
        if (!m_kopf->isSectionHidden(s)) m_wunsch[s] = std::max(m_kopf->sectionSize(s), m_spalten[s].mindest);
    if (isVisible()) einpassen();
}

int Tabelle::wunsch(int spalte) const { return spalte >= 0 && spalte < m_wunsch.size() ? m_wunsch[spalte] : 0; }

int Tabelle::fuellendeSpalte() const {
    if (m_fuellend >= 0 && m_fuellend < m_kopf->count() && !m_kopf->isSectionHidden(m_fuellend)) return m_fuellend;
    for (int v = m_kopf->count() - 1; v >= 0; --v)
        if (const int s = m_kopf->logicalIndex(v); !m_kopf->isSectionHidden(s)) return s;
    return -1;
}

void Tabelle::einpassen() {
    if (m_einpassen || m_spalten.isEmpty()) return;
    const int platz = viewport()->width();
    const int anzahl = std::min<int>(int(m_spalten.size()), m_kopf->count());
    if (platz <= 0 || anzahl <= 0) return;
    const int fuellend = fuellendeSpalte();
    int andere = 0, spielraum = 0;
    for (int s = 0; s < anzahl; ++s) {
        if (s == fuellend || m_kopf->isSectionHidden(s)) continue;
        andere += m_wunsch[s];
        spielraum += m_wunsch[s] - m_spalten[s].mindest;
    }
    const int fuellMindest = fuellend >= 0 && fuellend < anzahl ? m_spalten[fuellend].mindest : 0;
    // Too narrow for every column at its width: each gives up its share of what it has above its
    // minimum, never more; below the minimums the view scrolls sideways.
    const int fehlt = andere + fuellMindest - platz;
    const double anteil = fehlt > 0 && spielraum > 0 ? std::min(1.0, double(fehlt) / spielraum) : 0.0;
    m_einpassen = true;
    int summe = 0;
    for (int s = 0; s < anzahl; ++s) {
        if (s == fuellend || m_kopf->isSectionHidden(s)) continue;
        const int b = m_wunsch[s] - int(std::ceil((m_wunsch[s] - m_spalten[s].mindest) * anteil));
        if (b != m_kopf->sectionSize(s)) m_kopf->resizeSection(s, b);
        summe += b;
    }
    if (fuellend >= 0 && fuellend < anzahl) {
        const int b = std::max(fuellMindest, platz - summe);
        if (b != m_kopf->sectionSize(fuellend)) m_kopf->resizeSection(fuellend, b);
    }
    m_einpassen = false;
}

void Tabelle::setzeUeberlage(QWidget* ueberlage) {
    m_ueberlage = ueberlage;
    if (!ueberlage) return;
    ueberlage->setParent(this);
    ueberlage->setAttribute(Qt::WA_TransparentForMouseEvents);
    ueberlageLegen();
}

void Tabelle::ueberlageLegen() {
    if (!m_ueberlage) return;
    m_ueberlage->setGeometry(viewport()->geometry());
    m_ueberlage->raise();
}

bool Tabelle::viewportEvent(QEvent* e) {
    const bool ergebnis = QTableView::viewportEvent(e);
    if (e->type() == QEvent::Resize) {
        auto* r = static_cast<QResizeEvent*>(e);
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
    if (Darstellung::istWechsel(e)) viewport()->update();
}
