#include "fenster/AppRahmen.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "fenster/AppRahmenModell.h"
#include "fenster/FensterFabrik.h"

#include <QEvent>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The sidebar: a list without keyboard search (the "Gehe zu" menu switches sections by
// keyboard), on the sidebar's surface, following the appearance.
class Seitenleiste : public QListWidget {
public:
    explicit Seitenleiste(QWidget* eltern) : QListWidget(eltern) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setMouseTracking(true);
        setSpacing(1);
        farbeSetzen();
    }
    void keyboardSearch(const QString&) override {}

protected:
    void changeEvent(QEvent* e) override {
        QListWidget::changeEvent(e);
        if (Darstellung::istWechsel(e)) farbeSetzen();
    }

private:
    void farbeSetzen() {
        QPalette p = palette();
        p.setColor(QPalette::Base, RivurFarbe::flaeche.jetzt());
        setPalette(p);
    }
};

// A sidebar row: the symbol in gold, the title, the count badge at the trailing edge (none for
// 0); the chosen row on a rounded gold tint, a row under the pointer on a fainter one.
class ZeilenMaler : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), AppRahmen::zeilenHoehe};
    }

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        const QRectF zeile = QRectF(option.rect).adjusted(8, 1, -8, -1);
        const bool gewaehlt = option.state & QStyle::State_Selected;
        const bool darueber = option.state & QStyle::State_MouseOver;
        if (gewaehlt || darueber) {
            QColor grund = RivurFarbe::gold.jetzt();
            grund.setAlphaF(gewaehlt ? 0.16 : 0.07);
            QPainterPath pfad;
            pfad.addRoundedRect(zeile, 6, 6);
            maler->fillPath(pfad, grund);
        }
        const qreal symbolGroesse = 16;
        const QRectF symbol(zeile.left() + 10, zeile.center().y() - symbolGroesse / 2, symbolGroesse, symbolGroesse);
        Symbole::malen(*maler, symbol, index.data(AppRahmen::symbolRolle).toString(), RivurFarbe::gold.jetzt());

        qreal rechts = zeile.right() - 8;
        const int anzahl = index.data(AppRahmen::zaehlerRolle).toInt();
        if (anzahl > 0) {
            const QFont schrift = RivurSchrift::stil(Textstil::beschriftung, QFont::DemiBold);
            maler->setFont(schrift);
            const QString text = QString::number(anzahl);
            const QFontMetricsF masse(schrift);
            const qreal hoehe = masse.height() + 2;
            const qreal breite = std::max(hoehe, masse.horizontalAdvance(text) + 10);
            const QRectF kapsel(rechts - breite, zeile.center().y() - hoehe / 2, breite, hoehe);
            QPainterPath pfad;
            pfad.addRoundedRect(kapsel, hoehe / 2, hoehe / 2);
            QColor grund = RivurFarbe::text.jetzt();
            grund.setAlphaF(0.08);
            maler->fillPath(pfad, grund);
            maler->setPen(RivurFarbe::textLeise.jetzt());
            maler->drawText(kapsel, Qt::AlignCenter, text);
            rechts = kapsel.left() - 6;
        }
        const QFont schrift = RivurSchrift::stil(Textstil::text, gewaehlt ? QFont::DemiBold : QFont::Normal);
        maler->setFont(schrift);
        maler->setPen(RivurFarbe::text.jetzt());
        const QRectF titel(symbol.right() + 10, zeile.top(), rechts - symbol.right() - 10, zeile.height());
        const QString text =
            QFontMetricsF(schrift).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titel.width());
        maler->drawText(titel, Qt::AlignLeft | Qt::AlignVCenter, text);
        maler->restore();
    }
};

}  // namespace

AppRahmen::AppRahmen(FensterFabrik& fabrik, QWidget* eltern)
    : QWidget(eltern), m_fabrik(fabrik), m_modell(fabrik.rahmenModell(this)) {
    setObjectName(QStringLiteral("appRahmen"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* teiler = new QSplitter(Qt::Horizontal, this);
    m_teiler = teiler;
    teiler->setObjectName(QStringLiteral("teiler"));
    teiler->setChildrenCollapsible(false);
    aussen->addWidget(teiler);

    m_seitenleiste = new Seitenleiste(teiler);
    m_seitenleiste->setObjectName(QStringLiteral("seitenleiste"));
    m_seitenleiste->setMinimumWidth(190);
    m_seitenleiste->setMaximumWidth(280);
    for (const AppRahmenModell::Zeile& z : m_modell->zeilen()) {
        auto* eintrag = new QListWidgetItem(z.titel, m_seitenleiste);
        eintrag->setData(Qt::UserRole, Navigation::rohText(z.art));
        eintrag->setData(symbolRolle, z.symbol);
    }
    m_seitenleiste->setItemDelegate(new ZeilenMaler(m_seitenleiste));
    zaehlerZeigen();
    connect(m_modell, &AppRahmenModell::zaehlerGeaendert, this, &AppRahmen::zaehlerZeigen);
    connect(m_seitenleiste, &QListWidget::currentRowChanged, m_modell, &AppRahmenModell::zeileWaehlen);

    m_detail = new QWidget(teiler);
    m_detail->setObjectName(QStringLiteral("detail"));
    m_detailLayout = new QVBoxLayout(m_detail);

    // The guide's column: its view is built when it first opens.
    m_guide = new QWidget(teiler);
    m_guide->setObjectName(QStringLiteral("guide"));
    m_guide->setMinimumWidth(340);
    m_guide->setMaximumWidth(520);
    auto* guideLayout = new QVBoxLayout(m_guide);
    guideLayout->setContentsMargins(0, 0, 0, 0);
    guideZeigen();
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({seitenBreite, 800, 400});
    // Only the user's drag changes the sidebar's width; the splitter's own share-out as the
    // window or a section changes is put back (`guideAnpassen`).
    connect(teiler, &QSplitter::splitterMoved, this, [this] {
        if (m_seitenleiste->isVisibleTo(this)) m_seitenBreite = m_teiler->sizes().value(0);
    });
    // A section whose least width pushed the sidebar narrower gives it back once it is gone.
    m_seitenleiste->installEventFilter(this);
    // A section that comes or goes while the sidebar gave way to it.
    m_detail->installEventFilter(this);

    connect(m_modell, &AppRahmenModell::bereichGeaendert, this, &AppRahmen::bereichZeigen);
    connect(m_modell, &AppRahmenModell::bereichNeu, this,
            [this] { QMetaObject::invokeMethod(this, &AppRahmen::bereichZeigen, Qt::QueuedConnection); });
    connect(m_modell, &AppRahmenModell::guideOffenGeaendert, this, [this] {
        guideZeigen();
        guideAnpassen(true);
    });
    connect(m_modell, &AppRahmenModell::blattGeaendert, this, &AppRahmen::blattZeigen);
    blattZeigen();
    m_fabrik.terminBlaetter(this);
    bereichZeigen();
}

void AppRahmen::bereichZeigen() {
    const int zeile = m_modell->gewaehlteZeile();
    if (m_seitenleiste->currentRow() != zeile) m_seitenleiste->setCurrentRow(zeile);
    // An area's own view state does not survive a change of section.
    if (m_bereich) m_bereich->deleteLater();
    m_bereich = m_fabrik.bereich(m_modell->bereich(), m_detail);
    m_detailLayout->insertWidget(0, m_bereich, 1);
}

void AppRahmen::guideZeigen() {
    if (m_modell->guideOffen() && !m_guideAnsicht) {
        m_guideAnsicht = m_fabrik.guide([m = m_modell] { m->setzeGuideOffen(false); }, m_guide);
        m_guide->layout()->addWidget(m_guideAnsicht);
    }
    m_guide->setVisible(m_modell->guideOffen());
}

void AppRahmen::blattZeigen() {
    // The account sheet stays while its request only changes its start page.
    if (m_blatt && m_blatt->objectName() == QStringLiteral("kontoBlattHalter") && m_modell->blatt() &&
        m_modell->blatt()->als<Navigation::Blatt::Konto>())
        return;
    if (m_blatt) {
        m_blatt->hide();
        m_blatt->deleteLater();
        m_blatt = nullptr;
    }
    if (const auto& b = m_modell->blatt())
        m_blatt = m_fabrik.blatt(
            *b, [m = m_modell] { m->blattSchliessen(); }, m_detail);
    if (m_blatt) m_detailLayout->addWidget(m_blatt);
}

void AppRahmen::zaehlerZeigen() {
    const auto zeilen = m_modell->zeilen();
    for (int i = 0; i < m_seitenleiste->count() && i < zeilen.size(); ++i)
        m_seitenleiste->item(i)->setData(zaehlerRolle, zeilen.at(i).zaehler);
}

void AppRahmen::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    m_modell->starten();
    guideAnpassen(true);
}

int AppRahmen::guideBreite(int rest) { return std::clamp(rest - bereichPlatz, 340, 400); }

bool AppRahmen::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Looked at once the splitter has placed its columns and told of a drag.
    if ((objekt == m_seitenleiste && ereignis->type() == QEvent::Resize) ||
        (objekt == m_detail && ereignis->type() == QEvent::LayoutRequest))
        QMetaObject::invokeMethod(
            this, [this] { guideAnpassen(false); }, Qt::QueuedConnection);
    return QWidget::eventFilter(objekt, ereignis);
}

void AppRahmen::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    guideAnpassen(false);
}

// A narrow window takes the room from the guide column first, so that the section beside it
// keeps the width its cards need. The column opens at its width for the window; a width the
// user dragged it to stays while the section keeps its room. The sidebar keeps its own width
// throughout: the splitter shares a resize out over all its columns, the sidebar's included.
// Where a section does not fit beside the guide even with the sidebar at its least width (the
// inquiries' two columns at 960), the sidebar gives way and its room goes to the section; it
// comes back once the guide closes, the window widens or the section goes.
void AppRahmen::guideAnpassen(bool oeffnen) {
    if (m_teiler->count() != 3) return;
    const bool guide = m_guide->isVisibleTo(this);
    const int griff = m_teiler->handleWidth();
    // The columns' room with the sidebar shown: the splitter less the handles between them.
    const int platz = m_teiler->contentsRect().width() - griff * (guide ? 2 : 1);
    const int bereichMindest = std::max(m_detail->minimumWidth(), m_detail->minimumSizeHint().width());
    const bool leiste = !guide || platz - m_seitenleiste->minimumWidth() - m_guide->minimumWidth() >= bereichMindest;
    QList<int> breiten{0, 0, 0};
    if (leiste) breiten[0] = std::clamp(m_seitenBreite, m_seitenleiste->minimumWidth(), m_seitenleiste->maximumWidth());
    const int rest = leiste ? platz - breiten[0] : platz + griff;
    if (rest <= 0) return;
    if (guide) {
        const int jetzt = m_teiler->sizes().value(2);
        breiten[2] = oeffnen || jetzt <= 0 ? guideBreite(rest) : std::min(jetzt, std::max(340, rest - bereichPlatz));
    }
    breiten[1] = rest - breiten[2];
    if (m_seitenleiste->isVisibleTo(this) != leiste) m_seitenleiste->setVisible(leiste);
    if (breiten == m_teiler->sizes()) return;
    m_teiler->setSizes(breiten);
}
