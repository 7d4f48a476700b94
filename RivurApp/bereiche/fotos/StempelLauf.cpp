/*
 * Swaps photo paths in an image set for their stamped copies and back, and drives the run that
 * makes the copies. `laufen` collects results photo by photo and changes the set only once, after
 * the loop, through `eintragen`. `austragen` undoes that with the help of `satz.stempel`, which
 * maps each stamped path to its source.
 */
#include "bereiche/fotos/StempelLauf.h"

#include "bereiche/fotos/BildsatzKette.h"
#include "daten/BildDaten.h"
#include "daten/BildLadeDaten.h"
#include "daten/UploadStempel.h"
#include "kern/Abgefangen.h"

QString StempelLauf::fehlschlaege(int anzahl) {
    if (anzahl == 1) return QStringLiteral("Ein Foto blieb ohne Wasserzeichen.");
    return QString::number(anzahl) + QStringLiteral(" Fotos blieben ohne Wasserzeichen.");
}

namespace {
void ersetzen(QStringList& liste, const QString& alt, const QString& neu) {
    for (QString& p : liste)
        if (p == alt) p = neu;
}
}  // namespace

// With the order a, b and a result from a to a1, the order becomes a1, b and `stempel` maps a1 to
// a. The caption moves only if the copy now stands in the order, so the lists must be changed
// first. An empty `an` leaves the switch as it was.
void StempelLauf::eintragen(BildUebersicht& satz, const QList<StempelErgebnis>& ergebnisse, std::optional<bool> an) {
    for (const StempelErgebnis& e : ergebnisse) {
        ersetzen(satz.reihenfolge, e.sourcePath, e.outputPath);
        ersetzen(satz.versteckt, e.sourcePath, e.outputPath);
        satz.stempel.insert(e.outputPath, e.usedSourcePath);
        if (satz.reihenfolge.contains(e.outputPath)) satz.unterschriftVerschieben(e.sourcePath, e.outputPath);
    }
    if (an) satz.wasserzeichenAn = an;
}

void StempelLauf::austragen(BildUebersicht& satz, const QStringList& pfade, std::optional<bool> an) {
    for (const QString& p : pfade) {
        const auto it = satz.stempel.constFind(p);
        if (it == satz.stempel.cend()) continue;
        // Copied out, because removing the entry below invalidates the iterator. Paths without an
        // entry were skipped above.
        const QString ohne = *it;
        ersetzen(satz.reihenfolge, p, ohne);
        ersetzen(satz.versteckt, p, ohne);
        satz.stempel.remove(p);
        if (satz.reihenfolge.contains(ohne)) satz.unterschriftVerschieben(p, ohne);
    }
    if (an) satz.wasserzeichenAn = an;
}

QCoro::Task<void> StempelLauf::laufen(Teile teile, std::shared_ptr<BildsatzKette> kette, QStringList pfade,
                                      std::optional<bool> an, bool erzwingen, Rueckmeldung rueck, Abbruch abbruch) {
    // Reports the end from its destructor, so every way out is covered: early return, exception or
    // a cancelled run.
    struct Ende {
        std::function<void()>& f;
        ~Ende() {
            if (f) f();
        }
    } ende{rueck.ende};

    std::optional<std::pair<Stempelplan, std::optional<QImage>>> plan;
    std::optional<RivurFehler> planFehler;
    try {
        // A switch value being set by this run counts before the stored one.
        plan = co_await teile.stempel.stempelplan(an ? an : kette->stand().wasserzeichenAn, erzwingen, abbruch);
    } catch (...) {
        planFehler = abgefangen();
    }
    if (planFehler) {
        rueck.melden(planFehler->meldung(), true);
        co_return;
    }
    // With nothing to stamp, a requested switch change is still saved, with an empty result list.
    // The hint about the missing setup appears only when the watermark was being turned on.
    if (!plan || pfade.isEmpty()) {
        if (an) {
            const bool wert = *an;
            rueck.anwenden(BildAktion::Stempeln{{}, an}, [wert](BildUebersicht& s) { s.wasserzeichenAn = wert; });
        }
        if (!plan && an == std::optional(true)) rueck.melden(nichtEingerichtet, false);
        co_return;
    }

    QList<StempelErgebnis> ergebnisse;
    int fehler = 0;
    const int gesamt = int(pfade.size());
    rueck.fortschritt(std::pair{0, gesamt});
    for (const QString& pfad : pfade) {
        // Stays empty when there is no address, on an error, or when stamping yields nothing; all
        // three count as one failure.
        std::optional<QString> neu;
        try {
            const std::optional<BildAdressen> adressen = co_await teile.bilder.bildAdresse(pfad, abbruch);
            if (adressen) {
                const QByteArray bytes = co_await teile.lader.daten(adressen->original, abbruch);
                neu = co_await teile.stempel.stempeln(bytes, pfad, plan->first, plan->second, abbruch);
            }
        } catch (...) {
            // A failed photo is counted, never reported on its own; a cancellation ends the run.
            (void)abgefangen();
        }
        if (neu)
            ergebnisse.append(StempelErgebnis{pfad, *neu, pfad});
        else
            ++fehler;
        // Failures count as handled: two stamped and one failed of five gives 3 of 5.
        rueck.fortschritt(std::pair{int(ergebnisse.size()) + fehler, gesamt});
    }
    rueck.fortschritt(std::nullopt);
    if (an || !ergebnisse.isEmpty()) {
        rueck.anwenden(BildAktion::Stempeln{ergebnisse, an},
                       [ergebnisse, an](BildUebersicht& s) { eintragen(s, ergebnisse, an); });
    }
    if (fehler > 0) rueck.melden(fehlschlaege(fehler), true);
}
