/*
 * Turns a catalog field into a widget row that edits one entry of the form's values. Control
 * enters at feldZeileBauen, which lets zeileFuer choose a row class, wraps the row if its field is
 * locked, names it and calls zeigen once. From then on data runs in two directions: a user's edit
 * goes from the control into FormularWerte under the field key, and zeigen carries the stored
 * value back into the control. Controls whose change signal also fires for values set by code need
 * care, so some rows hold an m_setzt flag while zeigen fills them.
 */
#include "formular/FormularZeilen.h"

#include "formular/KachelWahl.h"
#include "formular/MehrfachAuswahl.h"
#include "formular/FormatFeld.h"
#include "formular/BausteinMenue.h"
#include "formular/SchreibhilfeMenue.h"
#include "zustand/BausteineModell.h"
#include "design/KnopfSymbol.h"
#include "design/Knopfname.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Datumsfeld.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "kern/Einstellungen.h"
#include "kern/Uhr.h"
#include "model/AngabenEingabe.h"
#include "modell/ModellBesitz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using Feld = KatalogObjektAbschnitt::Feld;
using Eingabe = KatalogObjektAbschnitt::Eingabe;
constexpr int breiteMenue = 240;

// A title on the leading side, the control on the trailing side.
QHBoxLayout* beschriftet(const QString& titel, QWidget* eltern) {
    // The layout has no parent yet, so the caller must install it on the row or add it to another
    // layout. The title sits at index 0 and the control added next at index 1, which TextZeile
    // relies on for its stretch factors.
    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(12);
    auto* t = new Beschriftung(titel, RivurSchrift::klein, RivurFarbe::text, eltern);
    t->setObjectName(QStringLiteral("feldTitel"));
    zeile->addWidget(t, 1);
    return zeile;
}

// Leaves the line edit alone when the text is already equal, because setText would move the cursor
// and drop the selection while someone is typing. It emits textChanged but not textEdited, so rows
// listening to textEdited do not write the value back.
void textSetzen(QLineEdit* feld, const QString& text) {
    if (feld->text() == text) return;
    feld->setText(text);
    // A value set from outside shows its beginning (a long one is cut at its end, not its start).
    if (!feld->hasFocus()) feld->setCursorPosition(0);
}

class SchalterZeile : public FeldZeile {
public:
    SchalterZeile(FormularWerte& m, const Feld& f, QWidget* e) : FeldZeile(m, f, e) {
        auto* zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(0, 0, 0, 0);
        m_schalter = new QCheckBox(f.titel, this);
        m_schalter->setObjectName(QStringLiteral("feld_") + f.schluessel);
        zeile->addWidget(m_schalter);
        // toggled also fires for setChecked, so a change made by zeigen writes back the value it
        // has just read.
        connect(m_schalter, &QCheckBox::toggled, this, [this](bool an) { m_werte.setzeWahr(m_feld.schluessel, an); });
    }
    void zeigen() override {
        const bool an = m_werte.wahrWert(m_feld.schluessel);
        if (m_schalter->isChecked() != an) m_schalter->setChecked(an);
    }

private:
    QCheckBox* m_schalter;
};

// A number field whose raw text goes to the form on each keystroke. Reformatting waits until
// editing is finished, so that separators do not shift the cursor during typing.
class ZahlZeile : public FeldZeile {
public:
    ZahlZeile(FormularWerte& m, const Feld& f, QWidget* e) : FeldZeile(m, f, e) {
        auto* spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(4);
        auto* zeile = beschriftet(f.titel, this);
        m_feld_ = new QLineEdit(this);
        m_feld_->setObjectName(QStringLiteral("feld_") + f.schluessel);
        m_feld_->setAlignment(Qt::AlignRight);
        // The number font at regular weight: its light cut reads as a placeholder at this size.
        QFont zahl = RivurSchrift::zahl(RivurSchrift::groesse(Textstil::untertitel));
        zahl.setWeight(QFont::Normal);
        m_feld_->setFont(zahl);
        platzhalter(m_feld_, QStringLiteral("–"));
        const auto einheit = m.einheit(f);
        // The unit is a separate label, so it is also put into the accessible name: title "Fläche"
        // with unit "m²" is announced as "Fläche in m²".
        m_feld_->setAccessibleName(einheit ? f.titel + QStringLiteral(" in ") + *einheit : f.titel);
        zeile->addWidget(m_feld_);
        if (einheit) {
            auto* e = new Beschriftung(*einheit, RivurSchrift::klein, RivurFarbe::textBlass, this);
            e->setObjectName(QStringLiteral("einheit_") + f.schluessel);
            e->setWordWrap(false);
            zeile->addWidget(e);
        }
        spalte->addLayout(zeile);
        m_hinweis =
            new Beschriftung(m.katalog().objektAnsicht.keineZahl, RivurSchrift::fussnote, RivurFarbe::fehler, this);
        m_hinweis->setObjectName(QStringLiteral("keineZahl_") + f.schluessel);
        m_hinweis->setAlignment(Qt::AlignRight);
        // Starts hidden; zeigen shows it while the form reports the stored text as unreadable.
        m_hinweis->hide();
        spalte->addWidget(m_hinweis);
        connect(m_feld_, &QLineEdit::textEdited, this,
                [this](const QString& t) { m_werte.setzeText(m_feld.schluessel, t); });
        // Once the agent leaves the field a number shows as it does before editing ("495.000");
        // a text that is no number stays as typed, with its hint.
        connect(m_feld_, &QLineEdit::editingFinished, this, [this] {
            const QString getippt = m_feld_->text();
            // A year field passes false as the second argument, so its number is formatted
            // differently from other numbers.
            const QString formatiert =
                AngabenEingabe::zahlEingabeText(JSONWert(getippt), !AngabenEingabe::istJahresfeld(m_feld.schluessel));
            // Nothing is written when formatting changes nothing or when the text cannot be read
            // as a number, so the typed characters survive for correction.
            if (formatiert == getippt || !AngabenEingabe::zahlLesbar(getippt)) return;
            // The form has to be written explicitly, because the textSetzen below does not trigger
            // textEdited.
            m_werte.setzeText(m_feld.schluessel, formatiert);
            textSetzen(m_feld_, formatiert);
        });
    }
    void zeigen() override {
        textSetzen(m_feld_, m_werte.textWert(m_feld.schluessel));
        m_hinweis->setVisible(m_werte.unlesbar(m_feld.schluessel));
    }

private:
    // The trailing underscore keeps the control apart from m_feld, the field description inherited
    // from FeldZeile.
    QLineEdit* m_feld_;
    QLabel* m_hinweis;
};

// Shows one of three pages depending on the stored text: empty gives the button, a readable date
// gives the picker with its clear button, and other text gives a plain line edit. The buttons only
// change the stored value; the page itself is switched by zeigen.
class DatumZeile : public FeldZeile {
public:
    // The clock is captured by reference and asked at click time, so it must outlive the row.
    DatumZeile(FormularWerte& m, const Feld& f, Uhr& uhr, QWidget* e) : FeldZeile(m, f, e) {
        auto* zeile = beschriftet(f.titel, this);
        setLayout(zeile);
        m_stapel = new QStackedWidget(this);
        m_waehlen = new QPushButton(QStringLiteral("Datum wählen"), m_stapel);
        textKnopf(m_waehlen);
        m_waehlen->setObjectName(QStringLiteral("datumWaehlen_") + f.schluessel);
        auto* picker = new QWidget(m_stapel);
        auto* pz = new QHBoxLayout(picker);
        pz->setContentsMargins(0, 0, 0, 0);
        m_datum = new Datumsfeld(picker);
        m_datum->setObjectName(QStringLiteral("datum_") + f.schluessel);
        m_datum->setAccessibleName(f.titel);
        auto* leeren = new QToolButton(picker);
        leeren->setObjectName(QStringLiteral("datumLeeren_") + f.schluessel);
        knopfSymbol(leeren, QStringLiteral("xmark.circle.fill"), RivurFarbe::textBlass);
        leeren->setAutoRaise(true);
        knopfBenennen(leeren, f.titel + QStringLiteral(" leeren"));
        pz->addWidget(m_datum);
        pz->addWidget(leeren);
        m_text = new QLineEdit(m_stapel);
        m_text->setObjectName(QStringLiteral("feld_") + f.schluessel);
        m_text->setAlignment(Qt::AlignRight);
        m_text->setAccessibleName(f.titel);
        // The order of these three calls fixes the page indices 0, 1 and 2 that zeigen uses.
        m_stapel->addWidget(m_waehlen);
        m_stapel->addWidget(picker);
        m_stapel->addWidget(m_text);
        zeile->addWidget(m_stapel);
        // Today is the day of the application's clock.
        connect(m_waehlen, &QPushButton::clicked, this,
                [this, &uhr] { m_werte.setzeText(m_feld.schluessel, AngabenEingabe::datumText(uhr.jetzt())); });
        // dateChanged fires for setDate as well as for the user's change. The flag stops zeigen
        // from rewriting the stored text merely because it was displayed.
        connect(m_datum, &QDateTimeEdit::dateChanged, this, [this](QDate d) {
            if (m_setzt) return;
            // datumText is given a date and time, so the picked day is paired with noon, well away
            // from both day boundaries.
            m_werte.setzeText(m_feld.schluessel, AngabenEingabe::datumText(QDateTime(d, QTime(12, 0))));
        });
        // An empty text is how this row expresses "no date"; the next zeigen then returns to the
        // button page.
        connect(leeren, &QToolButton::clicked, this, [this] { m_werte.setzeText(m_feld.schluessel, QString()); });
        connect(m_text, &QLineEdit::textEdited, this,
                [this](const QString& t) { m_werte.setzeText(m_feld.schluessel, t); });
    }
    void zeigen() override {
        const QString s = m_werte.textWert(m_feld.schluessel);
        if (s.isEmpty()) {
            m_stapel->setCurrentIndex(0);
        } else if (auto d = AngabenEingabe::datumLesen(s)) {
            // The flag must be set before setDate and cleared after it, since the signal is
            // delivered during the call. Only the day is compared, so a differing time of day does
            // not touch the picker.
            m_setzt = true;
            if (m_datum->date() != d->date()) m_datum->setDate(d->date());
            m_setzt = false;
            m_stapel->setCurrentIndex(1);
        } else {
            // Not readable as a date: a plain field, so the stored text can be corrected.
            textSetzen(m_text, s);
            m_stapel->setCurrentIndex(2);
        }
    }

private:
    QStackedWidget* m_stapel;
    QPushButton* m_waehlen;
    Datumsfeld* m_datum;
    QLineEdit* m_text;
    bool m_setzt = false;
};

// A drop-down whose entries are worked out anew in each visible zeigen, because the form may
// narrow the options and the stored value may lie outside them.
class MenueZeile : public FeldZeile {
public:
    MenueZeile(FormularWerte& m, const Feld& f, QWidget* e) : FeldZeile(m, f, e) {
        auto* zeile = beschriftet(f.titel, this);
        setLayout(zeile);
        m_menue = new QComboBox(this);
        m_menue->setObjectName(QStringLiteral("feld_") + f.schluessel);
        m_menue->setAccessibleName(f.titel);
        // One width for every menu of a form, so that they line up.
        m_menue->setFixedWidth(breiteMenue);
        zeile->addWidget(m_menue);
        // activated fires only when the user picks an entry, so clearing and refilling the box in
        // zeigen writes nothing to the form. The value comes from the item data, not from the
        // visible label.
        connect(m_menue, &QComboBox::activated, this,
                [this](int i) { m_werte.setzeText(m_feld.schluessel, m_menue->itemData(i).toString()); });
    }
    void zeigen() override {
        const QString wert = m_werte.textWert(m_feld.schluessel);
        // Options the form narrows (the property types of the chosen category), else the field's;
        // a narrowed choice without options shows no row while nothing is set.
        const auto eigene = m_werte.optionen(m_feld);
        // An empty list from the form differs from no list: the first means that no choice is
        // left, the second falls back to the options of the field itself.
        const QList<KatalogObjektAbschnitt::Option> optionen =
            eigene ? *eigene : m_feld.optionen.value_or(QList<KatalogObjektAbschnitt::Option>());
        // Visibility is touched only for choices narrowed by the form. With no options and no
        // value the row hides and returns early; with no options but a stored value "x" it stays
        // visible so that "x" can be seen and cleared.
        if (eigene) {
            const bool sichtbar = !optionen.isEmpty() || !wert.isEmpty();
            setVisible(sichtbar);
            if (!sichtbar) return;
        }
        // The first entry carries the empty value, so picking it clears the field. For the same
        // reason an empty value counts as known below and gets no extra entry.
        QList<std::pair<QString, QString>> eintraege{{QString(), QStringLiteral("Keine Angabe")}};
        bool bekannt = wert.isEmpty();
        for (const auto& o : optionen) {
            eintraege.append({o.wert, o.text});
            bekannt = bekannt || o.wert == wert;
        }
        // A value the catalog does not know stays visible and chosen.
        if (!bekannt)
            eintraege.append({wert, wert == QStringLiteral("true") ? m_werte.katalog().objektAnsicht.ja : wert});
        // Rebuilds the box only when the entries differ. With options a and b and the stored value
        // c, the list is empty, a, b, c; once the value becomes a, the entry c is gone and the box
        // is refilled.
        if (eintraege != m_eintraege) {
            m_eintraege = eintraege;
            m_menue->clear();
            for (const auto& [w, t] : eintraege) m_menue->addItem(t, w);
        }
        // Every value has an entry by this point, either from the options or appended above. This
        // also runs without a rebuild, because the value can change while the entries stay the
        // same.
        m_menue->setCurrentIndex(m_menue->findData(wert));
    }

private:
    QComboBox* m_menue;
    // The entries last put into the box, kept for the comparison in zeigen.
    QList<std::pair<QString, QString>> m_eintraege;
};

class MehrfachZeile : public FeldZeile {
public:
    MehrfachZeile(FormularWerte& m, const Feld& f, QWidget* e) : FeldZeile(m, f, e) {
        auto* spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(0, 0, 0, 0);
        // A field without options in the catalog gets an empty list here.
        m_auswahl = new MehrfachAuswahl(f.titel, f.optionen.value_or(QList<KatalogObjektAbschnitt::Option>()), this);
        m_auswahl->setObjectName(QStringLiteral("feld_") + f.schluessel);
        spalte->addWidget(m_auswahl);
        connect(m_auswahl, &MehrfachAuswahl::auswahlGeaendert, this,
                [this](const QStringList& l) { m_werte.setzeListe(m_feld.schluessel, l); });
    }
    void zeigen() override { m_auswahl->setzeAuswahl(m_werte.listenWerte(m_feld.schluessel)); }

private:
    MehrfachAuswahl* m_auswahl;
};

// The writing-help menu of a field, when the form has writing help and the catalog an entry
// for the field; it reads and writes the field through the form's values.
SchreibhilfeMenue* schreibhilfeFuer(FormularWerte& m, const Feld& f, Uhr& uhr, QWidget* e,
                                    std::function<void(const QString&)> uebernommen = {}) {
    // Both the form's data and a catalog entry for this key are needed. Otherwise the result is
    // null, and callers then leave the menu out of their layout.
    SchreibDaten* daten = m.schreibDaten();
    const std::optional<KatalogSchreibhilfe::Feld> eintrag = m.katalog().schreibhilfe.feld(f.schluessel);
    if (!daten || !eintrag) return nullptr;
    // The key is copied because the closures below run long after the reference f may have ended.
    // The form's values are captured by reference and must outlive the menu.
    const QString k = f.schluessel;
    ModellBesitz besitz;
    // besitz takes the new model and is then moved into the menu. The reference stays usable,
    // because moving the owner does not move the model object itself.
    auto& modell = besitz.nehmen(new SchreibhilfeMenueModell(
        *eintrag, [&m, k] { return m.textWert(k); }, [&m, k](const QString& t) { m.setzeText(k, t); },
        [&m] { return m.formularWerte(); }, Einstellungen::standard(), m.katalog()));
    SchreibhilfeMenue* menue = new MitModellen<SchreibhilfeMenue>(std::move(besitz), modell, *daten, uhr, e);
    menue->setObjectName(QStringLiteral("schreibhilfe_") + k);
    // Using the row e as context ends the connection when the row is destroyed, so the callback
    // cannot run on a deleted row.
    if (uebernommen) QObject::connect(&modell, &SchreibhilfeMenueModell::uebernommen, e, uebernommen);
    return menue;
}

class TextZeile : public FeldZeile {
public:
    TextZeile(FormularWerte& m, const Feld& f, Uhr& uhr, QWidget* e) : FeldZeile(m, f, e) {
        auto* zeile = beschriftet(f.titel, this);
        setLayout(zeile);
        m_text = new QLineEdit(this);
        m_text->setObjectName(QStringLiteral("feld_") + f.schluessel);
        m_text->setAlignment(Qt::AlignRight);
        m_text->setAccessibleName(f.titel);
        platzhalter(m_text, QStringLiteral("–"));
        zeile->addWidget(m_text, 1);
        // The title takes what it needs; the value the rest of the row.
        zeile->setStretch(0, 0);
        // Index 0 is the title and index 1 the line edit, so both must already be in the layout.
        // These factors replace the stretch of 1 that each received when added.
        zeile->setStretch(1, 3);
        connect(m_text, &QLineEdit::textEdited, this,
                [this](const QString& t) { m_werte.setzeText(m_feld.schluessel, t); });
        // An accepted suggestion is written to the form, not to the line edit, so the callback
        // calls zeigen to bring it into view.
        if (auto* hilfe = schreibhilfeFuer(m, f, uhr, this, [this](const QString&) { zeigen(); }))
            zeile->addWidget(hilfe);
    }
    void zeigen() override { textSetzen(m_text, m_werte.textWert(m_feld.schluessel)); }

private:
    QLineEdit* m_text;
};

// A plain multi-line text that grows with its content between fixed limits and writes each user
// change to the form.
class LangtextZeile : public FeldZeile {
public:
    LangtextZeile(FormularWerte& m, const Feld& f, Uhr& uhr, QWidget* e) : FeldZeile(m, f, e) {
        auto* spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(0, 4, 0, 4);
        spalte->setSpacing(8);
        auto* t = new Beschriftung(
            f.titel, [] { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); }, RivurFarbe::text, this);
        t->setObjectName(QStringLiteral("feldTitel"));
        auto* kopf = new QHBoxLayout;
        kopf->addWidget(t, 1);
        if (auto* hilfe = schreibhilfeFuer(m, f, uhr, this, [this](const QString&) { zeigen(); }))
            kopf->addWidget(hilfe);
        spalte->addLayout(kopf);
        m_text = new QPlainTextEdit(this);
        m_text->setObjectName(QStringLiteral("feld_") + f.schluessel);
        m_text->setPlaceholderText(QStringLiteral("Noch kein Text"));
        m_text->setAccessibleName(f.titel);
        // Tab moves on to the next control instead of inserting a tab character.
        m_text->setTabChangesFocus(true);
        spalte->addWidget(m_text);
        // Sets the starting height, since no textChanged has arrived yet.
        hoehe();
        // textChanged fires for typing and for setPlainText alike. The height has to follow in
        // both cases, but only typing may write to the form, hence the flag.
        connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
            hoehe();
            if (!m_setzt) m_werte.setzeText(m_feld.schluessel, m_text->toPlainText());
        });
    }
    void zeigen() override {
        const QString t = m_werte.textWert(m_feld.schluessel);
        // setPlainText resets the cursor and the undo history, so an unchanged text must not be
        // set again.
        if (t == m_text->toPlainText()) return;
        m_setzt = true;
        m_text->setPlainText(t);
        m_setzt = false;
    }

private:
    void hoehe() {
        // The document of a QPlainTextEdit measures its height in lines, not pixels. Two lines
        // still give room for 4, nine lines give 9, and thirty lines stop at 14, after which the
        // text scrolls.
        const int zeilen = std::clamp(int(m_text->document()->size().height()), 4, 14);
        // Converts the lines to pixels and adds the document margin and the frame at top and
        // bottom, which would otherwise be taken from the text area.
        m_text->setFixedHeight(zeilen * m_text->fontMetrics().lineSpacing() +
                               int(m_text->document()->documentMargin() * 2) + m_text->frameWidth() * 2);
    }
    QPlainTextEdit* m_text;
    bool m_setzt = false;
};

// A formatted long text with two optional helpers: the writing-help menu and the menu of text
// blocks. Both write through the form's values and then call zeigen, so FormatFeld receives the
// new text from there.
class FormatZeile : public FeldZeile {
public:
    FormatZeile(FormularWerte& m, const Feld& f, Uhr& uhr, QWidget* e) : FeldZeile(m, f, e) {
        auto* spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(0, 0, 0, 0);
        m_feld_ = new FormatFeld(f.titel, FormatFeld::vorschauVorgabe(Einstellungen::standard()), uhr, this);
        m_feld_->setObjectName(QStringLiteral("feld_") + f.schluessel);
        spalte->addWidget(m_feld_);
        connect(m_feld_, &FormatFeld::textGeaendert, this,
                [this](const QString& t) { m_werte.setzeText(m_feld.schluessel, t); });
        // zeigen runs first, so the field already holds the accepted text when
        // vorschlagUebernommen is called.
        if (auto* hilfe = schreibhilfeFuer(m, f, uhr, this, [this](const QString&) {
                zeigen();
                m_feld_->vorschlagUebernommen();
            }))
            m_feld_->setzeSchreibhilfe(hilfe);
        const auto topf = m.katalog().textbausteine.felder.constFind(f.schluessel);
        // The text-block menu needs both the form's access to the blocks and a catalog entry for
        // this field key; if either is absent the field goes without it.
        if (const BausteinZugang* z = m.bausteinZugang(); z && topf != m.katalog().textbausteine.felder.cend()) {
            const QString k = f.schluessel;
            auto* menue = new BausteinMenue(
                *topf, *z, [&m, k] { return m.textWert(k); },
                [this, &m, k](const QString& t) {
                    m.setzeText(k, t);
                    zeigen();
                },
                [this](const QString& meldung) { m_feld_->melden(meldung); }, uhr, this);
            menue->setObjectName(QStringLiteral("bausteine_") + k);
            const BausteinZugang zugang = *z;
            // Only a closure is handed over here, so building the row starts no loading. It holds
            // its own copy of the access instead of the pointer z.
            m_feld_->setzeBausteine(menue, z->modell, [zugang] {
                BausteinDaten& daten = zugang.daten;
                BausteineModell& modell = zugang.modell;
                // The loading run refers to the data and the model by reference, so both must
                // outlive it; the Abbruch it receives is passed on to the loader.
                zugang.dauer.starten([&daten, &modell](Abbruch ab) { return modell.ladenAusfuehren(daten, ab); });
            });
        }
    }
    void zeigen() override { m_feld_->setzeText(m_werte.textWert(m_feld.schluessel)); }

private:
    FormatFeld* m_feld_;
};

class KachelZeile : public FeldZeile {
public:
    KachelZeile(FormularWerte& m, const Feld& f, FormularWerte::Kacheln art, QWidget* e) : FeldZeile(m, f, e) {
        auto* spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(0, 0, 0, 0);
        // 150 is the minimum tile width from which KachelWahl derives its column count. Tile kinds
        // other than vermarktung use the property type symbols.
        m_wahl = new KachelWahl(
            f.titel, f.optionen.value_or(QList<KatalogObjektAbschnitt::Option>()), 150,
            art == FormularWerte::Kacheln::vermarktung ? &KachelWahl::vermarktungSymbol : &KachelWahl::objektartSymbol,
            this);
        m_wahl->setObjectName(QStringLiteral("feld_") + f.schluessel);
        spalte->addWidget(m_wahl);
        // A click goes through waehlen and not setzeText, unlike the edits of the other rows.
        connect(m_wahl, &KachelWahl::gewaehlt, this,
                [this](const QString& w) { m_werte.waehlen(m_feld.schluessel, w); });
    }
    void zeigen() override { m_wahl->setzeGewaehlt(m_werte.textWert(m_feld.schluessel)); }

private:
    KachelWahl* m_wahl;
};

// Chooses the row by input kind alone. The switch has no default label, so compilers can warn when
// a new kind is added without a case.
FeldZeile* eingabeZeile(FormularWerte& m, const Feld& f, Uhr& uhr, QWidget* e) {
    switch (f.eingabe) {
    case Eingabe::schalter:
    case Eingabe::jaNein: return new SchalterZeile(m, f, e);
    case Eingabe::zahl: return new ZahlZeile(m, f, e);
    case Eingabe::datum: return new DatumZeile(m, f, uhr, e);
    case Eingabe::auswahl: return new MenueZeile(m, f, e);
    case Eingabe::mehrfach: return new MehrfachZeile(m, f, e);
    case Eingabe::text: return new TextZeile(m, f, uhr, e);
    case Eingabe::langtext:
        // Long text has two forms: the form's values decide by key whether it may carry
        // formatting.
        if (m.formatierbar(f.schluessel)) return new FormatZeile(m, f, uhr, e);
        return new LangtextZeile(m, f, uhr, e);
    }
    // Reached only by a value that matches no case; it is edited as plain text.
    return new TextZeile(m, f, uhr, e);
}

// The order sets the priority: tiles first, then options supplied by the form, then the input
// kind. A field of kind text for which the form supplies options therefore becomes a menu, even if
// that list is empty at the moment.
FeldZeile* zeileFuer(FormularWerte& m, const Feld& f, Uhr& uhr, QWidget* e) {
    if (const auto k = m.kacheln(f); k != FormularWerte::Kacheln::keine) return new KachelZeile(m, f, k, e);
    if (m.optionen(f)) return new MenueZeile(m, f, e);
    return eingabeZeile(m, f, uhr, e);
}

// A locked field: its row disabled, with the lock label below.
class GeerbtZeile : public FeldZeile {
public:
    // Wraps a finished row and takes over its field description, so feld() answers the same on the
    // wrapper as on the inner row.
    GeerbtZeile(FormularWerte& m, FeldZeile* innen, QWidget* e) : FeldZeile(m, innen->feld(), e), m_innen(innen) {
        auto* spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(4);
        innen->setParent(this);
        // Disabling the inner row also disables the controls inside it, so the user cannot edit
        // them, while zeigen can still update what they show.
        innen->setEnabled(false);
        spalte->addWidget(innen);
        spalte->addWidget(symbolEtikett(QStringLiteral("lock"), m.sperrText(), RivurSchrift::fussnote(),
                                        RivurFarbe::textBlass, QStringLiteral("geerbt_") + innen->feld().schluessel,
                                        this));
    }
    // Passed on so that a locked row keeps following the form's values.
    void zeigen() override { m_innen->zeigen(); }

private:
    FeldZeile* m_innen;
};
}  // namespace

QWidget* symbolEtikett(const QString& symbol, const QString& text, const QFont& schrift, const Farbe& farbe,
                       const QString& name, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    auto* zeile = new QHBoxLayout(w);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(6);
    auto* bild = new QLabel(w);
    // The symbol is a square as high as one line of the given font, so it lines up with the first
    // line of a wrapping text.
    const int s = QFontMetrics(schrift).height();
    bild->setPixmap(QPixmap::fromImage(Symbole::bild(symbol, QSize(s, s), farbe.jetzt(), w->devicePixelRatioF())));
    bild->setAlignment(Qt::AlignTop);
    zeile->addWidget(bild, 0, Qt::AlignTop);
    // Beschriftung is given its font as a function here, so the fixed font is copied into a
    // closure; capturing the reference could leave it dangling.
    auto* t = new Beschriftung(
        text, [schrift = schrift] { return schrift; }, farbe, w);
    t->setObjectName(name);
    zeile->addWidget(t, 1);
    return w;
}

// The form's values are held by reference and must outlive the row, while the field description is
// the row's own copy.
FeldZeile::FeldZeile(FormularWerte& werte, KatalogObjektAbschnitt::Feld feld, QWidget* eltern)
    : QWidget(eltern), m_werte(werte), m_feld(std::move(feld)) {}

FeldZeile* feldZeileBauen(FormularWerte& werte, const KatalogObjektAbschnitt::Feld& feld, Uhr& uhr, QWidget* eltern) {
    FeldZeile* zeile = zeileFuer(werte, feld, uhr, eltern);
    // The wrapper replaces the row, so the object name set next belongs to the outermost widget,
    // which is also the one returned.
    if (werte.gesperrt(feld.schluessel)) zeile = new GeerbtZeile(werte, zeile, eltern);
    zeile->setObjectName(QStringLiteral("zeile_") + feld.schluessel);
    // The first fill happens here and not in the base constructor, where the virtual call would
    // not yet reach the derived row.
    zeile->zeigen();
    return zeile;
}
