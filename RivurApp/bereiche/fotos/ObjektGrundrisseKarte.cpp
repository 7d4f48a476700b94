/*
 * Shows an object's floor plans as a card: a heading with count and add button, one grid of
 * painted tiles, an empty notice, an undo bar and a message line. The model holds the state and
 * its signals lead to `zeigen`, which sets what is visible and calls `gitterMessen`, where column
 * count, tile size and grid height are worked out. That measure is stored as properties on the
 * list view, from which the two animation helpers compute cells without asking the view.
 * `Kachelzug` glides plans to new cells and `Abgaenge` fades uploads that left.
 */
#include "bereiche/fotos/ObjektGrundrisseKarte.h"

#include "bereiche/fotos/BeschreibungAendern.h"
#include "bereiche/fotos/FotosHinzufuegen.h"
#include "bereiche/fotos/FolgeMaler.h"
#include "bereiche/fotos/GitterFolgeModell.h"
#include "bereiche/fotos/Grossansicht.h"
#include "bereiche/fotos/ZielBlaetter.h"
#include "bereiche/fotos/GrossansichtModell.h"
#include "bereiche/fotos/ObjektGrundrisseKarteModell.h"
#include "bereiche/fotos/UploadKachel.h"
#include "bereiche/fotos/UploadKachelnModell.h"
#include "bereiche/fotos/Zugablage.h"
#include "design/Beschriftung.h"
#include "design/Stil.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Knopfname.h"
#include "modell/BildKachelModell.h"
#include "teile/KachelMaler.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr double einzug = 8;

// The "…" button's hit area: 44 × 44 at the trailing end of the caption row.
QRectF knopfFlaeche(const QRect& zelle, const QRectF& bild) {
    // `QRect::right` is the last pixel inside, one less than the edge, hence the + 1: a cell from
    // 0 with a width of 200 has `right` 199, and a 44 pixel button starts at 156.
    return QRectF(zelle.right() + 1 - ObjektGrundrisseKarte::zeileHoehe, bild.bottom(),
                  ObjektGrundrisseKarte::zeileHoehe, ObjektGrundrisseKarte::zeileHoehe);
}

QRectF pillenFlaeche(const QRectF& bild, const QString& text) {
    // The parts are the left padding, the dot, the gap and the right padding around the text: 60
    // pixels of text give a pill 98 wide, and `paint` starts the text at 12 + 6 + 8 = 26. The
    // limit keeps 8 pixels free on both sides of a narrow picture. `klicken` uses the same
    // rectangle, so painted pill and hit area stay together.
    const QFontMetricsF fm(RivurSchrift::etikett());
    const double breite = 12 + 6 + 8 + fm.horizontalAdvance(text) + 12;
    const double hoehe = std::max(24.0, fm.height() + 8);
    return QRectF(bild.left() + 8, bild.top() + 8, std::min(breite, bild.width() - 16), hoehe);
}

// The painted plan tile: the plan fitted 8 pixels inside a white 4:3 ground with 10 pixel
// corners, the gold outline while it is dragged, the condition pill in the top leading corner,
// and below it the caption row with the "…" button. A click on the picture opens the viewer,
// one on the pill the AI sheet, one on "…" the plan actions; a press dragged past the drag
// distance starts the reorder drag when the plans can be dragged.
class PlanMaler : public KachelMaler {
public:
    PlanMaler(QListView& ansicht, ObjektGrundrisseKarteModell& modell, BildKachelModell& kacheln,
              std::function<void(int, QPoint)> menue, std::function<QPointF(const QString&)> versatz)
        : KachelMaler(ansicht, OrdnenKachelnModell::IdRolle),
          m_modell(modell),
          m_kacheln(kacheln),
          m_menue(menue),
          m_versatz(std::move(versatz)) {}

    // Whether the plan's picture has been painted.
    bool gezeigt(const QString& pfad) const { return m_gezeigt.contains(pfad); }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        const int b = kachelBreite();
        // A width of 200 gives 150 for the picture plus the caption row. `gitterMessen` works out
        // the same height, and both have to change together.
        return {b, b * 3 / 4 + ObjektGrundrisseKarte::zeileHoehe};
    }

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The shift, font, pen and brush set below would carry over into the next tile without
        // this save and the restore at the end, so no path may leave in between.
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        const QString pfad = index.data(OrdnenKachelnModell::PfadRolle).toString();
        const QString id = index.data(OrdnenKachelnModell::IdRolle).toString();
        // A tile on its way to a new cell is drawn where it is now.
        maler->translate(m_versatz(id));
        const QRectF bild = bildRechteck(option.rect);
        QPainterPath form;
        form.addRoundedRect(bild, ecken, ecken);
        maler->fillPath(form, RivurFarbe::weissFlaeche.jetzt());
        const QRectF innen = bild.adjusted(einzug, einzug, -einzug, -einzug);
        const std::optional<QImage> b = bildFuer(*maler, m_kacheln, pfad, innen);
        if (b && !b->isNull()) {
            maler->setRenderHint(QPainter::SmoothPixmapTransform);
            maler->drawImage(UploadKachel::bildFlaeche(b->size(), innen, true), *b);
            // Paths are only ever added, so `gezeigt` stays true after the picture was drawn once.
            // The set is mutable because painting is const.
            m_gezeigt.insert(pfad);
        } else {
            Symbole::malen(*maler, QRectF(bild.center() - QPointF(12, 12), QSizeF(24, 24)),
                           QStringLiteral("square.split.bottomrightquarter"), RivurFarbe::textBlass.jetzt());
        }
        const bool gezogen = m_modell.zug().laeuft() && m_modell.zug().gezogen() == id;
        maler->setBrush(Qt::NoBrush);
        if (gezogen) {
            maler->setPen(QPen(RivurFarbe::gold.jetzt(), 2));
            // The outline is moved in by half its pen width, 1 for the gold one and 0.5 for the
            // thin one, so the stroke stays within the picture's edge.
            maler->drawRoundedRect(bild.adjusted(1, 1, -1, -1), ecken, ecken);
        } else {
            maler->setPen(QPen(RivurFarbe::linie.jetzt(), 1));
            maler->drawRoundedRect(bild.adjusted(0.5, 0.5, -0.5, -0.5), ecken, ecken);
        }
        if (const auto pille = m_modell.planPille(pfad)) {
            const QRectF p = pillenFlaeche(bild, pille->text);
            QPainterPath kapsel;
            kapsel.addRoundedRect(p, p.height() / 2, p.height() / 2);
            QColor grund = RivurFarbe::schwarz.jetzt();
            grund.setAlphaF(0.78);
            maler->fillPath(kapsel, grund);
            maler->setPen(Qt::NoPen);
            maler->setBrush(RivurFarbe::warnung.jetzt());
            // The dot fills 12 to 18 from the pill's left, the text begins at 26, and 38 = 26 + 12
            // leaves the right padding; these follow the sum in `pillenFlaeche`.
            maler->drawEllipse(QRectF(p.left() + 12, p.center().y() - 3, 6, 6));
            maler->setFont(RivurSchrift::etikett());
            maler->setPen(RivurFarbe::weiss.jetzt());
            const QRectF text(p.left() + 26, p.top(), p.width() - 38, p.height());
            maler->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                            QFontMetricsF(maler->font()).elidedText(pille->text, Qt::ElideRight, text.width()));
        }
        // A caption of blanks alone counts as none, while any other is handed on untrimmed. The
        // row number plus one is the plan's number, which holds because the plans are the first
        // rows of the grid.
        const std::optional<QString> unterschrift =
            index.data(OrdnenKachelnModell::ZeileRolle).toString().trimmed().isEmpty()
                ? std::nullopt
                : std::optional(index.data(OrdnenKachelnModell::ZeileRolle).toString());
        const auto zeile = m_modell.planZeile(unterschrift, index.row() + 1);
        const QRectF knopf = knopfFlaeche(option.rect, bild);
        maler->setFont(RivurSchrift::klein());
        maler->setPen((zeile.blass ? RivurFarbe::textBlass : RivurFarbe::text).jetzt());
        const QRectF text(option.rect.left() + 4, bild.bottom(), knopf.left() - option.rect.left() - 4, knopf.height());
        maler->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetricsF(maler->font()).elidedText(zeile.text, Qt::ElideRight, text.width()));
        Symbole::malen(*maler, QRectF(knopf.center() - QPointF(8, 8), QSizeF(16, 16)), QStringLiteral("ellipsis"),
                       RivurFarbe::textLeise.jetzt());
        fokusMalen(*maler, option, bild);
        maler->restore();
    }

    QList<GemalterKnopf> gemalteKnoepfe(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {{knopfFlaeche(option.rect, bildRechteck(option.rect)).toAlignedRect(), QStringLiteral("Aktionen")}};
    }

protected:
    bool ziehbar(const QModelIndex&) const override { return m_modell.ziehbar(); }

    void ziehen(const QModelIndex& index, const QRectF& bild) override {
        const QString pfad = index.data(OrdnenKachelnModell::PfadRolle).toString();
        QPixmap vorschau;
        if (const auto b = m_kacheln.bild(pfad, false, bild.width(), bild.height()))
            vorschau = Zugablage::vorschau(*b, QSize(140, 105), true, RivurFarbe::weissFlaeche.jetzt());
        Zugablage::ziehen(ansicht().viewport(), m_modell.zug(), index.data(OrdnenKachelnModell::IdRolle).toString(),
                          pfad, m_modell.handlung(), vorschau);
    }

    bool klicken(const QModelIndex& index, const QStyleOptionViewItem& option, QPointF ort) override {
        const QRectF bild = bildRechteck(option.rect);
        // The button lies below the picture, so it is tested before everything outside the picture
        // is turned away; a click on the caption text ends there with false. The pill is tested
        // before the rest of the picture because it lies on top of it.
        if (knopfFlaeche(option.rect, bild).contains(ort)) {
            m_menue(index.row(), ansicht().viewport()->mapToGlobal(ort.toPoint()));
            return true;
        }
        if (!bild.contains(ort)) return false;
        const QString pfad = index.data(OrdnenKachelnModell::PfadRolle).toString();
        // The pill's hit area is larger than its drawing: 4 more on the left and right and 10
        // above and below, which makes 24 pixels of height 44.
        if (const auto pille = m_modell.planPille(pfad);
            pille && pillenFlaeche(bild, pille->text).adjusted(-4, -10, 4, 10).contains(ort)) {
            m_modell.setzeKi(pfad);
            return true;
        }
        m_modell.grossOeffnen(index.data(OrdnenKachelnModell::IdRolle).toString());
        return true;
    }

private:
    mutable QSet<QString> m_gezeigt;
    ObjektGrundrisseKarteModell& m_modell;
    BildKachelModell& m_kacheln;
    std::function<void(int, QPoint)> m_menue;
    std::function<QPointF(const QString&)> m_versatz;
};

// The cell of row `zeile` in a grid laid out by `gitterMessen` (its "mass" holds the columns).
QPointF zellenOrt(const QListView& v, int zeile) {
    const int n = std::max(1, v.property("mass").toRect().y());
    return QPointF((zeile % n) * v.gridSize().width(), (zeile / n) * v.gridSize().height());
}

}  // namespace

// The plan tiles keyed by their id glide from where they were drawn to their new cells when
// plans come, go or change places (the card motion). `plaene` is the model of the plan rows,
// the first rows of the grid.
class Kachelzug : public QObject {
public:
    Kachelzug(QListView& ansicht, QAbstractItemModel& plaene, Uhr& uhr)
        : QObject(&ansicht), m_ansicht(ansicht), m_plaene(plaene) {
        m_gleiten = new Uebergang(uhr, this);
        connect(m_gleiten, &Uebergang::wertGeaendert, this, [this] { m_ansicht.viewport()->update(); });
        connect(m_gleiten, &Uebergang::fertig, this, [this] {
            m_versatz.clear();
            m_ansicht.viewport()->update();
        });
        QAbstractItemModel* m = &plaene;
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(m, signal, this, &Kachelzug::nachher);
        connect(m, &QAbstractItemModel::rowsMoved, this, &Kachelzug::nachher);
        connect(m, &QAbstractItemModel::modelReset, this, &Kachelzug::nachher);
        connect(m, &QAbstractItemModel::layoutChanged, this, &Kachelzug::nachher);
        // The order known so far is the base of the first comparison; without it the first change
        // would find no old places to start from.
        m_ids = ids();
    }

    // How far the tile of `id` is drawn from its cell now.
    QPointF versatz(const QString& id) const {
        if (!m_gleiten->laeuft()) return {};
        // The offset shrinks as the value runs from 0 to 1: a tile that starts 212 pixels away
        // stands 159 away at 0.25.
        return m_versatz.value(id) * (1 - m_gleiten->wert());
    }

private:
    QStringList ids() const {
        QStringList l;
        for (int i = 0; i < m_plaene.rowCount(); ++i)
            l.append(m_plaene.index(i, 0).data(OrdnenKachelnModell::IdRolle).toString());
        return l;
    }

    void nachher() {
        const QStringList neu = ids();
        // A reset or layout change that leaves the ids in their order must not disturb a glide
        // that is running.
        if (neu == m_ids) return;
        // Each tile that stays starts from where it is drawn now.
        QHash<QString, QPointF> weg;
        for (int i = 0; i < neu.size(); ++i) {
            // A plan that was not there before has no old cell and appears in its new one without
            // a glide.
            const int vorher = int(m_ids.indexOf(neu[i]));
            if (vorher < 0) continue;
            // The old cell plus what is left of a running glide is where the tile is drawn now;
            // less the new cell it gives the new start. With columns 212 wide, a move from column
            // 0 to 1 gives −212. Sent back with −106 still to go, it starts at 212 − 106 − 0 =
            // 106.
            const QPointF d = zellenOrt(m_ansicht, vorher) + versatz(neu[i]) - zellenOrt(m_ansicht, i);
            if (!d.isNull()) weg.insert(neu[i], d);
        }
        m_ids = neu;
        // `versatz` reads the old offsets in the loop above, so they are replaced only afterwards.
        m_versatz = weg;
        // Off screen or with nothing to move, every tile stands at its cell at once.
        if (weg.isEmpty() || !m_ansicht.window()->isVisible()) {
            m_versatz.clear();
            if (m_gleiten->laeuft()) m_gleiten->abschliessen();
            return;
        }
        m_gleiten->starten(0, 1, Bewegung::sanft());
    }

    QListView& m_ansicht;
    QAbstractItemModel& m_plaene;
    Uebergang* m_gleiten;
    QStringList m_ids;
    QHash<QString, QPointF> m_versatz;
};

// Upload tiles that left: their last picture over the card, fading out as it shrinks to 0.95
// about its centre (the card motion). The uploads stand in the grid after the rows of `plaene`
// and are painted by `maler`.
class Abgaenge : public QWidget {
public:
    Abgaenge(QWidget& karte, QListView& ansicht, QAbstractItemModel& plaene, QAbstractItemModel& uploads,
             QAbstractItemDelegate& maler, Uhr& uhr)
        : QWidget(&karte), m_ansicht(ansicht), m_plaene(plaene), m_maler(maler), m_uhr(uhr) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // The signal before the removal is needed because the tile is painted once more from its
        // model row, which is gone afterwards.
        connect(&uploads, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this, m = &uploads](const QModelIndex& e, int von, int bis) {
                    if (e.isValid()) return;
                    // Uploads follow the plans: with 5 plans, upload 1 stands in grid row 6.
                    for (int i = von; i <= bis; ++i) abgehen(m->index(i, 0), m_plaene.rowCount() + i);
                });
    }
    int anzahl() const { return int(m_abgaenge.size()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Abgang& a : std::as_const(m_abgaenge)) {
            // `rest` falls from 1 to 0 and drives both opacity and scale: with an end scale of
            // 0.95, the value 0.5 draws the tile at 0.975.
            const double rest = std::clamp(a.bewegung->wert(), 0.0, 1.0);
            const double skala = Bewegung::Skala::auftritt + (1 - Bewegung::Skala::auftritt) * rest;
            maler.save();
            maler.setOpacity(rest);
            // Moving the centre to the origin, scaling and moving back keeps the centre in place;
            // scaling alone would pull the tile towards the card's top left corner.
            maler.translate(a.ort.center());
            maler.scale(skala, skala);
            maler.translate(-a.ort.center());
            maler.drawImage(a.ort, a.bild);
            maler.restore();
        }
    }

private:
    struct Abgang {
        QImage bild;
        QRectF ort;
        Uebergang* bewegung;
    };

    void abgehen(const QModelIndex& index, int zeile) {
        // The grid may be hidden already (its last tile went), and a hidden view tells no cells:
        // the cell from the grid's measure.
        const int b = m_ansicht.property("kachelBreite").toInt();
        // A tile stands centred in its cell's width, at its top.
        const QPoint ort = zellenOrt(m_ansicht, zeile).toPoint() + QPoint((m_ansicht.gridSize().width() - b) / 2, 0);
        const QRect zelle(ort, QSize(b, b * 3 / 4));
        // There is no fade in a window that is not visible, or before the first measure, when the
        // tile width is 0.
        if (!window()->isVisible() || zelle.isEmpty()) return;
        const double dpr = devicePixelRatioF();
        // The picture has the screen's real pixels: 200 × 150 at a ratio of 2 becomes 400 × 300.
        // With the ratio set before the painter opens, the delegate still paints in the tile's own
        // units.
        QImage bild((QSizeF(zelle.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        bild.setDevicePixelRatio(dpr);
        // A new `QImage` holds undefined pixels, which would show wherever the delegate paints
        // nothing.
        bild.fill(Qt::transparent);
        {
            // The block ends the painter before the picture is copied into the list.
            QPainter maler(&bild);
            QStyleOptionViewItem o;
            o.rect = QRect(QPoint(), zelle.size());
            o.state = QStyle::State_Enabled;
            o.widget = &m_ansicht;
            m_maler.paint(&maler, o, index);
        }
        auto* u = new Uebergang(m_uhr, this);
        // The place is kept in the card's coordinates. They are this widget's own as well, because
        // `resizeEvent` of the card lays it over the whole card.
        m_abgaenge.append(
            {bild, QRectF(m_ansicht.viewport()->mapTo(parentWidget(), zelle.topLeft()), zelle.size()), u});
        connect(u, &Uebergang::wertGeaendert, this, qOverload<>(&QWidget::update));
        connect(u, &Uebergang::fertig, this, [this, u] {
            // The entry is found by pointer, not by index, as others may have come or gone
            // meanwhile. `deleteLater` lets the transition finish the signal it is just sending.
            m_abgaenge.removeIf([u](const Abgang& a) { return a.bewegung == u; });
            u->deleteLater();
            update();
        });
        u->starten(1, 0, Bewegung::sanft());
        raise();
    }

    QListView& m_ansicht;
    QAbstractItemModel& m_plaene;
    QAbstractItemDelegate& m_maler;
    Uhr& m_uhr;
    QList<Abgang> m_abgaenge;
};

namespace {

// The grids show every row and never scroll themselves (their cells reach a row gap past their
// height): a wheel over them goes on to the page.
class RadZurSeite : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return false;
        // An ignored event travels on to the parent widgets, while returning true keeps the
        // viewport from handling it itself.
        e->ignore();
        return true;
    }
};

QListView* gitterBauen(const QString& name, QWidget* eltern) {
    auto* v = new QListView(eltern);
    v->viewport()->installEventFilter(new RadZurSeite(v));
    v->setObjectName(name);
    v->setViewMode(QListView::IconMode);
    v->setMovement(QListView::Static);
    v->setResizeMode(QListView::Adjust);
    v->setWrapping(true);
    v->setFlow(QListView::LeftToRight);
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->viewport()->setAutoFillBackground(false);
    v->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    v->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    KachelMaler::buendig(*v, ObjektGrundrisseKarte::spaltenAbstand);
    return v;
}
}  // namespace

bool ObjektGrundrisseKarte::bildGezeigt(const QString& pfad) const {
    const auto* folge = dynamic_cast<const FolgeMaler*>(m_gitter->itemDelegate());
    const auto* maler = folge ? dynamic_cast<const PlanMaler*>(folge->vorne()) : nullptr;
    return maler && maler->gezeigt(pfad);
}

int ObjektGrundrisseKarte::kachelBreite(int breite) {
    // Each cell is a tile and the gap after it; as many columns as fit at the smallest width.
    const int n = std::max(1, breite / (tileMin + spaltenAbstand));
    // Say the smallest tile is 160, the gap 12 and the largest tile 240: a width of 600 holds 600
    // / 172 = 3 columns, and 600 / 3 − 12 = 188 is the tile width. A width of 300 holds one
    // column, capped at 240, and a width below one cell still gives one column at the smallest
    // size.
    return std::min(tileMax, std::max(tileMin, breite / n - spaltenAbstand));
}

ObjektGrundrisseKarte::ObjektGrundrisseKarte(ObjektGrundrisseKarteModell& modell, Teile teile, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_teile(teile) {
    setObjectName(QStringLiteral("grundrisseKarte"));
    setAcceptDrops(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(
        new Beschriftung(ObjektGrundrisseKarteModell::titel, RivurSchrift::ueberschrift, RivurFarbe::text, this), 0,
        Qt::AlignBaseline);
    m_zahl = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textBlass, this);
    m_zahl->setObjectName(QStringLiteral("grundrisseZahl"));
    kopf->addWidget(m_zahl, 0, Qt::AlignBaseline);
    kopf->addStretch(1);
    kopf->addSpacing(8);
    auto* hinzu = new FotosHinzufuegen(m_teile.hinzufuegen, m_teile.uhr, this);
    hinzu->setObjectName(QStringLiteral("grundrisseHinzufuegen"));
    knopfBenennen(hinzu->knopf(), QStringLiteral("Grundriss hinzufügen"));
    kopf->addWidget(hinzu);
    l->addLayout(kopf);

    m_fussnote = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textLeise, this);
    m_fussnote->setObjectName(QStringLiteral("grundrisseFussnote"));
    m_fussnote->setWordWrap(true);
    m_fussnote->setTextFormat(Qt::PlainText);
    l->addWidget(m_fussnote);

    // The plans, then their uploads after the last of them in the same grid. Only the plans are
    // dragged, dropped on, opened and given menus.
    m_uploadModell = new UploadKachelnModell(m_teile.uploads, m_teile.netz, m_modell.objekt().id(), true, this);
    m_folge = new GitterFolgeModell(m_modell.kacheln(), *m_uploadModell, this);
    m_gitter = gitterBauen(QStringLiteral("grundrisseGitter"), this);
    m_gitter->setModel(m_folge);
    auto* uploadMaler = new UploadKachel(*m_gitter, m_teile.uhr, m_uploadModell);
    m_gitter->setItemDelegate(new FolgeMaler(*m_gitter, *m_folge,
                                             new PlanMaler(
                                                 *m_gitter, m_modell, m_teile.kacheln,
                                                 [this](int zeile, QPoint wo) {
                                                     QMenu* menue = planMenue(zeile, this);
                                                     // Each click builds a new menu as a child of the
                                                     // card; without this they would pile up until the
                                                     // card goes.
                                                     menue->setAttribute(Qt::WA_DeleteOnClose);
                                                     menue->popup(wo);
                                                 },
                                                 [this](const QString& id) { return kachelVersatz(id); }),
                                             uploadMaler));
    kachelMenueAnbieten(*m_gitter, *m_folge, *this, [this](int zeile) { return planMenue(zeile, this); });
    m_ablage = kachelAblage(*m_gitter, m_modell.zug(), *m_folge);
    l->addWidget(m_gitter);
    // The painter above already asks for offsets through `kachelVersatz`, which answers with zero
    // as long as there is no `m_zug`.
    m_zug = new Kachelzug(*m_gitter, m_modell.kacheln(), m_teile.uhr);
    m_abgaenge = new Abgaenge(*this, *m_gitter, m_modell.kacheln(), *m_uploadModell, *uploadMaler, m_teile.uhr);

    auto* leer = new Karte(16, 16, this);
    leer->setObjectName(QStringLiteral("grundrisseLeer"));
    auto* ll = new QHBoxLayout(leer);
    ll->setContentsMargins(16, 16, 16, 16);
    ll->setSpacing(16);
    ll->addWidget(new Sinnbild(QStringLiteral("square.split.bottomrightquarter"), 26, RivurFarbe::textBlass, leer), 0,
                  Qt::AlignVCenter);
    auto* leerText = new Beschriftung(m_modell.leerText(), RivurSchrift::klein, RivurFarbe::textLeise, leer);
    leerText->setObjectName(QStringLiteral("grundrisseLeerText"));
    leerText->setWordWrap(true);
    leerText->setTextFormat(Qt::PlainText);
    ll->addWidget(leerText, 1, Qt::AlignVCenter);
    m_leer = leer;
    l->addWidget(m_leer);

    m_rueckgaengigLeiste = new QWidget(this);
    m_rueckgaengigLeiste->setObjectName(QStringLiteral("grundrisseRueckgaengigLeiste"));
    auto* rl = new QHBoxLayout(m_rueckgaengigLeiste);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(8);
    rl->addWidget(new Beschriftung(ObjektGrundrisseKarteModell::entferntText, RivurSchrift::klein,
                                   RivurFarbe::textLeise, m_rueckgaengigLeiste));
    rl->addStretch(1);
    auto* rueck =
        new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Rückgängig"), m_teile.uhr, m_rueckgaengigLeiste);
    rueck->setObjectName(QStringLiteral("grundrisseRueckgaengig"));
    knopfStil(rueck, KnopfArt::umrandet);
    connect(rueck, &QAbstractButton::clicked, this, [this] { m_modell.rueckgaengig(); });
    rl->addWidget(rueck);
    l->addWidget(m_rueckgaengigLeiste);

    const auto meldung = MeldungsZeile::bauen(QStringLiteral("grundrisseMeldung"), RivurFarbe::textLeise, this);
    m_meldungZeile = meldung.zeile;
    m_meldungSymbol = meldung.symbol;
    m_meldung = meldung.text;
    l->addWidget(m_meldungZeile);

    m_hinweis = new Beschriftung(ObjektGrundrisseKarteModell::ordnenHinweis, RivurSchrift::fussnote,
                                 RivurFarbe::textBlass, this);
    m_hinweis->setObjectName(QStringLiteral("grundrisseHinweis"));
    m_hinweis->setWordWrap(true);
    m_hinweis->setTextFormat(Qt::PlainText);
    l->addWidget(m_hinweis);

    m_ruetteln = Ruetteleffekt::anbringen(this, m_teile.uhr);
    m_beschreibung = new BeschreibungAendern(
        this, [this](const QString& pfad, const QString& text) { m_modell.unterschriftSpeichern(pfad, text); });
    // When the sheet has no target any more, the model's must go too, so that both agree that
    // nothing is being edited.
    connect(m_beschreibung, &BeschreibungAendern::zielGeaendert, this, [this] {
        if (!m_beschreibung->ziel()) m_modell.setzeBeschreibung(std::nullopt);
    });

    connect(&m_modell, &ObjektGrundrisseKarteModell::geaendert, this, &ObjektGrundrisseKarte::zeigen);
    connect(&m_modell, &ObjektGrundrisseKarteModell::zieleGeaendert, this, &ObjektGrundrisseKarte::zieleZeigen);
    connect(&m_modell, &ObjektGrundrisseKarteModell::fehlerZaehlerGeaendert, this,
            [this] { m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler()); });
    connect(m_folge, &QAbstractItemModel::rowsInserted, this, &ObjektGrundrisseKarte::gitterMessen);
    connect(m_folge, &QAbstractItemModel::rowsRemoved, this, &ObjektGrundrisseKarte::gitterMessen);
    // Each plan's condition is looked at once, as its tile comes in or gets a new version.
    connect(&m_modell.kacheln(), &QAbstractItemModel::rowsInserted, this, [this] { zeigen(); });
    connect(&m_modell.kacheln(), &QAbstractItemModel::dataChanged, this, [this] { zeigen(); });
    // Tiles are painted and have no widgets of their own, so a picture that arrived or a drag that
    // begins or ends shows only after the viewport repaints.
    connect(&m_teile.kacheln, &BildKachelModell::geaendert, m_gitter->viewport(), qOverload<>(&QWidget::update));
    connect(&m_modell.zug(), &Zugordnung::laeuftGeaendert, m_gitter->viewport(), qOverload<>(&QWidget::update));
    symboleMalen();
    zeigen();
}

ObjektGrundrisseKarte::~ObjektGrundrisseKarte() {
    // The frame is a child of a widget around the card, so Qt would not delete it together with
    // the card.
    delete m_ablageRahmen;
    // The fading uploads that draw from the grid go before it, the grid before the card's other
    // children.
    delete m_abgaenge;
    m_abgaenge = nullptr;
    // `Kachelzug` is a child of the grid and goes with it; with the pointer cleared first,
    // `kachelVersatz` answers zero instead of reaching for it during the deletion.
    m_zug = nullptr;
    delete m_gitter;
    // `zeigen`, `gitterMessen` and `changeEvent` test this pointer and leave the grid alone once
    // it is null.
    m_gitter = nullptr;
}

Grossansicht* ObjektGrundrisseKarte::grossansicht() const { return m_offen.gross; }

QPointF ObjektGrundrisseKarte::kachelVersatz(const QString& id) const { return m_zug ? m_zug->versatz(id) : QPointF(); }

int ObjektGrundrisseKarte::abgehendeUploads() const { return m_abgaenge ? m_abgaenge->anzahl() : 0; }

QMenu* ObjektGrundrisseKarte::planMenue(int zeile, QWidget* eltern) {
    auto* menue = new QMenu(eltern);
    menue->setObjectName(QStringLiteral("planMenue"));
    // A row past the plans, such as an upload, gets an empty menu.
    if (!m_modell.kacheln().gueltig(zeile)) return menue;
    const OrdnenKachel& k = m_modell.kacheln().eintrag(zeile);
    // This is a copy, because `k` refers into the model, and the plan may have moved or gone by
    // the time an action is triggered.
    const QString pfad = k.pfad;
    bool trennerOffen = false;
    for (const ObjektGrundrisseKarteModell::MenueEintrag& e : m_modell.planAktionen(pfad, k.nummer)) {
        using B = ObjektGrundrisseKarteModell::Befehl;
        if (e.befehl == B::trenner) {
            // A separator is only noted here and drawn before the next entry that really appears.
            // So none stands first or last, and two in a row, with a skipped entry between them,
            // become one.
            trennerOffen = !menue->actions().isEmpty();
            continue;
        }
        if (e.befehl == B::bearbeiten && !m_teile.studio) continue;
        if (e.befehl == B::aufarbeiten && !m_teile.ki) continue;
        if (trennerOffen) menue->addSeparator();
        trennerOffen = false;
        const bool zerstoerend = e.befehl == B::entfernen;
        QAction* a = menue->addAction(
            Symbole::icon(e.symbol, (zerstoerend ? RivurFarbe::fehler : RivurFarbe::text).jetzt()), e.text);
        a->setObjectName(e.text);
        if (zerstoerend) alsZerstoerend(a);
        connect(a, &QAction::triggered, this, [this, b = e.befehl, pfad] { m_modell.ausfuehren(b, pfad); });
    }
    return menue;
}

void ObjektGrundrisseKarte::symboleMalen() {
    const bool fehler = m_modell.meldung() && m_modell.meldung()->fehler;
    // `changeEvent` empties `m_symbolFehler`, so the symbol is drawn again after a change of style
    // or palette; otherwise only a switch between notice and error draws it anew.
    if (m_symbolFehler == fehler) return;
    m_symbolFehler = fehler;
    m_meldungSymbol->setPixmap(QPixmap::fromImage(
        Symbole::bild(fehler ? QStringLiteral("exclamationmark.circle") : QStringLiteral("info.circle"), QSize(14, 14),
                      (fehler ? RivurFarbe::fehler : RivurFarbe::textLeise).jetzt(), devicePixelRatioF())));
    m_meldung->setzeFarbe(fehler ? RivurFarbe::fehler : RivurFarbe::textLeise);
}

void ObjektGrundrisseKarte::zeigen() {
    if (!m_gitter) return;
    ablageRahmenZeigen();
    const BildUebersicht& s = m_modell.stand();
    const bool plaene = !s.grundrisse.isEmpty();
    const bool uploads = m_modell.hatAuftraege();
    m_zahl->setVisible(plaene);
    m_zahl->setText(QString::number(s.grundrisse.size()));
    const std::optional<QString> fussnote = m_modell.einheitFussnote();
    m_fussnote->setVisible(fussnote.has_value());
    m_fussnote->setText(fussnote.value_or(QString()));
    m_gitter->setVisible(plaene || uploads);
    m_leer->setVisible(!plaene && !uploads);
    // The undo bar and the message come and go with the gentle motion, under reduce motion at
    // once; a message that keeps its text does not fade again.
    const bool bewegt = !Bewegung::reduziert();
    Bewegungen::sichtbar(*m_rueckgaengigLeiste, m_modell.entfernt().has_value(), Bewegung::sanft(), m_teile.uhr,
                         bewegt);
    const auto& meldung = m_modell.meldung();
    // When the message goes, its text stays set, so the line fades out with its words and not
    // empty.
    if (meldung) m_meldung->setText(meldung->text);
    Bewegungen::sichtbar(*m_meldungZeile, meldung.has_value(), Bewegung::sanft(), m_teile.uhr, bewegt);
    symboleMalen();
    m_hinweis->setVisible(m_modell.zeigtOrdnenHinweis());
    for (int i = 0; i < m_modell.kacheln().anzahl(); ++i) m_modell.papierPruefen(m_modell.kacheln().eintrag(i).pfad);
    gitterMessen();
    m_gitter->viewport()->update();
    update();
}

void ObjektGrundrisseKarte::gitterMessen() {
    if (!m_gitter) return;
    // A cell that would end exactly at the edge wraps in the view: keep a pixel in hand.
    const int breite = std::max(tileMin + spaltenAbstand, width() - 2);
    const int b = kachelBreite(breite);
    QListView* v = m_gitter;
    v->setProperty("kachelBreite", b);
    const int anzahl = m_folge->rowCount();
    const int hoehe = b * 3 / 4 + zeileHoehe;
    // Adding one gap makes up for the last tile, which needs none after it: (600 + 12) / (188 +
    // 12) = 3.
    const int proZeile = std::max(1, (breite + spaltenAbstand) / (b + spaltenAbstand));
    // This rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows, and no tiles give 0.
    const int zeilen = (anzahl + proZeile - 1) / proZeile;
    // Upload tiles have no caption row: a last row of uploads only ends at their bottom.
    const bool nurUploads = zeilen > 0 && (zeilen - 1) * proZeile >= m_modell.kacheln().rowCount();
    // The last row begins at tile (rows − 1) × columns. With 3 columns, 5 plans and 2 uploads that
    // is tile 6, past the plans, so the caption height is dropped; with 7 plans it is kept. The
    // gap after the last row does not count, and `max` catches the negative result of an empty
    // grid.
    const int gesamt = std::max(0, zeilen * (hoehe + zeilenAbstand) - zeilenAbstand - (nurUploads ? zeileHoehe : 0));
    // The rectangle is no area but four numbers in one property: count, columns, tile width and
    // tile height. `zellenOrt` reads the columns from its y, so the order must stay.
    const QRect mass(anzahl, proZeile, b, hoehe);
    // Every refresh comes through here, and only a real change lays the grid out again. Setting
    // the height can lead to another resize and back here; that second pass ends at this test.
    if (v->property("mass").toRect() == mass && v->maximumHeight() == gesamt) return;
    v->setProperty("mass", mass);
    v->setGridSize(QSize(b + spaltenAbstand, hoehe + zeilenAbstand));
    v->setFixedHeight(gesamt);
    v->doItemsLayout();
}

void ObjektGrundrisseKarte::zieleZeigen() { ZielBlaetter::folgen(m_modell, *m_beschreibung, m_offen, m_teile, this); }

void ObjektGrundrisseKarte::hideEvent(QHideEvent* e) {
    // The frame lies in another widget and would stay on screen when the card alone is hidden.
    if (m_ablageRahmen) m_ablageRahmen->hide();
    m_modell.verschwunden();
    QWidget::hideEvent(e);
}

void ObjektGrundrisseKarte::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Gives the fading tiles the card's own coordinates, which `abgehen` relies on.
    if (m_abgaenge) m_abgaenge->setGeometry(rect());
    gitterMessen();
    ablageRahmenZeigen();
}

namespace {

// The dashed gold frame of files held over the card.
class AblageRahmen : public QWidget {
public:
    explicit AblageRahmen(QWidget* eltern) : QWidget(eltern) {
        setObjectName(QStringLiteral("grundrisseAblageRahmen"));
        // Pointer and drag have to reach the card underneath the frame.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        QPen stift(RivurFarbe::gold.jetzt(), 2);
        stift.setDashPattern({3, 2});  // 6 and 4 pixels at a width of 2
        maler.setPen(stift);
        maler.setBrush(Qt::NoBrush);
        // With a pen of 2, one pixel inwards keeps the whole stroke inside the widget.
        maler.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    }
};

}  // namespace

void ObjektGrundrisseKarte::ablageRahmenZeigen() {
    const bool an = m_modell.dateiDrueber() && parentWidget();
    if (!an) {
        if (m_ablageRahmen) m_ablageRahmen->hide();
        return;
    }
    // The nearest widget around the card with room for the frame (the card's own holder may be
    // no larger than the card).
    QWidget* traeger = parentWidget();
    for (QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        // A card of 600 × 400 needs 616 × 416 from (−8, −8). Each widget is noted before it is
        // tested, so if none has the room the outermost one below the window carries the frame.
        const QRect um(mapTo(w, QPoint(-8, -8)), size() + QSize(16, 16));
        traeger = w;
        if (w->rect().contains(um)) break;
    }
    if (!m_ablageRahmen || m_ablageRahmen->parentWidget() != traeger) {
        delete m_ablageRahmen;
        m_ablageRahmen = new AblageRahmen(traeger);
    }
    m_ablageRahmen->setGeometry(QRect(mapTo(traeger, QPoint(-8, -8)), size() + QSize(16, 16)));
    m_ablageRahmen->raise();
    m_ablageRahmen->show();
}

void ObjektGrundrisseKarte::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // The frame is placed in the holder's coordinates, so it does not move along with the card by
    // itself.
    ablageRahmenZeigen();
}

void ObjektGrundrisseKarte::dragEnterEvent(QDragEnterEvent* e) {
    if (!dateienDabei(e->mimeData())) return e->ignore();
    m_modell.setzeDateiDrueber(true);
    e->acceptProposedAction();
}

void ObjektGrundrisseKarte::dragMoveEvent(QDragMoveEvent* e) { dateienAnnehmen(*e); }

void ObjektGrundrisseKarte::dragLeaveEvent(QDragLeaveEvent* e) {
    m_modell.setzeDateiDrueber(false);
    QWidget::dragLeaveEvent(e);
}

void ObjektGrundrisseKarte::dropEvent(QDropEvent* e) {
    // Qt sends no leave event after a drop, so the flag has to be cleared here too.
    m_modell.setzeDateiDrueber(false);
    dateienAblegen(*e, [this](const QList<QUrl>& urls) { return m_modell.dateienAblegen(urls); });
}

void ObjektGrundrisseKarte::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange) {
        // The state has not changed but its colours may have: without the reset `symboleMalen`
        // would return early with the old symbol.
        m_symbolFehler.reset();
        symboleMalen();
        if (m_gitter) m_gitter->viewport()->update();
    }
}
