#pragma once

#include "model/DatenPatch.h"
#include "kern/json/JSONWert.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// One document entry of a listing, kept exactly as stored ("sourceFiles" element).
struct Unterlage {
    JSONWert roh;

    // Any JSON value; never fails.
    static Unterlage lesen(const JSONWert& wert) { return {wert}; }
    const JSONWert& json() const { return roh; }
    // An object with exactly "name", "type", "size" (a number) and "storagePath".
    static Unterlage neu(const QString& name, const QString& typ, qint64 groesse, const QString& speicherPfad);

    std::optional<QString> id() const { return speicherPfad(); }
    QString name() const;
    std::optional<QString> speicherPfad() const;
    std::optional<QString> typ() const;
    qint64 groesse() const;
    std::optional<QString> transkript() const;

    bool operator==(const Unterlage&) const = default;
};

size_t qHash(const Unterlage& unterlage, size_t seed = 0) noexcept;

// The "storagePath" text of any value; the empty text when there is none.
QString speicherPfad(const JSONWert& wert);

// The documents summary that the listing answer carries under "unterlagen".
struct ObjektUnterlagen {
    struct Eintrag {
        Unterlage datei;
        QString art;
        std::optional<QString> dokumentArt;
        std::optional<QString> dokumentArtText;
        QStringList uebernommenAls;
        QString id() const { return speicherPfad(datei.roh); }
        bool operator==(const Eintrag&) const = default;
    };

    struct Gruppe {
        QString gruppe;
        QList<Eintrag> eintraege;
        bool operator==(const Gruppe&) const = default;
    };

    struct Textbausteine {
        std::optional<QString> highlightsText;
        std::optional<QString> contactBlock;
        std::optional<QString> descriptionLong;
        std::optional<QString> generatedAt;
        // ("highlightsText", …), ("contactBlock", …), ("descriptionLong", …), absent texts included.
        QList<std::pair<QString, std::optional<QString>>> eintraege() const;
        int anzahl() const;
        bool operator==(const Textbausteine&) const = default;
    };

    QList<Gruppe> gruppen;
    qint64 anzahl = 0;
    qint64 anzahlEigen = 0;
    QList<Unterlage> dateien;
    QList<Unterlage> papierkorb;
    std::optional<Textbausteine> textbausteine;

    // Every key but "textbausteine" is required. Throws Dekodierfehler.
    static ObjektUnterlagen lesen(const JSONWert& wert, const QString& pfad = {});

    // Patches of "sourceFiles" and "sourceFilesTrash", built from the summary's own lists;
    // nothing when there is nothing to change.
    std::optional<DatenPatch> dateienPatch(const QList<Unterlage>& neue) const;
    std::optional<DatenPatch> inPapierkorbPatch(const QSet<QString>& pfade) const;
    std::optional<DatenPatch> ausPapierkorbPatch(const QSet<QString>& pfade) const;

    bool operator==(const ObjektUnterlagen&) const = default;
};

size_t qHash(const ObjektUnterlagen& u, size_t seed = 0) noexcept;
size_t qHash(const ObjektUnterlagen::Gruppe& g, size_t seed = 0) noexcept;
size_t qHash(const ObjektUnterlagen::Eintrag& e, size_t seed = 0) noexcept;
size_t qHash(const ObjektUnterlagen::Textbausteine& t, size_t seed = 0) noexcept;
