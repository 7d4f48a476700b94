#pragma once

#include "daten/KontakteDaten.h"
#include "daten/KontakteMehrfachDaten.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "katalog/KatalogObjekt.h"
#include "modell/SchluesselListe.h"
#include "zustand/KontakteModell.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class Navigation;

// One row of the contact list: a section title or a contact inside its section's card.
struct KontaktZeilenEintrag {
    enum class Art : quint8 { abschnitt, kontakt };
    QUuid schluessel;  // the contact's id in "Alle Kontakte", derived ids elsewhere
    // Held by the view model's copy of the list the row was made for (or the placeholders).
    const Kontakt* kontakt = nullptr;
    Art art = Art::kontakt;
    bool hervorheben = false;
    bool erste = false, letzte = false;  // place in the card
    bool platzhalter = false;            // redacted while the first load runs
    // Of a section: its title, which follows from its id.
    QString titel() const;
    friend bool operator==(const KontaktZeilenEintrag& a, const KontaktZeilenEintrag& b) {
        return a.art == b.art && a.schluessel == b.schluessel && a.hervorheben == b.hervorheben && a.erste == b.erste &&
               a.letzte == b.letzte && a.platzhalter == b.platzhalter &&
               (a.kontakt == b.kontakt || (a.kontakt && b.kontakt && *a.kontakt == *b.kontakt));
    }
};

// What the rows model keeps per row: the record, held by the view model. A row that comes or
// goes (most rows, each keystroke of a search) writes or frees one pointer, and the records of a
// long list are not read to show them.
struct KontaktZeilenVerweis {
    static constexpr bool verweist = true;
    const KontaktZeilenEintrag* eintrag = nullptr;
    friend bool operator==(const KontaktZeilenVerweis& a, const KontaktZeilenVerweis& b) {
        return a.eintrag == b.eintrag || *a.eintrag == *b.eintrag;
    }
};

// Nothing is kept per row: initials and the kind's label are made from the shared contact when a
// row is drawn, so a row that goes (most rows, each keystroke of a search) frees nothing of its own.
struct KontaktZeilenAnzeige {};

// The rows of the list, keyed, changed by rows. Marks and the chosen contact are read from the
// view model when a row is drawn.
class KontaktZeilenModell : public SchluesselListe<KontaktZeilenVerweis, KontaktZeilenAnzeige> {
    Q_OBJECT
public:
    const KontaktZeilenEintrag& eintrag(int zeile) const { return *SchluesselListe::eintrag(zeile).eintrag; }
    KontaktZeilenModell(const QList<KatalogEintrag>& arten, std::function<std::optional<bool>(const QUuid&)> markierung,
                        std::function<bool(const QUuid&)> ausgewaehlt, std::function<QDateTime()> jetzt = {},
                        QObject* eltern = nullptr);
    QVariant data(const QModelIndex& index, int rolle) const override;

private:
    QList<KatalogEintrag> m_arten;
    std::function<std::optional<bool>(const QUuid&)> m_markierung;
    std::function<bool(const QUuid&)> m_ausgewaehlt;
    std::function<QDateTime()> m_jetzt;
};

// The contact list's view model: search text, kind filter, the due section, selection mode
// with its marks and the bulk actions over the shared contacts model.
class KontaktListeModell : public QObject {
    Q_OBJECT
public:
    enum class Inhalt { platzhalter, liste, leer, fehler };

    KontaktListeModell(KontakteModell& kontakte, KontakteDaten& daten, KontakteMehrfachDaten& mehrfach,
                       Navigation& navigation, QList<KatalogEintrag> arten, Uhr& uhr, QObject* eltern = nullptr);

    KontaktZeilenModell& zeilen() { return m_zeilen; }
    const QList<KatalogEintrag>& arten() const { return m_arten; }

    Inhalt inhalt() const { return m_inhalt; }
    // "Noch keine Kontakte. …" or "Kein Kontakt passt dazu."
    QString leerText() const;
    // The sentence of the error card.
    QString fehlerText() const { return m_kontakte.laden().meldung(); }

    const QString& suche() const { return m_suche; }
    void setzeSuche(const QString& text);
    const std::optional<QString>& art() const { return m_art; }
    void setzeArt(std::optional<QString> art);
    // The label of a kind value (the filter chip).
    QString artText(const QString& wert) const;
    // "Käufer (3)": the label and the count of the model's contacts of that kind.
    QString artEintrag(const KatalogEintrag& eintrag) const;

    // The chosen contact: the last id of the navigation's contact path.
    std::optional<QUuid> auswahl() const;
    void waehle(const QUuid& id);
    // A tap on a contact row: marks in selection mode, chooses otherwise.
    void zeileGetippt(int zeile);

    bool waehlen() const { return m_waehlen; }
    void setzeWaehlen(bool an);
    const QSet<QUuid>& markiert() const { return m_markiert; }
    void markieren(const QUuid& id);
    // "Keine" when every visible contact is marked (and there is one), else "Alle".
    QString alleOderKeineText() const;
    void alleOderKeine();
    // "Kontakte antippen", "1 gewählt", "n gewählt".
    QString leistenText() const;
    // "1 Kontakt löschen?" or "n Kontakte löschen?".
    QString loeschenTitel() const;
    static QString loeschenText() {
        return QStringLiteral(
            "Verknüpfungen mit Objekten gehen mit. In Terminen bleibt nur „Kontakt gelöscht“ stehen.");
    }

    bool arbeitet() const { return m_arbeitet; }
    const std::optional<QString>& rueckmeldung() const { return m_rueckmeldung; }
    void rueckmeldungSchliessen() { setzeRueckmeldung(std::nullopt); }

    // The bulk actions on the marked contacts present in the model, in its order; nothing
    // when none is left.
    void artSetzen(const QString& art);
    void schlagworteAendern(const QStringList& hinzufuegen, const QStringList& entfernen);
    void loeschen();

    // Reload of the model (refresh and the error card's retry).
    void neuLaden();
    // The first load of the contacts, when they were never loaded; the load goes on when the
    // list goes.
    void ersteLaden();

signals:
    void inhaltGeaendert();
    void sucheGeaendert();
    void artGeaendert();
    void waehlenGeaendert();
    void markiertGeaendert();
    void arbeitetGeaendert();
    void rueckmeldungGeaendert();

private:
    using Aktion = std::function<QCoro::Task<MehrfachErgebnis>(KontakteMehrfachDaten&, QList<Kontakt>, Abbruch)>;
    void ausfuehren(Aktion aktion);
    void aufbauen();
    struct Lager;
    // The rows of the contacts of the model, in its order, and of those with a follow-up, earliest
    // first: made once when the model's list changes, so that a keystroke only picks among them.
    // The store they replace goes to `voriges`, which the caller keeps until the rows are set.
    void vorbereiten(std::unique_ptr<Lager>& voriges);
    QList<QUuid> sichtbareIds() const;
    void setzeArbeitet(bool an);
    void setzeRueckmeldung(std::optional<QString> text);

    KontakteModell& m_kontakte;
    KontakteDaten& m_daten;
    KontakteMehrfachDaten& m_mehrfach;
    Navigation& m_navigation;
    QList<KatalogEintrag> m_arten;
    Uhr& m_uhr;
    KontaktZeilenModell m_zeilen;
    struct Vorgemerkt {
        QDateTime wann;
        KontaktZeilenEintrag zeile;  // its id derived when it is first due
        bool abgeleitet = false;
    };
    // What the rows point at for one list of the model: its contacts and their rows.
    struct Lager {
        explicit Lager(const QList<Kontakt>& kontakte) : liste(kontakte) {}
        const QList<Kontakt> liste;  // never changed, so its contacts stay where they are
        std::vector<KontaktZeilenEintrag> alle;
        QList<QUuid> alleIds;  // their ids, index by index
        std::vector<Vorgemerkt> vorgemerkt;
        // Whether every contact of the list has an id of its own (checked once per list), so that
        // rows of distinct contacts alone (no section of due ones, whose ids are derived from the
        // contacts' and could meet one that a server sent, and no title) need no table to drop
        // repeated ids.
        bool eindeutig = false;
    };
    std::unique_ptr<Lager> m_lager;
    bool m_vorbereitet = false;
    // The rows made by one build (the first and last of each section, the placeholders), at
    // places that do not move; the rows point at them until the next build is set.
    std::unique_ptr<std::deque<KontaktZeilenEintrag>> m_raender;
    Inhalt m_inhalt = Inhalt::platzhalter;
    QString m_suche;
    std::optional<QString> m_art;
    bool m_waehlen = false;
    QSet<QUuid> m_markiert;
    bool m_arbeitet = false;
    std::optional<QString> m_rueckmeldung;
    AufgabenBereich m_aufgaben{this};
};
