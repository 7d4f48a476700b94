/*
 * Builds the window in which one career entry is edited and keeps it in step with its
 * `WerdegangBlattModell`. The constructor creates the widgets once, seeds them from the model's
 * entry and passes each edit to a setter of the model. In the other direction the model's
 * `geaendert` runs `zeigen`, which calls the closure `m_folgen` to write the model's state into
 * the widgets. Saving and cancelling are also left to the model, whose signal `schliessen` closes
 * the dialog. The model and the clock are held by address, so both must outlive the sheet.
 */
#include "bereiche/profil/WerdegangBlatt.h"

#include "bereiche/profil/WerdegangBlattModell.h"
#include "design/Blatt.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Datumsfeld.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"

#include <QCheckBox>
#include <algorithm>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The form's scroll area: as high as its content where the room allows, scrolling below the
// sheet's head where it does not (a low window, both date rows open).
class Rolle final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // `QScrollArea` caps its own hint at a few dozen text lines, which would make the sheet scroll
    // although the screen has room. The content's hint has no such cap; before `setWidget` there
    // is no content, hence the fallback.
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }
};

// Shows or hides a date row: its height grows from nothing or shrinks to nothing with the
// spring, the shown row fading in. The first call only sets it.
void zeileZeigen(QWidget* feld, bool an, Uhr& uhr) {
    // The property "an" holds the state last asked for, and being unset marks the first call.
    // `isVisible` could not serve here: a row that is still shrinking is visible although it was
    // already told to go.
    const QVariant stand = feld->property("an");
    // `m_folgen` calls this on every change of the model, even for a keystroke in the title;
    // without this return each one would restart the movement.
    if (stand.isValid() && stand.toBool() == an) return;
    feld->setProperty("an", an);
    auto* alt = feld->findChild<Uebergang*>(QStringLiteral("zeilenHoehe"), Qt::FindDirectChildrenOnly);
    // At the first call the row has not been laid out yet, so there is no height to start from.
    if (!stand.isValid()) {
        feld->setVisible(an);
        return;
    }
    const double voll = feld->sizeHint().height();
    // A row turned round halfway goes on from where it stands: with a full height of 32 and a
    // running transition at 20, the new one starts at 20, not at 0 or 32.
    const double von = alt ? alt->wert() : (an ? 0.0 : double(feld->height()));
    // Only after its value was read. Deleting it also drops its connections; otherwise the old
    // transition's end could still hide a row that is now opening.
    delete alt;
    auto* hoehe = new Uebergang(uhr, feld);
    hoehe->setObjectName(QStringLiteral("zeilenHoehe"));
    // Rounded and kept at 0 or above, since a spring can swing past its target and a maximum
    // height must not be negative.
    QObject::connect(hoehe, &Uebergang::wertGeaendert, feld,
                     [feld](double h) { feld->setMaximumHeight(std::max(0, int(std::lround(h)))); });
    // The cap is lifted so that the layout sizes the row freely again. Hiding waits until here,
    // because a row hidden at the start would vanish without shrinking. `deleteLater` is needed as
    // the transition is still emitting this signal.
    QObject::connect(hoehe, &Uebergang::fertig, feld, [feld, hoehe, an] {
        feld->setMaximumHeight(QWIDGETSIZE_MAX);
        feld->setVisible(an);
        hoehe->deleteLater();
    });
    // The cap comes before the showing, so an opening row cannot appear at full height for a
    // moment.
    feld->setMaximumHeight(int(von));
    feld->setVisible(true);
    if (an) Bewegungen::blende(*feld, true, Bewegung::sanft(), uhr);
    hoehe->starten(von, an ? voll : 0, Bewegung::sanft());
}
}  // namespace

WerdegangBlatt::WerdegangBlatt(WerdegangBlattModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("werdegangBlatt"));
    setWindowTitle(modell.titel());
    setWindowModality(Qt::WindowModal);
    // The width is a floor that is raised below once the kinds are known: a `volleBreite` of 400
    // gives 400 + 32 + 40 + 12 = 484, while one of 300 gives 384 and leaves 440 in force.
    setMinimumSize(440, 460);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    auto* aussenSpalte = new QVBoxLayout(grund);
    aussenSpalte->setContentsMargins(0, 0, 0, 0);
    aussenSpalte->setSpacing(12);

    // The head: cancel, the title centred, save.
    auto* abbrechen = new BlattSchliessen(
        QStringLiteral("Abbrechen"), [this] { m_modell.abbrechen(); }, grund);
    abbrechen->setObjectName(QStringLiteral("werdegangAbbrechen"));
    auto* titel = new Beschriftung(
        modell.titel(), [] { return RivurSchrift::stil(Textstil::text, QFont::DemiBold); }, RivurFarbe::text, grund);
    titel->setObjectName(QStringLiteral("werdegangTitel"));
    titel->setAlignment(Qt::AlignCenter);
    m_sichern = new BlattSichern(
        QStringLiteral("Sichern"), false, [this] { m_modell.sichern(); }, uhr, grund);
    m_sichern->setObjectName(QStringLiteral("werdegangSichern"));
    aussenSpalte->addWidget(new BlattKopf(titel, abbrechen, m_sichern, grund));

    auto* rolle = new Rolle(grund);
    rolle->setObjectName(QStringLiteral("werdegangRolle"));
    // The content follows the width of the viewport. With the horizontal bar switched off,
    // anything wider would be cut off with no way to reach it.
    rolle->setWidgetResizable(true);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* innen = new QWidget(rolle);
    innen->setAttribute(Qt::WA_TranslucentBackground);
    auto* l = new QVBoxLayout(innen);
    l->setContentsMargins(20, 0, 20, 20);
    l->setSpacing(12);
    rolle->setWidget(innen);
    RivurGrund::durchscheinen(rolle);
    aussenSpalte->addWidget(rolle, 1);

    const auto etikett = [](const QString& text, QWidget* eltern) {
        return new Beschriftung(text, RivurSchrift::klein, RivurFarbe::textLeise, eltern);
    };

    // Kind, title and organisation in one card, as the member sheet's rows.
    auto* karte = new Karte(innen);
    auto* kl = new QVBoxLayout(karte);
    kl->setContentsMargins(16, 12, 16, 12);
    kl->setSpacing(10);
    QList<AuswahlPille::Option> optionen;
    // `wert` is the value the pill reports back and `titel` what it displays; the entry's `type`
    // is compared with the value, not the title.
    for (const KatalogWahl& w : modell.arten()) optionen.append({w.wert, w.titel});
    auto* art = new AuswahlPille(optionen, modell.eintrag().type, uhr, karte);
    art->setObjectName(QStringLiteral("werdegangArt"));
    art->setAccessibleName(QStringLiteral("Art"));
    // The choice takes the row's width rather than widening the sheet past its page.
    art->setSizePolicy(QSizePolicy::Ignored, art->sizePolicy().verticalPolicy());
    // Below its label, over the card's whole width: the kinds' titles keep their room there.
    auto* artSpalte = new QVBoxLayout;
    artSpalte->setSpacing(int(Abstand::xxs));
    artSpalte->addWidget(etikett(QStringLiteral("Art"), karte));
    artSpalte->addWidget(art);
    kl->addLayout(artSpalte);
    // The sheet as wide as the kinds need to keep their titles at full size (the card's and
    // the page's insets and a scroll bar beside), never narrower than its own minimum.
    setMinimumWidth(std::max(minimumWidth(), art->volleBreite() + 2 * 16 + 2 * 20 + 12));
    connect(art, &AuswahlPille::auswahlGeaendert, this, [this](const QVariant& w) { m_modell.setzeArt(w.toString()); });

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(10);
    form->setHorizontalSpacing(12);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* titelFeld = new QLineEdit(modell.eintrag().title, karte);
    titelFeld->setObjectName(QStringLiteral("werdegangTitelFeld"));
    titelFeld->setAccessibleName(QStringLiteral("Titel"));
    platzhalter(titelFeld, QStringLiteral("z. B. Immobilienmaklerin (IHK)"));
    form->addRow(etikett(QStringLiteral("Titel"), karte), titelFeld);
    // `textEdited` fires for the user's typing only. `m_folgen` does not write the text fields
    // back, so the cursor stays put while typing.
    connect(titelFeld, &QLineEdit::textEdited, this, [this](const QString& t) { m_modell.setzeTitel(t); });

    auto* organisation = new QLineEdit(modell.eintrag().organization.value_or(QString()), karte);
    organisation->setObjectName(QStringLiteral("werdegangOrganisation"));
    organisation->setAccessibleName(QStringLiteral("Organisation"));
    form->addRow(etikett(QStringLiteral("Organisation"), karte), organisation);
    connect(organisation, &QLineEdit::textEdited, this, [this](const QString& t) { m_modell.setzeOrganisation(t); });
    formZeilenAusrichten(form);
    kl->addLayout(form);
    l->addWidget(karte);

    // The period: its section header over a card of its own.
    auto* zeitraum = new Karte(innen);
    auto* zl = new QVBoxLayout(zeitraum);
    zl->setContentsMargins(16, 12, 16, 12);
    zl->setSpacing(10);
    auto* hatBeginn = new QCheckBox(QStringLiteral("Beginn"), zeitraum);
    hatBeginn->setObjectName(QStringLiteral("werdegangHatBeginn"));
    auto* beginn = new Datumsfeld(zeitraum);
    beginn->setObjectName(QStringLiteral("werdegangBeginn"));
    beginn->setAccessibleName(QStringLiteral("Beginn"));
    auto* hatEnde = new QCheckBox(QStringLiteral("Ende"), zeitraum);
    hatEnde->setObjectName(QStringLiteral("werdegangHatEnde"));
    auto* ende = new Datumsfeld(zeitraum);
    ende->setObjectName(QStringLiteral("werdegangEnde"));
    ende->setAccessibleName(QStringLiteral("Ende"));
    zl->addWidget(hatBeginn);
    zl->addWidget(beginn);
    zl->addWidget(hatEnde);
    zl->addWidget(ende);
    l->addWidget(formAbschnitt(QStringLiteral("Zeitraum"), zeitraum, innen));
    // `toggled` also fires when `m_folgen` sets the box, handing the model the value it already
    // has. It ends there, because `setChecked` with an unchanged state emits nothing.
    connect(hatBeginn, &QCheckBox::toggled, this, [this](bool an) { m_modell.setzeHatBeginn(an); });
    connect(hatEnde, &QCheckBox::toggled, this, [this](bool an) { m_modell.setzeHatEnde(an); });
    connect(beginn, &QDateTimeEdit::dateChanged, this, [this](const QDate& d) { m_modell.setzeBeginn(d); });
    connect(ende, &QDateTimeEdit::dateChanged, this, [this](const QDate& d) { m_modell.setzeEnde(d); });

    // The description: its title right above the field, in a card of its own.
    auto* beschreibungKarte = new Karte(innen);
    auto* bl = new QVBoxLayout(beschreibungKarte);
    bl->setContentsMargins(16, 12, 16, 12);
    auto* beschreibung = new QPlainTextEdit(modell.eintrag().description.value_or(QString()), beschreibungKarte);
    beschreibung->setObjectName(QStringLiteral("werdegangBeschreibung"));
    beschreibung->setTabChangesFocus(true);
    // For a `QPlainTextEdit` the document's height counts lines, not pixels, hence the
    // multiplication by the line spacing. One line gives a field of 3, five give 5, and twenty
    // give 8, beyond which the field scrolls.
    auto hoehe = [beschreibung] {
        const int zeilen = std::clamp(int(beschreibung->document()->size().height()), 3, 8);
        // Three lines at least, with room for the field's own padding.
        beschreibung->setFixedHeight(zeilen * beschreibung->fontMetrics().lineSpacing() +
                                     int(beschreibung->document()->documentMargin() * 2) +
                                     beschreibung->frameWidth() * 2 + 12);
    };
    hoehe();
    // Connected after the text was seeded, so opening the sheet does not report an edit to the
    // model.
    connect(beschreibung, &QPlainTextEdit::textChanged, this, [this, beschreibung, hoehe] {
        hoehe();
        m_modell.setzeBeschreibung(beschreibung->toPlainText());
    });
    bl->addWidget(feldMitTitel(beschreibung, QStringLiteral("Beschreibung"), beschreibungKarte));
    l->addWidget(beschreibungKarte);

    auto* meldung = new Beschriftung({}, RivurSchrift::klein, RivurFarbe::fehler, innen);
    meldung->setObjectName(QStringLiteral("werdegangMeldung"));
    l->addWidget(meldung);
    // Takes up spare height, so the cards stay at the top when the viewport is taller than they
    // are.
    l->addStretch();

    // The widgets are captured as pointers and belong to the sheet, so they need no members of
    // their own. The clock is captured by address, as a reference parameter named alone would be
    // copied.
    m_folgen = [this, hatBeginn, beginn, hatEnde, ende, meldung, art, uhr = &uhr] {
        const WerdegangBlattModell& m = m_modell;
        hatBeginn->setChecked(m.hatBeginn());
        zeileZeigen(beginn, m.hatBeginn(), *uhr);
        // The date is set even while its row is hidden, so the row opens with the right one. The
        // comparison avoids resetting a field the user is just editing.
        if (beginn->date() != m.beginn()) beginn->setDate(m.beginn());
        hatEnde->setChecked(m.hatEnde());
        zeileZeigen(ende, m.hatEnde(), *uhr);
        if (ende->date() != m.ende()) ende->setDate(m.ende());
        // Hidden rather than left empty, so that the layout reserves no gap for it.
        meldung->setVisible(m.meldung().has_value());
        meldung->setText(m.meldung().value_or(QString()));
        if (art->auswahl().toString() != m.eintrag().type) art->setzeAuswahl(m.eintrag().type);
        m_sichern->setzeArbeitet(m.knopf().laeuft());
        m_sichern->knopf()->setEnabled(m.sichernAktiv());
    };
    // `m_folgen` has to be assigned before this connection and the call below, since `zeigen` runs
    // it unchecked. That first call puts both date rows in place without movement.
    connect(&m_modell, &WerdegangBlattModell::geaendert, this, &WerdegangBlatt::zeigen);
    connect(&m_modell, &WerdegangBlattModell::schliessen, this, &QDialog::accept);
    zeigen();
}

void WerdegangBlatt::zeigen() { m_folgen(); }
