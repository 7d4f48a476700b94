/*
 * Checks that Base64 text is decoded strictly, and follows private temporary files from creation
 * to removal. Handles returned by schreiben share one file on disk, which must go when the last of
 * them goes, so block scopes and reset() steer its life here. The folder tests work in a base
 * directory of their own: ordnerIn either yields a folder closed to others or refuses, and
 * altesEntfernenIn clears old folders out of such a base.
 */
#include "support/Test.h"

#include "kern/Base64.h"
#include "kern/PrivateDatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <filesystem>

#include <sys/stat.h>

namespace {

TEST(Base64, nurStrengGueltigeTexte) {
    EXPECT_EQ(Base64::streng("JVBERi0xLjQ="), QByteArray("%PDF-1.4"));
    EXPECT_EQ(Base64::streng("YWJj"), QByteArray("abc"));
    EXPECT_EQ(Base64::streng(""), QByteArray());
    // Qt would read the first three; each is no strict Base64.
    for (const char* kaputt : {"JVBERi0xLjQ", "JVBE\nRi0xLjQ=", "YW=j", "Y===", "YWJj ", "YW_j", "YWJ", "YQ==YWJj"})
        EXPECT_FALSE(Base64::streng(QString::fromLatin1(kaputt))) << kaputt;
}

TEST(PrivateDatei, liegtImPrivatenOrdnerUndVerschwindetMitDemLetztenGriff) {
    const auto ordner = PrivateDatei::ordner();
    ASSERT_TRUE(ordner);
    struct stat st {};
    // lstat looks at the entry itself, so a link in the folder's place would not pass with its
    // target's mode.
    ASSERT_EQ(::lstat(QFile::encodeName(*ordner).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(ordner->startsWith(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));

    QString pfad;
    {
        auto a = PrivateDatei::schreiben(QStringLiteral("../../etc/expose.pdf"), "%PDF-a");
        auto b = PrivateDatei::schreiben(QStringLiteral("expose.pdf"), "%PDF-b");
        ASSERT_TRUE(a && b);
        // A name from outside keeps only its last component; two of one name never meet.
        EXPECT_EQ(a->name(), "expose.pdf");
        EXPECT_NE(a->pfad(), b->pfad());
        // The added slash keeps a sibling folder whose name merely begins the same from matching.
        EXPECT_TRUE(a->pfad().startsWith(*ordner + u'/'));
        QFile f(a->pfad());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "%PDF-a");
        EXPECT_EQ(QFileInfo(a->pfad()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  QFileDevice::Permissions());
        // The copy must exist before a.reset(), and the path is saved first because a is empty
        // afterwards. Both remaining handles end with this block.
        const PrivateDatei kopie = *a;
        pfad = a->pfad();
        a.reset();
        EXPECT_TRUE(QFile::exists(pfad));  // the copy still holds it
    }
    EXPECT_FALSE(QFile::exists(pfad));
    // The folder directly around the file goes too, not just the file.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pfad).path()));
}

TEST(PrivateDatei, dateiNamen) {
    // A backslash separates like a slash. Where no usable last component remains, as after "a/" or
    // for "..", the name falls back to "datei".
    const std::pair<const char*, const char*> faelle[] = {{"bewertung.pdf", "bewertung.pdf"},
                                                          {"a/b/c.pdf", "c.pdf"},
                                                          {"..\\..\\x.pdf", "x.pdf"},
                                                          {"..", "datei"},
                                                          {"a/", "datei"},
                                                          {"", "datei"}};
    for (const auto& [vorschlag, name] : faelle)
        EXPECT_EQ(PrivateDatei::dateiName(QString::fromUtf8(vorschlag)), QString::fromUtf8(name));
}

TEST(PrivateDatei, einFremderOrdnerWirdNichtBenutzt) {
    const QString basis = testOrdner() + QStringLiteral("/fremd");
    QDir().mkpath(basis);
    const auto ordner = PrivateDatei::ordnerIn(basis);
    ASSERT_TRUE(ordner);
    // The first call is needed to learn the folder's name; rmdir then frees that name for the
    // link.
    QDir().rmdir(*ordner);
    // A link planted under the folder's name is refused, not followed.
    const QString ziel = testOrdner() + QStringLiteral("/ziel");
    QDir().mkpath(ziel);
    ASSERT_TRUE(QFile::link(ziel, *ordner));
    EXPECT_FALSE(PrivateDatei::ordnerIn(basis));
    // This removes the link and leaves its target, so a real folder can take the name.
    QFile::remove(*ordner);
    // An open folder of ours is closed again.
    QDir().mkpath(*ordner);
    // These flags make mode 0705; the next call must accept the folder and bring it to 0700.
    QFile::setPermissions(*ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadOther | QFileDevice::ExeOther);
    ASSERT_TRUE(PrivateDatei::ordnerIn(basis));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(*ordner).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace

// Leftovers of earlier runs: old folders of our naming go; young ones, other names, links and
// plain files stay.
TEST(PrivateDatei, altesWirdEntfernt) {
    QTemporaryDir basis;
    const QString alt = basis.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString jung = basis.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString fremd = basis.filePath(QStringLiteral("eigenes"));
    for (const QString& o : {alt, jung, fremd}) ASSERT_TRUE(QDir().mkpath(o));
    // A file inside makes sure that removal also copes with a folder that is not empty.
    QFile datei(alt + QStringLiteral("/Expose.pdf"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("%PDF");
    datei.close();
    const QString ziel = basis.filePath(QStringLiteral("ziel"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    const QString link = basis.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    ASSERT_TRUE(QFile::link(ziel, link));
    // The old folder was last changed two hours ago.
    const std::filesystem::path pfad = alt.toStdString();
    // Set last, because creating the file inside renews the folder's time. Two hours lie well
    // beyond the ten-minute limit, while the other folders are only moments old.
    std::filesystem::last_write_time(pfad, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));

    EXPECT_EQ(PrivateDatei::altesEntfernenIn(basis.path(), std::chrono::minutes(10)), 1);
    EXPECT_FALSE(QFileInfo::exists(alt));
    EXPECT_TRUE(QFileInfo::exists(jung));
    EXPECT_TRUE(QFileInfo::exists(fremd));
    EXPECT_TRUE(QFileInfo::exists(ziel));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}
