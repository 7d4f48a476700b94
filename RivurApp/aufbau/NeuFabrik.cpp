/*
 * Assembles the sheet for creating a listing: a table gives each way in its page builder, and
 * `neuesObjektBlattBauen` puts the dialog, the sheet's model and the view together around it. The
 * view asks its `Bauer` for pages, which looks them up in the table and passes the sheet's model
 * along, so a page can close the sheet or report a created listing. The sheet's own model is owned
 * by the holder. Since creation may finish after the sheet has gone, the page callbacks reach that
 * model through a `QPointer`.
 */
#include "aufbau/NeuFabrik.h"

#include "bereiche/bestand/BestandUebernehmen.h"
#include "aufbau/Is24Fabrik.h"
#include "bereiche/neu/ImportPruefen.h"
#include "bereiche/neu/ImportPruefenModell.h"
#include "bereiche/neu/LinkImport.h"
#include "bereiche/neu/LinkImportModell.h"
#include "bereiche/neu/NeuesObjektBlatt.h"
#include "bereiche/neu/Sprachmemo.h"
#include "bereiche/neu/SprachmemoModell.h"
#include "bereiche/neu/VonHand.h"
#include "bereiche/neu/VonHandModell.h"
#include "bereiche/neu/WebsiteImport.h"
#include "bereiche/neu/WebsiteImportModell.h"
#include "design/Grund.h"
#include "katalog/Katalog.h"
#include "modell/BlattHalter.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

#include <QDialog>
#include <QPointer>
#include <QVBoxLayout>

// Built once on first use. The builders capture nothing and get state, sheet model and parent with
// each call, so one table serves any number of sheets.
const std::map<NeuSeite, NeuSeitenBau>& neuSeiten() {
    static const std::map<NeuSeite, NeuSeitenBau> tabelle{
        {NeuSeite::link,
         [](AppZustand& z, NeuesObjektBlattModell&, QWidget* e) -> QWidget* {
             ModellBesitz besitz;
             // `nehmen` returns a reference to the heap object, which stays valid when `besitz` is
             // then moved into the page; the page thus keeps its model alive. The voice, by-hand
             // and website builders follow the same pattern.
             auto& modell = besitz.nehmen(new LinkImportModell(z.importe()));
             return new MitModellen<LinkImport>(std::move(besitz), modell, z.uhr(), e);
         }},
        {NeuSeite::sprache,
         [](AppZustand& z, NeuesObjektBlattModell&, QWidget* e) -> QWidget* {
             const auto& neu = z.umgebung().tonaufnahme;
             ModellBesitz besitz;
             // The environment may offer no recorder factory; the model then gets a null recorder.
             // Otherwise the factory is called anew each time the page is built.
             auto& modell = besitz.nehmen(new SprachmemoModell(neu ? neu() : nullptr, z.uhr(), z.importe()));
             return new MitModellen<Sprachmemo>(std::move(besitz), modell, z.uhr(), e);
         }},
        {NeuSeite::hand,
         [](AppZustand& z, NeuesObjektBlattModell& blatt, QWidget* e) -> QWidget* {
             QPointer<NeuesObjektBlattModell> b(&blatt);
             ModellBesitz besitz;
             auto& modell = besitz.nehmen(
                 new VonHandModell(VonHandModell::Teile{z.dienste().objekte, z.umgebung().katalog, z.uhr(),
                                                        [z = &z, b](QUuid id) {
                                                            // The sheet may be gone; the hand-over works without it.
                                                            if (b) {
                                                                b->angelegtOeffnen(id);
                                                                return;
                                                            }
                                                            // Without the sheet the steps are done here: the
                                                            // import state is cleared unless an import is still
                                                            // running, which must not lose its data, and then
                                                            // the listing opens.
                                                            if (!z->importe().laeuftGerade()) z->importe().leeren();
                                                            z->spruenge().objektOeffnen(id);
                                                        }},
                                   z.aufgaben()));
             return new MitModellen<VonHand>(std::move(besitz), modell, z.uhr(), e);
         }},
        {NeuSeite::website,
         [](AppZustand& z, NeuesObjektBlattModell& blatt, QWidget* e) -> QWidget* {
             QPointer<NeuesObjektBlattModell> b(&blatt);
             ModellBesitz besitz;
             auto& modell = besitz.nehmen(new WebsiteImportModell(
                 WebsiteImportModell::Teile{z.dienste().kiImport, z.dienste().objekte, &z.objekte(), z.aufgaben()}));
             return new MitModellen<WebsiteImport>(
                 std::move(besitz), modell, z.uhr(),
                 [b] {
                     if (b) b->schliessen();
                 },
                 e);
         }},
        {NeuSeite::bestand,
         [](AppZustand& z, NeuesObjektBlattModell& blatt, QWidget* e) -> QWidget* {
             QPointer<NeuesObjektBlattModell> b(&blatt);
             // Gives the action that pushes page `s`, or an empty function when the sheet has no
             // such page. The sheet is checked twice because it may be destroyed between building
             // the page and the click.
             const auto seite = [b](NeuSeite s) -> std::function<void()> {
                 if (!b || !b->hatSeite(s)) return {};
                 return [b, s] {
                     if (b) b->seiteOeffnen(s);
                 };
             };
             return new BestandUebernehmen(
                 BestandUebernehmen::Teile{z.bestand(), z.uhr(), seite(NeuSeite::is24), seite(NeuSeite::website),
                                           [z = &z, b] {
                                               // The jump to the list goes through the state and
                                               // happens even if the sheet is already gone; only
                                               // closing needs the sheet.
                                               zurObjektliste(*z);
                                               if (b) b->schliessen();
                                           }},
                 e);
         }},
        {NeuSeite::is24,
         [](AppZustand& z, NeuesObjektBlattModell& blatt, QWidget* e) -> QWidget* {
             QPointer<NeuesObjektBlattModell> b(&blatt);
             return is24UebernehmenBauen(
                 z,
                 [b] {
                     if (b) b->schliessen();
                 },
                 [b](QUuid id) {
                     if (b) b->angelegtOeffnen(id);
                 },
                 e);
         }},
    };
    return tabelle;
}

// Returns the holder, not the dialog: the holder is the dialog's parent and owns the sheet's
// model, so deleting it removes both. The dialog is not opened here and does not get
// `WA_DeleteOnClose`.
QWidget* neuesObjektBlattBauen(AppZustand& zustand, Navigation::NeuWeg weg, std::function<void()> schliessen,
                               QWidget* eltern) {
    auto* halter = new BlattHalter(QStringLiteral("neuesObjektBlattHalter"), eltern);
    auto* blatt = new QDialog(halter);
    halter->blatt = blatt;
    blatt->setObjectName(QStringLiteral("neuesObjektBlatt"));
    blatt->setWindowTitle(QStringLiteral("Neues Objekt"));
    blatt->setWindowModality(Qt::WindowModal);
    blatt->setMinimumSize(520, 600);
    blatt->resize(560, 680);

    AppZustand* z = &zustand;
    // Works without the sheet: the review's creation may end after the sheet closed.
    const auto angelegt = [z](QUuid id) {
        if (!z->importe().laeuftGerade()) z->importe().leeren();
        // The request is dropped before the jump, so the listing does not open behind a sheet that
        // is still asked for.
        z->navigation().schliessenWenn<Navigation::Blatt::NeuesObjekt>();
        z->spruenge().objektOeffnen(id);
    };
    QSet<NeuSeite> seiten;
    // Taken from the table, so the model knows just the pages that can be built; with the six
    // entries above the set holds six, and a new entry is included without a change here.
    for (const auto& [seite, bau] : neuSeiten()) seiten.insert(seite);
    QPointer<QDialog> dialog(blatt);
    auto* modell = &halter->modelle.nehmen(new NeuesObjektBlattModell(NeuesObjektBlattModell::Teile{
        .importe = zustand.importe(),
        .weg = weg,
        .seiten = seiten,
        .schliessen =
            [dialog] {
                if (dialog) dialog->accept();
            },
        .angelegt = angelegt,
        .tipps = &zustand.tipps(),
    }));
    NeuesObjektBlatt::Bauer bauer{
        .seite = [z, modell](NeuSeite s, QWidget* e) -> QWidget* {
            const auto& tabelle = neuSeiten();
            const auto eintrag = tabelle.find(s);
            return eintrag == tabelle.end() ? nullptr : eintrag->second(*z, *modell, e);
        },
        .pruefen = [z, angelegt](const ImportJob& job, QWidget* e) -> QWidget* {
            ModellBesitz besitz;
            auto& m = besitz.nehmen(
                new ImportPruefenModell(ImportPruefenModell::Teile{job, z->dienste().objekte, z->umgebung().katalog,
                                                                   z->uhr(), z->importe(), angelegt},
                                        z->aufgaben()));
            return new MitModellen<ImportPruefen>(std::move(besitz), m, z->uhr(), e);
        },
    };
    auto* grund = new RivurGrund(false, blatt);
    auto* gl = new QVBoxLayout(grund);
    gl->setContentsMargins(0, 0, 0, 0);
    auto* inhalt = new NeuesObjektBlatt(*modell, std::move(bauer), zustand.uhr(), grund);
    gl->addWidget(inhalt);
    QObject::connect(inhalt, &NeuesObjektBlatt::titelGeaendert, blatt, &QWidget::setWindowTitle);
    auto* spalte = new QVBoxLayout(blatt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(grund);
    // `finished` follows accept and reject alike, so `schliessen` runs however the dialog is
    // closed; an empty function is allowed and skipped.
    QObject::connect(blatt, &QDialog::finished, halter, [schliessen = std::move(schliessen)] {
        if (schliessen) schliessen();
    });
    return halter;
}
