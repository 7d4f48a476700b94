#include "kiimport/ImportDateien.h"

#include "kern/FremdeDatei.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString unbekannt = QStringLiteral("application/octet-stream");

QString dateiName(const QString& pfad) {
    const QString name = QFileInfo(pfad).fileName();
    return name.isEmpty() ? pfad : name;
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

std::optional<ImportDatei> lesen(const QString& pfad, QString* fehler, QString* grund) {
    const QString name = QFileInfo(pfad).fileName();
    FremdeDatei::Gelesen g;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        g.grund = FremdeDatei::keineDateiGrund;
        g.fehler = FremdeDatei::keineDatei(pfad);
    } else {
        g = FremdeDatei::lesen(pfad, grenze);
    }
    if (!g.ok()) {
        if (fehler) *fehler = g.fehler;
        if (grund) *grund = g.grund;
        return std::nullopt;
    }
    return ImportDatei(name, medienTyp(name), std::move(g.daten));
}

Gelesen alleLesen(const QStringList& pfade) {
    Gelesen aus;
    for (const QString& p : pfade) {
        QString grund;
        if (auto d = lesen(p, nullptr, &grund))
            aus.dateien.append(std::move(*d));
        else
            aus.abgelehnt.append({dateiName(p), grund});
    }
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

Gelesen fotosLesen(const QStringList& pfade) {
    Gelesen aus;
    const qsizetype n = std::min<qsizetype>(pfade.size(), fotosHoechstens);
    for (qsizetype i = 0; i < n; ++i) {
        const FremdeDatei::Gelesen g = FremdeDatei::lesen(pfade.at(i), grenze);
        const QString name = dateiName(pfade.at(i));
        if (!g.ok()) {
            aus.abgelehnt.append({name, g.grund});
            continue;
        }
        if (auto d = foto(int(i) + 1, g.daten))
            aus.dateien.append(std::move(*d));
        else
            aus.abgelehnt.append({name, QStringLiteral("kein Bild")});
    }
    return aus;
}

}  // namespace ImportDateien
