/*
 * Builds the card's widgets from the model and rebuilds them from scratch each time the model
 * emits geaendert. A click goes straight back into the model, whose signal then leads to the next
 * rebuild, so the card keeps no state of its own about entries. Click handlers hold copies of
 * their entry, value or section instead of a row index, because indexes shift as soon as an entry
 * is settled.
 */
#include "bereiche/objekte/ImportPruefKarte.h"

#include "bereiche/objekte/ImportPruefKarteModell.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Umbruch.h"
#include "design/Werkzeugknopf.h"
#include "design/Knopfname.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name = {}) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    b->setWordWrap(true);
    // Questions, readings and error messages come from data; as plain text, any markup in them is
    // shown literally instead of being rendered.
    b->setTextFormat(Qt::PlainText);
    if (!name.isEmpty()) b->setObjectName(name);
    return b;
}

// A bordered choice: its label in the tint on a rounded field of the tint at low opacity, so
// readings, "Stimmt so" and the way to edit stand apart from one another.
class Randknopf final : public QAbstractButton {
public:
    // The full label is also the accessible name, because painting may cut the visible one short.
    Randknopf(const QString& text, const Farbe& ton, QWidget* eltern) : QAbstractButton(eltern), m_ton(ton) {
        setText(text);
        QFont f = RivurSchrift::klein();
        f.setWeight(RivurSchrift::gewicht(QFont::Medium));
        setFont(f);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(text);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        // Leaves 24 pixels beside the label while painting reserves only 16, so a button at its
        // hinted width never elides. A label 80 wide gives 104, of which 88 are available to the
        // text. The height is at least 32: a font height of 16 gives 30 and is raised, one of 20
        // gives 34.
        return {fm.horizontalAdvance(text()) + 24, std::max(32, fm.height() + 14)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The tint is resolved at each paint and not stored as a colour, so a repaint picks up the
        // value valid then.
        QColor grund = m_ton.jetzt();
        grund.setAlphaF(isDown() ? 0.24 : 0.14);
        p.setPen(Qt::NoPen);
        p.setBrush(grund);
        p.drawRoundedRect(r, 8, 8);
        // Disabled, only the label turns pale; the field behind it keeps the tint.
        p.setPen(isEnabled() ? m_ton.jetzt() : RivurFarbe::textBlass.jetzt());
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width() - 16));
    }

private:
    Farbe m_ton;
};
}  // namespace

// The model is held by reference and has to outlive the card. The edit callback may be empty,
// which is checked at the click. The signal covers later changes only, hence the direct call of
// aufbauen at the end.
ImportPruefKarte::ImportPruefKarte(ImportPruefKarteModell& modell,
                                   std::function<void(const Katalog::ObjektAbschnitt&)> bearbeiten, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_bearbeiten(std::move(bearbeiten)) {
    setObjectName(QStringLiteral("importPruefKarte"));
    m_layout = new QVBoxLayout(this);
    const int rand = int(Abstand::m);
    m_layout->setContentsMargins(rand, rand, rand, rand);
    m_layout->setSpacing(int(Abstand::s));
    connect(&m_modell, &ImportPruefKarteModell::geaendert, this, &ImportPruefKarte::aufbauen);
    aufbauen();
}

void ImportPruefKarte::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of half a pixel centres the one pixel outline on the pixel grid; without it the
    // line would blur over two pixels and be clipped at the edge.
    const QPainterPath form = abgerundet(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::m);
    p.fillPath(form, RivurFarbe::warnung.mit(0.06));
    p.setPen(QPen(RivurFarbe::warnung.mit(0.3), 1));
    p.drawPath(form);
}

void ImportPruefKarte::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The card's colours are looked up while painting, so a new palette needs no more than a
    // repaint.
    if (e->type() == QEvent::PaletteChange) update();
}

void ImportPruefKarte::aufbauen() {
    while (QLayoutItem* alt = m_layout->takeAt(0)) {
        // A rebuild usually starts inside the click of one of these buttons, since the model emits
        // geaendert before erledigen returns. Deleting at once would destroy the sender, and the
        // entry its handler holds, in the middle of that call. The layout item itself belongs to
        // the caller after takeAt and can go immediately.
        if (QWidget* w = alt->widget()) w->deleteLater();
        delete alt;
    }
    setVisible(m_modell.sichtbar());
    if (!m_modell.sichtbar()) return;

    auto* kopf = new QWidget(this);
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(int(Abstand::xs));
    kl->addWidget(new Sinnbild(QStringLiteral("checklist"), 18, RivurFarbe::warnung, kopf), 0, Qt::AlignTop);
    auto* titel = new QWidget(kopf);
    auto* tl = new QVBoxLayout(titel);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(int(Abstand::xxs));
    tl->addWidget(
        text(m_modell.titel(), &RivurSchrift::textBetont, RivurFarbe::text, titel, QStringLiteral("importPruefTitel")));
    tl->addWidget(text(ImportPruefKarteModell::text(QStringLiteral("einleitung")), &RivurSchrift::klein,
                       RivurFarbe::textLeise, titel));
    kl->addWidget(titel, 1);
    m_layout->addWidget(kopf);

    const auto gezeigt = m_modell.gezeigt();
    // Stays null when no row is shown although entries are open, for instance with a catalog limit
    // of 0 and three open entries. The expand button then goes into the card's own layout.
    QVBoxLayout* ll = nullptr;
    if (!gezeigt.isEmpty()) {
        auto* liste = new QWidget(this);
        ll = new QVBoxLayout(liste);
        ll->setContentsMargins(0, 0, 0, 0);
        ll->setSpacing(0);
        for (int i = 0; i < gezeigt.size(); ++i) {
            // A line goes before every row but the first, so three rows get two lines.
            if (i > 0) ll->addWidget(new Haarlinie(Qt::Horizontal, liste));
            // zeile looks its entry up again by index, so the model must not change during this
            // loop.
            ll->addWidget(zeile(i, liste));
        }
        m_layout->addWidget(liste);
    }
    if (const QString umschalten = m_modell.umschaltText(); !umschalten.isEmpty()) {
        auto* knopf = new QPushButton(umschalten, this);
        knopf->setObjectName(QStringLiteral("importPruefAlle"));
        knopf->setAutoDefault(false);
        textKnopf(knopf);
        knopf->setFont(RivurSchrift::klein());
        connect(knopf, &QAbstractButton::clicked, this, [this] { m_modell.umschalten(); });
        // Below the rows it follows the last one directly: that row's inner margin and the text
        // buttons' own room around their labels make the card's spacing there.
        (ll ? ll : m_layout)->addWidget(knopf, 0, Qt::AlignLeft);
    }
    // A failed entry is put back among the open ones before the model signals, so the card is
    // normally visible again when there is a failure to show.
    if (m_modell.meldung())
        m_layout->addWidget(text(*m_modell.meldung(), &RivurSchrift::fussnote, RivurFarbe::fehler, this,
                                 QStringLiteral("importPruefMeldung")));
}

// The index counts within gezeigt() and must be valid there. The caller places the returned row in
// a layout.
QWidget* ImportPruefKarte::zeile(int index, QWidget* eltern) {
    const auto eintrag = m_modell.gezeigt().at(index);
    const QString feldTitel = ImportPruefKarteModell::feldTitel(eintrag.feld);
    // Without a section for the field there is nowhere to edit it: the row then offers neither
    // readings nor the edit button, only dismissing and, for a filled field, confirming.
    const auto abschnitt = Katalog::ObjektAbschnitt::mitFeld(eintrag.feld);
    const bool gefuellt = m_modell.gefuellt(eintrag);

    auto* z = new QWidget(eltern);
    z->setObjectName(QStringLiteral("importPruef-") + eintrag.schluessel);
    auto* zl = new QVBoxLayout(z);
    zl->setContentsMargins(0, int(Abstand::s), 0, int(Abstand::s));
    zl->setSpacing(int(Abstand::xs));

    auto* oben = new QWidget(z);
    auto* ol = new QHBoxLayout(oben);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->setSpacing(int(Abstand::xs));
    auto* spalte = new QWidget(oben);
    auto* sl = new QVBoxLayout(spalte);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(int(Abstand::xxs));
    // The field's title on one line with its state beside it; the state moves below the title
    // only where both do not fit.
    auto* titelZeile = new QWidget(spalte);
    auto* tz = new Umbruch(int(Abstand::xs), int(Abstand::xxs), titelZeile);
    tz->setContentsMargins(0, 0, 0, 0);
    auto* titel =
        text(feldTitel, &RivurSchrift::textBetont, RivurFarbe::text, titelZeile, QStringLiteral("importPruefFeld"));
    // text() switches word wrap on; both labels switch it off again so that Umbruch moves them as
    // whole lines.
    titel->setWordWrap(false);
    tz->addWidget(titel);
    auto* stand = text(m_modell.standText(eintrag), &RivurSchrift::fussnote, RivurFarbe::textBlass, titelZeile);
    stand->setWordWrap(false);
    tz->addWidget(stand);
    sl->addWidget(titelZeile);
    sl->addWidget(text(eintrag.frage, &RivurSchrift::klein, RivurFarbe::textLeise, spalte));
    // gefuellt is false whenever there is no current value, so the dereference below has one to
    // read.
    if (gefuellt)
        sl->addWidget(text(ImportPruefKarteModell::text(QStringLiteral("stehtDrin")) + u' ' +
                               ImportPruefKarteModell::anzeige(*m_modell.aktuellerWert(eintrag), eintrag),
                           &RivurSchrift::klein, RivurFarbe::text, spalte, QStringLiteral("importPruefSteht")));
    ol->addWidget(spalte, 1);
    auto* weg = new Werkzeugknopf(QStringLiteral("xmark"), QString(), oben);
    // Every row carries the same cross, so the field's title in the name is what tells these
    // buttons apart for assistive technology.
    const QString wegName =
        feldTitel + QStringLiteral(": ") + ImportPruefKarteModell::text(QStringLiteral("ausblenden"));
    knopfBenennen(weg, wegName);
    weg->setObjectName(QStringLiteral("importPruefAusblenden"));
    weg->setFixedSize(44, 44);
    // Dismissing and "Stimmt so" make the same call without a value: the entry is recorded as
    // settled and the field stays as it is.
    connect(weg, &QAbstractButton::clicked, this, [this, eintrag] { m_modell.erledigen(eintrag); });
    ol->addWidget(weg, 0, Qt::AlignTop);
    zl->addWidget(oben);

    auto* aktionen = new QWidget(z);
    auto* umbruch = new Umbruch(8, std::nullopt, aktionen);
    if (abschnitt)
        for (const auto& lesart : eintrag.lesarten.value_or(QList<Objekt::ImportPruefEintrag::Lesart>())) {
            // Taking a reading passes its value along, which the model saves into the field
            // together with the record.
            auto* k = new Randknopf(lesart.text, RivurFarbe::warnung, aktionen);
            k->setObjectName(QStringLiteral("importPruefLesart"));
            connect(k, &QAbstractButton::clicked, this,
                    [this, eintrag, wert = lesart.wert] { m_modell.erledigen(eintrag, wert); });
            umbruch->addWidget(k);
        }
    if (gefuellt) {
        auto* k =
            new Randknopf(ImportPruefKarteModell::text(QStringLiteral("stimmtSo")), RivurFarbe::textLeise, aktionen);
        k->setObjectName(QStringLiteral("importPruefStimmt"));
        connect(k, &QAbstractButton::clicked, this, [this, eintrag] { m_modell.erledigen(eintrag); });
        umbruch->addWidget(k);
    }
    if (abschnitt) {
        auto* k = new QPushButton(
            ImportPruefKarteModell::text(gefuellt ? QStringLiteral("aendern") : QStringLiteral("selbstEintragen")),
            aktionen);
        k->setAutoDefault(false);
        textKnopf(k);
        k->setObjectName(QStringLiteral("importPruefBearbeiten"));
        // The section is copied into the handler because the local optional is gone by the time of
        // the click.
        connect(k, &QAbstractButton::clicked, this, [this, a = *abschnitt] {
            if (m_bearbeiten) m_bearbeiten(a);
        });
        umbruch->addWidget(k);
    }
    // Nothing was added when the field has no section and does not count as filled. The empty
    // widget is removed at once, as it would otherwise still cost the row its spacing.
    if (umbruch->count() > 0)
        zl->addWidget(aktionen);
    else
        delete aktionen;
    return z;
}
