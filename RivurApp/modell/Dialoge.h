#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

// The one seam for modal questions and the system's dialogs. Every dialog opens window-modal
// with open(), never exec(), and reports through a callback; the callback runs only while the
// parent lives. Tests preset the next answer of each kind (`Dialoge::Vorgabe`): then no dialog
// opens and the callback runs at once, so a test needs no event loop of its own.
namespace Dialoge {

// ---- questions ----

struct Knopf {
    enum class Rolle { annehmen, zerstoerend, abbrechen };
    // The answer this button gives, also its objectName.
    QString name;
    QString text;
    Rolle rolle = Rolle::annehmen;
};

struct Frage {
    // objectName of the dialog.
    QString name;
    QString titel;
    // Plain text.
    QString text;
    QList<Knopf> knoepfe;
    // The name of the default button; the first `annehmen` button when empty.
    QString standard;
    // What the caller means (a final delete, a failure to take note of); both show the same
    // question sheet, whose destructive actions carry the destructive colour.
    enum class Art { frage, warnung } art = Art::frage;
};

// Asks `frage` in the kit's question sheet (`FrageBlatt`: the title, the text, the buttons in
// their roles; Return gives the default button, Escape the cancel button) and calls `antwort`
// once with the chosen button's name, or with an empty name when the question was dismissed
// (Escape without a cancel button, closed, or closed from code with reject()). Returns the
// dialog so that the caller can close it when the question lapses (null with a preset answer,
// which has been given by then).
QPointer<QDialog> fragen(QWidget* eltern, const Frage& frage, std::function<void(const QString&)> antwort);

// ---- files, colours, printing; each callback runs only on a choice ----

// A file type of a file dialog: "Bilder" with {"*.jpg", "*.png"}.
struct Dateityp {
    QString name;
    QStringList muster;
};

// Files to open, filtered to `typen` (every file when empty); `mehrere` allows several.
void dateienOeffnen(QWidget* eltern, const QString& titel, const QList<Dateityp>& typen, bool mehrere,
                    std::function<void(const QStringList&)> gewaehlt);
// The same, opening in the folder `ordner`.
void dateienOeffnenIn(QWidget* eltern, const QString& titel, const QString& ordner, const QList<Dateityp>& typen,
                      bool mehrere, std::function<void(const QStringList&)> gewaehlt);
// What the last file choice was asked to start in (also with a preset answer).
QString letzterOrdner();
// A place to save, starting at `vorschlag` (a name or a path); the first type's suffix is added
// to a name without one.
void speichernUnter(QWidget* eltern, const QString& titel, const QString& vorschlag, const QList<Dateityp>& typen,
                    std::function<void(const QString&)> gewaehlt);
void farbeWaehlen(QWidget* eltern, const QString& titel, const QColor& anfang,
                  std::function<void(const QColor&)> gewaehlt);
// The print dialog over the application's one printer (its choices kept between prints);
// `drucken` paints on it as the user set it up. Printing is the media module's: without it
// nothing opens (the caller says why, `Medien::fehler`). `seiten`, the document's number of pages,
// bounds the dialog's page range (0: not known).
void drucken(QWidget* eltern, const QString& titel, std::function<void(QPrinter&)> drucken, int seiten = 0);

// ---- preset answers (tests) ----
namespace Vorgabe {
// The next question's answer: a button's name, or empty for dismissing it.
void antwort(const QString& knopf);
// The next file choice; an empty list (or an empty path) cancels.
void dateien(const QStringList& pfade);
void speicherort(const QString& pfad);
// An invalid colour cancels.
void farbe(const QColor& farbe);
// The next print goes into this PDF file; an empty path cancels.
void druck(const QString& pdfDatei);
// Drops every preset answer and what was asked.
void zuruecksetzen();

// What was asked last (also with a preset answer).
std::optional<Frage> letzteFrage();
// The titles of the dialogs opened or answered, oldest first.
QStringList gefragt();
}  // namespace Vorgabe

}  // namespace Dialoge
