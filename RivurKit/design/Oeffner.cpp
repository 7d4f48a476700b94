/*
 * Hands web addresses, documents and folders to the desktop through QDesktopServices, after checks
 * that differ for each. An address goes through zulaessig first; a document must be an existing
 * file and get no refusal from dokumentVerweigert, which looks at its ending and then at its type
 * by name and by content. A folder is opened without these checks. The functions keep no state
 * between calls beyond the fixed lists of endings and types.
 */
#include "design/Oeffner.h"

#include "kern/Zeigbar.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>

namespace Oeffner {

namespace {

// Endings the desktop runs, or hands to an interpreter, a package manager or an installer,
// instead of showing.
bool ausfuehrbareEndung(QString name) {
    // Trailing dots and blanks are dropped by some openers ("a.exe." runs as "a.exe").
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace())) name.chop(1);
    // Only the part after the last dot counts, in lower case: "Bericht.pdf.EXE" gives "exe". With
    // its final dot left on, "a.exe." would give an empty ending and match nothing.
    const QString endung = QFileInfo(name).suffix().toLower();
    static const QStringList endungen =
        QString::fromLatin1(
            // Programs, scripts, desktop entries and what a desktop runs as one.
            "desktop directory kdelnk exe com bat cmd msi msp mst scr pif cpl lnk url hta vbs vbe js jse wsf wsh ws "
            "wsc scf reg inf msc gadget ps1 psm1 psd1 sh bash zsh csh ksh fish command run bin out elf so dll "
            "x86_64 app py pyc pyw pyz pl rb php lua tcl "
            // Installers and packages, which a package manager or a launcher installs or starts.
            "appimage flatpak flatpakref flatpakrepo xdgapp snap deb udeb rpm apk ipa jar jnlp dmg pkg mpkg msix "
            "msixbundle appx appxbundle appref-ms application xbap xpi")
            .split(u' ');
    // A name without an ending gives an empty string, which is not in the list, so such a file is
    // judged by its type alone.
    return endungen.contains(endung);
}

// Types that are programs, scripts, installers or desktop entries, whatever the name says.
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
        QStringLiteral("text/vbscript"),
        QStringLiteral("application/x-ms-shortcut"),
        // Installers and packages, told by their content.
        QStringLiteral("application/x-java-jnlp-file"),
        QStringLiteral("application/vnd.flatpak"),
        QStringLiteral("application/vnd.flatpak.ref"),
        QStringLiteral("application/vnd.flatpak.repo"),
        QStringLiteral("application/vnd.debian.binary-package"),
        QStringLiteral("application/x-rpm"),
        QStringLiteral("application/vnd.snap"),
        QStringLiteral("application/vnd.android.package-archive"),
        QStringLiteral("application/x-apple-diskimage"),
        QStringLiteral("application/x-xar"),
    };
    // inherits also matches types derived from a listed one, so the list need not name each
    // subtype.
    for (const QString& t : typen)
        if (typ.inherits(t)) return true;
    return false;
}

}  // namespace

bool adresse(const QUrl& url, unsigned arten) {
    // What is opened is the address zulaessig returns, not the one passed in.
    const auto ziel = zulaessig(url, arten);
    return ziel && QDesktopServices::openUrl(*ziel);
}

// Returns the sentence to show when the file is refused, or nullopt when no check objects.
std::optional<QString> dokumentVerweigert(const QString& pfad) {
    const QFileInfo info(pfad);
    const QString name = Text::zeigbar(info.fileName());
    const QString satz =
        QStringLiteral("„%1“ ist ein Programm oder eine Verknüpfung und wird nicht geöffnet.").arg(name);
    // The raw and the displayable name can differ, so a listed ending in either one is enough.
    if (ausfuehrbareEndung(info.fileName()) || ausfuehrbareEndung(name)) return satz;
    const QMimeDatabase db;
    // Each lookup sees what the other misses: a shell script named "notiz.txt" is plain text by
    // its name, but its first line can reveal it by content.
    if (ausfuehrbarerTyp(db.mimeTypeForFile(pfad, QMimeDatabase::MatchExtension)) ||
        ausfuehrbarerTyp(db.mimeTypeForFile(pfad, QMimeDatabase::MatchContent)))
        return satz;
    return std::nullopt;
}

bool dokument(const QString& pfad) {
    // The order matters: the refusal check reads the file's content, so it runs only once the path
    // is known to be a file.
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile() || dokumentVerweigert(pfad)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

bool ordnerZeigen(const QString& pfad) {
    // The path's last component is dropped: "/a/b/c.pdf" opens "/a/b", even if the file itself is
    // gone.
    const QString ordner = QFileInfo(pfad).absolutePath();
    if (ordner.isEmpty()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ordner));
}

}  // namespace Oeffner
