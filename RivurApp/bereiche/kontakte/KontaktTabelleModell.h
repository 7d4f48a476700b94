#pragma once

#include "daten/KontakteDaten.h"
#include "daten/KontakteMehrfachDaten.h"
#include "kern/Aufgaben.h"
#include "kern/LeereZuletzt.h"
#include "modell/SortFolge.h"
#include "kern/Uhr.h"
#include "katalog/KatalogObjekt.h"
#include "modell/SchluesselListe.h"
#include "modell/TabellenSortierung.h"
#include "zustand/KontakteModell.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

class Navigation;

// One contact as the table sorts it: the keys of its columns, read once.
struct KontaktTabellenZeile {
    QUuid id;
    QString name;
    QString artText;
    std::optional<QString> email;
    std::optional<QString> telefon;
    QString schlagworte;  // joined with ", "
    std::optional<QDateTime> wiedervorlage;
    QDateTime geaendert;

    static KontaktTabellenZeile aus(const Kontakt& kontakt, const QList<KatalogEintrag>& arten);
    bool operator==(const KontaktTabellenZeile&) const = default;
};

struct KontaktTabellenAnzeige {
    QStringList spalten;
    bool faellig = false;  // the follow-up is at or before the moment the texts were made
};

// The table's rows: seven columns, sorted in the model with empty values last in both
// directions (comparators chained, stable, ties keep the contacts' order; see
// TabellenSortierung). Rows are reconciled by id.
class KontaktTabellenZeilen
    : public SchluesselListe<KontaktTabellenZeile, KontaktTabellenAnzeige, QAbstractTableModel> {
    Q_OBJECT
public:
    enum Spalte { name, art, email, telefon, schlagworte, wiedervorlage, geaendert, spaltenAnzahl };
    enum Rolle { IdRolle = Qt::UserRole + 1, FaelligRolle };

    KontaktTabellenZeilen(std::function<QDateTime()> jetzt, QObject* eltern = nullptr);

    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    // A header click: that column's comparator goes first; again flips its direction.
    void sort(int spalte, Qt::SortOrder order) override;

    // The rows in the given order (already filtered); sorted here.
    void setzen(QList<KontaktTabellenZeile> zeilen);
    // The relative dates and the due colour are made again against the clock.
    void jetztErneuern() { anzeigenErneuern(); }

    QList<QUuid> ids() const { return schluesselListe(); }
    static LeereZuletzt<KontaktTabellenZeile> vergleicher(Spalte spalte, Sortierung order);
    const QList<LeereZuletzt<KontaktTabellenZeile>>& sortierung() const { return m_folge.vergleicher(); }
    // The column that decides the order and its direction.
    Spalte ersteSpalte() const { return m_folge.spalten().first(); }
    // Back to the start: name ascending.
    void sortierungZuruecksetzen();

private:
    // `nurOrdnung`: the rows are the same, only the sort order changed.
    void aufbauen(bool nurOrdnung = false);
    KontaktTabellenAnzeige anzeigen(const KontaktTabellenZeile& zeile) const;

    std::function<QDateTime()> m_jetzt;
    QList<KontaktTabellenZeile> m_alle;  // in the contacts' order
    std::vector<int> m_reihe;            // the shown order, as places in m_alle
    TabellenSortierung m_sortierer;      // over m_alle
    SortFolge<KontaktTabellenZeile, Spalte> m_folge{&vergleicher, name, Sortierung::vorwaerts};
};

// One entry of the table's context menu.
struct KontaktMenuEintrag {
    enum class Art { neu, oeffnen, email, telefon, trenner, kontaktart, loeschen };
    Art art;
    QString text;
    bool operator==(const KontaktMenuEintrag&) const = default;
};

// The contact table's view model: search text and kind filter over the shared contacts
// model, the selection, the subtitle, the context menu and the bulk kind change and deletion.
class KontaktTabelleModell : public QObject {
    Q_OBJECT
public:
    enum class Inhalt { tabelle, laedt, keine, passtNicht, fehler };

    KontaktTabelleModell(KontakteModell& kontakte, KontakteDaten& daten, KontakteMehrfachDaten& mehrfach,
                         Navigation& navigation, QList<KatalogEintrag> arten, Uhr& uhr, QObject* eltern = nullptr);

    KontaktTabellenZeilen& zeilen() { return m_zeilen; }
    const QList<KatalogEintrag>& arten() const { return m_arten; }
    Inhalt inhalt() const;
    QString fehlerText() const { return m_kontakte.laden().meldung(); }

    const QString& suche() const { return m_suche; }
    void setzeSuche(const QString& text);
    const std::optional<QString>& art() const { return m_art; }
    void setzeArt(std::optional<QString> art);
    // "Käufer (3)": the label and the count of all contacts of that kind, whatever is searched.
    QString artEintrag(const KatalogEintrag& eintrag) const;

    // The selected ids in the order they were chosen; ids that left the list stay until the
    // next search, filter or answered bulk action.
    const QList<QUuid>& auswahl() const { return m_auswahl; }
    void setzeAuswahl(QList<QUuid> ids);

    // "1 Kontakt", "<n> Kontakte"; from two selected "<k> von <n> Kontakte gewählt".
    QString untertitel() const;
    // "1 Kontakt löschen?" or "<n> Kontakte löschen?" for the selection.
    QString loeschenTitel() const;

    // The ids a context menu at a row acts on: the selection when the row is in it, else the row.
    QList<QUuid> menuIds(const QUuid& zeile) const;
    // The context menu for those ids (empty: beside the rows).
    QList<KontaktMenuEintrag> menu(const QList<QUuid>& ids) const;
    // The address "E-Mail schreiben" opens, nothing when the contact has no plain address.
    std::optional<QUrl> mailAdresse(const QUuid& id) const;
    // The trimmed phone number, nothing when blank.
    std::optional<QString> telefon(const QUuid& id) const;

    // Shows the first of the ids' contact (Return, double click, "Öffnen").
    void oeffnen(const QList<QUuid>& ids);
    // The bulk actions for the ids' contacts present in the model, in its order.
    void artSetzen(const QList<QUuid>& ids, const QString& wert);
    void loeschen();

    const std::optional<QString>& rueckmeldung() const { return m_rueckmeldung; }
    void rueckmeldungSchliessen() { setzeRueckmeldung(std::nullopt); }

    // The error card's retry.
    void neuLaden();
    // A new table: search, filter, sort order and selection start afresh.
    void zuruecksetzen();

signals:
    void inhaltGeaendert();
    void auswahlGeaendert();
    void sucheGeaendert();
    void artGeaendert();
    void rueckmeldungGeaendert();

private:
    using Aktion = std::function<QCoro::Task<MehrfachErgebnis>(KontakteMehrfachDaten&, QList<QUuid>, Abbruch)>;
    void ausfuehren(const QList<QUuid>& ids, Aktion aktion);
    void aufbauen();
    void beschneiden();
    void setzeRueckmeldung(std::optional<QString> text);

    KontakteModell& m_kontakte;
    KontakteDaten& m_daten;
    KontakteMehrfachDaten& m_mehrfach;
    Navigation& m_navigation;
    QList<KatalogEintrag> m_arten;
    KontaktTabellenZeilen m_zeilen;
    QString m_suche;
    std::optional<QString> m_art;
    QList<QUuid> m_auswahl;
    std::optional<QString> m_rueckmeldung;
    AufgabenBereich m_aufgaben{this};
};
