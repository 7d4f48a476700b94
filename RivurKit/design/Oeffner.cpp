#include "design/Oeffner.h"

#include "kern/Zeigbar.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>

namespace Oeffner {

namespace {

// Endings the desktop runs, or hands to an interpreter or installer, instead of showing.
bool ausfuehrbareEndung(QString name) {
    // Trailing dots and blanks are dropped by some openers ("a.exe." runs as "a.exe").
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace())) name.chop(1);
    const QString endung = QFileInfo(name).suffix().toLower();
    static const QStringList endungen{
        QStringLiteral("desktop"), QStringLiteral("directory"), QStringLiteral("kdelnk"),     QStringLiteral("exe"),
        QStringLiteral("com"),     QStringLiteral("bat"),       QStringLiteral("cmd"),        QStringLiteral("msi"),
        QStringLiteral("scr"),     QStringLiteral("pif"),       QStringLiteral("cpl"),        QStringLiteral("lnk"),
        QStringLiteral("url"),     QStringLiteral("hta"),       QStringLiteral("vbs"),        QStringLiteral("vbe"),
        QStringLiteral("js"),      QStringLiteral("jse"),       QStringLiteral("wsf"),        QStringLiteral("wsh"),
        QStringLiteral("ps1"),     QStringLiteral("sh"),        QStringLiteral("bash"),       QStringLiteral("zsh"),
        QStringLiteral("csh"),     QStringLiteral("ksh"),       QStringLiteral("fish"),       QStringLiteral("command"),
        QStringLiteral("run"),     QStringLiteral("bin"),       QStringLiteral("out"),        QStringLiteral("elf"),
        QStringLiteral("so"),      QStringLiteral("appimage"),  QStringLiteral("flatpakref"), QStringLiteral("snap"),
        QStringLiteral("deb"),     QStringLiteral("rpm"),       QStringLiteral("apk"),        QStringLiteral("jar"),
        QStringLiteral("py"),      QStringLiteral("pyc"),       QStringLiteral("pl"),         QStringLiteral("rb"),
        QStringLiteral("php"),     QStringLiteral("x86_64"),    QStringLiteral("app"),
    };
    return endungen.contains(endung);
}

// Types that are programs, scripts or desktop entries, whatever the name says.
bool ausfuehrbarerTyp(const QMimeType& typ) {
    static const QStringList typen{
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/x-msi"),
        QStringLiteral("application/vnd.microsoft.portable-executable"),
        QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/vnd.appimage"),
        QStringLiteral("application/x-perl"),
        QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-ruby"),
        QStringLiteral("application/x-php"),
        QStringLiteral("application/x-bat"),
        QStringLiteral("application/javascript"),
        QStringLiteral("text/javascript"),
    };
    for (const QString& t : typen)
        if (typ.inherits(t)) return true;
    return false;
}

}  // namespace

bool adresse(const QUrl& url, unsigned arten) {
    const auto ziel = zulaessig(url, arten);
    return ziel && QDesktopServices::openUrl(*ziel);
}

std::optional<QString> dokumentVerweigert(const QString& pfad) {
    const QFileInfo info(pfad);
    const QString name = Text::zeigbar(info.fileName());
    const QString satz =
        QStringLiteral("„%1“ ist ein Programm oder eine Verknüpfung und wird nicht geöffnet.").arg(name);
    if (ausfuehrbareEndung(info.fileName()) || ausfuehrbareEndung(name)) return satz;
    const QMimeDatabase db;
    if (ausfuehrbarerTyp(db.mimeTypeForFile(pfad, QMimeDatabase::MatchExtension)) ||
        ausfuehrbarerTyp(db.mimeTypeForFile(pfad, QMimeDatabase::MatchContent)))
        return satz;
    return std::nullopt;
}

bool dokument(const QString& pfad) {
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile() || dokumentVerweigert(pfad)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

bool ordnerZeigen(const QString& pfad) {
    const QString ordner = QFileInfo(pfad).absolutePath();
    if (ordner.isEmpty()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ordner));
}

}  // namespace Oeffner
