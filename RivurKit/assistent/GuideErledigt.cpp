/*
 * Remembers which data actions of the guide were already carried out, in memory and in a small
 * JSON file. A key joins the hash of the message text with the hash of the action's description.
 * The folder is made and checked first, and its path is then handed to loading and saving. A list
 * keeps the order and a set answers lookups, so both must change together.
 */
#include "assistent/GuideErledigt.h"

#include "kern/json/JSONWert.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

QString GuideErledigt::kurzHash(QStringView text) {
    // "a" gives 5381 * 33 + 97 = 177670, which is "3t3a" in base 36. Stored keys depend on this
    // arithmetic, so changing it makes every old key unfindable.
    quint32 h = 5381;
    for (const QChar c : text) h = h * 33u + c.unicode();
    return QString::number(h, 36);
}

QString GuideErledigt::schluessel(const GuideNachricht& nachricht, const AssistentAktion& aktion) {
    return kurzHash(nachricht.inhalt) + u':' + kurzHash(aktion.beschreibung());
}

std::optional<QString> GuideErledigt::ordner(const QString& basis) {
    const QString wurzel = basis.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : basis;
    if (wurzel.isEmpty() || !QDir().mkpath(wurzel)) return std::nullopt;
    const QString pfad = wurzel + QStringLiteral("/Guide");
    const QByteArray lokal = QFile::encodeName(pfad);
    if (::mkdir(lokal.constData(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat st {};
    // lstat: a link planted under our name is never followed.
    if (::lstat(lokal.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return std::nullopt;
    // mkdir leaves an existing folder's mode alone, and the umask can narrow a new one.
    if ((st.st_mode & 0777) != 0700 && ::chmod(lokal.constData(), 0700) != 0) return std::nullopt;
    return pfad;
}

GuideErledigt GuideErledigt::laden(const QString& ordner) {
    GuideErledigt e;
    QFile datei(ordner + u'/' + dateiName);
    if (!datei.open(QIODevice::ReadOnly)) return e;
    try {
        const JSONWert w = JSONWert::lesen(datei.readAll());
        const std::optional<JSONWert::Liste> liste = w.listenWert();
        if (!liste) return e;
        // Collected first, so one element that is no text leaves the result empty instead of half
        // filled.
        QStringList texte;
        for (const JSONWert& x : *liste) {
            const std::optional<QString> t = x.textWert();
            if (!t) return e;  // not a list of texts: nothing
            texte << *t;
        }
        for (const QString& t : texte) e.eintragen(t);
    } catch (...) {
        // An unreadable file marks nothing done.
    }
    return e;
}

void GuideErledigt::eintragen(const QString& schluessel) {
    if (m_menge.contains(schluessel)) m_liste.removeOne(schluessel);
    m_menge.insert(schluessel);
    m_liste << schluessel;
}

bool GuideErledigt::sichern(const QString& ordner, QString* fehler) const {
    const auto melden = [&](const QString& text) {
        if (fehler) *fehler = text;
        return false;
    };
    JSONWert::Liste liste;
    for (const QString& s : zuSichern()) liste.append(JSONWert(s));
    const QByteArray daten = JSONWert(liste).alsJSON();
    QSaveFile datei(ordner + u'/' + dateiName);
    if (!datei.open(QIODevice::WriteOnly)) return melden(datei.errorString());
    // The temporary file gets its mode before the first byte, so no reader ever sees it open.
    if (!datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        datei.cancelWriting();
        return melden(QStringLiteral("Die Rechte der Datei lassen sich nicht setzen."));
    }
    // A short write returns before commit, so the previous file stays as it was.
    if (datei.write(daten) != daten.size() || !datei.commit()) return melden(datei.errorString());
    return true;
}
