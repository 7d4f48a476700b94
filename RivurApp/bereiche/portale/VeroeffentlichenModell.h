#pragma once

#include "design/Zustandsknopf.h"
#include "katalog/Katalog.h"
#include "model/Objekt.h"
#include "model/PortalLuecke.h"

#include <QColor>
#include <QObject>

#include <functional>
#include <optional>

class AufgabenBereich;
class ObjekteDaten;
class ObjektPortalDaten;

// The publish card's view model: a draft's release for publishing through the portal data
// source with its button state, message and missing details, or a blocked listing's line.
// The release runs in the given scope (the application's) and reaches the model only while it
// lives; a press while it works is ignored.
class VeroeffentlichenModell : public QObject {
    Q_OBJECT
public:
    enum class Art { entwurf, gesperrt };
    enum class Ton { warnung, fehler };
    struct Meldung {
        QString text;
        Ton ton;
        friend bool operator==(const Meldung&, const Meldung&) = default;
    };
    struct Teile {
        ObjektPortalDaten& objektPortale;
        ObjekteDaten& objekte;
        const Katalog& katalog;
        AufgabenBereich& aktionen;
        std::function<void(const Objekt&)> gespeichert;
    };

    VeroeffentlichenModell(Teile teile, Objekt objekt, Art art, QObject* eltern = nullptr);

    Art art() const { return m_art; }
    const Katalog& katalog() const { return m_teile.katalog; }
    const Objekt& objekt() const { return m_objekt; }
    void setzeObjekt(const Objekt& objekt);
    // The catalog's text of the "veroeffentlichen" section, empty without it.
    QString text(const QString& schluessel) const;
    // "Dieses Objekt ist offline (seit 02.03.2026)."
    QString gesperrtZeile() const;
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<Meldung>& meldung() const { return m_meldung; }
    const std::optional<QStringList>& fehlend() const { return m_fehlend; }
    int erfolg() const { return m_erfolg; }
    // What the card lists as missing; entries with a field of a catalog section open it.
    QList<PortalLuecke> luecken() const;
    bool knopfAktiv() const { return !m_objekt.einreichen || m_objekt.einreichen->isEmpty(); }

    void absenden();

signals:
    void geaendert();

private:
    Teile m_teile;
    Objekt m_objekt;
    Art m_art;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<Meldung> m_meldung;
    std::optional<QStringList> m_fehlend;
    int m_erfolg = 0;
};
