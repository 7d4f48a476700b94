/*
 * Assembles the sheet for a document's PDF pages from the state's services and shows it before
 * returning it. The model sits in a holder that moves into the sheet, so it lives as long as the
 * sheet does.
 */
#include "aufbau/PDFSeitenFabrik.h"

#include "bereiche/pdfseiten/UnterlagenPDFSeiten.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"
#include "modell/ModellBesitz.h"
#include "zustand/AppZustand.h"

UnterlagenPDFSeiten* pdfSeitenOeffnen(AppZustand& zustand, const Objekt& objekt, const Unterlage& datei,
                                      QWidget* eltern, std::function<void(const Objekt&)> gespeichert,
                                      UnterlagenPDFSeitenModell::Holen holen) {
    const Umgebung& u = zustand.umgebung();
    const Dienste& d = u.dienste;
    ModellBesitz besitz;
    // An empty `holen` falls back to the environment's loader.
    auto& modell = besitz.nehmen(new UnterlagenPDFSeitenModell(
        {d.bilder, d.fotos, d.objekte, holen ? std::move(holen) : u.bildHolen}, objekt, datei, std::move(gespeichert)));
    UnterlagenPDFSeiten* blatt = new MitModellen<UnterlagenPDFSeiten>(std::move(besitz), modell, zustand.uhr(), eltern);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
    return blatt;
}
