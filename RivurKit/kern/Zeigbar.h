#pragma once

#include <QString>

namespace Text {

// A name, title or file name from outside as it may be shown: the characters that reorder or
// hide text (bidi embeddings, overrides, isolates and marks, zero-width spaces, word joiners,
// the byte-order mark, interlinear annotations, the Hangul fillers, the shorthand and musical
// format controls, tag characters outside an emoji flag's tag sequence) removed, and other
// control characters (line breaks, tabs, C0 and C1 controls) shown as one blank. Joiners inside
// emoji stay. For display only: what is stored and sent is the text as it came.
QString zeigbar(const QString& text);
// The same for a text of several lines (a label, a tooltip): its line breaks and tabs stay as
// the label draws them; everything else as `zeigbar`.
QString zeigbarMitZeilen(const QString& text);
// `zeigbar`, or `ersatz` (the screen's word for a missing name) when nothing but blanks is left.
QString zeigbarOder(const QString& text, const QString& ersatz);
// The start of a text that may be megabytes long, as a row that shows a few lines of it needs
// it: as `zeigbar` (`zeilen`: `zeigbarMitZeilen`) shows it, at most `grenze` units, cut at the
// end of a grapheme. Reads only as far into `text` as the shown start needs. `gekuerzt`, when
// given, says whether the text goes on beyond the start.
QString zeigbarerAnfang(const QString& text, qsizetype grenze, bool zeilen = false, bool* gekuerzt = nullptr);

}  // namespace Text
