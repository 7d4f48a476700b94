#pragma once

#include "design/Farbe.h"
#include "design/Zustandsknopf.h"
#include "formular/FormularWerte.h"
#include "kern/Aufgaben.h"
#include "modell/SchluesselListe.h"
#include "profil/Profil.h"

#include <QObject>
#include <QUuid>

#include <optional>

class Katalog;
class ProfilDaten;
class Uhr;

// What a career row shows: its symbol and its two lines.
struct WerdegangAnzeige {
    QString symbol;
    QString titel;
    QString zweiteZeile;
};

// The career entries as rows; an entry not stored yet is keyed by the null id.
class WerdegangListe : public SchluesselListe<Werdegang, WerdegangAnzeige> {
    Q_OBJECT
public:
    enum Rolle { symbolRolle = Qt::UserRole + 1, zweiteZeileRolle };
    explicit WerdegangListe(QObject* eltern = nullptr);
    QVariant data(const QModelIndex& index, int rolle) const override;
};

// The skills as rows, for the chips.
class FaehigkeitenListe : public SchluesselListe<Faehigkeit, QString> {
    Q_OBJECT
public:
    explicit FaehigkeitenListe(QObject* eltern = nullptr);
    QVariant data(const QModelIndex& index, int rolle) const override;
};

// The profile editor's state: the edited copy `stand` and the stored copy `gespeichert`, the
// load, the fields by key (FormularWerte), the visibility eyes, the pictures, the skills and
// career entries, and the save. Only the first load runs in the page's own scope; the retry,
// the picture flow, skill and career changes and the save run in the given scope (the
// application's) and reach this model only through a weak pointer.
class ProfilModell : public QObject, public FormularWerte {
    Q_OBJECT
public:
    enum class Ansicht { laedt, fehler, formular };
    // The largest picture file read for the avatar or the cover.
    static constexpr qint64 bildGrenze = 50 * 1024 * 1024;

    ProfilModell(ProfilDaten& daten, const Katalog& katalog, Uhr& uhr, AufgabenBereich& anwendung,
                 std::optional<QString> sprungmarke = std::nullopt, QObject* eltern = nullptr);

    // ---- load ----
    Ansicht ansicht() const;
    const std::optional<ProfilStand>& stand() const { return m_stand; }
    const std::optional<ProfilStand>& gespeichert() const { return m_gespeichert; }
    const std::optional<QString>& ladeFehler() const { return m_ladeFehler; }
    const std::optional<QString>& sprungmarke() const { return m_sprungmarke; }
    // When the page is shown: loads only while no profile is held.
    void gezeigt();
    // The retry of a failed load; passes through the loading state.
    void erneutLaden();
    // When the form is first shown: with the mark "social", `springen("social")` 0.35 s later.
    void formularGezeigt();

    // ---- texts ----
    QString titel() const;
    QString grunddatenTitel() const;
    QString stammTitel(const QString& schluessel) const;  // "name", "land", "firma"
    // A text of the profile section, the fallback without it or without the key.
    QString text(const QString& schluessel, const QString& ersatz) const;
    QList<KatalogWahl> laenderAuswahl() const;
    QString sichtbarkeitsHinweis() const;
    QString namensZeile() const;
    QString avatarTitel() const;
    QString titelbildTitel() const;
    QString knopfTitel() const;

    // ---- fields (FormularWerte): "name", "land", "firma" and the form's members ----
    QString textWert(const QString& schluessel) const override;
    bool wahrWert(const QString& schluessel) const override;
    QStringList listenWerte(const QString&) const override { return {}; }
    // Each edit clears `meldung`.
    void setzeText(const QString& schluessel, const QString& text) override;
    void setzeWahr(const QString& schluessel, bool wert) override;
    void setzeListe(const QString&, const QStringList&) override {}
    bool unlesbar(const QString&) const override { return false; }
    std::optional<QString> einheit(const Feld&) const override { return std::nullopt; }
    const Katalog& katalog() const override { return m_katalog; }

    // ---- visibility eyes ----
    static const QStringList& augen();  // the ten keys in form order
    bool sichtbar(const QString& schluessel) const;
    bool augenAktiv() const;
    // Writes the opposite of the shown value; leaves `meldung` alone.
    void augeUmschalten(const QString& schluessel, bool sichtbar);

    // ---- pictures ----
    std::optional<ProfilBildArt> bildLaedt() const { return m_bildLaedt; }
    std::optional<QString> bildPfad(ProfilBildArt art) const;
    // A picked file: read and prepared on a worker thread, uploaded, its path in both copies.
    void bildUebernehmen(ProfilBildArt art, const QString& datei);
    void bildPfadSetzen(ProfilBildArt art, const QString& pfad);

    // ---- skills and career ----
    FaehigkeitenListe& faehigkeiten() { return m_faehigkeiten; }
    WerdegangListe& werdegang() { return m_werdegang; }
    const QString& neueFaehigkeit() const { return m_neueFaehigkeit; }
    void setzeNeueFaehigkeit(const QString& text);
    bool hinzufuegenAktiv() const;
    void faehigkeitHinzufuegen();
    void faehigkeitEntfernen(const QUuid& id);
    const std::optional<Werdegang>& werdegangBlatt() const { return m_werdegangBlatt; }
    void werdegangOeffnen(const Werdegang& eintrag);
    void werdegangNeu();
    void werdegangSchliessen();
    // The sheet's save: stores and reloads the list; a failure is thrown on to the sheet.
    QCoro::Task<void> werdegangSichern(Werdegang eintrag);
    void werdegangLoeschen(const Werdegang& eintrag);

    static std::optional<QString> zeitraumText(const Werdegang& eintrag);
    static std::optional<QString> monatJahrText(const std::optional<QString>& text);
    static QString werdegangSymbol(const QString& typ);
    static QString zweiteZeile(const Werdegang& eintrag);

    // ---- save ----
    bool hatAenderungen() const;
    const std::optional<QString>& meldung() const { return m_meldung; }
    const Knopfzustand& knopf() const { return m_knopf; }
    int ruetteln() const { return m_ruetteln; }
    struct Status {
        QString text;
        QString symbol;
        Farbe farbe;
    };
    Status status() const;
    void speichern();

signals:
    // Any change of the state above.
    void geaendert();
    // The form scrolls so that the row of `id` stands at the top.
    void springen(const QString& id);

private:
    void ladenIn(AufgabenBereich& bereich);
    void staendeSetzen(const ProfilStand& neu);
    void listenZeigen();
    void setzeMeldung(std::optional<QString> meldung);
    ProfilFormular* formular();

    ProfilDaten& m_daten;
    const Katalog& m_katalog;
    Uhr& m_uhr;
    AufgabenBereich& m_anwendung;
    std::optional<QString> m_sprungmarke;
    std::optional<ProfilStand> m_stand;
    std::optional<ProfilStand> m_gespeichert;
    std::optional<QString> m_ladeFehler;
    std::optional<QString> m_meldung;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    int m_ruetteln = 0;
    std::optional<ProfilBildArt> m_bildLaedt;
    QString m_neueFaehigkeit;
    std::optional<Werdegang> m_werdegangBlatt;
    bool m_gesprungen = false;
    FaehigkeitenListe m_faehigkeiten;
    WerdegangListe m_werdegang;
    AufgabenBereich m_seite{this};
};
