/*
 * Builds the dialog once from what stays fixed in the model (titles, explanation or not, formatted
 * or not) and afterwards copies the model's changing state into the widgets with zeigen. The
 * buttons call the model and never change the display themselves; the model answers with
 * geaendert, which runs zeigen, or with schliessen, which accepts the dialog. The first run starts
 * in showEvent, not in the constructor.
 */
#include "formular/SchreibhilfeBlatt.h"

#include "formular/SchreibhilfeBlattModell.h"
#include "ansicht/FehlerKarte.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/FormatierterText.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The text box: card colour, 1-point line, corner radius 16.
class TextKasten : public QWidget {
public:
    explicit TextKasten(QWidget* eltern) : QWidget(eltern) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        // The inset of half a pixel keeps the 1-pixel line inside the widget; drawn right on the
        // edge, half of it would be cut off.
        form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        p.fillPath(form, RivurFarbe::karte.jetzt());
        p.setPen(QPen(RivurFarbe::linie.jetzt(), 1));
        p.drawPath(form);
    }
};

// Makes a spinner with a text beside it, owned by eltern. The placeholder page and the row under
// the text each get their own, since a widget has one parent.
QWidget* schreibtZeile(const QString& text, Uhr& uhr, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(new KreiselAnsicht(uhr, w));
    l->addWidget(new Beschriftung(text, RivurSchrift::klein, RivurFarbe::textLeise, w));
    return w;
}

}  // namespace

SchreibhilfeBlatt::SchreibhilfeBlatt(SchreibhilfeBlattModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("schreibhilfeBlatt"));
    setWindowTitle(m_modell->titel());
    setWindowModality(Qt::WindowModal);
    setMinimumSize(520, 420);
    resize(600, 560);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    auto* l = new QVBoxLayout(grund);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // An explanation offers nothing to take over, so its button says "Schließen" and m_uebernehmen
    // stays null, also where it is passed to BlattKopf. Code that uses the button has to test for
    // that.
    auto* zu = new BlattSchliessen(
        m_modell->erklaert() ? QStringLiteral("Schließen") : QStringLiteral("Verwerfen"), [this] { reject(); }, grund);
    zu->setObjectName(QStringLiteral("schreibhilfeSchliessen"));
    auto* titel = new Beschriftung(m_modell->titel(), RivurSchrift::textBetont, RivurFarbe::text, grund);
    titel->setObjectName(QStringLiteral("schreibhilfeTitel"));
    if (!m_modell->erklaert()) {
        m_uebernehmen = new QPushButton(QStringLiteral("Übernehmen"), grund);
        textKnopf(m_uebernehmen, true);
        m_uebernehmen->setObjectName(QStringLiteral("schreibhilfeUebernehmen"));
        m_uebernehmen->setDefault(true);
        // The dialog is not closed here: the model hands the text over first and then emits
        // schliessen, which is connected to accept() below. A call the model turns down leaves the
        // sheet open.
        connect(m_uebernehmen, &QPushButton::clicked, this, [this] { m_modell->uebernehmen(); });
    }
    l->addWidget(new BlattKopf(titel, zu, m_uebernehmen, grund));

    auto* rolle = new QScrollArea(grund);
    rolle->setWidgetResizable(true);
    RivurGrund::durchscheinen(rolle);
    // Made without a parent; setWidget further down gives it to the scroll area, which then owns
    // it with everything inside.
    auto* innen = new QWidget;
    auto* mitte = new QHBoxLayout(innen);
    mitte->setContentsMargins(20, 20, 20, 20);
    auto* spalte = new QWidget(innen);
    spalte->setObjectName(QStringLiteral("schreibhilfeInhalt"));
    spalte->setMaximumWidth(640);
    mitte->addWidget(spalte);
    auto* s = new QVBoxLayout(spalte);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(16);

    auto* kopf = new Beschriftung(
        Beschriftung::gross(m_modell->feldTitel()),
        [] {
            QFont f = RivurSchrift::fussnote();
            f.setWeight(RivurSchrift::gewicht(QFont::Medium));
            f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
            return f;
        },
        RivurFarbe::textLeise, spalte);
    kopf->setObjectName(QStringLiteral("schreibhilfeKopf"));
    kopf->setAccessibleDescription(QStringLiteral("Überschrift"));
    s->addWidget(kopf);

    // Placeholder, error card, text box.
    m_bereich = new QStackedWidget(spalte);
    m_bereich->setObjectName(QStringLiteral("schreibhilfeBereich"));
    auto* platz = new QWidget(m_bereich);
    platz->setObjectName(QStringLiteral("schreibhilfePlatzhalter"));
    platz->setMinimumHeight(120);
    auto* pl = new QHBoxLayout(platz);
    pl->addStretch();
    pl->addWidget(
        schreibtZeile(m_modell->erklaert() ? QStringLiteral("Erklärt …") : QStringLiteral("Schreibt …"), uhr, platz));
    pl->addStretch();
    // The order of the addWidget calls fixes the page numbers zeigen switches by: 0 the
    // placeholder, 1 the error card, 2 the text box. A page inserted between them would shift
    // those numbers.
    m_bereich->addWidget(platz);
    // The error card at its own height from the top: the stack gives each page its whole room,
    // which spread the card's title, sentence and button apart.
    auto* fehlerSeite = new QWidget(m_bereich);
    auto* fl = new QVBoxLayout(fehlerSeite);
    fl->setContentsMargins(0, 0, 0, 0);
    // The message stays empty until zeigen sets it. The card's callback starts a whole new run,
    // the same call as "Neu schreiben".
    m_fehler = new FehlerKarte(
        {}, [this] { m_modell->laden(); }, uhr, fehlerSeite);
    m_fehler->setObjectName(QStringLiteral("schreibhilfeFehler"));
    fl->addWidget(m_fehler);
    fl->addStretch(1);
    m_bereich->addWidget(fehlerSeite);
    auto* kasten = new TextKasten(m_bereich);
    kasten->setObjectName(QStringLiteral("schreibhilfeKasten"));
    auto* kl = new QVBoxLayout(kasten);
    kl->setContentsMargins(16, 16, 16, 16);
    // One of m_formatiert and m_klartext is created and the other stays null, which zeigen tests
    // before it sets the text. formatiert() is false for an explanation, so that always takes the
    // plain branch, and in the normal type because alsTitel() is false for it as well.
    if (m_modell->formatiert()) {
        m_formatiert = new FormatierterText({}, RivurSchrift::text(), RivurFarbe::text, 12, kasten);
        m_formatiert->setObjectName(QStringLiteral("schreibhilfeText"));
        m_formatiert->setzeAuswaehlbar(true);
        kl->addWidget(m_formatiert);
    } else {
        const bool titel = m_modell->alsTitel();
        auto* t = new Beschriftung({}, titel ? Beschriftung::Schrift(RivurSchrift::ueberschrift) : RivurSchrift::text,
                                   RivurFarbe::text, kasten);
        t->setObjectName(QStringLiteral("schreibhilfeText"));
        t->setTextFormat(Qt::PlainText);  // the AI's text is never markup
        t->setWordWrap(true);
        t->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_klartext = t;
        kl->addWidget(t);
    }
    // The text from the card's top; a card made taller by the other pages keeps the room below.
    kl->addStretch(1);
    m_bereich->addWidget(kasten);
    s->addWidget(m_bereich);

    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(12);
    // This row and the button after it share the left place: zeigen shows the spinner while text
    // is arriving, the button after a finished run, and neither on an error.
    m_schreibt = schreibtZeile(QStringLiteral("Schreibt …"), uhr, spalte);
    m_schreibt->setObjectName(QStringLiteral("schreibhilfeSchreibt"));
    reihe->addWidget(m_schreibt);
    m_neu = new QPushButton(Symbole::icon(QStringLiteral("arrow.clockwise"), RivurFarbe::textLeise.jetzt()),
                            QStringLiteral("Neu schreiben"), spalte);
    m_neu->setObjectName(QStringLiteral("schreibhilfeNeu"));
    m_neu->setFlat(true);
    m_neu->setMinimumHeight(44);
    QFont nf = RivurSchrift::fussnote();
    nf.setWeight(RivurSchrift::gewicht(QFont::Medium));
    m_neu->setFont(nf);
    connect(m_neu, &QPushButton::clicked, this, [this] { m_modell->laden(); });
    reihe->addWidget(m_neu);
    reihe->addStretch();
    m_zaehler = new Beschriftung({}, RivurSchrift::fussnote, RivurFarbe::textBlass, spalte);
    m_zaehler->setObjectName(QStringLiteral("schreibhilfeZaehler"));
    // One line: wrapping beside the stretch, it broke after its count when a whole text came at once.
    m_zaehler->setWordWrap(false);
    reihe->addWidget(m_zaehler);
    s->addLayout(reihe);
    m_hinweis = new Beschriftung(
        QStringLiteral("Bitte prüf den Vorschlag, bevor du ihn übernimmst. Die KI nutzt nur die Angaben im Objekt."),
        RivurSchrift::fussnote, RivurFarbe::textBlass, spalte);
    m_hinweis->setObjectName(QStringLiteral("schreibhilfeHinweis"));
    m_hinweis->setWordWrap(true);
    s->addWidget(m_hinweis);
    s->addStretch();
    rolle->setWidget(innen);
    l->addWidget(rolle, 1);
    m_ruetteln = Ruetteleffekt::anbringen(spalte, uhr);

    // Connected before any run can start, because laden() emits geaendert at once, before the
    // first text arrives.
    connect(m_modell, &SchreibhilfeBlattModell::geaendert, this, &SchreibhilfeBlatt::zeigen);
    connect(m_modell, &SchreibhilfeBlattModell::schliessen, this, [this] { accept(); });
    // A new model stands at schreibt without text, so this first call selects the placeholder page
    // before a run has begun.
    zeigen();
}

void SchreibhilfeBlatt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog can get more than one show event, for example after being hidden. Without this flag
    // a later one would throw away the text and start another run.
    if (m_gestartet) return;
    m_gestartet = true;
    m_modell->laden();
}

// Derives the whole display from the model and remembers nothing, so it may run at any time and as
// often as needed. While writing without text it shows the placeholder; with text, the box and the
// spinner row; when finished, the box, the button and, unless it is an explanation, the note; on
// an error, the card.
void SchreibhilfeBlatt::zeigen() {
    using S = SchreibhilfeBlattModell::Stand;
    const SchreibhilfeBlattModell& m = *m_modell;
    const bool leer = m.text().isEmpty();
    // Tested first, because a run can fail after part of its text has arrived; the card then takes
    // the place of the text box although text() is not empty.
    if (m.stand() == S::fehler) {
        m_fehler->setzeMeldung(m.fehlerText());
        // An answer that came back without text is no lost connection.
        m_fehler->setzeSymbol(m.fehlerText() == SchreibhilfeBlattModell::keinText
                                  ? QStringLiteral("exclamationmark.bubble")
                                  : QStringLiteral("wifi.exclamationmark"));
        m_bereich->setCurrentIndex(1);
    } else if (m.stand() == S::schreibt && leer) {
        m_bereich->setCurrentIndex(0);
    } else {
        // text() is everything received so far, so it replaces the shown text at each step and is
        // not appended.
        if (m_formatiert) m_formatiert->setzeText(m.text());
        if (m_klartext) m_klartext->setText(m.text());
        m_bereich->setCurrentIndex(2);
    }
    m_schreibt->setVisible(m.stand() == S::schreibt && !leer);
    m_neu->setVisible(m.stand() == S::fertig);
    const std::optional<QString> z = m.zaehler();
    // For an explanation or an empty text there is no count, and the label is hidden and emptied.
    m_zaehler->setVisible(z.has_value());
    m_zaehler->setText(z.value_or(QString()));
    m_zaehler->setzeFarbe(m.ueberGrenze() ? RivurFarbe::fehler : RivurFarbe::textBlass);
    m_hinweis->setVisible(m.stand() == S::fertig && !m.erklaert());
    // Stays disabled while the text is still arriving, so a half-written one cannot be taken over.
    if (m_uebernehmen) m_uebernehmen->setEnabled(m.kannUebernehmen());
    // The count is passed, not the state: a retry that fails ends in the same state as before, but
    // the count goes from 1 to 2 and so marks a new failure.
    m_ruetteln->setzeAusloeser(m.fehlerZaehler());
}
