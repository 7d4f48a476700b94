/*
 * Shows a task list from its model and sends the user's actions back to it, keeping no copy of the
 * tasks. The constructor builds the fixed parts; zeigen() then derives rows, texts, colours,
 * visibility and enabled states from the model. A click calls the model, whose geaendert() signal
 * leads back to zeigen(). Typing in the input field and a palette change run it too, so it must be
 * able to run at any time and in any number.
 */
#include "bereiche/objekte/ChecklisteKarte.h"

#include "bereiche/objekte/ObjektChecklisteModell.h"
#include "design/Knopf.h"
#include "design/Knopfname.h"
#include "design/Eingabe.h"
#include "design/Stil.h"
#include "design/Schrift.h"
#include "design/Werkzeugknopf.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Symbole.h"
#include "design/Umbruch.h"
#include "modell/Dialoge.h"

#include <QEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// A symbol button in a colour of its own (the tick green when done, the rest pale), drawn again
// on every appearance change.
class FarbSymbol final : public QToolButton {
public:
    // The colour is kept as a Farbe and not as a finished value, so that malen() can ask for its
    // current shade each time. The minimum of 32 by 32 keeps the area to press larger than the
    // symbol, which is drawn at 14 or 18.
    FarbSymbol(const QString& symbol, const Farbe& farbe, int seite, QWidget* eltern)
        : QToolButton(eltern), m_symbol(symbol), m_farbe(farbe) {
        setAutoRaise(true);
        setIconSize(QSize(seite, seite));
        setMinimumSize(32, 32);
        setCursor(Qt::PointingHandCursor);
        malen();
    }

protected:
    void changeEvent(QEvent* e) override {
        QToolButton::changeEvent(e);
        // An icon keeps the colour it was drawn with, so it has to be made again here. Setting an
        // icon raises neither of these two events, so this does not call itself.
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) malen();
    }

private:
    void malen() { setIcon(Symbole::icon(m_symbol, m_farbe.jetzt())); }
    QString m_symbol;
    Farbe m_farbe;
};
}  // namespace

// Builds the parts that stay for the card's life. Some buttons and labels get no text here because
// it depends on the model; zeigen() supplies it. That call comes last, as it touches the member
// widgets created above it.
ChecklisteKarte::ChecklisteKarte(ObjektChecklisteModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("checkliste"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral("Checkliste"), this);
    titel->setFont(RivurSchrift::ueberschrift());
    m_zaehler = new QLabel(this);
    m_zaehler->setObjectName(QStringLiteral("checkZaehler"));
    m_zaehler->setFont(RivurSchrift::fussnote());
    kopf->addWidget(titel);
    kopf->addStretch();
    kopf->addWidget(m_zaehler);
    spalte->addLayout(kopf);

    // The list box: the tasks (or the empty text) and the input row in one card.
    auto* kasten = new Karte(16, 0, this);
    kasten->setObjectName(QStringLiteral("checkKasten"));
    auto* kastenSpalte = new QVBoxLayout(kasten);
    kastenSpalte->setContentsMargins(16, 0, 16, 0);
    kastenSpalte->setSpacing(0);
    spalte->addWidget(kasten);

    // The rows have a container and layout of their own, so zeigen() can empty that layout
    // completely without touching the empty text, the divider or the input row in the same box.
    m_zeilen = new QWidget(kasten);
    m_zeilenLayout = new QVBoxLayout(m_zeilen);
    m_zeilenLayout->setContentsMargins(0, 0, 0, 0);
    m_zeilenLayout->setSpacing(0);
    kastenSpalte->addWidget(m_zeilen);

    m_leer = new QWidget(kasten);
    auto* leer = new QVBoxLayout(m_leer);
    leer->setContentsMargins(0, 16, 0, 16);
    leer->setSpacing(12);
    auto* leerText = new QLabel(
        QStringLiteral("Noch keine Aufgaben. Lade eine Checkliste als Vorlage oder füge eigene Aufgaben hinzu."),
        m_leer);
    leerText->setObjectName(QStringLiteral("checkLeer"));
    leerText->setWordWrap(true);
    leerText->setFont(RivurSchrift::klein());
    farbeBinden(leerText, RivurFarbe::textLeise, {QPalette::WindowText});
    m_leerKnopf = new RivurKnopf(RivurKnopf::Stil::druck, QString(), uhr, m_leer);
    m_leerKnopf->setObjectName(QStringLiteral("checkVorlageLaden"));
    knopfStil(m_leerKnopf, KnopfArt::umrandet);
    farbeBinden(m_leerKnopf, RivurFarbe::textLeise, {QPalette::ButtonText});
    leer->addWidget(leerText);
    leer->addWidget(m_leerKnopf, 0, Qt::AlignLeft);
    kastenSpalte->addWidget(m_leer);

    // Below the tasks a divider, 4 apart from the last one.
    m_eingabeTrenner = new QWidget(kasten);
    auto* trennerSpalte = new QVBoxLayout(m_eingabeTrenner);
    // The gap is a margin of the wrapper and not of the line, so hiding the wrapper for an empty
    // list removes line and gap together.
    trennerSpalte->setContentsMargins(0, 4, 0, 0);
    trennerSpalte->addWidget(new Haarlinie(Qt::Horizontal, m_eingabeTrenner));
    kastenSpalte->addWidget(m_eingabeTrenner);

    auto* eingabeZeile = new QWidget(kasten);
    auto* eingabe = new QHBoxLayout(eingabeZeile);
    eingabe->setContentsMargins(0, 12, 0, 12);
    eingabe->setSpacing(8);
    m_neu = new QLineEdit(eingabeZeile);
    m_neu->setObjectName(QStringLiteral("checkNeu"));
    m_neu->setPlaceholderText(QStringLiteral("Neue Aufgabe"));
    m_hinzufuegen = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Hinzufügen"), uhr, eingabeZeile);
    // Bordered, in the quiet text colour (as the empty list's button).
    knopfStil(m_hinzufuegen, KnopfArt::umrandet);
    farbeBinden(m_hinzufuegen, RivurFarbe::textLeise, {QPalette::ButtonText});
    m_hinzufuegen->setObjectName(QStringLiteral("checkHinzufuegen"));
    eingabe->addWidget(m_neu, 1);
    eingabe->addWidget(m_hinzufuegen);
    kastenSpalte->addWidget(eingabeZeile);

    m_vorlagen = new QWidget(this);
    // The two text buttons wrap onto a second line where the card is narrow.
    auto* vorlagen = new Umbruch(8, std::nullopt, m_vorlagen);
    vorlagen->setContentsMargins(0, 0, 0, 0);
    m_ergaenzen = new QPushButton(m_vorlagen);
    m_ergaenzen->setObjectName(QStringLiteral("checkErgaenzen"));
    m_alsVorlage = new QPushButton(QStringLiteral("Als Vorlage für alle Objekte speichern"), m_vorlagen);
    m_alsVorlage->setObjectName(QStringLiteral("checkAlsVorlage"));
    for (auto* k : {m_ergaenzen, m_alsVorlage}) {
        k->setFlat(true);
        k->setFont(RivurSchrift::klein());
        vorlagen->addWidget(k);
    }
    spalte->addWidget(m_vorlagen);

    m_meldung = new QLabel(this);
    m_meldung->setObjectName(QStringLiteral("checkMeldung"));
    m_meldung->setWordWrap(true);
    m_meldung->setFont(RivurSchrift::fussnote());
    spalte->addWidget(m_meldung);

    connect(m_neu, &QLineEdit::returnPressed, this, &ChecklisteKarte::hinzufuegen);
    connect(m_hinzufuegen, &QAbstractButton::clicked, this, &ChecklisteKarte::hinzufuegen);
    // The add button depends on the typed text, so each change of the field runs zeigen(), which
    // also rebuilds the rows. Clearing the field after a successful add comes through here as well
    // and disables the button again.
    connect(m_neu, &QLineEdit::textChanged, this, &ChecklisteKarte::zeigen);
    // Both template buttons start the same action, but zeigen() shows only one of them: this one
    // for an empty list, m_ergaenzen for a list with tasks.
    connect(m_leerKnopf, &QAbstractButton::clicked, this, [this] { m_modell.vorlageLaden(); });
    connect(m_ergaenzen, &QPushButton::clicked, this, [this] { m_modell.vorlageLaden(); });
    connect(m_alsVorlage, &QPushButton::clicked, this, [this] {
        // Without an existing answer from alsVorlage() to go on, nothing is asked. Otherwise the
        // question comes first, and alsVorlageSpeichern() runs only after "ersetzen"; any other
        // answer leaves things as they are.
        if (!m_modell.alsVorlage()) return;
        using R = Dialoge::Knopf::Rolle;
        const Dialoge::Frage frage{QStringLiteral("vorlageErsetzen"),
                                   QStringLiteral("Büro-Vorlage ersetzen?"),
                                   m_modell.ersetzenFrage(),
                                   {{QStringLiteral("ersetzen"), QStringLiteral("Ersetzen"), R::annehmen},
                                    {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
                                   QStringLiteral("ersetzen")};
        Dialoge::fragen(this, frage, [this](const QString& antwort) {
            if (antwort == u"ersetzen") m_modell.alsVorlageSpeichern();
        });
    });
    connect(&m_modell, &ObjektChecklisteModell::geaendert, this, &ChecklisteKarte::zeigen);
    zeigen();
}

void ChecklisteKarte::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and do not count as appearing. Each show by the application itself does, not just
    // the first.
    if (!e->spontaneous()) m_modell.erscheinen();
}

void ChecklisteKarte::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // zeigen() writes fixed colour values into the labels' palettes, so they have to be computed
    // again for the new appearance. Those palettes are set on child widgets, which get their own
    // event, so this one is not triggered again.
    if (e->type() == QEvent::PaletteChange) zeigen();
}

void ChecklisteKarte::hinzufuegen() {
    // Enter in the field arrives here even while the button is disabled, so the model's answer
    // decides. If it refuses, the typed text stays in the field.
    if (m_modell.hinzufuegen(m_neu->text())) m_neu->clear();
}

void ChecklisteKarte::zeigen() {
    const bool laeuft = m_modell.laeuft();
    const auto& aufgaben = m_modell.aufgaben();
    m_zaehler->setText(m_modell.zaehlerText());
    // The counter turns green only when there are tasks and all are done: 3 of 3 counts, 2 of 3
    // does not. Without the check for an empty list, 0 of 0 would count as finished too.
    const bool alle = !aufgaben.isEmpty() && m_modell.erledigtAnzahl() == aufgaben.size();
    QPalette zp = m_zaehler->palette();
    zp.setColor(QPalette::WindowText, (alle ? RivurFarbe::erfolg : RivurFarbe::textBlass).jetzt());
    m_zaehler->setPalette(zp);

    // The rows go later: a row's button may be the one whose click is being handled.
    while (QLayoutItem* alt = m_zeilenLayout->takeAt(0)) {
        if (QWidget* w = alt->widget()) {
            // deleteLater() acts only once control is back in the event loop. Until then the old
            // row would still be drawn beside the new ones, so it is hidden at once. Its name is
            // cleared so that a search for "checkZeile0" meets the new row.
            w->hide();
            w->setObjectName(QString());
            w->deleteLater();
        }
        // takeAt() hands over the layout item, which is a separate object from the row widget;
        // deleting it leaves the widget alone.
        delete alt;
    }
    for (int i = 0; i < aufgaben.size(); ++i) {
        // A copy, because the click handlers below keep it beyond this loop, when the model's list
        // may already have changed.
        const CheckEintrag e = aufgaben[i];
        auto* zeile = new QWidget(m_zeilen);
        zeile->setObjectName(QStringLiteral("checkZeile%1").arg(i));
        // Disabling the row also disables its tick and remove buttons, so no task can be changed
        // from here while the model is busy.
        zeile->setEnabled(!laeuft);
        auto* l = new QHBoxLayout(zeile);
        l->setContentsMargins(0, 12, 0, 12);
        l->setSpacing(12);
        // Symbols of the symbol set, never characters a font may lack.
        // Rows below the first start with a divider, indented past the tick.
        if (i > 0) {
            // The divider is an entry of its own in the rows' layout: three tasks make five
            // entries, and the loop above takes out all five next time.
            auto* trenner = new Haarlinie(Qt::Horizontal, m_zeilen);
            trenner->setContentsMargins(42, 0, 0, 0);
            m_zeilenLayout->addWidget(trenner);
        }
        auto* haken = new FarbSymbol(e.done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                                     e.done ? RivurFarbe::erfolg : RivurFarbe::textBlass, 18, zeile);
        haken->setObjectName(QStringLiteral("checkHaken%1").arg(i));
        // Its name is the task beside it, its tooltip what pressing it does.
        const QString wirkung =
            e.done ? QStringLiteral("Als offen markieren") : QStringLiteral("Als erledigt markieren");
        knopfBenennen(haken, e.text, wirkung);
        haken->setAccessibleDescription(wirkung);
        auto* text = new QLabel(e.text, zeile);
        text->setObjectName(QStringLiteral("checkText%1").arg(i));
        // Task text is typed by users. As plain text, an entry such as "<b>Keller</b>" shows its
        // characters instead of being read as markup.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        QFont f = RivurSchrift::text();
        f.setStrikeOut(e.done);
        text->setFont(f);
        QPalette tp = text->palette();
        tp.setColor(QPalette::WindowText, (e.done ? RivurFarbe::textBlass : RivurFarbe::text).jetzt());
        text->setPalette(tp);
        auto* weg = new FarbSymbol(QStringLiteral("trash"), RivurFarbe::textBlass, 14, zeile);
        weg->setObjectName(QStringLiteral("checkEntfernen%1").arg(i));
        knopfBenennen(weg, QStringLiteral("Aufgabe entfernen"));
        l->addWidget(haken);
        l->addWidget(text, 1);
        l->addWidget(weg);
        // The handlers pass the task's id and not its position, so they still mean the same task
        // if the order changes. The index i serves only for the object names. The state passed is
        // the one this row was drawn with.
        connect(haken, &QToolButton::clicked, this, [this, e] { m_modell.umschalten(e.id, e.done); });
        connect(weg, &QToolButton::clicked, this, [this, id = e.id] { m_modell.entfernen(id); });
        m_zeilenLayout->addWidget(zeile);
    }
    m_zeilen->setVisible(!aufgaben.isEmpty());
    m_leer->setVisible(aufgaben.isEmpty());
    m_eingabeTrenner->setVisible(!aufgaben.isEmpty());
    m_leerKnopf->setText(m_modell.vorlageKnopf());
    m_leerKnopf->setEnabled(!laeuft);
    // A field holding only spaces counts as empty.
    m_hinzufuegen->setEnabled(!laeuft && !m_neu->text().trimmed().isEmpty());
    m_vorlagen->setVisible(!aufgaben.isEmpty());
    m_ergaenzen->setText(m_modell.ergaenzenKnopf());
    m_ergaenzen->setEnabled(!laeuft);
    m_alsVorlage->setEnabled(!laeuft);
    const auto& meldung = m_modell.meldung();
    // Without a message the label is hidden and keeps its last text; text and colour are replaced
    // together when the next one arrives.
    m_meldung->setVisible(meldung.has_value());
    if (meldung) {
        m_meldung->setText(meldung->text);
        QPalette mp = m_meldung->palette();
        mp.setColor(QPalette::WindowText, meldung->farbe.jetzt());
        m_meldung->setPalette(mp);
    }
}
