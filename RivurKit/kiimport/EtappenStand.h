#pragma once

#include "kiimport/ImportSaetze.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The progress of one staged AI import: its stage, the counts and the German progress line.
struct EtappenStand {
    enum class Phase { anmelden, hochladen, melden, warten, fertig, fehler };

    explicit EtappenStand(Phase phase) : phase(phase) {}

    Phase phase;
    std::optional<QString> jobID;
    qint64 hochgeladen = 0;
    qint64 hochzuladen = 0;
    qint64 dateienFertig = 0;
    qint64 dateienGesamt = 0;
    std::optional<QString> jobStatus;
    QList<ImportAnmeldung::Abgelehnt> abgelehnt;
    std::optional<QString> meldung;

    // The bar's percentage (0…100, half up, never clamped).
    int prozent() const;
    QString text() const;

    // The terminal job states, in this order: "completed", "review_needed", "failed".
    static const QStringList& endStaende();
    static bool istEnde(const std::optional<QString>& status);

    // The phase's raw text is its case name; any other text gives no phase.
    static QString rohText(Phase phase);
    static std::optional<Phase> phaseAus(const QString& roh);

    friend bool operator==(const EtappenStand&, const EtappenStand&) = default;
};

size_t qHash(EtappenStand::Phase phase, size_t seed = 0) noexcept;
