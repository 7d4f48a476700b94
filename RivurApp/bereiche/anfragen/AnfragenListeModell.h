#pragma once

#include "daten/AnfragenDaten.h"
#include "kern/Aufgaben.h"
#include "teile/AnfrageTexte.h"
#include "zustand/AnfragenModell.h"

#include <QAbstractListModel>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Navigation;
class ObjekteModell;

// What an inquiry row shows: the record and the labels the list resolved for it. Made once per
// change of the inquiries, listings or agents and shared by the rows of every filter.
struct AnfrageZeilenDaten {
    Anfrage anfrage;
    std::optional<QString> objektTitel;
    std::optional<QString> zustaendig;
    // The inquiry's texts as its row shows them, made the first time the row is measured or
    // drawn and kept while the inquiry stays as it is (an unchanged inquiry keeps its data).
    const AnfrageTexte& texte() const {
        if (!gezeigt) gezeigt = AnfrageTexte::aus(anfrage);
        return *gezeigt;
    }
    mutable std::optional<AnfrageTexte> gezeigt;
    friend bool operator==(const AnfrageZeilenDaten& a, const AnfrageZeilenDaten& b) {
        return a.anfrage == b.anfrage && a.objektTitel == b.objektTitel && a.zustaendig == b.zustaendig;
    }
};

// One row of the inquiries list: a section title or an inquiry inside its section's card. Small
// and without an allocation of its own, so that a filter change over thousands of inquiries
// stays cheap.
struct AnfrageZeilenEintrag {
    enum class Art { abschnitt, anfrage };
    // Of an inquiry row; held by the list's view model while the row is shown.
    const AnfrageZeilenDaten* daten = nullptr;
    QUuid titelID;  // a section title's fixed id
    QString titel;  // of a section
    bool hervorheben = false;
    bool erste = false, letzte = false;  // place in the card
    bool platzhalter = false;            // redacted while the first load runs

    Art art() const { return daten ? Art::anfrage : Art::abschnitt; }
    const Anfrage& anfrage() const { return daten->anfrage; }
    // The inquiry's id; the fixed id of a section title.
    const QUuid& schluessel() const { return daten ? daten->anfrage.id : titelID; }
    friend bool operator==(const AnfrageZeilenEintrag& a, const AnfrageZeilenEintrag& b) {
        return a.titelID == b.titelID && a.titel == b.titel && a.hervorheben == b.hervorheben && a.erste == b.erste &&
               a.letzte == b.letzte && a.platzhalter == b.platzhalter &&
               (a.daten == b.daten || (a.daten && b.daten && *a.daten == *b.daten));
    }
};

// The rows of the list, keyed, changed by rows, never reset. Nothing is made ahead for a row:
// the painter reads the record of the rows in view. The selection is read from the view model
// when a row is drawn.
class AnfrageZeilenModell : public QAbstractListModel {
    Q_OBJECT
public:
    AnfrageZeilenModell(std::function<bool(const QUuid&)> ausgewaehlt, bool pfeil, QObject* eltern = nullptr);
    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    // The clock the rows' accessible texts measure the age against (the list's view sets it).
    void setzeJetzt(std::function<QDateTime()> jetzt) { m_jetzt = std::move(jetzt); }

    int anzahl() const { return int(m_zeilen.size()); }
    const AnfrageZeilenEintrag& eintrag(int zeile) const { return m_zeilen[size_t(zeile)]; }
    bool gueltig(int zeile) const { return zeile >= 0 && zeile < anzahl(); }
    // The row of an id, -1 when it is not shown.
    int zeileVon(const QUuid& id) const;

    // The new rows matched with the shown ones by id (each id once): rows come and go by insert,
    // remove and move, a changed row emits `dataChanged`.
    void setzen(std::vector<AnfrageZeilenEintrag> neu);
    // All rows go, then the new ones come in one insertion: for a change that keeps few rows
    // in place, such as another filter.
    void ersetzen(std::vector<AnfrageZeilenEintrag> neu);
    // Every row repainted for the roles given (state kept beside the rows changed).
    void rollenGeaendert(const QList<int>& rollen);

private:
    std::vector<AnfrageZeilenEintrag> m_zeilen;
    std::function<QDateTime()> m_jetzt;
    std::function<bool(const QUuid&)> m_ausgewaehlt;
    bool m_pfeil;
};

// The inquiries list's view model over the shared inquiries model: the state filter and the
// responsibility, the sections (unread ones split off under "Alle"), the placeholder while the
// first load runs, and the choice of a row. With a selection (`mitAuswahl`) a row chooses the
// application's inquiry; embedded without one, it opens the inquiry in place (`geoeffnet`) and
// takes over an inquiry chosen elsewhere once.
class AnfragenListeModell : public QObject {
    Q_OBJECT
public:
    enum class Inhalt { platzhalter, liste, leer, fehler };
    using Filter = AnfragenModell::Filter;
    using Zustaendigkeit = AnfragenModell::Zustaendigkeit;
    static constexpr int platzhalterGrenze = 5;

    AnfragenListeModell(AnfragenModell& anfragen, AnfragenDaten& daten, ObjekteModell& objekte, Navigation& navigation,
                        bool mitAuswahl, QList<Anfrage> platzhalter, QObject* eltern = nullptr);

    AnfrageZeilenModell& zeilen() { return m_zeilen; }
    bool mitAuswahl() const { return m_mitAuswahl; }

    Inhalt inhalt() const { return m_inhalt; }
    // "Noch keine Anfragen" or "Keine Anfragen in dieser Ansicht", with their texts.
    QString leerTitel() const;
    QString leerText() const;
    QString fehlerText() const { return m_anfragen.laden().meldung(); }

    Filter filter() const { return m_filter; }
    void setzeFilter(Filter filter);
    const Zustaendigkeit& zustaendig() const { return m_zustaendig; }
    void setzeZustaendig(const Zustaendigkeit& zustaendig);
    static QString filterTitel(Filter filter);
    // The pill's count: the whole list's inquiries of that state, whatever the responsibility.
    int anzahl(Filter filter) const { return m_anfragen.anzahl(filter); }
    const QList<Makler>& makler() const { return m_anfragen.makler(); }
    // The menu's symbol: filled for any choice but "Alle Zuständigkeiten".
    QString zustaendigSymbol() const;

    // The listing label of a row: the trimmed title, else the address, else "Objekt ohne
    // Titel"; none when the listing is not known.
    static std::optional<QString> objektTitel(const ObjekteModell& objekte, const QUuid& objekt);

    std::optional<QUuid> auswahl() const;
    const std::optional<QUuid>& geoeffnet() const { return m_geoeffnet; }
    void oeffnen(const QUuid& id);
    void zeileGetippt(int zeile);
    // Embedded only, while the inquiries are open in the contacts section: an inquiry chosen in
    // the application state opens here, and the state's choice is cleared.
    void auswahlUebernehmen();
    // Leaves the opened inquiry (embedded mode).
    void schliessen();

    // The first load when never loaded (it goes on when the list goes), then the take-over.
    void ersteLaden();
    // A full load: the error card's retry.
    void neuLaden();
    // The refresh command: awaits the full load.
    QCoro::Task<void> aktualisieren(Abbruch abbruch = {});

signals:
    void inhaltGeaendert();
    void filterGeaendert();
    void zustaendigGeaendert();
    void anzahlenGeaendert();
    void maklerGeaendert();
    void geoeffnetGeaendert();

private:
    // The rows of this moment; `ersetzen` for a filter change.
    void aufbauen(bool ersetzen = false);
    void setzeGeoeffnet(std::optional<QUuid> id);
    const std::optional<QString>& titelVon(const QUuid& objekt) const;
    std::optional<QString> maklerVon(const std::optional<QUuid>& id) const;
    // The shared row data of the model's inquiries, in list order (made again after a change).
    const QList<std::shared_ptr<const AnfrageZeilenDaten>>& vorbereitet();

    AnfragenModell& m_anfragen;
    AnfragenDaten& m_daten;
    ObjekteModell& m_objekte;
    Navigation& m_navigation;
    bool m_mitAuswahl;
    // The placeholder rows' data.
    QList<std::shared_ptr<const AnfrageZeilenDaten>> m_platzhalter;
    AnfrageZeilenModell m_zeilen;
    Inhalt m_inhalt = Inhalt::platzhalter;
    Filter m_filter = Filter::alle;
    Zustaendigkeit m_zustaendig;
    std::optional<QUuid> m_geoeffnet;
    // The listing labels by listing id, made once per change of the listings; agent names by id.
    mutable QHash<QUuid, std::optional<QString>> m_titel;
    QHash<QUuid, QString> m_maklerNamen;
    QList<std::shared_ptr<const AnfrageZeilenDaten>> m_vorbereitet;
    // The data of the rows still shown while they are matched with the new ones.
    QList<std::shared_ptr<const AnfrageZeilenDaten>> m_vorbereitetVorher;
    bool m_vorbereitetGueltig = false;
    AufgabenBereich m_aufgaben{this};
};
