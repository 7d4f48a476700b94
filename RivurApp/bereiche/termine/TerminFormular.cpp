/*
 * Builds the widgets of the appointment form once and then keeps them in step with the view model.
 * What the user enters goes to the model's setters, and the model's change signals lead back to
 * zeigen(), which writes the whole input into the widgets again. That circle ends because widget
 * signals raised while zeigen() runs are either held back by m_zeigt or reach a setter with the
 * value it already has. A failed save shakes the page and scrolls to the error line. The dialog at
 * the end only wraps the form and sends its dismissal to the model.
 */
#include "bereiche/termine/TerminFormular.h"

#include "bereiche/termine/TerminFormularModell.h"
#include "design/Blatt.h"
#include "design/Datumsfeld.h"
#include "design/Zustandsknopf.h"
#include "design/Beschriftung.h"
#include "design/Stil.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Ruetteln.h"
#include "design/Uebergang.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "formular/FormularZeilen.h"
#include "modell/BlattGroesse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A section of the form: its rows on a card, under the form's quiet section header when it has one.
QVBoxLayout* abschnitt(QVBoxLayout* seite, const QString& kopf, QWidget* eltern) {
    // The layout belongs to the card, so a widget added to it later becomes the card's child,
    // whatever parent it was made with. The cards stand on the page in the order of these calls.
    auto* karte = new Karte(eltern);
    auto* zeilen = new QVBoxLayout(karte);
    zeilen->setContentsMargins(16, 10, 16, 10);
    zeilen->setSpacing(10);
    seite->addWidget(kopf.isEmpty() ? karte : formAbschnitt(kopf, karte, eltern));
    return zeilen;
}

// Returns the row's own widget, so that a caller can hide label and field together, as is done for
// the end and the state.
QWidget* zeile(QVBoxLayout* abschnitt, const QString& titel, QWidget* feld, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    auto* z = new QHBoxLayout(w);
    z->setContentsMargins(0, 0, 0, 0);
    z->setSpacing(12);
    // The label as a form row's label (that of the text fields above and the switches).
    auto* label = new QLabel(titel, w);
    // Plain text keeps a title from being read as markup, which a QLabel otherwise decides from
    // the content.
    label->setTextFormat(Qt::PlainText);
    // The label takes the spare width and so pushes the field to the right edge of the card.
    z->addWidget(label, 1);
    feld->setParent(w);
    z->addWidget(feld);
    abschnitt->addWidget(w);
    return w;
}

Datumsfeld* zeitWahl(const QString& name, QWidget* eltern) {
    auto* w = new Datumsfeld(Datumsfeld::Art::tagUndZeit, eltern);
    w->setObjectName(name);
    w->setTimeSpec(Qt::LocalTime);
    return w;
}

// Leaves the box alone when the row is already chosen. An index of -1, which findData() gives for
// a value without a row, leaves the box with nothing selected.
void auswahlSetzen(QComboBox* box, int index) {
    if (box->currentIndex() != index) box->setCurrentIndex(index);
}

}  // namespace

// The order matters: all widgets are made first, then connected, and zeigen() comes last because
// it writes to nearly all of them. The model is held by reference and has to outlive the form.
TerminFormular::TerminFormular(TerminFormularModell& modell, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("terminFormular"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    textKnopf(m_abbrechen);
    m_abbrechen->setObjectName(QStringLiteral("formularAbbrechen"));
    m_titel = (new Beschriftung(m_modell.titel(), RivurSchrift::ueberschrift, RivurFarbe::text, this))
                  ->benannt(QStringLiteral("formularTitel"));
    m_titel->setAlignment(Qt::AlignCenter);
    m_sichern = new QPushButton(QStringLiteral("Speichern"), this);
    textKnopf(m_sichern, true);
    m_sichern->setObjectName(QStringLiteral("formularSpeichern"));
    // As the dialog's default button it is pressed by Return in one of the line edits.
    m_sichern->setDefault(true);
    // Shares its place in the bar with "Speichern"; zeigen() shows one or the other, depending on
    // whether a save runs.
    m_arbeitet = new KreiselAnsicht(m_modell.uhr(), this);
    m_arbeitet->setObjectName(QStringLiteral("formularArbeitet"));
    aussen->addWidget(new BlattKopf(m_titel, m_abbrechen, BlattKopf::platz({m_arbeitet, m_sichern}), this));

    auto* grund = new RivurGrund(false, this);
    auto* grundLayout = new QVBoxLayout(grund);
    grundLayout->setContentsMargins(0, 0, 0, 0);
    auto* rolle = new QScrollArea(grund);
    rolle->setObjectName(QStringLiteral("formularRolle"));
    rolle->setWidgetResizable(true);
    RivurGrund::durchscheinen(rolle);
    auto* seiteW = new QWidget(rolle);
    seiteW->setAttribute(Qt::WA_TranslucentBackground);
    auto* seite = new QVBoxLayout(seiteW);
    seite->setContentsMargins(20, 16, 20, 20);
    seite->setSpacing(8);
    rolle->setWidget(seiteW);
    grundLayout->addWidget(rolle);
    // The bar keeps its own height and the scrolling page takes the rest.
    aussen->addWidget(grund, 1);

    // Title and place.
    auto* a1 = abschnitt(seite, {}, seiteW);
    m_titelFeld = new QLineEdit(seiteW);
    m_titelFeld->setObjectName(QStringLiteral("titel"));
    m_titelFeld->setAccessibleName(QStringLiteral("Titel"));
    platzhalter(m_titelFeld, QStringLiteral("etwa Besichtigung"));
    m_ort = new QLineEdit(seiteW);
    m_ort->setObjectName(QStringLiteral("ort"));
    m_ort->setAccessibleName(QStringLiteral("Ort"));
    // The text fields as the form rows of the contact form: the label beside on the field's line.
    auto* textZeilen = new QFormLayout;
    a1->addLayout(textZeilen);
    textZeilen->addRow(QStringLiteral("Titel"), m_titelFeld);
    textZeilen->addRow(QStringLiteral("Ort"), m_ort);
    formZeilenAusrichten(textZeilen);

    // Time.
    auto* a2 = abschnitt(seite, QStringLiteral("Zeit"), seiteW);
    m_beginn = zeitWahl(QStringLiteral("beginn"), seiteW);
    zeile(a2, QStringLiteral("Beginn"), m_beginn, seiteW);
    m_mitEnde = new QCheckBox(QStringLiteral("Mit Ende"), seiteW);
    m_mitEnde->setObjectName(QStringLiteral("mitEnde"));
    a2->addWidget(m_mitEnde);
    m_ende = zeitWahl(QStringLiteral("ende"), seiteW);
    // The row is kept beside the field, since "Mit Ende" hides the label as well.
    m_endeZeile = zeile(a2, QStringLiteral("Ende"), m_ende, seiteW);
    auto* belegt = symbolEtikett(QStringLiteral("calendar.badge.exclamationmark"), QString(), RivurSchrift::fussnote(),
                                 RivurFarbe::warnung, QStringLiteral("belegt"), seiteW);
    // The label is looked up by the name given just above, so both strings have to stay the same:
    // m_belegt is used later without a null check. Its parent is the whole line with the symbol,
    // which zeigen() shows and hides.
    m_belegt = belegt->findChild<QLabel*>(QStringLiteral("belegt"));
    seite->addWidget(belegt);

    // Links.
    auto* a3 = abschnitt(seite, QStringLiteral("Verknüpft"), seiteW);
    m_objekt = new QComboBox(seiteW);
    m_objekt->setObjectName(QStringLiteral("objekt"));
    m_objekt->setAccessibleName(QStringLiteral("Objekt"));
    // The rows stay the view model's own list, so a reload there appears here directly. Row 0 is
    // "Keins" with a null key.
    m_objekt->setModel(&m_modell.objektWahl());
    // Both pickers of the section alike wide, whatever their rows; a longer name is elided.
    m_objekt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_objekt->setMinimumContentsLength(24);
    m_objekt->setMaximumWidth(320);
    knopfStil(m_objekt, KnopfArt::gold);
    zeile(a3, QStringLiteral("Objekt"), m_objekt, seiteW);
    m_kontakt = new QComboBox(seiteW);
    m_kontakt->setObjectName(QStringLiteral("kontakt"));
    m_kontakt->setAccessibleName(QStringLiteral("Kontakt"));
    m_kontakt->setModel(&m_modell.kontaktWahl());
    m_kontakt->setSizeAdjustPolicy(m_objekt->sizeAdjustPolicy());
    m_kontakt->setMinimumContentsLength(m_objekt->minimumContentsLength());
    m_kontakt->setMaximumWidth(320);
    knopfStil(m_kontakt, KnopfArt::gold);
    zeile(a3, QStringLiteral("Kontakt"), m_kontakt, seiteW);

    // Reminder.
    auto* a4 = abschnitt(seite, QStringLiteral("Erinnerung"), seiteW);
    m_erinnern = new QComboBox(seiteW);
    m_erinnern->setObjectName(QStringLiteral("erinnern"));
    m_erinnern->setAccessibleName(QStringLiteral("Erinnern"));
    // An option without minutes carries an invalid QVariant, which the handler below turns back
    // into "no reminder". zeigen() picks row 0 when no reminder is set, so that option has to be
    // the first one.
    for (const Termin::Erinnerung& e : Termin::erinnerungsOptionen())
        m_erinnern->addItem(e.label, e.minuten ? QVariant(*e.minuten) : QVariant());
    knopfStil(m_erinnern, KnopfArt::gold);
    zeile(a4, QStringLiteral("Erinnern"), m_erinnern, seiteW);
    m_mail = new QCheckBox(QStringLiteral("Auch per E-Mail"), seiteW);
    m_mail->setObjectName(QStringLiteral("erinnerungMail"));
    a4->addWidget(m_mail);
    m_erinnerungHinweis = (new Beschriftung(QStringLiteral("Rivur erinnert dich in der App. Mit E-Mail kommt die "
                                                           "Erinnerung zusätzlich in dein Postfach."),
                                            RivurSchrift::fussnote, RivurFarbe::textLeise, seiteW))
                              ->benannt(QStringLiteral("erinnerungHinweis"));
    seite->addWidget(m_erinnerungHinweis);

    // State and team.
    auto* a5 = abschnitt(seite, {}, seiteW);
    m_stand = new QComboBox(seiteW);
    m_stand->setObjectName(QStringLiteral("stand"));
    m_stand->setAccessibleName(QStringLiteral("Stand"));
    for (Termin::Stand s : Termin::alleStaende()) m_stand->addItem(Termin::standTitel(s), int(s));
    knopfStil(m_stand, KnopfArt::gold);
    m_standZeile = zeile(a5, QStringLiteral("Stand"), m_stand, seiteW);
    // Set once, as the purpose of the form does not change while it is open. A new appointment
    // keeps the state its input came with.
    m_standZeile->setVisible(m_modell.bearbeitet());
    m_fuerTeam = new QCheckBox(QStringLiteral("Für das Team sichtbar"), seiteW);
    m_fuerTeam->setObjectName(QStringLiteral("fuerTeam"));
    a5->addWidget(m_fuerTeam);

    // Notes.
    auto* a6 = abschnitt(seite, QStringLiteral("Notizen"), seiteW);
    m_notizen = new QPlainTextEdit(seiteW);
    m_notizen->setObjectName(QStringLiteral("notizen"));
    m_notizen->setAccessibleName(QStringLiteral("Was du dir merken willst"));
    m_notizen->setPlaceholderText(QStringLiteral("Was du dir merken willst"));
    // Tab moves on to the next field instead of putting a tab character into the notes.
    m_notizen->setTabChangesFocus(true);
    // The field grows between three and eight lines of its font, plus 12 pixels: with a line
    // spacing of 16 that is 60 to 140 pixels.
    const int zeilenHoehe = m_notizen->fontMetrics().lineSpacing();
    m_notizen->setMinimumHeight(3 * zeilenHoehe + 12);
    m_notizen->setMaximumHeight(8 * zeilenHoehe + 12);
    a6->addWidget(m_notizen);

    auto* meldung = symbolEtikett(QStringLiteral("exclamationmark.circle"), QString(), RivurSchrift::fussnote(),
                                  RivurFarbe::fehler, QStringLiteral("formularMeldung"), seiteW);
    // Found by name like the clash label, with the same rule for the two strings.
    m_meldung = meldung->findChild<QLabel*>(QStringLiteral("formularMeldung"));
    seite->addWidget(meldung);
    // Spare height gathers below the last line, so the cards keep their natural height on a tall
    // sheet.
    seite->addStretch(1);

    m_ruetteln = Ruetteleffekt::anbringen(seiteW, m_modell.uhr());

    connect(m_abbrechen, &QPushButton::clicked, &m_modell, &TerminFormularModell::abbrechen);
    connect(m_sichern, &QPushButton::clicked, &m_modell, &TerminFormularModell::speichern);
    // textEdited comes only from typing, not from setText(), so the two line edits need no m_zeigt
    // check.
    connect(m_titelFeld, &QLineEdit::textEdited, &m_modell, &TerminFormularModell::setzeTitel);
    connect(m_ort, &QLineEdit::textEdited, &m_modell, &TerminFormularModell::setzeOrt);
    // dateTimeChanged also fires when zeigen() sets the value or moves the minimum. Without the
    // check the form would write its own drawing back into the model, for instance an end clamped
    // by the widget.
    connect(m_beginn, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& d) {
        if (!m_zeigt) m_modell.setzeBeginn(d);
    });
    connect(m_ende, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& d) {
        if (!m_zeigt) m_modell.setzeEnde(d);
    });
    // toggled fires from zeigen() too, but then carries the value the model already holds, and the
    // setter stops there. The other two check boxes rely on the same.
    connect(m_mitEnde, &QCheckBox::toggled, &m_modell, &TerminFormularModell::setzeMitEnde);
    // activated comes only from a choice by the user, so selecting a row in zeigen() does not come
    // back here.
    connect(m_objekt, &QComboBox::activated, this, [this](int i) {
        // The null key of "Keins" becomes an empty optional; the model does not get a null id as a
        // link.
        const QUuid id = m_modell.objektWahl().schluessel(i);
        m_modell.setzeObjekt(id.isNull() ? std::nullopt : std::optional<QUuid>(id));
    });
    connect(m_kontakt, &QComboBox::activated, this, [this](int i) {
        const QUuid id = m_modell.kontaktWahl().schluessel(i);
        m_modell.setzeKontakt(id.isNull() ? std::nullopt : std::optional<QUuid>(id));
    });
    connect(m_erinnern, &QComboBox::activated, this, [this](int i) {
        const QVariant v = m_erinnern->itemData(i);
        m_modell.setzeErinnerung(v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt);
    });
    connect(m_mail, &QCheckBox::toggled, &m_modell, &TerminFormularModell::setzeErinnerungMail);
    connect(m_stand, &QComboBox::activated, this,
            [this](int i) { m_modell.setzeStand(Termin::Stand(m_stand->itemData(i).toInt())); });
    connect(m_fuerTeam, &QCheckBox::toggled, &m_modell, &TerminFormularModell::setzeFuerTeam);
    // textChanged is also raised by setPlainText(), hence the check.
    connect(m_notizen, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_zeigt) m_modell.setzeNotizen(m_notizen->toPlainText());
    });
    connect(&m_modell, &TerminFormularModell::geaendert, this, &TerminFormular::zeigen);
    connect(&m_modell, &TerminFormularModell::belegtGeaendert, this, &TerminFormular::zeigen);
    // The pickers' rows change under the combo boxes: the chosen row follows the value.
    for (WahlListe* liste : {&m_modell.objektWahl(), &m_modell.kontaktWahl()}) {
        // The listings are loaded after the form opens, so the row of a linked listing may come
        // only now. zeigen() then looks it up again by its key.
        connect(liste, &QAbstractItemModel::rowsInserted, this, &TerminFormular::zeigen);
        connect(liste, &QAbstractItemModel::rowsRemoved, this, &TerminFormular::zeigen);
        connect(liste, &QAbstractItemModel::rowsMoved, this, &TerminFormular::zeigen);
        connect(liste, &QAbstractItemModel::modelReset, this, &TerminFormular::zeigen);
    }
    // A failure shakes the form and brings the error line at its end into view, also when the
    // sheet gets shorter afterwards.
    m_rolle = rolle;
    // Lets eventFilter() see the viewport's size changes. m_rolle is set before, since the filter
    // reads it.
    rolle->viewport()->installEventFilter(this);
    // The wheel scrolls the form; it turns a picker or a time only once that has the focus, so
    // scrolling past one does not change it.
    m_radFelder = {m_beginn, m_ende, m_objekt, m_kontakt, m_erinnern, m_stand};
    for (QWidget* feld : m_radFelder) {
        // The default policy of a combo box lets the wheel itself give it the focus, and the focus
        // test in eventFilter() would then let the event through.
        feld->setFocusPolicy(Qt::StrongFocus);
        feld->installEventFilter(this);
    }
    // The model emits geaendert() before this signal, so the message is already in its line. The
    // counter has a new value after each failure, so the same message twice is still a new
    // trigger. The scrolling is queued because the line that has just appeared gets its place only
    // when the layout has run.
    connect(&m_modell, &TerminFormularModell::fehlgeschlagen, this, [this] {
        m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
        QMetaObject::invokeMethod(this, &TerminFormular::meldungZeigen, Qt::QueuedConnection);
    });
    // Focus given to the form as a whole lands in the title field.
    if (m_modell.titelFokus()) setFocusProxy(m_titelFeld);
    // The first drawing; m_gezeichnet is still false, so nothing fades in.
    zeigen();
}

// Show events can come more than once. starten() does its work only the first time, while the
// focus is set on each of them.
void TerminFormular::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    m_modell.starten();
    if (m_modell.titelFokus()) m_titelFeld->setFocus(Qt::OtherFocusReason);
}

bool TerminFormular::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::Wheel) {
        auto* feld = qobject_cast<QWidget*>(objekt);
        // A wheel turn over a field without focus goes to the viewport, and returning true keeps
        // it from the field. The forwarded event passes this filter again, but the viewport is not
        // in m_radFelder, so it is not sent on a second time.
        if (feld && m_radFelder.contains(feld) && !feld->hasFocus()) {
            QCoreApplication::sendEvent(m_rolle->viewport(), ereignis);
            return true;
        }
    }
    // A shorter sheet can push the error line out of view. The call is queued so that the scroll
    // area has adapted to its new size first.
    if (objekt == m_rolle->viewport() && ereignis->type() == QEvent::Resize && m_modell.meldung())
        QMetaObject::invokeMethod(this, &TerminFormular::meldungZeigen, Qt::QueuedConnection);
    return QWidget::eventFilter(objekt, ereignis);
}

void TerminFormular::meldungZeigen() {
    QWidget* zeile = m_meldung->parentWidget();
    // The call arrives through the event loop, and by then a new attempt to save may have cleared
    // the message and hidden the line.
    if (zeile->isVisible()) m_rolle->ensureWidgetVisible(zeile, 20, 20);
}

// Draws the complete state each time. Text and times are compared before they are set, so the
// field someone is typing in keeps its cursor.
void TerminFormular::zeigen() {
    m_zeigt = true;
    const TerminEingabe& e = m_modell.eingabe();
    // Text put in from outside shows from its start.
    if (m_titelFeld->text() != e.titel) {
        m_titelFeld->setText(e.titel);
        m_titelFeld->setCursorPosition(0);
    }
    if (m_ort->text() != e.ort) {
        m_ort->setText(e.ort);
        m_ort->setCursorPosition(0);
    }
    const QDateTime beginn = e.beginn.toLocalTime();
    if (m_beginn->dateTime() != beginn) m_beginn->setDateTime(beginn);
    m_mitEnde->setChecked(m_modell.mitEnde());
    // The minimum goes first: an end that moved to before the old minimum would otherwise be
    // clamped to it.
    m_ende->setMinimumDateTime(m_modell.endeMinimum().toLocalTime());
    const QDateTime ende = m_modell.endeAnzeige().toLocalTime();
    if (m_ende->dateTime() != ende) m_ende->setDateTime(ende);
    // A row that comes fades in (not on the first drawing).
    const auto zeilenZeigen = [this](QWidget* zeile, bool an) {
        // isHidden() reads the row's own flag, whereas isVisible() is false for all rows until the
        // form itself is on screen. A row already shown gives false against true and is left as it
        // is, so it does not fade in again at each change.
        if (zeile->isHidden() != an) return;
        zeile->setVisible(an);
        if (an && m_gezeichnet) Bewegungen::blende(*zeile, true, Bewegung::sanft(), m_modell.uhr());
    };
    zeilenZeigen(m_endeZeile, m_modell.mitEnde());
    const QString belegt = m_modell.belegtText();
    m_belegt->setText(belegt);
    // Without a clash the whole line goes, symbol included.
    zeilenZeigen(m_belegt->parentWidget(), !belegt.isEmpty());
    auswahlSetzen(m_objekt, e.objektID ? m_modell.objektWahl().zeileVon(*e.objektID) : 0);
    auswahlSetzen(m_kontakt, e.kontaktID ? m_modell.kontaktWahl().zeileVon(*e.kontaktID) : 0);
    auswahlSetzen(m_erinnern, e.erinnerungMinuten ? m_erinnern->findData(QVariant(*e.erinnerungMinuten)) : 0);
    m_mail->setChecked(e.erinnerungMail);
    // The check box and the hint only make sense with a reminder. The tick stays in the input
    // while hidden and is back when a reminder is chosen again.
    zeilenZeigen(m_mail, m_modell.erinnerungGewaehlt());
    zeilenZeigen(m_erinnerungHinweis, m_modell.erinnerungGewaehlt());
    auswahlSetzen(m_stand, m_stand->findData(int(e.stand)));
    m_fuerTeam->setChecked(e.fuerTeam);
    // setPlainText() resets the cursor and the undo history, so it must not run for text that was
    // typed here.
    if (m_notizen->toPlainText() != e.notizen) m_notizen->setPlainText(e.notizen);
    const QString meldung = m_modell.meldung().value_or(QString());
    m_meldung->setText(meldung);
    zeilenZeigen(m_meldung->parentWidget(), !meldung.isEmpty());
    m_sichern->setVisible(!m_modell.arbeitet());
    m_sichern->setEnabled(m_modell.kannSichern());
    m_arbeitet->setVisible(m_modell.arbeitet());
    // Cleared only after the last widget is written; an early return above would leave the times
    // and the notes cut off from the model.
    m_zeigt = false;
    m_gezeichnet = true;
}

// The form is a child of the dialog and is deleted with it; the model is not. The sheet blocks
// only the window it belongs to.
TerminFormularBlatt::TerminFormularBlatt(TerminFormularModell& modell, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("terminFormularBlatt"));
    setWindowTitle(modell.titel());
    setWindowModality(Qt::WindowModal);
    setMinimumSize(460, 620);
    BlattGroesse::folgen(this, eltern, {520, 680});
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new TerminFormular(*m_modell, this));
}

// The dialog's own dismissal (Escape) goes the way of "Abbrechen": the opener removes the sheet.
void TerminFormularBlatt::reject() { m_modell->abbrechen(); }
