#pragma once

#include <QString>

namespace Text {

// The last boundary between two characters a person sees (grapheme clusters: an emoji sequence,
// a flag, a Hangul syllable of jamo, a letter with its marks) at or before `stelle`; 0 when the
// text's first character reaches past it. Reads only the text near `stelle`, so it costs the
// same in a text of megabytes.
qsizetype graphemGrenze(const QString& text, qsizetype stelle);

}  // namespace Text
