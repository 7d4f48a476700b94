/*
 * Turns the state of an import into a percentage and a German progress line. Both `prozent` and
 * `text` choose by `phase` first and, while waiting, by the job status, so a new status has to be
 * considered in both. The remaining functions deal with the end states and translate phases to
 * text and back.
 */
#include "kiimport/EtappenStand.h"

#include <QHashFunctions>

#include <cmath>

namespace {

// Halves go up, also below zero: 12.5 gives 13 and -2.5 gives -2.
int gerundet(double x) { return static_cast<int>(std::floor(x + 0.5)); }

bool liest(const std::optional<QString>& status) {
    return status == QLatin1String("klassifiziert") || status == QLatin1String("arbeitet");
}

}  // namespace

int EtappenStand::prozent() const {
    switch (phase) {
    case Phase::anmelden: return 2;
    case Phase::hochladen:
        // The upload fills 5 to 30: 1 of 2 files gives 12.5, rounded to 13, so 18. The check
        // before it avoids dividing by zero while no total is known.
        if (hochzuladen < 1) return 5;
        return 5 + gerundet(static_cast<double>(hochgeladen) / static_cast<double>(hochzuladen) * 25.0);
    case Phase::melden: return 32;
    case Phase::warten:
        if (!jobStatus) return 35;
        if (*jobStatus == QLatin1String("abschluss")) return 92;
        // Reading fills 40 to 90, between the 35 of a job not yet reading and the 92 of
        // "abschluss": 3 of 8 files give 18.75, rounded to 19, so 59.
        if (liest(jobStatus)) {
            if (dateienGesamt < 1) return 40;
            return 40 + gerundet(static_cast<double>(dateienFertig) / static_cast<double>(dateienGesamt) * 50.0);
        }
        return 35;
    case Phase::fertig: return 100;
    case Phase::fehler: return 0;
    }
    return 0;
}

QString EtappenStand::text() const {
    switch (phase) {
    case Phase::anmelden: return QStringLiteral("Import wird vorbereitet …");
    case Phase::hochladen:
        return QStringLiteral("Dateien werden übertragen … (%1 von %2)").arg(hochgeladen).arg(hochzuladen);
    case Phase::melden: return QStringLiteral("Übertragung abgeschlossen …");
    case Phase::warten:
        // An absent status equals none of these texts and falls through to the general line.
        if (jobStatus == QLatin1String("bereit")) return QStringLiteral("Unterlagen werden gesichtet …");
        if (liest(jobStatus)) {
            if (dateienGesamt >= 1)
                return QStringLiteral("Unterlagen werden gelesen … (%1 von %2)").arg(dateienFertig).arg(dateienGesamt);
            return QStringLiteral("Unterlagen werden gelesen …");
        }
        if (jobStatus == QLatin1String("abschluss")) return QStringLiteral("Objekt wird zusammengestellt …");
        return QStringLiteral("Import läuft …");
    case Phase::fertig: return QStringLiteral("Fertig.");
    // The standard sentence replaces only an absent `meldung`; an empty one is shown as it is.
    case Phase::fehler: return meldung.value_or(QStringLiteral("Der Import ist gescheitert."));
    }
    return {};
}

const QStringList& EtappenStand::endStaende() {
    static const QStringList s{QStringLiteral("completed"), QStringLiteral("review_needed"), QStringLiteral("failed")};
    return s;
}

// Compares exactly, including case; an absent status is no end.
bool EtappenStand::istEnde(const std::optional<QString>& status) { return status && endStaende().contains(*status); }

QString EtappenStand::rohText(Phase phase) {
    switch (phase) {
    case Phase::anmelden: return QStringLiteral("anmelden");
    case Phase::hochladen: return QStringLiteral("hochladen");
    case Phase::melden: return QStringLiteral("melden");
    case Phase::warten: return QStringLiteral("warten");
    case Phase::fertig: return QStringLiteral("fertig");
    case Phase::fehler: return QStringLiteral("fehler");
    }
    return {};
}

std::optional<EtappenStand::Phase> EtappenStand::phaseAus(const QString& roh) {
    // Searching through `rohText` keeps both directions in step, but a new phase must be added to
    // this list too, or its text is not recognised.
    for (Phase p : {Phase::anmelden, Phase::hochladen, Phase::melden, Phase::warten, Phase::fertig, Phase::fehler})
        if (rohText(p) == roh) return p;
    return std::nullopt;
}

size_t qHash(EtappenStand::Phase phase, size_t seed) noexcept { return qHash(EtappenStand::rohText(phase), seed); }
