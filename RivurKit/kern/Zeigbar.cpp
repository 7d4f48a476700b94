#include "kern/Zeigbar.h"

namespace Text {

namespace {

QString bereinigt(const QString& text, bool zeilen) {
    const auto verborgen = [](char16_t c) {
        return c == 0x061C || c == 0x180E || c == 0x200B || c == 0x200E || c == 0x200F ||
               (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) ||
               c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
    };
    const auto steuer = [zeilen](char16_t c) {
        if (zeilen && (c == u'\n' || c == u'\r' || c == u'\t' || c == 0x2028 || c == 0x2029)) return false;
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
    };
    qsizetype i = 0;
    while (i < text.size() && !verborgen(text.at(i).unicode()) && !steuer(text.at(i).unicode())) ++i;
    if (i == text.size()) return text;
    QString aus = text.left(i);
    aus.reserve(text.size());
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (verborgen(c)) continue;
        aus.append(steuer(c) ? QChar(u' ') : text.at(i));
    }
    return aus;
}

}  // namespace

QString zeigbar(const QString& text) { return bereinigt(text, false); }

QString zeigbarMitZeilen(const QString& text) { return bereinigt(text, true); }

}  // namespace Text
