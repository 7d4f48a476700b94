/*
 * Builds the valuation input form and keeps it in step with its model. The constructor builds the
 * cards once from top to bottom, connects the model's signals and then fills the widgets. From
 * there edits go one way: a widget's signal changes the input through the model, and the model's
 * signals lead back to zeigen, which writes the whole input into the widgets again. Comparables
 * are the exception to the fixed structure, as their rows are rebuilt when the list of ids
 * changes. Because zeigen also runs while the user types, its writes must not disturb the cursor
 * or come back as edits.
 */
#include "bereiche/bewertung/BewertungFormular.h"

#include "bereiche/bewertung/BewertungFormularModell.h"
#include "bereiche/bewertung/BewertungsChips.h"
#include "bereiche/bewertung/DeutscheZahl.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"
#include "design/Zustandsknopf.h"
#include "design/Knopfname.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Every text of the form goes through here as plain text, so a "<" in a message or a listing's
// name shows as typed instead of being read as markup. Wrapping is on by default; values that must
// stay on one line turn it off afterwards.
Beschriftung* beschriftung(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                           const QString& name = {}) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    if (!name.isEmpty()) b->setObjectName(name);
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    return b;
}

// Pairs each key with its label. With a prefix the label is looked up, so a key "x" under
// "conditions." shows the text of "conditions.x"; with an empty prefix the key is its own label,
// which is how the energy classes are shown. The input stores the key, not the label.
QList<BewertungsChipReihe::Option> optionen(const QStringList& schluessel, const BewertungTexte& x,
                                            const QString& praefix) {
    QList<BewertungsChipReihe::Option> o;
    for (const QString& s : schluessel) o.append({s, praefix.isEmpty() ? s : x.text(praefix + s)});
    return o;
}

QFont knopfSchrift() { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); }

// The listing choice's button: a card whose whole area opens the menu.
class WahlKnopf : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // The base class is not called, so neither the button's own text nor a style's frame is drawn.
    // What the user reads are the child labels that objektWahlBauen lays over the card; the focus
    // ring has to be drawn here for the same reason.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Karte::malen(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
        if (hasFocus()) {
            p.setPen(QPen(RivurFarbe::gold.jetzt(), 1.5));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
        }
    }
};

// The submit button: full width, a capsule filled with the text colour, the label (symbol and
// text) in the background colour; half opacity while disabled.
class DunklerKnopf final : public RivurKnopf {
public:
    DunklerKnopf(const QString& text, Uhr& uhr, QWidget* eltern) : RivurKnopf(Stil::druck, text, uhr, eltern) {
        setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The label draws in the palette's button text.
        farbeBinden(this, RivurFarbe::grund);
    }
    // The extra 40 are the two insets of 20 that paintEvent leaves beside the label; change them
    // together or the label runs short of room.
    QSize sizeHint() const override { return {RivurKnopf::sizeHint().width() + 40, 44}; }
    QSize minimumSizeHint() const override { return {80, 44}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRectF r = rect();
        // Moves the origin to the centre before scaling and back afterwards, so the button shrinks
        // towards its middle instead of its top left corner.
        p.translate(r.center());
        p.scale(skala(), skala());
        p.translate(-r.center());
        // Being disabled wins over being pressed: 0.4 when disabled, else 0.8 while held down,
        // else 1. Set before the fill, it applies to the capsule and the label alike.
        p.setOpacity(isEnabled() ? (isDown() ? 0.8 : 1.0) : 0.4);
        QPainterPath kapsel;
        const QRectF k = r.adjusted(0.5, 0.5, -0.5, -0.5);
        // A radius of half the height makes the ends full half circles: at a height of 44 the
        // inset shape is 43 high and the radius 21.5.
        kapsel.addRoundedRect(k, k.height() / 2, k.height() / 2);
        p.fillPath(kapsel, RivurFarbe::text.jetzt());
        beschriftungMalen(p, r.adjusted(20, 0, -20, 0));
    }
};

}  // namespace

// A header that is one large button: title and subtitle on the left, one of two chevrons on the
// right. It doesn't fold anything itself. Whoever uses it handles the click and reports the new
// state through setzeOffen, so the chevron follows the model and not the click.
KlappKopf::KlappKopf(const QString& titel, QWidget* eltern) : QAbstractButton(eltern) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(titel);
    auto* r = new QHBoxLayout(this);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(12);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(
        beschriftung(titel, RivurSchrift::ueberschrift, RivurFarbe::text, this, QStringLiteral("klappTitel")));
    m_untertitel =
        beschriftung({}, RivurSchrift::fussnote, RivurFarbe::textLeise, this, QStringLiteral("klappUntertitel"));
    texte->addWidget(m_untertitel);
    r->addLayout(texte, 1);
    r->addSpacing(8);
    m_zu = new Sinnbild(QStringLiteral("chevron.down"), 14, RivurFarbe::textBlass, this);
    m_auf = new Sinnbild(QStringLiteral("chevron.up"), 14, RivurFarbe::textBlass, this);
    m_auf->hide();
    r->addWidget(m_zu);
    r->addWidget(m_auf);
    // The labels and symbols would otherwise take the mouse events that lie over them. This runs
    // after the last child is created, since findChildren only reaches those that exist by now; a
    // child added later needs the attribute set separately.
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setzeOffen(false);
}

// Switches the header between bare text and text on its own filled surface. The inset changes with
// it, as the text would touch the edge of the surface without the 12 points; the size hint grows
// accordingly because it comes from the layout.
void KlappKopf::setzeFlaeche(bool an) {
    m_flaeche = an;
    layout()->setContentsMargins(an ? 12 : 0, an ? 12 : 0, an ? 12 : 0, an ? 12 : 0);
    update();
}

// QAbstractButton leaves painting to its subclasses, so this override is required even though the
// plain header draws nothing. Title, subtitle and chevron are child widgets and paint themselves
// on top of the surface.
void KlappKopf::paintEvent(QPaintEvent*) {
    if (!m_flaeche) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(form, RivurFarbe::flaeche.jetzt());
}

void KlappKopf::setzeUntertitel(const QString& t) { m_untertitel->setText(t); }

// Shows the state only. The two chevrons are separate widgets of which exactly one is set visible,
// and the accessible description says in words what the chevron shows to the eye.
void KlappKopf::setzeOffen(bool offen) {
    m_auf->setVisible(offen);
    m_zu->setVisible(!offen);
    setAccessibleDescription(offen ? QStringLiteral("aufgeklappt") : QStringLiteral("zugeklappt"));
}

// The vertical size policy is fixed, so this hint is the height the header gets: the layout's own
// height, but at least 44 when the texts need less.
QSize KlappKopf::sizeHint() const {
    const QSize s = layout()->sizeHint();
    return {s.width(), std::max(44, s.height())};
}

// The order of the build calls is the order of the cards on the page. Everything zeigen touches
// has to exist before its first call, so the connections and that call come after the building.
// Two parts are optional, the listing choice and the country choice; zeigen tests their pointers
// before using them.
BewertungFormular::BewertungFormular(BewertungFormularModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("bewertungFormular"));
    QWidget* spalteW = nullptr;
    QVBoxLayout* spalte = rahmenBauen(spalteW);
    kopfBauen(spalte, spalteW);
    if (m_modell.blatt().objektWahl()) objektWahlBauen(spalte);
    hauptBauen(spalte);
    sanierungBauen(spalte);
    mehrBauen(spalte);
    vergleichKarteBauen(spalte);
    notizBauen(spalte);
    startBauen(spalte, spalteW);
    spalte->addStretch();

    BewertungBlattModell& blatt = m_modell.blatt();
    connect(&blatt, &BewertungBlattModell::eingabeGeaendert, this, &BewertungFormular::zeigen);
    connect(&blatt, &BewertungBlattModell::zustandGeaendert, this, &BewertungFormular::zeigen);
    connect(&blatt, &BewertungBlattModell::meldungGeaendert, this, &BewertungFormular::meldungZeigen);
    // Folding is a state of the form model, separate from the input, yet it ends in the same
    // zeigen: one function sets the visibility of everything, so no handler has to know which
    // parts it affects.
    connect(&m_modell, &BewertungFormularModell::klappGeaendert, this, &BewertungFormular::zeigen);
    zeigen();
    m_ruetteln->setzeAusloeser(blatt.fehlerZaehler());
    meldungZeigen();
}

// The scroll area with the centred column of at most 680 points the cards stand in.
QVBoxLayout* BewertungFormular::rahmenBauen(QWidget*& spalteW) {
    // Hands back two things: the column's layout as the result and its widget through spalteW,
    // which the later steps need as the parent of what they create directly in the column.
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rolle = m_rolle = new QScrollArea(this);
    rolle->setObjectName(QStringLiteral("bewertungFormularRolle"));
    rolle->setWidgetResizable(true);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RivurGrund::durchscheinen(rolle);
    aussen->addWidget(rolle);
    auto* innen = new QWidget(rolle);
    rolle->setWidget(innen);
    auto* zentriert = new QHBoxLayout(innen);
    zentriert->setContentsMargins(20, 20, 20, 20);
    spalteW = new QWidget(innen);
    spalteW->setMaximumWidth(680);
    // The two spacers have stretch 0 and the column 100, so the column takes the width up to its
    // maximum and the spacers share only what is left. In a viewport 1000 wide the margins leave
    // 960: the column gets 680 and each side 140. In one 400 wide the column gets the full 360.
    zentriert->addStretch();
    zentriert->addWidget(spalteW, 100);
    zentriert->addStretch();
    auto* spalte = new QVBoxLayout(spalteW);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(20);
    return spalte;
}

void BewertungFormular::kopfBauen(QVBoxLayout* spalte, QWidget* spalteW) {
    const BewertungTexte& x = m_modell.x();
    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(beschriftung(
        x.text(u"dialogTitle"), [] { return RivurSchrift::serif(26, Textstil::titel1); }, RivurFarbe::text, spalteW,
        QStringLiteral("formularTitel")));
    kopf->addWidget(beschriftung(x.text(u"dialogDescription"), RivurSchrift::klein, RivurFarbe::textLeise, spalteW,
                                 QStringLiteral("formularBeschreibung")));
    spalte->addLayout(kopf);
}

void BewertungFormular::hauptBauen(QVBoxLayout* spalte) {
    const BewertungTexte& x = m_modell.x();
    // Null when the texts come without their catalogue. The chip rows below are then built with no
    // options instead of not at all, so zeigen can rely on their widgets being there.
    const auto* k = x.k ? &*x.k : nullptr;
    QVBoxLayout* haupt = nullptr;
    spalte->addWidget(karte(QStringLiteral("bewertungHaupt"), 16, haupt));
    // Decided once while building. When the choice isn't offered, m_land gets no widget, and the
    // country in the input stays as the model set it.
    if (m_modell.landWahlZeigen()) {
        QList<AuswahlPille::Option> laender;
        for (const QString& code : k->laender) laender.append({code, x.text(QStringLiteral("countryLabels.") + code)});
        m_land = new AuswahlPille(laender, m_modell.eingabe().countryProfile, m_uhr);
        m_land->setObjectName(QStringLiteral("bewertungLand"));
        m_land->setAccessibleName(x.text(u"fields.countryProfile"));
        connect(m_land, &AuswahlPille::auswahlGeaendert, this, [this](const QVariant& wert) {
            m_modell.aendern([&](BewertungsEingabe& e) { e.countryProfile = wert.toString(); });
        });
        m_landBlock = feld(x.text(u"fields.countryProfile"), m_land, QStringLiteral("blockLand"));
        haupt->addWidget(m_landBlock);
    }
    m_plz = new QLineEdit;
    m_plz->setObjectName(QStringLiteral("bewertungPlz"));
    bewertungsFeld(m_plz);
    m_plz->setPlaceholderText(x.text(u"placeholders.postalCode"));
    m_plz->setAccessibleName(x.text(u"fields.postalCode"));
    // textEdited is sent for the user's typing only, not for setText. With textChanged, the text
    // that zeigen writes would come back here as a new edit.
    connect(m_plz, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_modell.aendern([&](BewertungsEingabe& e) { e.postalCode = t; }); });
    haupt->addWidget(feld(x.text(u"fields.postalCode"), m_plz, QStringLiteral("blockPlz")));

    m_art = new BewertungsChips(optionen(k ? k->objektarten : QStringList(), x, QStringLiteral("propertyTypes.")),
                                false, m_uhr);
    m_art->setObjectName(QStringLiteral("chipsObjektart"));
    connect(m_art, &BewertungsChips::auswahlGeaendert, this,
            [this](const QString& s) { m_modell.aendern([&](BewertungsEingabe& e) { e.propertyType = s; }); });
    haupt->addWidget(feld(x.text(u"fields.propertyType"), m_art, QStringLiteral("blockObjektart")));

    // The plot area has two fields bound to the same member: this one for land, and one among the
    // further details for all other types. zeigen shows the block of one or the other, and both
    // are filled from the input, so a value typed before the type is changed is still there
    // afterwards.
    m_grundstueckBlock = feld(x.text(u"fields.plotArea"),
                              zahlFeld(0, true, x.text(u"placeholders.squareMeters"),
                                       QStringLiteral("bewertungGrundstueck"), &BewertungsEingabe::plotArea),
                              QStringLiteral("blockGrundstueck"));
    haupt->addWidget(m_grundstueckBlock);

    m_flaecheReihe = new QWidget;
    m_flaecheReihe->setObjectName(QStringLiteral("blockFlaeche"));
    auto* reihe = new QHBoxLayout(m_flaecheReihe);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(12);
    // Equal stretch gives both fields half of the row, and top alignment keeps their labels on one
    // line even if one block is taller. The two blocks need no names because zeigen hides the row
    // as a whole.
    reihe->addWidget(feld(x.text(u"fields.livingArea"),
                          zahlFeld(0, true, x.text(u"placeholders.squareMeters"), QStringLiteral("bewertungFlaeche"),
                                   &BewertungsEingabe::livingArea),
                          {}),
                     1, Qt::AlignTop);
    reihe->addWidget(feld(x.text(u"fields.rooms"),
                          zahlFeld(1, true, x.text(u"placeholders.rooms"), QStringLiteral("bewertungZimmer"),
                                   &BewertungsEingabe::rooms),
                          {}),
                     1, Qt::AlignTop);
    haupt->addWidget(m_flaecheReihe);
    // Years are entered without digit grouping, since 1985 would otherwise read as 1.985; areas
    // and counts use it.
    m_baujahrBlock = feld(x.text(u"fields.yearBuilt"),
                          zahlFeld(0, false, x.text(u"placeholders.yearBuilt"), QStringLiteral("bewertungBaujahr"),
                                   &BewertungsEingabe::yearBuilt),
                          QStringLiteral("blockBaujahr"));
    haupt->addWidget(m_baujahrBlock);
    m_zustand =
        new BewertungsChips(optionen(k ? k->zustaende : QStringList(), x, QStringLiteral("conditions.")), false, m_uhr);
    m_zustand->setObjectName(QStringLiteral("chipsZustand"));
    connect(m_zustand, &BewertungsChips::auswahlGeaendert, this,
            [this](const QString& s) { m_modell.aendern([&](BewertungsEingabe& e) { e.condition = s; }); });
    m_zustandBlock = feld(x.text(u"fields.condition"), m_zustand, QStringLiteral("blockZustand"));
    haupt->addWidget(m_zustandBlock);
}

// Not shown for a plot of land.
void BewertungFormular::sanierungBauen(QVBoxLayout* spalte) {
    const BewertungTexte& x = m_modell.x();
    const auto* k = x.k ? &*x.k : nullptr;
    QVBoxLayout* san = nullptr;
    // Kept as a member because the whole card is hidden for land. Its values stay in the input
    // while it is hidden.
    m_sanierung = karte(QStringLiteral("bewertungSanierung"), 12, san);
    auto* sanKopf = new QHBoxLayout;
    sanKopf->addWidget(
        beschriftung(x.text(u"fields.renovationPercent"), RivurSchrift::ueberschrift, RivurFarbe::text, m_sanierung),
        1);
    m_sanierungWert = beschriftung(
        {}, [] { return RivurSchrift::zahl(22); }, RivurFarbe::text, m_sanierung, QStringLiteral("sanierungWert"));
    // The title beside it takes the spare width, so the percentage keeps to its own size on one
    // line at the right edge.
    m_sanierungWert->setWordWrap(false);
    sanKopf->addWidget(m_sanierungWert);
    san->addLayout(sanKopf);
    m_schieber = new QSlider(Qt::Horizontal, m_sanierung);
    m_schieber->setObjectName(QStringLiteral("sanierungSchieber"));
    // The slider counts in steps of five percent: position 0 is 0 %, 7 is 35 % and 20 is 100 %.
    // zeigen divides by the same five, so the range and that division must change together.
    m_schieber->setRange(0, 20);
    // The default page step of 10 would jump half of this range, 50 percentage points, on a page
    // key or a click beside the handle.
    m_schieber->setPageStep(1);
    m_schieber->setAccessibleName(x.text(u"fields.renovationPercent"));
    // Sent for changes made in code as well as by the user, which is why zeigen blocks the
    // slider's signals when it places the handle.
    connect(m_schieber, &QSlider::valueChanged, this, [this](int p) { m_modell.sliderSetzen(p); });
    san->addWidget(m_schieber);
    san->addWidget(beschriftung(x.text(u"renovationHint"), RivurSchrift::fussnote, RivurFarbe::textBlass, m_sanierung));
    san->addWidget(new Haarlinie(Qt::Horizontal, m_sanierung));
    san->addWidget(
        beschriftung(x.text(u"fields.renovatedParts"), RivurSchrift::textBetont, RivurFarbe::text, m_sanierung));
    m_teile = new BewertungsMehrfachChips(optionen(k ? k->teile : QStringList(), x, QStringLiteral("renovationParts.")),
                                          m_uhr, m_sanierung);
    m_teile->setObjectName(QStringLiteral("chipsTeile"));
    connect(m_teile, &BewertungsMehrfachChips::auswahlGeaendert, this,
            [this](const QStringList& t) { m_modell.teileSetzen(t); });
    san->addWidget(m_teile);
    m_teileHinweis =
        beschriftung({}, RivurSchrift::fussnote, RivurFarbe::textLeise, m_sanierung, QStringLiteral("teileHinweis"));
    san->addWidget(m_teileHinweis);
    spalte->addWidget(m_sanierung);
}

// The further details behind their folding header.
void BewertungFormular::mehrBauen(QVBoxLayout* spalte) {
    const BewertungTexte& x = m_modell.x();
    const auto* k = x.k ? &*x.k : nullptr;
    QVBoxLayout* mehr = nullptr;
    spalte->addWidget(karte(QStringLiteral("bewertungMehr"), 16, mehr));
    m_mehrKopf = new KlappKopf(x.text(u"moreAccuracyTitle"));
    m_mehrKopf->setObjectName(QStringLiteral("mehrKopf"));
    m_mehrKopf->setzeUntertitel(x.text(u"moreAccuracySubtitle"));
    // Only the model's flag is flipped here. The header and the content below it change when
    // klappGeaendert brings zeigen round.
    connect(m_mehrKopf, &QAbstractButton::clicked, this, [this] { m_modell.setzeMehrOffen(!m_modell.mehrOffen()); });
    mehr->addWidget(m_mehrKopf);
    // One widget holds everything that folds, so a single setVisible is enough. The fields stay
    // alive while folded and keep being filled, which means that unfolding shows current values
    // without any loading.
    m_mehrInhalt = new QWidget;
    m_mehrInhalt->setObjectName(QStringLiteral("mehrInhalt"));
    auto* mi = new QVBoxLayout(m_mehrInhalt);
    mi->setContentsMargins(0, 0, 0, 0);
    mi->setSpacing(16);
    m_energie = new BewertungsChips(optionen(k ? k->energieklassen : QStringList(), x, {}), true, m_uhr);
    m_energie->setObjectName(QStringLiteral("chipsEnergie"));
    connect(m_energie, &BewertungsChips::auswahlGeaendert, this,
            [this](const QString& s) { m_modell.aendern([&](BewertungsEingabe& e) { e.energyClass = s; }); });
    mi->addWidget(feld(x.text(u"fields.energyClass"), m_energie, QStringLiteral("blockEnergie")));
    // Puts two field blocks side by side at equal width. Both arrive without a parent and get one
    // from the layout.
    auto paar = [&](QWidget* a, QWidget* b) {
        auto* w = new QWidget;
        auto* r = new QHBoxLayout(w);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(12);
        r->addWidget(a, 1, Qt::AlignTop);
        r->addWidget(b, 1, Qt::AlignTop);
        return w;
    };
    const QString strich = QStringLiteral("–");
    mi->addWidget(paar(feld(x.text(u"fields.modernizedIn"),
                            zahlFeld(0, false, QStringLiteral("z. B. 2018"), QStringLiteral("bewertungModernisiert"),
                                     &BewertungsEingabe::modernizedIn),
                            QStringLiteral("blockModernisiert")),
                       feld(x.text(u"fields.floor"),
                            zahlFeld(0, true, strich, QStringLiteral("bewertungEtage"), &BewertungsEingabe::floor),
                            QStringLiteral("blockEtage"))));
    mi->addWidget(
        paar(feld(x.text(u"fields.parkingCount"),
                  zahlFeld(0, true, strich, QStringLiteral("bewertungStellplaetze"), &BewertungsEingabe::parkingCount),
                  QStringLiteral("blockStellplaetze")),
             feld(x.text(u"fields.balconyTerrace"),
                  zahlFeld(1, true, strich, QStringLiteral("bewertungBalkon"), &BewertungsEingabe::balconyTerrace),
                  QStringLiteral("blockBalkon"))));
    m_mehrGrundstueck =
        feld(x.text(u"fields.plotArea"),
             zahlFeld(0, true, strich, QStringLiteral("bewertungMehrGrundstueck"), &BewertungsEingabe::plotArea),
             QStringLiteral("blockMehrGrundstueck"));
    mi->addWidget(m_mehrGrundstueck);
    mehr->addWidget(m_mehrInhalt);
}

// The comparables behind their folding header; their rows follow the input (vergleicheBauen).
void BewertungFormular::vergleichKarteBauen(QVBoxLayout* spalte) {
    const BewertungTexte& x = m_modell.x();
    QVBoxLayout* verg = nullptr;
    spalte->addWidget(karte(QStringLiteral("bewertungVergleiche"), 16, verg));
    m_vergleicheKopf = new KlappKopf(x.text(u"vergleichsobjekte.titel"));
    m_vergleicheKopf->setObjectName(QStringLiteral("vergleicheKopf"));
    connect(m_vergleicheKopf, &QAbstractButton::clicked, this,
            [this] { m_modell.setzeVergleicheOffen(!m_modell.vergleicheOffen()); });
    verg->addWidget(m_vergleicheKopf);
    m_vergleicheInhalt = new QWidget;
    m_vergleicheInhalt->setObjectName(QStringLiteral("vergleicheInhalt"));
    auto* vi = new QVBoxLayout(m_vergleicheInhalt);
    vi->setContentsMargins(0, 0, 0, 0);
    vi->setSpacing(12);
    vi->addWidget(beschriftung(x.text(u"vergleichsobjekte.untertitel"), RivurSchrift::fussnote, RivurFarbe::textLeise,
                               m_vergleicheInhalt));
    // The rows have a layout of their own between the subtitle and the add button. vergleicheBauen
    // empties it completely, so nothing else may be put in here.
    m_vergleichZeilen = new QVBoxLayout;
    m_vergleichZeilen->setSpacing(12);
    vi->addLayout(m_vergleichZeilen);
    m_hinzufuegen =
        new RivurKnopf(RivurKnopf::Stil::druck, x.text(u"vergleichsobjekte.hinzufuegen"), m_uhr, m_vergleicheInhalt);
    m_hinzufuegen->setObjectName(QStringLiteral("vergleichHinzufuegen"));
    knopfStil(m_hinzufuegen, KnopfArt::umrandet);
    m_hinzufuegen->setzeSymbol(QStringLiteral("plus"));
    m_hinzufuegen->setFont(knopfSchrift());
    farbeBinden(m_hinzufuegen, RivurFarbe::textLeise);
    // Adds to the input only. The new row appears when zeigen finds an id it hasn't built yet.
    connect(m_hinzufuegen, &QAbstractButton::clicked, this, [this] { m_modell.vergleichHinzufuegen(); });
    vi->addWidget(m_hinzufuegen, 0, Qt::AlignLeft);
    verg->addWidget(m_vergleicheInhalt);
}

void BewertungFormular::notizBauen(QVBoxLayout* spalte) {
    const BewertungTexte& x = m_modell.x();
    QVBoxLayout* notiz = nullptr;
    spalte->addWidget(karte(QStringLiteral("bewertungNotizKarte"), 8, notiz));
    notiz->addWidget(beschriftung(x.text(u"fields.notes"), RivurSchrift::etikett, RivurFarbe::textLeise, this));
    m_notizen = new QPlainTextEdit;
    m_notizen->setObjectName(QStringLiteral("bewertungNotizen"));
    m_notizen->setPlaceholderText(x.text(u"placeholders.notes"));
    m_notizen->setAccessibleName(x.text(u"fields.notes"));
    // Tab moves on to the next control as in the single-line fields; by default it would insert a
    // tab character into the note.
    m_notizen->setTabChangesFocus(true);
    {
        const QFontMetrics fm(RivurSchrift::text());
        m_notizen->setFont(RivurSchrift::text());
        // Between three and six lines of text plus 24 for the space around them. With a line
        // spacing of 20 that is 84 to 144; longer notes scroll inside the field.
        m_notizen->setMinimumHeight(fm.lineSpacing() * 3 + 24);
        m_notizen->setMaximumHeight(fm.lineSpacing() * 6 + 24);
    }
    // QPlainTextEdit has no signal for typing alone: textChanged also follows setPlainText. zeigen
    // therefore blocks signals around its own write.
    connect(m_notizen, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_notizen->toPlainText();
        m_modell.aendern([&](BewertungsEingabe& e) { e.notes = t; });
    });
    notiz->addWidget(m_notizen);
    notiz->addWidget(beschriftung(x.text(u"notesHint"), RivurSchrift::fussnote, RivurFarbe::textBlass, this));
}

// The last failure above the submit button.
void BewertungFormular::startBauen(QVBoxLayout* spalte, QWidget* spalteW) {
    const BewertungTexte& x = m_modell.x();
    auto* start = new QVBoxLayout;
    start->setSpacing(12);
    start->setContentsMargins(0, 0, 0, 32);
    // The message row stands in the column from the start and is only shown or hidden, so the
    // shake effect can be attached once, here. meldungZeigen fills the text.
    m_meldung = new QWidget(spalteW);
    m_meldung->setObjectName(QStringLiteral("bewertungMeldung"));
    auto* mr = new QHBoxLayout(m_meldung);
    mr->setContentsMargins(0, 0, 0, 0);
    mr->setSpacing(8);
    mr->addWidget(new Sinnbild(QStringLiteral("exclamationmark.triangle"), 16, RivurFarbe::fehler, m_meldung), 0,
                  Qt::AlignTop);
    m_meldungText =
        beschriftung({}, RivurSchrift::klein, RivurFarbe::fehler, m_meldung, QStringLiteral("bewertungMeldungText"));
    mr->addWidget(m_meldungText, 1);
    m_ruetteln = Ruetteleffekt::anbringen(m_meldung, m_uhr);
    start->addWidget(m_meldung);
    m_starten = new DunklerKnopf(x.text(u"calculate"), m_uhr, spalteW);
    m_starten->setObjectName(QStringLiteral("bewertungStarten"));
    m_starten->setzeSymbol(QStringLiteral("sparkles"));
    m_starten->setMinimumHeight(40);
    connect(m_starten, &QAbstractButton::clicked, this, [this] { m_modell.starten(); });
    start->addWidget(m_starten);
    start->addWidget(beschriftung(x.text(u"submitHint"), RivurSchrift::fussnote, RivurFarbe::textBlass, spalteW,
                                  QStringLiteral("bewertungStartHinweis")));
    spalte->addLayout(start);
}

// Returns the card and, through spalte, the layout to fill. The card has no parent yet, so the
// caller must put it into a layout, which then takes it over.
QWidget* BewertungFormular::karte(const QString& name, int abstand, QVBoxLayout*& spalte) {
    // The card's own inset (20) is the only one.
    auto* k = new Karte(16, 20);
    k->setObjectName(name);
    spalte = new QVBoxLayout(k);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(abstand);
    return k;
}

// Label and control share one block, so hiding the block takes the label along. The name is
// optional and goes to the block; the control carries its own.
QWidget* BewertungFormular::feld(const QString& titel, QWidget* inhalt, const QString& name) {
    auto* block = new QWidget;
    if (!name.isEmpty()) block->setObjectName(name);
    auto* l = new QVBoxLayout(block);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(beschriftung(titel, RivurSchrift::etikett, RivurFarbe::textLeise, block));
    l->addWidget(inhalt);
    return block;
}

// Binds a number field to one member of the input by a pointer to member. Given
// &BewertungsEingabe::rooms, a change writes e.rooms, and the entry in m_zahlen lets zeigen write
// e.rooms back into the same field. A further number therefore needs just one call here and no
// line in zeigen.
DeutscheZahl* BewertungFormular::zahlFeld(int nachkomma, bool gruppieren, const QString& platzhalter,
                                          const QString& name, LeereZahl BewertungsEingabe::*ziel) {
    auto* z = new DeutscheZahl(nachkomma, gruppieren);
    z->setObjectName(name);
    z->setPlaceholderText(platzhalter);
    connect(z, &DeutscheZahl::wertGeaendert, this,
            [this, ziel](const LeereZahl& w) { m_modell.aendern([&](BewertungsEingabe& e) { e.*ziel = w; }); });
    m_zahlen.append({z, ziel});
    return z;
}

// Built only when the sheet offers a choice of listing. The button is a layout of labels with a
// menu behind it; picking an entry goes to the model by id, and the chosen name comes back through
// zeigen.
void BewertungFormular::objektWahlBauen(QVBoxLayout* spalte) {
    const BewertungTexte& x = m_modell.x();
    m_objektWahl = new WahlKnopf(this);
    m_objektWahl->setObjectName(QStringLiteral("bewertungObjektWahl"));
    m_objektWahl->setPopupMode(QToolButton::InstantPopup);
    m_objektWahl->setMinimumHeight(44);
    m_objektWahl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The row brings its own chevron, so the style's menu arrow is removed along with the room it
    // would take.
    m_objektWahl->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    m_objektWahl->setAccessibleName(x.text(u"fromListingLabel"));
    auto* r = new QHBoxLayout(m_objektWahl);
    r->setContentsMargins(16, 16, 16, 16);
    r->setSpacing(12);
    r->addWidget(new Sinnbild(QStringLiteral("building.2"), 18, RivurFarbe::textLeise, m_objektWahl));
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(
        beschriftung(x.text(u"fromListingLabel"), RivurSchrift::etikett, RivurFarbe::textLeise, m_objektWahl));
    m_objektWert = beschriftung({}, RivurSchrift::textBetont, RivurFarbe::textBlass, m_objektWahl,
                                QStringLiteral("objektWahlWert"));
    m_objektWert->setWordWrap(false);
    texte->addWidget(m_objektWert);
    r->addLayout(texte, 1);
    r->addSpacing(8);
    m_objektKreisel = new KreiselAnsicht(m_uhr, m_objektWahl);
    m_objektKreisel->setObjectName(QStringLiteral("objektWahlKreisel"));
    r->addWidget(m_objektKreisel);
    m_objektPfeil = new Sinnbild(QStringLiteral("chevron.up.chevron.down"), 14, RivurFarbe::textBlass, m_objektWahl);
    r->addWidget(m_objektPfeil);
    // Clicks on the labels must reach the button beneath them. This has to stay ahead of the
    // menu's creation: the menu is a child widget of the button too, and with this attribute it
    // would no longer receive the mouse.
    for (QWidget* w : m_objektWahl->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // QToolButton works out its size hint from its own text and icon and ignores a layout inside
    // it. The height of the finished row is therefore set as the minimum, replacing the 44 from
    // above.
    m_objektWahl->setMinimumHeight(r->sizeHint().height());
    m_objektMenue = new QMenu(m_objektWahl);
    m_objektMenue->setObjectName(QStringLiteral("bewertungObjektMenue"));
    m_objektWahl->setMenu(m_objektMenue);
    BewertungKandidaten& kandidaten = m_modell.kandidaten();
    // Whatever changes in the list of candidates, the menu is filled anew as a whole. Six signals
    // are needed because an item model reports insertions, removals, moves, edits, re-sorting and
    // resets separately.
    connect(&kandidaten, &QAbstractItemModel::rowsInserted, this, &BewertungFormular::objektMenueFuellen);
    connect(&kandidaten, &QAbstractItemModel::rowsRemoved, this, &BewertungFormular::objektMenueFuellen);
    connect(&kandidaten, &QAbstractItemModel::rowsMoved, this, &BewertungFormular::objektMenueFuellen);
    connect(&kandidaten, &QAbstractItemModel::dataChanged, this, &BewertungFormular::objektMenueFuellen);
    connect(&kandidaten, &QAbstractItemModel::layoutChanged, this, &BewertungFormular::objektMenueFuellen);
    connect(&kandidaten, &QAbstractItemModel::modelReset, this, &BewertungFormular::objektMenueFuellen);
    objektMenueFuellen();
    spalte->addWidget(m_objektWahl);
}

void BewertungFormular::objektMenueFuellen() {
    m_objektMenue->clear();
    const BewertungKandidaten& k = m_modell.kandidaten();
    for (int i = 0; i < k.anzahl(); ++i) {
        QAction* a = m_objektMenue->addAction(k.anzeige(i));
        a->setObjectName(QStringLiteral("objektWahl-") + k.schluessel(i).toString(QUuid::WithoutBraces));
        // The action keeps the listing's id and not its position, so it still picks the right one
        // if the candidates have been reordered since.
        connect(a, &QAction::triggered, this, [this, id = k.schluessel(i)] { m_modell.waehlen(id); });
    }
    // Without candidates the button is disabled, as it would only open an empty menu.
    m_objektWahl->setEnabled(k.anzahl() > 0);
}

// Brings the rows in line with the input's comparables. While the ids and their order are
// unchanged, the existing rows are just refreshed, which keeps the focus and cursor of the field
// being typed in. Otherwise all rows are rebuilt, because each one is tied to its position: when A
// is removed from [A, B], B moves to position 0 and needs a row that reads and writes there.
void BewertungFormular::vergleicheBauen() {
    const BewertungsEingabe& e = m_modell.eingabe();
    QList<QUuid> ids;
    if (e.vergleichsobjekte)
        for (const auto& v : *e.vergleichsobjekte) ids.append(v.id);
    if (ids == m_vergleichIDs) {
        for (const auto& f : m_vergleichZeigen) f();
        return;
    }
    m_vergleichIDs = ids;
    // The refresh functions hold plain pointers to the row's widgets, so they are dropped before
    // those widgets go.
    m_vergleichZeigen.clear();
    while (QLayoutItem* item = m_vergleichZeilen->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once, deleted later. A rebuild can be set off from a signal of one of
            // these very widgets, such as the remove button's click, and deleting the sender in
            // the middle of its signal would crash.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands over the layout item, which is separate from the widget it holds and has to
        // be deleted as well.
        delete item;
    }
    const BewertungTexte& x = m_modell.x();
    for (int i = 0; i < ids.size(); ++i) {
        auto* zeile = new QWidget(m_vergleicheInhalt);
        zeile->setObjectName(QStringLiteral("vergleich-%1").arg(i));
        zeile->setAutoFillBackground(false);
        auto* l = new QVBoxLayout(zeile);
        l->setContentsMargins(12, 12, 12, 12);
        l->setSpacing(8);
        auto* oben = new QHBoxLayout;
        oben->setSpacing(8);
        auto* ort = new QLineEdit(zeile);
        ort->setObjectName(QStringLiteral("vergleichOrt"));
        bewertungsFeld(ort);
        ort->setPlaceholderText(x.text(u"vergleichsobjekte.ort"));
        oben->addWidget(ort, 1);
        auto* weg = new QToolButton(zeile);
        weg->setObjectName(QStringLiteral("vergleichEntfernen"));
        weg->setAutoRaise(true);
        weg->setFixedSize(44, 44);
        knopfBenennen(weg, x.text(u"vergleichsobjekte.entfernen"));
        auto* wegSymbol = new Sinnbild(QStringLiteral("minus.circle"), 18, RivurFarbe::textLeise, weg);
        // Centres the symbol by hand, as the button has no layout: (44 − 18) / 2 = 13 on each
        // side.
        wegSymbol->setGeometry(13, 13, 18, 18);
        wegSymbol->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(weg, &QToolButton::clicked, this, [this, i] { m_modell.vergleichEntfernen(i); });
        oben->addWidget(weg);
        l->addLayout(oben);
        auto* mitte = new QHBoxLayout;
        mitte->setSpacing(8);
        auto* flaeche = new DeutscheZahl(0, true, zeile);
        flaeche->setObjectName(QStringLiteral("vergleichFlaeche"));
        flaeche->setPlaceholderText(x.text(u"vergleichsobjekte.wohnflaeche"));
        auto* preis = new DeutscheZahl(0, true, zeile);
        preis->setObjectName(QStringLiteral("vergleichPreis"));
        preis->setPlaceholderText(x.text(u"vergleichsobjekte.preis"));
        auto* jahr = new DeutscheZahl(0, false, zeile);
        jahr->setObjectName(QStringLiteral("vergleichBaujahr"));
        jahr->setPlaceholderText(x.text(u"vergleichsobjekte.baujahr"));
        mitte->addWidget(flaeche, 1);
        mitte->addWidget(preis, 1);
        mitte->addWidget(jahr, 1);
        l->addLayout(mitte);
        // The option values are the two states of verkauft itself, false for offered and true for
        // sold, so the choice can be stored without translating it.
        auto* art = new AuswahlPille(
            {{false, x.text(u"vergleichsobjekte.angeboten")}, {true, x.text(u"vergleichsobjekte.verkauft")}}, false,
            m_uhr, zeile);
        art->setObjectName(QStringLiteral("vergleichArt"));
        l->addWidget(art);
        // The row and its fields by name for assistive technology.
        zeile->setAccessibleName(QStringLiteral("Vergleichsobjekt %1").arg(i + 1));
        for (QLineEdit* f : {static_cast<QLineEdit*>(ort), static_cast<QLineEdit*>(flaeche),
                             static_cast<QLineEdit*>(preis), static_cast<QLineEdit*>(jahr)})
            f->setAccessibleName(f->placeholderText());
        m_vergleichZeilen->addWidget(zeile);

        // Reads the entry from the model each time, since a copy kept here would go stale with the
        // first edit. A position beyond the end of the list, or no list, yields an empty entry.
        auto lesen = [this, i]() -> BewertungsEingabe::Vergleichsobjekt {
            const auto& liste = m_modell.eingabe().vergleichsobjekte;
            if (liste && i < liste->size()) return (*liste)[i];
            return {};
        };
        // The model takes a comparable as a whole, so an edit reads the current one, changes a
        // single field and hands it all back. Changing the price of an entry this way leaves its
        // place, area, year and id as they were.
        auto schreiben = [this, i, lesen](const std::function<void(BewertungsEingabe::Vergleichsobjekt&)>& f) {
            auto v = lesen();
            f(v);
            m_modell.vergleichAendern(i, v);
        };
        connect(ort, &QLineEdit::textEdited, this,
                [schreiben](const QString& t) { schreiben([&](auto& v) { v.ort = t; }); });
        connect(flaeche, &DeutscheZahl::wertGeaendert, this,
                [schreiben](const LeereZahl& w) { schreiben([&](auto& v) { v.wohnflaeche = w; }); });
        connect(preis, &DeutscheZahl::wertGeaendert, this,
                [schreiben](const LeereZahl& w) { schreiben([&](auto& v) { v.preis = w; }); });
        connect(jahr, &DeutscheZahl::wertGeaendert, this,
                [schreiben](const LeereZahl& w) { schreiben([&](auto& v) { v.baujahr = w; }); });
        connect(art, &AuswahlPille::auswahlGeaendert, this,
                [schreiben](const QVariant& w) { schreiben([&](auto& v) { v.verkauft = w.toBool(); }); });
        // Captures by value, because the function outlives this pass of the loop: the widget
        // pointers, the position and lesen are copied into it. The place is compared first, since
        // setText moves the cursor to the end.
        m_vergleichZeigen.append([=] {
            const auto v = lesen();
            if (ort->text() != v.ort) ort->setText(v.ort);
            flaeche->setzeWert(v.wohnflaeche);
            preis->setzeWert(v.preis);
            jahr->setzeWert(v.baujahr);
            art->setzeAuswahl(v.verkauft);
        });
        // Fills the new row right away. The loop that runs all refresh functions belongs to the
        // other path, the one where the ids are unchanged.
        m_vergleichZeigen.last()();
    }
}

// Writes the whole state into the widgets and can run any number of times, also in the middle of
// typing. It looks at nothing but the model, so no caller has to say what changed.
void BewertungFormular::zeigen() {
    const BewertungsEingabe& e = m_modell.eingabe();
    const BewertungBlattModell& blatt = m_modell.blatt();
    const bool land = m_modell.istLand();

    if (m_objektWahl) {
        const auto& ziel = blatt.ziel();
        m_objektWert->setText(ziel ? BewertungFormularModell::objektName(*ziel)
                                   : m_modell.x().text(u"fromListingPlaceholder"));
        m_objektWert->setzeFarbe(ziel ? RivurFarbe::text : RivurFarbe::textBlass);
        // Spinner and arrow take turns in the same place: the spinner while the chosen listing
        // loads, the arrow otherwise.
        m_objektKreisel->setVisible(blatt.objektLaedt());
        m_objektPfeil->setVisible(!blatt.objektLaedt());
    }
    if (m_land) {
        m_land->setzeAuswahl(e.countryProfile);
        m_land->setEnabled(m_modell.landWahlAktiv());
    }
    // Written only when different. After a keystroke the input already equals the field, and
    // setting the text again would put the cursor at the end while the user is editing in the
    // middle.
    if (m_plz->text() != e.postalCode) m_plz->setText(e.postalCode);
    m_art->setzeAuswahl(e.propertyType);
    m_zustand->setzeAuswahl(e.condition);
    m_energie->setzeAuswahl(e.energyClass);
    for (const auto& [feld, ziel] : m_zahlen) feld->setzeWert(e.*ziel);

    // For land only the plot area remains of these blocks; for everything else living area, rooms,
    // year, condition and renovation appear, and the plot area moves to the further details.
    m_grundstueckBlock->setVisible(land);
    m_flaecheReihe->setVisible(!land);
    m_baujahrBlock->setVisible(!land);
    m_zustandBlock->setVisible(!land);
    m_sanierung->setVisible(!land);
    m_mehrGrundstueck->setVisible(!land);

    m_sanierungWert->setText(BewertungFormularModell::prozentText(e.renovationPercent, false));
    {
        // Without the blocker, placing the handle would send the rounded step to sliderSetzen. An
        // input of 37 % gives 37 / 5 = 7.4 and position 7, and the 35 % of that position could
        // then replace the 37.
        const QSignalBlocker sperre(m_schieber);
        // An empty or non-finite percentage puts the handle at 0, as the slider has no position
        // for "not given". Converting NaN to int would be undefined. Values outside 0 to 100 % end
        // at the nearer end of the slider.
        const double p = e.renovationPercent && std::isfinite(*e.renovationPercent) ? *e.renovationPercent : 0;
        m_schieber->setValue(int(std::clamp(std::round(p / 5), 0.0, 20.0)));
    }
    m_schieber->setAccessibleDescription(BewertungFormularModell::prozentText(e.renovationPercent, true));
    m_teile->setzeAuswahl(e.renovatedParts);
    m_teileHinweis->setText(m_modell.teileHinweis());

    m_mehrKopf->setzeOffen(m_modell.mehrOffen());
    m_mehrInhalt->setVisible(m_modell.mehrOffen());
    m_vergleicheKopf->setzeOffen(m_modell.vergleicheOffen());
    m_vergleicheKopf->setzeUntertitel(m_modell.vergleichsStatus());
    m_vergleicheInhalt->setVisible(m_modell.vergleicheOffen());
    // Runs even while the card is folded, so the rows are ready when it opens.
    vergleicheBauen();
    m_hinzufuegen->setEnabled(m_modell.vergleichHinzufuegbar());

    // setPlainText resets the cursor and the undo history, so the note is replaced only when it
    // really differs, for instance after the input was changed from elsewhere.
    if (m_notizen->toPlainText() != e.notes) {
        const QSignalBlocker sperre(m_notizen);
        m_notizen->setPlainText(e.notes);
    }
    m_starten->setEnabled(m_modell.startbereit());
}

// Kept apart from zeigen because it follows its own signal: an edit to the input neither shakes
// the message nor scrolls the page. Without a message the row is hidden and its text emptied.
void BewertungFormular::meldungZeigen() {
    const BewertungBlattModell& blatt = m_modell.blatt();
    m_meldung->setVisible(blatt.meldung().has_value());
    m_meldungText->setText(blatt.meldung().value_or(QString()));
    m_ruetteln->setzeAusloeser(blatt.fehlerZaehler());
    // A new message is brought into view once the column has laid out.
    if (blatt.meldung())
        QTimer::singleShot(0, this, [this] {
            // Scrolls to the submit button with a margin of 40, which brings in the message row
            // directly above it. The check is repeated because the message may be gone by the time
            // the timer fires; if the form itself is destroyed first, the call is dropped with it.
            if (m_meldung->isVisible()) m_rolle->ensureWidgetVisible(m_starten, 0, 40);
        });
}
