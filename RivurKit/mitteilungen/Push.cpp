/*
 * Turns loosely typed push data into checked values: a delivered message's user-info becomes the
 * target to open, and this installation's details become the record to register. The payload path
 * reads its entries through small helpers that yield nothing on a wrong type, so one bad entry
 * leaves the others usable. The raw texts of platform and environment are written in rohText
 * alone, and the parsing functions compare against what it returns.
 */
#include "mitteilungen/Push.h"

#include "kern/Text.h"

#include <limits>

namespace {

// The type is compared exactly, because QVariant::toString would also turn a number or a byte
// array into text.
std::optional<QString> alsText(const QVariant& wert) {
    if (wert.metaType().id() != QMetaType::QString) return std::nullopt;
    return wert.toString();
}

std::optional<QUuid> alsKennung(const QVariant& wert) {
    const auto text = alsText(wert);
    if (!text) return std::nullopt;
    return Kennung::lesen(*text);
}

std::optional<qint64> ganzzahl32(const QString& text) {
    qsizetype i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negativ = text[i++] == u'-';
    if (i == text.size()) return std::nullopt;
    qint64 wert = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        wert = wert * 10 + (c - u'0');
        // The bound lies one above the 32-bit maximum because the sign is applied after the loop:
        // 2147483648 has to survive here to become -2147483648, and without a minus it is refused
        // below. Stopping at once also keeps a long run of digits from overflowing qint64.
        if (wert > qint64(std::numeric_limits<qint32>::max()) + 1) return std::nullopt;
    }
    if (negativ) wert = -wert;
    if (wert > std::numeric_limits<qint32>::max() || wert < std::numeric_limits<qint32>::min()) return std::nullopt;
    return wert;
}

}  // namespace

std::optional<PushNutzlast> PushNutzlast::aus(const QVariantMap& nutzerInfo) {
    const auto es = nutzerInfo.constFind(QStringLiteral("rivur"));
    if (es == nutzerInfo.constEnd()) return std::nullopt;
    QVariantMap innen;
    if (es->metaType().id() == QMetaType::QVariantMap)
        innen = es->toMap();
    else if (es->metaType().id() == QMetaType::QVariantHash) {
        const QVariantHash h = es->toHash();
        for (auto it = h.cbegin(); it != h.cend(); ++it) innen.insert(it.key(), it.value());
    } else {
        return std::nullopt;
    }
    PushNutzlast p;
    // A missing key gives an invalid QVariant, which alsText turns away like other values that are
    // no text.
    p.mitteilung = alsKennung(innen.value(QStringLiteral("mitteilung")));
    const auto art = alsText(innen.value(QStringLiteral("art")));
    const auto id = alsKennung(innen.value(QStringLiteral("id")));
    p.ziel = MitteilungsZiel::aus(QString(), art, id);
    return p;
}

PushGeraet PushGeraet::aus(const QByteArray& token, Plattform plattform, Umgebung umgebung,
                           const std::optional<QString>& version, const std::optional<QString>& build) {
    PushGeraet g;
    g.token = QString::fromLatin1(token.toHex());
    g.plattform = plattform;
    g.umgebung = umgebung;
    if (version) g.version = Text::ersteZeichen(*version, 32);
    if (build) g.build = ganzzahl32(*build);
    return g;
}

QString PushGeraet::rohText(Plattform p) {
    switch (p) {
    case Plattform::ios: return QStringLiteral("ios");
    case Plattform::ipados: return QStringLiteral("ipados");
    case Plattform::macos: break;
    }
    return QStringLiteral("macos");
}

QString PushGeraet::rohText(Umgebung u) {
    return u == Umgebung::sandbox ? QStringLiteral("sandbox") : QStringLiteral("produktion");
}

std::optional<PushGeraet::Plattform> PushGeraet::plattformAus(const QString& roh) {
    // A new platform has to join this list as well as rohText, or its raw text is not recognised.
    for (Plattform p : {Plattform::ios, Plattform::ipados, Plattform::macos})
        if (rohText(p) == roh) return p;
    return std::nullopt;
}

std::optional<PushGeraet::Umgebung> PushGeraet::umgebungAus(const QString& roh) {
    for (Umgebung u : {Umgebung::sandbox, Umgebung::produktion})
        if (rohText(u) == roh) return u;
    return std::nullopt;
}
