#pragma once

#include <QString>

class QPoint;
class QRect;
class QWidget;

// Tooltips are plain text: a listing's title, a person's name, an address or a file name shows as
// it stands, never as markup (Qt's tip label reads text that looks like HTML as HTML, and an
// <img> of a local file with it, /dev/zero too). Every tooltip of the screens is set here; the tip
// label itself is made plain text, so whatever else reaches it (an item model's tooltip role, Qt's
// own widgets) shows as it stands too. What reorders or hides text (a name with a bidi override)
// is left out of a tooltip set or shown here (`Text::zeigbarMitZeilen`); its line breaks stay.
namespace Kurzinfo {

// `text` as the tooltip of `w` (empty: none). A button shown as its symbol alone is named
// through `knopfBenennen` (design/Knopfname.h), which sets its tooltip here.
void setzen(QWidget& w, const QString& text);
// `text` as a tooltip shown now at the global point `ort` over `w`, while the pointer stays in
// `bereich` of it (a cell of a view); an empty text hides the tooltip shown.
void zeigen(const QPoint& ort, const QString& text, QWidget* w, const QRect& bereich);
// Makes the tip label plain text; once per program, done by the first `setzen` and by
// `Beschriftung::klartextUeberall`.
void ueberall();

}  // namespace Kurzinfo
