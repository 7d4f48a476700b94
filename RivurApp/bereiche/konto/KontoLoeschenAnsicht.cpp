/*
 * Lays out all parts of the deletion page once and then switches their visibility according to the
 * model. Clicks and edits go to KontoLoeschenModell, which answers with geaendert; zeigen then
 * derives the whole page from the request's state, the open form and the running work. The first
 * showing starts the loading. Because setters of the model emit synchronously, zeigen also runs in
 * the middle of typing, so it writes to the input fields only when their text differs.
 */
#include "bereiche/konto/KontoLoeschenAnsicht.h"

#include "bereiche/konto/KontoLoeschenModell.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
RivurKnopf* knopf(const QString& name, const QString& text, const Farbe& farbe, Uhr& uhr, QWidget* eltern) {
    auto* k = new RivurKnopf(RivurKnopf::Stil::verweis, text, uhr, eltern);
    k->setObjectName(name);
    k->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    // Dimmed while disabled, so a button that cannot act yet or while work runs reads as such.
    knopfFarbeBinden(k, farbe);
    return k;
}

// A button and, 8 apart and centred, the small spinner shown while a request or withdrawal runs.
QHBoxLayout* mitKreisel(RivurKnopf* knopf, KreiselAnsicht*& kreisel, const QString& name, Uhr& uhr, QWidget* eltern) {
    auto* reihe = new QHBoxLayout;
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(8);
    reihe->addWidget(knopf, 0, Qt::AlignVCenter);
    // kreisel is a reference to the caller's pointer, so this line fills the member that zeigen
    // later uses to show the spinner.
    kreisel = new KreiselAnsicht(Kreisel::Groesse::klein, uhr, eltern);
    kreisel->setObjectName(name);
    kreisel->hide();
    reihe->addWidget(kreisel, 0, Qt::AlignVCenter);
    reihe->addStretch(1);
    return reihe;
}
}  // namespace

KontoLoeschenAnsicht::KontoLoeschenAnsicht(KontoLoeschenModell& modell, MailOeffnen mailOeffnen, Uhr& uhr,
                                           QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_mailOeffnen(std::move(mailOeffnen)) {
    setObjectName(QStringLiteral("kontoLoeschenAnsicht"));
    setWindowTitle(m_modell.text(QStringLiteral("titel")));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rollen = new QScrollArea(this);
    // Lets the content take the viewport's width, so the page scrolls instead of keeping its own
    // fixed size.
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* grund = new RivurGrund(false, rollen);
    auto* spalte = new QVBoxLayout(grund);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(8);

    auto* karte = new Karte(12, 0, grund);
    auto* zeilen = new QVBoxLayout(karte);
    zeilen->setContentsMargins(16, 12, 16, 12);
    m_laedt = ladeZeile(m_modell.text(QStringLiteral("lade")), uhr, karte);
    m_laedt->setObjectName(QStringLiteral("loeschenLaedt"));
    zeilen->addWidget(m_laedt);
    // The state's line; a pending request leads it with the amber clock.
    auto* standReihe = new QHBoxLayout;
    standReihe->setSpacing(8);
    m_uhrSymbol = new Sinnbild(QStringLiteral("clock"), 16, RivurFarbe::warnung, karte);
    m_uhrSymbol->setObjectName(QStringLiteral("loeschenStandSymbol"));
    standReihe->addWidget(m_uhrSymbol, 0, Qt::AlignTop);
    m_stand = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::text, karte))
                  ->benannt(QStringLiteral("loeschenStand"));
    standReihe->addWidget(m_stand, 1);
    zeilen->addLayout(standReihe);
    m_zurueckziehen = knopf(QStringLiteral("loeschenZurueckziehen"), m_modell.text(QStringLiteral("zurueckziehen")),
                            RivurFarbe::gold, uhr, karte);
    zeilen->addLayout(
        mitKreisel(m_zurueckziehen, m_zurueckKreisel, QStringLiteral("loeschenZurueckziehenKreisel"), uhr, karte));
    m_mail = knopf(QStringLiteral("loeschenMail"), m_modell.service(), RivurFarbe::gold, uhr, karte);
    m_mail->setzeSymbol(QStringLiteral("envelope"));
    zeilen->addWidget(m_mail, 0, Qt::AlignLeft);
    m_beantragen = knopf(QStringLiteral("loeschenBeantragen"), m_modell.text(QStringLiteral("beantragen")),
                         RivurFarbe::fehler, uhr, karte);
    zeilen->addWidget(m_beantragen, 0, Qt::AlignLeft);
    m_meldung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, karte))
                    ->benannt(QStringLiteral("loeschenMeldung"));
    m_ruetteln = Ruetteleffekt::anbringen(m_meldung, uhr);
    zeilen->addWidget(m_meldung);
    spalte->addWidget(karte);

    m_form = new QWidget(grund);
    m_form->setObjectName(QStringLiteral("loeschenForm"));
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 16, 0, 0);
    auto* formKarte = new Karte(12, 0, m_form);
    auto* felder = new QVBoxLayout(formKarte);
    felder->setContentsMargins(16, 12, 16, 12);
    m_adresse = new QLineEdit(formKarte);
    m_adresse->setObjectName(QStringLiteral("loeschenAdresse"));
    m_adresse->setPlaceholderText(m_modell.text(QStringLiteral("adresse")));
    m_adresse->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    felder->addWidget(m_adresse);
    felder->addWidget(new Beschriftung(m_modell.text(QStringLiteral("grund")), RivurSchrift::fussnote,
                                       RivurFarbe::textBlass, formKarte));
    m_grund = new QPlainTextEdit(formKarte);
    m_grund->setObjectName(QStringLiteral("loeschenGrund"));
    // The field's height follows the font: with a line spacing of 20 it stays between 3 * 20 + 12
    // = 72 and 6 * 20 + 12 = 132 pixels. Longer reasons scroll inside the field.
    const int zeile = QFontMetrics(m_grund->font()).lineSpacing();
    m_grund->setMinimumHeight(3 * zeile + 12);
    m_grund->setMaximumHeight(6 * zeile + 12);
    felder->addWidget(m_grund);
    m_stellen = knopf(QStringLiteral("loeschenStellen"), m_modell.text(QStringLiteral("antragStellen")),
                      RivurFarbe::fehler, uhr, formKarte);
    felder->addLayout(
        mitKreisel(m_stellen, m_stellenKreisel, QStringLiteral("loeschenStellenKreisel"), uhr, formKarte));
    auto* abbrechen = knopf(QStringLiteral("loeschenAbbrechen"), m_modell.text(QStringLiteral("abbrechen")),
                            RivurFarbe::textLeise, uhr, formKarte);
    m_abbrechen = abbrechen;
    felder->addWidget(abbrechen, 0, Qt::AlignLeft);
    form->addWidget(formAbschnitt(m_modell.text(QStringLiteral("dialogTitel")), formKarte,
                                  m_modell.text(QStringLiteral("dialogText")), m_form)
                        .abschnitt);
    spalte->addWidget(m_form);
    spalte->addStretch(1);
    rollen->setWidget(grund);
    aussen->addWidget(rollen);

    connect(m_zurueckziehen, &QAbstractButton::clicked, &m_modell, &KontoLoeschenModell::zurueckziehen);
    connect(m_beantragen, &QAbstractButton::clicked, &m_modell, &KontoLoeschenModell::formOeffnen);
    connect(m_stellen, &QAbstractButton::clicked, &m_modell, &KontoLoeschenModell::beantragen);
    connect(abbrechen, &QAbstractButton::clicked, &m_modell, &KontoLoeschenModell::abbrechen);
    connect(m_mail, &QAbstractButton::clicked, this, [this] {
        // Does nothing when the model has no valid address or when no opener was passed; an empty
        // std::function would throw on the call.
        if (auto url = m_modell.mailAdresse(); url && m_mailOeffnen) m_mailOeffnen(*url);
    });
    // textEdited reports only the user's edits, so the setText in zeigen does not come back to the
    // model as input.
    connect(m_adresse, &QLineEdit::textEdited, &m_modell, &KontoLoeschenModell::setzeAdresse);
    // QPlainTextEdit has no signal for user edits alone: textChanged also fires for setPlainText.
    // That is why both places that write to this field block its signals first.
    connect(m_grund, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_grund->toPlainText();
        m_modell.setzeGrund(t);
        // setzeGrund has already run zeigen by now, which may have put the cut text into the
        // field. Comparing with t, the text as it was before, still detects the cut, and the
        // cursor, which setPlainText sends to the start, is moved to the end so that typing can go
        // on there.
        if (m_modell.grund() != t) {
            // Cut to the limit; the cursor goes to the end.
            const QSignalBlocker still(m_grund);
            m_grund->setPlainText(m_modell.grund());
            m_grund->moveCursor(QTextCursor::End);
        }
    });
    connect(&m_modell, &KontoLoeschenModell::geaendert, this, &KontoLoeschenAnsicht::zeigen);
    // Nothing is loaded yet, so this first pass normally leaves only the loading line visible in
    // the card.
    zeigen();
}

void KontoLoeschenAnsicht::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // Qt sends a show event each time the page becomes visible again; only the first one loads.
    // Later reloads come from the model itself after a successful request or withdrawal.
    if (m_geladen) return;
    m_geladen = true;
    m_modell.laden();
}

void KontoLoeschenAnsicht::zeigen() {
    // An empty stand means that no load has finished yet. Otherwise exactly one case of the
    // variant applies, so at most one of offen, ohne and keiner is set, and the visibilities below
    // exclude each other.
    const auto& stand = m_modell.stand();
    const auto* offen = stand ? std::get_if<LoeschAntragStand::Offen>(&stand->fall()) : nullptr;
    const bool ohne = stand && std::holds_alternative<LoeschAntragStand::OhneAntragsweg>(stand->fall());
    const bool keiner = stand && std::holds_alternative<LoeschAntragStand::Keiner>(stand->fall());
    m_laedt->setVisible(!stand);
    m_stand->setVisible(stand.has_value());
    m_uhrSymbol->setVisible(offen != nullptr);
    // Without a state no branch applies and the old text stays, which is harmless because the
    // label is hidden then.
    if (offen)
        m_stand->setText(m_modell.antragText(offen->erstellt));
    else if (ohne)
        m_stand->setText(m_modell.text(QStringLiteral("ohneAntragsweg")));
    else if (keiner)
        m_stand->setText(m_modell.text(QStringLiteral("erklaerung")));
    // The explanation is secondary; the request's state and the missing way are not.
    m_stand->setzeFarbe(keiner ? RivurFarbe::textLeise : RivurFarbe::text);
    m_zurueckziehen->setVisible(offen != nullptr);
    m_zurueckziehen->setEnabled(!m_modell.arbeitet());
    // Tied to the pending request, so work started from the form does not show this spinner.
    m_zurueckKreisel->setVisible(offen != nullptr && m_modell.arbeitet());
    // Also the outcome of a failed load, since the model then falls back to the state without a
    // request way; the mail button appears together with the error line.
    m_mail->setVisible(ohne);
    // The button and the form replace each other: opening the form hides the button, and abbrechen
    // brings it back.
    m_beantragen->setVisible(keiner && !m_modell.formOffen());
    m_meldung->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
    m_form->setVisible(keiner && m_modell.formOffen());
    // setText moves the cursor to the end even for the same text. Without the comparison, each key
    // typed in the middle of the address would throw the cursor out of place, since setzeAdresse
    // leads straight back here.
    if (m_adresse->text() != m_modell.adresse()) m_adresse->setText(m_modell.adresse());
    if (m_grund->toPlainText() != m_modell.grund()) {
        // Unblocked, the write would call setzeGrund from inside the refresh and start another
        // one.
        const QSignalBlocker still(m_grund);
        m_grund->setPlainText(m_modell.grund());
    }
    // Depends on the typed address as well as on running work, so it is evaluated again after each
    // edit.
    m_stellen->setEnabled(m_modell.kannBeantragen());
    m_stellenKreisel->setVisible(keiner && m_modell.arbeitet());
    m_abbrechen->setEnabled(!m_modell.arbeitet());
}
