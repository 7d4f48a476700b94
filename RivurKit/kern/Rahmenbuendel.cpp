#include "kern/Rahmenbuendel.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

const QStringList& Rahmenbuendel::kennzeichen() {
    static const QStringList eintraege{QStringLiteral("katalog.json"), QStringLiteral("schriften"),
                                       QStringLiteral("symbole"), QStringLiteral("demo")};
    return eintraege;
}

Rahmenbuendel::Rahmenbuendel(QString wurzel) : m_wurzel(std::move(wurzel)) {
    // Breadth first, the folders of each level in name order: a file in the root wins over one of
    // the same name further down. A folder's own names are unique, so its files need no order.
    QStringList ordner{m_wurzel};
    while (!ordner.isEmpty()) {
        QStringList unter;
        for (QDirIterator it(ordner.takeFirst(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); it.hasNext();) {
            const QString pfad = it.next();
            const QFileInfo info = it.fileInfo();
            if (!info.isDir()) {
                if (!m_dateien.contains(info.fileName())) m_dateien.insert(info.fileName(), pfad);
            } else if (info.fileName() != QStringLiteral("qt-project.org"))  // Qt's own resources are not the kit's
                unter.append(pfad);
        }
        unter.sort();
        ordner += unter;
    }
}

std::optional<Rahmenbuendel> Rahmenbuendel::finden(const QStringList& kandidaten) {
    for (const QString& kandidat : kandidaten) {
        if (kandidat.isEmpty()) continue;
        const QDir dir(kandidat);
        if (!dir.exists()) continue;
        for (const QString& zeichen : kennzeichen())
            if (dir.exists(zeichen)) return Rahmenbuendel(kandidat);
    }
    return std::nullopt;
}

const Rahmenbuendel& Rahmenbuendel::geteilt() {
    static const Rahmenbuendel buendel = [] {
        auto gefunden = finden({QStringLiteral(":/")});
        if (!gefunden) {
            std::fputs("unable to find bundle named RivurKit_RivurKit\n", stderr);
            std::abort();
        }
        return *std::move(gefunden);
    }();
    return buendel;
}

std::optional<QString> Rahmenbuendel::geteilterPfad(const QString& name, const QString& typ) {
    const QString datei = name + QLatin1Char('.') + typ;
    // A mark in the root makes the root the shared handle's, and a root file wins.
    if (kennzeichen().contains(datei)) {
        const QString wurzelPfad = QStringLiteral(":/") + datei;
        if (QFileInfo(wurzelPfad).isFile()) return wurzelPfad;
    }
    return geteilt().pfad(name, typ);
}

std::optional<QString> Rahmenbuendel::pfad(const QString& name, const QString& typ) const {
    const auto it = m_dateien.constFind(name + QLatin1Char('.') + typ);
    if (it == m_dateien.constEnd()) return std::nullopt;
    return *it;
}
