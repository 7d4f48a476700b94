#pragma once

#include "daten/BildKiDaten.h"
#include "demo/DemoBestand.h"

// The AI image edit in demo mode: a fixed finding (of an AI version only its built-in
// objects), and an edit that runs the photo engine's
// tone tables over the stored original, stores the result as a new JPEG in the demo file store
// and answers fixed checks for the floor-plan modes.
class DemoBildKi final : public BildKiDaten {
public:
    explicit DemoBildKi(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<Bildbefund> analysieren(QString pfad, Abbruch abbruch) override;
    QCoro::Task<BildKiErgebnis> bearbeiten(QString pfad, QString modus, std::optional<QString> wunsch,
                                           std::optional<Bildbefund> befund, QStringList entfernen,
                                           std::optional<PlanWahl> plan, Abbruch abbruch) override;

    static Bildbefund befund();
    // Brightness, saturation, contrast and warmth of a mode in the photo engine's units.
    static QMap<QString, double> ton(const QString& modus);
    static std::optional<BildKiErgebnis::Pruefung> pruefung(const QString& modus, const std::optional<PlanWahl>& plan);
    // The stored path's folders and stem, "__ki_", eight random hex digits, ".jpg".
    static QString neuerPfad(const QString& pfad);
    // The stored bytes of a path: the demo file store, else a sample photo or floor plan.
    static std::optional<QByteArray> bytes(const QString& pfad);

private:
    DemoBestand& m_bestand;
};
