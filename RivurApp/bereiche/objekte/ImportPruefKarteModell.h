#pragma once

#include "katalog/Katalog.h"
#include "kern/Abbruch.h"
#include "model/Objekt.h"

#include <QObject>
#include <QCoro/QCoroTask>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class AufgabenBereich;
class ObjekteDaten;

// The review card of doubtful fields an AI import left in a listing (`Objekt::importOffen`): each
// entry is settled by taking a reading, confirming the value in place or dismissing it, and is
// then recorded in the listing's review object "importPruefung" under "erledigt". Saves go out
// strictly one after another, each with the version stamp the previous save returned; the chain
// runs in a scope that outlives the card and drops its results once the card is gone.
class ImportPruefKarteModell : public QObject {
    Q_OBJECT
public:
    using Eintrag = Objekt::ImportPruefEintrag;
    struct Teile {
        ObjekteDaten& objekte;
        AufgabenBereich& aufgaben;
        // Takes each listing a save returned.
        std::function<void(const Objekt&)> gespeichert;
    };

    ImportPruefKarteModell(Teile teile, Objekt objekt, QObject* eltern = nullptr);
    ~ImportPruefKarteModell() override;

    void setzeObjekt(Objekt objekt);
    const Objekt& objekt() const;

    // The listing's open entries without those being settled.
    QList<Eintrag> offen() const;
    // The entries shown: all when expanded, else the first `zuerst`.
    QList<Eintrag> gezeigt() const;
    // The catalog has the section and something is open.
    bool sichtbar() const;
    QString titel() const;
    // The expand or collapse button's text, empty when the button is not shown.
    QString umschaltText() const;
    bool alle() const { return m_alle; }
    void umschalten();
    const std::optional<QString>& meldung() const { return m_meldung; }
    int erledigtZaehler() const { return m_erledigtZaehler; }

    // What one row shows.
    std::optional<JSONWert> aktuellerWert(const Eintrag& e) const;
    bool gefuellt(const Eintrag& e) const;
    QString standText(const Eintrag& e) const;

    // Settles the entry, with a reading's value or without.
    void erledigen(const Eintrag& e, std::optional<JSONWert> wert = std::nullopt);
    // The newer of the listing shown and the one the last save returned.
    Objekt aktuellesObjekt() const;

    // The text of a key of the catalog's section, empty when missing.
    static QString text(const QString& schluessel);
    // The title of a field key: its catalog field, else the section's own titles.
    static QString feldTitel(const QString& feld);
    static bool istLeer(const std::optional<JSONWert>& wert);
    static QString klartext(const JSONWert& wert);
    static QString anzeige(const JSONWert& wert, const Eintrag& e);

signals:
    void geaendert();

private:
    struct Kette;
    static QCoro::Task<void> abarbeiten(std::shared_ptr<Kette> kette, ObjekteDaten* objekte, Abbruch abbruch);
    void fertig(const QString& schluessel, std::optional<Objekt> neu, std::optional<QString> meldung);

    Teile m_teile;
    std::shared_ptr<Kette> m_kette;
    QSet<QString> m_unterwegs;
    bool m_alle = false;
    std::optional<QString> m_meldung;
    int m_erledigtZaehler = 0;
};
