/*
 * Builds the sheet for editing a team member and keeps it in step with its model. Input goes to
 * the model's setters; the model answers with `geaendert`, and `zeigen` writes its state back into
 * the widgets. Since that way back must not count as input, combo boxes and the checkbox are
 * filled with their signals blocked, and the text fields report only what the user types. Saving
 * is left to the model, whose `schliessen` signal accepts the dialog.
 */
#include "bereiche/team/MitgliedBlatt.h"

#include "bereiche/team/MitgliedBlattModell.h"
#include "kern/Zeigbar.h"
#include "design/Blatt.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Fills the choices when they changed and selects `wert`; a value that is no choice (a
// manager no longer in the team, a blank department) is shown as it stands, so that it is
// kept unless another choice is made.
void wahlZeigen(QComboBox* box, const QList<MitgliedBlattModell::Wahl>& wahl, const QString& wert) {
    QList<MitgliedBlattModell::Wahl> l = wahl;
    bool da = false;
    for (const auto& w : l) da = da || w.wert == wert;
    // With the choices "a" and "b" and the value "x", the box shows a, b, x with x selected. The
    // extra entry goes again at the next call whose value is a real choice.
    if (!da) l << MitgliedBlattModell::Wahl{wert, wert};
    // Value and text are both compared, so a renamed choice refills the box, while an unchanged
    // list is left alone.
    bool gleich = box->count() == l.size();
    for (int i = 0; gleich && i < box->count(); ++i)
        gleich = box->itemData(i).toString() == l[i].wert && box->itemText(i) == l[i].text;
    // Without this, clearing the box would report index -1, and the connected setter would write
    // an empty value into the model.
    const QSignalBlocker sperre(box);
    if (!gleich) {
        box->clear();
        for (const auto& w : l) box->addItem(w.text, w.wert);
    }
    // The value is sure to be found, since it was added above if it was missing. If two entries
    // share it, the first is selected.
    box->setCurrentIndex(box->findData(wert));
}
}  // namespace

MitgliedBlatt::MitgliedBlatt(MitgliedBlattModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell), m_uhr(&uhr) {
    setObjectName(QStringLiteral("mitgliedBlatt"));
    setWindowTitle(Text::zeigbar(m_modell->mitglied().name));
    setWindowModality(Qt::WindowModal);
    // The sheet deletes itself once closed, so it has to be created with new, and a plain pointer
    // to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(420, 420);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    // The head flush at the top, the content in its column below.
    auto* saeule = new QVBoxLayout(grund);
    saeule->setContentsMargins(0, 0, 0, 0);
    saeule->setSpacing(0);
    auto* spalte = new QVBoxLayout;
    spalte->setContentsMargins(20, 16, 20, 20);
    spalte->setSpacing(16);

    // The head: cancel, the name centred, save.
    auto* abbrechen = new BlattSchliessen(
        m_modell->text(QStringLiteral("cancel"), QStringLiteral("Abbrechen")), [this] { reject(); }, grund);
    abbrechen->setObjectName(QStringLiteral("mitgliedAbbrechen"));
    auto* name = new Beschriftung(m_modell->mitglied().name, RivurSchrift::ueberschrift, RivurFarbe::text, grund);
    name->setObjectName(QStringLiteral("mitgliedName"));
    name->setAlignment(Qt::AlignCenter);
    // The button just asks the model to save. The sheet stays open until the model emits
    // `schliessen`, so a failed save can show its sentence here.
    m_sichern = new BlattSichern(
        m_modell->text(QStringLiteral("save"), QStringLiteral("Speichern")), false, [this] { m_modell->speichern(); },
        uhr, grund);
    m_sichern->setObjectName(QStringLiteral("mitgliedSichern"));
    saeule->addWidget(new BlattKopf(name, abbrechen, m_sichern, grund));
    saeule->addLayout(spalte, 1);

    auto* karte = new Karte(grund);
    auto* form = new QFormLayout(karte);
    form->setContentsMargins(16, 12, 16, 12);
    form->setSpacing(10);
    // These labels belong to the first card; the other two cards create theirs with their own
    // parent.
    const auto etikett = [&](const QString& text) {
        return new Beschriftung(text, RivurSchrift::klein, RivurFarbe::textLeise, karte);
    };
    m_rolle = new QComboBox(karte);
    m_rolle->setObjectName(QStringLiteral("mitgliedRolle"));
    const QString rolleText = m_modell->text(QStringLiteral("roleLabel"), QStringLiteral("Rolle"));
    m_rolle->setAccessibleName(rolleText);
    form->addRow(etikett(rolleText), m_rolle);
    m_titel = new QLineEdit(karte);
    m_titel->setObjectName(QStringLiteral("mitgliedTitel"));
    const QString titelText = m_modell->text(QStringLiteral("titleLabel"), QStringLiteral("Titel / Position"));
    m_titel->setAccessibleName(titelText);
    platzhalter(m_titel, m_modell->text(QStringLiteral("titlePlaceholder"), {}));
    form->addRow(etikett(titelText), m_titel);
    spalte->addWidget(karte);

    // The department: a choice or a new one.
    const QString abteilungText = m_modell->text(QStringLiteral("departmentLabel"), QStringLiteral("Abteilung"));
    // The section's header over its card, as the form sections elsewhere.
    auto* abteilungKopf = new Beschriftung(abteilungText, RivurSchrift::etikett, RivurFarbe::textLeise, grund);
    abteilungKopf->setObjectName(QStringLiteral("mitgliedAbteilungKopf"));
    abteilungKopf->setContentsMargins(16, 8, 16, 0);
    spalte->addWidget(abteilungKopf);
    auto* abteilungKarte = new Karte(grund);
    auto* abteilungForm = new QFormLayout(abteilungKarte);
    abteilungForm->setContentsMargins(16, 12, 16, 12);
    abteilungForm->setSpacing(10);
    m_abteilungSeiten = new QStackedWidget(abteilungKarte);
    m_abteilung = new QComboBox(m_abteilungSeiten);
    m_abteilung->setObjectName(QStringLiteral("mitgliedAbteilung"));
    m_abteilung->setAccessibleName(abteilungText);
    // The order of adding is relied on later: `zeigen` selects page 0 for this picker and page 1
    // for the text field.
    m_abteilungSeiten->addWidget(m_abteilung);
    m_neueAbteilung = new QLineEdit(m_abteilungSeiten);
    m_neueAbteilung->setObjectName(QStringLiteral("mitgliedNeueAbteilung"));
    m_neueAbteilung->setAccessibleName(abteilungText);
    platzhalter(m_neueAbteilung, m_modell->text(QStringLiteral("newDepartmentPlaceholder"), {}));
    m_abteilungSeiten->addWidget(m_neueAbteilung);
    // Keeps the stack at its preferred height, so spare room in the sheet does not stretch it.
    m_abteilungSeiten->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* abteilungEtikett =
        new Beschriftung(abteilungText, RivurSchrift::klein, RivurFarbe::textLeise, abteilungKarte);
    abteilungForm->addRow(abteilungEtikett, m_abteilungSeiten);
    m_neu = new QCheckBox(m_modell->neueAbteilungTitel(), abteilungKarte);
    m_neu->setObjectName(QStringLiteral("mitgliedNeueAbteilungSchalter"));
    // The blank widget fills the label column. The loops below give it the common label width too,
    // which puts the checkbox in line with the fields.
    abteilungForm->addRow(new QWidget(abteilungKarte), m_neu);
    spalte->addWidget(abteilungKarte);

    auto* chefKarte = new Karte(grund);
    auto* chefForm = new QFormLayout(chefKarte);
    chefForm->setContentsMargins(16, 12, 16, 12);
    m_vorgesetzt = new QComboBox(chefKarte);
    m_vorgesetzt->setObjectName(QStringLiteral("mitgliedVorgesetzt"));
    const QString chefText = m_modell->text(QStringLiteral("managerLabel"), QStringLiteral("Berichtet an"));
    m_vorgesetzt->setAccessibleName(chefText);
    auto* chefEtikett = new Beschriftung(chefText, RivurSchrift::klein, RivurFarbe::textLeise, chefKarte);
    chefForm->addRow(chefEtikett, m_vorgesetzt);
    spalte->addWidget(chefKarte);
    // One label column for the three cards, so that every field starts at the same place.
    const QList<QFormLayout*> formen{form, abteilungForm, chefForm};
    // The widest label of all three forms has to be known before a width is fixed, hence two
    // passes. Labels wanting 40, 95 and 80 all become 95 wide.
    int etikettBreite = 0;
    for (QFormLayout* f : formen)
        for (int i = 0; i < f->rowCount(); ++i)
            if (auto* e = f->itemAt(i, QFormLayout::LabelRole); e && e->widget())
                etikettBreite = std::max(etikettBreite, e->widget()->sizeHint().width());
    for (QFormLayout* f : formen) {
        f->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        f->setHorizontalSpacing(12);
        for (int i = 0; i < f->rowCount(); ++i)
            if (auto* e = f->itemAt(i, QFormLayout::LabelRole); e && e->widget()) {
                e->widget()->setFixedWidth(etikettBreite);
                // The label as high as its field, its text on the field's middle line.
                if (auto* feld = f->itemAt(i, QFormLayout::FieldRole); feld && feld->widget())
                    e->widget()->setMinimumHeight(feld->widget()->sizeHint().height());
                // The blank widget beside the checkbox is no label and is skipped here.
                if (auto* text = qobject_cast<QLabel*>(e->widget()))
                    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
    }

    m_meldung = new Beschriftung({}, RivurSchrift::klein, RivurFarbe::fehler, grund);
    m_meldung->setObjectName(QStringLiteral("mitgliedMeldung"));
    m_meldung->hide();
    spalte->addWidget(m_meldung);
    // Takes up the spare height, so the cards stay together at the top.
    spalte->addStretch(1);

    const auto wertVon = [](QComboBox* box) { return box->currentData().toString(); };
    // `currentIndexChanged` also fires when code changes the selection, which is why `wahlZeigen`
    // blocks it. The value sent is the entry's data, not its visible text.
    connect(m_rolle, &QComboBox::currentIndexChanged, m_modell, [=, this] { m_modell->setzeRolle(wertVon(m_rolle)); });
    // `textEdited` stays silent when code sets the text, so `zeigen` needs no blocker for the two
    // text fields.
    connect(m_titel, &QLineEdit::textEdited, m_modell, &MitgliedBlattModell::setzeTitel);
    connect(m_abteilung, &QComboBox::currentIndexChanged, m_modell,
            [=, this] { m_modell->setzeAbteilung(wertVon(m_abteilung)); });
    connect(m_neueAbteilung, &QLineEdit::textEdited, m_modell, &MitgliedBlattModell::setzeNeueAbteilungText);
    connect(m_neu, &QCheckBox::toggled, m_modell, &MitgliedBlattModell::setzeNeueAbteilung);
    connect(m_vorgesetzt, &QComboBox::currentIndexChanged, m_modell,
            [=, this] { m_modell->setzeVorgesetzt(wertVon(m_vorgesetzt)); });
    connect(m_modell, &MitgliedBlattModell::geaendert, this, &MitgliedBlatt::zeigen);
    connect(m_modell, &MitgliedBlattModell::schliessen, this, &QDialog::accept);
    // Fills the widgets for the first time. The model was given before it was connected, so no
    // signal has announced its present state.
    zeigen();
}

// Runs after each change the model announces, including those the user has just made in this
// sheet, so it must leave alone what already matches.
void MitgliedBlatt::zeigen() {
    const MitgliedBlattModell& m = *m_modell;
    wahlZeigen(m_rolle, m.rollenWahl(), m.rolle());
    // Setting a text moves the cursor to the end. Without the comparison, typing in the middle of
    // the title would throw the cursor there after each character.
    if (m_titel->text() != m.titel()) m_titel->setText(m.titel());
    wahlZeigen(m_abteilung, m.abteilungenWahl(), m.abteilung());
    if (m_neueAbteilung->text() != m.neueAbteilungText()) m_neueAbteilung->setText(m.neueAbteilungText());
    if (m_neu->isChecked() != m.neueAbteilung()) {
        // `toggled` also fires for a change made by code and would send the value straight back to
        // the model.
        const QSignalBlocker sperre(m_neu);
        m_neu->setChecked(m.neueAbteilung());
    }
    const int seite = m.neueAbteilung() ? 1 : 0;
    // Acts only on a real change of page; otherwise each keystroke in the new department's name
    // would start the fade again. While the sheet is still hidden, the page is set without a fade.
    if (m_abteilungSeiten->currentIndex() != seite) {
        m_abteilungSeiten->setCurrentIndex(seite);
        // The picker and the text field swap with the spring: the new one fades in.
        if (isVisible()) Bewegungen::blende(*m_abteilungSeiten->currentWidget(), true, Bewegung::sanft(), *m_uhr);
    }
    wahlZeigen(m_vorgesetzt, m.vorgesetzteWahl(), m.vorgesetzt());
    // Without a message the text is emptied and the line hidden, so it takes no room in the
    // column.
    m_meldung->setText(m.meldung().value_or(QString()));
    m_meldung->setVisible(m.meldung().has_value());
    // The button follows the model's state, so it shows work for as long as the save runs.
    m_sichern->setzeArbeitet(m.knopf().laeuft());
}
