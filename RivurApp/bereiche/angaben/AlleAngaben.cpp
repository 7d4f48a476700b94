/*
 * Turns the state of AlleAngabenModell into widgets and sends clicks back to it. The constructor
 * builds the lasting head once: the sum, the unit notice, the message row and an empty column.
 * zeigen() refills that head and replaces the whole content below it, calling abschnittKarte() for
 * each section. The content widgets hold no state worth keeping, because a click changes the
 * model, whose geaendert signal runs zeigen() again. That signal can arrive while the clicked
 * widget is still inside its own handler, so old content must not be deleted directly.
 */
#include "bereiche/angaben/AlleAngaben.h"

#include "design/Knopf.h"
#include "design/KnopfSymbol.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "formular/FormularZeilen.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "kern/TextFormat.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Karte* karte(QWidget* eltern, const QString& name) {
    auto* k = new Karte(eltern);
    k->setObjectName(name);
    return k;
}

// The import leftovers' card: the warning colour faintly behind it and half strong around it.
class ImportRestKarte : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        // The half pixel inset puts the centre of the one pixel pen in the middle of the outermost
        // pixels. At a width of 100 the line runs from 0.5 to 99.5 and its stroke covers whole
        // pixels, where an edge at 0 would be half cut off.
        const QPainterPath form = abgerundet(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
        maler.fillPath(form, RivurFarbe::warnung.mit(0.05));
        maler.setPen(QPen(RivurFarbe::warnung.mit(0.5), 1));
        maler.drawPath(form);
    }
};

// The formatted text as plain paragraphs for the description cards.
QString lesbar(const QString& text) { return TextFormat::klartext(text); }
}  // namespace

Fuellstand::Fuellstand(int gefuellt, int gesamt, QWidget* eltern)
    : QWidget(eltern), m_gefuellt(gefuellt), m_gesamt(gesamt) {
    // Set on the widget itself because sizeHint() and paintEvent() both measure with font().
    // Different fonts there would let the text run into the ring.
    setFont(RivurSchrift::fussnote());
}

// The result is not capped: 3 of 4 gives 0.75, but 5 of 4 gives 1.25. paintEvent() limits the arc
// itself. The guard also covers a negative total.
double Fuellstand::anteil(int gefuellt, int gesamt) { return gesamt <= 0 ? 0.0 : double(gefuellt) / double(gesamt); }

QString Fuellstand::text() const { return QString::number(m_gefuellt) + u'/' + QString::number(m_gesamt); }

// Mirrors the geometry in paintEvent(): the text, a gap of 8 and 14 for the ring, so a text 30
// wide asks for 52. Change both together, or the ring gets clipped.
QSize Fuellstand::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 8 + 14, std::max(14, fm.height())};
}

void Fuellstand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int textBreite = fm.horizontalAdvance(text());
    p.setPen(RivurFarbe::textBlass.jetzt());
    p.drawText(QRect(0, 0, textBreite, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    // The circle is 12 across, but its pen of width 2 reaches 1 beyond it on both sides, which
    // makes the 14 of sizeHint(). The added 1 keeps that stroke inside: at a height of 20 the
    // circle starts at 4 and the stroke at 3.
    const QRectF ring(textBreite + 8 + 1, (height() - 14) / 2.0 + 1, 12, 12);
    p.setPen(QPen(RivurFarbe::linie.jetzt(), 2));
    p.drawEllipse(ring);
    const double a = anteil();
    // With nothing filled only the base ring stays. A round cap has a size of its own, so an arc
    // is drawn only where there is something to show.
    if (a > 0) {
        QPen stift((a >= 1 ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt(), 2);
        stift.setCapStyle(Qt::RoundCap);
        p.setPen(stift);
        // Qt counts in sixteenths of a degree, anticlockwise from three o'clock, hence the start
        // at 90 * 16 and the negative span. 3 of 4 gives -4320, which is 270 degrees and ends at
        // nine o'clock. The cap at 1.0 stops an overfull section at one full turn.
        p.drawArc(ring, 90 * 16, -int(std::min(a, 1.0) * 360 * 16));  // from the top, clockwise
    }
}

namespace {
// Gives a switch the small quiet label style again after each restyling.
class StilFolgen : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (e->type() == QEvent::StyleChange)
            if (auto* w = qobject_cast<QWidget*>(objekt))
                Beschriftung::stilSetzen(*w, RivurSchrift::klein, RivurFarbe::textLeise);
        // The base filter returns false, so the event still reaches the switch and Qt's own
        // restyling is not swallowed.
        return QObject::eventFilter(objekt, e);
    }
};
}  // namespace

// The order matters at the end: the label, row and column pointers have no default value, so
// zeigen() may run only after all of them are created.
AlleAngaben::AlleAngaben(AlleAngabenModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("alleAngaben"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(
        new Beschriftung(QStringLiteral("Alle Angaben"), RivurSchrift::ueberschrift, RivurFarbe::text, this));
    kopf->addStretch(1);
    m_summe = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textBlass, this))
                  ->benannt(QStringLiteral("summe"));
    m_summe->setWordWrap(false);
    kopf->addWidget(m_summe);
    aussen->addLayout(kopf);
    // A symbol at the text's first line, as high as the footnote's line.
    const auto symbolVor = [](QHBoxLayout* zeile, const QString& symbol, const Farbe& farbe, QWidget* eltern) {
        auto* bild = new Sinnbild(symbol, QFontMetrics(RivurSchrift::fussnote()).height(), farbe, eltern);
        // The name is derived from the symbol, and whatever is not the lock gets the message's
        // name. A third use of this helper would need its own case.
        bild->setObjectName(symbol == QStringLiteral("lock") ? QStringLiteral("einheitSchloss")
                                                             : QStringLiteral("meldungSymbol"));
        zeile->addWidget(bild, 0, Qt::AlignTop);
    };
    // A widget of its own around lock and text, so that zeigen() can hide both with one call and
    // the row takes no room on listings without a notice.
    m_einheitZeile = new QWidget(this);
    auto* ez = new QHBoxLayout(m_einheitZeile);
    ez->setContentsMargins(0, 0, 0, 0);
    ez->setSpacing(6);
    symbolVor(ez, QStringLiteral("lock"), RivurFarbe::textLeise, m_einheitZeile);
    m_einheit = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textLeise, m_einheitZeile))
                    ->benannt(QStringLiteral("einheitHinweis"));
    ez->addWidget(m_einheit, 1);
    aussen->addWidget(m_einheitZeile);
    m_meldungsZeile = new QWidget(this);
    auto* mz = new QHBoxLayout(m_meldungsZeile);
    mz->setContentsMargins(0, 0, 0, 0);
    mz->setSpacing(12);
    auto* meldungText = new QHBoxLayout;
    meldungText->setSpacing(6);
    symbolVor(meldungText, QStringLiteral("exclamationmark.circle"), RivurFarbe::fehler, m_meldungsZeile);
    m_meldung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, m_meldungsZeile))
                    ->benannt(QStringLiteral("meldung"));
    meldungText->addWidget(m_meldung, 1);
    mz->addLayout(meldungText, 1);
    m_neuLaden = new QPushButton(QStringLiteral("Neu laden"), m_meldungsZeile);
    m_neuLaden->setObjectName(QStringLiteral("neuLaden"));
    m_neuLaden->setMinimumHeight(44);
    QFont neuLadenSchrift = RivurSchrift::fussnote();
    neuLadenSchrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
    m_neuLaden->setFont(neuLadenSchrift);
    mz->addWidget(m_neuLaden, 0, Qt::AlignTop);
    aussen->addWidget(m_meldungsZeile);
    // Holds one widget at most, the current m_inhalt. Keeping it apart from the outer layout lets
    // zeigen() swap the content without touching the head.
    m_spalte = new QVBoxLayout;
    m_spalte->setContentsMargins(0, 0, 0, 0);
    aussen->addLayout(m_spalte);
    m_ruetteln = Ruetteleffekt::anbringen(this, uhr);

    connect(m_neuLaden, &QPushButton::clicked, &m_modell, &AlleAngabenModell::neuLaden);
    connect(&m_modell, &AlleAngabenModell::geaendert, this, &AlleAngaben::zeigen);
    // The effect is handed the running failure count, not a flag, so two failed saves in a row
    // give two different values even when the message is the same.
    connect(&m_modell, &AlleAngabenModell::fehlgeschlagen, this,
            [this] { m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler()); });
    connect(&m_modell, &AlleAngabenModell::erfolgreich, this, [] { Darstellung::aktuell().haptik(Haptik::erfolg); });
    zeigen();
}

// Builds the head first and stops there when the section is closed. The card belongs to eltern,
// but the caller still has to put it into a layout.
QWidget* AlleAngaben::abschnittKarte(const AngabenAbschnitt& a, QWidget* eltern) {
    auto* k = karte(eltern, QStringLiteral("abschnitt_") + a.id);
    auto* spalte = new QVBoxLayout(k);
    spalte->setContentsMargins(16, 4, 16, 4);
    spalte->setSpacing(0);
    const bool offen = m_modell.istOffen(a.id);

    auto* kopf = new QPushButton(k);
    kopf->setObjectName(QStringLiteral("kopf_") + a.id);
    kopf->setFlat(true);
    kopf->setMinimumHeight(52);
    // The button has no text of its own, since the title and the count are child widgets. Without
    // these two lines a screen reader would find a nameless button.
    kopf->setAccessibleName(a.titel);
    kopf->setAccessibleDescription(QString::number(a.gefuellt) + QStringLiteral(" von ") + QString::number(a.gesamt) +
                                   QStringLiteral(" ausgefüllt"));
    auto* kz = new QHBoxLayout(kopf);
    kz->setContentsMargins(0, 0, 0, 0);
    kz->setSpacing(12);
    auto* titel = new Beschriftung(a.titel, RivurSchrift::textBetont, RivurFarbe::text, kopf);
    // Title, fill level and arrow lie on top of the button. They let the mouse through, so a click
    // on them still lands on the button.
    titel->setAttribute(Qt::WA_TransparentForMouseEvents);
    kz->addWidget(titel, 1);
    auto* stand = new Fuellstand(a.gefuellt, a.gesamt, kopf);
    stand->setObjectName(QStringLiteral("fuellstand_") + a.id);
    stand->setAttribute(Qt::WA_TransparentForMouseEvents);
    kz->addWidget(stand);
    auto* pfeil = new QLabel(kopf);
    pfeil->setPixmap(
        QPixmap::fromImage(Symbole::bild(offen ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                                         QSize(12, 12), RivurFarbe::textBlass.jetzt())));
    pfeil->setAttribute(Qt::WA_TransparentForMouseEvents);
    kz->addWidget(pfeil);
    // Copied because the section belongs to a temporary list in zeigen() that is gone by the time
    // someone clicks.
    const QString id = a.id;
    connect(kopf, &QPushButton::clicked, &m_modell, [this, id] { m_modell.umschalten(id); });
    spalte->addWidget(kopf);
    if (!offen) return k;

    if (a.zeilen.isEmpty()) {
        auto* leer =
            (new Beschriftung(QStringLiteral("Noch keine Angaben."), RivurSchrift::klein, RivurFarbe::textLeise, k))
                ->benannt(QStringLiteral("leer_") + a.id);
        leer->setContentsMargins(0, 8, 0, 8);
        spalte->addWidget(leer);
    }
    for (const AngabenZeile& z : a.zeilen) {
        // Drawn ahead of each row, so the first line also parts the rows from the head and none is
        // left over below the last row.
        spalte->addWidget(new Haarlinie(Qt::Horizontal, k));
        // Tests whether the row has a switch at all, not whether it is on. A switch that is off
        // still comes out as a checkbox.
        if (z.schalter) {
            auto* s = new QCheckBox(z.titel, k);
            s->setObjectName(QStringLiteral("schalter_") + z.schluessel);
            // Labelled as the value rows' titles: small, in the quiet colour (again on each
            // appearance change, which restyles the widgets).
            Beschriftung::stilSetzen(*s, RivurSchrift::klein, RivurFarbe::textLeise);
            s->installEventFilter(new StilFolgen(s));
            // Shows the value being saved, if there is one, before the stored one. Setting it here
            // starts no save, because clicked fires only on user action; with toggled, the order
            // of this line and the connect would matter.
            s->setChecked(m_modell.schalterZeigt(z));
            s->setEnabled(!m_modell.schalterGesperrt(z.schluessel));
            // The row is captured by value, as the list it comes from does not outlive zeigen().
            // The model reports a change before the call returns, so this checkbox is already
            // replaced and only waiting for its deletion at that point.
            connect(s, &QCheckBox::clicked, &m_modell, [this, z](bool an) { m_modell.schalterSpeichern(z, an); });
            // As high as a value row, clear of the hairlines.
            auto* schalterZeile = new QWidget(k);
            schalterZeile->setMinimumHeight(44);
            auto* sz = new QHBoxLayout(schalterZeile);
            sz->setContentsMargins(0, 8, 0, 8);
            s->setParent(schalterZeile);
            sz->addWidget(s);
            spalte->addWidget(schalterZeile);
            // Switch rows end here; the value text, the dimmed note and the accessible texts below
            // are for value rows only.
            continue;
        }
        auto* zeile = new QWidget(k);
        zeile->setObjectName(QStringLiteral("zeile_") + z.schluessel);
        zeile->setMinimumHeight(44);
        auto* zz = new QHBoxLayout(zeile);
        zz->setContentsMargins(0, 12, 0, 12);
        zz->setSpacing(16);
        // Title and value start on one line: both at the top, in the same font.
        zz->addWidget(new Beschriftung(z.titel, RivurSchrift::klein, RivurFarbe::textLeise, zeile), 1, Qt::AlignTop);
        auto* rechts = new QVBoxLayout;
        rechts->setSpacing(2);
        auto* anzeige = (new Beschriftung(z.anzeige, RivurSchrift::klein,
                                          z.gedimmt ? RivurFarbe::textBlass : RivurFarbe::text, zeile))
                            ->benannt(QStringLiteral("anzeige_") + z.schluessel);
        anzeige->setAlignment(Qt::AlignRight);
        anzeige->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rechts->addWidget(anzeige);
        // Collects what a screen reader hears for the whole row, since the value and its note are
        // separate labels. A dimmed price is read as the value followed by the note, so the
        // restriction is not conveyed by colour alone.
        QString zugang = z.anzeige;
        if (z.gedimmt) {
            auto* hinweis = new Beschriftung(QStringLiteral("Nicht öffentlich, Preis auf Anfrage"),
                                             RivurSchrift::etikett, RivurFarbe::textBlass, zeile);
            hinweis->setAlignment(Qt::AlignRight);
            // One line: the row has the room, the title beside it gives way.
            hinweis->setWordWrap(false);
            rechts->addWidget(hinweis);
            zugang += QStringLiteral(", nicht öffentlich, Preis auf Anfrage");
        }
        zeile->setAccessibleName(z.titel);
        zeile->setAccessibleDescription(zugang);
        zz->addLayout(rechts);
        // Has to follow addLayout(), because a layout can align only an item it already holds. It
        // keeps the value at the top when a long title wraps and makes the row higher.
        zz->setAlignment(rechts, Qt::AlignTop);
        spalte->addWidget(zeile);
    }
    // Sections the catalog does not list for editing get no button. The model looks the id up
    // again on the click and hands that catalog section on.
    if (m_modell.katalogAbschnitt(a.id)) {
        spalte->addWidget(new Haarlinie(Qt::Horizontal, k));
        // A link in the tint with its symbol.
        auto* knopf = new RivurKnopf(
            RivurKnopf::Stil::verweis,
            a.zeilen.isEmpty() ? QStringLiteral("Angaben ergänzen") : QStringLiteral("Bearbeiten"), m_uhr, k);
        knopf->setObjectName(QStringLiteral("bearbeiten_") + a.id);
        knopf->setzeSymbol(a.zeilen.isEmpty() ? QStringLiteral("plus") : QStringLiteral("pencil"));
        knopf->setCursor(Qt::PointingHandCursor);
        knopf->setEnabled(m_modell.kannAendern());
        connect(knopf, &QAbstractButton::clicked, &m_modell, [this, id] { m_modell.bearbeiten(id); });
        // At the leading edge, as wide as its label.
        auto* knopfReihe = new QHBoxLayout;
        knopfReihe->addWidget(knopf);
        knopfReihe->addStretch(1);
        spalte->addLayout(knopfReihe);
    }
    return k;
}

// Runs once from the constructor and then on each geaendert. The head is updated in place, the
// rest is rebuilt, so widgets inside m_inhalt must not be remembered across calls.
void AlleAngaben::zeigen() {
    m_summe->setText(m_modell.summenText());
    const auto hinweis = m_modell.einheitHinweis();
    m_einheitZeile->setVisible(hinweis.has_value());
    m_einheit->setText(hinweis.value_or(QString()));
    m_meldungsZeile->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    // The button sits inside the message row, so it appears only when there is a message and the
    // listing is stale. Other failures show the text alone.
    m_neuLaden->setVisible(m_modell.veraltet());

    // Built anew from the listing; the old content goes later (a switch of it may be reporting).
    if (m_inhalt) {
        // Taken out and hidden at once, as deleteLater() acts only when control is back in the
        // event loop. Until then the old and the new cards would otherwise show together.
        m_spalte->removeWidget(m_inhalt);
        m_inhalt->hide();
        m_inhalt->deleteLater();
    }
    m_inhalt = new QWidget(this);
    auto* spalte = new QVBoxLayout(m_inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    for (const AngabenAbschnitt& a : m_modell.abschnitte()) spalte->addWidget(abschnittKarte(a, m_inhalt));
    // These cards share one object name, so a search by name cannot tell them apart. The model has
    // already dropped blank texts, which means no card here is empty.
    for (const auto& b : m_modell.beschreibungen()) {
        auto* k = karte(m_inhalt, QStringLiteral("beschreibung"));
        auto* kz = new QVBoxLayout(k);
        kz->setContentsMargins(16, 16, 16, 16);
        kz->setSpacing(8);
        kz->addWidget(new Beschriftung(b.titel, RivurSchrift::textBetont, RivurFarbe::text, k));
        auto* text = new Beschriftung(lesbar(b.text), RivurSchrift::klein, RivurFarbe::textLeise, k);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        kz->addWidget(text);
        spalte->addWidget(k);
    }
    // Nothing comes back when the leftover text is missing or blank, and then the card is left out
    // entirely.
    if (const auto rest = m_modell.importRest()) {
        auto* k = new ImportRestKarte(m_inhalt);
        k->setObjectName(QStringLiteral("import-rest"));
        auto* kz = new QVBoxLayout(k);
        kz->setContentsMargins(16, 16, 16, 16);
        kz->setSpacing(12);
        auto* kopf = new QHBoxLayout;
        kopf->addWidget(
            new Beschriftung(QStringLiteral("Sonstiges aus dem Import"), RivurSchrift::textBetont, RivurFarbe::text, k),
            1);
        auto* knopf = new QPushButton(QStringLiteral("Bearbeiten"), k);
        knopf->setObjectName(QStringLiteral("importBearbeiten"));
        QFont knopfSchrift = RivurSchrift::klein();
        knopfSchrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
        knopf->setFont(knopfSchrift);
        knopfStil(knopf, KnopfArt::umrandet);
        knopf->setCursor(Qt::PointingHandCursor);
        // Fixed in both directions, so the free width goes to the title, which was added with
        // stretch 1.
        knopf->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        knopf->setEnabled(m_modell.kannAendern());
        connect(knopf, &QPushButton::clicked, &m_modell, &AlleAngabenModell::importBearbeiten);
        kopf->addWidget(knopf);
        kz->addLayout(kopf);
        kz->addWidget(symbolEtikett(
            QStringLiteral("eye.slash"),
            QStringLiteral("Nur für dich: Dieser Text steht nicht im Exposé, nicht auf der öffentlichen Seite und "
                           "nicht auf den Portalen. Der Import konnte ihn keinem Feld zuordnen. Übernimm, was du "
                           "brauchst, in die passenden Felder."),
            RivurSchrift::fussnote(), RivurFarbe::warnung, QStringLiteral("importHinweis"), k));
        auto* text = (new Beschriftung(lesbar(*rest), RivurSchrift::klein, RivurFarbe::textLeise, k))
                         ->benannt(QStringLiteral("importText"));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        kz->addWidget(text);
        spalte->addWidget(k);
    }
    // Added only once it is complete. A child created under a visible parent stays hidden, and it
    // is the layout that shows it; without this line the content would not appear.
    m_spalte->addWidget(m_inhalt);
}
