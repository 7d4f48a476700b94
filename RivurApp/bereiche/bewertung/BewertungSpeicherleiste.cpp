/*
 * Shows the state of a BewertungSpeicherleisteModell and passes presses on to it. The constructor
 * builds every fixed part once; zeigen then sets visibility, texts and states after each change
 * the model signals. Presses on the button, the switch and the history rows call the model, and
 * the result comes back through that same signal. Just the history rows are rebuilt, and that when
 * their content differs from what was last shown.
 */
#include "bereiche/bewertung/BewertungSpeicherleiste.h"

#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Plain text keeps markup characters in the texts from being interpreted.
Beschriftung* klartext(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                       bool umbrechen = false) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(umbrechen);
    return b;
}

// Takes over the label, whatever its parent was, so that symbol and text are shown, hidden and
// deleted as one widget.
QWidget* symbolZeile(const QString& symbol, Beschriftung* text, int seite, const Farbe& farbe, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(6);
    r->addWidget(new Sinnbild(symbol, seite, farbe, w));
    text->setParent(w);
    r->addWidget(text, 1);
    return w;
}

// A history row: date over range, the eye for the current valuation, a chevron otherwise. The
// whole row takes presses.
class VerlaufZeile : public QAbstractButton {
public:
    VerlaufZeile(const BewertungSpeicherleisteModell::Zeile& z, QWidget* eltern) : QAbstractButton(eltern) {
        setMinimumHeight(44);
        setCursor(Qt::PointingHandCursor);
        // Only the row of the current valuation is checkable, and it starts checked; the others
        // act as plain buttons.
        setCheckable(z.aktuell);
        setChecked(z.aktuell);
        auto* r = new QHBoxLayout(this);
        r->setContentsMargins(0, 4, 0, 4);
        r->setSpacing(12);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        auto* datum = klartext(z.datum, RivurSchrift::etikett, RivurFarbe::textLeise, this);
        datum->setObjectName(QStringLiteral("verlaufDatum"));
        // The price in the regular face of the row's size (the light number face read as grey);
        // the face's figures are of one width.
        auto* spanne = klartext(z.spanne, RivurSchrift::klein, RivurFarbe::text, this);
        spanne->setObjectName(QStringLiteral("verlaufSpanne"));
        texte->addWidget(datum);
        texte->addWidget(spanne);
        r->addLayout(texte);
        r->addStretch(1);
        r->addSpacing(8);
        auto* symbol = new Sinnbild(z.aktuell ? QStringLiteral("eye.fill") : QStringLiteral("chevron.right"), 13,
                                    z.aktuell ? RivurFarbe::text : RivurFarbe::textBlass, this);
        symbol->setObjectName(QStringLiteral("verlaufSymbol"));
        r->addWidget(symbol);
        // The children cover most of the row. Letting the mouse through them makes a press on the
        // date, the range or the symbol reach the button.
        for (QWidget* w : {static_cast<QWidget*>(datum), static_cast<QWidget*>(spanne), static_cast<QWidget*>(symbol)})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The button itself has no text, as its words sit in child labels, so assistive technology
        // needs the name set here.
        setAccessibleName(z.datum + QStringLiteral(", ") + z.spanne);
    }

protected:
    // QAbstractButton leaves painting to its subclass, so an override is required. It stays empty
    // because the child widgets draw everything visible.
    void paintEvent(QPaintEvent*) override {}
    // The current row stays marked: a press only opens it again.
    void nextCheckState() override {}
};

}  // namespace

// The model is held by reference and has to outlive the presses and updates handled here. The bar
// does not own it.
BewertungSpeicherleiste::BewertungSpeicherleiste(BewertungSpeicherleisteModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("speicherleiste"));
    const BewertungTexte& x = m_modell.x();
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* karte = new Karte(16, 20, this);
    aussen->addWidget(karte);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);

    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(4);
    kopf->addWidget(
        symbolZeile(QStringLiteral("tray.and.arrow.down"),
                    klartext(x.text(u"saveSectionTitle"), RivurSchrift::ueberschrift, RivurFarbe::text, karte), 16,
                    RivurFarbe::text, karte));
    kopf->addWidget(klartext(x.text(u"saveSectionHint"), RivurSchrift::fussnote, RivurFarbe::textLeise, karte, true));
    l->addLayout(kopf);

    // The button starts from the model's state and does not decide for itself when saving begins
    // or ends; zeigen hands it each later state.
    m_knopf = new Zustandsknopf(
        x.text(u"saveToListing"), m_modell.knopf(), [this] { m_modell.speichern(); }, uhr, karte);
    m_knopf->setObjectName(QStringLiteral("speicherKnopf"));
    m_knopf->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    l->addWidget(m_knopf, 0, Qt::AlignLeft);
    m_badge = symbolZeile(QStringLiteral("checkmark.circle.fill"),
                          klartext(x.text(u"savedBadge"), RivurSchrift::textBetont, RivurFarbe::erfolg, karte), 16,
                          RivurFarbe::erfolg, karte);
    m_badge->setObjectName(QStringLiteral("speicherBadge"));
    l->addWidget(m_badge);
    // Starts empty; zeigen fills it and shows it when the model has a message.
    m_meldung = klartext({}, RivurSchrift::fussnote, RivurFarbe::fehler, karte, true);
    m_meldung->setObjectName(QStringLiteral("speicherMeldung"));
    l->addWidget(m_meldung);

    m_verlaufTeil = new QWidget(karte);
    m_verlaufTeil->setObjectName(QStringLiteral("speicherVerlauf"));
    auto* v = new QVBoxLayout(m_verlaufTeil);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    v->addWidget(new Haarlinie(Qt::Horizontal, m_verlaufTeil));
    auto* schalterZeile = new QHBoxLayout;
    schalterZeile->setSpacing(12);
    auto* beschriftung = new QVBoxLayout;
    beschriftung->setSpacing(2);
    beschriftung->addWidget(
        klartext(x.text(u"showInExpose"), RivurSchrift::textBetont, RivurFarbe::text, m_verlaufTeil));
    beschriftung->addWidget(
        klartext(x.text(u"showInExposeHint"), RivurSchrift::fussnote, RivurFarbe::textLeise, m_verlaufTeil, true));
    schalterZeile->addLayout(beschriftung, 1);
    m_schalter = new QCheckBox(m_verlaufTeil);
    m_schalter->setObjectName(QStringLiteral("exposeSchalter"));
    m_schalter->setAccessibleName(x.text(u"showInExpose"));
    schalterZeile->addWidget(m_schalter, 0, Qt::AlignVCenter);
    v->addLayout(schalterZeile);
    // A press asks for the opposite; the switch shows what the model says.
    connect(m_schalter, &QCheckBox::clicked, this, [this](bool an) { m_modell.exposeSetzen(an); });
    v->addWidget(new Haarlinie(Qt::Horizontal, m_verlaufTeil));
    auto* titel = klartext(x.text(u"historyTitle"), RivurSchrift::etikett, RivurFarbe::textLeise, m_verlaufTeil);
    v->addWidget(titel);
    m_zeilen = new QVBoxLayout;
    m_zeilen->setSpacing(0);
    v->addLayout(m_zeilen);
    l->addWidget(m_verlaufTeil);

    // The first zeigen call comes last because it touches the button, badge, message, switch and
    // row layout, which must all exist by then.
    connect(&m_modell, &BewertungSpeicherleisteModell::geaendert, this, &BewertungSpeicherleiste::zeigen);
    zeigen();
}

// Reads everything from the model anew, so it can run any number of times and in any state. Button
// and badge exclude each other, depending on whether a saved ID is set.
void BewertungSpeicherleiste::zeigen() {
    const bool gespeichert = m_modell.gespeicherteID().has_value();
    m_knopf->setVisible(!gespeichert);
    m_badge->setVisible(gespeichert);
    m_knopf->setzeZustand(m_modell.knopf());
    m_meldung->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    // The exposé switch sits inside this part, so without earlier valuations it disappears
    // together with the list.
    m_verlaufTeil->setVisible(!m_modell.verlauf().isEmpty());
    // The press is connected to clicked, which setChecked does not emit, so showing the model's
    // value does not start another change.
    m_schalter->setChecked(m_modell.imExposeWert());
    m_schalter->setEnabled(!m_modell.exposeArbeitet());
    verlaufBauen();
}

void BewertungSpeicherleiste::verlaufBauen() {
    const auto zeilen = m_modell.zeilen();
    // Most model changes, such as a new button state, leave the rows alone. Returning here keeps
    // the existing widgets, including a row that has the focus.
    if (zeilen == m_gezeigt) return;
    m_gezeigt = zeilen;
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    while (auto* eintrag = m_zeilen->takeAt(0)) {
        if (auto* w = eintrag->widget()) {
            w->hide();
            // The old row lives on until the event loop deletes it. Without its name, a search by
            // object name cannot find it beside its replacement.
            w->setObjectName({});
            // Deferred because a row's own click leads into the model; if a change signalled from
            // there rebuilds the list, that row is still handling its press.
            w->deleteLater();
        }
        delete eintrag;
    }
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        auto* zeile = new VerlaufZeile(zeilen[i], m_verlaufTeil);
        zeile->setObjectName(QStringLiteral("verlauf-") + zeilen[i].eintrag.id);
        // The entry is copied into the handler, since the local list is gone by the time a row is
        // pressed.
        connect(zeile, &QAbstractButton::clicked, this, [this, e = zeilen[i].eintrag] { m_modell.zeigen(e); });
        m_zeilen->addWidget(zeile);
        if (zeilen[i].trenner) {
            auto* linie = new Haarlinie(Qt::Horizontal, m_verlaufTeil);
            linie->setObjectName(QStringLiteral("verlaufTrenner"));
            m_zeilen->addWidget(linie);
        }
    }
}
