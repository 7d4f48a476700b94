#pragma once

#include "modell/Dialoge.h"

#include <QPointer>
#include <QString>

#include <optional>

class EinzelInstanz;
class QDialog;
class QWidget;

// What the window says once at a start whose hand-over to the running instance has no private
// place: links and files opened from outside may then open a second window. Said in the window,
// not only on the error output, which a start from the desktop shows nobody.
namespace UebergabeHinweis {

// The question with `text`: one title, the sentence, "OK"; objectName "uebergabeHinweis".
Dialoge::Frage frage(const QString& text);
// What this start must say: the place held by something else or listening failed (`belegt`
// before listening, `lauscht` its result) with `belegtText`, the shared temporary folder taken
// with `gemeinsamText`; nothing with the private place.
std::optional<Dialoge::Frage> fuer(const EinzelInstanz& instanz, bool belegt, bool lauscht);
// Asks it over `fenster` when there is something to say; the dialog, or null.
QPointer<QDialog> zeigen(QWidget& fenster, const EinzelInstanz& instanz, bool belegt, bool lauscht);

}  // namespace UebergabeHinweis
