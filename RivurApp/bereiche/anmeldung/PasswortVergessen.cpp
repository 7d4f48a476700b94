/*
 * Builds the password reset sheet and keeps it in step with a PasswortVergessenModell. Typing in
 * the address field goes to the model's setzeEmail and the button calls its senden; the model
 * answers with geaendert, on which zeigen copies address, button state and message back into the
 * widgets. When the model emits schliessen, the dialog ends through accept. The widgets hold no
 * state of their own that the model lacks, so a new piece of state belongs in the model and in
 * zeigen.
 */
#include "bereiche/anmeldung/PasswortVergessen.h"

#include "teile/Textzeile.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Zustandsknopf.h"

#include <QKeyEvent>
#include <QVBoxLayout>

PasswortVergessen::PasswortVergessen(PasswortVergessenModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("passwortVergessenBlatt"));
    setWindowTitle(QStringLiteral("Passwort vergessen?"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(420, 340);
    resize(460, 360);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 24, 24, 24);
    spalte->setSpacing(16);
    auto* titel = textzeile(QStringLiteral("vergessenTitel"), RivurSchrift::titel(), RivurFarbe::text, this);
    titel->setText(QStringLiteral("Passwort vergessen?"));
    spalte->addWidget(titel);
    auto* hinweis = textzeile(QStringLiteral("vergessenHinweis"), RivurSchrift::klein(), RivurFarbe::textLeise, this);
    hinweis->setText(QStringLiteral("Gib deine E-Mail-Adresse ein. Wir senden dir einen Link zum Zurücksetzen."));
    spalte->addWidget(hinweis);

    auto* karte = new Karte(16, 16, this);
    auto* kartenSpalte = new QVBoxLayout(karte);
    kartenSpalte->setContentsMargins(0, 0, 0, 0);
    m_email = new QLineEdit(karte);
    m_email->setObjectName(QStringLiteral("vergessenEmail"));
    schlichtesFeld(m_email);
    platzhalter(m_email, QStringLiteral("E-Mail"));
    eingabeOhneLabel(m_email, QStringLiteral("E-Mail"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_email->setText(m_modell->email());
    kartenSpalte->addWidget(m_email);
    spalte->addWidget(karte);

    // Confirmation and failure in the same colour.
    m_meldung = textzeile(QStringLiteral("vergessenMeldung"), RivurSchrift::klein(), RivurFarbe::textLeise, this);
    m_meldung->hide();
    spalte->addWidget(m_meldung);
    spalte->addStretch(1);
    m_knopf = new Zustandsknopf(
        QStringLiteral("Link senden"), m_modell->knopf(), [this] { m_modell->senden(); }, uhr, this);
    m_knopf->setObjectName(QStringLiteral("vergessenKnopf"));
    spalte->addWidget(m_knopf);

    // textEdited fires for the user's edits but not for setText, so zeigen can write the address
    // back without starting a new round through the model.
    connect(m_email, &QLineEdit::textEdited, m_modell, &PasswortVergessenModell::setzeEmail);
    connect(m_modell, &PasswortVergessenModell::geaendert, this, &PasswortVergessen::zeigen);
    connect(m_modell, &PasswortVergessenModell::schliessen, this, &QDialog::accept);
    // The first run brings the widgets to the model's present state, since geaendert reports just
    // later changes.
    zeigen();
}

void PasswortVergessen::keyPressEvent(QKeyEvent* ereignis) {
    // Return sends nothing; Escape closes the sheet.
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
        // Without this stop QDialog's own handling would click the default button, and Return
        // would send after all.
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void PasswortVergessen::zeigen() {
    // setText moves the cursor to the end and drops the undo history, so it is called just for a
    // differing text. Otherwise typing in the middle of the address would throw the cursor to its
    // end at each letter.
    if (m_email->text() != m_modell->email()) m_email->setText(m_modell->email());
    m_knopf->setzeZustand(m_modell->knopf());
    m_meldung->setText(m_modell->meldung().value_or(QString()));
    m_meldung->setVisible(m_modell->meldung().has_value());
}
