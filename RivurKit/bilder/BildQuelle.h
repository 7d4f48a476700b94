#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The two addresses a view loads for one image entry: the full image and its preview (the
// same address where no separate preview exists).
struct BildAdressen {
    QUrl original;
    QUrl vorschau;
    bool operator==(const BildAdressen&) const = default;
};

size_t qHash(const BildAdressen& a, size_t seed = 0) noexcept;

// The rules of references into the private bucket ("objekt-privat:" + object path).
namespace PrivatSpeicher {
inline const QString eimer = QStringLiteral("objekt-privat");
inline const QString praefix = QStringLiteral("objekt-privat:");
constexpr qint64 gueltigkeit = 21600;  // seconds a signed address is asked for and trusted

// Begins with the prefix and has more after it (the entry is not trimmed).
bool istPrivat(const std::optional<QString>& eintrag);
// The object path: the rest after the prefix without leading "/"; nothing when empty or when
// it contains "..".
std::optional<QString> pfad(const QString& eintrag);
}  // namespace PrivatSpeicher

// The public addresses of image entries: a storage path in "expose-uploads" or a complete web
// address; private references have none.
class BildQuelle {
public:
    static inline const QString eimer = QStringLiteral("expose-uploads");

    explicit BildQuelle(QUrl supabaseURL) : m_supabaseURL(std::move(supabaseURL)) {}
    const QUrl& supabaseURL() const { return m_supabaseURL; }

    std::optional<QUrl> oeffentlicheURL(const QString& eintrag) const;
    std::optional<BildAdressen> adressen(const QString& eintrag) const;

    // The preview of an image path or address: the stem + "__thumb.jpg", the query kept.
    static QString vorschauPfad(const QString& pfad);

    bool operator==(const BildQuelle&) const = default;

private:
    QUrl m_supabaseURL;
};
