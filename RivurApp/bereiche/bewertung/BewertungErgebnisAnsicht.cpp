/*
 * Builds the page of a finished valuation in one pass: the constructor asks the model which
 * sections apply and lays out cards, labels and buttons from top to bottom. After that two model
 * signals change it, one for the details card and one for the PDF. Clicks are not applied to the
 * widgets directly: they go to the model or to the caller's callbacks, and the model's signal
 * brings the new state back through detailsZeigen and pdfZeigen. The small painted widgets and the
 * card builders in the unnamed namespace keep the sections alike. The model and the clock are held
 * by reference, so both have to outlive the page.
 */
#include "bereiche/bewertung/BewertungErgebnisAnsicht.h"

#include "bereiche/bewertung/BewertungErgebnisModell.h"
#include "bereiche/bewertung/BewertungFormular.h"
#include "bereiche/bewertung/BewertungPreisBlock.h"
#include "bereiche/bewertung/BewertungPreisSpiel.h"
#include "bereiche/bewertung/BewertungProQm.h"
#include "bereiche/bewertung/BewertungSpeicherleiste.h"
#include "bereiche/bewertung/BewertungUmkreis.h"
#include "design/Beschriftung.h"
#include "design/Darstellung.h"
#include "design/DokumentVorschau.h"
#include "teile/PdfAktionen.h"
#include "design/Etikett.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Sinnbild.h"
#include "design/Umbruch.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Plain text is set explicitly because many of these strings come from the server: a "<b>" in them
// appears as typed and is not read as markup. An empty `name` leaves the object name unset.
Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name = {}) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    if (!name.isEmpty()) b->setObjectName(name);
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    return b;
}

QFont knopfSchrift() { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); }

// The fallback notice's frame: `warnung` at 10 % in a rounded rectangle outlined at 35 %.
class Hinweisrahmen : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The shape is inset by half a unit because the pen is centred on the path: in a widget 100
    // wide the outline runs from 0.5 to 99.5 and its stroke covers 0 to 100. Without the inset
    // half of the line would be cut off at the edge.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        QColor fuellung = RivurFarbe::warnung.jetzt(), rand = fuellung;
        fuellung.setAlphaF(0.1f);
        rand.setAlphaF(0.35f);
        p.fillPath(form, fuellung);
        p.strokePath(form, QPen(rand, 1));
    }
};

// A small capsule of text: an adjustment's percent (outlined) or a factor (filled).
class Kapsel : public QLabel {
public:
    // The fixed size policy keeps the capsule at the size of its text plus margins. With a
    // stretching policy the rows and wrapping layouts around it could pull it wider than its text.
    Kapsel(const QString& t, bool gefuellt, QWidget* eltern) : QLabel(t, eltern), m_gefuellt(gefuellt) {
        setTextFormat(Qt::PlainText);
        setFont(gefuellt ? RivurSchrift::fussnote() : RivurSchrift::etikett());
        setContentsMargins(gefuellt ? 12 : 8, gefuellt ? 6 : 2, gefuellt ? 12 : 8, gefuellt ? 6 : 2);
        farbeBinden(this, RivurFarbe::text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath form;
        // A radius of half the height turns both ends into half circles, whatever the font size.
        form.addRoundedRect(r, r.height() / 2, r.height() / 2);
        if (m_gefuellt)
            p.fillPath(form, RivurFarbe::flaeche.jetzt());
        else
            p.strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
        // The painter has to end before the base class paints, because QLabel opens its own
        // painter on the same widget and Qt allows one at a time. The order also puts the text on
        // top of the fill.
        p.end();
        QLabel::paintEvent(e);
    }

private:
    bool m_gefuellt;
};

// The bullet: a filled circle 4 by 4 in `textBlass`.
class Punkt : public QWidget {
public:
    explicit Punkt(QWidget* eltern) : QWidget(eltern) { setFixedSize(4, 4); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(RivurFarbe::textBlass.jetzt());
        p.drawEllipse(QRectF(0, 0, 4, 4));
    }
};

// One bullet line for the reasons and the data sources. The text takes the stretch, so it wraps in
// the remaining width while the dot keeps its place beside the first line.
QWidget* punktZeile(const QString& t, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    w->setObjectName(QStringLiteral("punktZeile"));
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(8);
    // The dot's bottom sits 4 points above the text's first baseline.
    auto* punktSpalte = new QVBoxLayout;
    // The 8 is the dot's height of 4 plus the gap of 4. With an ascent of 14 the margin is 6, so
    // the dot covers 6 to 10 and ends 4 above the baseline at 14. A font with an ascent below 8
    // gets no margin instead of a negative one.
    punktSpalte->setContentsMargins(0, std::max(0, QFontMetrics(RivurSchrift::klein()).ascent() - 8), 0, 0);
    auto* punkt = new Punkt(w);
    punktSpalte->addWidget(punkt);
    punktSpalte->addStretch();
    r->addLayout(punktSpalte);
    r->addWidget(text(t, RivurSchrift::klein, RivurFarbe::text, w, QStringLiteral("punktText")), 1);
    return w;
}

// Builds a card with symbol and title and hands back two things: the card as the return value and,
// through `zeilen`, the empty layout for its rows. The card's layout owns `zeilen`, so callers
// fill it but must not delete it.
QWidget* abschnittKarte(const QString& name, const QString& titel, const QString& symbol, QVBoxLayout*& zeilen,
                        QWidget* eltern) {
    auto* karte = new Karte(16, 20, eltern);
    karte->setObjectName(name);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(new Sinnbild(symbol, 16, RivurFarbe::text, karte));
    kopf->addWidget(text(titel, RivurSchrift::ueberschrift, RivurFarbe::text, karte), 1);
    l->addLayout(kopf);
    zeilen = new QVBoxLayout;
    zeilen->setSpacing(12);
    l->addLayout(zeilen);
    return karte;
}

// The neutral case leaves the switch for the return below. With no default branch, a compiler can
// warn when Ton gains a value that has no colour here.
const Farbe& tonFarbe(BewertungErgebnisModell::Ton ton) {
    switch (ton) {
    case BewertungErgebnisModell::Ton::erfolg: return RivurFarbe::erfolg;
    case BewertungErgebnisModell::Ton::warnung: return RivurFarbe::warnung;
    case BewertungErgebnisModell::Ton::neutral: break;
    }
    return RivurFarbe::neutral;
}

}  // namespace

// The order of the calls is the order on the page. Sections the model has no data for are left out
// for good, since nothing here adds or removes a section later.
BewertungErgebnisAnsicht::BewertungErgebnisAnsicht(BewertungErgebnisModell& modell, std::function<void()> neu,
                                                   std::function<void()> anpassen, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("bewertungErgebnis"));
    const BewertungTexte& x = m_modell.x();
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rolle = new QScrollArea(this);
    rolle->setObjectName(QStringLiteral("bewertungErgebnisRolle"));
    rolle->setWidgetResizable(true);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RivurGrund::durchscheinen(rolle);
    aussen->addWidget(rolle);
    auto* innen = new QWidget(rolle);
    rolle->setWidget(innen);
    auto* zentriert = new QHBoxLayout(innen);
    zentriert->setContentsMargins(0, 0, 0, 0);
    // Has to be set before kopf(), the card methods and the price cards run, since they use
    // m_spalte as the parent of what they build.
    m_spalte = new QWidget(innen);
    m_spalte->setMaximumWidth(720);
    zentriert->addStretch();
    // The large stretch lets the column take the width first, up to its maximum. The spacers share
    // what is left: an inner width of 1000 leaves 140 on either side of the 720.
    zentriert->addWidget(m_spalte, 100);
    zentriert->addStretch();
    auto* spalte = new QVBoxLayout(m_spalte);
    spalte->setContentsMargins(20, 20, 20, 52);
    spalte->setSpacing(20);

    spalte->addWidget(kopf());

    if (m_modell.fallbackZeigen()) {
        auto* hinweis = new Hinweisrahmen(m_spalte);
        hinweis->setObjectName(QStringLiteral("fallbackHinweis"));
        auto* l = new QVBoxLayout(hinweis);
        l->setContentsMargins(16, 16, 16, 16);
        l->setSpacing(8);
        auto* titel = new QHBoxLayout;
        titel->setSpacing(6);
        titel->addWidget(new Sinnbild(QStringLiteral("exclamationmark.triangle"), 16, RivurFarbe::warnung, hinweis));
        titel->addWidget(text(x.text(u"fallbackTitle"), RivurSchrift::textBetont, RivurFarbe::warnung, hinweis), 1);
        l->addLayout(titel);
        l->addWidget(text(m_modell.fallbackText(), RivurSchrift::klein, RivurFarbe::textLeise, hinweis,
                          QStringLiteral("fallbackText")));
        spalte->addWidget(hinweis);
    }

    // preisKarte leaves the layout of the card it built last in this variable, so the sale card
    // can be given more widgets below its price block. The call for the rent card overwrites it,
    // so those additions have to come before that call.
    QVBoxLayout* kartenLayout = nullptr;
    auto preisKarte = [&](const QString& name, const BewertungPreisDaten& daten) {
        auto* karte = new Karte(16, 20, m_spalte);
        karte->setObjectName(name);
        auto* l = kartenLayout = new QVBoxLayout(karte);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(16);
        l->addWidget(new BewertungPreisBlock(daten, m_modell.format(), m_uhr, x, karte));
        return karte;
    };
    spalte->addWidget(preisKarte(QStringLiteral("verkaufKarte"), m_modell.verkauf()));
    {
        const BewertungsErgebnis& e = m_modell.ergebnis();
        // A missing living area is passed as 0, for which BewertungPreisSpielRechnung::proQmText
        // returns an empty text instead of dividing.
        BewertungPreisSpielRechnung r{e.salePrice, e.saleRangeMin, e.saleRangeMax,
                                      m_modell.eingabe().livingArea.value_or(0), std::nullopt};
        // No parent is passed here: adding the widget to a layout that is already installed on the
        // card makes it the card's child.
        kartenLayout->addWidget(new BewertungPreisSpiel(r, m_modell.format(), m_uhr, x));
        if (e.analysis.umkreis)
            kartenLayout->addWidget(new BewertungUmkreis(
                BewertungUmkreisRechnung{*e.analysis.umkreis, m_modell.format(),
                                         BewertungUmkreis::artPlural(m_modell.eingabe().propertyType, x), x},
                m_uhr));
    }
    if (m_modell.mieteZeigen()) spalte->addWidget(preisKarte(QStringLiteral("mieteKarte"), m_modell.miete()));

    // Needs comparables and a price per m² of the valued object itself, since that price is the
    // row the others are set against.
    if (!m_modell.ergebnis().analysis.marketComparables.isEmpty() && m_modell.ergebnis().salePricePerSqm > 0)
        spalte->addWidget(new BewertungProQm(
            BewertungProQmRechnung{m_modell.ergebnis().analysis.marketComparables, m_modell.ergebnis().salePricePerSqm},
            m_modell.format(), x, m_spalte));
    spalte->addWidget(warumKarte());
    spalte->addWidget(vertrauenKarte());

    // With nothing missing the line is left out, so the column shows no title without entries.
    const QStringList fehlend = m_modell.fehlendeAngaben();
    if (!fehlend.isEmpty()) {
        QStringList teile;
        // The line below is rich text because it mixes two colours, so each entry is escaped
        // first. An entry such as "Fläche < 50" would otherwise be parsed as HTML.
        for (const QString& t : fehlend) teile << t.toHtmlEscaped();
        auto* zeile = new Beschriftung({}, RivurSchrift::fussnote, std::nullopt, m_spalte);
        zeile->setObjectName(QStringLiteral("fehlendeAngaben"));
        zeile->setWordWrap(true);
        zeile->setContentsMargins(4, 0, 4, 0);
        zeile->setTextFormat(Qt::RichText);
        // The colours are written into the HTML as fixed values, so the text has to be rebuilt
        // when the appearance changes. The lambda captures by value because it is still called
        // after the constructor has returned. Passing the four strings to one arg() call replaces
        // them in a single pass, so a "%1" inside an entry stays as it is.
        auto setzen = [zeile, teile, titel = x.text(u"missingTitle")] {
            zeile->setText(QStringLiteral("<span style=\"font-weight:500; color:%1\">%2:</span> "
                                          "<span style=\"color:%3\">%4</span>")
                               .arg(RivurFarbe::text.jetzt().name(), titel.toHtmlEscaped(),
                                    RivurFarbe::textLeise.jetzt().name(), teile.join(QStringLiteral(" · "))));
        };
        setzen();
        // Uses the unescaped entries, so assistive tools get the words without tags or entities
        // such as "&amp;".
        zeile->setAccessibleName(x.text(u"missingTitle") + QStringLiteral(": ") + fehlend.join(QStringLiteral(" · ")));
        // An event filter without Q_OBJECT, which suffices as it has no signals or slots. It is a
        // child of the line it watches and is deleted with it, so the pointer captured in `f` is
        // valid for as long as events arrive.
        struct Folger : QObject {
            std::function<void()> f;
            Folger(QObject* o, std::function<void()> g) : QObject(o), f(std::move(g)) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (Darstellung::istWechsel(e)) f();
                // Returning false passes the event on, so the label still handles the change
                // itself.
                return false;
            }
        };
        zeile->installEventFilter(new Folger(zeile, setzen));
        spalte->addWidget(zeile);
    }

    spalte->addWidget(detailsKarte());

    auto* knoepfe = new QWidget(m_spalte);
    knoepfe->setObjectName(QStringLiteral("ergebnisKnoepfe"));
    auto* umbruch = new Umbruch(8, std::nullopt, knoepfe);
    // Captures by reference and is therefore usable only inside the constructor. What must last
    // longer, the action, is moved into the click handler. That handler tests it first, because
    // calling an empty std::function throws, so callers may pass an empty callback.
    auto knopf = [&](const QString& name, const QString& titel, const QString& symbol, std::function<void()> aktion) {
        auto* k = new RivurKnopf(RivurKnopf::Stil::druck, titel, m_uhr, knoepfe);
        k->setObjectName(name);
        k->setzeSymbol(symbol);
        k->setFont(knopfSchrift());
        farbeBinden(k, RivurFarbe::textLeise);
        knopfStil(k, KnopfArt::umrandet);
        connect(k, &QAbstractButton::clicked, this, [aktion = std::move(aktion)] {
            if (aktion) aktion();
        });
        umbruch->addWidget(k);
    };
    knopf(QStringLiteral("ergebnisNeu"), x.text(u"reset"), QStringLiteral("arrow.counterclockwise"), std::move(neu));
    knopf(QStringLiteral("ergebnisAnpassen"), x.text(u"adjust"), QStringLiteral("slider.horizontal.3"),
          std::move(anpassen));
    auto* aktionen = new QVBoxLayout;
    aktionen->setSpacing(8);
    aktionen->addWidget(knoepfe);
    // The button, the error label and the signal connection are created together. pdfZeigen uses
    // both widgets without a null check, so it must not be connected or called when this block is
    // skipped.
    if (m_modell.pdfMoeglich()) {
        knopf(QStringLiteral("ergebnisPdf"), x.text(u"pdf.button"), QStringLiteral("doc.richtext"),
              [m = &m_modell] { m->pdfErstellen(); });
        // The helper returns nothing, so the button is looked up by the object name it was just
        // given. Both names have to stay equal, or m_pdfKnopf is null when pdfZeigen runs.
        m_pdfKnopf = knoepfe->findChild<RivurKnopf*>(QStringLiteral("ergebnisPdf"));
        m_pdfFehler = text({}, RivurSchrift::fussnote, RivurFarbe::fehler, m_spalte, QStringLiteral("pdfFehler"));
        aktionen->addWidget(m_pdfFehler);
        connect(&m_modell, &BewertungErgebnisModell::pdfGeaendert, this, &BewertungErgebnisAnsicht::pdfZeigen);
        // Sets the first state by the same path as later changes: it hides the empty error label
        // and opens the preview if the model already holds a file.
        pdfZeigen();
    }
    spalte->addLayout(aktionen);
    if (auto* leiste = m_modell.speicherleiste())
        spalte->addWidget(new BewertungSpeicherleiste(*leiste, m_uhr, m_spalte));
    spalte->addStretch();

    connect(&m_modell, &BewertungErgebnisModell::detailsGeaendert, this, &BewertungErgebnisAnsicht::detailsZeigen);
    // Brings header and content in line with the model's flag at once, since the signal reports
    // later changes only. Needs detailsKarte() to have run, which creates both widgets.
    detailsZeigen();
}

QWidget* BewertungErgebnisAnsicht::kopf() {
    const BewertungTexte& x = m_modell.x();
    auto* w = new QWidget(m_spalte);
    w->setObjectName(QStringLiteral("ergebnisKopf"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    auto* kicker = new Beschriftung(x.text(u"resultKicker"), w);
    feldTitel(kicker);
    l->addWidget(kicker);
    // The font is passed as a callable like the others, wrapped in a lambda here because serif()
    // needs arguments.
    l->addWidget(text(
        x.text(u"resultTitle"), [] { return RivurSchrift::serif(28, Textstil::titel1); }, RivurFarbe::text, w,
        QStringLiteral("ergebnisTitel")));
    l->addWidget(text(x.text(u"resultSubtitle"), RivurSchrift::klein, RivurFarbe::textLeise, w));
    auto* etiketten = new QWidget(w);
    auto* reihe = new Umbruch(8, std::nullopt, etiketten);
    auto* vertrauen = new StandEtikett(m_modell.vertrauenText(), tonFarbe(m_modell.vertrauenTon()), false, etiketten);
    vertrauen->setObjectName(QStringLiteral("vertrauenEtikett"));
    reihe->addWidget(vertrauen);
    // The model returns no text for a missing or stable trend, and then the confidence label
    // stands alone.
    if (const auto trend = m_modell.trendText()) {
        auto* t = new StandEtikett(*trend, RivurFarbe::neutral, false, etiketten);
        t->setObjectName(QStringLiteral("trendEtikett"));
        reihe->addWidget(t);
    }
    l->addSpacing(4);
    l->addWidget(etiketten);
    return w;
}

// Lists the adjustments with their percent first and the reasons as bullets below. Either list may
// be empty, which just adds no rows.
QWidget* BewertungErgebnisAnsicht::warumKarte() {
    QVBoxLayout* zeilen = nullptr;
    auto* karte = abschnittKarte(QStringLiteral("warumKarte"), m_modell.x().text(u"whyValueTitle"),
                                 QStringLiteral("text.magnifyingglass"), zeilen, m_spalte);
    for (const auto& a : m_modell.anpassungen()) {
        auto* zeile = new QWidget(karte);
        zeile->setObjectName(QStringLiteral("anpassungZeile"));
        auto* r = new QHBoxLayout(zeile);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(8);
        r->addWidget(new Kapsel(a.prozent, false, zeile), 0, Qt::AlignTop);
        r->addWidget(text(a.grund, RivurSchrift::klein, RivurFarbe::text, zeile), 1);
        zeilen->addWidget(zeile);
    }
    for (const QString& b : m_modell.begruendungen()) zeilen->addWidget(punktZeile(b, karte));
    return karte;
}

QWidget* BewertungErgebnisAnsicht::vertrauenKarte() {
    const BewertungTexte& x = m_modell.x();
    QVBoxLayout* zeilen = nullptr;
    auto* karte = abschnittKarte(QStringLiteral("vertrauenKarte"), x.text(u"confidenceWhyTitle"),
                                 QStringLiteral("checkmark.shield"), zeilen, m_spalte);
    zeilen->addWidget(text(m_modell.vertrauenGrund(), RivurSchrift::klein, RivurFarbe::text, karte,
                           QStringLiteral("vertrauenGrund")));
    // The risks share the card with the reason for the confidence. Title and extra spacing are
    // added only when there is at least one risk.
    const QStringList risiken = m_modell.ergebnis().analysis.riskFlags;
    if (!risiken.isEmpty()) {
        zeilen->addSpacing(4);
        zeilen->addWidget(text(x.text(u"riskFlagsTitle"), RivurSchrift::etikett, RivurFarbe::textLeise, karte,
                               QStringLiteral("risikoTitel")));
        for (const QString& r : risiken) {
            auto* zeile = new QWidget(karte);
            zeile->setObjectName(QStringLiteral("risikoZeile"));
            auto* l = new QHBoxLayout(zeile);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(8);
            l->addWidget(new Sinnbild(QStringLiteral("exclamationmark.circle"), 12, RivurFarbe::warnung, zeile), 0,
                         Qt::AlignTop);
            l->addWidget(text(r, RivurSchrift::klein, RivurFarbe::text, zeile), 1);
            zeilen->addWidget(zeile);
        }
    }
    return karte;
}

// Builds the folding card and stores its header and content for detailsZeigen. The content is
// created in full even when folded; opening and closing changes its visibility, not its widgets.
QWidget* BewertungErgebnisAnsicht::detailsKarte() {
    const BewertungTexte& x = m_modell.x();
    const BewertungsErgebnis& e = m_modell.ergebnis();
    auto* karte = new Karte(16, 20, m_spalte);
    karte->setObjectName(QStringLiteral("detailsKarte"));
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    m_detailsKopf = new KlappKopf(x.text(u"detailsToggle"), karte);
    m_detailsKopf->setObjectName(QStringLiteral("detailsKopf"));
    m_detailsKopf->setzeUntertitel(x.text(u"detailsToggleHint"));
    connect(m_detailsKopf, &QAbstractButton::clicked, this,
            [this] { m_modell.setzeDetailsOffen(!m_modell.detailsOffen()); });
    l->addWidget(m_detailsKopf);

    m_details = new QWidget(karte);
    m_details->setObjectName(QStringLiteral("detailsInhalt"));
    auto* d = new QVBoxLayout(m_details);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    if (!e.factors.isEmpty()) {
        d->addWidget(text(x.text(u"factorsTitle"), RivurSchrift::etikett, RivurFarbe::textLeise, m_details));
        auto* chips = new QWidget(m_details);
        chips->setObjectName(QStringLiteral("faktorChips"));
        auto* u = new Umbruch(8, std::nullopt, chips);
        // The condition above looks at the raw factors, while the chips come from the model
        // without duplicates, so there can be fewer chips than factors.
        for (const QString& f : m_modell.faktorChips()) u->addWidget(new Kapsel(f, true, chips));
        d->addWidget(chips);
    }
    if (!e.analysis.dataSources.isEmpty()) {
        d->addWidget(text(x.text(u"dataSourcesTitle"), RivurSchrift::etikett, RivurFarbe::textLeise, m_details));
        for (const QString& q : e.analysis.dataSources) d->addWidget(punktZeile(q, m_details));
    }
    if (!e.analysis.marketComparables.isEmpty())
        d->addWidget(text(x.text(u"marketComparablesSubtitle"), RivurSchrift::fussnote, RivurFarbe::textBlass,
                          m_details, QStringLiteral("vergleicheHinweis")));
    // Added without a condition, so the details card has content even when factors, sources and
    // comparables are all empty.
    d->addWidget(text(x.text(u"disclaimer"), RivurSchrift::fussnote, RivurFarbe::textBlass, m_details,
                      QStringLiteral("haftungsHinweis")));
    l->addWidget(m_details);
    return karte;
}

// Shows the model's PDF state in full on each call, so it may run any number of times and in any
// state: working, failed, file ready or idle.
void BewertungErgebnisAnsicht::pdfZeigen() {
    const BewertungTexte& x = m_modell.x();
    m_pdfKnopf->setEnabled(!m_modell.pdfArbeitet());
    m_pdfKnopf->setText(x.text(m_modell.pdfArbeitet() ? u"pdf.pending" : u"pdf.button"));
    m_pdfFehler->setVisible(m_modell.pdfFehler().has_value());
    m_pdfFehler->setText(m_modell.pdfFehler().value_or(QString()));
    // The model keeps its file while the preview is open, so any further pdfGeaendert in that time
    // arrives here with a file. The check on m_vorschau stops a second preview from opening.
    if (m_modell.pdfDatei() && !m_vorschau) {
        auto* vorschau = new DokumentVorschau(*m_modell.pdfDatei(), QFileInfo(*m_modell.pdfDatei()).fileName(), this);
        vorschau->setAttribute(Qt::WA_DeleteOnClose);
        pdfAktionenAnfuegen(*vorschau, *m_modell.pdfDatei(), QStringLiteral("Bewertung"),
                            QStringLiteral("Die Bewertung"));
        // Runs however the dialog is closed. Clearing the pointer here frees the way for the next
        // PDF without waiting for the dialog's deletion. pdfSchliessen then emits pdfGeaendert and
        // so calls pdfZeigen again, which finds no file and opens nothing.
        connect(vorschau, &QDialog::finished, this, [this] {
            m_vorschau = nullptr;
            m_modell.pdfSchliessen();
        });
        // Stored before open(), which returns without waiting for the dialog, so the check above
        // already holds for signals that arrive while it is shown.
        m_vorschau = vorschau;
        vorschau->open();
    }
}

void BewertungErgebnisAnsicht::detailsZeigen() {
    m_detailsKopf->setzeOffen(m_modell.detailsOffen());
    m_details->setVisible(m_modell.detailsOffen());
}
