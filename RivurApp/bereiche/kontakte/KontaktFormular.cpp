/*
 * Builds the contact sheet as a Qt dialog and keeps its widgets and the form model in step. The
 * constructor runs one builder per section, in the order they appear; the builders fill their
 * fields from the model and leave the widget pointers in a shared Felder struct. The wiring then
 * connects the fields to the model's setters and defines m_folgen, which copies the model's state
 * back into the sheet. It has to come after the builders, since it reads the pointers they set. A
 * save runs in the model: fertig closes the dialog, fehlgeschlagen scrolls the message line into
 * view.
 */
#include "bereiche/kontakte/KontaktFormular.h"

#include "bereiche/kontakte/KontaktDetailModell.h"
#include "kern/Zeigbar.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Datumsfeld.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "formular/FormularZeilen.h"
#include "model/Kalenderrechnung.h"
#include "modell/BlattGroesse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Calls `aktion` after each resize of the watched widget.
class BeiGroesse : public QObject {
public:
    // The watched widget is also the parent, so the filter is deleted with it and the caller need
    // not keep the pointer.
    BeiGroesse(QWidget* ziel, std::function<void()> aktion) : QObject(ziel), m_aktion(std::move(aktion)) {
        ziel->installEventFilter(this);
    }

protected:
    // The action runs before the widget handles the resize itself, so an action that needs the new
    // layout has to postpone its work. The event is passed on, not swallowed.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Resize) m_aktion();
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    std::function<void()> m_aktion;
};

// A section with a footer: the kit's form section.
QWidget* abschnitt(const QString& kopf, const QString& fuss, QWidget* inhalt, QWidget* eltern) {
    return formAbschnitt(kopf, inhalt, fuss, eltern).abschnitt;
}

QWidget* karte(QWidget* eltern) {
    auto* k = new Karte(12, 0, eltern);
    return k;
}

}  // namespace

// The controls the wiring at the end of the construction reaches.
struct KontaktFormular::Felder {
    // Each pointer is null until its builder has run. The widgets belong to their Qt parents; the
    // struct itself is a local of the constructor and ends with it.
    BlattSichern* sichern = nullptr;
    QScrollArea* rolle = nullptr;
    QLineEdit* name = nullptr;
    QComboBox* art = nullptr;
    QLineEdit* email = nullptr;
    QLineEdit* telefon = nullptr;
    QCheckBox* schalter = nullptr;
    // Holds the day, the quick choices and the note in one widget, so a single setVisible shows or
    // hides them together.
    QWidget* zeilen = nullptr;
    Datumsfeld* am = nullptr;
    QLineEdit* notiz = nullptr;
    QPlainTextEdit* notizen = nullptr;
    QLineEdit* schlagworte = nullptr;
    QWidget* meldungZeile = nullptr;
    QLabel* meldung = nullptr;
    Ruetteleffekt* ruetteln = nullptr;
    // The forms of the cards whose labels share one width.
    QList<QFormLayout*> formen;
};

KontaktFormular::KontaktFormular(KontaktFormularModell& modell, const QList<KatalogEintrag>& arten, Uhr& uhr,
                                 QWidget* eltern)
    : QDialog(eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("kontaktFormular"));
    setWindowTitle(Text::zeigbar(m_modell->titel()));
    // Blocks the parent window while the sheet is open, not the application's other windows.
    setWindowModality(Qt::WindowModal);
    setMinimumSize(460, 600);
    BlattGroesse::folgen(this, eltern, {520, 680});

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    auto* gl = new QVBoxLayout(grund);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(0);

    Felder f;
    kopfBauen(gl, grund, uhr, f);
    QVBoxLayout* l = rolleBauen(gl, grund, f);
    // The layout was set on the scroll area's inner widget, so its parent widget is the one the
    // sections need as their parent.
    QWidget* innen = l->parentWidget();
    nameBauen(l, innen, arten, f);
    erreichbarBauen(l, innen, f);
    wiedervorlageBauen(l, innen, f);
    // Needs the three forms of the name, reach and follow-up cards, so it runs after those
    // builders. A form added later would keep its own label width.
    etikettenAngleichen(f.formen);
    notizenBauen(l, innen, f);
    schlagworteBauen(l, innen, f);
    meldungBauen(l, innen, uhr, f);
    verbinden(f);
    // Brings the sheet to its first state: the builders set neither the switch nor the day, nor do
    // they hide the message line. It must follow verbinden, because calling an empty std::function
    // throws.
    m_folgen();
    if (m_modell->zweck().istNeu()) f.name->setFocus();
}

// "Abbrechen", the title and "Speichern".
void KontaktFormular::kopfBauen(QVBoxLayout* gl, QWidget* grund, Uhr& uhr, Felder& f) {
    // Calls the base class's reject by name and so passes by the override below, which would
    // refuse to close with unsaved changes.
    auto* abbrechen = new BlattSchliessen(
        QStringLiteral("Abbrechen"), [this] { QDialog::reject(); }, grund);
    abbrechen->setObjectName(QStringLiteral("kontaktAbbrechen"));
    auto* titel = new Beschriftung(m_modell->titel(), RivurSchrift::textBetont, RivurFarbe::text, grund);
    titel->setObjectName(QStringLiteral("kontaktFormularTitel"));
    titel->setAlignment(Qt::AlignCenter);
    // The press just asks the model to save. The sheet stays open until the model reports fertig,
    // so a refused save keeps the input.
    auto* sichern = new BlattSichern(
        QStringLiteral("Speichern"), false, [this] { m_modell->speichern(); }, uhr, grund);
    sichern->setObjectName(QStringLiteral("kontaktSpeichern"));
    sichern->knopf()->setObjectName(QStringLiteral("kontaktSpeichernKnopf"));
    gl->addWidget(new BlattKopf(titel, abbrechen, sichern, grund));
    f.sichern = sichern;
}

// The scroll area below the bar; its column takes the sections.
QVBoxLayout* KontaktFormular::rolleBauen(QVBoxLayout* gl, QWidget* grund, Felder& f) {
    auto* rolle = new QScrollArea(grund);
    // The inner column takes the width of the viewport, which is why the horizontal scroll bar can
    // stay off.
    rolle->setWidgetResizable(true);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RivurGrund::durchscheinen(rolle);
    auto* innen = new QWidget(rolle);
    innen->setAttribute(Qt::WA_TranslucentBackground);
    auto* l = new QVBoxLayout(innen);
    l->setContentsMargins(20, 8, 20, 20);
    l->setSpacing(18);
    rolle->setWidget(innen);
    // The stretch gives the scroll area the height the bar leaves, so the bar stays in place while
    // the sections scroll.
    gl->addWidget(rolle, 1);
    f.rolle = rolle;
    return l;
}

// Name and kind.
void KontaktFormular::nameBauen(QVBoxLayout* l, QWidget* innen, const QList<KatalogEintrag>& arten, Felder& f) {
    const KontaktEingabe& e = m_modell->eingabe();
    auto* erste = karte(innen);
    auto* el = new QFormLayout(erste);
    el->setContentsMargins(16, 10, 16, 10);
    auto* name = new QLineEdit(e.name, erste);
    name->setObjectName(QStringLiteral("kontaktName"));
    name->setAccessibleName(QStringLiteral("Name"));
    el->addRow(QStringLiteral("Name"), name);
    auto* art = new QComboBox(erste);
    art->setObjectName(QStringLiteral("kontaktArt"));
    art->setAccessibleName(QStringLiteral("Art"));
    // The item shows the catalog text, or the raw value where there is none; the raw value is kept
    // as item data, and that is what the model stores.
    for (const KatalogEintrag& a : arten) art->addItem(a.text.value_or(a.wert), a.wert);
    // A stored kind the catalog does not list stays chosen under its raw value.
    if (art->findData(e.art) < 0) art->addItem(e.art, e.art);
    // Found by value after the fallback above, so the index is valid here even for a kind outside
    // the catalog.
    art->setCurrentIndex(art->findData(e.art));
    el->addRow(QStringLiteral("Art"), art);
    formZeilenAusrichten(el);
    l->addWidget(erste);
    f.name = name;
    f.art = art;
    f.formen.append(el);
}

// Ways to reach the contact.
void KontaktFormular::erreichbarBauen(QVBoxLayout* l, QWidget* innen, Felder& f) {
    const KontaktEingabe& e = m_modell->eingabe();
    auto* erreichbar = karte(innen);
    auto* rl = new QFormLayout(erreichbar);
    rl->setContentsMargins(16, 10, 16, 10);
    auto* email = new QLineEdit(e.email, erreichbar);
    email->setObjectName(QStringLiteral("kontaktEmail"));
    email->setAccessibleName(QStringLiteral("E-Mail"));
    rl->addRow(QStringLiteral("E-Mail"), email);
    auto* telefon = new QLineEdit(e.telefon, erreichbar);
    telefon->setObjectName(QStringLiteral("kontaktTelefon"));
    telefon->setAccessibleName(QStringLiteral("Telefon"));
    rl->addRow(QStringLiteral("Telefon"), telefon);
    formZeilenAusrichten(rl);
    l->addWidget(formAbschnitt(QStringLiteral("Erreichbar"), erreichbar, innen));
    f.email = email;
    f.telefon = telefon;
    f.formen.append(rl);
}

// The follow-up: the switch, then the day, the quick choices and the note.
void KontaktFormular::wiedervorlageBauen(QVBoxLayout* l, QWidget* innen, Felder& f) {
    const KontaktEingabe& e = m_modell->eingabe();
    auto* vorlage = karte(innen);
    auto* vl = new QVBoxLayout(vorlage);
    vl->setContentsMargins(16, 10, 16, 10);
    auto* schalter = new QCheckBox(QStringLiteral("Wiedervorlage"), vorlage);
    schalter->setObjectName(QStringLiteral("wiedervorlageSchalter"));
    vl->addWidget(schalter);
    auto* zeilen = new QWidget(vorlage);
    zeilen->setObjectName(QStringLiteral("wiedervorlageZeilen"));
    auto* zl = new QFormLayout(zeilen);
    zl->setContentsMargins(0, 0, 0, 0);
    auto* am = new Datumsfeld(zeilen);
    am->setObjectName(QStringLiteral("wiedervorlageAm"));
    am->setAccessibleName(QStringLiteral("Am"));
    zl->addRow(QStringLiteral("Am"), am);
    auto* wahl = new QHBoxLayout;
    wahl->setSpacing(8);
    for (const auto& s : KontaktFormularModell::schnellwahl()) {
        // Small bordered buttons (the application style draws a push button that is not flat
        // with its border), their labels in the quiet colour.
        auto* k = new QPushButton(s.titel, zeilen);
        k->setObjectName(QStringLiteral("schnellwahl%1").arg(s.tage));
        k->setFont(RivurSchrift::fussnote());
        k->setCursor(Qt::PointingHandCursor);
        // Push buttons in a QDialog are auto-default, so without this Enter in a text field could
        // press a quick choice and change the day.
        k->setAutoDefault(false);
        leise(k);
        // The number of days is copied into the lambda. The button does not touch the date field;
        // the model sets the day and m_folgen then shows it.
        connect(k, &QPushButton::clicked, this, [this, tage = s.tage] { m_modell->schnellwahlWaehlen(tage); });
        wahl->addWidget(k);
    }
    wahl->addStretch();
    // The empty label keeps the buttons in the field column, below the day.
    zl->addRow(QString(), wahl);
    // The long label above its field: the field column stays the one of the other rows.
    auto* notizZeile = new QWidget(zeilen);
    auto* nl = new QVBoxLayout(notizZeile);
    nl->setContentsMargins(0, 4, 0, 0);
    nl->setSpacing(6);
    auto* notizEtikett = new QLabel(QStringLiteral("Worum geht es beim Melden?"), notizZeile);
    notizEtikett->setObjectName(QStringLiteral("wiedervorlageNotizEtikett"));
    notizEtikett->setWordWrap(true);
    auto* notiz = new QLineEdit(e.wiedervorlageNotiz, notizZeile);
    notiz->setObjectName(QStringLiteral("wiedervorlageNotiz"));
    notiz->setAccessibleName(QStringLiteral("Worum geht es beim Melden?"));
    // Ties the label to the field for accessibility; the label stands in its own column layout,
    // where the form layout does not pair the two.
    notizEtikett->setBuddy(notiz);
    nl->addWidget(notizEtikett);
    nl->addWidget(notiz);
    zl->addRow(notizZeile);
    formZeilenAusrichten(zl);
    vl->addWidget(zeilen);
    l->addWidget(abschnitt(QStringLiteral("Wiedervorlage"),
                           QStringLiteral("Am Morgen des Tages erinnert dich Rivur an diesen Kontakt."), vorlage,
                           innen));
    f.schalter = schalter;
    f.zeilen = zeilen;
    f.am = am;
    f.notiz = notiz;
    f.formen.append(zl);
}

// One field column for the cards' rows: every label as wide as the widest.
void KontaktFormular::etikettenAngleichen(const QList<QFormLayout*>& formen) {
    // The first pass finds the widest label, the second gives that width to all. With size hints
    // of 30, 45 and 60 each label becomes 60 wide. Rows without a label widget, such as the note
    // row that spans both columns, are skipped in both passes.
    int breite = 0;
    for (QFormLayout* f : formen)
        for (int i = 0; i < f->rowCount(); ++i)
            if (auto* t = f->itemAt(i, QFormLayout::LabelRole); t && t->widget())
                breite = std::max(breite, t->widget()->sizeHint().width());
    for (QFormLayout* f : formen)
        for (int i = 0; i < f->rowCount(); ++i)
            if (auto* t = f->itemAt(i, QFormLayout::LabelRole); t && t->widget()) t->widget()->setFixedWidth(breite);
}

void KontaktFormular::notizenBauen(QVBoxLayout* l, QWidget* innen, Felder& f) {
    const KontaktEingabe& e = m_modell->eingabe();
    auto* notizen = new QPlainTextEdit(innen);
    notizen->setObjectName(QStringLiteral("kontaktNotizen"));
    notizen->setPlainText(e.notizen);
    notizen->setPlaceholderText(QStringLiteral("Was du dir merken willst"));
    eingabeOhneLabel(notizen, QStringLiteral("Notizen"));
    // The height follows the font, from three to ten lines plus 16 pixels. With a line spacing of
    // 20 the field is at least 76 and at most 216 high.
    const int zeile = notizen->fontMetrics().lineSpacing();
    notizen->setMinimumHeight(3 * zeile + 16);
    notizen->setMaximumHeight(10 * zeile + 16);
    l->addWidget(formAbschnitt(QStringLiteral("Notizen"), notizen, innen));
    f.notizen = notizen;
}

void KontaktFormular::schlagworteBauen(QVBoxLayout* l, QWidget* innen, Felder& f) {
    // Shows the keywords as one line of text; the model splits it when it needs the list, so the
    // text stays as typed.
    auto* schlagworte = new QLineEdit(m_modell->schlagwortText(), innen);
    schlagworte->setObjectName(QStringLiteral("kontaktSchlagworte"));
    platzhalter(schlagworte, QStringLiteral("Garten, Kempten"));
    eingabeOhneLabel(schlagworte, QStringLiteral("Schlagworte"));
    l->addWidget(abschnitt(QStringLiteral("Schlagworte"), QStringLiteral("Mit Komma getrennt."), schlagworte, innen));
    f.schlagworte = schlagworte;
}

// The message line of a refused save; the column shakes with each new one.
void KontaktFormular::meldungBauen(QVBoxLayout* l, QWidget* innen, Uhr& uhr, Felder& f) {
    auto* meldungZeile = symbolEtikett(QStringLiteral("exclamationmark.circle"), QString(), RivurSchrift::klein(),
                                       RivurFarbe::fehler, QStringLiteral("formularMeldung"), innen);
    // The row is built from an icon and a label; the label is looked up by the object name given
    // above, so both names must stay the same.
    auto* meldung = meldungZeile->findChild<QLabel*>(QStringLiteral("formularMeldung"));
    l->addWidget(meldungZeile);
    // Takes the spare height when the viewport is taller than the content, so the sections keep to
    // the top.
    l->addStretch(1);
    auto* ruetteln = Ruetteleffekt::anbringen(innen, uhr);
    f.meldungZeile = meldungZeile;
    f.meldung = meldung;
    f.ruetteln = ruetteln;
}

// The fields write into the model; the sheet follows it.
void KontaktFormular::verbinden(const Felder& f) {
    // The pointers are copied into locals because the lambdas below outlive f, which refers to a
    // local of the constructor.
    auto* const name = f.name;
    auto* const art = f.art;
    auto* const email = f.email;
    auto* const telefon = f.telefon;
    auto* const schalter = f.schalter;
    auto* const zeilen = f.zeilen;
    auto* const am = f.am;
    auto* const notiz = f.notiz;
    auto* const notizen = f.notizen;
    auto* const schlagworte = f.schlagworte;
    auto* const sichern = f.sichern;
    auto* const meldungZeile = f.meldungZeile;
    auto* const meldung = f.meldung;
    auto* const ruetteln = f.ruetteln;
    auto* const rolle = f.rolle;
    connect(name, &QLineEdit::textChanged, m_modell, &KontaktFormularModell::setzeName);
    // activated fires for the user's choice and not for setCurrentIndex. The item data is passed
    // on, since the visible text may differ from the stored value.
    connect(art, &QComboBox::activated, this, [this, art](int i) { m_modell->setzeArt(art->itemData(i).toString()); });
    connect(email, &QLineEdit::textChanged, m_modell, &KontaktFormularModell::setzeEmail);
    connect(telefon, &QLineEdit::textChanged, m_modell, &KontaktFormularModell::setzeTelefon);
    connect(notiz, &QLineEdit::textChanged, m_modell, &KontaktFormularModell::setzeWiedervorlageNotiz);
    // QPlainTextEdit's textChanged carries no text, so the lambda fetches it.
    connect(notizen, &QPlainTextEdit::textChanged, this,
            [this, notizen] { m_modell->setzeNotizen(notizen->toPlainText()); });
    connect(schlagworte, &QLineEdit::textChanged, m_modell, &KontaktFormularModell::setzeSchlagwortText);
    connect(schalter, &QCheckBox::toggled, m_modell, &KontaktFormularModell::setzeWiedervorlageAn);
    connect(am, &QDateTimeEdit::dateChanged, m_modell, &KontaktFormularModell::setzeWiedervorlageTag);

    // Writes back what the model can change by itself: the follow-up, the busy state, whether
    // saving is possible and the message. Name, e-mail, phone, notes and keywords flow from the
    // field to the model alone, so they are not set here.
    m_folgen = [this, schalter, zeilen, am, notiz, sichern, meldungZeile, meldung, ruetteln] {
        const KontaktFormularModell& m = *m_modell;
        const KontaktEingabe& e = m.eingabe();
        const Kalenderrechnung rechnung;
        const QDate heute = m.jetzt().toTimeZone(rechnung.zeitzone()).date();
        // Without a follow-up the hidden day field stands on tomorrow, the same day the model
        // picks when the switch is turned on.
        const QDateTime tag = e.wiedervorlage.value_or(KontaktDetailModell::tagAbHeute(m.jetzt(), 1));
        {
            // The blocker keeps a change that came from the model from being reported back as a
            // press of the switch.
            const QSignalBlocker sperre(schalter);
            schalter->setChecked(e.wiedervorlage.has_value());
        }
        zeilen->setVisible(e.wiedervorlage.has_value());
        {
            // This blocker is essential: dateChanged leads to setzeWiedervorlageTag, which sets a
            // follow-up even when there is none. Without it, filling the hidden field would turn
            // the follow-up on.
            const QSignalBlocker sperre(am);
            // Set anew with each update, because the day can change while the sheet is open. It
            // may move the shown date, so it also stands under the blocker and before setDate.
            am->setMinimumDate(heute);
            am->setDate(tag.toTimeZone(rechnung.zeitzone()).date());
        }
        // setText moves the cursor to the end, so it is skipped while the user types and both
        // texts agree. They differ when switching off has cleared the note in the model.
        if (notiz->text() != e.wiedervorlageNotiz) notiz->setText(e.wiedervorlageNotiz);
        sichern->setzeArbeitet(m.arbeitet());
        sichern->knopf()->setEnabled(m.speichernMoeglich());
        meldungZeile->setVisible(m.meldung().has_value());
        meldung->setText(m.meldung().value_or(QString()));
        // The counter rises with each refused save, so the same sentence twice in a row still
        // gives a new value.
        ruetteln->setzeAusloeser(m.fehlerZaehler());
    };
    connect(m_modell, &KontaktFormularModell::geaendert, this, [this] { m_folgen(); });
    // A refused save brings its sentence into view, so the press never seems to do nothing; it
    // stays in view when the sheet changes its size.
    const auto meldungZeigen = [rolle, meldungZeile] {
        // Queued, so it runs after the current signal or resize has been handled. With the scroll
        // area as context the call is dropped if that is destroyed first.
        QMetaObject::invokeMethod(
            rolle,
            [rolle, meldungZeile] {
                // A line just made visible has no final position yet. Delivering the pending
                // layout requests first lets ensureWidgetVisible scroll to the right place.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                if (meldungZeile->isVisible()) rolle->ensureWidgetVisible(meldungZeile, 20, 20);
            },
            Qt::QueuedConnection);
    };
    connect(m_modell, &KontaktFormularModell::fehlgeschlagen, this, meldungZeigen);
    // A smaller viewport can push the line out of view again. While no message is shown, a resize
    // leaves the scroll position alone.
    new BeiGroesse(rolle->viewport(), [meldungZeile, meldungZeigen] {
        if (meldungZeile->isVisible()) meldungZeigen();
    });
    // accept does not pass through reject, so the check for unsaved changes cannot hold back a
    // finished save.
    connect(m_modell, &KontaktFormularModell::fertig, this, [this] { accept(); });
}

// QDialog sends Escape and the window's close through this virtual method; returning without the
// base call leaves the dialog open.
void KontaktFormular::reject() {
    // Escape and the window's close: not while saving or with changes.
    if (!m_modell->schliessenErlaubt()) return;
    QDialog::reject();
}
