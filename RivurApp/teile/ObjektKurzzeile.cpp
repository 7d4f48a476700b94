/*
 * Draws a listing as a clickable card with photo, title, price and chevron. The constructor takes
 * the texts and the first image path out of the listing and keeps no reference to it. `paintEvent`
 * passes them to the static `malen`, which knows no widget and gets the photo through a callback,
 * so other painters can use it too. When `m_foto` reports a loaded image, the card repaints.
 */
#include "teile/ObjektKurzzeile.h"

#include "kern/Zeigbar.h"

#include "teile/ObjektZeileMaler.h"
#include "design/Druckeffekt.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "kern/Text.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

// The row painter's photo drawing, for one photo outside a list.
class ObjektKurzzeile::FotoMaler : public ObjektZeileMaler {
public:
    using ObjektZeileMaler::ObjektZeileMaler;
    // Makes the base class's photo drawing callable from the card, with the corner radius fixed at
    // 10.
    void foto(QPainter& maler, const QRectF& rahmen, const QString& eintrag, const QWidget* w) const {
        fotoMalen(maler, rahmen, 10, eintrag, w);
    }
};

ObjektKurzzeile::ObjektKurzzeile(const Objekt& objekt, QString preisZeile, BildDaten& bilder, BildLadeDaten& lader,
                                 Uhr& uhr, QWidget* eltern)
    : QAbstractButton(eltern),
      m_titel(titel(objekt)),
      m_preis(std::move(preisZeile)),
      m_foto(std::make_unique<FotoMaler>(bilder, lader)) {
    const QStringList pfade = objekt.bildPfade();
    // A listing without pictures leaves `m_bild` empty, and the photo is then drawn with an empty
    // entry.
    if (!pfade.isEmpty()) m_bild = pfade.first();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(m_titel + QStringLiteral(", ") + m_preis);
    connect(m_foto.get(), &ObjektZeileMaler::bildGeladen, this, qOverload<>(&QWidget::update));
    Druckeffekt::anbringen(this, uhr);
}

// Defined here because `FotoMaler` is only declared in the header, and `unique_ptr` needs the
// complete type to delete it.
ObjektKurzzeile::~ObjektKurzzeile() = default;

QString ObjektKurzzeile::titel(const Objekt& objekt) {
    if (auto t = nilWennLeer(objekt.titel)) return Text::zeigbar(*t);
    if (auto a = objekt.adresse()) return Text::zeigbar(*a);
    return QStringLiteral("Objekt ohne Titel");
}

// Leaves the painter's state as it found it, through `save` and `restore`. An empty `foto` is
// allowed and leaves the photo's place blank.
void ObjektKurzzeile::malen(QPainter& maler, const QRectF& karte, const QString& titel, const QString& preis,
                            bool drueber, const std::function<void(QPainter&, const QRectF&)>& foto) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(karte, 16, 16);
    maler.fillPath(form, drueber ? RivurFarbe::flaeche.jetzt() : RivurFarbe::karte.jetzt());
    maler.setPen(QPen(RivurFarbe::linie.jetzt(), 1));
    maler.drawPath(form);
    const QRectF bild(karte.left() + 8, karte.top() + 8, 56, 56);
    if (foto) foto(maler, bild);
    // For a card from 0 to 360, the photo ends at 64, the text runs from 76 to 328 and the chevron
    // from 340 to 352. The three terms on the right are the margin, the chevron's width and the
    // gap before it.
    const qreal links = bild.right() + 12, rechts = karte.right() - 8 - 12 - 12;
    const QFont titelSchrift = RivurSchrift::textBetont();
    // The footnote face, regular; its digits stand in equal cells.
    const QFont preisSchrift = RivurSchrift::fussnote();
    const QFontMetricsF mt(titelSchrift), mp(preisSchrift);
    // Centres both lines and the 4 pixels between them on the photo: with line heights of 20 and
    // 16 the block is 40 high and starts 20 above the photo's centre.
    const qreal oben = bild.center().y() - (mt.lineSpacing() + 4 + mp.lineSpacing()) / 2;
    maler.setFont(titelSchrift);
    maler.setPen(RivurFarbe::text.jetzt());
    maler.drawText(QRectF(links, oben, rechts - links, mt.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                   mt.elidedText(titel, Qt::ElideRight, rechts - links));
    maler.setFont(preisSchrift);
    maler.setPen(RivurFarbe::textLeise.jetzt());
    maler.drawText(QRectF(links, oben + mt.lineSpacing() + 4, rechts - links, mp.lineSpacing()),
                   Qt::AlignLeft | Qt::AlignVCenter, mp.elidedText(preis, Qt::ElideRight, rechts - links));
    const QRectF pfeil(karte.right() - 8 - 12, bild.center().y() - 6, 12, 12);
    Symbole::malen(maler, pfeil, QStringLiteral("chevron.right"), RivurFarbe::textBlass.jetzt());
    maler.restore();
}

QSize ObjektKurzzeile::sizeHint() const { return {360, hoehe}; }
// Photo and chevron stay whole; title and price elide in a narrow column.
QSize ObjektKurzzeile::minimumSizeHint() const { return {140, hoehe}; }

void ObjektKurzzeile::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    // The hover state is read at paint time, which is why entering and leaving call for a repaint.
    malen(maler, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_titel, m_preis, underMouse() || isDown(),
          [this](QPainter& p, const QRectF& r) { m_foto->foto(p, r, m_bild, this); });
    // Painted last, over the card's hairline. The 2-pixel pen runs along a path set in by 1, so
    // the ring fills the outer two pixels without being cut at the widget's edge.
    if (hasFocus()) {
        maler.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
        maler.strokePath(form, QPen(RivurFarbe::gold.jetzt(), 2));
    }
}

void ObjektKurzzeile::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange) update();
}

void ObjektKurzzeile::enterEvent(QEnterEvent* e) {
    QAbstractButton::enterEvent(e);
    update();
}

void ObjektKurzzeile::leaveEvent(QEvent* e) {
    QAbstractButton::leaveEvent(e);
    update();
}
