#pragma once

#include "bereiche/portale/PortalLage.h"
#include "bereiche/portale/VeroeffentlichenModell.h"
#include "katalog/Katalog.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Beschriftung;
class ObjektPortaleBlatt;
class FehlerKarte;
class Karte;
class QVBoxLayout;
class ObjekteDaten;
class RivurKnopf;

// One portal of a listing's state as a short row: mark, name, badge and the line on what needs
// attention or when it was last transferred.
class PortalKurzZeile : public QWidget {
    Q_OBJECT
public:
    PortalKurzZeile(const ObjektPortalStand::Zeile& zeile, const QDateTime& jetzt, QWidget* eltern = nullptr);
};

// The publish card over its view model: a draft's missing details (those in a catalog section
// as buttons that open it), the release button and its message; or a blocked listing's line.
class VeroeffentlichenKarte : public QWidget {
    Q_OBJECT
public:
    VeroeffentlichenKarte(VeroeffentlichenModell& modell,
                          std::function<void(const Katalog::ObjektAbschnitt&)> bearbeiten, Uhr& uhr,
                          QWidget* eltern = nullptr);
    VeroeffentlichenModell& modell() { return *m_modell; }

private:
    void zeigen();

    VeroeffentlichenModell* m_modell;
    std::function<void(const Katalog::ObjektAbschnitt&)> m_bearbeiten;
    Uhr* m_uhr;
    QWidget* m_luecken;
    Zustandsknopf* m_knopf = nullptr;
    Beschriftung* m_meldung;
};

// The portals section of a listing's page: a row per portal of the catalog with its state,
// or for a project sold per unit and its units a hint, and for a unit of a building sold only
// as a whole a hint with the way to the building. It owns the listing's `PortalLage` (shared,
// so work that outlives the card can hold it) and loads it when it first shows and whenever
// the listing's stored version changes.
class ObjektPortaleKarte : public QWidget {
    Q_OBJECT
public:
    struct Teile {
        PortalLage::Teile lage;
        // Whether the listing is a unit of a building sold as a whole; none while that is open.
        std::function<std::optional<bool>(const Objekt&)> gesamtverkauf;
        std::function<void(const QUuid&)> zumHaus;
        // The release of a draft: its reload, the scope it runs in, and where the saved
        // listing and a section to edit go.
        ObjekteDaten& objekte;
        AufgabenBereich& aktionen;
        std::function<void(const Objekt&)> gespeichert;
        std::function<void(const Katalog::ObjektAbschnitt&)> bearbeiten;
        // The office's portal accounts page inside the portal sheet; none hides its links.
        std::function<QWidget*(QWidget*)> kontenSeite = {};
    };
    enum class Variante { einheit, projekt, portale };

    ObjektPortaleKarte(Teile teile, QWidget* eltern = nullptr);

    void setzeObjekt(const Objekt& objekt);
    const std::shared_ptr<PortalLage>& lage() const { return m_lage; }
    Variante variante() const { return m_variante; }
    static Variante varianteFuer(const Objekt& objekt, std::optional<bool> gesamtverkauf);
    // The publish card's kind: blocked, draft (only once the whole-sale lookup answered false), or none.
    static std::optional<VeroeffentlichenModell::Art> veroeffentlichenFuer(const Objekt& objekt,
                                                                           std::optional<bool> gesamtverkauf);
    VeroeffentlichenKarte* veroeffentlichen() const { return m_veroeffentlichen; }
    // The portal sheet while it is open.
    ObjektPortaleBlatt* blatt() const;
    void blattOeffnen();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void laden();
    void zeigen();

    Teile m_teile;
    std::shared_ptr<PortalLage> m_lage;
    std::optional<Objekt> m_objekt;
    std::optional<QString> m_geladenFuer;  // the stored version the last load was for
    bool m_erschienen = false;
    Variante m_variante = Variante::portale;
    Beschriftung* m_titel;
    RivurKnopf* m_bearbeitenKnopf;
    QPointer<QDialog> m_blatt;
    QVBoxLayout* m_oben;
    VeroeffentlichenKarte* m_veroeffentlichen = nullptr;
    QVBoxLayout* m_inhalt;
    QWidget* m_teil = nullptr;
};
