#pragma once

#include "kern/Aufgaben.h"
#include "model/Termin.h"
#include "model/TerminVorlage.h"

#include <QObject>
#include <QUuid>

#include <optional>

class TermineDaten;
class TermineModell;
class Uhr;

// The viewing appointments of one listing, read straight from the appointments data source:
// its own list (none until a load succeeded) and the sentence of the last failed load. While
// shown it loads keyed by the listing and follows the source's change stream; the retry, a
// saved form and a closed detail sheet load again. Only the answer of the newest load for the
// current listing is applied, so an answer for the listing shown before never fills the card.
class ObjektTermineKarteModell : public QObject {
    Q_OBJECT
public:
    enum class Inhalt { platzhalter, fehler, leer, liste };

    ObjektTermineKarteModell(QUuid objekt, TermineDaten& daten, TermineModell& termine, Uhr& uhr,
                             QObject* eltern = nullptr);

    const QUuid& objekt() const { return m_objekt; }
    const std::optional<QList<Termin>>& termine() const { return m_termine; }
    const std::optional<QString>& fehler() const { return m_fehler; }
    Inhalt inhalt() const;
    // Starting now or later, in the loaded order (earliest first).
    QList<Termin> anstehende() const;
    // Begun before now, most recent first.
    QList<Termin> vergangene() const;
    QDateTime jetzt() const;
    Uhr& uhr() const { return m_uhr; }

    const std::optional<TerminVorlage>& vorlage() const { return m_vorlage; }
    const std::optional<QUuid>& blatt() const { return m_blatt; }

    // While the card is on screen: the keyed load and the change stream.
    void erscheinen();
    void verschwinden();
    // A new listing: the previous one's appointments stay until the new answer.
    void setzeObjekt(const QUuid& objekt);

    void laden();
    void terminAnlegen();
    void formularFertig(const std::optional<Termin>& termin);
    void zeileOeffnen(const Termin& termin);
    void blattGeschlossen();

signals:
    void geaendert();
    void vorlageGeaendert();
    void blattGeaendert();

private:
    QCoro::Task<void> ladenAusfuehren(Abbruch abbruch);
    void keyedStarten();

    QUuid m_objekt;
    TermineDaten& m_daten;
    TermineModell& m_termineModell;
    Uhr& m_uhr;
    std::optional<QList<Termin>> m_termine;
    std::optional<QString> m_fehler;
    std::optional<TerminVorlage> m_vorlage;
    std::optional<QUuid> m_blatt;
    quint64 m_generation = 0;
    bool m_gezeigt = false;
    std::optional<AbbruchQuelle> m_sichtbar;  // the keyed load and the stream while shown
    std::optional<AbbruchQuelle> m_schluessel;
    AufgabenBereich m_aufgaben{this};
};
