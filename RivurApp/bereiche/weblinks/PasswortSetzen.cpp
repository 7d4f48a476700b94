/*
 * Connects two password fields, a hint and a save button to the model, which holds the actual
 * state. Typing goes to the model's setters; the model answers with geaendert, and zeigen then
 * copies its state back into the widgets. Both the button and Return in the second field call the
 * model's speichern. The model's fertig is not handled here, so leaving the page after a save is
 * up to whoever listens to it.
 */
#include "bereiche/weblinks/PasswortSetzen.h"

#include "teile/Textzeile.h"
#include "bereiche/weblinks/LinkKopf.h"
#include "bereiche/weblinks/PasswortSetzenModell.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Zustandsknopf.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A hidden entry in its own card.
QLineEdit* passwortFeld(const QString& name, const QString& label, QWidget* eltern, QVBoxLayout* spalte) {
    // The card is added to the page's column and owns the field, so the returned pointer is valid
    // as long as the card lives.
    auto* karte = new Karte(16, 16, eltern);
    auto* innen = new QVBoxLayout(karte);
    innen->setContentsMargins(0, 0, 0, 0);
    auto* feld = new QLineEdit(karte);
    feld->setObjectName(name);
    schlichtesFeld(feld);
    platzhalter(feld, label);
    eingabeOhneLabel(feld, label);
    feld->setEchoMode(QLineEdit::Password);
    feld->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                              Qt::ImhNoAutoUppercase);
    innen->addWidget(feld);
    spalte->addWidget(karte);
    return feld;
}

}  // namespace

PasswortSetzen::PasswortSetzen(PasswortSetzenModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("passwortSetzen"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(16);
    // Title and sentence depend on the model's m_neu alone, which is set once at construction;
    // zeigen therefore leaves the head as it is.
    m_kopf = new LinkKopf(QStringLiteral("key"), m_modell->titel(), m_modell->satz(), this);
    spalte->addWidget(m_kopf);
    m_passwort = passwortFeld(QStringLiteral("passwortNeu"), QStringLiteral("Neues Passwort"), this, spalte);
    m_wiederholt =
        passwortFeld(QStringLiteral("passwortWiederholt"), QStringLiteral("Passwort wiederholen"), this, spalte);
    m_hinweis = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textBlass, this);
    m_hinweis->setObjectName(QStringLiteral("passwortHinweis"));
    spalte->addWidget(m_hinweis);
    m_knopf = new Zustandsknopf(
        QStringLiteral("Passwort speichern"), m_modell->knopf(), [this] { m_modell->speichern(); }, uhr, this);
    m_knopf->setObjectName(QStringLiteral("passwortSpeichern"));
    spalte->addWidget(m_knopf);
    spalte->addStretch(1);

    // textEdited reports the user's edits but not setText, so the writes in zeigen do not come
    // back to the model as input.
    connect(m_passwort, &QLineEdit::textEdited, m_modell, &PasswortSetzenModell::setzePasswort);
    connect(m_wiederholt, &QLineEdit::textEdited, m_modell, &PasswortSetzenModell::setzeWiederholt);
    // Return moves on from the first field and saves from the second.
    connect(m_passwort, &QLineEdit::returnPressed, m_wiederholt, [this] { m_wiederholt->setFocus(); });
    // Return works even while the button is inactive; speichern checks validity itself and ignores
    // an early press.
    connect(m_wiederholt, &QLineEdit::returnPressed, m_modell, &PasswortSetzenModell::speichern);
    connect(m_modell, &PasswortSetzenModell::geaendert, this, &PasswortSetzen::zeigen);
    // The model signals changes, not its present state, so the first display has to be asked for.
    zeigen();
}

void PasswortSetzen::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // A widget can be shown repeatedly; after the first time the focus stays where the user left
    // it.
    if (m_gezeigt) return;
    m_gezeigt = true;
    m_passwort->setFocus();
}

void PasswortSetzen::zeigen() {
    // setText moves the cursor to the end. Without the comparison, typing in the middle of a
    // password would throw the cursor there after every character.
    if (m_passwort->text() != m_modell->passwort()) m_passwort->setText(m_modell->passwort());
    if (m_wiederholt->text() != m_modell->wiederholt()) m_wiederholt->setText(m_modell->wiederholt());
    const auto hinweis = m_modell->hinweis();
    m_hinweis->setText(hinweis.text);
    m_hinweis->setzeFarbe(hinweis.fehler ? RivurFarbe::fehler : RivurFarbe::textBlass);
    m_knopf->setzeZustand(m_modell->knopf());
    m_knopf->setzeAktiv(m_modell->gueltig());
}
