#pragma once

#include "daten/ObjekteDaten.h"
#include "design/Zustandsknopf.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "kiimport/ImportSaetze.h"

#include <QObject>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>
#include <utility>

class ImportModell;
class Katalog;

// The review of an import that needs checks: the fields the AI read, the open questions,
// blockers and notes, and the creation of the listing from the read fields.
class ImportPruefenModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        ImportJob job;
        ObjekteDaten& objekte;
        const Katalog& katalog;
        Uhr& uhr;
        ImportModell& importe;
        // Called once the listing exists, with its id.
        std::function<void(QUuid)> angelegt;
    };

    // The keys the card shows, in order; "adresse" stands for the composed address row.
    static const QStringList& anzeigeFelder();
    static const QStringList& adressFelder();
    static constexpr std::chrono::milliseconds pause{450};

    ImportPruefenModell(Teile teile, AufgabenBereich& bereich, QObject* eltern = nullptr);

    const ImportJob& job() const { return m_teile.job; }
    QList<std::pair<QString, QString>> zeilen() const;
    // Fields that are none of the shown or address keys.
    int restAnzahl() const;
    // "Dazu 1 weitere Angabe", "Dazu 4 weitere Angaben"; empty for none.
    QString restText() const;
    // No rows and no further fields.
    bool fastLeer() const;
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }

    void anlegen();
    // Drops the shown import (nothing while one runs); no data source is called.
    void verwerfen();

    static std::optional<std::pair<QString, QString>> zeile(const JSONWert::Objekt& felder, const QString& schluessel,
                                                            const Katalog& katalog);
    static std::optional<QString> wertText(const JSONWert& wert);
    // The listing an import's fields make: each as it stands, but a choice written as a label or
    // in another case ("wohnung") as the catalog's key, so every screen shows it by its label.
    static DatenPatch formular(const JSONWert::Objekt& felder, const Katalog& katalog);

signals:
    void knopfGeaendert();
    void meldungGeaendert();

private:
    void setzeKnopf(Knopfzustand k);
    void setzeMeldung(std::optional<QString> m);

    Teile m_teile;
    JSONWert::Objekt m_felder;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
    // The creation is not tied to the screen: it runs in the given scope.
    AufgabenBereich& m_aufgaben;
};
