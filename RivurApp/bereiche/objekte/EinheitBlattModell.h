#pragma once

#include "katalog/KatalogVerlauf.h"
#include "kern/Aufgaben.h"
#include "model/Anlage.h"
#include "model/DatenPatch.h"
#include "model/Objekt.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class ObjekteDaten;
class ObjekteModell;

// The unit sheet's state: the values at opening (`vorher`) and as edited (`werte`), the number
// checks, the duplicate warning and the patch of what changed. A save sends only that patch
// with the version check, puts the saved unit into the shared model and asks to close.
class EinheitBlattModell : public QObject {
    Q_OBJECT
public:
    struct Werte {
        QString nr, haus, geschoss, zimmer, flaeche, miete;
        std::optional<bool> vermietet;
        static Werte aus(const WohnungZeile& zeile);
        bool operator==(const Werte&) const = default;
    };
    static inline const QString keineZahl = QStringLiteral("Bitte nur eine Zahl eintragen.");

    EinheitBlattModell(Objekt einheit, QString waehrung, QList<WohnungZeile> andere, ObjekteDaten& daten,
                       ObjekteModell& objekte, KatalogProjekt::AnlageTexte texte, QObject* eltern = nullptr);

    // 0 to 2 fraction digits with German grouping; empty without a value.
    static QString zahlText(std::optional<double> zahl);
    static QString vergleichsText(const QString& text);
    static bool zahlGueltig(const QString& text);

    const Werte& vorher() const { return m_vorher; }
    const Werte& werte() const { return m_werte; }
    void setzeWerte(const Werte& werte);
    const QString& waehrung() const { return m_waehrung; }
    const KatalogProjekt::AnlageTexte& texte() const { return m_texte; }
    // The title from the number at opening.
    QString titel() const { return Anlage::nummerTitel(m_vorher.nr); }

    bool zahlenGueltig() const;
    bool kannSpeichern() const;
    bool nummerDoppelt() const;
    DatenPatch aenderungen() const;
    // The interactive dismissal: refused while saving or with changed values.
    bool darfSchliessen() const { return !m_arbeitet && m_werte == m_vorher; }

    bool arbeitet() const { return m_arbeitet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }

    void speichern();

signals:
    void geaendert();
    void fertig();

private:
    Objekt m_einheit;
    QString m_waehrung;
    QList<WohnungZeile> m_andere;
    ObjekteDaten& m_daten;
    ObjekteModell& m_objekte;
    KatalogProjekt::AnlageTexte m_texte;
    Werte m_vorher;
    Werte m_werte;
    bool m_arbeitet = false;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    AufgabenBereich m_aufgaben{this};
};
