/*
 * Describes the photo studio sheet and the watermark page as comparable value types, each filled
 * by its static lesen. Text lookups return their own argument when nothing matches, so a gap in
 * the catalog shows up as a raw id.
 */
#pragma once

#include "katalog/KatalogLesen.h"

// The photo studio sheet.
struct KatalogFotoStudio {
    struct Regler {
        QString regler;
        double min = 0, max = 0;
        friend bool operator==(const Regler&, const Regler&) = default;
    };
    struct Look {
        QString id, titel;
        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Format {
        QString id;
        std::optional<double> verhaeltnis;  // width / height; absent: no fixed ratio
        friend bool operator==(const Format&, const Format&) = default;
    };

    static constexpr qint64 standardMaxVerpixelt = 40;

    QList<Regler> ton, detail;
    QList<Look> looks;
    QList<Format> formate;
    qint64 maxVerpixelt = standardMaxVerpixelt;
    // regler is a text map here, not a list of Regler; the ranges with min and max are in ton and
    // detail.
    KatalogTexte texte, werkzeuge, regler;

    static KatalogFotoStudio lesen(const JSONLeser& l);
    QString lookTitel(const QString& id) const;
    // Looks in regler, then in texte, then returns the id. werkzeugText has no such middle step.
    QString reglerText(const QString& id) const;
    QString werkzeugText(const QString& id) const { return werkzeuge.value(id, id); }
    friend bool operator==(const KatalogFotoStudio&, const KatalogFotoStudio&) = default;
};
// May use only members that operator== compares, or equal values could hash differently.
size_t qHash(const KatalogFotoStudio::Regler& r, size_t seed = 0) noexcept;

// The watermark settings page.
struct KatalogWasserzeichen {
    QStringList anker;
    KatalogTexte texte;

    static KatalogWasserzeichen lesen(const JSONLeser& l);
    QString text(const QString& schluessel) const { return texte.value(schluessel, schluessel); }
    friend bool operator==(const KatalogWasserzeichen&, const KatalogWasserzeichen&) = default;
};
