/*
 * Draws one upload job as a tile and handles clicks on the two text buttons of a failed one.
 * Everything shown comes from the model's roles, and the layout from static helpers used for both
 * painting and hit testing, so what is drawn and what reacts stay in the same place. A beat
 * repaints the view while a spinner is on show, and each job fades in once when first painted.
 */
#include "bereiche/fotos/UploadKachel.h"

#include "bereiche/fotos/UploadKachelnModell.h"
#include "design/Kurzinfo.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Takt.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"
#include "kern/Uhr.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const QString nochmalText = QStringLiteral("Nochmal");
const QString wegText = QStringLiteral("Weg");
}  // namespace

// Without a separate uploads model the view's own model is watched. The beat asks `dreht` whether
// to go on, and new or changed rows start it again after it has stopped.
UploadKachel::UploadKachel(QAbstractItemView& ansicht, Uhr& uhr, QAbstractItemModel* uploads)
    : QStyledItemDelegate(&ansicht), m_ansicht(ansicht), m_uploads(uploads ? uploads : ansicht.model()), m_uhr(uhr) {
    m_takt = new Takt(ansicht.viewport(), [this] { return dreht(); });
    auto anstossen = [this] {
        if (dreht()) m_takt->anstossen();
    };
    if (QAbstractItemModel* m = m_uploads.data()) {
        connect(m, &QAbstractItemModel::rowsInserted, this, anstossen);
        connect(m, &QAbstractItemModel::dataChanged, this, anstossen);
    }
}

// A spinner turns while some shown job has not failed and the computer is online.
bool UploadKachel::dreht() const {
    const QAbstractItemModel* m = m_uploads.data();
    if (!m) return false;
    for (int i = 0; i < m->rowCount(); ++i) {
        const QModelIndex x = m->index(i, 0);
        if (!x.data(UploadKachelnModell::FehlerRolle).toBool() && !x.data(UploadKachelnModell::OfflineRolle).toBool())
            return true;
    }
    return false;
}

// Places both buttons side by side, centred as a pair just below the middle. With widths of 62 and
// 36 and the centre at 80, the pair is 106 wide, so the first starts at 27 and the second at 97.
std::pair<QRectF, QRectF> UploadKachel::knoepfe(const QRectF& kachel) {
    const QFontMetricsF fm(RivurSchrift::fussnote());
    const double h = fm.height() + 6;
    const double b1 = fm.horizontalAdvance(nochmalText) + 12;
    const double b2 = fm.horizontalAdvance(wegText) + 12;
    const double gesamt = b1 + 8 + b2;
    const double x = kachel.center().x() - gesamt / 2;
    const double y = kachel.center().y() + 2;
    return {QRectF(x, y, b1, h), QRectF(x + b1 + 8, y, b2, h)};
}

// Fits the image inside the frame or lets it cover the frame, centred either way. An image of 400
// by 200 in 160 by 120 becomes 160 by 80 when fitted, and 240 by 120 when covering, with 40
// hanging over on each side for the caller to clip.
QRectF UploadKachel::bildFlaeche(const QSizeF& bild, const QRectF& rahmen, bool einpassen) {
    if (bild.isEmpty()) return rahmen;
    const QSizeF groesse = bild.scaled(rahmen.size(), einpassen ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    return QRectF(rahmen.center() - QPointF(groesse.width() / 2, groesse.height() / 2), groesse);
}

// The height follows from the width at 4:3 and ignores the cell's own height: 160 wide gives 120
// high.
QRectF UploadKachel::kachel(const QRect& zelle) {
    return QRectF(zelle.left(), zelle.top(), zelle.width(), zelle.width() * 3.0 / 4.0);
}

QSize UploadKachel::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // A width set on the view comes first, then the cell's, then 160 when neither is known.
    const int gegeben = m_ansicht.property("kachelBreite").toInt();
    const int breite = gegeben > 0 ? gegeben : option.rect.width() > 0 ? option.rect.width() : 160;
    return {breite, breite * 3 / 4};
}

// Gives the progress of a job's entrance from 0 to 1. The first paint of an id creates and starts
// the transition; it stays in the map, so later repaints get 1 instead of starting it again.
double UploadKachel::auftritt(const QUuid& id) const {
    auto it = m_auftritte.find(id);
    if (it == m_auftritte.end()) {
        auto* u = new Uebergang(m_uhr, const_cast<UploadKachel*>(this));
        connect(u, &Uebergang::wertGeaendert, &m_ansicht, [v = &m_ansicht] { v->viewport()->update(); });
        it = m_auftritte.insert(id, u);
        u->starten(0, 1, Bewegung::sanft());
    }
    // Clamped because the value is used as an opacity, which must stay between 0 and 1.
    return (*it)->laeuft() ? std::clamp((*it)->wert(), 0.0, 1.0) : 1.0;
}

void UploadKachel::paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    maler->save();
    maler->setRenderHint(QPainter::Antialiasing);
    maler->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = kachel(option.rect);
    const double kommt = auftritt(index.data(UploadKachelnModell::IdRolle).toUuid());
    if (kommt < 1) {
        const double skala = Bewegung::Skala::auftritt + (1 - Bewegung::Skala::auftritt) * kommt;
        maler->setOpacity(kommt);
        // Moving the origin to the centre and back makes the tile grow from its middle rather than
        // from the view's corner.
        maler->translate(r.center());
        maler->scale(skala, skala);
        maler->translate(-r.center());
    }
    const bool grundriss = index.data(UploadKachelnModell::GrundrissRolle).toBool();
    QPainterPath form;
    form.addRoundedRect(r, ecken, ecken);
    maler->setClipPath(form);
    maler->fillRect(r, grundriss ? RivurFarbe::weissFlaeche.jetzt() : RivurFarbe::feld.jetzt());
    const QImage bild = index.data(UploadKachelnModell::BildRolle).value<QImage>();
    // A floor plan is shown whole on a white ground, while a photo fills the tile and its overhang
    // is cut by the clip path.
    if (!bild.isNull()) maler->drawImage(bildFlaeche(bild.size(), r, grundriss), bild);
    const bool fehler = index.data(UploadKachelnModell::FehlerRolle).toBool();
    QColor schleier(Qt::black);
    schleier.setAlphaF(fehler ? 0.55 : 0.28);
    maler->fillPath(form, schleier);
    // A hairline round the tile, as round a floor plan: in dark the veiled field fill is darker
    // than the ground it stands on and the tile would have no edge.
    maler->setClipping(false);
    maler->setPen(QPen(RivurFarbe::linie.jetzt(), 1));
    maler->setBrush(Qt::NoBrush);
    // Half a pixel inwards keeps the line, one wide, wholly inside the tile.
    maler->drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), ecken, ecken);
    const QColor weiss(Qt::white);
    // A failure takes precedence over being offline, and the spinner is left for jobs that are
    // neither, the same condition `dreht` tests.
    if (fehler) {
        QFont f = RivurSchrift::fussnote();
        f.setWeight(RivurSchrift::gewicht(QFont::Medium));
        maler->setFont(f);
        maler->setPen(weiss);
        const QFontMetricsF fm(f);
        // Ends 2 above the centre, while the buttons start 2 below it, so message and buttons
        // never overlap.
        const QRectF zeile(r.left() + 8, r.center().y() - fm.height() - 2, r.width() - 16, fm.height());
        maler->drawText(zeile, Qt::AlignCenter,
                        fm.elidedText(UploadKachelnModell::nichtHochgeladen, Qt::ElideRight, zeile.width()));
        // Back to the plain footnote font, the one `knoepfe` measures the button widths with.
        maler->setFont(RivurSchrift::fussnote());
        const auto [nochmal, weg] = knoepfe(r);
        maler->drawText(nochmal, Qt::AlignCenter, nochmalText);
        maler->drawText(weg, Qt::AlignCenter, wegText);
    } else if (index.data(UploadKachelnModell::OfflineRolle).toBool()) {
        Symbole::malen(*maler, QRectF(r.center() - QPointF(9, 9), QSizeF(18, 18)), QStringLiteral("wifi.slash"), weiss);
    } else {
        const double s = Kreisel::seite;
        // The spinner's position comes from the clock, so each repaint draws it further on without
        // any state kept here.
        Kreisel::malen(*maler, QRectF(r.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), weiss, m_uhr.jetzt());
    }
    maler->restore();
}

bool UploadKachel::editorEvent(QEvent* e, QAbstractItemModel* modell, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    // Only a release on a failed tile can hit a button; this check also makes the cast to a mouse
    // event below valid.
    if (e->type() != QEvent::MouseButtonRelease || !index.data(UploadKachelnModell::FehlerRolle).toBool())
        return QStyledItemDelegate::editorEvent(e, modell, option, index);
    // Null when the view shows another kind of model; the click then falls through to the default
    // handling.
    auto* kacheln = qobject_cast<UploadKachelnModell*>(modell);
    const QPointF punkt = static_cast<QMouseEvent*>(e)->position();
    const auto [nochmal, weg] = knoepfe(kachel(option.rect));
    const QUuid id = index.data(UploadKachelnModell::IdRolle).toUuid();
    if (kacheln && nochmal.contains(punkt)) {
        kacheln->nochmal(id);
        return true;
    }
    if (kacheln && weg.contains(punkt)) {
        kacheln->weg(id);
        return true;
    }
    return QStyledItemDelegate::editorEvent(e, modell, option, index);
}

bool UploadKachel::helpEvent(QHelpEvent* e, QAbstractItemView* ansicht, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
    if (e->type() == QEvent::ToolTip) {
        Kurzinfo::zeigen(e->globalPos(), index.data(Qt::ToolTipRole).toString(), ansicht->viewport(), option.rect);
        return true;
    }
    return QStyledItemDelegate::helpEvent(e, ansicht, option, index);
}
