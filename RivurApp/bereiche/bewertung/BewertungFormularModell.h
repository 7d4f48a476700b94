#pragma once

#include "bereiche/bewertung/BewertungBlattModell.h"
#include "modell/SchluesselListe.h"

#include <QObject>

#include <functional>

class ObjekteModell;

// The listings the form offers to take over: every listing of the store except archived ones,
// in the store's order, each with its display name.
class BewertungKandidaten : public SchluesselListe<Objekt, QString> {
public:
    explicit BewertungKandidaten(QObject* eltern = nullptr);
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
};

// The valuation form's rules over the sheet's input: every edit writes the whole input back to
// the sheet (which notifies only on a real change); the listing candidates; the two folding
// sections' state; the texts that follow from the input.
class BewertungFormularModell : public QObject {
    Q_OBJECT
public:
    static constexpr int hoechstensVergleiche = 10;

    BewertungFormularModell(BewertungBlattModell& blatt, ObjekteModell& objekte, QObject* eltern = nullptr);

    BewertungBlattModell& blatt() const { return m_blatt; }
    const BewertungsEingabe& eingabe() const { return m_blatt.eingabe(); }
    const BewertungTexte& x() const { return m_blatt.x(); }
    BewertungKandidaten& kandidaten() { return m_kandidaten; }

    // Edits the input: `aenderung` works on a copy that is written back.
    void aendern(const std::function<void(BewertungsEingabe&)>& aenderung);
    void waehlen(QUuid id) { m_blatt.objektLaden(id); }
    void starten() { m_blatt.starten(); }

    bool istLand() const { return eingabe().propertyType == QStringLiteral("land"); }
    // The country picker shows with at least two catalog codes; it is locked for a listing opened
    // with a saved valuation.
    bool landWahlZeigen() const;
    bool landWahlAktiv() const;
    bool startbereit() const { return Bewertungsregel::startbereit(eingabe()); }

    // The renovated parts: ordered by the catalog; the share follows the suggestion while it
    // is empty or still on the former suggestion.
    void teileSetzen(const QStringList& teile);
    // The slider's position 0…20, times 5.
    void sliderSetzen(int position);
    // The suggested share for the chosen parts.
    double vorschlag() const { return vorschlag(eingabe().renovatedParts); }
    double vorschlag(const QStringList& teile) const;
    // "37 %", or for assistive technology "37 Prozent"; "–" or "nicht angegeben" while empty.
    static QString prozentText(const LeereZahl& prozent, bool zugaenglich);
    // The hint below the parts.
    QString teileHinweis() const;

    void vergleichHinzufuegen();
    void vergleichEntfernen(int index);
    void vergleichAendern(int index, const BewertungsEingabe::Vergleichsobjekt& objekt);
    bool vergleichHinzufuegbar() const;
    // The comparables' header subtitle by the number of complete rows.
    QString vergleichsStatus() const;
    static bool vollstaendig(const BewertungsEingabe::Vergleichsobjekt& objekt);

    bool mehrOffen() const { return m_mehrOffen; }
    bool vergleicheOffen() const { return m_vergleicheOffen; }
    void setzeMehrOffen(bool offen);
    void setzeVergleicheOffen(bool offen);

    // Trimmed title, else the one-line address, else "Objekt ohne Titel".
    static QString objektName(const Objekt& objekt);

signals:
    void klappGeaendert();

private:
    void kandidatenSetzen();

    BewertungBlattModell& m_blatt;
    ObjekteModell& m_objekte;
    BewertungKandidaten m_kandidaten;
    bool m_mehrOffen = false;
    bool m_vergleicheOffen = false;
};
