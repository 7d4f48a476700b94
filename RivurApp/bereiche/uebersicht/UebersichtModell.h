#pragma once

#include "daten/AnfragenDaten.h"
#include "daten/MitteilungsDaten.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "model/Anfrage.h"
#include "model/Objekt.h"
#include "model/Termin.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

class AnfragenModell;
class MitteilungenModell;
class Navigation;
class ObjekteModell;
class Katalog;

// The overview: the agent's day computed from the shared stores on every reading (no figure is
// kept), the ways into the areas, and the reload of listings, inquiries and notifications. It
// starts no load of its own when shown.
class UebersichtModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        ObjekteModell& objekte;
        AnfragenModell& anfragen;
        MitteilungenModell& mitteilungen;
        Navigation& navigation;
        AnfragenDaten& anfragenDaten;
        MitteilungsDaten& mitteilungsDaten;
        const Katalog& katalog;
        Uhr& uhr;
        // Where the reloads run: they outlive the screen that started them.
        AufgabenBereich& aufgaben;
    };

    // The stock figures and the appointments of the next seven days.
    struct Zahlen {
        int online = 0;
        int bestand = 0;  // every listing of the main list, whatever its state
        int entwuerfe = 0;
        int offMarket = 0;
        int termine = 0;  // beginning before now plus 7 × 24 hours
        friend bool operator==(const Zahlen&, const Zahlen&) = default;
    };
    static Zahlen zahlen(const QList<Objekt>& liste, const QList<Termin>& termine, const QDateTime& jetzt);

    // With `kompakt` the inquiries open inside the contacts section.
    UebersichtModell(Teile teile, bool kompakt, QObject* eltern = nullptr);

    Zahlen zahlen() const;
    // Listings not loaded yet or loading: the parts show placeholders and no figures.
    bool laedt() const;
    // The sentence of the error card: the listings failed and none are held.
    std::optional<QString> fehler() const;

    // Today as "Montag, 3. März".
    QString datum() const;
    // "Objekt" for exactly one, else "Objekte".
    static QString einheit(int online);
    // "Bestand wird geladen", or "von 12 im Bestand, 3 im Entwurf".
    QString bestandZeile() const;

    int ungelesen() const;
    // "Neue Anfrage" for one, else "5 neue Anfragen".
    static QString anfragenTitel(int ungelesen);
    // The first three unread inquiries in list order (newest first).
    QList<Anfrage> ungeleseneZeilen() const;
    // The asked-about listing's trimmed title, else its address, else "Objekt ohne Titel"; none
    // when the listing is not loaded.
    std::optional<QString> objektTitel(const Anfrage& anfrage) const;

    // The first six listings of the main list, the first four next appointments.
    QList<Objekt> zuletzt() const;
    QList<Termin> naechste() const;
    // The line of an empty appointments card.
    QString termineLeer() const;

    // The valuation tile's texts from the catalog; empty when there are none.
    QString bewertungTitel() const;
    QString bewertungBeschreibung() const;

    Uhr& uhr() const { return m_teile.uhr; }

    // Where the parts lead.
    void bestandOeffnen();
    void bewertungOeffnen();
    // The inquiries section, with that inquiry selected (none: the selection cleared).
    void anfrageOeffnen(std::optional<QUuid> id);
    // A listing's detail in the listings section (any earlier path replaced).
    void objektOeffnen(const QUuid& id);

    // Listings with appointments, inquiries and notifications at once; each store keeps its own
    // failure. Ends when all three have ended.
    QCoro::Task<void> aktualisieren(Abbruch abbruch);
    void aktualisierenStarten();
    // The error card's retry: the listings again.
    void erneut();

signals:
    // Any of the shown stores changed.
    void geaendert();

private:
    QString katalogText(QStringView pfad) const;
    static QCoro::Task<void> laden(Teile teile, Abbruch abbruch);

    Teile m_teile;
    bool m_kompakt;
};
