#pragma once

#include "katalog/KatalogVerlauf.h"
#include "kern/Aufgaben.h"
#include "model/Objekt.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ObjekteDaten;

// How a project is marketed: unit by unit or as a whole ("einzelverkauf" in its details). The
// shown choice is always the one stored in `projekt`; choosing the other saves it with the
// version check and hands the saved project to `gespeichert`. A stale version also loads the
// project afresh and hands that over, so the page shows what the server holds.
class VerkaufsArtWahlModell : public QObject {
    Q_OBJECT
public:
    VerkaufsArtWahlModell(Objekt projekt, ObjekteDaten& daten, KatalogProjekt::AnlageTexte texte,
                          std::function<void(const Objekt&)> gespeichert, QObject* eltern = nullptr);

    const Objekt& projekt() const { return m_projekt; }
    void setzeProjekt(const Objekt& projekt);
    const KatalogProjekt::AnlageTexte& texte() const { return m_texte; }

    bool gesamt() const { return m_projekt.gesamtverkauf(); }
    QString satz() const { return gesamt() ? m_texte.ganzSatz : m_texte.einzelnSatz; }
    // The picker takes choices only while the project has a version and nothing runs.
    bool waehlbar() const { return !m_arbeitet && m_projekt.standRoh.has_value(); }
    bool arbeitet() const { return m_arbeitet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int erfolg() const { return m_erfolg; }
    int fehlerZaehler() const { return m_fehlerZaehler; }

    void speichern(bool gesamt);

signals:
    void geaendert();

private:
    Objekt m_projekt;
    ObjekteDaten& m_daten;
    KatalogProjekt::AnlageTexte m_texte;
    std::function<void(const Objekt&)> m_gespeichert;
    bool m_arbeitet = false;
    std::optional<QString> m_meldung;
    int m_erfolg = 0;
    int m_fehlerZaehler = 0;
    AufgabenBereich m_aufgaben{this};
};
