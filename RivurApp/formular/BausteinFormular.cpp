/*
 * Builds the dialog for naming and editing a text block and keeps it in step with its model. Each
 * edit is written to the model at once, and each state change of the model runs m_folgen, which
 * brings title, save button, message and shake effect up to date. Saving never closes the dialog
 * directly: the model asks for that through its schliessen signal.
 */
#include "formular/BausteinFormular.h"

#include "formular/BausteinFormularModell.h"
#include "formular/FormatFeld.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/FormatierterText.h"
#include "design/Grund.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "kern/Einstellungen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BausteinFormular::BausteinFormular(BausteinFormularModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell) {
    using Art = BausteinFormularModell::Art;
    setObjectName(QStringLiteral("bausteinFormular"));
    setWindowTitle(m_modell->fensterTitel());
    setWindowModality(Qt::WindowModal);
    setMinimumSize(460, 440);
    resize(520, 560);
    const KatalogTextbausteine& t = m_modell->texte();
    // Decides the labels and whether the text appears as a read-only preview or in an editable
    // field.
    const bool speichern = m_modell->art() == Art::speichern;

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    // The head flush at the top, the content in its column below.
    auto* saeule = new QVBoxLayout(grund);
    saeule->setContentsMargins(0, 0, 0, 0);
    saeule->setSpacing(0);
    auto* l = new QVBoxLayout;
    l->setContentsMargins(20, 16, 20, 20);
    l->setSpacing(12);

    // Names the base class on purpose: the cancel button closes even with changed entries, while a
    // plain reject() would reach the override below and could be refused.
    auto* abbrechen = new BlattSchliessen(
        t.verwaltung.abbrechen, [this] { QDialog::reject(); }, grund);
    abbrechen->setObjectName(QStringLiteral("bausteinAbbrechen"));
    auto* titel = new Beschriftung(windowTitle(), RivurSchrift::textBetont, RivurFarbe::text, grund);
    auto* sichern = new BlattSichern(
        t.verwaltung.speichern, false, [this] { m_modell->sichern(); }, uhr, grund);
    sichern->setObjectName(QStringLiteral("bausteinSichern"));
    saeule->addWidget(new BlattKopf(titel, abbrechen, sichern, grund));
    saeule->addLayout(l, 1);

    l->addWidget(new Beschriftung(speichern ? t.menue.nameLabel : t.verwaltung.name, RivurSchrift::klein,
                                  RivurFarbe::textLeise, grund));
    auto* name = new QLineEdit(m_modell->titel(), grund);
    name->setObjectName(QStringLiteral("bausteinName"));
    name->setAccessibleName(t.verwaltung.name);
    name->setPlaceholderText(t.verwaltung.namePlatzhalter);
    l->addWidget(name);
    // Connected after the field got its first title, so filling it does not count as an edit.
    connect(name, &QLineEdit::textChanged, this, [this](const QString& s) { m_modell->setzeTitel(s); });
    connect(name, &QLineEdit::returnPressed, this, [this] { m_modell->sichern(); });
    auto* hinweis = new Beschriftung(speichern ? t.menue.saveDialogHint : t.verwaltung.hinweis, RivurSchrift::fussnote,
                                     RivurFarbe::textLeise, grund);
    hinweis->setWordWrap(true);
    l->addWidget(hinweis);

    if (speichern) {
        l->addWidget(new Beschriftung(t.menue.preview, RivurSchrift::klein, RivurFarbe::textLeise, grund));
        auto* vorschau = new FormatierterText(m_modell->text(), RivurSchrift::klein(), RivurFarbe::textLeise, 8, grund);
        vorschau->setObjectName(QStringLiteral("bausteinVorschau"));
        vorschau->setzeAuswaehlbar(true);
        l->addWidget(vorschau);
    } else {
        auto* feld = new FormatFeld(t.verwaltung.text, false, uhr, grund);
        feld->setObjectName(QStringLiteral("bausteinText"));
        // Filled before the connection below for the same reason: the stored text must not come
        // back to the model as an entry by the user.
        feld->setzeText(m_modell->text());
        connect(feld, &FormatFeld::textGeaendert, this, [this](const QString& s) { m_modell->setzeText(s); });
        l->addWidget(feld);
    }
    auto* meldung = new Beschriftung({}, RivurSchrift::klein, RivurFarbe::fehler, grund);
    meldung->setObjectName(QStringLiteral("bausteinMeldung"));
    meldung->setWordWrap(true);
    l->addWidget(meldung);
    // The room left below the entries: the field keeps its own height.
    l->addStretch(1);
    auto* ruetteln = Ruetteleffekt::anbringen(grund, uhr);
    // Only a new block starts in the name field; the other kinds keep the dialog's usual focus.
    if (m_modell->art() == Art::neu) name->setFocus();

    // The captured widgets are children of the dialog and live as long as it does. The function
    // has to be set before the signal is connected and is called once at the end, as the model
    // sends nothing for its initial state.
    m_folgen = [this, name, sichern, meldung, ruetteln] {
        const BausteinFormularModell& m = *m_modell;
        // Written only on a difference. While the user types, both are equal, and an unconditional
        // setText() would throw the cursor to the end at each key.
        if (name->text() != m.titel()) name->setText(m.titel());
        sichern->setzeArbeitet(m.arbeitet());
        sichern->knopf()->setEnabled(m.kannSichern());
        // Without a message the label is hidden, so it takes no room in the column.
        meldung->setVisible(m.meldung().has_value());
        meldung->setText(m.meldung().value_or(QString()));
        // A counter instead of a flag: a second failure with the same message still gives a new
        // value.
        ruetteln->setzeAusloeser(m.fehlerZaehler());
    };
    connect(m_modell, &BausteinFormularModell::zustandGeaendert, this, [this] { m_folgen(); });
    // accept() does not pass through reject(), so its check for changed entries cannot hold the
    // dialog open after saving.
    connect(m_modell, &BausteinFormularModell::schliessen, this, [this] { accept(); });
    m_folgen();
}

// QDialog sends both Escape and the window's close button through this virtual method. Returning
// without calling the base leaves the dialog visible, and Qt then ignores the close event.
void BausteinFormular::reject() {
    // Escape and the window's close: not while saving or with changed entries.
    if (m_modell->arbeitet() || m_modell->geaendert()) return;
    QDialog::reject();
}
