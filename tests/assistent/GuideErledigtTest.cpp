// The done-keys of the guide: the short hash, insertion order with the newest 300 written,
// and the private, atomic file.

#include "support/Test.h"

#include "assistent/GuideErledigt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {
// Each call makes a folder with a fresh UUID name, so no test sees a done-file or a Guide folder
// left by another.
QString neuerOrdner() {
    const QString o = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(o);
    return o;
}
// Uses lstat, so a link would report its own mode and not its target's. If the call fails, the
// zeroed struct gives 0, which matches neither 0700 nor 0600, and the comparison fails.
mode_t modus(const QString& pfad) {
    struct stat st {};
    ::lstat(QFile::encodeName(pfad).constData(), &st);
    return st.st_mode & 0777;
}
}  // namespace

TEST(GuideErledigt, kurzHashUndSchluessel) {
    EXPECT_EQ(GuideErledigt::kurzHash(u""), "45h");
    EXPECT_EQ(GuideErledigt::kurzHash(u"abc"), "3772q3");
    const GuideNachricht n{QUuid::createUuid(), GuideNachricht::Rolle::assistent, QStringLiteral("Antwort [[act:…]]")};
    const auto a = AssistentAktion::terminLoeschen(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"), std::nullopt,
                                                   std::nullopt);
    // The key joins two hashes with a colon: the message text and the action's description. The
    // message's UUID is not part of it.
    EXPECT_EQ(GuideErledigt::schluessel(n, a),
              GuideErledigt::kurzHash(n.inhalt) + ":" + GuideErledigt::kurzHash(a.beschreibung()));
    // The copy keeps UUID and role, so the added full stop alone must change the key.
    GuideNachricht andere = n;
    andere.inhalt += u'.';
    EXPECT_NE(GuideErledigt::schluessel(andere, a), GuideErledigt::schluessel(n, a));
}

TEST(GuideErledigt, reihenfolgeUndDieNeuesten300) {
    const QString basis = neuerOrdner();
    const auto ordner = GuideErledigt::ordner(basis);
    ASSERT_TRUE(ordner);
    GuideErledigt e;
    for (int i = 0; i < 305; ++i) e.eintragen(QStringLiteral("k%1").arg(i));
    // Re-entering moves k2 instead of adding a second entry: the order is k0, k1, k3 … k304, k2,
    // still 305 keys. Writing the newest 300 drops k0, k1, k3, k4 and k5, so k6 comes first.
    e.eintragen(QStringLiteral("k2"));  // done again: now the newest
    ASSERT_TRUE(e.sichern(*ordner));
    EXPECT_TRUE(e.enthaelt(QStringLiteral("k0")));  // memory keeps the whole run

    const GuideErledigt gelesen = GuideErledigt::laden(*ordner);
    const QStringList l = gelesen.liste();
    ASSERT_EQ(l.size(), 300);
    EXPECT_EQ(l.first(), "k6");
    EXPECT_EQ(l[l.size() - 2], "k304");
    EXPECT_EQ(l.last(), "k2");
    EXPECT_FALSE(gelesen.enthaelt(QStringLiteral("k5")));
}

TEST(GuideErledigt, privateAtomareDatei) {
    const QString basis = neuerOrdner();
    QDir().mkpath(basis + QStringLiteral("/Guide"));
    // Qt's permission flags use one hex digit per class, hence 0x7777 and not an octal mode.
    QFile::setPermissions(basis + QStringLiteral("/Guide"), QFileDevice::Permissions(0x7777));  // too open: tightened
    const auto ordner = GuideErledigt::ordner(basis);
    ASSERT_TRUE(ordner);
    EXPECT_EQ(modus(*ordner), 0700u);

    GuideErledigt e;
    e.eintragen(QStringLiteral("a"));
    ASSERT_TRUE(e.sichern(*ordner));
    const QString datei = *ordner + u'/' + GuideErledigt::dateiName;
    EXPECT_EQ(modus(datei), 0600u);
    e.eintragen(QStringLiteral("b"));
    ASSERT_TRUE(e.sichern(*ordner));
    EXPECT_EQ(modus(datei), 0600u);
    // Hidden is included so that a leftover with a leading dot would show up too.
    EXPECT_EQ(QDir(*ordner).entryList(QDir::Files | QDir::Hidden),
              QStringList{GuideErledigt::dateiName});  // no temporary left

    // A folder that is gone: the write fails with its reason, memory keeps the keys.
    QString fehler;
    EXPECT_FALSE(e.sichern(*ordner + QStringLiteral("/fehlt"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(e.enthaelt(QStringLiteral("b")));
    // The failed write to the other folder leaves the earlier file as it was, in insertion order.
    EXPECT_EQ(GuideErledigt::laden(*ordner).liste(), (QStringList{"a", "b"}));
}

TEST(GuideErledigt, fremdeOderKaputteAblage) {
    const QString basis = neuerOrdner();
    const QString ziel = neuerOrdner();
    ASSERT_TRUE(QFile::link(ziel, basis + QStringLiteral("/Guide")));  // a planted link is never followed
    EXPECT_EQ(GuideErledigt::ordner(basis), std::nullopt);

    const auto ordner = GuideErledigt::ordner(neuerOrdner());
    ASSERT_TRUE(ordner);
    // Not JSON, an object instead of an array, and an array with a non-string: the last case shows
    // that one bad element discards the whole list, "a" included.
    for (const QByteArray& inhalt : {QByteArray("kein json"), QByteArray(R"({"a":1})"), QByteArray(R"(["a",2])")}) {
        QFile f(*ordner + u'/' + GuideErledigt::dateiName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        f.close();
        EXPECT_TRUE(GuideErledigt::laden(*ordner).liste().isEmpty()) << inhalt.toStdString();
    }
    // A missing file also loads as an empty list.
    EXPECT_TRUE(GuideErledigt::laden(neuerOrdner()).liste().isEmpty());
}
