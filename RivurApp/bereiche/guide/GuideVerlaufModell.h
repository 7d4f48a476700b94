#pragma once

#include "assistent/AssistentRegeln.h"
#include "daten/AssistentDaten.h"
#include "kern/Aufgaben.h"
#include "modell/SchluesselListe.h"

#include <QObject>

class GuideModell;
class Uhr;

// One line of the history list: a time group's heading or a conversation.
struct GuideVerlaufEintrag {
    QUuid id;
    std::optional<QString> gruppe;  // the heading; none for a conversation
    Gespraech gespraech;
    friend bool operator==(const GuideVerlaufEintrag&, const GuideVerlaufEintrag&) = default;
};

class GuideVerlaufListe : public SchluesselListe<GuideVerlaufEintrag, int> {
public:
    explicit GuideVerlaufListe(QObject* eltern = nullptr)
        : SchluesselListe([](const GuideVerlaufEintrag& e) { return e.id; },
                          [](const GuideVerlaufEintrag&) { return 0; }, eltern) {}
    // The accessible text of a row reads a conversation without a title by this name.
    void setzeOhneTitel(const QString& text) { m_ohneTitel = text; }
    QVariant data(const QModelIndex& index, int rolle) const override;

private:
    QString m_ohneTitel;
};

// The history page: the active or archived conversations, filtered by search text and topic,
// in time groups; archive, reactivate and delete. Only the newest load's outcome is applied.
class GuideVerlaufModell : public QObject {
    Q_OBJECT
public:
    GuideVerlaufModell(AssistentDaten& daten, GuideModell& guide, Uhr& uhr, QObject* eltern = nullptr);

    bool archiv() const { return m_archiv; }
    void setzeArchiv(bool wert);
    const QString& suche() const { return m_suche; }
    void setzeSuche(const QString& wert);
    const std::optional<QString>& thema() const { return m_thema; }
    // Chooses a topic; the chosen one again (or none) shows all.
    void themaWaehlen(const std::optional<QString>& schluessel);
    const std::optional<QList<Gespraech>>& liste() const { return m_liste; }
    QList<Gespraech> gefiltert() const;
    QList<AssistentRegeln::Gruppe> gruppen() const;
    const std::optional<QString>& meldung() const { return m_meldung; }
    // Title and text of the empty state; empty while there are rows or nothing loaded yet.
    std::pair<QString, QString> leer() const;
    GuideVerlaufListe& zeilen() { return m_zeilen; }
    QString text(const QString& key) const;

    void laden();
    void archivUmschalten(const Gespraech& g);
    void entfernen(const Gespraech& g);

    // "14:05" for a moment of today, else "03.07.".
    static QString datumText(const QDateTime& datum, const QDateTime& jetzt);

signals:
    void geaendert();

private:
    void zeigen();
    void weg(const QUuid& id);

    AssistentDaten& m_daten;
    GuideModell& m_guide;
    Uhr& m_uhr;
    bool m_archiv = false;
    QString m_suche;
    std::optional<QString> m_thema;
    std::optional<QList<Gespraech>> m_liste;
    std::optional<QString> m_meldung;
    quint64 m_generation = 0;
    GuideVerlaufListe m_zeilen;
    AufgabenBereich m_aufgaben{this};
    AufgabenBereich m_laden{this};
};

// One stored conversation read-only: load its messages, rename, archive, delete, continue.
class GuideGespraechModell : public QObject {
    Q_OBJECT
public:
    GuideGespraechModell(AssistentDaten& daten, GuideModell& guide, Gespraech gespraech, QObject* eltern = nullptr);

    const Gespraech& gespraech() const { return m_gespraech; }
    const std::optional<QList<GuideNachricht>>& nachrichten() const { return m_nachrichten; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    QString titel() const;

    void laden();
    // A blank title, or the same title, sends nothing.
    void speichern(std::optional<QString> titel, std::optional<bool> archiviert);
    void loeschen();
    void fortsetzen();

signals:
    void geaendert();

private:
    AssistentDaten& m_daten;
    GuideModell& m_guide;
    Gespraech m_gespraech;
    std::optional<QList<GuideNachricht>> m_nachrichten;
    std::optional<QString> m_meldung;
    AufgabenBereich m_aufgaben{this};
};
