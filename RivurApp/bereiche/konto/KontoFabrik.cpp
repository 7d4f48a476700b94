/*
 * Supplies subpages of the account area and assembles the account sheet around them. A single
 * table maps each KontoSeite it covers to a builder function; kontoBlattBauen uses it twice, once
 * to tell the model which pages are filled and once to build a page on demand. Accepting and
 * rejecting the sheet both end in QDialog::finished, where the dialog is scheduled for deletion
 * and the navigation closes its entry.
 */
#include "bereiche/konto/KontoFabrik.h"

#include "bereiche/konto/KontoAnsicht.h"
#include "bereiche/konto/KontoModell.h"
#include "bereiche/rechtliches/RechtstexteListe.h"
#include "bereiche/rechtliches/WiderrufModell.h"
#include "bereiche/team/TeamFabrik.h"
#include "katalog/Katalog.h"
#include "zustand/AppZustand.h"

#include <QDialog>
#include <QVBoxLayout>

namespace {

QWidget* rechtlichesSeite(AppZustand& z, QWidget* eltern) {
    const Katalog& katalog = z.umgebung().katalog;
    AppZustand* zustand = &z;
    // Holds the state by pointer and the catalog by reference, so both must outlive the page that
    // keeps this callable.
    auto widerruf = [zustand, &katalog] {
        return new WiderrufModell(zustand->dienste().widerruf, katalog, zustand->umgebung().supportAdresse(),
                                  zustand->aufgaben());
    };
    return new RechtstexteListe(katalog.rechtstexte.value_or(QList<Katalog::Rechtstext>()), std::nullopt, widerruf,
                                &z.uhr(), eltern);
}

}  // namespace

const std::map<KontoSeite, KontoSeitenBau>& kontoSeiten() {
    static const std::map<KontoSeite, KontoSeitenBau> tabelle{
        {KontoSeite::rechtliches, &rechtlichesSeite},
        {KontoSeite::team, &teamSeiteBauen},
    };
    return tabelle;
}

QDialog* kontoBlattBauen(AppZustand& zustand, QWidget* eltern) {
    auto* blatt = new QDialog(eltern);
    blatt->setObjectName(QStringLiteral("kontoBlatt"));
    blatt->setWindowTitle(QStringLiteral("Konto"));
    blatt->setWindowModality(Qt::WindowModal);
    blatt->setMinimumSize(520, 620);

    QSet<KontoSeite> gefuellt;
    // Taken from the table the view's builder searches below, so an entry added there reaches the
    // model and the builder together.
    for (const auto& [seite, bau] : kontoSeiten()) gefuellt.insert(seite);
    AppZustand* z = &zustand;
    auto* modell = new KontoModell(
        KontoModell::Teile{
            .sitzung = zustand.sitzung(),
            .navigation = zustand.navigation(),
            .einstellungen = zustand.einstellungen(),
            .katalog = zustand.umgebung().katalog,
            .demo = zustand.istDemo(),
            .version = zustand.umgebung().version,
            .gefuellt = gefuellt,
            .abmelden =
                [z] { z->aufgaben().starten([z](Abbruch ab) -> QCoro::Task<void> { co_await z->abmelden(ab); }); },
        },
        blatt);
    auto* ansicht = new KontoAnsicht(
        *modell,
        [z](KontoSeite seite, QWidget* eltern) -> QWidget* {
            const auto& tabelle = kontoSeiten();
            const auto eintrag = tabelle.find(seite);
            return eintrag == tabelle.end() ? nullptr : eintrag->second(*z, eltern);
        },
        nullptr, &zustand.uhr(), blatt);
    auto* spalte = new QVBoxLayout(blatt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(ansicht);
    QObject::connect(ansicht, &KontoAnsicht::fertig, blatt, &QDialog::accept);
    // finished is emitted from the dialog's own code, so its deletion waits for the event loop.
    // With the navigation as context, the connection ends if the navigation is destroyed first.
    QObject::connect(blatt, &QDialog::finished, &zustand.navigation(), [z, blatt] {
        blatt->deleteLater();
        z->navigation().schliessenWenn<Navigation::Blatt::Konto>();
    });
    return blatt;
}
