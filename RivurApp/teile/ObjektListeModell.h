#pragma once

#include "kern/Aufgaben.h"
#include "model/Objekt.h"
#include "modell/SchluesselListe.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <functional>
#include <optional>

class ObjekteDaten;

// Which listings the list and the table show, by the derived state of a listing.
enum class ObjektFilter { alle, online, entwurf, archiv };
QString titel(ObjektFilter filter);

// The bulk actions of the list and the table: one price for all, archive, delete.
enum class Mehrfach { preis, archivieren, loeschen };
bool passt(ObjektFilter filter, Objekt::Stand stand);

// A listing's display name: the trimmed title, else the address, else "Objekt ohne Titel".
QString anzeigeName(const Objekt& objekt);
// Living area and rooms, each left out when absent, joined by " · ".
QString faktenZeile(const Objekt& objekt);

// What a row of the list shows, made once per change of its listing.
struct ObjektZeileAnzeige {
    QString name;
    std::optional<QString> adresse;
    QString preis;
    QString fakten;
    QString bild;  // the first image path, empty without one
    QString zugaenglich;
    bool operator==(const ObjektZeileAnzeige&) const = default;

    static ObjektZeileAnzeige aus(const Objekt& objekt);
    // The values of a new version of `alt`: only those whose members changed are made again.
    static ObjektZeileAnzeige nachgefuehrt(const Objekt& neu, const Objekt& alt, const ObjektZeileAnzeige& vorher);
};

// The visible listings as rows. The filter is applied when the listings are set and when it
// changes; the order is the order handed in. Rows are reconciled by id (insert, remove, move,
// dataChanged), never reset.
class ObjektZeilenModell : public SchluesselListe<Objekt, ObjektZeileAnzeige> {
    Q_OBJECT
public:
    enum Rolle {
        IdRolle = Qt::UserRole + 1,
        AdresseRolle,
        PreisRolle,
        FaktenRolle,
        StandRolle,
        BildRolle,
        AusgewaehltRolle,
        MarkierungRolle,  // absent outside the selection mode, else whether the row is marked
    };

    explicit ObjektZeilenModell(QObject* eltern = nullptr);

    QVariant data(const QModelIndex& index, int rolle) const override;

    // The listings handed in are copied (a shared copy of another model's list would make that
    // list copy itself at its next change).
    void setzen(QList<Objekt> objekte);
    // One listing replaces its old copy and goes to the front; other rows stay untouched.
    void vorneErsetzen(const Objekt& objekt);
    void setzeFilter(ObjektFilter filter);
    // Redraws the selection and marking of the rows whose choice or mark changed (every row when
    // the selection mode starts or ends).
    void markierungenGeaendert(std::optional<QUuid> auswahl, bool waehlen, QSet<QUuid> markiert);
    // The price line of a row (a development sold unit by unit counts its units); without it
    // the listing's own price. `preiseErneuern` redraws the lines after the units changed.
    void setzePreisZeile(std::function<QString(const Objekt&)> preisZeile);
    void preiseErneuern();

    const QList<Objekt>& alle() const { return m_alle; }
    QList<const Objekt*> sichtbar() const;
    const Objekt* objekt(int zeile) const { return gueltig(zeile) ? &eintrag(zeile) : nullptr; }

private:
    void neuFiltern();

    QList<Objekt> m_alle;
    ObjektFilter m_filter = ObjektFilter::alle;
    std::optional<QUuid> m_auswahl;
    bool m_waehlen = false;
    QSet<QUuid> m_markiert;
    std::function<QString(const Objekt&)> m_preisZeile;
};

// The view model of the listings list: load state, filter, the chosen listing and the
// selection mode with its marks.
class ObjektListeModell : public QObject {
    Q_OBJECT
public:
    enum class Laden { nochNicht, laedt, fertig, fehler };

    ObjektListeModell(ObjekteDaten& daten, QObject* eltern = nullptr);

    ObjektZeilenModell& zeilen() { return m_zeilen; }
    Laden ladeStand() const { return m_laden; }
    const QString& meldung() const { return m_meldung; }
    ObjektFilter filter() const { return m_filter; }
    bool waehlen() const { return m_waehlen; }
    const QSet<QUuid>& markiert() const { return m_markiert; }
    std::optional<QUuid> auswahl() const { return m_auswahl; }

    // "Objekte antippen", "1 gewählt", "<n> gewählt".
    QString zaehlText() const;
    // "Keine" when every visible listing is marked (and some are visible), else "Alle".
    QString alleOderKeineText() const;
    QList<QUuid> sichtbareIds() const;
    // The marked listings in the order of the list; marks without a listing are skipped.
    QList<Objekt> gewaehlteObjekte() const;
    bool leer() const { return m_zeilen.alle().isEmpty(); }
    // The text of the empty state for the current filter.
    QString leerText() const;
    // The number of listings in the trash; its entry shows under the archive filter only.
    int papierkorbAnzahl() const { return m_papierkorb; }
    void setzePapierkorbAnzahl(int anzahl);
    bool zeigtPapierkorb() const;
    // "Papierkorb, <n> Objekte"
    QString papierkorbBeschriftung() const;

    void laden();
    // Where another model holds the listings: it sets the state, and loads when asked to.
    void setzeLadeStand(Laden stand, QString meldung = {}) { setzeLaden(stand, std::move(meldung)); }
    void setzeNeuLaden(std::function<void()> neuLaden) { m_neuLaden = std::move(neuLaden); }
    void setzeObjekte(QList<Objekt> objekte);
    // A saved listing replaces its old copy and moves to the front of the list.
    void ersetzen(const Objekt& objekt);
    void setzeFilter(ObjektFilter filter);
    void setzeAuswahl(std::optional<QUuid> id);
    void setzeWaehlen(bool an);
    void markierungUmschalten(QUuid id);
    void alleOderKeine(const QList<QUuid>& ids);
    void auswahlBeenden();
    // A click on a row: marks it in the selection mode, else chooses it.
    void zeileGeklickt(int zeile);

signals:
    void ladeStandGeaendert();
    void objekteGeaendert();
    void filterGeaendert();
    void auswahlGeaendert();
    void waehlenGeaendert();
    void markiertGeaendert();
    void papierkorbGeaendert();

private:
    void setzeLaden(Laden stand, QString meldung = {});
    void markierungenZeigen();
    void setzeMarkiert(QSet<QUuid> markiert);

    ObjekteDaten& m_daten;
    ObjektZeilenModell m_zeilen;
    Laden m_laden = Laden::nochNicht;
    QString m_meldung;
    ObjektFilter m_filter = ObjektFilter::alle;
    std::optional<QUuid> m_auswahl;
    bool m_waehlen = false;
    QSet<QUuid> m_markiert;
    int m_papierkorb = 0;
    quint64 m_generation = 0;
    std::function<void()> m_neuLaden;
    AufgabenBereich m_aufgaben{this};
};
