/*
 * Builds a window-modal dialog with two stacked pages: the layout choice with its create button,
 * and the finished PDF with a status pill over it. The model holds the state. Clicks go to the
 * model, its change signal calls zeigen(), and that brings both pages, the toolbar and the button
 * in line with it. While the model works, a one-second timer refreshes the button alone. The rows
 * have to be built before the first zeigen(), which walks through them.
 */
#include "bereiche/expose/ExposeBlatt.h"

#include "bereiche/expose/ExposeBlattModell.h"
#include "bereiche/expose/PDFVorschau.h"
#include "design/Darstellung.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Blatt.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Stil.h"
#include "design/Werkzeugknopf.h"
#include "design/Zustandsknopf.h"
#include "kern/PrivateDatei.h"
#include "kern/Uhr.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// The status pill over the preview: symbol and one line on glass in a capsule.
class ExposePille : public QWidget {
public:
    explicit ExposePille(QWidget* eltern) : QWidget(eltern) {
        setObjectName(QStringLiteral("exposePille"));
        // The pill lies over the preview; clicks and wheel turns pass through to it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFont(RivurSchrift::etikett());
    }
    void setzen(const QString& symbol, const QString& text) {
        m_symbol = symbol;
        m_text = text;
        setAccessibleName(text);
        updateGeometry();
        // The pill sits in no layout, so nothing else would resize it to the new text.
        adjustSize();
        update();
    }
    const QString& text() const { return m_text; }
    const QString& symbol() const { return m_symbol; }
    // From left to right: margin 16, symbol 14, gap 8, the text rounded up, 2 spare, margin 16. A
    // text 100.3 wide gives 157. The positions in paintEvent use the same numbers and have to
    // change with these.
    QSize sizeHint() const override {
        const QFontMetricsF fm(font());
        return {16 + 14 + 8 + int(std::ceil(fm.horizontalAdvance(m_text))) + 2 + 16,
                std::max(14, int(fm.height())) + 16};
    }

protected:
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        // Fetches the label font again after a style change. setFont() raises FontChange, not
        // StyleChange, so this does not call itself.
        if (e->type() == QEvent::StyleChange) {
            setFont(RivurSchrift::etikett());
            update();
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        // Half a pixel inwards keeps the smoothed edge inside the widget; a corner radius of half
        // the height makes the capsule.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        form.addRoundedRect(r, r.height() / 2, r.height() / 2);
        RivurGlas::malen(p, form);
        // Over the white page the dark scheme's glass turns grey: the full text colour keeps
        // the line readable there.
        const QColor farbe = (Darstellung::aktuell().dunkel() ? RivurFarbe::text : RivurFarbe::textLeise).jetzt();
        Symbole::malen(p, QRectF(16, (height() - 14) / 2.0, 14, 14), m_symbol, farbe);
        p.setFont(font());
        p.setPen(farbe);
        // When zeigen() has limited the pill to less than its size hint, the text is shortened
        // with an ellipsis instead of running over the edge.
        const QRectF textFeld(16 + 14 + 8, 0, width() - (16 + 14 + 8) - 16 + 2, height());
        p.drawText(textFeld, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(m_text, Qt::ElideRight, int(textFeld.width())));
    }

private:
    QString m_symbol;
    QString m_text;
};

namespace {

// One layout row: symbol, title and description, the choice mark, on a card with the gold edge
// when chosen. Its height follows the wrapped description.
class LayoutZeile : public QAbstractButton {
public:
    LayoutZeile(const ExposeVariante& variante, QWidget* eltern) : QAbstractButton(eltern), m_variante(variante) {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(variante.titel);
        setAccessibleDescription(variante.beschreibung);
        QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // A layout asks for heightForWidth() only when the size policy carries this flag. Without
        // it the rows would keep one height however the description wraps.
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    const ExposeVariante& variante() const { return m_variante; }
    // Sets the chosen look and the button's checked state together. An unchanged value returns
    // early, so a checked state that a click has toggled is not put right here; the click handler
    // in zeilenBauen() does that.
    void setzeGewaehlt(bool an) {
        if (m_gewaehlt == an) return;
        m_gewaehlt = an;
        // Has to come before setChecked(), which Qt ignores on a button that is not checkable.
        setCheckable(true);
        setChecked(an);
        update();
    }
    bool gewaehlt() const { return m_gewaehlt; }

    bool hasHeightForWidth() const override { return true; }
    // At width 400 the text gets 288. A title 20 high and a description 32 high make 20 + 2 + 32 =
    // 54, so the row is 86 high with its margins. Shorter texts still get 36 for the symbol slot,
    // 68 in all. The 10000 is merely a height the wrapped text will not reach.
    int heightForWidth(int breite) const override {
        const QRect t = textFlaeche(breite);
        const QFontMetrics titel(RivurSchrift::textBetont());
        const QFontMetrics text(RivurSchrift::fussnote());
        const int beschreibung =
            text.boundingRect(QRect(0, 0, t.width(), 10000), Qt::TextWordWrap, m_variante.beschreibung).height();
        return 16 + std::max(36, titel.height() + 2 + beschreibung) + 16;
    }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    QSize minimumSizeHint() const override { return {240, heightForWidth(240)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half of the 1.5 pen width, so the gold edge lies fully inside the row.
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        Karte::malen(p, r, 16);
        if (m_gewaehlt) {
            QPainterPath rand;
            rand.addRoundedRect(r, 16, 16);
            p.setPen(QPen(RivurFarbe::gold.mit(0.7), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(rand);
        }
        const QColor gold = RivurFarbe::gold.jetzt();
        const QColor aus = RivurFarbe::textLeise.jetzt();
        const QRect t = textFlaeche(width());
        // The symbol is 20 wide and centred in its 36 slot, which puts it 8 after the margin.
        Symbole::malen(p, QRectF(16 + 8, height() / 2.0 - 10, 20, 20), ExposeBlattModell::symbol(m_variante.variante),
                       m_gewaehlt ? gold : aus);
        const QFontMetrics titel(RivurSchrift::textBetont());
        const QFontMetrics text(RivurSchrift::fussnote());
        // Measured exactly as in heightForWidth(). If the two differed, the description would be
        // cut off or sit off centre.
        const int beschreibung =
            text.boundingRect(QRect(0, 0, t.width(), 10000), Qt::TextWordWrap, m_variante.beschreibung).height();
        const int hoehe = titel.height() + 2 + beschreibung;
        // Centres the text block when the row is higher than the text, as with the minimum of 36.
        int y = (height() - hoehe) / 2;
        p.setFont(RivurSchrift::textBetont());
        p.setPen(RivurFarbe::text.jetzt());
        p.drawText(QRect(t.x(), y, t.width(), titel.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   titel.elidedText(m_variante.titel, Qt::ElideRight, t.width()));
        y += titel.height() + 2;
        p.setFont(RivurSchrift::fussnote());
        p.setPen(RivurFarbe::textBlass.jetzt());
        p.drawText(QRect(t.x(), y, t.width(), beschreibung), Qt::TextWordWrap | Qt::AlignLeft, m_variante.beschreibung);
        Symbole::malen(p, QRectF(width() - 16 - 20, height() / 2.0 - 10, 20, 20),
                       m_gewaehlt ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                       m_gewaehlt ? gold : RivurFarbe::textBlass.jetzt());
    }
    void changeEvent(QEvent* e) override {
        QAbstractButton::changeEvent(e);
        // The colours are fetched anew in each paint, so a repaint is enough.
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange) update();
    }

private:
    static QRect textFlaeche(int breite) {
        // 16 margin, 36 symbol slot, 16 gap; then 8 gap, the 20 mark, 16 margin.
        const int links = 16 + 36 + 16;
        // Only x and width are meaningful; callers set the vertical part themselves. The fixed
        // parts add up to 112, so from 152 downwards the text keeps a width of 40 and the wrapping
        // never works with a zero or negative width.
        return {links, 0, std::max(40, breite - links - 8 - 20 - 16), 0};
    }

    // The row's own copy, so click handler and painting do not depend on the list the row was
    // built from.
    ExposeVariante m_variante;
    bool m_gewaehlt = false;
};

}  // namespace

// Model and clock are kept as references and have to outlive the dialog.
ExposeBlatt::ExposeBlatt(ExposeBlattModell& modell, Uhr& uhr, PdfStarter starter, QWidget* eltern)
    : QDialog(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("exposeBlatt"));
    setWindowTitle(QStringLiteral("Exposé"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(620, 720);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    auto* schliessen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Schließen"), uhr, this);
    schliessen->setObjectName(QStringLiteral("exposeSchliessen"));
    connect(schliessen, &QAbstractButton::clicked, this, &QDialog::reject);
    m_layout = kopfleistenKnopf(QStringLiteral("rectangle.3.group"), QStringLiteral("Layout"),
                                QStringLiteral("exposeLayout"), this);
    connect(m_layout, &QToolButton::clicked, &m_modell, &ExposeBlattModell::zurueck);
    // Printing and sharing the written file, only while the result shows.
    m_aktionen =
        new PdfAktionen(this, [this] { return m_modell.ergebnisZeigen() ? m_modell.datei()->pfad() : QString(); },
                        {.was = QStringLiteral("Exposé"),
                         .satz = QStringLiteral("Das Exposé"),
                         .namen = QStringLiteral("expose"),
                         .mitMail = true,
                         .starter = std::move(starter)});
    auto* titel = (new Beschriftung(QStringLiteral("Exposé"), RivurSchrift::ueberschrift, RivurFarbe::text, this))
                      ->benannt(QStringLiteral("exposeBlattTitel"));
    titel->setAlignment(Qt::AlignCenter);
    auto* blattKopf = new BlattKopf(titel, BlattKopf::platz({schliessen, m_layout}),
                                    BlattKopf::platz({m_aktionen->drucken(), m_aktionen->teilen()}), this);
    // Printing and sharing are actions, not a confirmation: one weight across the toolbar.
    blattKopf->setzeBestaetigenBetont(false);
    aussen->addWidget(blattKopf);

    m_seiten = new QStackedWidget(this);
    aussen->addWidget(m_seiten, 1);

    // The layout choice.
    auto* rollen = new QScrollArea(m_seiten);
    rollen->setObjectName(QStringLiteral("exposeWahl"));
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grund = new RivurGrund(false, rollen);
    auto* mitte = new QHBoxLayout(grund);
    mitte->setContentsMargins(24, 24, 24, 24);
    auto* spalteW = new QWidget(grund);
    // The column grows with the window up to 620; beyond that the stretches on both sides share
    // the rest and keep it centred.
    spalteW->setMaximumWidth(620);
    auto* spalte = new QVBoxLayout(spalteW);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(20);
    mitte->addStretch(0);
    mitte->addWidget(spalteW, 1);
    mitte->addStretch(0);

    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(8);
    auto* name =
        (new Beschriftung(
             m_modell.titel(), [] { return RivurSchrift::serif(24, Textstil::titel2); }, RivurFarbe::text, spalteW))
            ->benannt(QStringLiteral("exposeTitel"));
    // The title comes from the model. As plain text, a "<" in it is shown and not read as markup.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    auto* unter =
        (new Beschriftung(
             QStringLiteral("Wähle ein Layout. Das PDF entsteht mit deinem Branding aus den Exposé-Einstellungen."),
             RivurSchrift::klein, RivurFarbe::textLeise, spalteW))
            ->benannt(QStringLiteral("exposeUntertitel"));
    unter->setWordWrap(true);
    kopf->addWidget(name);
    kopf->addWidget(unter);
    spalte->addLayout(kopf);

    m_zeilen = new QWidget(spalteW);
    m_zeilen->setObjectName(QStringLiteral("exposeZeilen"));
    m_zeilenLayout = new QVBoxLayout(m_zeilen);
    m_zeilenLayout->setContentsMargins(0, 0, 0, 0);
    m_zeilenLayout->setSpacing(12);
    spalte->addWidget(m_zeilen);

    m_meldungZeile = new QWidget(spalteW);
    m_meldungZeile->setObjectName(QStringLiteral("exposeMeldungZeile"));
    auto* meldung = new QHBoxLayout(m_meldungZeile);
    meldung->setContentsMargins(0, 0, 0, 0);
    meldung->setSpacing(6);
    // The symbol is as high as one text line and aligned to the top, so it stays beside the first
    // line of a wrapped message.
    const int seite = QFontMetrics(RivurSchrift::fussnote()).height();
    meldung->addWidget(
        new Sinnbild(QStringLiteral("exclamationmark.circle"), seite, RivurFarbe::fehler, m_meldungZeile), 0,
        Qt::AlignTop);
    m_meldung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, m_meldungZeile))
                    ->benannt(QStringLiteral("exposeMeldung"));
    // Model text again, so no markup is interpreted.
    m_meldung->setTextFormat(Qt::PlainText);
    m_meldung->setWordWrap(true);
    meldung->addWidget(m_meldung, 1);
    spalte->addWidget(m_meldungZeile);

    m_knopf = new Zustandsknopf(
        QStringLiteral("PDF erstellen"), Knopfzustand::bereit(), [this] { m_modell.erstellen(); }, uhr, spalteW);
    m_knopf->setObjectName(QStringLiteral("exposeErstellen"));
    spalte->addWidget(m_knopf);
    spalte->addStretch(1);
    rollen->setWidget(grund);
    m_seiten->addWidget(rollen);

    // The result.
    m_ergebnisSeite = new QWidget(m_seiten);
    m_ergebnisSeite->setObjectName(QStringLiteral("exposeErgebnis"));
    auto* ergebnis = new QVBoxLayout(m_ergebnisSeite);
    ergebnis->setContentsMargins(0, 0, 0, 0);
    m_vorschau = new PDFVorschau(m_ergebnisSeite);
    ergebnis->addWidget(m_vorschau);
    // Created outside the layout so that it can lie over the preview; zeigen() positions it by
    // hand.
    m_pille = new ExposePille(m_ergebnisSeite);
    m_seiten->addWidget(m_ergebnisSeite);
    // As no layout moves the pill, the page's resize events have to be watched.
    m_ergebnisSeite->installEventFilter(this);

    // The progress text follows the clock once a second while working.
    m_takt = new QTimer(this);
    // Set up but not started; knopfZeigen() starts and stops it.
    m_takt->setInterval(1000);
    connect(m_takt, &QTimer::timeout, this, &ExposeBlatt::knopfZeigen);

    zeilenBauen();
    connect(&m_modell, &ExposeBlattModell::geaendert, this, &ExposeBlatt::zeigen);
    // The signal reports later changes only, so the first state is shown by hand.
    zeigen();
}

// Runs once, from the constructor. Afterwards zeigen() updates just the rows' chosen and enabled
// state.
void ExposeBlatt::zeilenBauen() {
    for (const ExposeVariante& v : m_modell.varianten()) {
        auto* z = new LayoutZeile(v, m_zeilen);
        z->setObjectName(QStringLiteral("exposeZeile-") + v.key);
        connect(z, &QAbstractButton::clicked, this, [this, z] {
            m_modell.waehlen(z->variante());
            // Qt toggles a checkable button before it emits clicked. A click on the row already
            // chosen would thus uncheck it, and setzeGewaehlt() would see no change and leave it
            // so. Taking the state from the model restores it.
            z->setChecked(m_modell.gewaehlt(z->variante()));
        });
        m_zeilenLayout->addWidget(z);
    }
}

void ExposeBlatt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Done on each show and not in the constructor, so the preselection is made anew whenever the
    // sheet appears.
    m_modell.vorwaehlen();
}

// Called by zeigen() and by the timer, so the end of the work stops the timer through either path.
void ExposeBlatt::knopfZeigen() {
    m_knopf->setzeZustand(m_modell.knopfAnzeige(m_uhr.jetzt()));
    // Without a chosen layout there is nothing to create.
    m_knopf->setzeAktiv(m_modell.auswahl().has_value());
    if (m_modell.knopf().laeuft()) {
        // Starting a running timer would begin its second again, and frequent model changes could
        // hold back the tick.
        if (!m_takt->isActive()) m_takt->start();
    } else {
        m_takt->stop();
    }
}

void ExposeBlatt::zeigen() {
    // The result may exist while the choice is showing, so both are asked. The second test also
    // covers the access to the result further down.
    const bool ergebnis = m_modell.ergebnisZeigen() && m_modell.ergebnis();
    // Depends on the result's existence alone, while printing and sharing also need the result
    // page to be the one shown.
    m_layout->setVisible(m_modell.ergebnis().has_value());
    m_aktionen->drucken()->setVisible(ergebnis);
    m_aktionen->teilen()->setVisible(ergebnis);
    const bool arbeitet = m_modell.knopf().laeuft();
    for (auto* z : m_zeilen->findChildren<LayoutZeile*>()) {
        z->setzeGewaehlt(m_modell.gewaehlt(z->variante()));
        // The choice stays locked while the model works, so the layout cannot be changed from here
        // during a run.
        z->setEnabled(!arbeitet);
    }
    m_meldungZeile->setVisible(m_modell.meldung().has_value());
    // The text is replaced only when there is a message; otherwise the old one stays in the hidden
    // row.
    if (m_modell.meldung()) {
        m_meldung->setText(*m_modell.meldung());
        m_meldung->setAccessibleName(*m_modell.meldung());
    }
    knopfZeigen();
    if (ergebnis) {
        m_vorschau->anwenden(m_modell.ergebnis()->pdf);
        m_pille->setzen(m_modell.pillenSymbol(), m_modell.pillenText());
        m_pille->adjustSize();
        // Leaves at least 16 free on each side. On a page of 620 x 600, a pill of 157 x 32 lands
        // at x = 231, y = 548, which is 20 above the lower edge.
        const QSize g = m_pille->sizeHint().boundedTo(QSize(m_ergebnisSeite->width() - 32, 100));
        m_pille->setGeometry((m_ergebnisSeite->width() - g.width()) / 2, m_ergebnisSeite->height() - 20 - g.height(),
                             g.width(), g.height());
        m_pille->raise();
        // A page that was not current may still have an old size, so the pill's place can be wrong
        // at first. Becoming current gives the page its real size, and that resize runs zeigen()
        // again through the event filter.
        m_seiten->setCurrentWidget(m_ergebnisSeite);
    } else {
        // Index 0 is the layout choice, as it was added to the stack first.
        m_seiten->setCurrentIndex(0);
    }
}

bool ExposeBlatt::eventFilter(QObject* o, QEvent* e) {
    // Places the pill again after the page has changed size. Moving the pill does not resize the
    // page, so this does not loop. The event is passed on, and the page still handles it itself.
    if (o == m_ergebnisSeite && e->type() == QEvent::Resize && m_modell.ergebnisZeigen()) zeigen();
    return QDialog::eventFilter(o, e);
}

QMenu* ExposeBlatt::teilenMenue() { return m_aktionen->teilenMenue(); }
