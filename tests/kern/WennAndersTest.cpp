/*
 * Checks that setzeWennAnders writes and notifies only when the new value differs from the stored
 * one, first through the signals of a small QObject, then with a plain callback on an optional.
 * The return value tells whether anything changed.
 */
#include "support/Test.h"

#include "kern/WennAnders.h"

#include <QObject>
#include <QSignalSpy>

namespace {

class Feld : public QObject {
    Q_OBJECT
public:
    void setzeText(QString t) { setzeWennAnders(m_text, std::move(t), this, &Feld::textGeaendert); }
    void setzeZahl(int z) { setzeWennAnders(m_zahl, z, this, &Feld::zahlGeaendert); }
    QString m_text;
    int m_zahl = 0;
signals:
    void textGeaendert();
    void zahlGeaendert(int zahl);
};

TEST(SetzeWennAnders, MeldetNurEchteAenderungen) {
    Feld f;
    QSignalSpy text(&f, &Feld::textGeaendert);
    QSignalSpy zahl(&f, &Feld::zahlGeaendert);
    f.setzeText(QStringLiteral("Kiel"));
    f.setzeText(QStringLiteral("Kiel"));
    // Equals the initial value of m_zahl, so it sends nothing; of the three calls just the first
    // with 3 counts.
    f.setzeZahl(0);
    f.setzeZahl(3);
    f.setzeZahl(3);
    EXPECT_EQ(text.count(), 1);
    ASSERT_EQ(zahl.count(), 1);
    EXPECT_EQ(zahl.first().first().toInt(), 3);
    EXPECT_EQ(f.m_text, QStringLiteral("Kiel"));

    std::optional<QString> feld;
    int gemeldet = 0;
    EXPECT_TRUE(setzeWennAnders(feld, QStringLiteral("a"), [&](const std::optional<QString>& neu) {
        EXPECT_EQ(neu, QStringLiteral("a"));  // already written when notified
        ++gemeldet;
    }));
    // A callback without a parameter is accepted too, and an equal value leaves it uncalled.
    EXPECT_FALSE(setzeWennAnders(feld, QStringLiteral("a"), [&] { ++gemeldet; }));
    EXPECT_EQ(gemeldet, 1);
}

}  // namespace

#include "WennAndersTest.moc"
