/*
 * Builds the recurring parts of form pages: the states before a form, grouped sections, the save
 * bar and the colour well. The `bauen` functions create a widget tree and return plain pointers
 * into it; the structs own nothing, and the widgets live as long as their Qt parents. Callers then
 * fill or update the parts through those pointers, with `anfuegen` for rows and `zeigen` for the
 * save bar's state.
 */
#include "formular/FormularKarte.h"

#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

// Both pages become children of `eltern` but are put in no layout and neither is chosen here; the
// caller places them and decides which one shows. The sentence starts empty and is filled through
// `satz`.
LadeSeiten LadeSeiten::bauen(const QString& name, Uhr& uhr, QWidget* eltern) {
    auto* laedt = new QWidget(eltern);
    laedt->setObjectName(name + QStringLiteral("Laedt"));
    auto* ll = new QHBoxLayout(laedt);
    ll->addWidget(new KreiselAnsicht(uhr, laedt), 0, Qt::AlignCenter);

    auto* fehler = new QWidget(eltern);
    fehler->setObjectName(name + QStringLiteral("Fehler"));
    auto* fl = new QVBoxLayout(fehler);
    fl->setContentsMargins(24, 24, 24, 24);
    fl->setSpacing(8);
    // This stretch and the one at the end share the spare height, which keeps symbol, title and
    // sentence together in the middle.
    fl->addStretch(1);
    fl->addWidget(new Sinnbild(QStringLiteral("exclamationmark.triangle"), 40, RivurFarbe::textBlass, fehler), 0,
                  Qt::AlignHCenter);
    auto* titel =
        new Beschriftung(QStringLiteral("Nicht geladen"), RivurSchrift::ueberschrift, RivurFarbe::text, fehler);
    titel->setAlignment(Qt::AlignCenter);
    fl->addWidget(titel);
    auto* satz = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, fehler))
                     ->benannt(name + QStringLiteral("FehlerText"));
    satz->setTextFormat(Qt::PlainText);
    satz->setWordWrap(true);
    satz->setAlignment(Qt::AlignCenter);
    fl->addWidget(satz);
    fl->addStretch(1);
    return {laedt, fehler, satz};
}

FormKarte FormKarte::bauen(const QString& name, const QString& titel, const QString& fuss, QWidget* eltern) {
    auto* karte = new Karte;
    auto* innen = new QVBoxLayout(karte);
    innen->setContentsMargins(int(Abstand::m), 6, int(Abstand::m), 6);
    innen->setSpacing(0);
    const FormAbschnitt a = formAbschnitt(titel, karte, fuss, eltern);
    a.abschnitt->setObjectName(name);
    // The footer is named without a test, so `formAbschnitt` has to give one even when `fuss` is
    // empty.
    a.fuss->setObjectName(name + QStringLiteral("Fuss"));
    return {a.abschnitt, karte, innen, a.fuss};
}

QWidget* FormKarte::anfuegen(QWidget* zeile) const {
    QWidget* linie = nullptr;
    // The layout's item count tells whether this is the first row, so anything else put into
    // `zeilen` counts as a row too. Three rows make five items: row, line, row, line, row.
    if (zeilen->count() > 0) zeilen->addWidget(linie = new Haarlinie(Qt::Horizontal, karte));
    zeile->setParent(karte);
    zeilen->addWidget(zeile);
    return linie;
}

// Symbol and status text are empty after building; the first call of `zeigen` fills them. The
// outer widget only holds the margins around the glass, so it is the one to place in a page.
SpeicherLeiste SpeicherLeiste::bauen(const QString& praefix, const Knopfzustand& zustand,
                                     std::function<void()> speichern, Uhr& uhr, QWidget* eltern) {
    auto* aussen = new QWidget(eltern);
    auto* al = new QHBoxLayout(aussen);
    al->setContentsMargins(16, 0, 16, 8);
    auto* glas = new GlasFlaeche(GlasFlaeche::Form::rechteck, 16, aussen);
    glas->setObjectName(praefix + QStringLiteral("Leiste"));
    al->addWidget(glas);
    auto* h = new QHBoxLayout(glas);
    h->setContentsMargins(16, 12, 16, 12);
    h->setSpacing(12);
    auto* symbol = new QLabel(glas);
    symbol->setObjectName(praefix + QStringLiteral("StatusSymbol"));
    h->addWidget(symbol, 0, Qt::AlignVCenter);
    auto* text = new Beschriftung({}, RivurSchrift::fussnote, RivurFarbe::textLeise, glas);
    text->setObjectName(praefix + QStringLiteral("Status"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    // Caps the wrapped text at two lines with 2 pixels to spare: a line spacing of 15 gives 32. A
    // longer status is cut off instead of making the bar grow.
    text->setMaximumHeight(QFontMetrics(RivurSchrift::fussnote()).lineSpacing() * 2 + 2);
    h->addWidget(text, 1);
    h->addSpacing(8);
    auto* knopf = new Zustandsknopf(QStringLiteral("Speichern"), zustand, std::move(speichern), uhr, glas);
    knopf->setObjectName(praefix + QStringLiteral("Speichern"));
    h->addWidget(knopf, 0, Qt::AlignVCenter);
    return {aussen, symbol, text, knopf};
}

void SpeicherLeiste::zeigen(const QString& status, const QString& statusSymbol, const Farbe& farbe,
                            const Knopfzustand& zustand, bool aktiv) const {
    text->setText(status);
    text->setzeFarbe(farbe);
    // The pixmap no longer tells which symbol it was drawn from, so the name is kept beside it as
    // a property.
    symbol->setProperty("symbol", statusSymbol);
    // The symbol is a square as high as the status font and is drawn for the screen's pixel ratio,
    // so it matches the text in size and stays sharp on scaled displays.
    const int seite = QFontMetrics(RivurSchrift::fussnote()).height();
    symbol->setPixmap(QPixmap::fromImage(
        Symbole::bild(statusSymbol, QSize(seite, seite), farbe.jetzt(), symbol->devicePixelRatioF())));
    knopf->setzeZustand(zustand);
    knopf->setzeAktiv(aktiv);
}

FarbFeld::FarbFeld(QWidget* eltern) : QAbstractButton(eltern) { setCursor(Qt::PointingHandCursor); }

// Only stores the colour and schedules a repaint; no signal goes out, so the owner can set it
// without hearing back.
void FarbFeld::setzeFarbe(const QColor& f) {
    m_farbe = f;
    update();
}

void FarbFeld::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A ring around the colour with a gap between, and the colour's own faint edge: a white
    // (or any light) colour reads as a colour, not as an empty box.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(RivurFarbe::textBlass.jetzt(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QPen(QColor(0, 0, 0, 46), 1));
    p.setBrush(m_farbe);
    // At the hinted size of 44 by 28 the ring runs along a rectangle of 42 by 26 and the colour
    // fills one of 36 by 20, so 3 pixels lie between the two outlines on each side.
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 4, 4);
}
