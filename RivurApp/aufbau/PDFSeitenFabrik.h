#pragma once

#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"

#include <functional>

class AppZustand;
class Objekt;
class QWidget;
class UnterlagenPDFSeiten;
struct Unterlage;

// Opens the sheet that turns pages of the listing's PDF document `datei` into listing photos or
// floor plans, window-modal over `eltern`; it deletes itself when it closes. `gespeichert`
// receives the listing after the pages went on it (also after a run that changed the listing
// part-way before it failed). `holen` fetches the document's bytes in place of the
// environment's image loader (the screen tour holds a load open with it).
UnterlagenPDFSeiten* pdfSeitenOeffnen(AppZustand& zustand, const Objekt& objekt, const Unterlage& datei,
                                      QWidget* eltern, std::function<void(const Objekt&)> gespeichert,
                                      UnterlagenPDFSeitenModell::Holen holen = {});
