#pragma once

#include "bereiche/portale/PortalLage.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Beschriftung;
class FehlerKarte;
class Karte;
class QVBoxLayout;
class RivurKnopf;

// One portal of a listing's state as a short row: mark, name, badge and the line on what needs
// attention or when it was last transferred.
class PortalKurzZeile : public QWidget {
    Q_OBJECT
public:
    PortalKurzZeile(const ObjektPortalStand::Zeile& zeile, const QDateTime& jetzt, QWidget* eltern = nullptr);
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
    };
    enum class Variante { einheit, projekt, portale };

    ObjektPortaleKarte(Teile teile, QWidget* eltern = nullptr);

    void setzeObjekt(const Objekt& objekt);
    const std::shared_ptr<PortalLage>& lage() const { return m_lage; }
    Variante variante() const { return m_variante; }
    static Variante varianteFuer(const Objekt& objekt, std::optional<bool> gesamtverkauf);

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
    QVBoxLayout* m_inhalt;
    QWidget* m_teil = nullptr;
};
