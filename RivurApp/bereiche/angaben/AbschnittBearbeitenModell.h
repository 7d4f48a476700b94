#pragma once

#include "formular/BausteinFormularModell.h"
#include "formular/FormularWerte.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "model/AngabenEingabe.h"
#include "model/Objekt.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

class ObjekteDaten;

// The state of the sheet that edits one catalog section of one listing: the values it started
// from, the agent's input by field key, the change set, the unreadable numbers, the price
// question, the save under the listing's version and the reload that keeps the agent's input.
// Visibility of the fields follows the stored values only, so the rows change only after a
// reload, never while the agent types. The form rows read and write it as their FormularWerte.
class AbschnittBearbeitenModell : public QObject, public FormularWerte {
    Q_OBJECT
public:
    using Werte = AngabenEingabe::Werte;

    // Whether a unit's project is sold only as a whole; nothing while unknown.
    using Gesamtverkauf = std::function<std::optional<bool>(const Objekt&)>;

    AbschnittBearbeitenModell(KatalogObjektAbschnitt abschnitt, Objekt objekt, ObjekteDaten& daten,
                              std::function<void(Objekt)> gespeichert, const Katalog& katalog = Katalog::standard(),
                              QObject* eltern = nullptr);

    // The current values of a section's fields, one entry per field, hidden or not.
    static Werte werte(const Objekt& objekt, const QList<Feld>& felder, const Katalog& katalog = Katalog::standard());

    void setzeGesamtverkauf(Gesamtverkauf f) { m_gesamtverkauf = std::move(f); }
    // Writing help beside the text fields the catalog offers it for.
    void setzeSchreibDaten(SchreibDaten* daten) { m_schreibDaten = daten; }
    SchreibDaten* schreibDaten() const override { return m_schreibDaten; }
    void setzeBausteinZugang(std::optional<BausteinZugang> zugang) {
        m_bausteinZugang.reset();
        if (zugang) m_bausteinZugang.emplace(*zugang);
    }
    const BausteinZugang* bausteinZugang() const override { return m_bausteinZugang ? &*m_bausteinZugang : nullptr; }
    // Called by the jump to the project with the project's id (after the sheet asked to close).
    void setzeProjektOeffnen(std::function<void(QUuid)> f) { m_projektOeffnen = std::move(f); }

    const KatalogObjektAbschnitt& abschnitt() const { return m_abschnitt; }
    const Objekt& objekt() const { return m_objekt; }
    const Werte& vorher() const { return m_vorher; }
    const Werte& eingaben() const { return m_werte; }
    const JSONWert::Objekt& zusatz() const { return m_zusatz; }
    bool arbeitet() const { return m_arbeitet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    bool veraltet() const { return m_veraltet; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    const std::optional<KatalogBasis::PreisFrage>& preisFrage() const { return m_preisFrage; }
    const KatalogBasis& basis() const { return m_katalog.basis; }
    const Katalog& katalog() const override { return m_katalog; }
    bool istFormatierbar(const QString& schluessel) const { return m_formatierbar.contains(schluessel); }

    // Derived on every read.
    JSONWert::Objekt gespeicherteWerte() const { return m_objekt.felder(); }
    QList<Feld> sichtbareFelder() const;
    DatenPatch aenderungen() const;
    QSet<QString> unlesbareZahlen() const;
    QList<QList<Feld>> gruppen() const;
    bool istBasis() const;
    bool kannSichern() const { return !aenderungen().isEmpty() && unlesbareZahlen().isEmpty(); }
    // Interactive closing (Escape, the window's close) is refused while saving or changed.
    bool darfSchliessen() const { return !m_arbeitet && aenderungen().isEmpty(); }

    // Project notice of a unit listing.
    bool istGeerbt(const QString& schluessel) const;
    bool zeigtProjektHinweis() const;
    QString projektHinweis() const;
    QString projektSprungText() const;
    QString geerbtText() const;

    // The rows' values (FormularWerte): the base section's tiles and property types, the
    // unreadable numbers as the check, a field the project hands down as the lock.
    QString textWert(const QString& schluessel) const override;
    bool wahrWert(const QString& schluessel) const override;
    QStringList listenWerte(const QString& schluessel) const override;
    void setzeText(const QString& schluessel, const QString& text) override;
    void setzeWahr(const QString& schluessel, bool wert) override;
    void setzeListe(const QString& schluessel, const QStringList& liste) override;
    void waehlen(const QString& schluessel, const QString& wert) override;
    bool unlesbar(const QString& schluessel) const override { return unlesbareZahlen().contains(schluessel); }
    std::optional<QList<Option>> optionen(const Feld& feld) const override;
    Kacheln kacheln(const Feld& feld) const override;
    bool formatierbar(const QString& schluessel) const override { return istFormatierbar(schluessel); }
    bool gesperrt(const QString& schluessel) const override { return istGeerbt(schluessel); }
    QString sperrText() const override { return geerbtText(); }

    // Unit shown after a number; nothing when the title already holds it.
    std::optional<QString> einheit(const Feld& feld) const override;
    // The stored values with the pending changes on top.
    JSONWert::Objekt formularWerte() const override;
    // Whether a value counts as the agent's own edit of the key.
    bool geaendert(const QString& schluessel, const EingabeWert& wert) const;
    // Base section tiles.
    void vermarktungWaehlen(const QString& neu);
    void objektartWaehlen(const QString& neu);
    // Answers the pending price question; `altesFeldLeeren` empties the old price field on save.
    void preisFrageBeantworten(bool altesFeldLeeren);
    // The question went away without an answer.
    void preisFrageVerwerfen();

    void speichern();
    void neuLaden();
    void zumProjekt();

signals:
    void eingabenGeaendert();  // any input value
    void felderGeaendert();    // the visible fields (after a reload): rows are built anew
    void zustandGeaendert();   // working, message, stale flag
    void fehlgeschlagen();     // each failed save: the form shakes
    void preisFrageGeaendert();
    void schliessen();  // the sheet closes

private:
    void setzeEintrag(const QString& schluessel, EingabeWert wert);

    KatalogObjektAbschnitt m_abschnitt;
    Objekt m_objekt;
    ObjekteDaten& m_daten;
    std::function<void(Objekt)> m_gespeichert;
    const Katalog& m_katalog;
    AngabenEingabe m_eingabe;
    QSet<QString> m_formatierbar;
    Werte m_vorher;
    Werte m_werte;
    JSONWert::Objekt m_zusatz;
    bool m_arbeitet = false;
    std::optional<QString> m_meldung;
    bool m_veraltet = false;
    int m_fehlerZaehler = 0;
    std::optional<KatalogBasis::PreisFrage> m_preisFrage;
    Gesamtverkauf m_gesamtverkauf;
    SchreibDaten* m_schreibDaten = nullptr;
    std::optional<BausteinZugang> m_bausteinZugang;
    std::function<void(QUuid)> m_projektOeffnen;
    // Not bound to the model: the sheet stays until its save or reload ended.
    AufgabenBereich m_aufgaben;
};
