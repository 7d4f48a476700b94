#include "kiimport/ImportDateien.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString unbekannt = QStringLiteral("application/octet-stream");

std::optional<QByteArray> regulaerLesen(const QString& pfad) {
    const QByteArray name = QFile::encodeName(pfad);
    // Non-blocking, so that opening a pipe cannot hang; its kind is checked on the open file.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QFile datei;
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray daten = datei.readAll();
    if (datei.error() != QFileDevice::NoError) return std::nullopt;
    return daten;
}

}  // namespace

namespace ImportDateien {

QString medienTyp(const QString& name) {
    static const QMimeDatabase db;
    const QMimeType typ = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!typ.isValid() || typ.isDefault()) return unbekannt;
    return typ.name();
}

bool istDatei(const QString& pfad) {
    struct stat info {};
    return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<ImportDatei> lesen(const QString& pfad) {
    const QString name = QFileInfo(pfad).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return std::nullopt;
    std::optional<QByteArray> daten = regulaerLesen(pfad);
    if (!daten) return std::nullopt;
    return ImportDatei(name, medienTyp(name), std::move(*daten));
}

QList<ImportDatei> alleLesen(const QStringList& pfade) {
    QList<ImportDatei> aus;
    for (const QString& p : pfade)
        if (auto d = lesen(p)) aus.append(std::move(*d));
    return aus;
}

std::optional<ImportDatei> foto(int position, const QByteArray& daten) {
    static const QMimeDatabase db;
    const QMimeType typ = db.mimeTypeForData(daten);
    if (!typ.isValid() || !typ.name().startsWith(QLatin1String("image/"))) return std::nullopt;
    QString endung = typ.preferredSuffix();
    if (endung.isEmpty()) endung = QStringLiteral("bin");
    return ImportDatei(QStringLiteral("Foto-%1.%2").arg(position, 2, 10, QLatin1Char('0')).arg(endung), typ.name(),
                       daten);
}

QList<ImportDatei> fotosLesen(const QStringList& pfade) {
    QList<ImportDatei> aus;
    const qsizetype n = std::min<qsizetype>(pfade.size(), fotosHoechstens);
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<QByteArray> daten = regulaerLesen(pfade.at(i));
        if (!daten || daten->isEmpty()) continue;
        if (auto d = foto(int(i) + 1, *daten)) aus.append(std::move(*d));
    }
    return aus;
}

}  // namespace ImportDateien
