/*
 * Builds the widgets for editing a picture by AI: the choice of a mode or an own wish, the
 * checklist of objects to take out, and the result with its check and warnings. The three views
 * draw their content from BildKiModell at construction and hand clicks and input back to it. What
 * can change later, such as ticks, locks and the count on a button, is copied from the model by
 * aktualisieren(), which has to run again after the model changes. Check boxes and rows are set
 * there with their signals blocked, so a state copied in does not return to the model as a user's
 * action. The small helpers at the top supply the fonts, text lines and symbols that the views
 * share.
 */
#include "bereiche/bildki/BildKiAnsichten.h"

#include "bereiche/bildki/BildKiModell.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Knopf.h"
#include "design/Stil.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Knopfname.h"

#include <algorithm>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QFont mittel(QFont f) {
    f.setWeight(RivurSchrift::gewicht(QFont::Medium));
    return f;
}
// These are passed on as functions, not as finished fonts: a Beschriftung::Schrift is something to
// call, as symbolZeile does with schrift().
QFont kleinMittel() { return mittel(RivurSchrift::klein()); }
QFont fussnoteMittel() { return mittel(RivurSchrift::fussnote()); }

// Plain text is set because catalogue texts and names of found objects pass through here: a "<b>"
// in one of them appears as typed and is not read as markup. The leading alignment follows the
// layout direction.
Beschriftung* zeile(const QString& text, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern) {
    auto* b = new Beschriftung(text, std::move(schrift), farbe, eltern);
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    b->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    return b;
}

// A text with its symbol in front, both in one colour.
QWidget* symbolZeile(const QString& symbol, const QString& text, Beschriftung::Schrift schrift, const Farbe& farbe,
                     QWidget* eltern, const QString& name = {}) {
    auto* w = new QWidget(eltern);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(6);
    auto* s = new QLabel(w);
    // The symbol is a square as high as one line of the text's font, so it grows with the font.
    // The font must be asked for here, before `schrift` is moved into the text line below.
    const int seite = int(QFontMetrics(schrift()).height());
    s->setPixmap(QPixmap::fromImage(Symbole::bild(symbol, QSize(seite, seite), farbe.jetzt(), w->devicePixelRatioF())));
    s->setAlignment(Qt::AlignTop);
    r->addWidget(s, 0, Qt::AlignTop);
    auto* b = zeile(text, std::move(schrift), farbe, w);
    // The name goes to the text label, not to the row around it, so a lookup by name finds the
    // text itself.
    if (!name.isEmpty()) b->setObjectName(name);
    r->addWidget(b, 1);
    return w;
}

// Draws the symbol at the label's pixel ratio with the colour fixed in the pixmap. A later change
// of appearance does not reach it, which is why the cards and checklist rows call this again from
// changeEvent.
void symbolSetzen(QLabel* l, const QString& symbol, const QColor& farbe, int seite) {
    l->setPixmap(QPixmap::fromImage(Symbole::bild(symbol, QSize(seite, seite), farbe, l->devicePixelRatioF())));
}

}  // namespace

// ---- RandKnopf

RandKnopf::RandKnopf(const QString& text, const QString& symbol, Uhr& uhr, QWidget* eltern)
    : RivurKnopf(RivurKnopf::Stil::druck, text, uhr, eltern) {
    setzeSymbol(symbol);
    setFont(kleinMittel());
    setMinimumHeight(32);
}

// Adds room around the base button's content for the outline: 100 x 20 becomes 124 x 32, because
// 28 is below the minimum, and 100 x 30 becomes 124 x 38.
QSize RandKnopf::sizeHint() const {
    const QSize s = RivurKnopf::sizeHint();
    return {s.width() + 24, std::max(32, s.height() + 8)};
}

void RandKnopf::paintEvent(QPaintEvent* e) {
    {
        // This painter needs its own block: it must have ended before RivurKnopf::paintEvent draws
        // on the same widget, since Qt allows one active painter per widget. The base call comes
        // second so that its text and symbol lie over the fill.
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setOpacity(isEnabled() ? 1.0 : 0.5);
        QPainterPath form;
        // Half a pixel of inset on each side keeps the smoothed outline within the widget instead
        // of being cut at its edge.
        form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        umrandetFuellen(maler, form, RivurFarbe::feld.jetzt());
    }
    RivurKnopf::paintEvent(e);
}

// ---- ModusKarte

QString ModusKarte::symbol(const QString& fuer) {
    // Built once, on the first call. A mode that the table does not know gets "sparkles", so a new
    // catalogue entry still has a symbol.
    static const QHash<QString, QString> tabelle{
        {QStringLiteral("auto_enhance"), QStringLiteral("wand.and.sparkles")},
        {QStringLiteral("declutter"), QStringLiteral("shippingbox")},
        {QStringLiteral("remove_furniture"), QStringLiteral("square.dashed")},
        {QStringLiteral("add_furniture"), QStringLiteral("sofa.fill")},
        {QStringLiteral("stage_living"), QStringLiteral("sofa")},
        {QStringLiteral("stage_bedroom"), QStringLiteral("bed.double")},
        {QStringLiteral("stage_kitchen"), QStringLiteral("fork.knife")},
        {QStringLiteral("stage_office"), QStringLiteral("desktopcomputer")},
        {QStringLiteral("sky_replace"), QStringLiteral("sun.max")},
        {QStringLiteral("twilight"), QStringLiteral("moon.stars")},
        {QStringLiteral("grundriss_neu"), QStringLiteral("pencil.and.ruler")},
        {QStringLiteral("grundriss_bemasst"), QStringLiteral("ruler")},
        {QStringLiteral("grundriss_3d"), QStringLiteral("cube")},
    };
    return tabelle.value(fuer, QStringLiteral("sparkles"));
}

// `modus` is moved into m_modus, so everything below reads the member; the parameter is spent.
ModusKarte::ModusKarte(Katalog::BildKiKatalog::Modus modus, QWidget* eltern)
    : QAbstractButton(eltern), m_modus(std::move(modus)) {
    setObjectName(QStringLiteral("bildKiModus-") + m_modus.modus);
    // The button's own text is not painted, because paintEvent does not call the base class; the
    // title label below shows it.
    setText(m_modus.titel);
    setAccessibleName(m_modus.titel);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(84);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* r = new QHBoxLayout(this);
    r->setContentsMargins(12, 12, 12, 12);
    r->setSpacing(12);
    m_symbol = new QLabel(this);
    m_symbol->setFixedSize(28, 28);
    m_symbol->setAlignment(Qt::AlignCenter);
    r->addWidget(m_symbol, 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    auto* titel = zeile(m_modus.titel, kleinMittel, RivurFarbe::text, this);
    titel->setObjectName(QStringLiteral("bildKiModusTitel"));
    spalte->addWidget(titel);
    m_text = zeile(m_modus.text, RivurSchrift::fussnote, RivurFarbe::textLeise, this);
    m_text->setObjectName(QStringLiteral("bildKiModusText"));
    // At most three lines.
    m_text->setMaximumHeight(3 * QFontMetrics(RivurSchrift::fussnote()).lineSpacing());
    spalte->addWidget(m_text);
    spalte->addStretch(1);
    r->addLayout(spalte, 1);
    symbolSetzen(m_symbol, symbol(m_modus.modus), RivurFarbe::gold.jetzt(), 17);
    // The texts inside take their own colours: children of a button would draw in ButtonText.
    setBackgroundRole(QPalette::Window);
}

// `aus` holds the reason why the mode cannot be used, and no value means it can. A reason takes
// the place of the description in the warning colour and disables the card; when it goes, the
// description returns from m_modus. An empty string still counts as a reason, since the test is
// for presence. An unchanged value returns at once, so repeated updates cost no repaint.
void ModusKarte::setzeAus(const std::optional<QString>& aus) {
    if (aus == m_aus) return;
    m_aus = aus;
    m_text->setText(aus ? *aus : m_modus.text);
    m_text->setzeFarbe(aus ? RivurFarbe::warnung : RivurFarbe::textLeise);
    setEnabled(!aus);
    update();
}

// The width is a fixed wish, while the height follows the wrapped texts and does not fall below
// the minimum of 84.
QSize ModusKarte::sizeHint() const { return {260, std::max(84, layout()->sizeHint().height())}; }

void ModusKarte::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    // The gold is part of the pixmap, so the symbol has to be drawn anew when the appearance
    // changes.
    if (Darstellung::istWechsel(e)) symbolSetzen(m_symbol, symbol(m_modus.modus), RivurFarbe::gold.jetzt(), 17);
}

void ModusKarte::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    // 0.6 for a mode that is unavailable, 0.85 while pressed. This fades just what is painted
    // here; the labels are child widgets, paint themselves and keep their strength.
    const double deckkraft = (m_aus ? 0.6 : 1.0) * (isDown() ? 0.85 : 1.0);
    maler.setOpacity(deckkraft);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    umrandetFuellen(maler, form, RivurFarbe::karte.jetzt());
    QPainterPath feld;
    // The tinted square behind the symbol takes its place from the label's geometry, so it moves
    // along when the layout does.
    feld.addRoundedRect(QRectF(m_symbol->geometry()), 8, 8);
    maler.fillPath(feld, RivurFarbe::gold.mit(0.12));
    // The ring lies inside the card over its fill, at full strength whatever the card's dimming.
    if (zeigtFokusRing(this)) {
        maler.setOpacity(1);
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);
        fokusRingMalen(maler, ring);
    }
}

// ---- KartenRaster

KartenRaster::KartenRaster(QWidget* eltern) : QWidget(eltern), m_gitter(new QGridLayout(this)) {
    m_gitter->setContentsMargins(0, 0, 0, 0);
    m_gitter->setHorizontalSpacing(8);
    m_gitter->setVerticalSpacing(8);
    // One column until the first resize tells how many fit.
    ordnen(1);
}

void KartenRaster::hinzufuegen(QWidget* karte) {
    // The grid becomes the card's parent, so Qt deletes the card together with it.
    karte->setParent(this);
    // Columns share the width evenly whatever a card's own text asks for.
    karte->setSizePolicy(QSizePolicy::Ignored, karte->sizePolicy().verticalPolicy());
    m_karten.append(karte);
    const int s = m_spalten;
    // Zero is a count that ordnen() cannot hold, as it raises its argument to at least 1. Setting
    // it makes the next call go past the "nothing changed" return, so the new card is placed
    // although the number of columns stays the same.
    m_spalten = 0;
    ordnen(s);
}

// Takes all cards out of the grid and puts them back row by row in the order they were added. With
// three columns, the fifth card (index 4) lands in row 4 / 3 = 1, column 4 % 3 = 1. The cards
// themselves are kept, since removeWidget does not delete them.
void KartenRaster::ordnen(int spalten) {
    spalten = std::max(1, spalten);
    if (spalten == m_spalten) return;
    m_spalten = spalten;
    for (QWidget* k : m_karten) m_gitter->removeWidget(k);
    // QGridLayout does not shrink its column count. Without this reset, going from three columns
    // to two would leave the empty third one its stretch, and a third of the width would stay
    // blank.
    for (int i = 0; i < m_gitter->columnCount(); ++i) m_gitter->setColumnStretch(i, 0);
    for (int i = 0; i < m_karten.size(); ++i) m_gitter->addWidget(m_karten[i], i / spalten, i % spalten);
    for (int i = 0; i < spalten; ++i) m_gitter->setColumnStretch(i, 1);
}

void KartenRaster::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // n columns of at least 220 with gaps of 8 need n * 228 - 8, hence the 8 added to the width. A
    // width of 676 gives 684 / 228 = 3 columns and 675 gives 2. Below 220 the result is 0, which
    // ordnen() raises to 1.
    ordnen((width() + 8) / (220 + 8));
}

// ---- ModusWahl

namespace {

// The wish's send button: an arrow on a gold field.

}  // namespace

ModusWahl::ModusWahl(BildKiModell& modell, Uhr& uhr, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("bildKiWahl"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(16);
    spalte->addWidget(zeile(m_modell.untertitel(), RivurSchrift::klein, RivurFarbe::textLeise, this));

    // Makes a card, connects it and enters it in m_karten, through which aktualisieren() reaches
    // it. The click handler holds its own copy of the mode's key, because `m` refers to a list
    // element that need not exist any more when the click comes.
    const auto karte = [this](const Katalog::BildKiKatalog::Modus& m, QWidget* eltern) {
        auto* k = new ModusKarte(m, eltern);
        const QString modus = m.modus;
        connect(k, &QAbstractButton::clicked, this, [this, modus] { m_modell.starten(modus); });
        m_karten.append(k);
        return k;
    };
    const Katalog& katalog = m_modell.katalog();
    // A photo gets its modes in titled groups, a floor plan gets one plain list with the check box
    // for notes below it. m_vermerk is created in the second case alone, so other methods have to
    // test it.
    if (!m_modell.eingang().grundriss) {
        const auto modi = BildKiRegeln::modi(false, katalog);
        for (const auto& g : BildKiRegeln::gruppen(false, katalog)) {
            // The own wish has its field below; a card for it would show it twice.
            const auto zeigen = [&](const Katalog::BildKiKatalog::Modus& m) {
                return m.gruppe == g.wert && m.modus != BildKiRegeln::wunschModus;
            };
            // A group without a card to show is left out with its heading, for instance one whose
            // single mode is the own wish.
            if (std::none_of(modi.cbegin(), modi.cend(), zeigen)) continue;
            auto* block = new QWidget(this);
            block->setObjectName(QStringLiteral("bildKiGruppe-") + g.wert);
            auto* b = new QVBoxLayout(block);
            b->setContentsMargins(0, 0, 0, 0);
            b->setSpacing(8);
            b->addWidget(zeile(Beschriftung::gross(g.titel), fussnoteMittel, RivurFarbe::textLeise, block));
            auto* raster = new KartenRaster(block);
            for (const auto& m : modi)
                if (zeigen(m)) raster->hinzufuegen(karte(m, raster));
            b->addWidget(raster);
            spalte->addWidget(block);
        }
    } else {
        auto* plaene = new QWidget(this);
        auto* p = new QVBoxLayout(plaene);
        p->setContentsMargins(0, 0, 0, 0);
        p->setSpacing(8);
        // Plan modes stand one below the other at full width, without a KartenRaster.
        for (const auto& m : m_modell.planModi()) p->addWidget(karte(m, plaene));
        spalte->addWidget(plaene);

        auto* rahmen = new Karte(16, 0, this);
        auto* r = new QHBoxLayout(rahmen);
        r->setContentsMargins(12, 12, 12, 12);
        r->setSpacing(8);
        m_vermerk = new QCheckBox(rahmen);
        m_vermerk->setObjectName(QStringLiteral("bildKiVermerk"));
        alsHaken(m_vermerk);
        const QString titel =
            m_modell.text(QStringLiteral("planVermerk"), QStringLiteral("Vermerke aus dem Original übernehmen"));
        m_vermerk->setAccessibleName(titel);
        r->addWidget(m_vermerk, 0, Qt::AlignTop);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        auto* t = zeile(titel, kleinMittel, RivurFarbe::text, rahmen);
        t->setBuddy(m_vermerk);
        texte->addWidget(t);
        const QString hinweis = m_modell.text(QStringLiteral("planVermerkHint"));
        // The hint has no fallback text, so an empty one adds no line and no gap.
        if (!hinweis.isEmpty()) texte->addWidget(zeile(hinweis, RivurSchrift::fussnote, RivurFarbe::textLeise, rahmen));
        r->addLayout(texte, 1);
        // Reports the user's tick to the model; aktualisieren() brings the model's value back with
        // signals blocked.
        connect(m_vermerk, &QCheckBox::toggled, this, [this](bool an) { m_modell.setzeVermerk(an); });
        spalte->addWidget(rahmen);
    }

    // The custom wish.
    auto* wunschBlock = new QWidget(this);
    auto* w = new QVBoxLayout(wunschBlock);
    w->setContentsMargins(0, 0, 0, 0);
    w->setSpacing(8);
    w->addWidget(
        zeile(Beschriftung::gross(m_modell.text(QStringLiteral("customPromptLabel"), QStringLiteral("Eigener Wunsch"))),
              fussnoteMittel, RivurFarbe::textLeise, wunschBlock));
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(8);
    m_wunsch = new QPlainTextEdit(wunschBlock);
    m_wunsch->setObjectName(QStringLiteral("bildKiWunsch"));
    m_wunsch->setPlaceholderText(m_modell.text(QStringLiteral("customPromptPlaceholder")));
    m_wunsch->setFont(RivurSchrift::text());
    // Tab moves on to the send button instead of entering a tab character in the wish.
    m_wunsch->setTabChangesFocus(true);
    // The stored wish is filled in before textChanged is connected below, so loading it does not
    // write it back to the model. aktualisieren() does not touch this field, which leaves the
    // cursor alone while the user types.
    m_wunsch->setPlainText(m_modell.wunsch());
    // Lets eventFilter() see a key press before the editor turns it into a line break.
    m_wunsch->installEventFilter(this);
    // One to four lines, without a scroll bar until the text is longer.
    wachsendeZeilen(m_wunsch, 1, 4);
    connect(m_wunsch, &QPlainTextEdit::textChanged, this, [this] { m_modell.setzeWunsch(m_wunsch->toPlainText()); });
    reihe->addWidget(m_wunsch, 1, Qt::AlignBottom);
    // The prominent bordered button, gold, with the arrow.
    auto* senden = new RivurKnopf(RivurKnopf::Stil::druck, QString(), uhr, wunschBlock);
    senden->setzeSymbol(QStringLiteral("arrow.up"));
    knopfStil(senden, KnopfArt::umrandetBetont);
    m_senden = senden;
    m_senden->setObjectName(QStringLiteral("bildKiSenden"));
    // The button shows an arrow and has no text, so its purpose has to be given as a name.
    knopfBenennen(m_senden, QStringLiteral("Wunsch senden"));
    m_senden->setFixedSize(36, 36);
    connect(m_senden, &QAbstractButton::clicked, this, [this] { m_modell.senden(); });
    reihe->addWidget(m_senden, 0, Qt::AlignBottom);
    w->addLayout(reihe);
    spalte->addWidget(wunschBlock);

    // Decided once, at construction: aktualisieren() neither adds nor removes this button.
    if (m_modell.zumOriginalSichtbar()) {
        auto* zurueck =
            new RandKnopf(QStringLiteral("Zurück aufs Original"), QStringLiteral("arrow.uturn.backward"), uhr, this);
        zurueck->setObjectName(QStringLiteral("bildKiOriginal"));
        connect(zurueck, &QAbstractButton::clicked, this, [this] { m_modell.zumOriginal(); });
        spalte->addWidget(zurueck, 0, Qt::AlignLeading);
    }
    // Has to come last, as it uses m_senden and walks through the cards made above.
    aktualisieren();
}

// Return and the keypad's Enter send the wish, while Shift with either goes through to the editor
// and starts a new line. Returning true swallows the key; otherwise the editor would also insert a
// line break.
bool ModusWahl::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == m_wunsch && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            m_modell.senden();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

void ModusWahl::aktualisieren() {
    // Locks or frees the view as a whole. A card or button that was disabled by itself stays
    // disabled when the view is freed, so the single states set below hold in both cases.
    setEnabled(m_modell.wahlFrei());
    for (ModusKarte* k : m_karten) k->setzeAus(m_modell.aus(k->modus().modus));
    if (m_vermerk) {
        // Without the blocker, setChecked would emit toggled and the model would be told its own
        // value as if the user had chosen it.
        const QSignalBlocker still(m_vermerk);
        m_vermerk->setChecked(m_modell.vermerk());
    }
    m_senden->setEnabled(m_modell.sendenFrei());
}

// ---- EntfernenCheckliste

namespace {

// One object of the checklist: the whole row takes the click.
class ObjektZeile : public QAbstractButton {
public:
    ObjektZeile(const Bildbefund::Objekt& o, const Katalog& katalog, QWidget* eltern) : QAbstractButton(eltern) {
        // The id behind this prefix is read back by EntfernenCheckliste::aktualisieren(), which
        // cuts the prefix off again. Both places must use the same prefix, or no row would find
        // its tick.
        setObjectName(QStringLiteral("bildKiObjekt-") + o.id);
        setCheckable(true);
        // Text and accessible name carry the object's name although the row does not paint them;
        // the labels below show it.
        setText(o.bezeichnung);
        setAccessibleName(o.bezeichnung);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(44);
        // Icon and texts top-aligned to each other, together centred in a row taller than they
        // are (a single line in the 44-pt row).
        auto* mitte = new QVBoxLayout(this);
        mitte->setContentsMargins(8, 4, 8, 4);
        mitte->setSpacing(0);
        mitte->addStretch(1);
        auto* r = new QHBoxLayout;
        r->setSpacing(12);
        mitte->addLayout(r);
        mitte->addStretch(1);
        m_haken = new QLabel(this);
        m_haken->setFixedSize(20, 20);
        r->addWidget(m_haken, 0, Qt::AlignTop);
        auto* spalte = new QVBoxLayout;
        spalte->setSpacing(2);
        // Name and place as one plain line, so a long place wraps with the name.
        spalte->addWidget(zeile(o.ort.isEmpty() ? o.bezeichnung : o.bezeichnung + QStringLiteral(" · ") + o.ort,
                                RivurSchrift::klein, RivurFarbe::text, this));
        if (!o.begruendung.isEmpty())
            spalte->addWidget(zeile(o.begruendung, RivurSchrift::fussnote, RivurFarbe::textLeise, this));
        // This test and the next are independent, so an uncertain find that is also a defect shows
        // both warnings.
        if (o.unsicher(katalog))
            spalte->addWidget(zeile(QStringLiteral("Unsicher, darum nicht vorangehakt"), RivurSchrift::fussnote,
                                    RivurFarbe::warnung, this)
                                  ->benannt(QStringLiteral("bildKiUnsicher-") + o.id));
        if (o.art == QLatin1String("mangel"))
            spalte->addWidget(symbolZeile(QStringLiteral("exclamationmark.triangle"),
                                          QStringLiteral("Baulicher Mangel: Wegretuschieren kann als Täuschung gelten"),
                                          RivurSchrift::fussnote, RivurFarbe::warnung, this));
        r->addLayout(spalte, 1);
        // Draws the empty circle of a fresh row. checkStateSet() has not run at this point, so the
        // label would otherwise stay blank.
        hakenSetzen();
        // The texts inside take their own colours (amber for an uncertain find), not ButtonText.
        setBackgroundRole(QPalette::Window);
    }

protected:
    // Also when the tick is set with signals blocked.
    void checkStateSet() override {
        hakenSetzen();
        update();
    }
    void nextCheckState() override {
        // During a click QAbstractButton changes the state without calling checkStateSet(), so it
        // is called here. Without it the row would keep its old symbol after a click.
        QAbstractButton::nextCheckState();
        checkStateSet();
    }
    void paintEvent(QPaintEvent*) override {
        // An unticked row paints nothing of its own and the card behind it shows through; a ticked
        // one gets a faint gold ground.
        if (!isChecked()) return;
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()), 10, 10);
        maler.fillPath(form, RivurFarbe::gold.mit(0.08));
    }
    void changeEvent(QEvent* e) override {
        QAbstractButton::changeEvent(e);
        // The tick's colour is fixed in its pixmap, so it is drawn again for the new appearance.
        if (Darstellung::istWechsel(e)) hakenSetzen();
    }

private:
    void hakenSetzen() {
        symbolSetzen(m_haken, isChecked() ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                     (isChecked() ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt(), 19);
    }
    QLabel* m_haken;
};

}  // namespace

// The label for the main button: 0 gives "Ohne Entfernen bearbeiten", 1 gives "1 Objekt entfernen"
// and 3 gives "3 Objekte entfernen". Nothing ticked is a valid choice, so the button then offers
// to go on without removing.
QString EntfernenCheckliste::knopfText(qsizetype anzahl) {
    if (anzahl <= 0) return QStringLiteral("Ohne Entfernen bearbeiten");
    return QString::number(anzahl) + (anzahl == 1 ? QStringLiteral(" Objekt") : QStringLiteral(" Objekte")) +
           QStringLiteral(" entfernen");
}

EntfernenCheckliste::EntfernenCheckliste(BildKiModell& modell, const Bildbefund& befund, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("bildKiCheckliste"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* karte = new Karte(16, 0, this);
    aussen->addWidget(karte);
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(12);
    const Katalog& katalog = m_modell.katalog();

    // `befund` is read during construction and not kept. The rows hold copies of what they need,
    // so another finding calls for a new checklist.
    if (!befund.entfernbareObjekte().isEmpty()) {
        spalte->addWidget(symbolZeile(QStringLiteral("sparkles"), QStringLiteral("Das würde ich entfernen"),
                                      RivurSchrift::textBetont, RivurFarbe::text, karte));
        for (const auto& [titel, objekte] : befund.gruppen(katalog)) {
            auto* gruppe = new QVBoxLayout;
            gruppe->setSpacing(4);
            gruppe->addWidget(zeile(Beschriftung::gross(titel), fussnoteMittel, RivurFarbe::textLeise, karte));
            for (const auto& o : objekte) {
                auto* z = new ObjektZeile(o, katalog, karte);
                const QString id = o.id;
                // Connected to clicked, which setChecked does not emit, so this runs for a click
                // and not for an update. The row has already flipped itself by then; the model
                // flips its own selection by id, and aktualisieren() later sets the row to what
                // the model holds.
                connect(z, &QAbstractButton::clicked, this, [this, id] { m_modell.umschalten(id); });
                m_zeilen.append(z);
                gruppe->addWidget(z);
            }
            spalte->addLayout(gruppe);
        }
    } else {
        spalte->addWidget(zeile(QStringLiteral("Ich habe nichts gefunden, was sich wegräumen ließe. Im Bild steht nur "
                                               "fest Verbautes."),
                                RivurSchrift::klein, RivurFarbe::text, karte)
                              ->benannt(QStringLiteral("bildKiNichts")));
    }

    // Objects that stay are listed by name on a single line and have no row to tick, so they
    // cannot enter the selection from here.
    const QList<Bildbefund::Objekt> fest = befund.festeObjekte();
    if (!fest.isEmpty()) {
        spalte->addWidget(new Haarlinie(Qt::Horizontal, karte));
        auto* bleibt = new QVBoxLayout;
        bleibt->setSpacing(4);
        bleibt->addWidget(symbolZeile(QStringLiteral("lock.fill"), QStringLiteral("Bleibt erhalten"), fussnoteMittel,
                                      RivurFarbe::textLeise, karte));
        QStringList namen;
        for (const auto& o : fest) namen.append(o.bezeichnung);
        bleibt->addWidget(zeile(namen.join(QStringLiteral(" · ")), RivurSchrift::fussnote, RivurFarbe::textLeise, karte)
                              ->benannt(QStringLiteral("bildKiBleibt")));
        spalte->addLayout(bleibt);
    }

    auto* aktionen = new QHBoxLayout;
    auto* zurueck = new RandKnopf(QStringLiteral("Zurück"), QString(), uhr, karte);
    zurueck->setObjectName(QStringLiteral("bildKiZurueck"));
    connect(zurueck, &QAbstractButton::clicked, this, [this] { m_modell.zurueck(); });
    aktionen->addWidget(zurueck, 0, Qt::AlignVCenter);
    aktionen->addSpacing(8);
    aktionen->addStretch(1);
    // Created without a text, because aktualisieren() at the end writes the label with the current
    // count.
    m_los = new RivurKnopf(RivurKnopf::Stil::haupt, QString(), uhr, karte);
    m_los->setObjectName(QStringLiteral("bildKiLos"));
    m_los->setzeSymbol(QStringLiteral("sparkles"));
    connect(m_los, &QAbstractButton::clicked, this, [this] { m_modell.verarbeiten(); });
    aktionen->addWidget(m_los, 1, Qt::AlignVCenter);
    spalte->addLayout(aktionen);
    aktualisieren();
}

// Sets each row from the model's selection and then the button's count from the same selection, so
// the two agree.
void EntfernenCheckliste::aktualisieren() {
    for (QAbstractButton* z : m_zeilen) {
        // "bildKiObjekt-a1" yields the id "a1".
        const QString id = z->objectName().mid(QStringLiteral("bildKiObjekt-").size());
        // The tick's symbol still follows: setChecked calls checkStateSet() directly, and that is
        // no signal.
        const QSignalBlocker still(z);
        z->setChecked(m_modell.auswahl().contains(id));
    }
    m_los->setText(knopfText(m_modell.auswahl().size()));
    // The text's width changes with the count, so the layout has to ask for the button's size
    // again.
    m_los->updateGeometry();
}

// ---- PruefZeile

QString PruefZeile::ueberschrift(const BildKiErgebnis::Pruefung& p, bool dreiD,
                                 const std::optional<KatalogBildKi>& katalog) {
    // `ersatz` stands in when there is no catalogue at all. With a catalogue, its answer is used
    // as it comes, even for an entry it does not fill.
    const auto text = [&](const QString& schluessel, const QString& ersatz) {
        return katalog ? katalog->text(schluessel) : ersatz;
    };
    // Deviations come before every other case. With 2 deviations and angaben() of 14 the fallback
    // reads "2 von 14 Angaben weichen ab:".
    if (!p.ok)
        return text(QStringLiteral("planCheckDiff"), QStringLiteral("{n} von {m} Angaben weichen ab:"))
            .replace(QStringLiteral("{n}"), QString::number(p.abweichungen.size()))
            .replace(QStringLiteral("{m}"), QString::number(p.angaben()));
    // Asked before the count, because the constructor lists the hints right under this heading. A
    // check with 12 matching entries and one hint therefore gets the hint heading and not "Alle 12
    // Angaben übernommen."
    if (p.hinweise && !p.hinweise->isEmpty())
        return text(QStringLiteral("planCheck3dHint"),
                    QStringLiteral("Zur Veranschaulichung eingerichtet. Im Vergleich mit dem Original fällt auf:"));
    // Zero is left to the cases below, since "Alle 0 Angaben übernommen." would claim a check that
    // compared nothing.
    if (p.geprueft != 0)
        return text(QStringLiteral("planCheckOk"), QStringLiteral("Alle {n} Angaben übernommen."))
            .replace(QStringLiteral("{n}"), QString::number(p.geprueft));
    if (dreiD) return text(QStringLiteral("planCheck3d"), QStringLiteral("Mit dem Original verglichen."));
    return text(QStringLiteral("planCheckLeer"), QStringLiteral("Bitte selbst vergleichen."));
}

std::optional<QString> PruefZeile::vermerkText(const BildKiErgebnis::Pruefung& p,
                                               const std::optional<KatalogBildKi>& katalog) {
    // No value when there is no note or its list is empty, so the caller leaves the line out
    // altogether.
    if (!p.vermerk || p.vermerk->texte.isEmpty()) return std::nullopt;
    // Without a catalogue the template is the placeholder alone and the result is the bare list,
    // such as »A«, »B«. With one, the sentence depends on whether the notes were kept or dropped.
    QString vorlage = QStringLiteral("{v}");
    if (katalog)
        vorlage = katalog->text(p.vermerk->behalten ? QStringLiteral("planVermerkKept")
                                                    : QStringLiteral("planVermerkDropped"));
    QStringList liste;
    for (const QString& t : p.vermerk->texte) liste.append(QStringLiteral("»") + t + QStringLiteral("«"));
    return vorlage.replace(QStringLiteral("{v}"), liste.join(QStringLiteral(", ")));
}

// Shows six deviations at most and sums up the rest: 6 give six lines, 8 give six lines and "+ 2
// weitere".
QStringList PruefZeile::abweichungsZeilen(const BildKiErgebnis::Pruefung& p) {
    QStringList l;
    for (qsizetype i = 0; i < std::min<qsizetype>(6, p.abweichungen.size()); ++i)
        l.append(QStringLiteral("· ") + p.abweichungen[i].text);
    if (p.abweichungen.size() > 6)
        l.append(QStringLiteral("+ ") + QString::number(p.abweichungen.size() - 6) + QStringLiteral(" weitere"));
    return l;
}

PruefZeile::PruefZeile(const BildKiErgebnis::Pruefung& p, bool dreiD, const std::optional<KatalogBildKi>& katalog,
                       std::function<bool()> gesehen, std::function<void(bool)> setzen, QWidget* eltern)
    : QWidget(eltern), m_ok(p.ok), m_gesehen(std::move(gesehen)) {
    setObjectName(QStringLiteral("bildKiPruefung"));
    auto* spalte = new QVBoxLayout(this);
    const QString kopf = ueberschrift(p, dreiD, katalog);
    const std::optional<QString> vermerk = vermerkText(p, katalog);
    // A passed check is quiet information: heading, hints and note without a frame. It returns
    // before the box is made, as there is nothing to confirm, and aktualisieren() and paintEvent()
    // rely on that split.
    if (p.ok) {
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(4);
        spalte->addWidget(symbolZeile(QStringLiteral("text.viewfinder"), kopf, RivurSchrift::fussnote,
                                      RivurFarbe::textLeise, this, QStringLiteral("bildKiPruefKopf")));
        // A missing list and an empty one come out the same here, so the loop needs no second
        // test.
        const QList<BildKiErgebnis::Pruefung::Abweichung> hinweise = p.hinweise.value_or(decltype(hinweise){});
        // Hints also end after six, but without a closing line that counts the rest.
        for (qsizetype i = 0; i < std::min<qsizetype>(6, hinweise.size()); ++i) {
            auto* h =
                zeile(QStringLiteral("· ") + hinweise[i].text, RivurSchrift::fussnote, RivurFarbe::textLeise, this);
            h->setContentsMargins(24, 0, 0, 0);
            spalte->addWidget(h);
        }
        if (vermerk) {
            auto* v = zeile(*vermerk, RivurSchrift::fussnote, RivurFarbe::textLeise, this);
            v->setObjectName(QStringLiteral("bildKiVermerkText"));
            v->setContentsMargins(24, 0, 0, 0);
            spalte->addWidget(v);
        }
        return;
    }
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(8);
    spalte->addWidget(symbolZeile(QStringLiteral("exclamationmark.triangle"), kopf, fussnoteMittel, RivurFarbe::text,
                                  this, QStringLiteral("bildKiPruefKopf")));
    auto* liste = new QVBoxLayout;
    liste->setSpacing(2);
    for (const QString& z : abweichungsZeilen(p))
        liste->addWidget(zeile(z, RivurSchrift::fussnote, RivurFarbe::textLeise, this));
    if (vermerk)
        liste->addWidget(zeile(*vermerk, RivurSchrift::fussnote, RivurFarbe::textLeise, this)
                             ->benannt(QStringLiteral("bildKiVermerkText")));
    spalte->addLayout(liste);
    m_box = new QCheckBox(katalog ? katalog->text(QStringLiteral("planConfirm"))
                                  : QStringLiteral("Abweichungen gesehen, trotzdem übernehmen"),
                          this);
    m_box->setObjectName(QStringLiteral("bildKiGesehen"));
    alsHaken(m_box);
    m_box->setFont(RivurSchrift::fussnote());
    // The box does not hold the decision. A tick goes out through `setzen` and its state comes
    // back through m_gesehen in aktualisieren(). The callback is moved into the connection, so the
    // parameter must not be used after this.
    connect(m_box, &QCheckBox::toggled, this, [setzen = std::move(setzen)](bool an) { setzen(an); });
    spalte->addWidget(m_box);
    aktualisieren();
}

void PruefZeile::aktualisieren() {
    // A passed check has no box.
    if (!m_box) return;
    // Keeps setChecked from calling `setzen` with the value that was just read.
    const QSignalBlocker still(m_box);
    m_box->setChecked(m_gesehen());
}

void PruefZeile::paintEvent(QPaintEvent*) {
    // The tinted ground marks deviations; a passed check stays on the plain background.
    if (m_ok) return;
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()), 10, 10);
    maler.fillPath(form, RivurFarbe::warnung.mit(0.12));
}

// ---- WarnZeile

WarnZeile::WarnZeile(const QString& text, const Farbe& farbe, QWidget* eltern) : QWidget(eltern), m_farbe(farbe) {
    // The colour passed in tints the ground in paintEvent, while symbol and text use the normal
    // text colour for both kinds of warning.
    auto* r = new QVBoxLayout(this);
    r->setContentsMargins(12, 12, 12, 12);
    r->addWidget(
        symbolZeile(QStringLiteral("exclamationmark.triangle"), text, RivurSchrift::fussnote, RivurFarbe::text, this));
}

void WarnZeile::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()), 10, 10);
    maler.fillPath(form, m_farbe.mit(0.12));
}

// ---- ErgebnisAnsicht

ErgebnisAnsicht::ErgebnisAnsicht(BildKiModell& modell, const BildKiErgebnis& ergebnis, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_ergebnis(ergebnis) {
    setObjectName(QStringLiteral("bildKiErgebnis"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    const bool dreiD = BildKiModell::istDreiD(m_ergebnis);

    if (m_ergebnis.pruefung) {
        // The two callbacks are stored in the check row and could be called after the model is
        // gone. The QPointer turns null then: the question is answered with "not seen" and a tick
        // does nothing.
        QPointer<BildKiModell> m(&m_modell);
        m_pruefung = new PruefZeile(
            *m_ergebnis.pruefung, dreiD, m_modell.katalog().bildKi, [m] { return m && m->gesehen(); },
            [m](bool an) {
                if (m) m->setzeGesehen(an);
            },
            this);
        spalte->addWidget(m_pruefung);
    }
    // The model decides for this result whether a repair is offered. The hint under the button is
    // left out when its text is empty.
    if (m_modell.nachbessernSichtbar(m_ergebnis)) {
        auto* block = new QVBoxLayout;
        block->setSpacing(4);
        auto* fix = new RandKnopf(m_modell.text(QStringLiteral("planFix"), QStringLiteral("Nachbessern")),
                                  QStringLiteral("wand.and.sparkles"), uhr, this);
        fix->setObjectName(QStringLiteral("bildKiNachbessern"));
        connect(fix, &QAbstractButton::clicked, this, [this] { m_modell.nachbessern(); });
        block->addWidget(fix, 0, Qt::AlignLeading);
        const QString hinweis = m_modell.text(QStringLiteral("planFixHint"));
        if (!hinweis.isEmpty()) block->addWidget(zeile(hinweis, RivurSchrift::fussnote, RivurFarbe::textLeise, this));
        spalte->addLayout(block);
    }
    // This warning and the next are independent and can both appear; each is added just when the
    // model returns a text.
    if (const auto t = BildKiModell::nachkontrolleText(m_ergebnis))
        spalte->addWidget(new WarnZeile(*t, RivurFarbe::fehler, this));
    if (const auto t = m_modell.aufloesungText(m_ergebnis)) {
        auto* w = new WarnZeile(*t, RivurFarbe::warnung, this);
        w->setObjectName(QStringLiteral("bildKiAufloesung"));
        spalte->addWidget(w);
    }
    const QString hinweis = m_modell.hinweisText(m_ergebnis);
    if (!hinweis.isEmpty())
        spalte->addWidget(zeile(hinweis, RivurSchrift::fussnote, RivurFarbe::textLeise, this)
                              ->benannt(QStringLiteral("bildKiHinweis")));

    // A QBoxLayout rather than a QHBoxLayout, because resizeEvent() turns its direction.
    m_aktionen = new QBoxLayout(QBoxLayout::LeftToRight);
    m_aktionen->setSpacing(12);
    m_anders = new RandKnopf(QStringLiteral("Anders versuchen"), QStringLiteral("arrow.counterclockwise"), uhr, this);
    m_anders->setObjectName(QStringLiteral("bildKiAnders"));
    connect(m_anders, &QAbstractButton::clicked, this, [this] { m_modell.andersVersuchen(); });
    m_uebernehmen = new RivurKnopf(RivurKnopf::Stil::haupt, m_modell.uebernehmenText(m_ergebnis), uhr, this);
    m_uebernehmen->setObjectName(QStringLiteral("bildKiUebernehmen"));
    // A plus for a 3D result, a check mark for the others; the wording itself comes from the
    // model.
    m_uebernehmen->setzeSymbol(dreiD ? QStringLiteral("plus") : QStringLiteral("checkmark"));
    connect(m_uebernehmen, &QAbstractButton::clicked, this, [this] { m_modell.uebernehmen(); });
    m_aktionen->addWidget(m_anders, 0, Qt::AlignVCenter);
    m_aktionen->addWidget(m_uebernehmen, 1, Qt::AlignVCenter);
    spalte->addLayout(m_aktionen);
    aktualisieren();
}

void ErgebnisAnsicht::aktualisieren() {
    // Whether the result may be taken over is the model's decision. A tick in the check row goes
    // to the model and does not free this button by itself, so this method has to run after it.
    m_uebernehmen->setEnabled(!m_modell.gesperrt(m_ergebnis));
    if (m_pruefung) m_pruefung->aktualisieren();
}

void ErgebnisAnsicht::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A row when both fit, else the take-over on top at full width.
    const int noetig = m_anders->sizeHint().width() + 12 + m_uebernehmen->sizeHint().width();
    const bool eng = width() < noetig;
    const auto richtung = eng ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Most steps of a resize do not cross the limit, and the buttons are then left in place.
    if (m_aktionen->direction() == richtung) return;
    // Turning the direction alone would keep the order, but stacked the take-over comes first and
    // in a row it comes last. Both are therefore taken out and added anew; they remain children of
    // this view meanwhile.
    m_aktionen->removeWidget(m_anders);
    m_aktionen->removeWidget(m_uebernehmen);
    m_aktionen->setDirection(richtung);
    m_aktionen->setSpacing(eng ? 8 : 12);
    if (eng) {
        // Added without an alignment, so it fills the full width; the other button keeps its own
        // width at the leading edge.
        m_aktionen->addWidget(m_uebernehmen);
        m_aktionen->addWidget(m_anders, 0, Qt::AlignLeading);
    } else {
        m_aktionen->addWidget(m_anders, 0, Qt::AlignVCenter);
        m_aktionen->addWidget(m_uebernehmen, 1, Qt::AlignVCenter);
    }
}
