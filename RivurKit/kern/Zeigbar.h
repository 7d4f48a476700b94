#pragma once

#include <QString>

namespace Text {

// A name, title or file name from outside as it may be shown: the characters that reorder or
// hide text (bidi embeddings, overrides, isolates and marks, zero-width spaces, word joiners,
// the byte-order mark, interlinear annotations) removed, and other control characters (line
// breaks, tabs, C0 and C1 controls) shown as one blank. Joiners inside emoji stay. For display
// only: what is stored and sent is the text as it came.
QString zeigbar(const QString& text);
// The same for a text of several lines (a label, a tooltip): its line breaks and tabs stay as
// the label draws them; everything else as `zeigbar`.
QString zeigbarMitZeilen(const QString& text);

}  // namespace Text
