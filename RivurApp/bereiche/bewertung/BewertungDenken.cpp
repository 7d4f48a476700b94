/*
 * Shows a run's progress as a card with one row per catalog step, plus a button that cancels the
 * run. The constructor builds the rows once and keeps them in `m_zeilen`; `zeigen` then restyles
 * them all from the model's current step and input. It runs once at the end of construction and
 * again on each step or input signal. The page holds only a reference to the model, which
 * therefore has to outlive it.
 */
#include "bereiche/bewertung/BewertungDenken.h"

#include "bereiche/bewertung/BewertungBlattModell.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Knopftext.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

// The round mark in front of a step. Ring and tick are painted here, while the spinner is a child
// widget that is shown only for the running step.
class SchrittMarke : public QWidget {
public:
    enum class Stand { erledigt, laeuft, offen };
    SchrittMarke(Uhr& uhr, QWidget* eltern) : QWidget(eltern) {
        setFixedSize(24, 24);
        m_kreisel = new KreiselAnsicht(uhr, this);
        // 16 pixels with a margin of 4 on each side centre the spinner in the 24-pixel mark.
        m_kreisel->setGeometry(4, 4, 16, 16);
        m_kreisel->hide();
    }
    void setzeStand(Stand stand) {
        m_stand = stand;
        m_kreisel->setVisible(stand == Stand::laeuft);
        update();
    }
    Stand stand() const { return m_stand; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Farbe& farbe = m_stand == Stand::offen ? RivurFarbe::linie : RivurFarbe::text;
        p.setPen(QPen(farbe.jetzt(), 1.5));
        // The pen is 1.5 wide and reaches 0.75 beyond the ellipse. Starting at 1 instead of 0
        // keeps the ring inside the widget, so its edge is not cut off.
        p.drawEllipse(QRectF(1, 1, 22, 22));
        if (m_stand == Stand::erledigt)
            Symbole::malen(p, QRectF(6, 6, 12, 12), QStringLiteral("checkmark"), RivurFarbe::text.jetzt());
    }

private:
    Stand m_stand = Stand::offen;
    KreiselAnsicht* m_kreisel;
};

namespace {

Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    b->setObjectName(name);
    // The step subtitles carry values from the valuation input. As plain text, a "<" in them is
    // displayed as typed instead of being read as markup.
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    return b;
}

}  // namespace

// At step 2, rows 0 and 1 are "erledigt", row 2 is "läuft" and the later ones are "offen".
// `zeigen` derives the marks by the same comparison, so both must change together.
QString BewertungDenken::zustandText(int index, int schritt) {
    if (index < schritt) return QStringLiteral("erledigt");
    if (index == schritt) return QStringLiteral("läuft");
    return QStringLiteral("offen");
}

BewertungDenken::BewertungDenken(BewertungBlattModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("bewertungDenken"));
    const BewertungTexte& x = m_modell.x();
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rolle = new QScrollArea(this);
    rolle->setWidgetResizable(true);
    RivurGrund::durchscheinen(rolle);
    aussen->addWidget(rolle);
    auto* innen = new QWidget(rolle);
    innen->setAutoFillBackground(false);
    rolle->setWidget(innen);
    auto* zentriert = new QHBoxLayout(innen);
    zentriert->setContentsMargins(20, 20, 20, 20);
    auto* spalteW = new QWidget(innen);
    spalteW->setMaximumWidth(680);
    // The spacers have stretch 0 against the column's 100, so the column takes the width first, up
    // to its maximum of 680, and only the rest goes to the sides. With 1000 pixels available, 960
    // remain inside the margins: 680 for the column and 140 on either side.
    zentriert->addStretch();
    zentriert->addWidget(spalteW, 100);
    zentriert->addStretch();
    auto* spalte = new QVBoxLayout(spalteW);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(20);

    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(8);
    auto* kicker = new Beschriftung(x.text(u"processingKicker"), spalteW);
    kicker->setObjectName(QStringLiteral("denkenKicker"));
    feldTitel(kicker);
    kopf->addWidget(kicker);
    kopf->addWidget(text(
        x.text(u"processingTitle"), [] { return RivurSchrift::serif(26, Textstil::titel1); }, RivurFarbe::text, spalteW,
        QStringLiteral("denkenTitel")));
    kopf->addWidget(text(x.text(u"processingSubtitle"), RivurSchrift::klein, RivurFarbe::textLeise, spalteW,
                         QStringLiteral("denkenUntertitel")));
    spalte->addLayout(kopf);

    auto* karte = new Karte(16, 20, spalteW);
    karte->setObjectName(QStringLiteral("denkenSchritte"));
    auto* zeilen = new QVBoxLayout(karte);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(0);
    // Without the catalog section there are no steps, and the card stays without rows.
    const QStringList schritte = x.k ? x.k->denkschritte : QStringList();
    for (int i = 0; i < schritte.size(); ++i) {
        auto* zeile = new QWidget(karte);
        zeile->setObjectName(QStringLiteral("denkSchritt-%1").arg(i));
        auto* r = new QHBoxLayout(zeile);
        r->setContentsMargins(0, 8, 0, 8);
        r->setSpacing(12);
        auto* marke = new SchrittMarke(m_uhr, zeile);
        r->addWidget(marke, 0, Qt::AlignTop);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        auto* titel = text(x.text(QStringLiteral("thinkingSteps.") + schritte[i]), RivurSchrift::text,
                           RivurFarbe::textBlass, zeile, QStringLiteral("denkSchrittTitel"));
        auto* unter =
            text({}, RivurSchrift::fussnote, RivurFarbe::textLeise, zeile, QStringLiteral("denkSchrittUntertitel"));
        texte->addWidget(titel);
        texte->addWidget(unter);
        r->addLayout(texte, 1);
        zeilen->addWidget(zeile);
        // Rows are appended in step order, so an index in `m_zeilen` is also the index in the
        // catalog's list and can be compared with the model's step. `zeigen` depends on this.
        m_zeilen.append({zeile, marke, titel, unter});
    }
    spalte->addWidget(karte);
    spalte->addWidget(text(x.text(u"liveAiNote"), RivurSchrift::fussnote, RivurFarbe::textBlass, spalteW,
                           QStringLiteral("denkenHinweis")));

    auto* abbrechen = new RivurKnopf(RivurKnopf::Stil::druck, x.text(u"cancelAnalysis"), m_uhr, spalteW);
    abbrechen->setObjectName(QStringLiteral("denkenAbbrechen"));
    abbrechen->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    farbeBinden(abbrechen, RivurFarbe::textLeise);
    knopfStil(abbrechen, KnopfArt::umrandet);
    // The click goes straight to the model. The page does nothing more itself, as the phase change
    // makes the sheet replace it.
    connect(abbrechen, &QAbstractButton::clicked, &m_modell, &BewertungBlattModell::abbrechen);
    spalte->addWidget(abbrechen, 0, Qt::AlignLeft);
    spalte->addStretch();

    connect(&m_modell, &BewertungBlattModell::schrittGeaendert, this, &BewertungDenken::zeigen);
    // The running step's subtitle contains input values, so a changed input also needs a refresh.
    connect(&m_modell, &BewertungBlattModell::eingabeGeaendert, this, &BewertungDenken::zeigen);
    // The step was set before this page existed and its signal is past, so the first state is
    // fetched here.
    zeigen();
}

void BewertungDenken::zeigen() {
    const BewertungTexte& x = m_modell.x();
    const int schritt = m_modell.schritt();
    const QStringList schritte = x.k ? x.k->denkschritte : QStringList();
    const PlatzhalterWerte werte = BewertungBlattModell::platzhalter(m_modell.eingabe(), x);
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const Zeile& z = m_zeilen[i];
        const bool laeuft = i == schritt;
        z.marke->setzeStand(i < schritt ? SchrittMarke::Stand::erledigt
                                        : (laeuft ? SchrittMarke::Stand::laeuft : SchrittMarke::Stand::offen));
        z.titel->setzeSchrift(laeuft ? Beschriftung::Schrift(RivurSchrift::textBetont)
                                     : Beschriftung::Schrift(RivurSchrift::text));
        // Finished and running steps share the full text colour, and only steps still to come are
        // pale.
        z.titel->setzeFarbe(i <= schritt ? RivurFarbe::text : RivurFarbe::textBlass);
        z.untertitel->setVisible(laeuft);
        // Only the running row gets its subtitle text. The others are hidden and may still hold
        // that of an earlier step.
        if (laeuft) z.untertitel->setText(x.text(QStringLiteral("thinkingStepSubtitles.") + schritte[i], werte));
        // The name is read from the labels, so it must follow the `setText` above, or it would
        // carry the old subtitle.
        z.zeile->setAccessibleName(z.titel->text() + (laeuft ? QStringLiteral(" ") + z.untertitel->text() : QString()));
        // The mark shows its state only as a drawing, so assistive technology gets it here in
        // words.
        z.zeile->setAccessibleDescription(zustandText(i, schritt));
    }
}
