#include "kern/Zeigbar.h"

#include "kern/Graphem.h"

namespace Text {

namespace {

constexpr char32_t schwarzeFlagge = 0x1F3F4, tagEnde = 0xE007F;

bool istTag(char32_t c) { return c >= 0xE0020 && c <= 0xE007F; }

// Characters that reorder or hide text, or show as nothing: the bidi controls and marks, the
// zero-width spaces and joiners outside emoji, the word joiner and the invisible operators, the
// byte-order mark, the interlinear annotations, the Hangul fillers, the shorthand format controls
// and the musical formatting controls. Tag characters are handled apart (a flag keeps them).
bool verborgen(char32_t c) {
    return c == 0x061C || c == 0x115F || c == 0x1160 || c == 0x180E || c == 0x200B || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) ||
           c == 0x3164 || c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF9 && c <= 0xFFFB) ||
           (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) || istTag(c);
}

bool steuer(char32_t c, bool zeilen) {
    if (zeilen && (c == u'\n' || c == u'\r' || c == u'\t' || c == 0x2028 || c == 0x2029)) return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The code point at `i` and its length in UTF-16 units (a lone surrogate stands for itself).
std::pair<char32_t, qsizetype> zeichen(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

// The length of the flag's tag sequence starting at `i` (after the black flag): tag characters
// ending with the cancel tag; 0 when they do not form one.
qsizetype flaggenTags(QStringView text, qsizetype i) {
    qsizetype j = i;
    qsizetype anzahl = 0;
    while (j < text.size()) {
        const auto [c, n] = zeichen(text, j);
        if (!istTag(c)) return 0;
        j += n;
        if (c == tagEnde) return anzahl > 0 ? j - i : 0;
        ++anzahl;
    }
    return 0;
}

// `text` cleaned, at most `grenze` units of it written (-1: all); `voll` says whether all of it was.
QString bereinigt(QStringView text, bool zeilen, qsizetype grenze, bool* voll) {
    const auto bleibt = [zeilen](char32_t c) { return !verborgen(c) && !steuer(c, zeilen); };
    qsizetype i = 0;
    while (i < text.size() && (grenze < 0 || i < grenze)) {
        const auto [c, n] = zeichen(text, i);
        // A black flag may begin a tag sequence: the loop below takes it with its tags.
        if (!bleibt(c) || c == schwarzeFlagge) break;
        i += n;
    }
    if (i == text.size()) {
        if (voll) *voll = true;
        return text.toString();
    }
    QString aus = text.first(i).toString();
    aus.reserve(grenze < 0 ? text.size() : std::min(text.size(), grenze + 2));
    while (i < text.size() && (grenze < 0 || aus.size() < grenze)) {
        const auto [c, n] = zeichen(text, i);
        if (c == schwarzeFlagge) {
            const qsizetype tags = flaggenTags(text, i + n);
            aus.append(text.mid(i, n + tags));
            i += n + tags;
            continue;
        }
        if (verborgen(c)) {
            i += n;
            continue;
        }
        if (steuer(c, zeilen))
            aus.append(QChar(u' '));
        else
            aus.append(text.mid(i, n));
        i += n;
    }
    if (voll) *voll = i == text.size();
    return aus;
}

}  // namespace

QString zeigbar(const QString& text) { return bereinigt(text, false, -1, nullptr); }

QString zeigbarMitZeilen(const QString& text) { return bereinigt(text, true, -1, nullptr); }

QString zeigbarOder(const QString& text, const QString& ersatz) {
    QString gezeigt = zeigbar(text);
    return gezeigt.trimmed().isEmpty() ? ersatz : gezeigt;
}

QString zeigbarerAnfang(const QString& text, qsizetype grenze, bool zeilen, bool* gekuerzt) {
    bool voll = false;
    // A few units beyond the limit, so that the cut can fall at the end of a grapheme that
    // straddles it.
    constexpr qsizetype ueber = 32;
    QString aus = bereinigt(text, zeilen, grenze + ueber, &voll);
    const bool ganz = voll && aus.size() <= grenze;
    if (gekuerzt) *gekuerzt = !ganz;
    if (ganz) return aus;
    const qsizetype bis = graphemGrenze(aus, std::min(grenze, aus.size()));
    if (bis > 0) {
        aus.truncate(bis);
        return aus;
    }
    // One grapheme longer than the limit (a letter with hundreds of marks): cut where it does not
    // split a character.
    qsizetype n = std::min(grenze, aus.size());
    if (n > 0 && n < aus.size() && aus.at(n - 1).isHighSurrogate()) --n;
    aus.truncate(n);
    return aus;
}

}  // namespace Text
