/*
 * Builds the form for entering a listing by hand: tiles for marketing and property type, a card
 * for the place, a card for the numbers, and the create button with its message. Each input writes
 * straight into the model, and the model's `geaendert` leads to `zeigen()`, which updates tiles,
 * price label, hint, button and message. The text fields are the exception: they are filled once
 * while the page is built and after that just report what is typed.
 */
#include "teile/NeuSpalte.h"
#include "bereiche/neu/VonHand.h"

#include "formular/FormularKarte.h"

#include "formular/KachelWahl.h"
#include "bereiche/neu/VonHandModell.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Zustandsknopf.h"
#include "katalog/Katalog.h"
#include "teile/Textzeile.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Feld = VonHandModell::Feld;

// Inset as far as the headers of the card sections below it.
Beschriftung* kopf(const QString& text, QWidget* eltern) {
    auto* k = new Beschriftung(text, &RivurSchrift::fussnote, RivurFarbe::textLeise, eltern);
    k->setContentsMargins(int(Abstand::m), 0, int(Abstand::m), 0);
    return k;
}

}  // namespace

VonHand::VonHand(VonHandModell& modell, Uhr& uhr, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("vonHand"));
    setWindowTitle(QStringLiteral("Von Hand"));
    const Katalog& k = Katalog::standard();
    const auto [flaeche, spalte, l] = neuSpalte(this, 640, int(Abstand::xl));

    // Was ist es?
    auto* was = new QVBoxLayout;
    was->setSpacing(int(Abstand::s));
    was->addWidget(kopf(QStringLiteral("Was ist es?"), spalte));
    m_vermarktung =
        new KachelWahl(k.basis.texte.vermarktung, k.basis.vermarktung, 150, &KachelWahl::vermarktungSymbol, spalte);
    m_vermarktung->setObjectName(QStringLiteral("vonHandVermarktung"));
    QList<KachelWahl::Option> arten;
    // The value is the catalog's key that the model stores and sends; the text is what the tile
    // shows. The tiles keep the catalog's order.
    for (const auto& a : k.basis.objektarten) arten.append({a.wert, a.text});
    m_objektart = new KachelWahl(k.basis.texte.objektart, arten, 150, &KachelWahl::objektartSymbol, spalte);
    m_objektart->setObjectName(QStringLiteral("vonHandObjektart"));
    was->addWidget(m_vermarktung);
    was->addWidget(m_objektart);
    l->addLayout(was);
    // A chosen tile goes to the model first; which tile is marked is then set from the model in
    // `zeigen()`, so the model has the last word.
    connect(m_vermarktung, &KachelWahl::gewaehlt, this, [this](const QString& w) { m_modell.setzeVermarktung(w); });
    connect(m_objektart, &KachelWahl::gewaehlt, this, [this](const QString& w) { m_modell.setzeObjektart(w); });

    // Makes one input field bound to one entry of the model. The caller still has to place it in a
    // row or card.
    const auto feld = [this](Feld f, const QString& name, const QString& titel, const QString& prompt,
                             QWidget* eltern) {
        auto* e = new QLineEdit(eltern);
        e->setObjectName(name);
        eingabeOhneLabel(e, titel);
        platzhalter(e, prompt);
        // Takes over what the model already holds, so a page built again on the same model shows
        // the earlier entries.
        e->setText(m_modell.eingabe(f));
        // `textEdited` fires for typing but not for `setText`, so filling the field above does not
        // count as an entry. The field key is captured by value because the connection outlives
        // this lambda's call.
        connect(e, &QLineEdit::textEdited, this, [this, f](const QString& t) { m_modell.setzeEingabe(f, t); });
        return e;
    };

    // Wo liegt es? The header as quiet as the others, the two fields as rows of one card.
    const FormKarte wo = FormKarte::bauen(QStringLiteral("vonHandWo"), QStringLiteral("Wo liegt es?"), {}, spalte);
    // The order in this list is the order of the rows: postcode above place.
    for (auto* e :
         {feld(Feld::plz, QStringLiteral("vonHandPlz"), QStringLiteral("PLZ"), QStringLiteral("PLZ"), wo.karte),
          feld(Feld::ort, QStringLiteral("vonHandOrt"), QStringLiteral("Ort"), QStringLiteral("Ort"), wo.karte)}) {
        schlichtesFeld(e);
        e->setMinimumHeight(40);
        wo.anfuegen(e);
    }
    l->addWidget(wo.aussen);

    // Wie groß, wie teuer? Rows of one card like the place's: the label leading, the field and
    // its unit trailing. Every field has the same width and every unit the same column (empty
    // for the rooms), so the three fields line up on both edges.
    const FormKarte wie =
        FormKarte::bauen(QStringLiteral("vonHandWie"), QStringLiteral("Wie groß, wie teuer?"), {}, spalte);
    // Measured in the same font the unit labels use. It serves as a minimum width, so a unit wider
    // than "m²" would push its own field out of line with the others.
    const int einheitBreite = QFontMetrics(RivurSchrift::text()).horizontalAdvance(QStringLiteral("m²"));
    // Takes a finished label instead of a text so that the price label can be kept in
    // `m_preisTitel` and renamed later. It captures by reference and is therefore usable within
    // this constructor only.
    const auto zahlZeile = [&](Feld f, const QString& name, Beschriftung* titel, const QString& einheit) {
        auto* zeile = new QWidget(wie.karte);
        // The label was created under the column; it moves into its row here and is deleted
        // together with it.
        titel->setParent(zeile);
        auto* z = new QHBoxLayout(zeile);
        z->setContentsMargins(0, 0, 0, 0);
        z->setSpacing(int(Abstand::xxs));
        z->addWidget(titel, 1);
        auto* e = feld(f, name, titel->text(), QStringLiteral("–"), zeile);
        schlichtesFeld(e);
        e->setMinimumHeight(40);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With a fixed field width, the stretch of 1 on the label takes up all remaining space and
        // the fields line up whatever the label's length.
        e->setFixedWidth(180);
        z->addWidget(e);
        auto* masz = new Beschriftung(einheit, &RivurSchrift::text, RivurFarbe::textBlass, zeile);
        masz->setMinimumWidth(einheitBreite);
        z->addWidget(masz);
        wie.anfuegen(zeile);
    };
    zahlZeile(Feld::flaeche, QStringLiteral("vonHandFlaeche"),
              new Beschriftung(QStringLiteral("Wohnfläche"), &RivurSchrift::text, RivurFarbe::text, spalte),
              QStringLiteral("m²"));
    zahlZeile(Feld::zimmer, QStringLiteral("vonHandZimmer"),
              new Beschriftung(QStringLiteral("Zimmer"), &RivurSchrift::text, RivurFarbe::text, spalte), {});
    // Starts with the name that fits the preset marketing type; `zeigen()` swaps it when the type
    // changes.
    m_preisTitel = (new Beschriftung(m_modell.preisTitel(), &RivurSchrift::text, RivurFarbe::text, spalte))
                       ->benannt(QStringLiteral("vonHandPreisTitel"));
    zahlZeile(Feld::preis, QStringLiteral("vonHandPreis"), m_preisTitel, QStringLiteral("€"));
    m_fuss = wie.fuss;
    m_fuss->setObjectName(QStringLiteral("vonHandFuss"));
    // The card was built without a foot text, and the hint arrives later through `zeigen()`, so
    // the foot is switched on here.
    m_fuss->setVisible(true);
    l->addWidget(wie.aussen);

    m_knopf = new Zustandsknopf(
        QStringLiteral("Objekt anlegen"), m_modell.knopf(), [this] { m_modell.anlegen(); }, uhr, spalte);
    m_knopf->setObjectName(QStringLiteral("vonHandAnlegen"));
    l->addWidget(m_knopf);
    m_meldung = (new Beschriftung({}, &RivurSchrift::fussnote, RivurFarbe::fehler, spalte))
                    ->benannt(QStringLiteral("vonHandMeldung"));
    m_meldung->setWordWrap(true);
    l->addWidget(m_meldung);
    l->addStretch();

    connect(&m_modell, &VonHandModell::geaendert, this, &VonHand::zeigen);
    // The first fill: until this call no tile is marked, the hint has no text and the message is
    // not yet hidden.
    zeigen();
}

// Leaves the input fields alone, since rewriting them on every keystroke would move the cursor.
void VonHand::zeigen() {
    m_vermarktung->setzeGewaehlt(m_modell.vermarktung());
    m_objektart->setzeGewaehlt(m_modell.objektart());
    m_preisTitel->setText(m_modell.preisTitel());
    m_fuss->setText(m_modell.fussText());
    // The hint line doubles as the error line for numbers: its text and its colour both depend on
    // `zahlenLesbar()` and so change together.
    m_fuss->setzeFarbe(m_modell.zahlenLesbar() ? RivurFarbe::textLeise : RivurFarbe::fehler);
    m_knopf->setzeZustand(m_modell.knopf());
    // Two separate things: the state follows the request (ready, working, done, failed), while
    // being active follows the entries. A second press during a request is turned away by the
    // model's `anlegen()`.
    m_knopf->setzeAktiv(m_modell.knopfAktiv());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    m_meldung->setVisible(m_modell.meldung().has_value());
}
