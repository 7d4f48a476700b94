#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// A picture file whose every opening is seen (inotify): what a text that smuggles
// `<img src="file:///…">` in must never make the application read. `html` is the tag, `entitaeten`
// the same with its slashes written as "&#47;" (the form a file name can carry).
class Kanarie {
public:
    explicit Kanarie(const QString& pfad) : m_pfad(pfad) {
        QImage bild(4, 4, QImage::Format_RGB32);
        bild.fill(Qt::red);
        bild.save(pfad, "PNG");
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0) ::inotify_add_watch(m_fd, QFile::encodeName(pfad).constData(), IN_OPEN | IN_ACCESS);
    }
    ~Kanarie() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Kanarie(const Kanarie&) = delete;
    Kanarie& operator=(const Kanarie&) = delete;

    bool beobachtet() const { return m_fd >= 0; }
    // Whether the file was opened or read since the last call.
    bool geoeffnet() {
        bool ja = false;
        alignas(inotify_event) char puffer[4096];
        while (::read(m_fd, puffer, sizeof puffer) > 0) ja = true;
        return ja;
    }
    QString html() const { return QStringLiteral("<img src=\"file://%1\">").arg(m_pfad); }
    QString entitaeten() const {
        return QStringLiteral("<img src=\"file:&#47;&#47;%1\">")
            .arg(QString(m_pfad).replace(u'/', QStringLiteral("&#47;")));
    }
    const QString& pfad() const { return m_pfad; }

private:
    QString m_pfad;
    int m_fd = -1;
};
