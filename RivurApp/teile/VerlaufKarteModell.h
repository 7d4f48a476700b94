#pragma once

#include "kern/Aufgaben.h"
#include "model/Verlauf.h"

#include <QHash>
#include <QObject>

#include <optional>

class VerlaufDaten;

// The collapsible change history of one record: nothing is asked of the data source until
// the card is first opened; closing keeps the entries. A new version stamp of the record
// forgets them while closed and reloads them while open (the old rows stay until the answer).
class VerlaufKarteModell : public QObject {
    Q_OBJECT
public:
    static constexpr int grenze = 50;
    static constexpr int erstAnzahl = 5;

    VerlaufKarteModell(VerlaufZiel ziel, QHash<QUuid, QString> namen, std::optional<QString> stand, VerlaufDaten& daten,
                       const Katalog& katalog, QObject* eltern = nullptr);

    // Nothing when the catalog has no history section: the card is not drawn.
    const std::optional<VerlaufText>& text() const { return m_text; }
    bool offen() const { return m_offen; }
    const std::optional<QList<VerlaufEintrag>>& eintraege() const { return m_eintraege; }
    const std::optional<QString>& fehler() const { return m_fehler; }
    bool alle() const { return m_alle; }
    // The entries drawn: the first five until the agent asks for all.
    QList<VerlaufEintrag> gezeigt() const;
    // "12 weitere …" for the rest; empty when there is no rest.
    QString mehrText() const;

    // Names for ids in changes; shown at the next drawing, no load.
    void setzeNamen(const QHash<QUuid, QString>& namen);
    void umschalten();
    void allesZeigen();
    void setzeStand(const std::optional<QString>& stand);
    void laden();

signals:
    void geaendert();

private:
    VerlaufZiel m_ziel;
    std::optional<QString> m_stand;
    VerlaufDaten& m_daten;
    const Katalog& m_katalog;
    std::optional<VerlaufText> m_text;
    bool m_offen = false;
    std::optional<QList<VerlaufEintrag>> m_eintraege;
    std::optional<QString> m_fehler;
    bool m_alle = false;
    AufgabenBereich m_oeffnen{this};
    AufgabenBereich m_aufgaben{this};
};
