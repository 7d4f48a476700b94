#pragma once

#include "katalog/KatalogLesen.h"

// Server-side AI image editing: modes, groups, analysis, thresholds and sheet texts.
struct KatalogBildKi {
    struct Modus {
        QString modus, titel, text, gruppe;
        friend bool operator==(const Modus&, const Modus&) = default;
    };
    struct Gruppe {
        QString wert, titel;
        friend bool operator==(const Gruppe&, const Gruppe&) = default;
    };
    struct Art {
        QString art, titel;
        friend bool operator==(const Art&, const Art&) = default;
    };
    // Thresholds of the floor-plan condition check; the defaults apply without the section.
    struct GrundrissSchwellen {
        qint64 kante = 128;
        double papierAnteil = 0.15;
        double gelbAb = 10;
        double grauUnter = 215;
        friend bool operator==(const GrundrissSchwellen&, const GrundrissSchwellen&) = default;
    };

    static constexpr double standardUnsicherSchwelle = 0.6;
    static constexpr qint64 standardDruckKante = 1800;
    static inline const QString grundrissGruppe = QStringLiteral("grundriss");

    QList<Modus> modi;
    QList<Gruppe> gruppen;
    QStringList mitBefund;
    QHash<QString, QStringList> vorgehakt;
    double unsicherSchwelle = standardUnsicherSchwelle;
    QList<Art> arten;
    qint64 druckKante = standardDruckKante;
    std::optional<GrundrissSchwellen> grundrissZustand;
    KatalogTexte texte;

    static KatalogBildKi lesen(const JSONLeser& l);
    // The text under the key, or the key itself.
    QString text(const QString& schluessel) const { return texte.value(schluessel, schluessel); }
    // The thresholds of the section, or the defaults.
    GrundrissSchwellen schwellen() const { return grundrissZustand.value_or(GrundrissSchwellen{}); }
    friend bool operator==(const KatalogBildKi&, const KatalogBildKi&) = default;
};
