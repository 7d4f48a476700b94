#pragma once

#include <QString>

class DokumentVorschau;

// What a PDF preview offers beside its pages, as the exposé's result does: "Drucken" and
// "Teilen" with "Sichern unter …" and "Mit Standardprogramm öffnen", for the file at `pfad`.
// `was` names the document in titles and sentences ("Bewertung": "Bewertung drucken", "Die
// Bewertung konnte nicht gesichert werden: …"). The file is read when an action runs.
void pdfAktionenAnfuegen(DokumentVorschau& vorschau, const QString& pfad, const QString& was);
