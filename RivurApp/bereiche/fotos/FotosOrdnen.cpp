/*
 * Builds the sheet for arranging an object's photos: a head, a hint with an error line, a
 * watermark card and three grids for photos, floor plans and trash in one scroll area. Clicks,
 * menus, shortcuts and dropped files turn into calls on the FotosOrdnenModell, mostly naming a
 * photo by its path. The model's change signal leads back to zeigen, which sets every visible
 * state afresh, and its target signal leads to zieleZeigen, which opens the sheets and the delete
 * question. The grids do not scroll themselves, so gitterMessen gives each the fixed height its
 * rows need. The constructor builds the widgets first, then connects them, then shows the state,
 * because zeigen and gitterMessen touch all of them.
 */
#include "bereiche/fotos/FotosOrdnen.h"

#include "bereiche/fotos/BeschreibungAendern.h"
#include "bereiche/fotos/FotosHinzufuegen.h"
#include "bereiche/fotos/FotosOrdnenModell.h"
#include "bereiche/fotos/FolgeMaler.h"
#include "bereiche/fotos/GitterFolgeModell.h"
#include "bereiche/fotos/Grossansicht.h"
#include "bereiche/fotos/ZielBlaetter.h"
#include "bereiche/fotos/GrossansichtModell.h"
#include "bereiche/fotos/UploadKachel.h"
#include "bereiche/fotos/UploadKachelnModell.h"
#include "bereiche/fotos/Zugablage.h"
#include "daten/UploadWarteschlange.h"
#include "design/Knopfname.h"
#include "design/Fortschritt.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Etikett.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/ZeilenListe.h"
#include "design/Zustandsknopf.h"
#include "modell/BildKachelModell.h"
#include "modell/Dialoge.h"
#include "teile/KachelMaler.h"

#include <QAction>
#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
constexpr double ecken = KachelMaler::ecken;

// The hide button's hit area in a photo tile: 44 × 44 in the picture's bottom-right corner.
QRectF augeFlaeche(const QRectF& bild) { return QRectF(bild.right() - 44, bild.bottom() - 44, 44, 44); }

// `bild` at `saettigung` (0 grey, 1 unchanged): each pixel moved toward its luminance. On
// premultiplied pixels the mix stays within the pixel's alpha, as both ends do.
QImage gesaettigt(const QImage& bild, double saettigung) {
    // At full saturation the picture goes back as it came, without conversion or a pass over its
    // pixels. That is the case for floor plans and visible photos.
    if (saettigung >= 1) return bild;
    // The loop reads each line as QRgb values, so any other pixel format has to be converted
    // first. The result is a copy, and the caller's picture stays as it is.
    QImage b = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double s = std::max(0.0, saettigung);
    for (int y = 0; y < b.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(b.scanLine(y));
        for (int x = 0; x < b.width(); ++x) {
            const QRgb p = zeile[x];
            // Worked through for the pixel (200, 100, 50) at saturation 0.2: the luminance is
            // 42.52 + 71.52 + 3.61 = 117.65, red becomes 117.65 + 82.35 × 0.2 = 134.12, and the
            // pixel ends as (134, 114, 104). At 0 all three channels become 118.
            const double l = 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
            const auto mischen = [l, s](int kanal) { return int(std::lround(l + (kanal - l) * s)); };
            zeile[x] = qRgba(mischen(qRed(p)), mischen(qGreen(p)), mischen(qBlue(p)), qAlpha(p));
        }
    }
    return b;
}

// Paints one picture into `r` with rounded corners, or the photo symbol when there is no picture
// for the path or it is a null image. `einpassen` picks the white ground and is passed on to
// UploadKachel::bildFlaeche, which places the picture. The painter's state is saved and restored
// here, so the clip does not reach what the caller paints next.
void bildMalen(QPainter& maler, BildKachelModell& kacheln, const QString& pfad, const QRectF& r, bool einpassen,
               double saettigung, double deckkraft) {
    QPainterPath form;
    form.addRoundedRect(r, ecken, ecken);
    maler.save();
    maler.setClipPath(form);
    // The ground is filled before the picture because a picture at reduced opacity lets it show
    // through: a hidden photo at 0.45 fades toward this colour and not toward whatever lay there
    // before.
    maler.fillPath(form, einpassen ? RivurFarbe::weissFlaeche.jetzt() : RivurFarbe::feld.jetzt());
    const std::optional<QImage> bild = KachelMaler::bildFuer(maler, kacheln, pfad, r);
    if (bild && !bild->isNull()) {
        const QImage b = gesaettigt(*bild, saettigung);
        const QRectF flaeche = UploadKachel::bildFlaeche(b.size(), r, einpassen);
        maler.setOpacity(deckkraft);
        maler.setRenderHint(QPainter::SmoothPixmapTransform);
        maler.drawImage(flaeche, b);
        // Opacity goes back to full right after the picture, so that only the picture is faded and
        // not the button and badges painted over it.
        maler.setOpacity(1);
    } else {
        Symbole::malen(maler, QRectF(r.center() - QPointF(12, 12), QSizeF(24, 24)), QStringLiteral("photo"),
                       RivurFarbe::textBlass.jetzt());
    }
    maler.restore();
}

// Paints a 30 point round ground with a 16 point symbol in the middle of the larger hit area. For
// a picture of 200 × 150 at the origin the hit area runs from (156, 106) to (200, 150), and the
// circle from (163, 113) to (193, 143).
void knopfMalen(QPainter& maler, const QRectF& flaeche, const QString& symbol) {
    const QRectF knopf(flaeche.center() - QPointF(15, 15), QSizeF(30, 30));
    QPainterPath p;
    p.addEllipse(knopf);
    FotoEtikett::malen(maler, p);
    Symbole::malen(maler, QRectF(knopf.center() - QPointF(8, 8), QSizeF(16, 16)), symbol, RivurFarbe::weiss.jetzt());
}

// The painted photo, floor-plan and trash tiles. A photo tile: the picture in 4:3 with the
// title badge, the seal badge, the hide button and the drag outline, and the caption line when
// any photo has a caption. A click on the hide button toggles it, one on the picture opens the
// viewer, a press dragged past the drag distance starts the reorder drag.
class OrdnenMaler : public KachelMaler {
public:
    // `menue` is called with a tile's row when a floor plan or a trash tile's button is clicked.
    // Photo tiles do not use it, so their grid passes an empty function.
    OrdnenMaler(QListView& ansicht, FotosOrdnenModell& modell, BildKachelModell& kacheln, OrdnenKachelnModell::Art art,
                std::function<void(int)> menue)
        : KachelMaler(ansicht, OrdnenKachelnModell::IdRolle),
          m_modell(modell),
          m_kacheln(kacheln),
          m_art(art),
          m_menue(std::move(menue)) {}

    // The height is three quarters of the width, by integer division: 200 wide gives 150, 150 wide
    // gives 112. The caption's space depends on the role being valid, not on its text, so a photo
    // with an empty caption keeps the same height as its neighbours. gitterMessen computes the
    // same sum for the grid's cells, so the two have to be changed together.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int b = kachelBreite();
        int h = b * 3 / 4;
        if (index.data(OrdnenKachelnModell::ZeileRolle).isValid())
            h += 4 + QFontMetrics(RivurSchrift::fussnote()).height();
        return {b, h};
    }

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The view hands the same painter to one tile after another; pen, brush, font and render
        // hints set below must not leak into the next tile.
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        const QRectF bild = bildRechteck(option.rect);
        const QString pfad = index.data(OrdnenKachelnModell::PfadRolle).toString();
        if (m_art == OrdnenKachelnModell::Art::grundriss) {
            bildMalen(*maler, m_kacheln, pfad, bild, true, 1, 1);
            maler->setPen(QPen(RivurFarbe::linie.jetzt(), 1));
            maler->setBrush(Qt::NoBrush);
            // Moved in by half a pixel, so that the 1 point line lies within the picture's
            // rectangle instead of straddling its edge.
            maler->drawRoundedRect(bild.adjusted(0.5, 0.5, -0.5, -0.5), ecken, ecken);
        } else if (m_art == OrdnenKachelnModell::Art::papierkorb) {
            // A deleted photo keeps a fifth of its colour at 0.7 opacity, which sets it apart from
            // a hidden photo, painted fully grey at 0.45.
            bildMalen(*maler, m_kacheln, pfad, bild, false, 0.2, 0.7);
            knopfMalen(*maler, augeFlaeche(bild), QStringLiteral("ellipsis"));
        } else {
            const bool versteckt = index.data(OrdnenKachelnModell::VerstecktRolle).toBool();
            bildMalen(*maler, m_kacheln, pfad, bild, false, versteckt ? 0 : 1, versteckt ? 0.45 : 1);
            if (index.data(OrdnenKachelnModell::TitelRolle).toBool()) {
                QFont f = RivurSchrift::fussnote();
                f.setWeight(RivurSchrift::gewicht(QFont::Medium));
                const QString text = QStringLiteral("Titelbild");
                const QFontMetricsF fm(f);
                // The badge is the text with 8 points on the left and right and 3 above and below.
                // A text 50 wide and 14 high gives a badge of 66 × 20, and half its height as the
                // radius, 10, makes the ends round.
                const QRectF etikett(bild.left() + 8, bild.top() + 8, fm.horizontalAdvance(text) + 16, fm.height() + 6);
                QPainterPath p;
                p.addRoundedRect(etikett, etikett.height() / 2, etikett.height() / 2);
                FotoEtikett::malen(*maler, p);
                maler->setFont(f);
                maler->setPen(RivurFarbe::weiss.jetzt());
                maler->drawText(etikett, Qt::AlignCenter, text);
            }
            if (index.data(OrdnenKachelnModell::GestempeltRolle).toBool()) {
                // The same rectangle is given out again in gemalteKnoepfe; if the seal moves here,
                // it has to move there too.
                const QRectF siegel(bild.right() - 32, bild.top() + 8, 24, 24);
                QPainterPath p;
                p.addEllipse(siegel);
                FotoEtikett::malen(*maler, p);
                // 18 of the 24: small enough for the ground, large enough for the seal's scallops
                // to read as the seal and not as a dot.
                Symbole::malen(*maler, siegel.adjusted(3, 3, -3, -3), QStringLiteral("seal.fill"),
                               RivurFarbe::weiss.jetzt());
            }
            // The symbol shows the present state, a struck-out eye for a hidden photo, while the
            // name in gemalteKnoepfe tells what a click will do.
            knopfMalen(*maler, augeFlaeche(bild), versteckt ? QStringLiteral("eye.slash") : QStringLiteral("eye"));
            const auto& gezogen = m_modell.zug().gezogen();
            // The photo is matched by its id and not by its row, so the outline stays with the
            // dragged photo when the order changes beneath it.
            if (m_modell.zug().laeuft() && gezogen == index.data(OrdnenKachelnModell::IdRolle).toString()) {
                maler->setPen(QPen(RivurFarbe::gold.jetzt(), 2));
                maler->setBrush(Qt::NoBrush);
                // Moved in by 1, half the pen's width, so that the whole outline stays inside the
                // picture.
                maler->drawRoundedRect(bild.adjusted(1, 1, -1, -1), ecken, ecken);
            }
            // The caption belongs to photo tiles alone. It is cut with an ellipsis to the tile's
            // width less 4 points on each side, so a long one stays on its single line.
            const QVariant zeile = index.data(OrdnenKachelnModell::ZeileRolle);
            if (zeile.isValid()) {
                maler->setFont(RivurSchrift::fussnote());
                maler->setPen(RivurFarbe::textLeise.jetzt());
                const QRectF text(option.rect.left() + 4, bild.bottom() + 4, option.rect.width() - 8,
                                  option.rect.bottom() - bild.bottom() - 4);
                maler->drawText(
                    text, Qt::AlignLeft | Qt::AlignTop,
                    QFontMetricsF(maler->font()).elidedText(zeile.toString(), Qt::ElideRight, text.width()));
            }
        }
        // The focus frame comes last and for all three kinds of tile, so the picture and the
        // buttons cannot cover it.
        fokusMalen(*maler, option, bild);
        maler->restore();
    }

    // The hide button (or a trash tile's "…") and a stamped photo's seal, as the tile paints them.
    QList<GemalterKnopf> gemalteKnoepfe(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRectF bild = bildRechteck(option.rect);
        switch (m_art) {
        // A floor plan has no painted button; a click anywhere on its picture opens its menu.
        case OrdnenKachelnModell::Art::grundriss: return {};
        case OrdnenKachelnModell::Art::papierkorb:
            return {{augeFlaeche(bild).toAlignedRect(), QStringLiteral("Aktionen")}};
        case OrdnenKachelnModell::Art::foto: break;
        }
        const bool versteckt = index.data(OrdnenKachelnModell::VerstecktRolle).toBool();
        QList<GemalterKnopf> l{{augeFlaeche(bild).toAlignedRect(),
                                versteckt ? QStringLiteral("Einblenden") : QStringLiteral("Ausblenden")}};
        if (index.data(OrdnenKachelnModell::GestempeltRolle).toBool())
            l.append({QRectF(bild.right() - 32, bild.top() + 8, 24, 24).toAlignedRect(),
                      QStringLiteral("Mit Wasserzeichen")});
        return l;
    }

protected:
    // Only photos can be reordered by dragging. Floor plans and trash tiles refuse here, so ziehen
    // can rely on having a photo.
    bool ziehbar(const QModelIndex&) const override { return m_art == OrdnenKachelnModell::Art::foto; }

    // Hands the drag over to Zugablage with the photo's id, its path and the model's shared drag
    // state, the same state paint reads for the gold outline. The preview may be a null pixmap
    // when no picture is at hand for the path.
    void ziehen(const QModelIndex& index, const QRectF& bild) override {
        const QString pfad = index.data(OrdnenKachelnModell::PfadRolle).toString();
        const QPixmap vorschau = FotosOrdnen::ziehVorschau(m_kacheln, pfad, bild.size());
        Zugablage::ziehen(ansicht().viewport(), m_modell.zug(), index.data(OrdnenKachelnModell::IdRolle).toString(),
                          pfad, m_modell.handlung(), vorschau);
    }

    // Returns whether the click was used. A click below the picture, on the caption line or in the
    // gap, does nothing in any of the grids.
    bool klicken(const QModelIndex& index, const QStyleOptionViewItem& option, QPointF ort) override {
        const QRectF bild = bildRechteck(option.rect);
        if (!bild.contains(ort)) return false;
        const bool auge = augeFlaeche(bild).contains(ort);
        switch (m_art) {
        case OrdnenKachelnModell::Art::foto:
            // The current hidden state goes along with the path, so the model is told which state
            // to switch away from.
            if (auge)
                m_modell.ausblendenUmschalten(index.data(OrdnenKachelnModell::PfadRolle).toString(),
                                              index.data(OrdnenKachelnModell::VerstecktRolle).toBool());
            else
                m_modell.grossOeffnen(index.data(OrdnenKachelnModell::IdRolle).toString());
            return true;
        case OrdnenKachelnModell::Art::grundriss: m_menue(index.row()); return true;
        case OrdnenKachelnModell::Art::papierkorb:
            // In the trash only the button reacts. A click elsewhere on the picture reports false,
            // because a deleted photo has no viewer to open from here.
            if (auge) m_menue(index.row());
            return auge;
        }
        return false;
    }

private:
    FotosOrdnenModell& m_modell;
    BildKachelModell& m_kacheln;
    OrdnenKachelnModell::Art m_art;
    std::function<void(int)> m_menue;
};

// Adds a section's title on the left and an empty count label on the right. The label is returned
// because the count is only filled in by zeigen; `name` becomes its object name.
Beschriftung* kopfZeile(QVBoxLayout* l, const QString& titel, const QString& name, QWidget* eltern) {
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new Beschriftung(titel, RivurSchrift::ueberschrift, RivurFarbe::text, eltern));
    zeile->addStretch(1);
    auto* zahl = new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, eltern);
    zahl->setObjectName(name);
    zeile->addWidget(zahl);
    l->addLayout(zeile);
    return zahl;
}

Beschriftung* hinweisText(const QString& text, Beschriftung::Schrift schrift, QWidget* eltern) {
    auto* b = new Beschriftung(text, std::move(schrift), RivurFarbe::textLeise, eltern);
    b->setWordWrap(true);
    // Plain text keeps Qt from guessing at rich text, so characters such as < and & appear as they
    // are written.
    b->setTextFormat(Qt::PlainText);
    return b;
}
}  // namespace

// Makes the picture that follows the pointer from the one the tile model gives for this path and
// size. Without such a picture the result is a null pixmap, which callers have to expect.
QPixmap FotosOrdnen::ziehVorschau(BildKachelModell& kacheln, const QString& pfad, QSizeF bild) {
    const auto b = kacheln.bild(pfad, false, bild.width(), bild.height());
    return b ? Zugablage::vorschau(*b, ziehGroesse, false) : QPixmap();
}

// The same preview for a row of the photo grid. Photos stand before the uploads in that grid, so a
// row that is valid among the photos is also the grid's row. Upload rows and rows out of range
// give a null pixmap.
QPixmap FotosOrdnen::ziehVorschau(int zeile) const {
    const OrdnenKachelnModell& fotos = m_modell.fotos();
    if (!fotos.gueltig(zeile)) return {};
    const QModelIndex index = m_fotoGitter->model()->index(zeile, 0);
    return ziehVorschau(m_teile.kacheln, fotos.eintrag(zeile).pfad,
                        KachelMaler::bildRechteck(m_fotoGitter->visualRect(index)).size());
}

// Gives the number of columns and the tile width for a given width. Were the minimum 150, the gap
// 12 and the width 820, there would be 819 / 162 = 5 columns and tiles of 819 / 5 - 12 = 151,
// unless the maximum is smaller.
std::pair<int, int> FotosOrdnen::spalten(int breite) {
    // The grid's cells are a tile and the gap after it, each tile centred in its cell, and the
    // view wraps a cell that would end exactly at its edge: keep a pixel in hand.
    const int platz = std::max(1, breite - 1);
    const int n = std::max(1, platz / (tileMin + abstand));
    // Dividing the space by the columns rounds down, so the cells together stay within it. The
    // minimum wins when even one cell does not fit: there is then one column, and its tile is
    // wider than the space.
    const int b = std::min(tileMax, std::max(tileMin, platz / n - abstand));
    return {n, b};
}

// Sets up what the three grids share. The caller still has to set a model and a delegate, and
// gitterMessen the cell size and height. The concrete type is ZeilenListe, which tastenBauen casts
// back to.
QListView* FotosOrdnen::gitterBauen(const QString& name, QWidget* eltern) {
    // Its tiles read as list items with their names (and the actions a grid gives them).
    auto* v = new ZeilenListe(eltern);
    v->setObjectName(name);
    v->setViewMode(QListView::IconMode);
    v->setMovement(QListView::Static);
    v->setResizeMode(QListView::Adjust);
    v->setWrapping(true);
    v->setFlow(QListView::LeftToRight);
    v->setSpacing(abstand / 2);
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid is made as high as all its rows and the scroll area around it does the scrolling. A
    // scroll bar of its own would also take width away from the columns.
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without selection there is still a current index. The photo shortcuts act on that one.
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setMouseTracking(false);
    v->viewport()->setAutoFillBackground(false);
    v->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // Fixed in height, because gitterMessen sets the height from the number of rows; the layout
    // may only stretch the width.
    v->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    KachelMaler::buendig(*v, abstand);
    return v;
}

// The order counts: rolleBauen creates the column that the section builders use as parent,
// tastenBauen needs the photo grid with its model, and verbinden needs all grids and their upload
// models. zeigen comes last, as it writes to widgets from nearly every builder.
FotosOrdnen::FotosOrdnen(FotosOrdnenModell& modell, Teile teile, QWidget* eltern)
    : QDialog(eltern), m_modell(modell), m_teile(teile) {
    setObjectName(QStringLiteral("fotosOrdnen"));
    setWindowTitle(QStringLiteral("Fotos ordnen"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(640, 560);
    resize(820, 680);
    setAcceptDrops(true);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    kopfBauen(aussen);
    QVBoxLayout* l = rolleBauen(aussen);
    hinweisBauen(l);
    wasserzeichenBauen(l);
    leerBauen(l);
    fotosBauen(l);
    grundrisseBauen(l);
    papierkorbBauen(l);
    l->addStretch(1);
    beschreibungBauen();

    tastenBauen();
    symboleMalen();
    verbinden();
    zeigen();
}

// The title centred; adding photos, its spinner and "Fertig" at the confirm place.
void FotosOrdnen::kopfBauen(QVBoxLayout* aussen) {
    auto* titel = new Beschriftung(QStringLiteral("Fotos ordnen"), RivurSchrift::ueberschrift, RivurFarbe::text, this);
    m_kreisel = new KreiselAnsicht(m_teile.uhr, this);
    m_kreisel->setObjectName(QStringLiteral("ordnenKreisel"));
    auto* hinzu = new FotosHinzufuegen(m_teile.hinzufuegen, m_teile.uhr, this);
    hinzu->setObjectName(QStringLiteral("ordnenHinzufuegen"));
    auto* fertig = new QPushButton(QStringLiteral("Fertig"), this);
    fertig->setObjectName(QStringLiteral("ordnenFertig"));
    textKnopf(fertig, true);
    // Closing the sheet is all this does. There is nothing to save at this point, because each
    // command has already gone to the model when it was given.
    connect(fertig, &QPushButton::clicked, this, &QDialog::accept);
    aussen->addWidget(new BlattKopf(titel, nullptr, BlattKopf::platz({m_kreisel, hinzu, fertig}, this), this));
}

// The scroll area with the centred column of at most 980 points the sections stand in.
QVBoxLayout* FotosOrdnen::rolleBauen(QVBoxLayout* aussen) {
    m_rolle = new QScrollArea(this);
    m_rolle->setObjectName(QStringLiteral("ordnenRolle"));
    m_rolle->setWidgetResizable(true);
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aussen->addWidget(m_rolle, 1);

    // Created without a parent, as the scroll area takes ownership in setWidget.
    auto* flaeche = new QWidget;
    auto* mitte = new QHBoxLayout(flaeche);
    mitte->setContentsMargins(20, 20, 20, 20);
    m_innen = new QWidget(flaeche);
    m_innen->setMaximumWidth(980);
    // The column takes the width up to its maximum, and the spacers share what is left. With 1200
    // points outside and margins of 20, 1160 remain: 980 for the column and 90 on either side.
    mitte->addStretch(0);
    mitte->addWidget(m_innen, 1);
    mitte->addStretch(0);
    m_rolle->setWidget(flaeche);
    auto* l = new QVBoxLayout(m_innen);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(20);
    // Attached to the inner column, so the sections shake and the sheet's head stands still.
    // verbinden passes the model's error counter on to it.
    m_ruetteln = Ruetteleffekt::anbringen(m_innen, m_teile.uhr);
    return l;
}

// The hint and the message.
void FotosOrdnen::hinweisBauen(QVBoxLayout* l) {
    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(8);
    auto* hinweis = hinweisText(FotosOrdnenModell::hinweis, RivurSchrift::klein, m_innen);
    hinweis->setObjectName(QStringLiteral("ordnenHinweis"));
    kopf->addWidget(hinweis);
    const auto meldung = MeldungsZeile::bauen(QStringLiteral("ordnenMeldung"), RivurFarbe::fehler, m_innen);
    // The parts are kept because zeigen switches the whole row by whether there is a message,
    // while symboleMalen repaints the symbol alone.
    m_meldungZeile = meldung.zeile;
    m_meldungSymbol = meldung.symbol;
    m_meldung = meldung.text;
    kopf->addWidget(m_meldungZeile);
    l->addLayout(kopf);
}

// The card for the watermark switch. Its explaining text and its progress bar sit in one column
// and take turns: zeigen shows the bar while a run is stamping and the text otherwise.
void FotosOrdnen::wasserzeichenBauen(QVBoxLayout* l) {
    m_karte = new Karte(16, 16, m_innen);
    m_karte->setObjectName(QStringLiteral("ordnenWasserzeichen"));
    auto* kl = new QHBoxLayout(m_karte);
    kl->setContentsMargins(16, 16, 16, 16);
    kl->setSpacing(12);
    m_kartenSymbol = new QLabel(m_karte);
    m_kartenSymbol->setFixedSize(28, 20);
    kl->addWidget(m_kartenSymbol);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    spalte->addWidget(
        new Beschriftung(QStringLiteral("Wasserzeichen"), RivurSchrift::textBetont, RivurFarbe::text, m_karte));
    m_kartenText = hinweisText(QString(), RivurSchrift::fussnote, m_karte);
    m_kartenText->setObjectName(QStringLiteral("wasserzeichenText"));
    spalte->addWidget(m_kartenText);
    m_fortschritt = new Fortschrittsbalken(m_karte);
    m_fortschritt->setObjectName(QStringLiteral("wasserzeichenFortschritt"));
    m_fortschritt->setTextVisible(true);
    spalte->addWidget(m_fortschritt);
    kl->addLayout(spalte, 1);
    kl->addSpacing(8);
    m_schalter = new QCheckBox(m_karte);
    m_schalter->setObjectName(QStringLiteral("wasserzeichenSchalter"));
    m_schalter->setAccessibleName(QStringLiteral("Wasserzeichen"));
    // clicked comes only from the user, unlike toggled, so setting the switch from zeigen cannot
    // start a run. The call to zeigen afterwards puts the switch back to what the model says, in
    // case it did not take the change.
    connect(m_schalter, &QCheckBox::clicked, this, [this](bool an) {
        m_modell.wasserzeichenSchalten(an);
        zeigen();
    });
    kl->addWidget(m_schalter);
    l->addWidget(m_karte);
}

// In place of the photos while there are none.
void FotosOrdnen::leerBauen(QVBoxLayout* l) {
    m_leer = new QWidget(m_innen);
    m_leer->setObjectName(QStringLiteral("ordnenLeer"));
    m_leer->setMinimumHeight(160);
    auto* ll = new QVBoxLayout(m_leer);
    ll->setSpacing(12);
    ll->addStretch(1);
    auto* leerSymbol = new QLabel(m_leer);
    leerSymbol->setPixmap(QPixmap::fromImage(Symbole::bild(QStringLiteral("photo.on.rectangle"), QSize(30, 30),
                                                           RivurFarbe::textBlass.jetzt(), devicePixelRatioF())));
    ll->addWidget(leerSymbol, 0, Qt::AlignHCenter);
    auto* leerText = hinweisText(FotosOrdnenModell::leerText, RivurSchrift::klein, m_leer);
    leerText->setAlignment(Qt::AlignHCenter);
    ll->addWidget(leerText);
    ll->addStretch(1);
    l->addWidget(m_leer);
}

// Photos, then their uploads after the last of them in the same grid. Only the photos are
// dragged, dropped on, opened and given menus and commands.
void FotosOrdnen::fotosBauen(QVBoxLayout* l) {
    // `false` here and `true` in grundrisseBauen is what separates the two upload models, which
    // otherwise get the same queue, network and object id.
    m_uploadModell = new UploadKachelnModell(m_teile.uploads, m_teile.netz, m_modell.objekt().id(), false, this);
    m_fotoFolge = new GitterFolgeModell(m_modell.fotos(), *m_uploadModell, this);
    m_fotoGitter = gitterBauen(QStringLiteral("ordnenFotos"), m_innen);
    m_fotoGitter->setModel(m_fotoFolge);
    // One delegate for a grid with two kinds of rows: the first painter is for the photos, the
    // second for the upload tiles behind them.
    m_fotoGitter->setItemDelegate(new FolgeMaler(
        *m_fotoGitter, *m_fotoFolge,
        new OrdnenMaler(*m_fotoGitter, m_modell, m_teile.kacheln, OrdnenKachelnModell::Art::foto, [](int) {}),
        new UploadKachel(*m_fotoGitter, m_teile.uhr, m_uploadModell)));
    // The row reaches fotoMenue, which checks it against the photos again, so a row beyond them
    // yields an empty menu and no wrong photo.
    kachelMenueAnbieten(*m_fotoGitter, *m_fotoFolge, *this, [this](int zeile) { return fotoMenue(zeile, this); });
    m_ablage = kachelAblage(*m_fotoGitter, m_modell.zug(), *m_fotoFolge);
    l->addWidget(m_fotoGitter);
}

// The floor plans with their uploads.
void FotosOrdnen::grundrisseBauen(QVBoxLayout* l) {
    m_grundrissAbschnitt = new QWidget(m_innen);
    m_grundrissAbschnitt->setObjectName(QStringLiteral("ordnenGrundrisse"));
    auto* gl = new QVBoxLayout(m_grundrissAbschnitt);
    gl->setContentsMargins(0, 12, 0, 0);
    gl->setSpacing(12);
    m_grundrissZahl =
        kopfZeile(gl, QStringLiteral("Grundrisse"), QStringLiteral("grundrisseZahl"), m_grundrissAbschnitt);
    gl->addWidget(hinweisText(FotosOrdnenModell::grundrissHinweis, RivurSchrift::fussnote, m_grundrissAbschnitt));
    m_grundrissUploadModell =
        new UploadKachelnModell(m_teile.uploads, m_teile.netz, m_modell.objekt().id(), true, this);
    m_grundrissFolge = new GitterFolgeModell(m_modell.grundrisse(), *m_grundrissUploadModell, this);
    m_grundrissGitter = gitterBauen(QStringLiteral("ordnenGrundrissGitter"), m_grundrissAbschnitt);
    m_grundrissGitter->setModel(m_grundrissFolge);
    m_grundrissGitter->setItemDelegate(new FolgeMaler(
        *m_grundrissGitter, *m_grundrissFolge,
        new OrdnenMaler(*m_grundrissGitter, m_modell, m_teile.kacheln, OrdnenKachelnModell::Art::grundriss,
                        [this](int zeile) {
                            // popup returns at once, so the menu has to outlive this function and
                            // removes itself on closing. Without that attribute every click would
                            // leave one more menu with the sheet until it is destroyed.
                            QMenu* menue = grundrissMenue(zeile, this);
                            menue->setAttribute(Qt::WA_DeleteOnClose);
                            menue->popup(QCursor::pos());
                        }),
        new UploadKachel(*m_grundrissGitter, m_teile.uhr, m_grundrissUploadModell)));
    gl->addWidget(m_grundrissGitter);
    l->addWidget(m_grundrissAbschnitt);
}

void FotosOrdnen::papierkorbBauen(QVBoxLayout* l) {
    m_papierkorbAbschnitt = new QWidget(m_innen);
    m_papierkorbAbschnitt->setObjectName(QStringLiteral("ordnenPapierkorb"));
    auto* pl = new QVBoxLayout(m_papierkorbAbschnitt);
    pl->setContentsMargins(0, 12, 0, 0);
    pl->setSpacing(12);
    m_papierkorbZahl =
        kopfZeile(pl, QStringLiteral("Papierkorb"), QStringLiteral("papierkorbZahl"), m_papierkorbAbschnitt);
    pl->addWidget(hinweisText(FotosOrdnenModell::papierkorbHinweis, RivurSchrift::fussnote, m_papierkorbAbschnitt));
    m_papierkorbGitter = gitterBauen(QStringLiteral("ordnenPapierkorbGitter"), m_papierkorbAbschnitt);
    // The trash has no uploads, so its grid shows the model directly and a grid row is a model
    // row, without the mapping the other two grids need.
    m_papierkorbGitter->setModel(&m_modell.papierkorb());
    m_papierkorbGitter->setItemDelegate(new OrdnenMaler(*m_papierkorbGitter, m_modell, m_teile.kacheln,
                                                        OrdnenKachelnModell::Art::papierkorb, [this](int zeile) {
                                                            QMenu* menue = papierkorbMenue(zeile, this);
                                                            menue->setAttribute(Qt::WA_DeleteOnClose);
                                                            menue->popup(QCursor::pos());
                                                        }));
    m_papierkorbGitter->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_papierkorbGitter, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // For a scroll area the requested position is in the viewport's coordinates, which is what
        // indexAt expects and why the menu is placed through the viewport as well. A right click
        // on empty space opens nothing.
        const QModelIndex i = m_papierkorbGitter->indexAt(p);
        if (!i.isValid()) return;
        QMenu* menue = papierkorbMenue(i.row(), this);
        menue->setAttribute(Qt::WA_DeleteOnClose);
        menue->popup(m_papierkorbGitter->viewport()->mapToGlobal(p));
    });
    pl->addWidget(m_papierkorbGitter);
    l->addWidget(m_papierkorbAbschnitt);
}

// The caption editor over the photo grid.
void FotosOrdnen::beschreibungBauen() {
    m_beschreibung = new BeschreibungAendern(
        this, [this](const QString& pfad, const QString& text) { m_modell.unterschriftSpeichern(pfad, text); });
    // Carries the closing of the editor back to the model. Without it the model would keep its
    // caption target after the editor has dropped its own. A target that is still set needs no
    // word to the model.
    connect(m_beschreibung, &BeschreibungAendern::zielGeaendert, this, [this] {
        if (!m_beschreibung->ziel()) m_modell.setzeBeschreibung(std::nullopt);
    });
}

// The sheet follows its model, the grids their models and the tiles' pictures.
void FotosOrdnen::verbinden() {
    connect(&m_modell, &FotosOrdnenModell::geaendert, this, &FotosOrdnen::zeigen);
    connect(&m_modell, &FotosOrdnenModell::zieleGeaendert, this, &FotosOrdnen::zieleZeigen);
    connect(&m_modell, &FotosOrdnenModell::fehlerZaehlerGeaendert, this,
            [this] { m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler()); });
    // The grids have fixed heights, so any change in the number of rows has to measure them again.
    // dataChanged is included because a caption can appear or vanish, which changes the height of
    // all photo tiles without changing their number.
    for (QAbstractItemModel* m :
         {static_cast<QAbstractItemModel*>(&m_modell.fotos()), static_cast<QAbstractItemModel*>(&m_modell.grundrisse()),
          static_cast<QAbstractItemModel*>(&m_modell.papierkorb()), static_cast<QAbstractItemModel*>(m_uploadModell),
          static_cast<QAbstractItemModel*>(m_grundrissUploadModell)}) {
        connect(m, &QAbstractItemModel::rowsInserted, this, &FotosOrdnen::gitterMessen);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &FotosOrdnen::gitterMessen);
        connect(m, &QAbstractItemModel::dataChanged, this, &FotosOrdnen::gitterMessen);
    }
    // New pictures do not change a tile's size, so the grids are only repainted and not laid out
    // again.
    connect(&m_teile.kacheln, &BildKachelModell::geaendert, this, [this] {
        m_fotoGitter->viewport()->update();
        m_grundrissGitter->viewport()->update();
        m_papierkorbGitter->viewport()->update();
    });
    // Start and end of a drag repaint the photo grid, because the gold outline depends on the drag
    // state and not on any data of the tile.
    connect(&m_modell.zug(), &Zugordnung::laeuftGeaendert, m_fotoGitter->viewport(), qOverload<>(&QWidget::update));
}

// Deleting the scroll area takes the grids with it while this class's members and the models
// parented to the sheet still exist. Left to QWidget's destructor, the children would go only
// after those members.
FotosOrdnen::~FotosOrdnen() {
    // The views go before the grid's role they paint from.
    delete m_rolle;
}

Grossansicht* FotosOrdnen::grossansicht() const { return m_offen.gross; }

void FotosOrdnen::tastenBauen() {
    // One command as name, shortcut and action. The action gets the model and a photo's path, so
    // the same function serves the key and the assistive action.
    struct Taste {
        QString name;
        QKeySequence folge;
        std::function<void(FotosOrdnenModell&, const QString&)> tun;
    };
    const QList<Taste> tasten = {
        {QStringLiteral("Nach vorne"), QKeySequence(Qt::CTRL | Qt::Key_Left),
         [](FotosOrdnenModell& m, const QString& p) { m.ruecken(p, -1); }},
        {QStringLiteral("Nach hinten"), QKeySequence(Qt::CTRL | Qt::Key_Right),
         [](FotosOrdnenModell& m, const QString& p) { m.ruecken(p, 1); }},
        {QStringLiteral("Als Titelbild"), QKeySequence(Qt::CTRL | Qt::Key_T),
         [](FotosOrdnenModell& m, const QString& p) { m.alsTitelbild(p); }},
        {QStringLiteral("In den Papierkorb"), QKeySequence(Qt::Key_Delete),
         [](FotosOrdnenModell& m, const QString& p) { m.inDenPapierkorb(p); }},
    };
    for (const Taste& t : tasten) {
        auto* a = new QAction(t.name, m_fotoGitter);
        a->setShortcut(t.folge);
        // The keys work only while the photo grid itself has the focus. With a wider context,
        // Delete would also reach the trash command from other widgets of the sheet.
        a->setShortcutContext(Qt::WidgetShortcut);
        // `tun` is copied into the lambda, as the list it comes from is gone when this function
        // returns.
        connect(a, &QAction::triggered, this, [this, tun = t.tun] {
            const QModelIndex i = m_fotoGitter->currentIndex();
            // With no current tile or an upload as the current one, the key does nothing. For a
            // photo the grid's index is first mapped to the photo model, where the path is read.
            if (i.isValid() && !m_fotoFolge->hinten(i))
                tun(m_modell, m_fotoFolge->quelle(i).data(OrdnenKachelnModell::PfadRolle).toString());
        });
        m_fotoGitter->addAction(a);
        // The same commands as named actions of each photo tile for assistive technology.
        if (auto* liste = qobject_cast<ZeilenListe*>(m_fotoGitter))
            liste->zugangsAktion(t.name, [this, tun = t.tun](const QModelIndex& i) {
                if (!m_fotoFolge->hinten(i))
                    tun(m_modell, m_fotoFolge->quelle(i).data(OrdnenKachelnModell::PfadRolle).toString());
            });
    }
    // Takes the commands away from upload tiles altogether, so that assistive technology does not
    // offer actions that would do nothing there.
    if (auto* liste = qobject_cast<ZeilenListe*>(m_fotoGitter))
        liste->zugangsAktionenNur([this](const QModelIndex& i) { return !m_fotoFolge->hinten(i); });
}

// Builds the menu for a photo from the entries the model gives for its path. The result is not
// null even for an invalid row, just empty, and the caller has to show it and see to its end.
QMenu* FotosOrdnen::fotoMenue(int zeile, QWidget* eltern) {
    auto* menue = new QMenu(eltern);
    menue->setObjectName(QStringLiteral("fotoMenue"));
    if (!m_modell.fotos().gueltig(zeile)) return menue;
    const QString pfad = m_modell.fotos().eintrag(zeile).pfad;
    for (const FotosOrdnenModell::MenueEintrag& e : m_modell.fotoMenue(pfad)) {
        // Editing and the AI entry appear only if the sheet was given the part that carries them
        // out.
        if (e.befehl == FotosOrdnenModell::Befehl::bearbeiten && !m_teile.studio) continue;
        if (e.befehl == FotosOrdnenModell::Befehl::mitKi && !m_teile.ki) continue;
        const bool zerstoerend = e.befehl == FotosOrdnenModell::Befehl::papierkorb;
        // The trash entry is set off by a separator and painted in the error colour, to make it
        // harder to hit by mistake.
        if (zerstoerend) menue->addSeparator();
        QAction* a = menue->addAction(
            Symbole::icon(e.symbol, (zerstoerend ? RivurFarbe::fehler : RivurFarbe::text).jetzt()), e.text);
        a->setObjectName(e.text);
        if (zerstoerend) alsZerstoerend(a);
        // The path is captured and not the row: while the menu is open, photos can move or vanish,
        // and the row could then mean a different photo.
        connect(a, &QAction::triggered, this, [this, b = e.befehl, pfad] { m_modell.ausfuehren(b, pfad); });
    }
    return menue;
}

// The menu of a floor plan, with the single command that moves it to the photos. An upload tile's
// row is not valid among the floor plans and gives an empty menu.
QMenu* FotosOrdnen::grundrissMenue(int zeile, QWidget* eltern) {
    auto* menue = new QMenu(eltern);
    menue->setObjectName(QStringLiteral("grundrissMenue"));
    if (!m_modell.grundrisse().gueltig(zeile)) return menue;
    const QString pfad = m_modell.grundrisse().eintrag(zeile).pfad;
    QAction* a = menue->addAction(Symbole::icon(QStringLiteral("photo"), RivurFarbe::text.jetzt()),
                                  QStringLiteral("Zu den Fotos"));
    a->setObjectName(QStringLiteral("Zu den Fotos"));
    connect(a, &QAction::triggered, this, [this, pfad] { m_modell.zuDenFotos(pfad); });
    return menue;
}

QMenu* FotosOrdnen::papierkorbMenue(int zeile, QWidget* eltern) {
    auto* menue = new QMenu(eltern);
    menue->setObjectName(QStringLiteral("papierkorbMenue"));
    if (!m_modell.papierkorb().gueltig(zeile)) return menue;
    const QString pfad = m_modell.papierkorb().eintrag(zeile).pfad;
    QAction* z = menue->addAction(Symbole::icon(QStringLiteral("arrow.uturn.backward"), RivurFarbe::text.jetzt()),
                                  QStringLiteral("Zurückholen"));
    z->setObjectName(QStringLiteral("Zurückholen"));
    connect(z, &QAction::triggered, this, [this, pfad] { m_modell.zurueckholen(pfad); });
    QAction* w = menue->addAction(Symbole::icon(QStringLiteral("trash"), RivurFarbe::fehler.jetzt()),
                                  QStringLiteral("Endgültig löschen"));
    w->setObjectName(QStringLiteral("Endgültig löschen"));
    alsZerstoerend(w);
    // Nothing is deleted yet. The path is only noted in the model as an open question, which
    // zieleZeigen turns into a dialog; the deletion itself waits for the answer.
    connect(w, &QAction::triggered, this, [this, pfad] { m_modell.setzeEndgueltigFragen(pfad); });
    return menue;
}

// A pixmap holds the colour and pixel ratio it was painted with, so it does not follow a change of
// theme. changeEvent therefore calls this again.
void FotosOrdnen::symboleMalen() {
    m_meldungSymbol->setPixmap(QPixmap::fromImage(Symbole::bild(QStringLiteral("exclamationmark.circle"), QSize(14, 14),
                                                                RivurFarbe::fehler.jetzt(), devicePixelRatioF())));
}

// Brings the widgets in line with the model. It keeps no history apart from the last seal symbol,
// so it can run as often as needed, after any change and in any order of changes.
void FotosOrdnen::zeigen() {
    const BildUebersicht& s = m_modell.stand();
    m_kreisel->setVisible(m_modell.laeuft() > 0);
    m_meldungZeile->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));

    const bool fotos = !s.reihenfolge.isEmpty();
    m_karte->setVisible(fotos);
    const bool an = m_modell.mitWasserzeichen();
    // m_symbolAn is optional, and an empty one differs from both true and false. So the seal is
    // painted on the first run and after changeEvent has reset it, but otherwise only when the
    // switch changes.
    if (m_symbolAn != an) {
        m_symbolAn = an;
        m_kartenSymbol->setPixmap(QPixmap::fromImage(
            Symbole::bild(an ? QStringLiteral("seal.fill") : QStringLiteral("seal"), QSize(20, 20),
                          (an ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt(), devicePixelRatioF())));
    }
    const auto& stempelt = m_modell.stempelt();
    m_kartenText->setVisible(!stempelt);
    m_kartenText->setText(m_modell.wasserzeichenText());
    m_fortschritt->setVisible(stempelt.has_value());
    if (stempelt) {
        // A range from 0 to 0 would turn Qt's bar into a busy indicator without a value, so the
        // end is at least 1. For 3 of 12 the range is 0 to 12, the value 3 and the text "Stempelt
        // 3 von 12 Fotos".
        m_fortschritt->setRange(0, std::max(1, stempelt->second));
        m_fortschritt->setValue(stempelt->first);
        m_fortschritt->setFormat(QStringLiteral("Stempelt %1 von %2 Fotos").arg(stempelt->first).arg(stempelt->second));
    }
    {
        // The switch follows the model here, and this must not look like a change made on the
        // switch. The block ends with the braces, before the switch is enabled or disabled.
        const QSignalBlocker sperre(m_schalter);
        m_schalter->setChecked(an);
    }
    m_schalter->setEnabled(m_modell.schalterAktiv());
    // Faded only while the office's settings are missing; while a run stamps it stays opaque.
    gesperrtDeckend(m_schalter, m_modell.buero().has_value());
    m_karte->setAccessibleName(QStringLiteral("Wasserzeichen, ") + m_modell.wasserzeichenText());

    const bool uploads = m_modell.hatFotoAuftraege();
    // The empty notice shows exactly when the photo grid does not. A first photo still uploading
    // already brings up the grid, while the watermark card waits until there is a photo in the
    // order.
    m_leer->setVisible(!fotos && !uploads);
    m_fotoGitter->setVisible(fotos || uploads);
    m_grundrissAbschnitt->setVisible(!s.grundrisse.isEmpty() || m_modell.hatGrundrissAuftraege());
    // Counts the finished floor plans only. During the very first upload the section is therefore
    // visible with a 0 beside its title.
    m_grundrissZahl->setText(QString::number(s.grundrisse.size()));
    m_papierkorbAbschnitt->setVisible(!s.papierkorb.isEmpty());
    m_papierkorbZahl->setText(QString::number(s.papierkorb.size()));
    // Comes after the visibility changes, since the rows and the space may have changed with them.
    gitterMessen();
    m_fotoGitter->viewport()->update();
}

// Gives every grid its tile width, cell size and total height. It runs on each zeigen, resize,
// show and change of rows, so it has to be cheap when nothing has changed.
void FotosOrdnen::gitterMessen() {
    const int breite = std::max(tileMin, m_innen->width());
    const auto [n, b] = spalten(breite);
    // The column count for the whole column's width is not used, because each grid counts its own
    // columns below from the width its viewport really has.
    Q_UNUSED(n);
    for (QListView* v : {m_fotoGitter, m_grundrissGitter, m_papierkorbGitter}) {
        v->setProperty("kachelBreite", b);
        QAbstractItemModel* m = v->model();
        const int anzahl = m ? m->rowCount() : 0;
        int hoehe = b * 3 / 4;
        // The caption line, when any photo has one (the upload tiles after them keep its height).
        const OrdnenKachelnModell& fotos = m_modell.fotos();
        // The first photo stands for all. This holds as long as the caption role is valid for
        // every photo or for none; a mix would give tiles that do not match the cell height.
        if (v == m_fotoGitter && fotos.anzahl() > 0 &&
            fotos.index(0, 0).data(OrdnenKachelnModell::ZeileRolle).isValid())
            hoehe += 4 + QFontMetrics(RivurSchrift::fussnote()).height();
        // Before the first layout a viewport can have no width yet, and the column's width stands
        // in for it. At least one tile per row keeps the next division from dividing by zero.
        const int proZeile =
            std::max(1, (v->viewport()->width() > 0 ? v->viewport()->width() : breite) / (b + abstand));
        // Division rounded up: 7 tiles at 3 per row give (7 + 2) / 3 = 3 rows, and no tiles give 2
        // / 3 = 0 rows and so a height of 0.
        const int zeilen = (anzahl + proZeile - 1) / proZeile;
        // Laid out again only when the grid's shape changed, not on every move.
        const QRect mass(anzahl, proZeile, b, hoehe);
        // The rectangle is no area, just four numbers in a type that a property can hold and
        // compare. Anything else that comes to affect the layout has to go into it, or a change
        // would be skipped here.
        if (v->property("mass").toRect() == mass) continue;
        v->setProperty("mass", mass);
        // The gap is part of every cell, and so of every row. With tiles of 150 × 112 and a gap of
        // 12, a cell would be 162 × 124 and three rows 372 high.
        v->setGridSize(QSize(b + abstand, hoehe + abstand));
        v->setFixedHeight(std::max(0, zeilen * (hoehe + abstand)));
        v->doItemsLayout();
    }
}

// Opens and closes the further sheets to match the model's targets, then sees to the delete
// question. The signal can come again while the question is open, and the check of m_frage keeps a
// second one from appearing over it.
void FotosOrdnen::zieleZeigen() {
    ZielBlaetter::folgen(m_modell, *m_beschreibung, m_offen, m_teile, this);
    if (m_modell.endgueltigFragen() && !m_frage) endgueltigFragen();
}

// Must only be called while the model holds a path to ask about, as the optional is read without a
// check; zieleZeigen makes sure of that.
void FotosOrdnen::endgueltigFragen() {
    // A copy, because the answer clears the model's value before the path is used for the
    // deletion.
    const QString pfad = *m_modell.endgueltigFragen();
    Dialoge::Frage f;
    f.name = QStringLiteral("endgueltigFrage");
    f.titel = QStringLiteral("Foto endgültig löschen?");
    f.text = QStringLiteral("Das Foto verschwindet aus dem Papierkorb. Das lässt sich nicht rückgängig machen.");
    f.knoepfe = {
        {QStringLiteral("endgueltig"), QStringLiteral("Endgültig löschen"), Dialoge::Knopf::Rolle::zerstoerend},
        {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}};
    f.standard = QStringLiteral("abbrechen");
    f.art = Dialoge::Frage::Art::warnung;
    // The answer comes later, when the sheet may already be gone. The guarded pointer is then null
    // and the answer is dropped.
    QPointer<FotosOrdnen> selbst(this);
    m_frage = Dialoge::fragen(this, f, [selbst, pfad](const QString& antwort) {
        if (!selbst) return;
        // The question is cleared for either answer, and before the deletion. If it stayed set,
        // the next change of targets would ask about the same photo again.
        selbst->m_modell.setzeEndgueltigFragen(std::nullopt);
        if (antwort == QStringLiteral("endgueltig")) selbst->m_modell.endgueltigLoeschen(pfad);
    });
}

void FotosOrdnen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The model hears of the first showing only, even if the sheet is hidden and shown again.
    if (!m_erschienen) {
        m_erschienen = true;
        m_modell.erschienen();
    }
    // During construction the widths were not final, so the grids are measured again now that the
    // sheet is being shown.
    gitterMessen();
}

void FotosOrdnen::hideEvent(QHideEvent* e) {
    m_modell.verschwunden();
    QDialog::hideEvent(e);
}

void FotosOrdnen::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    gitterMessen();
}

void FotosOrdnen::dragEnterEvent(QDragEnterEvent* e) { dateienAnnehmen(*e); }

// Qt asks again on each move of the drag, so the files have to be accepted here as well as on
// entering.
void FotosOrdnen::dragMoveEvent(QDragMoveEvent* e) { dateienAnnehmen(*e); }

// Files may be dropped anywhere on the sheet. The model receives their URLs and its result goes
// back to dateienAblegen.
void FotosOrdnen::dropEvent(QDropEvent* e) {
    dateienAblegen(*e, [this](const QList<QUrl>& urls) { return m_modell.dateienAbgelegt(urls); });
}

void FotosOrdnen::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange) {
        // Has to come before zeigen: the switch itself has not changed, so without the reset the
        // seal would keep the colours of the old theme.
        m_symbolAn.reset();
        symboleMalen();
        zeigen();
    }
}
