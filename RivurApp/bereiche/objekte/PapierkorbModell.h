#pragma once

#include "kern/Aufgaben.h"
#include "model/Objekt.h"
#include "modell/SchluesselListe.h"

#include <QObject>
#include <QUuid>

#include <optional>

class ObjekteModell;
class Uhr;

// What a trash row shows, made once when its listing arrives or changes.
struct PapierkorbAnzeige {
    QString name;
    QString geloescht;  // "Gelöscht vor …", empty without a deletion time
    QString bild;       // the first image path, empty without one
    QString aktionen;   // "Aktionen für <name>"
};

// The trash as rows, reconciled by id with the listings model's trash.
class PapierkorbZeilen : public SchluesselListe<Objekt, PapierkorbAnzeige> {
    Q_OBJECT
public:
    enum Rolle { IdRolle = Qt::UserRole + 1, GeloeschtRolle, BildRolle, ArbeitetRolle, AktionenRolle };

    PapierkorbZeilen(Anzeigen anzeigen, QObject* eltern = nullptr);
    QVariant data(const QModelIndex& index, int rolle) const override;
    void setzeArbeitet(std::optional<QUuid> id);

private:
    std::optional<QUuid> m_arbeitet;
};

// The trash sheet's state: the listing under the final-delete question, the one busy marker,
// the last failure's sentence and a success counter. The list itself is the listings model's
// trash; it changes only through the model's restore and final delete.
class PapierkorbModell : public QObject {
    Q_OBJECT
public:
    PapierkorbModell(ObjekteModell& modell, Uhr& uhr, QObject* eltern = nullptr);

    const QList<Objekt>& objekte() const;
    PapierkorbZeilen& zeilen() { return m_zeilen; }
    // "Gelöscht vor …", empty without a deletion time.
    QString geloeschtText(const Objekt& objekt) const;
    const std::optional<Objekt>& endgueltigFragen() const { return m_frage; }
    void fragen(std::optional<Objekt> objekt);
    // "„<name>“ wird mit Bildern und Unterlagen gelöscht. …"
    static QString frageText(const Objekt& objekt);
    const std::optional<QUuid>& arbeitet() const { return m_arbeitet; }
    const QString& meldung() const { return m_meldung; }
    int erledigt() const { return m_erledigt; }

    void wiederherstellen(const Objekt& objekt);
    void endgueltigLoeschen(const Objekt& objekt);

signals:
    void geaendert();
    void gelungen();  // each success: the success feedback

private:
    template <class F>
    void ausfuehren(const Objekt& objekt, F schritt);

    ObjekteModell& m_modell;
    Uhr& m_uhr;
    PapierkorbZeilen m_zeilen;
    std::optional<Objekt> m_frage;
    std::optional<QUuid> m_arbeitet;
    QString m_meldung;
    int m_erledigt = 0;
    AufgabenBereich m_aufgaben{this};
};
