#include "design/Kalenderblatt.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Knopfname.h"
#include "design/Symbole.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>

Kalenderblatt::Kalenderblatt(QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QStringLiteral("kalenderblatt"));
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    setLocale(deutsch);
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(false);
    // A line around it sets the open calendar off from the sheet below.
    setContentsMargins(1, 1, 1, 1);
    anwenden();
}

void Kalenderblatt::einrichten(QDateTimeEdit& feld) {
    feld.setCalendarPopup(true);
    feld.setCalendarWidget(new Kalenderblatt(&feld));
}

void Kalenderblatt::changeEvent(QEvent* e) {
    QCalendarWidget::changeEvent(e);
    // Qt sets the arrows and the month bar's colours again on a change of style or palette.
    if (!m_wendetAn && (Darstellung::istWechsel(e) || e->type() == QEvent::LayoutDirectionChange)) anwenden();
}

void Kalenderblatt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), RivurFarbe::karte.jetzt());
    p.setPen(RivurFarbe::linie.jetzt());
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void Kalenderblatt::anwenden() {
    m_wendetAn = true;
    const QColor text = RivurFarbe::text.jetzt();
    const QColor leise = RivurFarbe::textLeise.jetzt();
    // The month bar fills with Highlight and writes its month and year in HighlightedText; every
    // button of it holds the palette it was last painted with, so each gets the new one.
    if (auto* leiste = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette p = leiste->palette();
        p.setColor(QPalette::Highlight, RivurFarbe::karte.jetzt());
        p.setColor(QPalette::HighlightedText, text);
        p.setColor(QPalette::ButtonText, text);
        leiste->setPalette(p);
        for (auto* knopf : leiste->findChildren<QToolButton*>()) knopf->setPalette(p);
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
    // Qt writes weekends in red; here every day in the text colour, the weekday names muted.
    QTextCharFormat tag;
    tag.setForeground(text);
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d) setWeekdayTextFormat(Qt::DayOfWeek(d), tag);
    QTextCharFormat kopf;
    kopf.setForeground(RivurFarbe::textBlass.jetzt());
    setHeaderTextFormat(kopf);
    m_wendetAn = false;
}
