/*
 * Builds the form and the receipt as two pages of one stack and keeps both in step with the
 * WiderrufModell. Edits flow from the fields into the model's setters and the button calls
 * senden(); the model answers with geaendert(), on which zeigen() copies its whole state back into
 * the widgets, and with fokus(), which moves the keyboard focus. Field texts are never written
 * back, so the fields themselves hold what the user typed. Once the model has a receipt, the stack
 * switches to it and nothing here switches back.
 */
#include "teile/WiderrufAnsicht.h"

#include "teile/Textzeile.h"
#include "design/Darstellung.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Ruetteln.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// A symbol on a gold tile with rounded corners.
class SymbolKachel : public QWidget {
public:
    SymbolKachel(QString symbol, int seite, int symbolGroesse, QWidget* eltern)
        : QWidget(eltern), m_symbol(std::move(symbol)), m_groesse(symbolGroesse) {
        setFixedSize(seite, seite);
    }

protected:
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        // The colours are read with jetzt() while painting, so a change of appearance needs only a
        // repaint.
        if (Darstellung::istWechsel(e)) update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(abgerundet(QRectF(rect()), 10), RivurFarbe::goldHell.jetzt());
        // Kept as qreal so that halving an odd margin keeps its half: a 19 symbol on a 40 tile
        // starts at 10.5.
        const qreal g = m_groesse;
        Symbole::malen(p, QRectF((width() - g) / 2, (height() - g) / 2, g, g), m_symbol, RivurFarbe::aufGold.jetzt());
    }

private:
    QString m_symbol;
    int m_groesse;
};

// A field's card with the error frame while its field has a message.
class FeldKarte : public Karte {
public:
    explicit FeldKarte(QWidget* eltern) : Karte(16, 16, eltern) {}
    void setzeFehler(bool an) {
        // zeigen() calls this on every model change, mostly with the same value; returning here
        // saves the repaint.
        if (m_fehler == an) return;
        m_fehler = an;
        setProperty("fehler", an);
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        // The card paints itself first, so that the frame lies on top of it.
        Karte::paintEvent(e);
        if (!m_fehler) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(RivurFarbe::fehler.jetzt(), 1));
        // A pen 1 wide is centred on its path. Moving the path in by half a unit keeps the whole
        // line inside the widget instead of losing its outer half to clipping.
        p.drawPath(abgerundet(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16));
    }

private:
    bool m_fehler = false;
};

// The contract field grows from three to six lines.
class VertragFeld : public QPlainTextEdit {
public:
    explicit VertragFeld(QWidget* eltern) : QPlainTextEdit(eltern) {
        setFrameShape(QFrame::NoFrame);
        // Tab moves on to the next control instead of entering a tab character, so the form can be
        // walked through by keyboard.
        setTabChangesFocus(true);
        QPalette p = palette();
        // The base and the viewport both stay unfilled, so that the surrounding card shows
        // through.
        p.setColor(QPalette::Base, Qt::transparent);
        setPalette(p);
        viewport()->setAutoFillBackground(false);
        setFont(RivurSchrift::text());
        farbeBinden(this, RivurFarbe::text, {QPalette::Text});
        farbeBinden(this, RivurFarbe::textBlass, {QPalette::PlaceholderText});
        connect(this, &QPlainTextEdit::textChanged, this, [this] { anpassen(); });
        // No textChanged comes for the empty start, so the first height is set by hand.
        anpassen();
    }

private:
    void anpassen() {
        // One line still gives the height of 3, five lines give 5, and nine give 6, after which
        // the text scrolls inside the field.
        const int zeilen = std::clamp(int(document()->lineCount()), 3, 6);
        // The document margin counts twice, for top and bottom. Rounding up keeps the last line
        // from being cut by a fraction of a pixel.
        const int h = int(std::ceil(zeilen * QFontMetricsF(font()).lineSpacing() + 2 * document()->documentMargin()));
        setFixedHeight(h);
    }
};
}  // namespace

WiderrufAnsicht::WiderrufAnsicht(WiderrufModell& modell, Uhr& uhr, QWidget* eltern)
    : QScrollArea(eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("widerrufAnsicht"));
    setWindowTitle(QStringLiteral("Widerruf"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* grund = new RivurGrund(false, this);
    auto* reihe = new QHBoxLayout(grund);
    reihe->setContentsMargins(0, 0, 0, 0);
    auto* spalteW = new QWidget(grund);
    spalteW->setMaximumWidth(560);
    // The stretches 1, 100 and 1 give the column nearly the whole width until it reaches its
    // maximum of 560; beyond that the outer two share the rest. In a view 1000 wide, about 220
    // stay free on each side.
    reihe->addStretch(1);
    reihe->addWidget(spalteW, 100);
    reihe->addStretch(1);
    setWidget(grund);
    auto* spalte = new QVBoxLayout(spalteW);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(20);
    m_seiten = new QStackedWidget(spalteW);
    spalte->addWidget(m_seiten);
    spalte->addStretch(1);

    // The form.
    auto* form = new QWidget(m_seiten);
    form->setObjectName(QStringLiteral("widerrufFormular"));
    auto* formSpalte = new QVBoxLayout(form);
    formSpalte->setContentsMargins(0, 0, 0, 0);
    formSpalte->setSpacing(20);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(16);
    kopf->addWidget(new SymbolKachel(QStringLiteral("arrow.uturn.backward"), 40, 18, form), 0, Qt::AlignTop);
    auto* kopfText = new QVBoxLayout;
    kopfText->setSpacing(4);
    auto* titel = textzeile(QStringLiteral("widerrufTitel"), RivurSchrift::ueberschrift(), RivurFarbe::text, form);
    titel->setText(QStringLiteral("Widerrufserklärung"));
    auto* erklaerung =
        textzeile(QStringLiteral("widerrufErklaerung"), RivurSchrift::klein(), RivurFarbe::textLeise, form);
    erklaerung->setText(QStringLiteral(
        "„Hiermit widerrufe ich den von mir abgeschlossenen Vertrag.“ Einen Grund müssen Sie nicht angeben."));
    kopfText->addWidget(titel);
    kopfText->addWidget(erklaerung);
    kopf->addLayout(kopfText, 1);
    formSpalte->addLayout(kopf);

    // Adds one titled row: label, card with the field inside, and a hidden message line. It also
    // appends to m_karten and m_fehler, so the order of the calls below sets the indices. zeigen()
    // relies on that order being name, e-mail, contract. The object names of label, card and
    // message are derived from `name`.
    auto feldZeile = [&](const QString& name, const QString& zeilenTitel, QWidget* feld) {
        auto* zeile = new QVBoxLayout;
        zeile->setSpacing(8);
        auto* t = textzeile(name + QStringLiteral("Titel"), RivurSchrift::etikett(), RivurFarbe::textLeise, form);
        t->setText(zeilenTitel);
        zeile->addWidget(t);
        auto* karte = new FeldKarte(form);
        karte->setObjectName(name + QStringLiteral("Karte"));
        auto* innen = new QVBoxLayout(karte);
        innen->setContentsMargins(0, 0, 0, 0);
        // The fields are created without a parent; from here on the card owns and deletes them.
        feld->setParent(karte);
        innen->addWidget(feld);
        zeile->addWidget(karte);
        auto* f = textzeile(name + QStringLiteral("Fehler"), RivurSchrift::fussnote(), RivurFarbe::fehler, form);
        // Hidden lines take no space in the layout, so rows without a message stay compact.
        f->hide();
        zeile->addWidget(f);
        formSpalte->addLayout(zeile);
        m_karten << karte;
        m_fehler << f;
    };
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("widerrufName"));
    schlichtesFeld(m_name);
    m_name->setPlaceholderText(QStringLiteral("Vor- und Nachname"));
    farbeBinden(m_name, RivurFarbe::textBlass, {QPalette::PlaceholderText});
    m_name->setAccessibleName(QStringLiteral("Name"));
    feldZeile(QStringLiteral("widerrufName"), QStringLiteral("Name"), m_name);
    m_email = new QLineEdit;
    m_email->setObjectName(QStringLiteral("widerrufEmail"));
    schlichtesFeld(m_email);
    m_email->setPlaceholderText(QStringLiteral("erika.muster@beispiel.de"));
    farbeBinden(m_email, RivurFarbe::textBlass, {QPalette::PlaceholderText});
    m_email->setAccessibleName(QStringLiteral("E-Mail"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    feldZeile(QStringLiteral("widerrufEmail"), QStringLiteral("E-Mail für die Eingangsbestätigung"), m_email);
    m_vertrag = new VertragFeld(nullptr);
    m_vertrag->setObjectName(QStringLiteral("widerrufVertrag"));
    m_vertrag->setPlaceholderText(QStringLiteral("z. B. Objekt, Datum oder Vorgangsnummer"));
    m_vertrag->setAccessibleName(QStringLiteral("Vertrag"));
    feldZeile(QStringLiteral("widerrufVertrag"), QStringLiteral("Welcher Vertrag? (optional)"), m_vertrag);

    m_meldung = textzeile(QStringLiteral("widerrufMeldung"), RivurSchrift::klein(), RivurFarbe::fehler, form);
    m_meldung->hide();
    formSpalte->addWidget(m_meldung);
    // The shake sits on a holder: the button carries its own effect.
    auto* halter = new QWidget(form);
    auto* halterSpalte = new QVBoxLayout(halter);
    halterSpalte->setContentsMargins(0, 0, 0, 0);
    // The callback captures `this`, which is sound because the button is a descendant of this view
    // and is destroyed with it.
    m_knopf = new Zustandsknopf(
        m_modell->knopfTitel(), m_modell->knopf(), [this] { m_modell->senden(); }, uhr, halter);
    m_knopf->setObjectName(QStringLiteral("widerrufKnopf"));
    halterSpalte->addWidget(m_knopf);
    m_ruetteln = Ruetteleffekt::anbringen(halter, uhr);
    formSpalte->addWidget(halter);
    formSpalte->addStretch(1);
    // The first page added to a QStackedWidget becomes the current one, so the form shows until
    // belegZeigen() runs.
    m_seiten->addWidget(form);

    // The receipt.
    m_beleg = new QWidget(m_seiten);
    m_beleg->setObjectName(QStringLiteral("widerrufBeleg"));
    m_beleg->setAccessibleName(QStringLiteral("Ihr Widerruf ist eingegangen."));
    auto* belegSpalte = new QVBoxLayout(m_beleg);
    belegSpalte->setContentsMargins(0, 0, 0, 0);
    belegSpalte->setSpacing(16);
    belegSpalte->addWidget(new SymbolKachel(QStringLiteral("checkmark"), 44, 20, m_beleg), 0, Qt::AlignLeft);
    auto* belegTitel = textzeile(QStringLiteral("belegTitel"), RivurSchrift::titel(), RivurFarbe::text, m_beleg);
    belegTitel->setText(QStringLiteral("Ihr Widerruf ist eingegangen."));
    belegSpalte->addWidget(belegTitel);
    auto* karte = new Karte(16, 16, m_beleg);
    karte->setObjectName(QStringLiteral("belegKarte"));
    auto* kartenSpalte = new QVBoxLayout(karte);
    kartenSpalte->setContentsMargins(0, 0, 0, 0);
    kartenSpalte->setSpacing(8);
    // Adds one row of label and value to the receipt's card. The value label goes out through
    // `wert` for later texts, and the row itself is returned so that belegZeigen() can hide label
    // and value together.
    auto wertZeile = [&](const QString& name, const QString& etikett, QLabel** wert, const QFont& schrift) {
        auto* zeile = new QWidget(karte);
        auto* r = new QHBoxLayout(zeile);
        r->setContentsMargins(0, 0, 0, 0);
        auto* e = textzeile(name + QStringLiteral("Etikett"), RivurSchrift::klein(), RivurFarbe::textLeise, zeile);
        e->setText(etikett);
        *wert = textzeile(name, schrift, RivurFarbe::text, zeile, Qt::AlignTrailing);
        (*wert)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        r->addWidget(e);
        r->addWidget(*wert, 1);
        kartenSpalte->addWidget(zeile);
        return zeile;
    };
    // The case number is set in the system's fixed-width family while the other attributes come
    // from textBetont(). The style hint steers the font matching should that family not be found.
    QFont fest = RivurSchrift::textBetont();
    fest.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    fest.setStyleHint(QFont::Monospace);
    m_zugangZeile =
        wertZeile(QStringLiteral("belegZugang"), QStringLiteral("Eingegangen am"), &m_zugang, RivurSchrift::klein());
    m_vorgangZeile = wertZeile(QStringLiteral("belegVorgang"), QStringLiteral("Vorgang"), &m_vorgang, fest);
    belegSpalte->addWidget(karte);
    m_mail = textzeile(QStringLiteral("belegMail"), RivurSchrift::klein(), RivurFarbe::textLeise, m_beleg);
    belegSpalte->addWidget(m_mail);
    m_fragen = textzeile(QStringLiteral("belegFragen"), RivurSchrift::fussnote(), RivurFarbe::textBlass, m_beleg);
    m_fragen->setTextInteractionFlags(Qt::TextSelectableByMouse);
    belegSpalte->addWidget(m_fragen);
    belegSpalte->addStretch(1);
    m_seiten->addWidget(m_beleg);

    // textEdited fires for the user's typing but not for setText(), so a text set by code would
    // not reach the model this way.
    connect(m_name, &QLineEdit::textEdited, m_modell, &WiderrufModell::setzeName);
    connect(m_email, &QLineEdit::textEdited, m_modell, &WiderrufModell::setzeEmail);
    // QPlainTextEdit has no textEdited, and its textChanged carries no text, so the lambda fetches
    // the contents itself.
    connect(m_vertrag, &QPlainTextEdit::textChanged, m_modell,
            [this] { m_modell->setzeVertrag(m_vertrag->toPlainText()); });
    connect(m_modell, &WiderrufModell::geaendert, this, &WiderrufAnsicht::zeigen);
    connect(m_modell, &WiderrufModell::fokus, this, [this](WiderrufFeld f) {
        // The casts give the three branches a common type; the conditional operator cannot find
        // one between QLineEdit* and QPlainTextEdit* by itself.
        QWidget* ziel = f == WiderrufFeld::name    ? static_cast<QWidget*>(m_name)
                        : f == WiderrufFeld::email ? static_cast<QWidget*>(m_email)
                                                   : static_cast<QWidget*>(m_vertrag);
        ziel->setFocus(Qt::OtherFocusReason);
    });
    // The model may already hold messages or a receipt when the view is made, so its state is
    // taken over once without waiting for a signal.
    zeigen();
}

// Runs on every geaendert(), so also while typing, and therefore sets every state both ways: what
// is absent is emptied and hidden again.
void WiderrufAnsicht::zeigen() {
    // The order must match that of the feldZeile() calls in the constructor, because index i picks
    // the card and the message line.
    const WiderrufFeld felder[] = {WiderrufFeld::name, WiderrufFeld::email, WiderrufFeld::vertrag};
    for (int i = 0; i < 3; ++i) {
        const auto text = m_modell->fehlerFuer(felder[i]);
        m_fehler[i]->setText(text.value_or(QString()));
        m_fehler[i]->setVisible(text.has_value());
        // The list stores plain QWidget pointers; the cast holds because feldZeile() alone fills
        // it, with FeldKarte objects.
        static_cast<FeldKarte*>(m_karten[i])->setzeFehler(text.has_value());
    }
    m_meldung->setText(m_modell->meldung().value_or(QString()));
    m_meldung->setVisible(m_modell->meldung().has_value());
    m_knopf->setzeZustand(m_modell->knopf());
    // A running count rather than a flag: two refusals in a row give two different values, for
    // example 1 and then 2.
    m_ruetteln->setzeAusloeser(m_modell->ruetteln());
    if (m_modell->beleg()) belegZeigen();
}

// Needs a receipt in the model, as it dereferences it unchecked; zeigen() tests for it first.
void WiderrufAnsicht::belegZeigen() {
    const WiderrufBeleg& b = *m_modell->beleg();
    const auto zugang = b.zugangText();
    m_zugang->setText(zugang.value_or(QString()));
    // The whole row goes, so that no label is left standing without a value.
    m_zugangZeile->setVisible(zugang.has_value());
    m_vorgang->setText(b.nummer.value_or(QString()));
    m_vorgangZeile->setVisible(b.nummer.has_value());
    m_mail->setText(m_modell->mailSatz());
    m_fragen->setText(m_modell->fragenZeile());
    m_seiten->setCurrentWidget(m_beleg);
}
