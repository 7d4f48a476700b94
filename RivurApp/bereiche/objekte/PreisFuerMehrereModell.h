#pragma once

#include "kern/Aufgaben.h"
#include "model/Objekt.h"

#include <QObject>

#include <functional>

class Katalog;
class ObjekteDaten;

// The bulk price sheet's state: the typed price, its check and confirmation text, and the run
// that writes it into each listing one after another under the listing's version. A saved
// listing is handed to `ersetzen` at once; failures are counted into `meldung`.
class PreisFuerMehrereModell : public QObject {
    Q_OBJECT
public:
    PreisFuerMehrereModell(QList<Objekt> objekte, ObjekteDaten& daten, const Katalog& katalog,
                           std::function<void(Objekt)> ersetzen, QObject* eltern = nullptr);

    const QString& eingabe() const { return m_eingabe; }
    void setzeEingabe(const QString& text);
    // The cleaned input ("350.000 €" → "350000").
    QString bereinigt() const;
    bool gueltig() const;
    // "Das ist keine Zahl." while the input is not empty and not a number.
    QString eingabeFehler() const;
    QString hinweis() const;
    QString preisText() const;
    // "Preis für <n> Objekte ändern?" and its message, for the confirmation.
    QString frageTitel() const;
    QString frageText() const;
    bool arbeitet() const { return m_arbeitet; }
    const QString& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }

    void speichern();

signals:
    void geaendert();
    void fehlgeschlagen();  // each run with failures: the sheet shakes
    void fertig();          // every listing saved

private:
    QList<Objekt> m_objekte;
    ObjekteDaten& m_daten;
    const Katalog& m_katalog;
    std::function<void(Objekt)> m_ersetzen;
    QString m_eingabe;
    bool m_arbeitet = false;
    QString m_meldung;
    int m_fehlerZaehler = 0;
    AufgabenBereich m_aufgaben;  // not bound: a started run finishes when the sheet goes
};
