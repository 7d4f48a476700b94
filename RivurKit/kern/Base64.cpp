/*
 * Walks the text once to settle alphabet, length and padding, then leaves only the decoding to Qt;
 * an empty text passes and gives an empty array.
 */
#include "kern/Base64.h"

std::optional<QByteArray> Base64::streng(const QString& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    qsizetype fuell = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool alphabet =
            (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
        // Once a padding sign was seen, a further letter fails: "QQ==" passes, "Q=Q=" does not.
        if (c == u'=') {
            ++fuell;
        } else if (!alphabet || fuell > 0) {
            return std::nullopt;
        }
    }
    if (fuell > 2) return std::nullopt;
    auto ergebnis = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!ergebnis) return std::nullopt;
    return std::move(*ergebnis);
}
