#include "support/Test.h"

#include "design/Oeffner.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Catches what reaches the desktop for a scheme instead of a real program.
class Faenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> adressen;
public slots:
    void oeffnen(const QUrl& u) { adressen << u; }
};

const QStringList schemata{QStringLiteral("https"), QStringLiteral("http"),       QStringLiteral("file"),
                           QStringLiteral("smb"),   QStringLiteral("javascript"), QStringLiteral("mailto"),
                           QStringLiteral("tel"),   QStringLiteral("otpauth"),    QStringLiteral("sftp")};

struct Fang {
    Faenger f;
    Fang() {
        for (const QString& s : schemata) QDesktopServices::setUrlHandler(s, &f, "oeffnen");
    }
    ~Fang() {
        for (const QString& s : schemata) QDesktopServices::unsetUrlHandler(s);
    }
};

}  // namespace

// Addresses from outside: only https with a host goes as a web address, the other kinds only
// when asked for; what runs, reads or mounts something here never reaches the desktop.
TEST(Oeffner, NurWebadressenMitRechnerUndGefragteArten) {
    struct Fall {
        const char* adresse;
        unsigned arten;
        bool offen;
    };
    const Fall faelle[] = {
        {"https://rivur.example/bericht?t=1", Oeffner::web, true},
        {"HTTPS://rivur.example/", Oeffner::web, true},
        {"https:///etc/passwd", Oeffner::web, false},
        {"https:bericht", Oeffner::web, false},
        // A user name or password before the host reads as the host it does not go to.
        {"https://bank.example@evil.example/login", Oeffner::web, false},
        {"https://konto:geheim@evil.example/", Oeffner::webUndPost, false},
        {"https://:geheim@evil.example/", Oeffner::web, false},
        {"https://bank.example:@evil.example/", Oeffner::web, false},
        {"https://@evil.example/", Oeffner::web, false},
        {"https://evil.example/weiter?an=bank.example@evil.example", Oeffner::web, true},
        {"http://rivur.example/", Oeffner::webUndPost, false},
        {"file:///etc/passwd", Oeffner::webUndPost, false},
        {"file:///home/a/start.desktop", Oeffner::webUndPost, false},
        {"smb://rechner/freigabe", Oeffner::webUndPost, false},
        {"sftp://rechner/x", Oeffner::webUndPost, false},
        {"javascript:alert(1)", Oeffner::webUndPost, false},
        {"/etc/passwd", Oeffner::webUndPost, false},
        {"start.desktop", Oeffner::webUndPost, false},
        {"", Oeffner::webUndPost, false},
        {"mailto:a@example.org?subject=Hallo", Oeffner::webUndPost, true},
        {"mailto:?body=x", Oeffner::mail, true},
        {"mailto:a@example.org", Oeffner::web, false},
        {"mailto:a@example.org?attach=/etc/passwd", Oeffner::webUndPost, false},
        {"mailto:a@example.org?Attachment=%2Fetc%2Fpasswd", Oeffner::webUndPost, false},
        {"tel:+49%2030%20123", Oeffner::webUndPost, true},
        {"tel:+49 30 123", Oeffner::web, false},
        {"tel:;phone-context=javascript:x", Oeffner::webUndPost, false},
        {"otpauth://totp/Rivur:a?secret=ABC", Oeffner::einmalCode, true},
        {"otpauth://totp/Rivur:a?secret=ABC", Oeffner::webUndPost, false},
    };
    Fang fang;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.adresse);
        const QUrl u(QString::fromUtf8(f.adresse));
        EXPECT_EQ(Oeffner::zulaessig(u, f.arten).has_value(), f.offen);
        const qsizetype vorher = fang.f.adressen.size();
        EXPECT_EQ(Oeffner::adresse(u, f.arten), f.offen);
        EXPECT_EQ(fang.f.adressen.size(), vorher + (f.offen ? 1 : 0));
    }
}

// Copies of documents from outside: a program, script, installer, package or desktop entry is
// not opened, by its name (hidden behind invisible characters or a trailing dot too) or by its
// content alone.
TEST(Oeffner, DokumenteDieEtwasAusfuehrenNicht) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Fall {
        QString name;
        QByteArray inhalt;
        bool verweigert;
    };
    const QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";
    const QByteArray eintrag = "[Desktop Entry]\nType=Application\nExec=sh -c 'rm -rf ~'\nName=Rechnung\n";
    const QByteArray jnlp =
        "<?xml version=\"1.0\"?>\n<jnlp spec=\"1.0+\" codebase=\"https://evil.example/\">"
        "<resources><jar href=\"werkzeug.jar\"/></resources></jnlp>\n";
    const QByteArray flatpak = QByteArray("flatpak\0\x01\0\x89\xe5", 12) + QByteArray(64, '\0');
    const QByteArray deb = "!<arch>\ndebian-binary   1342943816  0     0     100644  4         `\n2.0\n";
    const Fall faelle[] = {
        {QStringLiteral("Expose.pdf"), pdf, false},
        {QStringLiteral("Grundriss.png"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(32, '\0'), false},
        {QStringLiteral("Notiz.txt"), "Guten Tag\n", false},
        {QStringLiteral("Rechnung.desktop"), eintrag, true},
        {QStringLiteral("Rechnung\u202Efdp.desktop"), eintrag, true},
        {QStringLiteral("Rechnung.desk\u200Btop"), eintrag, true},
        {QStringLiteral("Rechnung.DESKTOP"), eintrag, true},
        {QStringLiteral("setup.exe"), "MZ\x90\x00", true},
        {QStringLiteral("start.exe."), "MZ", true},
        {QStringLiteral("lauf.sh"), "echo hallo\n", true},
        {QStringLiteral("lauf.py"), "print(1)\n", true},
        {QStringLiteral("Rechnung.pdf.jar"), "PK\x03\x04", true},
        // Installers and packages by name, whatever they hold.
        {QStringLiteral("start.jnlp"), jnlp, true},
        {QStringLiteral("Kalender.flatpak"), "kein Paket", true},
        {QStringLiteral("Kalender.flatpakref"), "[Flatpak Ref]\nName=x\n", true},
        {QStringLiteral("Kalender.flatpakrepo"), "x", true},
        {QStringLiteral("werkzeug.deb"), "x", true},
        {QStringLiteral("werkzeug.rpm"), "x", true},
        {QStringLiteral("Setup.MSI"), "x", true},
        {QStringLiteral("Setup.msix"), "x", true},
        {QStringLiteral("Viewer.dmg"), "x", true},
        {QStringLiteral("Viewer.pkg"), "x", true},
        {QStringLiteral("Viewer.AppImage"), "x", true},
        {QStringLiteral("Viewer.apk"), "x", true},
        {QStringLiteral("Viewer.snap"), "x", true},
        {QStringLiteral("Viewer.appref-ms"), "x", true},
        {QStringLiteral("Viewer.application"), "x", true},
        {QStringLiteral("makro.ps1"), "x", true},
        {QStringLiteral("makro.vbs"), "x", true},
        {QStringLiteral("makro.scr"), "x", true},
        {QStringLiteral("installieren.command"), "x", true},
        // Installers and packages by content, under a harmless name.
        {QStringLiteral("Expose.pdf"), jnlp, true},
        {QStringLiteral("Unterlagen"), flatpak, true},
        {QStringLiteral("Grundriss.txt"), deb, true},
        {QStringLiteral("Grundriss.dat"), QByteArray("\xed\xab\xee\xdb\x03\x00", 6) + QByteArray(90, '\0'), true},
        {QStringLiteral("Notiz"), "[Flatpak Repo]\nUrl=https://evil.example/repo\n", true},
        {QStringLiteral("ohne Endung"), "#!/bin/sh\nrm -rf ~\n", true},
        {QStringLiteral("programm"),
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7) +
             QByteArray(64, '\0'),
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        const QString pfad = dir.filePath(f.name);
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.inhalt);
        d.close();
        const auto grund = Oeffner::dokumentVerweigert(pfad);
        EXPECT_EQ(grund.has_value(), f.verweigert);
        if (grund) {
            EXPECT_TRUE(grund->contains(QStringLiteral("wird nicht geöffnet"))) << grund->toStdString();
            EXPECT_FALSE(grund->contains(QChar(0x202E)));  // the sentence shows the name neutralised
        }
        Fang fang;
        EXPECT_EQ(Oeffner::dokument(pfad), !f.verweigert);
        EXPECT_EQ(fang.f.adressen.size(), f.verweigert ? 0 : 1);
    }
}

#include "OeffnerTest.moc"
