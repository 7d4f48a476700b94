#pragma once

#include "bildki/BildKiSaetze.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class AufgabenBereich;
class BildKiDaten;
class Einstellungen;
class RivurFehler;

// The AI image editing sheet's view model: its phase (choice, analysis, checklist, edit,
// result), the ticks, the wish, the message, the failure and success counters, the divider,
// the plan's missing dimensions and the confirmed check. Runs go to the data source in the
// given scope (the application's): closing the sheet does not cancel them, and each reaches the
// model only while it lives. A run sets its phase in the call that starts it, so a second click
// meets a phase that offers nothing.
class BildKiModell : public QObject {
    Q_OBJECT
public:
    struct Phase {
        enum class Art { schaut, checkliste, rechnet, ergebnis, wahl };
        Art art = Art::wahl;
        QString modus;
        std::optional<QString> wunsch;
        std::optional<Bildbefund> befund;
        std::optional<BildKiErgebnis> ergebnis;

        static Phase wahl() { return {}; }
        static Phase schaut(QString modus, std::optional<QString> wunsch) {
            return {Art::schaut, std::move(modus), std::move(wunsch), std::nullopt, std::nullopt};
        }
        static Phase checkliste(Bildbefund befund, QString modus, std::optional<QString> wunsch) {
            return {Art::checkliste, std::move(modus), std::move(wunsch), std::move(befund), std::nullopt};
        }
        static Phase rechnet(QString modus) { return {Art::rechnet, std::move(modus), {}, {}, {}}; }
        static Phase mitErgebnis(BildKiErgebnis e) { return {Art::ergebnis, {}, {}, {}, std::move(e)}; }
        friend bool operator==(const Phase&, const Phase&) = default;
    };

    // What the opener gives: the image entry, the image shown and sent, its original, whether
    // it is a floor plan, and the hand-back actions (`dazu` may be empty).
    struct Eingang {
        QString pfad;
        QString quelle;
        QString kennung;
        bool grundriss = false;
        std::function<void(const QString&)> uebernehmen;
        std::function<void(const QString&)> dazu;
    };
    struct Teile {
        BildKiDaten& daten;
        const Katalog& katalog;
        Einstellungen& einstellungen;
        AufgabenBereich& aktionen;
    };
    static inline const QString vermerkSchluessel = QStringLiteral("rivur.grundriss.vermerk");
    static inline const QString analyseText =
        QStringLiteral("Bildanalyse nicht möglich. Ich bearbeite ohne Objekterkennung weiter.");

    BildKiModell(Teile teile, Eingang eingang, QObject* eltern = nullptr);

    const Eingang& eingang() const { return m_eingang; }
    const Katalog& katalog() const { return m_katalog; }
    bool mitKatalog() const { return m_katalog.bildKi.has_value(); }
    // The section's text for the key (the key itself when it lacks one); the fallback only
    // without the section.
    QString text(const QString& schluessel, const QString& ersatz = {}) const;

    const Phase& phase() const { return m_phase; }
    const QSet<QString>& auswahl() const { return m_auswahl; }
    const QString& wunsch() const { return m_wunsch; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehler() const { return m_fehler; }
    int fertig() const { return m_fertig; }
    double vergleich() const { return m_vergleich; }
    bool ohneMasse() const { return m_ohneMasse; }
    bool gesehen() const { return m_gesehen; }
    // The stored setting, read anew each time.
    bool vermerk() const;

    QString titel() const;
    QString untertitel() const;
    // The text over the image while a run works; none otherwise.
    std::optional<QString> arbeitsText() const;
    bool wahlFrei() const { return m_phase.art == Phase::Art::wahl; }
    bool sendenFrei() const;
    // The back button of the mode choice.
    bool zumOriginalSichtbar() const { return m_eingang.kennung != m_eingang.pfad; }
    // The reason a plan mode cannot be chosen now; none when it can.
    std::optional<QString> aus(const QString& modus) const;
    // The modes the mode choice shows for a plan (without the 3D view when nothing takes it).
    QList<Katalog::BildKiKatalog::Modus> planModi() const;

    // The result's texts and rules.
    bool istPlan(const BildKiErgebnis& e) const { return BildKiRegeln::istGrundriss(e.mode, m_katalog); }
    static bool istDreiD(const BildKiErgebnis& e) { return e.mode == BildKiRegeln::dreiD; }
    // The take-over waits for the confirmation of a check with deviations.
    bool gesperrt(const BildKiErgebnis& e) const { return e.pruefung && !e.pruefung->ok && !m_gesehen; }
    bool nachbessernSichtbar(const BildKiErgebnis& e) const { return istPlan(e) && e.pruefung && !e.pruefung->ok; }
    static std::optional<QString> nachkontrolleText(const BildKiErgebnis& e);
    std::optional<QString> aufloesungText(const BildKiErgebnis& e) const;
    QString hinweisText(const BildKiErgebnis& e) const;
    QString uebernehmenText(const BildKiErgebnis& e) const;

    // The ids sent for removal: the finding's objects in its order that are ticked.
    static QStringList zuEntfernen(const Bildbefund& befund, const QSet<QString>& auswahl);

    // Actions.
    void starten(const QString& modus, const std::optional<QString>& wunsch = std::nullopt);
    void senden();
    void verarbeiten();
    void zurueck();
    void nachbessern();
    void andersVersuchen();
    void uebernehmen();
    void zumOriginal();
    void umschalten(const QString& id);
    void setzeWunsch(const QString& wunsch);
    void setzeVergleich(double anteil);
    void setzeGesehen(bool gesehen);
    void setzeVermerk(bool vermerk);

signals:
    void geaendert();
    // The sheet is to close (after a hand-back or the way back to the original).
    void schliessen();

private:
    std::optional<PlanWahl> standardPlan(const QString& modus) const;
    // Sets `rechnet` and sends the edit; `vorher` is the shown result of a plan fix.
    void anfragen(const QString& modus, const std::optional<QString>& wunsch, const std::optional<Bildbefund>& befund,
                  const QStringList& entfernen, const std::optional<PlanWahl>& plan,
                  const std::optional<BildKiErgebnis>& vorher);
    void beantwortet(BildKiErgebnis neu, const std::optional<BildKiErgebnis>& vorher);
    void gescheitert(const RivurFehler& fehler, const std::optional<BildKiErgebnis>& vorher);
    void setzePhase(Phase phase);

    BildKiDaten& m_daten;
    const Katalog& m_katalog;
    Einstellungen& m_einstellungen;
    AufgabenBereich& m_aktionen;
    Eingang m_eingang;

    Phase m_phase;
    QSet<QString> m_auswahl;
    QString m_wunsch;
    std::optional<QString> m_meldung;
    int m_fehler = 0;
    int m_fertig = 0;
    double m_vergleich = 0.5;
    bool m_ohneMasse = false;
    bool m_gesehen = false;
};
