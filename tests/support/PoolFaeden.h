#pragma once

// How many of the process's pooled threads ("Thread (pooled)": Qt's thread pools, among them
// the raster engine's) ran while `f` ran: new ones and those that were woken (their context
// switches went up). Reads /proc; the calling thread's own work is not counted.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QThread>

#include <utility>

namespace poolfaeden {

inline QHash<QString, qlonglong> stand() {
    QHash<QString, qlonglong> wechsel;
    const QDir aufgaben(QStringLiteral("/proc/self/task"));
    for (const QString& tid : aufgaben.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(aufgaben.filePath(tid + QStringLiteral("/comm")));
        if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "Thread (pooled)") continue;
        QFile status(aufgaben.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly)) continue;
        qlonglong summe = 0;
        for (const QByteArray& zeile : status.readAll().split('\n'))
            if (zeile.contains("ctxt_switches:")) summe += zeile.mid(zeile.indexOf(':') + 1).trimmed().toLongLong();
        wechsel.insert(tid, summe);
    }
    return wechsel;
}

}  // namespace poolfaeden

template <class F>
int poolFaedenGeweckt(F&& f) {
    // Threads woken just before go back to sleep first.
    QThread::msleep(30);
    const auto vorher = poolfaeden::stand();
    std::forward<F>(f)();
    const auto nachher = poolfaeden::stand();
    int geweckt = 0;
    for (auto it = nachher.cbegin(); it != nachher.cend(); ++it)
        if (!vorher.contains(it.key()) || vorher.value(it.key()) != it.value()) ++geweckt;
    return geweckt;
}
