/*
 * Shows the voice memo page: a heading, level bars, the record button, an error line and the
 * button that makes a listing from the recording. Clicks go into the model through `umschalten()`
 * and `anlegen()`; the model answers with `geaendert`, and `zeigen()` then reads the whole state
 * again and spreads it over the widgets. The bars and the record button keep just a copy of the
 * values last handed to them, so they paint without knowing the model. Hiding the page ends a
 * running recording through `verlassen()`.
 */
#include "bereiche/neu/Sprachmemo.h"

#include "bereiche/neu/SprachmemoModell.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"

#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QVBoxLayout>

PegelAnzeige::PegelAnzeige(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("sprachmemoPegel"));
    // 12 bars of 4 and 11 gaps of 4 make a width of 92; the height of 44 is also the tallest bar
    // the model's formula yields for a level of 1.
    setFixedSize(sizeHint());
}

void PegelAnzeige::setzen(bool nimmtAuf, double dauer, double pegel) {
    m_nimmtAuf = nimmtAuf;
    m_dauer = dauer;
    m_pegel = pegel;
    update();
}

double PegelAnzeige::hoehe(int i) const { return SprachmemoModell::balkenHoehe(i, m_nimmtAuf, m_dauer, m_pegel); }

void PegelAnzeige::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor farbe = m_nimmtAuf ? RivurFarbe::gold.jetzt() : RivurFarbe::linie.jetzt();
    for (int i = 0; i < 12; ++i) {
        const double h = hoehe(i);
        QPainterPath kapsel;
        // A step of 8 is one bar plus one gap, so bar 11 spans 88 to 92 and ends at the widget's
        // edge; another bar count has to change here and in `sizeHint()` alike. Each bar is
        // centred vertically: at the resting height of 6 it starts at 19.
        kapsel.addRoundedRect(QRectF(i * 8.0, (height() - h) / 2.0, 4, h), 2, 2);
        p.fillPath(kapsel, farbe);
    }
}

AufnahmeKnopf::AufnahmeKnopf(QWidget* eltern) : QAbstractButton(eltern) {
    setObjectName(QStringLiteral("sprachmemoAufnahme"));
    setFixedSize(88, 88);
    setCursor(Qt::PointingHandCursor);
}

void AufnahmeKnopf::setzeNimmtAuf(bool an) {
    m_nimmtAuf = an;
    update();
}

void AufnahmeKnopf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is drawn half inside and half outside its path, so the inset of 0.5 keeps the
    // whole 1-wide line within the 88 points.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(RivurFarbe::linie.jetzt(), 1));
    p.setBrush(isDown() ? RivurFarbe::flaeche.jetzt() : RivurFarbe::karte.jetzt());
    p.drawEllipse(r);
    // The same rounded rectangle gives both shapes: side 60 with radius 30 is a full circle, side
    // 32 with radius 8 a square with soft corners.
    const qreal seite = m_nimmtAuf ? 32 : 60;
    const qreal radius = m_nimmtAuf ? 8 : 30;
    QPainterPath innen;
    innen.addRoundedRect(QRectF((width() - seite) / 2, (height() - seite) / 2, seite, seite), radius, radius);
    p.fillPath(innen, RivurFarbe::fehler.jetzt());
}

Sprachmemo::Sprachmemo(SprachmemoModell& modell, Uhr& uhr, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("sprachmemo"));
    setWindowTitle(QStringLiteral("Sprachmemo"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(int(Abstand::l), int(Abstand::l), int(Abstand::l), int(Abstand::l));
    l->setSpacing(int(Abstand::xl));
    l->addStretch();
    // Created empty, like the message further down; the `zeigen()` at the end of the constructor
    // fills both.
    m_titel = (new Beschriftung(
                   {}, [] { return RivurSchrift::serif(30, Textstil::titel1); }, RivurFarbe::text, this))
                  ->benannt(QStringLiteral("sprachmemoTitel"));
    m_titel->setAlignment(Qt::AlignHCenter);
    l->addWidget(m_titel);
    auto* text = new Beschriftung(QStringLiteral("Art, Lage, Größe, Zimmer, Zustand, Preis und was es besonders macht. "
                                                 "So, wie du es einem Kollegen erzählen würdest."),
                                  &RivurSchrift::klein, RivurFarbe::textLeise, this);
    text->setObjectName(QStringLiteral("sprachmemoText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    text->setMaximumWidth(420);
    // In a row of its own: the label takes up to 420 and the height its lines need (an aligned
    // item would keep the narrow width of its hint and cut the text).
    auto* textReihe = new QHBoxLayout;
    textReihe->addStretch(0);
    textReihe->addWidget(text, 1);
    textReihe->addStretch(0);
    l->addLayout(textReihe);
    m_pegel = new PegelAnzeige(this);
    l->addWidget(m_pegel, 0, Qt::AlignHCenter);
    m_knopf = new AufnahmeKnopf(this);
    // The button does not switch its own look on a click; it changes when the recorder's new state
    // comes back through `zeigen()`.
    connect(m_knopf, &QAbstractButton::clicked, this, [this] { m_modell.umschalten(); });
    l->addWidget(m_knopf, 0, Qt::AlignHCenter);
    m_meldung = (new Beschriftung({}, &RivurSchrift::fussnote, RivurFarbe::fehler, this))
                    ->benannt(QStringLiteral("sprachmemoMeldung"));
    m_meldung->setWordWrap(true);
    m_meldung->setAlignment(Qt::AlignHCenter);
    l->addWidget(m_meldung);
    m_anlegen = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Objekt daraus anlegen"), uhr, this);
    m_anlegen->setObjectName(QStringLiteral("sprachmemoAnlegen"));
    m_anlegen->setMaximumWidth(320);
    connect(m_anlegen, &QAbstractButton::clicked, this, [this] { m_modell.anlegen(); });
    l->addWidget(m_anlegen, 0, Qt::AlignHCenter);
    l->addStretch();
    connect(&m_modell, &SprachmemoModell::geaendert, this, &Sprachmemo::zeigen);
    zeigen();
}

// Also runs when a parent of the page is hidden, so a recording does not go on behind a closed
// sheet.
void Sprachmemo::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    m_modell.verlassen();
}

// Safe to call at any time and as often as the recorder reports, since it sets every value from
// the current state and keeps nothing between calls.
void Sprachmemo::zeigen() {
    Rekorder& r = m_modell.rekorder();
    m_titel->setText(m_modell.ueberschrift());
    // While recording, the heading is the running time and takes the number font; otherwise it is
    // a sentence in the serif font.
    if (r.nimmtAuf())
        m_titel->setzeSchrift([] { return RivurSchrift::zahl(48); });
    else
        m_titel->setzeSchrift([] { return RivurSchrift::serif(30, Textstil::titel1); });
    m_pegel->setzen(r.nimmtAuf(), r.dauer(), r.pegel());
    m_knopf->setzeNimmtAuf(r.nimmtAuf());
    m_knopf->setAccessibleName(m_modell.knopfName());
    m_meldung->setText(r.meldung().value_or(QString()));
    m_meldung->setVisible(r.meldung().has_value());
    m_anlegen->setVisible(m_modell.anlegenSichtbar());
}
