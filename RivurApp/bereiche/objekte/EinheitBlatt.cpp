/*
 * Builds the unit form once from the model's values and then passes data in two directions. An
 * edit in a field or the combo box gathers the whole form into one Werte and hands it to the
 * model; the model's geaendert signal runs zeigen(), which derives check lines, warning, buttons,
 * spinner and message from the model. The fields themselves are written only while the sheet is
 * built, so zeigen() never disturbs the cursor or half-typed text. Saving runs in the model, and
 * its fertig signal closes the sheet as accepted. The model is held by reference and has to
 * outlive the sheet.
 */
#include "bereiche/objekte/EinheitBlatt.h"

#include "bereiche/objekte/EinheitBlattModell.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Zustandsknopf.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The text is shown literally, so characters that look like markup in a title or an error message
// stay visible. The colour is read once, when the label is made.
QLabel* klein(const QString& text, QFont schrift, const Farbe& farbe, QWidget* eltern, const QString& name) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setFont(schrift);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe.jetzt());
    l->setPalette(p);
    return l;
}

// Caption above a line edit, and for a number field the check line below it.
QWidget* feld(const QString& titel, const QString& platzhalter, const QString& name, QLineEdit*& zeile, QLabel** fehler,
              QWidget* eltern) {
    // The new line edit goes back to the caller through `zeile`. Passing null for `fehler` leaves
    // the check line out, as the free-text fields number, house and floor do.
    auto* w = new QWidget(eltern);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(klein(titel, RivurSchrift::fussnote(), RivurFarbe::textLeise, w, name + QStringLiteral("Titel")));
    zeile = new QLineEdit(w);
    zeile->setObjectName(name);
    zeile->setPlaceholderText(platzhalter);
    zeile->setAccessibleName(titel);
    zeile->setFont(RivurSchrift::text());
    l->addWidget(zeile);
    if (fehler) {
        *fehler = klein(EinheitBlattModell::keineZahl, RivurSchrift::fussnote(), RivurFarbe::fehler, w,
                        name + QStringLiteral("Fehler"));
        l->addWidget(*fehler);
    }
    return w;
}

}  // namespace

EinheitBlatt::EinheitBlatt(EinheitBlattModell& modell, Uhr& uhr, QWidget* eltern) : QDialog(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("einheitBlatt"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(460, 560);
    setWindowTitle(m_modell.titel());
    const auto& t = m_modell.texte();
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    textKnopf(m_abbrechen);
    m_abbrechen->setObjectName(QStringLiteral("einheitAbbrechen"));
    // An auto-default button in a dialog can be pressed by Return from a line edit; switching this
    // off for both buttons keeps Return in a field from closing or saving the sheet.
    m_abbrechen->setAutoDefault(false);
    auto* titel =
        klein(m_modell.titel(), RivurSchrift::textBetont(), RivurFarbe::text, this, QStringLiteral("einheitTitel"));
    titel->setAlignment(Qt::AlignCenter);
    m_speichern = new QPushButton(QStringLiteral("Speichern"), this);
    textKnopf(m_speichern, true);
    m_speichern->setObjectName(QStringLiteral("einheitSpeichern"));
    m_speichern->setAutoDefault(false);
    m_kreisel = new KreiselAnsicht(uhr, this);
    m_kreisel->setObjectName(QStringLiteral("einheitSpeichert"));
    // Spinner and save button are handed over together; zeigen() shows exactly one of them at a
    // time.
    aussen->addWidget(new BlattKopf(titel, m_abbrechen, BlattKopf::platz({m_kreisel, m_speichern}), this));

    // The dialog has a fixed size, so the fields scroll while the head with its buttons stays in
    // place above them.
    auto* rolle = new QScrollArea(this);
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    auto* innen = new QWidget(rolle);
    auto* spalte = new QVBoxLayout(innen);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(16);
    spalte->addWidget(
        klein(t.ohnePreis, RivurSchrift::klein(), RivurFarbe::textLeise, innen, QStringLiteral("einheitOhnePreis")));
    spalte->addWidget(feld(QStringLiteral("Nummer"), QStringLiteral("z. B. 3 oder Laden 1"),
                           QStringLiteral("einheitNr"), m_nr, nullptr, innen));
    // A warning only: it does not enter into kannSpeichern(), so a unit with a duplicate number
    // can still be saved.
    m_doppelt =
        klein(t.doppelt, RivurSchrift::fussnote(), RivurFarbe::warnung, innen, QStringLiteral("einheitDoppelt"));
    spalte->addWidget(m_doppelt);
    auto* reihe1 = new QHBoxLayout;
    reihe1->setSpacing(12);
    reihe1->addWidget(
        feld(QStringLiteral("Haus"), QStringLiteral("z. B. A"), QStringLiteral("einheitHaus"), m_haus, nullptr, innen),
        1, Qt::AlignTop);
    reihe1->addWidget(feld(QStringLiteral("Geschoss"), QStringLiteral("EG, 1. OG, DG"),
                           QStringLiteral("einheitGeschoss"), m_geschoss, nullptr, innen),
                      1, Qt::AlignTop);
    spalte->addLayout(reihe1);
    auto* reihe2 = new QHBoxLayout;
    reihe2->setSpacing(12);
    reihe2->addWidget(
        feld(QStringLiteral("Zimmer"), {}, QStringLiteral("einheitZimmer"), m_zimmer, &m_zimmerFehler, innen), 1,
        Qt::AlignTop);
    reihe2->addWidget(feld(QStringLiteral("Wohnfläche (m²)"), {}, QStringLiteral("einheitFlaeche"), m_flaeche,
                           &m_flaecheFehler, innen),
                      1, Qt::AlignTop);
    spalte->addLayout(reihe2);
    spalte->addWidget(feld(t.kaltmiete + QStringLiteral(" (") + m_modell.waehrung() + QLatin1Char(')'), {},
                           QStringLiteral("einheitMiete"), m_miete, &m_mieteFehler, innen));
    auto* reihe3 = new QHBoxLayout;
    reihe3->addWidget(klein(QStringLiteral("Vermietung"), RivurSchrift::klein(), RivurFarbe::textLeise, innen,
                            QStringLiteral("einheitVermietungTitel")));
    reihe3->addStretch();
    m_vermietung = new QComboBox(innen);
    m_vermietung->setObjectName(QStringLiteral("einheitVermietung"));
    m_vermietung->setAccessibleName(QStringLiteral("Vermietung"));
    // The item data carries the optional bool: 1 for true, 0 for false, -1 for no value. Filling
    // the box and uebernehmen() both rely on these numbers, not on the order of the items.
    m_vermietung->addItem(t.vermietet, 1);
    m_vermietung->addItem(t.leerstehend, 0);
    m_vermietung->addItem(t.nichtAngegeben, -1);
    reihe3->addWidget(m_vermietung);
    spalte->addLayout(reihe3);
    m_meldung = klein({}, RivurSchrift::fussnote(), RivurFarbe::fehler, innen, QStringLiteral("einheitMeldung"));
    spalte->addWidget(m_meldung);
    spalte->addStretch();
    rolle->setWidget(innen);
    aussen->addWidget(rolle, 1);
    m_ruetteln = Ruetteleffekt::anbringen(innen, uhr);

    // The form is filled before the edit signals are connected, so opening the sheet sends nothing
    // back to the model.
    const auto& w = m_modell.werte();
    m_nr->setText(w.nr);
    m_haus->setText(w.haus);
    m_geschoss->setText(w.geschoss);
    m_zimmer->setText(w.zimmer);
    m_flaeche->setText(w.flaeche);
    m_miete->setText(w.miete);
    m_vermietung->setCurrentIndex(m_vermietung->findData(w.vermietet ? (*w.vermietet ? 1 : 0) : -1));
    // textEdited comes only from the user's typing, not from setText().
    for (QLineEdit* e : {m_nr, m_haus, m_geschoss, m_zimmer, m_flaeche, m_miete})
        connect(e, &QLineEdit::textEdited, this, &EinheitBlatt::uebernehmen);
    connect(m_vermietung, &QComboBox::currentIndexChanged, this, &EinheitBlatt::uebernehmen);
    // Calls the base class directly, because the sheet's own reject() would refuse to close once
    // values have changed. While a save runs the click does nothing.
    connect(m_abbrechen, &QPushButton::clicked, this, [this] {
        if (!m_modell.arbeitet()) QDialog::reject();
    });
    connect(m_speichern, &QPushButton::clicked, &m_modell, &EinheitBlattModell::speichern);
    connect(&m_modell, &EinheitBlattModell::fertig, this, [this] { QDialog::accept(); });
    connect(&m_modell, &EinheitBlattModell::geaendert, this, &EinheitBlatt::zeigen);
    // No geaendert has arrived yet, so the first state is drawn by hand.
    zeigen();
}

// Collects the whole form, whichever field was edited, since the model takes and compares complete
// sets of values.
void EinheitBlatt::uebernehmen() {
    EinheitBlattModell::Werte w;
    w.nr = m_nr->text();
    w.haus = m_haus->text();
    w.geschoss = m_geschoss->text();
    w.zimmer = m_zimmer->text();
    w.flaeche = m_flaeche->text();
    w.miete = m_miete->text();
    const int v = m_vermietung->currentData().toInt();
    // With -1 the optional stays empty: "not stated" is kept apart from "vacant", which is false.
    if (v >= 0) w.vermietet = v == 1;
    m_modell.setzeWerte(w);
}

// Safe to call at any time, as it reads the model and writes no input field. An empty number field
// counts as valid and shows no check line.
void EinheitBlatt::zeigen() {
    const auto& w = m_modell.werte();
    m_zimmerFehler->setVisible(!EinheitBlattModell::zahlGueltig(w.zimmer));
    m_flaecheFehler->setVisible(!EinheitBlattModell::zahlGueltig(w.flaeche));
    m_mieteFehler->setVisible(!EinheitBlattModell::zahlGueltig(w.miete));
    m_doppelt->setVisible(m_modell.nummerDoppelt());
    m_speichern->setVisible(!m_modell.arbeitet());
    m_speichern->setEnabled(m_modell.kannSpeichern());
    m_kreisel->setVisible(m_modell.arbeitet());
    m_abbrechen->setEnabled(!m_modell.arbeitet());
    m_meldung->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    // The counter rises with each failed save, so a second failure with the same message still
    // hands the effect a new value.
    m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
}

// Escape and the window's close button arrive here. Returning without the base call keeps the
// dialog open, so a running save or unsaved edits are not dropped by accident.
void EinheitBlatt::reject() {
    if (!m_modell.darfSchliessen()) return;
    QDialog::reject();
}
