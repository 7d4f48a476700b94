/*
 * Reduces a telephone number to its dialable characters and builds a URL from them.
 */
#include "teile/Waehlen.h"

std::optional<QString> Waehlen::text(const std::optional<QString>& telefon) {
    if (!telefon) return std::nullopt;
    QString ziffern;
    for (const QChar c : *telefon)
        if (c.isDigit() || c == u'+') ziffern.append(c);
    // A number without digits gives an empty string, which adresse() turns into no URL.
    return ziffern;
}

std::optional<QUrl> Waehlen::adresse(const QString& schema, const std::optional<QString>& waehlText) {
    if (!waehlText || waehlText->isEmpty()) return std::nullopt;
    QUrl url;
    url.setScheme(schema);
    url.setPath(*waehlText);
    if (!url.isValid()) return std::nullopt;
    return url;
}
