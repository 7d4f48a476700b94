/*
 * Builds the mail sheet once in the constructor and binds its fields and buttons to
 * MailBlattModell, which holds the draft, the sending state and the messages. Edits go to the
 * model, which returns the text it keeps, and the field is corrected when that differs. The
 * model's geaendert signal leads to zeigen(), which sets the buttons, the spinner and both notice
 * rows again from the model. The sheet closes when the model reports fertig, through the cancel
 * button, or through reject(), which asks the model first.
 */
#include "bereiche/anfragen/MailBlatt.h"

#include "bereiche/anfragen/MailBlattModell.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Zustandsknopf.h"
#include "design/Kurzinfo.h"
#include "formular/FormularZeilen.h"
#include "modell/BlattGroesse.h"
#include "teile/Textzeile.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

MailBlatt::MailBlatt(MailBlattModell& modell, Uhr& uhr, QWidget* eltern) : QDialog(eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("mailBlatt"));
    setWindowTitle(m_modell->titel());
    setWindowModality(Qt::WindowModal);
    setMinimumSize(480, 520);
    BlattGroesse::folgen(this, eltern, {560, 620});

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("mailAbbrechen"));
    textKnopf(m_abbrechen);
    m_senden = new QPushButton(QStringLiteral("Senden"), this);
    m_senden->setObjectName(QStringLiteral("mailSenden"));
    Kurzinfo::setzen(*m_senden, QStringLiteral("Senden (Strg+Return)"));
    textKnopf(m_senden, true);
    auto* titel = (new Beschriftung(m_modell->titel(), RivurSchrift::ueberschrift, RivurFarbe::text, this))
                      ->benannt(QStringLiteral("mailTitel"));
    titel->setAlignment(Qt::AlignCenter);
    m_sendet = new KreiselAnsicht(uhr, this);
    m_sendet->setObjectName(QStringLiteral("mailSendet"));
    m_sendet->setAccessibleName(QStringLiteral("Wird gesendet"));
    m_sendet->hide();
    aussen->addWidget(new BlattKopf(titel, m_abbrechen, BlattKopf::platz({m_sendet, m_senden}), this));

    auto* grund = new RivurGrund(false, this);
    auto* gl = new QVBoxLayout(grund);
    gl->setContentsMargins(20, 16, 20, 20);
    gl->setSpacing(16);

    auto* kopf = new Karte(12, 0, grund);
    auto* kl = new QVBoxLayout(kopf);
    kl->setContentsMargins(16, 8, 16, 8);
    kl->setSpacing(8);
    // "An" and "Betreff" as labelled rows, their values starting at one edge.
    auto* anLabel = new Beschriftung(QStringLiteral("An"), RivurSchrift::text, RivurFarbe::text, kopf);
    auto* betreffLabel = (new Beschriftung(QStringLiteral("Betreff"), RivurSchrift::text, RivurFarbe::text, kopf))
                             ->benannt(QStringLiteral("mailBetreffLabel"));
    // The wider label sets the width for both: with 20 and 55 pixels both get 55, and after the
    // spacing of 12 each value starts 67 pixels in.
    const int labelBreite = std::max(anLabel->sizeHint().width(), betreffLabel->sizeHint().width());
    anLabel->setMinimumWidth(labelBreite);
    betreffLabel->setMinimumWidth(labelBreite);
    auto* an = new QHBoxLayout;
    an->setSpacing(12);
    an->addWidget(anLabel);
    auto* empfaenger = new QLabel(kopf);
    empfaenger->setObjectName(QStringLiteral("mailEmpfaenger"));
    // Keeps Qt from reading a recipient line with characters such as < as rich text.
    empfaenger->setTextFormat(Qt::PlainText);
    leise(empfaenger);
    // Shortened in the middle so that the start and the end stay readable. The label has no final
    // width yet, so a fixed 380 pixels is used, and the text is not shortened anew on resizing;
    // the tooltip is given the full line.
    empfaenger->setText(QFontMetrics(empfaenger->font()).elidedText(m_modell->empfaengerZeile(), Qt::ElideMiddle, 380));
    Kurzinfo::setzen(*empfaenger, m_modell->empfaengerZeile());
    an->addWidget(empfaenger, 1);
    kl->addLayout(an);
    kl->addWidget(new Haarlinie(Qt::Horizontal, kopf));
    m_betreff = new QLineEdit(m_modell->entwurf().betreff, kopf);
    m_betreff->setObjectName(QStringLiteral("mailBetreff"));
    schlichtesFeld(m_betreff);
    platzhalter(m_betreff, QStringLiteral("Betreff"));
    m_betreff->setAccessibleName(QStringLiteral("Betreff"));
    betreffLabel->setBuddy(m_betreff);
    auto* betreffZeile = new QHBoxLayout;
    betreffZeile->setSpacing(12);
    betreffZeile->addWidget(betreffLabel);
    betreffZeile->addWidget(m_betreff, 1);
    kl->addLayout(betreffZeile);
    gl->addWidget(kopf);
    auto* fuss = new Beschriftung(QStringLiteral("Antworten landen direkt in deinem Postfach."), RivurSchrift::fussnote,
                                  RivurFarbe::textLeise, grund);
    // At the rows' inset, as the header of the message below.
    fuss->setContentsMargins(16, 0, 16, 0);
    gl->addWidget(fuss);

    m_text = new QPlainTextEdit(grund);
    m_text->setObjectName(QStringLiteral("mailText"));
    // Filled before textChanged is connected, so the prepared text is not sent back to the model
    // as an edit.
    m_text->setPlainText(m_modell->entwurf().text);
    m_text->setFont(RivurSchrift::text());
    m_text->setMinimumHeight(220);
    m_text->setAccessibleName(QStringLiteral("Nachricht"));
    gl->addWidget(formAbschnitt(QStringLiteral("Nachricht"), m_text, grund), 1);

    m_meldungZeile = symbolEtikett(QStringLiteral("exclamationmark.circle"), QString(), RivurSchrift::text(),
                                   RivurFarbe::fehler, QStringLiteral("mailMeldung"), grund);
    // Found by the name given to symbolEtikett() just above; both strings must stay equal, as
    // zeigen() writes to this label each time.
    m_meldung = m_meldungZeile->findChild<QLabel*>(QStringLiteral("mailMeldung"));
    m_ruetteln = Ruetteleffekt::anbringen(m_meldungZeile, uhr);
    gl->addWidget(m_meldungZeile);
    m_warnungZeile = symbolEtikett(QStringLiteral("exclamationmark.triangle"), QString(), RivurSchrift::text(),
                                   RivurFarbe::warnung, QStringLiteral("mailWarnung"), grund);
    m_warnung = m_warnungZeile->findChild<QLabel*>(QStringLiteral("mailWarnung"));
    gl->addWidget(m_warnungZeile);
    aussen->addWidget(grund, 1);

    m_kurz = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    m_kurz->setContext(Qt::WindowShortcut);
    connect(m_kurz, &QShortcut::activated, this, [this] {
        // The shortcut is independent of the button, so it has to ask for the enabled state
        // itself.
        if (m_senden->isEnabled()) m_modell->senden();
    });
    // Qt reports the keypad's Enter as a key of its own. Chaining it to m_kurz sends it through
    // the same check.
    auto* kurzEnter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    connect(kurzEnter, &QShortcut::activated, m_kurz, &QShortcut::activated);

    connect(m_abbrechen, &QPushButton::clicked, this, [this] {
        // done() closes without passing through reject(), so only a running send holds this button
        // back.
        if (!m_modell->knopf().laeuft()) done(QDialog::Rejected);
    });
    connect(m_senden, &QPushButton::clicked, m_modell, &MailBlattModell::senden);
    // Longer input is cut as it arrives; the field shows what was kept.
    connect(m_betreff, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString behalten = m_modell->setzeBetreff(t);
        // textEdited is not emitted for setText(), so the correction does not call this handler
        // again.
        if (behalten != t) m_betreff->setText(behalten);
    });
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_text->toPlainText();
        const QString behalten = m_modell->setzeText(t);
        // Replaced only when the model kept something else, since setPlainText() drops the undo
        // history and puts the cursor at the start.
        if (behalten != t) {
            // Unlike textEdited above, textChanged is emitted for setPlainText() too; unblocked,
            // the correction would run through this handler again.
            const QSignalBlocker sperre(m_text);
            m_text->setPlainText(behalten);
            m_text->moveCursor(QTextCursor::End);
        }
    });
    connect(m_modell, &MailBlattModell::geaendert, this, &MailBlatt::zeigen);
    connect(m_modell, &MailBlattModell::fehlgeschlagen, this,
            [this] { m_ruetteln->setzeAusloeser(m_modell->fehlerZaehler()); });
    connect(m_modell, &MailBlattModell::fertig, this, [this] { done(QDialog::Accepted); });
    // No signal has come yet, so the first state is shown by hand.
    zeigen();
}

void MailBlatt::zeigen() {
    const bool laeuft = m_modell->knopf().laeuft();
    m_abbrechen->setText(m_modell->warnung() ? QStringLiteral("Schließen") : QStringLiteral("Abbrechen"));
    m_abbrechen->setEnabled(!laeuft);
    // While the mail goes out, a small spinner stands in the send button's place.
    m_senden->setVisible(!laeuft);
    m_sendet->setVisible(laeuft);
    // Set even while the button is hidden, because the shortcut goes by it.
    m_senden->setEnabled(m_modell->sendenMoeglich());
    m_meldung->setText(m_modell->meldung().value_or(QString()));
    // The whole row is hidden, so that its symbol does not stand beside an empty text.
    m_meldungZeile->setVisible(m_modell->meldung().has_value());
    m_warnung->setText(m_modell->warnung().value_or(QString()));
    m_warnungZeile->setVisible(m_modell->warnung().has_value());
}

void MailBlatt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Typing goes on after the prepared text.
    m_text->moveCursor(QTextCursor::End);
    m_text->setFocus(Qt::OtherFocusReason);
}

// Escape and the window's close button both arrive here through QDialog. Without the call to the
// base class the sheet stays open.
void MailBlatt::reject() {
    if (m_modell->schliessenErlaubt()) QDialog::reject();
}
