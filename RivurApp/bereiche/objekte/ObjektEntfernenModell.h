#pragma once

#include "kern/Aufgaben.h"
#include "model/Objekt.h"

#include <QObject>
#include <QStringList>

#include <optional>

class ObjekteDaten;
class ObjekteModell;

// The archive-or-delete sheet's state: the one portal check for all handed listings, the
// agent's choice for the portal ads, and the run that archives or deletes the listings one
// after another, bringing the listings model up to date after each success.
class ObjektEntfernenModell : public QObject {
    Q_OBJECT
public:
    enum class Art { loeschen, archivieren };
    enum class Wahl { nurRivur, auchPlattformen };

    // `objekte` holds at least one listing.
    ObjektEntfernenModell(QList<Objekt> objekte, Art art, ObjekteDaten& daten, ObjekteModell& modell,
                          QObject* eltern = nullptr);

    const QList<Objekt>& objekte() const { return m_objekte; }
    Art art() const { return m_art; }
    // "Objekt löschen?", "3 Objekte archivieren?".
    QString titel() const;
    QString erklaerung() const;
    // None while the check runs or after it failed.
    const std::optional<QStringList>& plattformen() const { return m_plattformen; }
    bool pruefFehler() const { return m_pruefFehler; }
    bool prueft() const { return !m_plattformen && !m_pruefFehler; }
    // Portals were found or the check failed: the agent must choose.
    bool mussWaehlen() const;
    // The progress line, the no-portal line or the question, by the check's state.
    QString plattformText() const;
    QString wahlTitel(Wahl wahl) const;
    QString wahlErklaerung(Wahl wahl) const;
    const std::optional<Wahl>& wahl() const { return m_wahl; }
    void waehlen(Wahl wahl);
    bool kannLos() const;
    // The portal flag a run sends.
    bool portale() const;
    bool arbeitet() const { return m_arbeitet; }
    const QString& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }

    void plattformenPruefen();
    void ausfuehren();

signals:
    void geaendert();
    void fehlgeschlagen();  // each run with failures: the sheet shakes
    void fertig();          // every listing done

private:
    QString verb() const;
    QList<Objekt> m_objekte;
    Art m_art;
    ObjekteDaten& m_daten;
    ObjekteModell& m_modell;
    std::optional<QStringList> m_plattformen;
    bool m_pruefFehler = false;
    std::optional<Wahl> m_wahl;
    bool m_arbeitet = false;
    QString m_meldung;
    int m_fehlerZaehler = 0;
    AufgabenBereich m_pruefung{this};
    AufgabenBereich m_lauf{this};
};
