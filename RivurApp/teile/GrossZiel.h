#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the full-size viewer shows: a named list of stored images and the one shown first.
struct GrossZiel {
    struct Bild {
        QString id;    // unique within the list; reported back to the presenter
        QString pfad;  // the stored image entry
        QString name;  // spoken name: "Foto 3"
        std::optional<QString> beschreibung;
        bool operator==(const Bild&) const = default;
    };

    QString titel;  // "Fotos", "Grundrisse"
    QList<Bild> bilder;
    QString start;

    QString id() const { return titel + QLatin1Char('-') + start; }
    bool operator==(const GrossZiel&) const = default;
};
