#include "kern/Rahmenbuendel.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

const QStringList& Rahmenbuendel::kennzeichen() {
    static const QStringList eintraege{QStringLiteral("katalog.json"), QStringLiteral("schriften"),
                                       QStringLiteral("symbole"), QStringLiteral("demo")};
    return eintraege;
}

Rahmenbuendel::Rahmenbuendel(QString wurzel) : m_wurzel(std::move(wurzel)) {
    // Breadth first: a file in the root wins over one of the same name further down.
    QStringList ordner{m_wurzel};
    while (!ordner.isEmpty()) {
        const QDir dir(ordner.takeFirst());
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name))
            if (!m_dateien.contains(info.fileName())) m_dateien.insert(info.fileName(), info.filePath());
        for (const QFileInfo& info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            // Qt's own resources are not the kit's.
            if (info.fileName() != QStringLiteral("qt-project.org")) ordner.append(info.filePath());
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

std::optional<QString> Rahmenbuendel::pfad(const QString& name, const QString& typ) const {
    const auto it = m_dateien.constFind(name + QLatin1Char('.') + typ);
    if (it == m_dateien.constEnd()) return std::nullopt;
    return *it;
}
