#pragma once

#include "kern/Aufgaben.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class Katalog;
class KontoEinstellungenDaten;

// The notification settings of the account sheet: one switch per kind the catalog lists, loaded
// each time the section appears and saved at each flip. A flip shows at once; flips go to the
// data source one after another in the order made, in the application's scope (they end when
// the sheet is gone). An answer is taken over with the flips still waiting laid over it; a
// failed flip puts back only its own switch.
class KontoMitteilungenModell : public QObject {
    Q_OBJECT
public:
    struct Zeile {
        QString schluessel, titel, hinweis;
        bool standard = false;
    };

    KontoMitteilungenModell(KontoEinstellungenDaten& daten, const Katalog& katalog, AufgabenBereich& aktionen,
                            QObject* eltern = nullptr);

    QString titel() const;
    const QList<Zeile>& zeilen() const { return m_zeilen; }
    // Nothing until the first answer: the switches are disabled then.
    bool geladen() const { return m_werte.has_value(); }
    bool an(const QString& schluessel) const;
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }

    void laden();
    void schalten(const QString& schluessel, bool an);

signals:
    void geaendert();

private:
    struct Wechsel {
        QString schluessel;
        bool an;
    };
    // Shared with the sending task, which may outlive the model.
    struct Versand {
        QList<Wechsel> wartend;  // the one being sent first
        bool laeuft = false;
    };
    void annehmen(QHash<QString, bool> gespeichert);
    void zurueck(const Wechsel& gescheitert, const QString& meldung);
    void senden();

    KontoEinstellungenDaten& m_daten;
    const Katalog& m_katalog;
    AufgabenBereich& m_aktionen;
    QList<Zeile> m_zeilen;
    std::optional<QHash<QString, bool>> m_werte;
    // What the data source stored last, as far as known.
    QHash<QString, bool> m_gespeichert;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    std::shared_ptr<Versand> m_versand = std::make_shared<Versand>();
    AufgabenBereich m_aufgaben{this};
};
