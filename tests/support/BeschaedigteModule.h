#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

// Copies of a module that the loader must never be handed: cut after its first page (it faults
// with SIGBUS where the loader maps what is gone), zeroed after its first page (SIGSEGV), cut in
// half, zeroed in the middle, one byte changed at the end, and a foreign shared object under the
// module's name. Each in a folder of its own under `ordner`, under the module's file name.
struct BeschaedigtesModul {
    const char* fall;
    QString pfad;
};

inline QList<BeschaedigtesModul> beschaedigteModule(const QString& modul, const QString& ordner, const QString& fremd) {
    QFile f(modul);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray echt = f.readAll();
    const qsizetype seite = 4096, mitte = echt.size() / 2;
    QByteArray genullt = echt;
    genullt.replace(seite, echt.size() - seite, QByteArray(echt.size() - seite, '\0'));
    QByteArray mitteGenullt = echt;
    mitteGenullt.replace(mitte - seite, 2 * seite, QByteArray(2 * seite, '\0'));
    QByteArray einByte = echt;
    einByte[echt.size() - 1] = char(echt.at(echt.size() - 1) ^ 0x01);
    QFile fremdeDatei(fremd);
    fremdeDatei.open(QIODevice::ReadOnly);
    const QList<std::pair<const char*, QByteArray>> faelle{{"nach 4 KiB abgeschnitten", echt.left(seite)},
                                                           {"nach 4 KiB genullt", genullt},
                                                           {"halbiert", echt.left(mitte)},
                                                           {"in der Mitte genullt", mitteGenullt},
                                                           {"ein Byte anders", einByte},
                                                           {"fremde Bibliothek", fremdeDatei.readAll()}};
    QList<BeschaedigtesModul> aus;
    const QString name = QFileInfo(modul).fileName();
    for (qsizetype i = 0; i < faelle.size(); ++i) {
        const QString dort = ordner + QStringLiteral("/%1").arg(i);
        QDir().mkpath(dort);
        QFile d(dort + u'/' + name);
        if (d.open(QIODevice::WriteOnly)) d.write(faelle[i].second);
        aus.append({faelle[i].first, d.fileName()});
    }
    return aus;
}
