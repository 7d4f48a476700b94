#pragma once

// Common include of every test: GoogleTest, GoogleMock and readable output for Qt types.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QTest>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <ostream>

// Under AddressSanitizer: its allocator replaces the C library's heap, its shadow memory and
// quarantine swell the resident memory, and its runtime opens descriptors of its own.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool mitAdresspruefer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool mitAdresspruefer = true;
#else
inline constexpr bool mitAdresspruefer = false;
#endif
#else
inline constexpr bool mitAdresspruefer = false;
#endif

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "b\"" << b.toStdString() << '"'; }
inline void PrintTo(const QUrl& u, std::ostream* os) { *os << u.toString().toStdString(); }
inline void PrintTo(const QUuid& u, std::ostream* os) { *os << u.toString().toStdString(); }
inline void PrintTo(const QDateTime& d, std::ostream* os) { *os << d.toString(Qt::ISODateWithMs).toStdString(); }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[';
    for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << ']';
}

// Qt's test macros report to QTest's own log and return early, which GoogleTest does not see:
// a failed check or a wait that times out would count as passed. Here they fail the test.
#undef QVERIFY
#undef QCOMPARE
#undef QTRY_VERIFY
#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_COMPARE
#undef QTRY_COMPARE_WITH_TIMEOUT
#define QVERIFY(aussage) ASSERT_TRUE(static_cast<bool>(aussage)) << #aussage
#define QCOMPARE(ist, soll) \
    ASSERT_TRUE(QTest::qCompare(ist, soll, #ist, #soll, __FILE__, __LINE__)) << #ist " == " #soll
#define QTRY_VERIFY_WITH_TIMEOUT(aussage, ms)                                      \
    ASSERT_TRUE(QTest::qWaitFor([&]() { return static_cast<bool>(aussage); }, ms)) \
        << "nach " << (ms) << " ms nicht erfüllt: " #aussage
#define QTRY_VERIFY(aussage) QTRY_VERIFY_WITH_TIMEOUT(aussage, 5000)
#define QTRY_COMPARE_WITH_TIMEOUT(ist, soll, ms)                      \
    do {                                                              \
        (void)QTest::qWaitFor([&]() { return (ist) == (soll); }, ms); \
        QCOMPARE(ist, soll);                                          \
    } while (false)
#define QTRY_COMPARE(ist, soll) QTRY_COMPARE_WITH_TIMEOUT(ist, soll, 5000)

// Temporary folder private to the test process, removed at exit.
QString testOrdner();
