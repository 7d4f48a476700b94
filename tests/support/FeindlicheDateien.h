#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files from outside that must neither hang nor exhaust a reader: a pipe (nobody writes into it,
// so a blocking open would wait forever), a link to /dev/zero (endless), a sparse file of 10 GB,
// a folder. Made in `ordner` under the names given; every reader must refuse each one at once.
struct FeindlicheDatei {
    const char* fall;
    QString pfad;
};

inline QList<FeindlicheDatei> feindlicheDateien(const QString& ordner, const QString& endung = QStringLiteral(".jpg")) {
    QDir().mkpath(ordner);
    const auto name = [&](const char* stamm) { return ordner + u'/' + QLatin1String(stamm) + endung; };
    const QList<FeindlicheDatei> faelle{
        {"Rohr", name("rohr")}, {"/dev/zero", name("null")}, {"10 GB", name("riesig")}, {"Ordner", name("ordner")}};
    ::mkfifo(QFile::encodeName(faelle[0].pfad).constData(), 0600);
    ::symlink("/dev/zero", QFile::encodeName(faelle[1].pfad).constData());
    const int fd = ::open(QFile::encodeName(faelle[2].pfad).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] const int r = ::ftruncate(fd, 10LL * 1024 * 1024 * 1024);
        ::close(fd);
    }
    QDir().mkpath(faelle[3].pfad);
    return faelle;
}

// A sound file beside them: the control that must pass.
inline QString guteDatei(const QString& ordner, const QString& name, const QByteArray& daten) {
    QDir().mkpath(ordner);
    QFile f(ordner + u'/' + name);
    if (f.open(QIODevice::WriteOnly)) f.write(daten);
    return f.fileName();
}
