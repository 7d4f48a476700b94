/*
 * Describes the contacts area for the application frame and builds the contact import sheet. The
 * area holds a list and a table, each with its own model over the same contacts, and a two-way
 * switch between them. The switch writes the choice into the state, and the state's change signal
 * shows or hides the table, so the stored value decides which view appears. Contact pages and the
 * form for new contacts are made on demand through callbacks.
 */
#include "aufbau/Bereich.h"
#include "bereiche/kontakte/KontaktListeModell.h"
#include "design/Oeffner.h"
#include "bereiche/kontakte/KontaktSeite.h"
#include "aufbau/KontakteFabrik.h"
#include "bereiche/kontakte/KontakteImportBlatt.h"
#include "bereiche/kontakte/KontakteImportBlattModell.h"
#include "bereiche/kontakte/KontaktTabelle.h"
#include "bereiche/kontakte/KontaktTabelleModell.h"
#include "bereiche/kontakte/KontakteBereich.h"
#include "design/AuswahlPille.h"
#include "design/Knopfname.h"
#include "katalog/Katalog.h"
#include "modell/BlattHalter.h"
#include "modell/ModellBesitz.h"
#include "zustand/AppZustand.h"

#include <QDialog>
#include <QHBoxLayout>

Bereich kontakteBereich() {
    Bereich b;
    b.art = Navigation::Bereich::kontakte;
    b.titel = QStringLiteral("Kontakte");
    b.symbol = QStringLiteral("person.2");
    b.eigenerTitel = true;
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_3);
    // The layout parameter is left unnamed because nothing is added to it: the area receives the
    // display switch through `setzeDarstellung`.
    b.bauen = [](AppZustand& zustand, QHBoxLayout&, QWidget* eltern) -> QWidget* {
        // The option values are the same booleans that the state stores: false for the list, true
        // for the table. The stored value selects the option shown at the start.
        auto* darstellung = new AuswahlPille({{false, QStringLiteral("Liste"), QStringLiteral("list.bullet")},
                                              {true, QStringLiteral("Tabelle"), QStringLiteral("tablecells")}},
                                             zustand.tabellen().kontakte(), zustand.uhr(), eltern);
        darstellung->setObjectName(QStringLiteral("darstellung"));
        knopfBenennen(darstellung, QStringLiteral("Darstellung"), QStringLiteral("Als Liste oder als Tabelle zeigen"));
        // Two symbols need no more room than this.
        darstellung->setMaximumWidth(112);
        // Writes to the state without touching the area. Choosing "Tabelle" passes true to
        // `setzeKontakte`; the area follows through the `kontakteGeaendert` connection further
        // down.
        QObject::connect(darstellung, &AuswahlPille::auswahlGeaendert, darstellung,
                         [&zustand](const QVariant& wert) { zustand.tabellen().setzeKontakte(wert.toBool()); });
        const Dienste& d = zustand.dienste();
        ModellBesitz besitz;
        // Kept as a pointer so that the lambda for the selection mode can capture it by value; the
        // owner moves into the area below.
        auto* modell = &besitz.nehmen(new KontaktListeModell(zustand.kontakte(), d.kontakte, d.kontakteMehrfach,
                                                             zustand.navigation(),
                                                             zustand.umgebung().katalog.kontaktarten, zustand.uhr()));
        auto& tabellenModell = besitz.nehmen(
            new KontaktTabelleModell(zustand.kontakte(), d.kontakte, d.kontakteMehrfach, zustand.navigation(),
                                     zustand.umgebung().katalog.kontaktarten, zustand.uhr()));
        KontakteBereich* bereich =
            new MitModellen<KontakteBereich>(std::move(besitz), *modell, zustand.navigation(), zustand.uhr(), eltern);
        // Selection mode keeps only "Alle" and "Fertig" in the header.
        QObject::connect(modell, &KontaktListeModell::waehlenGeaendert, darstellung,
                         [darstellung, modell] { darstellung->setVisible(!modell->waehlen()); });
        // In the list's or the table's own toolbar, beside the title.
        bereich->setzeDarstellung(darstellung);
        bereich->setzeAnfragen(anfragenEingebettet(zustand, bereich));
        bereich->setzeSeitenBauer([&zustand](QUuid id, QWidget* e) { return kontaktSeiteBauen(zustand, id, e); });
        // The area is sender and context at once, so this connection ends with it. The form
        // returned here is not open yet, hence the `open()`.
        QObject::connect(bereich, &KontakteBereich::neuGewuenscht, bereich, [&zustand, bereich] {
            kontaktFormularBauen(zustand, KontaktFormularZweck::neu(), bereich)->open();
        });
        // No parent is given here; the table reaches the area through `setzeTabelle`. Its model
        // already belongs to the area through the moved owner.
        auto* tabelle = new KontaktTabelle(tabellenModell, zustand.einstellungen(), zustand.uhr(),
                                           [](const QUrl& url) { Oeffner::adresse(url); });
        // The contact form answers "Neuer Kontakt" (through the area's `neuGewuenscht`).
        tabelle->neuAnbieten(true);
        bereich->setzeTabelle(tabelle, tabellenModell);
        // Applies the stored choice once by hand, since the connection below reports just the
        // changes that come later. With true stored, the area starts on the table.
        bereich->tabelleZeigen(zustand.tabellen().kontakte());
        QObject::connect(&zustand.tabellen(), &TabellenSchalter::kontakteGeaendert, bereich,
                         [&zustand, bereich] { bereich->tabelleZeigen(zustand.tabellen().kontakte()); });
        return bereich;
    };
    // The cast is unchecked. It holds as long as the widget passed in is the one `bauen` returned,
    // which is a KontakteBereich; another widget type would be undefined behaviour.
    b.knoepfeSetzen = [](QWidget* bereich, QWidget* knoepfe) {
        static_cast<KontakteBereich*>(bereich)->setzeKopfKnoepfe(knoepfe);
    };
    return b;
}

QWidget* kontakteImportBlattBauen(AppZustand& zustand, std::function<void()> schliessen, QWidget* eltern) {
    // The holder carries both the model and the sheet, so they live as long as it does, even after
    // the sheet has closed.
    auto* halter = new BlattHalter(QStringLiteral("kontakteImportBlattHalter"), eltern);
    const Dienste& d = zustand.dienste();
    auto& modell = halter->modelle.nehmen(new KontakteImportBlattModell({.importDaten = d.kontakteImport,
                                                                         .kontakteDaten = d.kontakte,
                                                                         .kontakte = zustand.kontakte(),
                                                                         .aufgaben = zustand.aufgaben()}));
    auto* blatt = new KontakteImportBlatt(modell, zustand.uhr(), halter);
    // The holder opens the sheet through this pointer when it is shown itself, which is why
    // `open()` is not called here.
    halter->blatt = blatt;
    // QDialog emits `finished` for accepting and rejecting alike, so `schliessen` runs either way.
    // With the holder as context, the callback is dropped if the holder is destroyed first.
    QObject::connect(blatt, &QDialog::finished, halter, [schliessen = std::move(schliessen)] {
        if (schliessen) schliessen();
    });
    return halter;
}
