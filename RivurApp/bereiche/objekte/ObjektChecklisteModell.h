#pragma once

#include "design/Farbe.h"
#include "kern/Aufgaben.h"
#include "katalog/Katalog.h"
#include "model/Checkliste.h"
#include "model/Objekt.h"

#include <QObject>

#include <functional>
#include <optional>

class ExposeEinstellungenDaten;
class ObjekteDaten;

// The checklist card of a listing: the tasks on show, the edits (add, tick, remove, take over
// the template), each shown at once and saved against the listing's version. A save that
// meets a newer version reloads the listing once and applies the same edit to its stored
// list, so a colleague's tasks and the agent's edit both stay. Of overlapping saves only the
// newest one updates the card when it ends.
class ObjektChecklisteModell : public QObject {
    Q_OBJECT
public:
    struct Meldung {
        QString text;
        Farbe farbe;
        bool operator==(const Meldung&) const = default;
    };
    using Bearbeitung = std::function<QList<CheckEintrag>(const QList<CheckEintrag>&)>;

    ObjektChecklisteModell(Objekt objekt, ObjekteDaten& daten, ExposeEinstellungenDaten& einstellungen,
                           const Katalog& katalog, QObject* eltern = nullptr);

    const Objekt& objekt() const { return m_objekt; }
    const QList<CheckEintrag>& aufgaben() const { return m_aufgaben; }
    bool laeuft() const { return m_laeuft; }
    const std::optional<Meldung>& meldung() const { return m_meldung; }
    const QStringList& bueroVorlage() const { return m_bueroVorlage; }
    int erledigtZaehler() const { return m_erledigtZaehler; }
    int erledigtAnzahl() const;
    // "3/5 erledigt"; empty for an empty list.
    QString zaehlerText() const;
    QString vorlageKnopf() const;    // empty state
    QString ergaenzenKnopf() const;  // below the list
    // The question before the office template is replaced.
    QString ersetzenFrage() const;

    // The stored list of a listing: form values first, then the listing data.
    static QList<CheckEintrag> gespeicherteListe(const Objekt& objekt);
    // The list with those new tasks whose text is still missing from it.
    static QList<CheckEintrag> mitVorlage(const QList<CheckEintrag>& liste, const QList<CheckEintrag>& neue);

    // The page passes a new version of its listing.
    void setzeObjekt(const Objekt& objekt);
    // Shown: the stored list and the office template read afresh.
    void erscheinen();

    // False when the trimmed text is empty (the field keeps its text).
    bool hinzufuegen(const QString& text);
    void umschalten(const QString& id, bool warErledigt);
    void entfernen(const QString& id);
    void vorlageLaden();
    // True when the office template exists and the agent must confirm first.
    bool alsVorlage();
    void alsVorlageSpeichern();

signals:
    void geaendert();
    void gespeichert(const Objekt& objekt);

private:
    void speichern(Bearbeitung bearbeitung, std::function<void()> danach = {});
    void setzeMeldung(std::optional<Meldung> meldung);

    Objekt m_objekt;
    ObjekteDaten& m_daten;
    ExposeEinstellungenDaten& m_einstellungen;
    const Katalog& m_katalog;
    QList<CheckEintrag> m_aufgaben;
    bool m_laeuft = false;
    std::optional<Meldung> m_meldung;
    QStringList m_bueroVorlage;
    int m_erledigtZaehler = 0;
    quint64 m_speicherung = 0;
    AufgabenBereich m_aufgabenBereich{this};
    AufgabenBereich m_vorlageBereich{this};
};
