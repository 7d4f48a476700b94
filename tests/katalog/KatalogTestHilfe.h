/*
 * Gives the catalog tests the shipped JSON and altered copies of it. Each call reads and parses
 * the resource afresh, so a test may change its tree without affecting another caller. A changed
 * tree goes back to compact bytes, the form that Katalog::ausBytes takes.
 */
#pragma once

#include "katalog/Katalog.h"
#include "support/Test.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>

// The shipped catalog file, as bytes and as a JSON tree.
inline QByteArray ausgelieferteBytes() {
    QFile f(Katalog::ressource);
    // A failed open yields no bytes, which parse to an empty object: the failure shows up later as
    // absent values, not here.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline QJsonObject ausgeliefertesObjekt() { return QJsonDocument::fromJson(ausgelieferteBytes()).object(); }

// Sets (or with nullopt removes) the value at a path of object keys and list indexes,
// such as {"objektAbschnitte", 0, "felder", 0, "titel"}.
using PfadStueck = std::variant<QString, int>;
// Rebuilds the containers from the leaf upwards and leaves wurzel untouched; pfad is a copy
// because each level takes its head off. With {"a", 0} and 5, {"a":[1,2]} becomes {"a":[5,2]}.
inline QJsonValue geaendert(const QJsonValue& wurzel, QList<PfadStueck> pfad, const std::optional<QJsonValue>& neu) {
    if (pfad.isEmpty()) return neu.value_or(QJsonValue());
    const PfadStueck kopf = pfad.takeFirst();
    if (const QString* k = std::get_if<QString>(&kopf)) {
        QJsonObject o = wurzel.toObject();
        // Removal happens in the parent, one step before the path runs out. A missing key further
        // up reads as an empty object and is created on the way.
        if (pfad.isEmpty() && !neu)
            o.remove(*k);
        else
            o.insert(*k, geaendert(o.value(*k), pfad, neu));
        return o;
    }
    // The index must exist already: a list is never extended.
    const int i = std::get<int>(kopf);
    QJsonArray a = wurzel.toArray();
    if (pfad.isEmpty() && !neu)
        a.removeAt(i);
    else
        a.replace(i, geaendert(a.at(i), pfad, neu));
    return a;
}

inline QByteArray bytesAus(const QJsonValue& w) { return QJsonDocument(w.toObject()).toJson(QJsonDocument::Compact); }

// Writes {"felder", 0, "titel"} as felder[0].titel.
inline QString pfadAus(const QList<PfadStueck>& pfad) {
    QString t;
    for (const PfadStueck& p : pfad) {
        if (const QString* k = std::get_if<QString>(&p))
            t += (t.isEmpty() ? QString() : QStringLiteral(".")) + *k;
        else
            t += QStringLiteral("[%1]").arg(std::get<int>(p));
    }
    return t;
}

// The names of the optional top-level sections.
inline QStringList optionaleAbschnitte() {
    return {QStringLiteral("verlauf"),
            QStringLiteral("exposeVarianten"),
            QStringLiteral("bildKi"),
            QStringLiteral("portale"),
            QStringLiteral("objektPortale"),
            QStringLiteral("importPruefung"),
            QStringLiteral("offMarket"),
            QStringLiteral("unterlagen"),
            QStringLiteral("checkliste"),
            QStringLiteral("bewertung"),
            QStringLiteral("veroeffentlichen"),
            QStringLiteral("team"),
            QStringLiteral("profil"),
            QStringLiteral("widerruf"),
            QStringLiteral("rechtstexte"),
            QStringLiteral("fotoStudio"),
            QStringLiteral("objektLinks"),
            QStringLiteral("objektChat"),
            QStringLiteral("konto"),
            QStringLiteral("glocke"),
            QStringLiteral("assistent"),
            QStringLiteral("eigentuemerEinblick"),
            QStringLiteral("wasserzeichen"),
            QStringLiteral("exposeEinstellungen")};
}

// The shipped catalog without any optional section.
inline Katalog ohneOptionaleAbschnitte() {
    QJsonObject o = ausgeliefertesObjekt();
    // Removing an absent key does nothing, so a name that is not in the file passes silently.
    for (const QString& s : optionaleAbschnitte()) o.remove(s);
    return Katalog::ausBytes(bytesAus(o));
}
