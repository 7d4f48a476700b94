#pragma once

#include "daten/KontakteDaten.h"
#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "model/Kontakt.h"
#include "modell/Ladestand.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

#include <optional>

// The one store of the active office's contacts: the list every contact screen shows, its load
// state, and the one way to create, change and delete a single contact so that the list stays
// current without a reload. The data source is handed in on every call.
class KontakteModell : public QObject {
    Q_OBJECT
public:
    explicit KontakteModell(QObject* eltern = nullptr);

    const QList<Kontakt>& liste() const { return m_liste; }
    const Ladestand& laden() const { return m_laden; }

    // Replaces the list by the data source's answer; "laedt" only while the list is empty; a
    // failure keeps the list and is stored in `laden`, never thrown (a cancellation is). Only
    // the newest load's answer is applied.
    QCoro::Task<void> ladenAusfuehren(KontakteDaten& daten, Abbruch abbruch = {});
    // First load only: when never loaded, starts a load in the model's own task (the caller's
    // token ends only the wait for it); otherwise returns at once.
    QCoro::Task<void> neuLaden(KontakteDaten& daten, Abbruch abbruch = {});

    // Single contacts; each passes the data source's error on and then leaves the list as it was.
    // The created contact goes to the front.
    QCoro::Task<Kontakt> anlegen(KontaktEingabe eingabe, KontakteDaten& daten, Abbruch abbruch = {});
    // The stored contact replaces the first one with its id in place; one no longer listed is
    // returned but not added.
    QCoro::Task<Kontakt> aendern(QUuid id, KontaktEingabe eingabe, KontakteDaten& daten, Abbruch abbruch = {});
    // Every entry with the id leaves the list.
    QCoro::Task<void> loeschen(QUuid id, KontakteDaten& daten, Abbruch abbruch = {});
    // A contact stored elsewhere: replaces the first with its id, else goes to the front.
    void uebernehmen(const Kontakt& kontakt);

    std::optional<Kontakt> kontakt(const QUuid& id) const;
    // The contacts of the kind (exact; all without one) whose search text holds the search text
    // trimmed and lower-cased, in the list's order.
    QList<Kontakt> gefiltert(const QString& suche, const std::optional<QString>& art) const;
    // The same as indexes into `liste`.
    QList<int> gefiltertePlaetze(const QString& suche, const std::optional<QString>& art) const;
    // The contacts whose follow-up is set and not later than `bis`, earliest first (stable).
    QList<Kontakt> faellig(const QDateTime& bis) const;
    QList<Kontakt> mitArt(const QString& art) const;
    int anzahlMitArt(const QString& art) const;

    // A contact's search text: name, then e-mail, phone and notes where set, then every tag,
    // joined by one blank and lower-cased.
    static QString suchtext(const Kontakt& kontakt);
    // The search text as compared: trimmed of white space and line breaks, lower-cased.
    static QString suchbegriff(const QString& suche);
    // The prepared search texts of `liste`, index by index (made once per change of the list).
    const QStringList& suchtexte() const;

    // Reset of the application state: empty list, never loaded; answers of earlier loads are dropped.
    void zuruecksetzen();

signals:
    void listeGeaendert();
    void ladenGeaendert();

private:
    void setzeListe(QList<Kontakt> neu);
    void setzeLaden(Ladestand neu);

    QList<Kontakt> m_liste;
    Ladestand m_laden = Ladestand::nochNicht();
    quint64 m_generation = 0;
    mutable std::optional<QStringList> m_suchtexte;
    AufgabenBereich m_aufgaben{this};
};
