#pragma once

#include "daten/ExposeDaten.h"
#include "design/Zustandsknopf.h"
#include "kern/Aufgaben.h"
#include "kern/PrivateDatei.h"
#include "model/Objekt.h"

#include <QDateTime>
#include <QObject>

#include <optional>

class Katalog;
class Uhr;

// The exposé sheet's view model for one listing: the layout choice, the render request with
// its timed progress text, and the finished PDF written to a private file. The request runs in
// the application's scope, so closing the sheet does not stop it; its answer reaches the model
// only while it lives. The model holds its latest file only: a newer result replaces (and so
// removes) the earlier one, and the file goes with the model.
class ExposeBlattModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        ExposeDaten& daten;
        const Katalog& katalog;
        Uhr& uhr;
        AufgabenBereich& aktionen;
    };
    ExposeBlattModell(Teile teile, Objekt objekt, QObject* eltern = nullptr);

    // The trimmed title, else the one-line address, else "Objekt ohne Titel".
    QString titel() const;
    const QList<ExposeVariante>& varianten() const { return m_varianten; }
    const std::optional<ExposeVariante>& auswahl() const { return m_auswahl; }
    // The content came on screen: the preselected variant while nothing is chosen.
    void vorwaehlen();
    // A row press; refused while a request runs.
    void waehlen(const ExposeVariante& variante);
    bool gewaehlt(const ExposeVariante& variante) const { return m_auswahl && *m_auswahl == variante; }

    const Knopfzustand& knopf() const { return m_knopf; }
    // The button state shown at `jetzt`: while working, the progress text of the seconds since
    // the start.
    Knopfzustand knopfAnzeige(const QDateTime& jetzt) const;
    bool kannErstellen() const { return m_auswahl.has_value() && !m_knopf.laeuft(); }
    const std::optional<QString>& meldung() const { return m_meldung; }
    const std::optional<QDateTime>& gestartet() const { return m_gestartet; }

    const std::optional<ExposeErgebnis>& ergebnis() const { return m_ergebnis; }
    const std::optional<PrivateDatei>& datei() const { return m_datei; }
    bool ergebnisZeigen() const { return m_ergebnis.has_value() && m_datei.has_value(); }
    // The pill over the preview: "<layout> · <map label>" and its symbol.
    QString pillenText() const;
    QString pillenSymbol() const;

    void erstellen();
    // The toolbar's "Layout": back to the choice; the file stays.
    void zurueck();

    // The symbol of a variant's row.
    static QString symbol(const QString& variante);
    static constexpr std::chrono::milliseconds fertigPause{350};

signals:
    void geaendert();
    // The result screen is to come on (true) or go (false).
    void ergebnisGeaendert(bool zeigen);

private:
    void fehlschlagen(const QString& satz);

    ExposeDaten& m_daten;
    Uhr& m_uhr;
    AufgabenBereich& m_aktionen;
    Objekt m_objekt;
    QList<ExposeVariante> m_varianten;
    std::optional<ExposeVariante> m_vorgabe;
    std::optional<ExposeVariante> m_auswahl;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<ExposeErgebnis> m_ergebnis;
    std::optional<PrivateDatei> m_datei;
    std::optional<QString> m_meldung;
    std::optional<QDateTime> m_gestartet;
    AufgabenBereich m_aufgaben{this};
};
