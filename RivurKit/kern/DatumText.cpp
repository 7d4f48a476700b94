/*
 * Turns a moment into the wall-clock reading of the zone, relabels that reading as UTC and lets an
 * ICU formatter set to GMT print it. The formatters are built on first use and kept in one cache
 * for the whole process.
 */
#include "kern/DatumText.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QHash>

#include <memory>
#include <mutex>

namespace {

// The length is passed along because a view need not end in a null character.
icu::UnicodeString unicode(QStringView s) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()));
}

// One formatter per skeleton (or, with `alsMuster`, per pattern taken as it is), in GMT: it is
// handed the clock reading as if it were UTC, so ICU needs no zone of its own.
icu::SimpleDateFormat* formatierer(QStringView skelett, bool alsMuster = false) {
    static std::mutex sperre;
    static QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> cache;
    std::lock_guard lock(sperre);
    // The "=" keeps the pattern "EEE" and the skeleton "EEE" apart in the cache.
    const QString schluessel = (alsMuster ? QStringLiteral("=") : QString()) + skelett.toString();
    if (auto it = cache.constFind(schluessel); it != cache.constEnd()) return it->get();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale de("de", "DE");
    icu::UnicodeString muster = unicode(skelett);
    if (!alsMuster) {
        std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(de, status));
        // Without a generator the skeleton itself serves as the pattern.
        if (U_SUCCESS(status)) muster = gen->getBestPattern(unicode(skelett), status);
    }
    // ICU functions do nothing when handed a failed status, so it is cleared before the formatter
    // is built.
    status = U_ZERO_ERROR;
    auto f = std::make_shared<icu::SimpleDateFormat>(muster, de, status);
    f->adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
    cache.insert(schluessel, f);
    return f.get();
}

}  // namespace

namespace DatumText {

QString deutsch(const QDateTime& moment, const QTimeZone& zone, QStringView skelett) {
    const QDateTime lokal = moment.toTimeZone(zone);
    // 12:00 UTC in a zone two hours ahead is 14:00 there; `wand` is 14:00 UTC, and the GMT
    // formatter prints 14.
    const QDateTime wand(lokal.date(), lokal.time(), QTimeZone::utc());
    icu::UnicodeString text;
    formatierer(skelett)->format(UDate(wand.toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString wochentagKurz(const QDateTime& moment, const QTimeZone& zone) {
    const QDateTime lokal = moment.toTimeZone(zone);
    const QDateTime wand(lokal.date(), lokal.time(), QTimeZone::utc());
    icu::UnicodeString text;
    formatierer(u"EEE", true)->format(UDate(wand.toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString uhrzeit(const QDateTime& moment, const QTimeZone& zone) {
    return moment.toTimeZone(zone).time().toString(QStringLiteral("HH:mm"));
}

}  // namespace DatumText
