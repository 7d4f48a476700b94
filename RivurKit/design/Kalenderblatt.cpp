#include "design/Kalenderblatt.h"

#include "design/Blatt.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Knopfname.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QTextCharFormat>
#include <QToolButton>

namespace {
// What the content keeps free of the edge, enough for the rounded corners.
constexpr int innen = 6;
}  // namespace

Kalenderblatt::Kalenderblatt(QWidget* eltern) : QCalendarWidget(eltern) {
    setObjectName(QStringLiteral("kalenderblatt"));
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    setLocale(deutsch);
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(false);
    setContentsMargins(innen, innen, innen, innen);
    // Only the card is drawn: its corners stay clear.
    setAutoFillBackground(false);
    // Room for a disc around each day.
    setMinimumSize(7 * 36 + 2 * innen, 250);
    anwenden();
}

void Kalenderblatt::einrichten(QDateTimeEdit& feld) {
    feld.setCalendarPopup(true);
    auto* blatt = new Kalenderblatt(&feld);
    feld.setCalendarWidget(blatt);
    // Where the display composites, the popup that holds it is translucent, so that the card's
    // rounded edge is drawn smooth; its window is made on first showing, after this.
    QWidget* fenster = blatt->window();
    if (fenster != blatt && (fenster->windowFlags() & Qt::Popup) && !fenster->testAttribute(Qt::WA_WState_Created) &&
        RivurStil::zusammengesetzt())
        fenster->setAttribute(Qt::WA_TranslucentBackground);
}

void Kalenderblatt::setzeHeute(QDate heute) {
    m_heute = heute;
    update();
    if (auto* ansicht = findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview")))
        ansicht->viewport()->update();
}

void Kalenderblatt::changeEvent(QEvent* e) {
    QCalendarWidget::changeEvent(e);
    // Qt 6.4: sets the arrows and the month bar's colours again on a change of style or palette.
    if (!m_wendetAn && (Darstellung::istWechsel(e) || e->type() == QEvent::LayoutDirectionChange)) anwenden();
}

void Kalenderblatt::resizeEvent(QResizeEvent* e) {
    QCalendarWidget::resizeEvent(e);
    formSetzen();
}

void Kalenderblatt::showEvent(QShowEvent* e) {
    QCalendarWidget::showEvent(e);
    formSetzen();
    ortSetzen();
}

void Kalenderblatt::ortSetzen() {
    // Qt places the popup below its field (above it where the screen has no room below); the
    // kit keeps it inside the window the field stands in, through the sheets in between: below
    // where it fits there, else above, else shifted up as far as the window asks.
    QWidget* popup = window();
    if (popup == this || !(popup->windowFlags() & Qt::Popup)) return;
    const QWidget* feld = popup->parentWidget();
    if (!feld) return;
    const QWidget* fenster = feld->window();
    while (fenster->parentWidget()) fenster = fenster->parentWidget()->window();
    QRect raum(fenster->mapToGlobal(QPoint(0, 0)), fenster->size());
    if (const QScreen* schirm = popup->screen(); schirm && schirm->availableGeometry().intersects(raum))
        raum &= schirm->availableGeometry();
    constexpr int abstand = 4;
    const QRect innen = raum.adjusted(abstand, abstand, -abstand, -abstand);
    const QRect platz(feld->mapToGlobal(QPoint(0, 0)), feld->size());
    QRect ort = popup->geometry();
    if (ort.top() < innen.top() || ort.bottom() > innen.bottom()) {
        if (platz.bottom() + ort.height() <= innen.bottom())
            ort.moveTop(platz.bottom() + 1);
        else if (platz.top() - ort.height() >= innen.top())
            ort.moveBottom(platz.top() - 1);
        else
            ort.moveTop(std::max(innen.top(), innen.bottom() + 1 - ort.height()));
    }
    ort.moveLeft(std::max(innen.left(), std::min(ort.left(), innen.right() + 1 - ort.width())));
    if (ort.topLeft() != popup->pos()) popup->move(ort.topLeft());
}

bool Kalenderblatt::durchsichtig() const {
    const QWidget* fenster = window();
    return fenster != this && fenster->testAttribute(Qt::WA_TranslucentBackground);
}

void Kalenderblatt::formSetzen() {
    // The popup that holds it (a window of exactly its size) is cut to the card's shape where
    // it is opaque (the display does not composite); a translucent one shows the card's own
    // smooth edge.
    QWidget* fenster = window();
    if (fenster == this || !(fenster->windowFlags() & Qt::Popup) || fenster->size() != size() || durchsichtig()) return;
    fenster->setMask(QRegion(abgerundet(QRectF(QPointF(0, 0), QSizeF(size())), radius).toFillPolygon().toPolygon()));
}

void Kalenderblatt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Cut by a mask, the card fills the window to the mask's edge; the hairline lies just inside
    // the card's outline, its corners round with it (as the menus draw theirs).
    if (!durchsichtig() && window() != this) p.fillRect(rect(), RivurFarbe::karte.jetzt());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF karte(rect());
    p.fillPath(abgerundet(karte, radius), RivurFarbe::karte.jetzt());
    // The sheets' edge, which shows against the card and against the window behind.
    p.strokePath(abgerundet(karte.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5), QPen(BlattRahmen::kante.jetzt(), 1));
}

void Kalenderblatt::paintCell(QPainter* maler, const QRect& rechteck, QDate datum) const {
    maler->save();
    maler->setRenderHint(QPainter::Antialiasing);
    maler->fillRect(rechteck, RivurFarbe::karte.jetzt());
    const qreal d = std::min<qreal>(std::min(rechteck.width(), rechteck.height()) - 4, 32);
    const QRectF scheibe(QRectF(rechteck).center() - QPointF(d / 2, d / 2), QSizeF(d, d));
    const bool gewaehlt = datum == selectedDate();
    const bool istHeute = datum == heute();
    const bool imMonat = datum.month() == monthShown() && datum.year() == yearShown();
    const bool moeglich = datum >= minimumDate() && datum <= maximumDate();
    QColor schrift = imMonat ? RivurFarbe::text.jetzt() : RivurFarbe::textBlass.jetzt();
    if (gewaehlt) {
        maler->setPen(Qt::NoPen);
        maler->setBrush(RivurFarbe::gold.jetzt());
        maler->drawEllipse(scheibe);
        schrift = Darstellung::aktuell().dunkel() ? RivurFarbe::aufGold.jetzt() : RivurFarbe::weiss.jetzt();
    } else if (istHeute) {
        maler->setPen(QPen(RivurFarbe::gold.jetzt(), 1.5));
        maler->setBrush(Qt::NoBrush);
        maler->drawEllipse(scheibe.adjusted(0.75, 0.75, -0.75, -0.75));
        schrift = RivurFarbe::gold.jetzt();
    }
    if (!moeglich) schrift.setAlphaF(schrift.alphaF() * 0.4);
    QFont f = RivurSchrift::stil(Textstil::untertitel, gewaehlt || istHeute ? QFont::DemiBold : QFont::Normal);
    maler->setFont(f);
    maler->setPen(schrift);
    maler->drawText(rechteck, Qt::AlignCenter, QString::number(datum.day()));
    maler->restore();
}

void Kalenderblatt::anwenden() {
    m_wendetAn = true;
    const QColor text = RivurFarbe::text.jetzt();
    const QColor leise = RivurFarbe::textLeise.jetzt();
    const QColor karte = RivurFarbe::karte.jetzt();
    // The month bar fills with Highlight and writes its month and year in HighlightedText; every
    // button of it holds the palette it was last painted with, so each gets the new one.
    if (auto* leiste = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette p = leiste->palette();
        p.setColor(QPalette::Highlight, karte);
        p.setColor(QPalette::HighlightedText, text);
        p.setColor(QPalette::ButtonText, text);
        leiste->setPalette(p);
        for (auto* knopf : leiste->findChildren<QToolButton*>()) knopf->setPalette(p);
    }
    // The days' table on the card, with nothing of the style's frame or base around it.
    if (auto* ansicht = findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"))) {
        QPalette p = ansicht->palette();
        for (auto rolle : {QPalette::Base, QPalette::AlternateBase, QPalette::Window}) p.setColor(rolle, karte);
        ansicht->setPalette(p);
        ansicht->viewport()->setPalette(p);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (auto* zurueck = findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"))) {
        zurueck->setIcon(Symbole::icon(rtl ? QStringLiteral("chevron.right") : QStringLiteral("chevron.left"), leise));
        knopfBenennen(zurueck, QStringLiteral("Voriger Monat"));
    }
    if (auto* vor = findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"))) {
        vor->setIcon(Symbole::icon(rtl ? QStringLiteral("chevron.left") : QStringLiteral("chevron.right"), leise));
        knopfBenennen(vor, QStringLiteral("Nächster Monat"));
    }
    // Qt writes weekends in red; here every day in the text colour (the cells paint themselves).
    QTextCharFormat tag;
    tag.setForeground(text);
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d) setWeekdayTextFormat(Qt::DayOfWeek(d), tag);
    // The weekday names in the caption grey and size on the card, not on the style's band.
    QTextCharFormat kopf;
    kopf.setForeground(RivurFarbe::textBlass.jetzt());
    kopf.setBackground(karte);
    kopf.setFont(RivurSchrift::stil(Textstil::beschriftung, QFont::Medium));
    setHeaderTextFormat(kopf);
    m_wendetAn = false;
}
