#pragma once

#include "kern/json/JSONWert.h"
#include "model/PortalLuecke.h"
#include "portale/PortalSyndikation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Objekt;

// The pure rules of portal publishing: what rows of "portal_syndications" and a few fields of a
// listing mean for the portal screens, the report texts of a transfer and the local gap check.
// No state, no input or output, no catalog: every text here is the rules' own. Any thread.
namespace ObjektPortalRegeln {

// The tone of a portal row.
enum class Ton { gut, arbeitet, fehler, ruhig };
// "gut", "arbeitet", "fehler", "ruhig"; any other text gives none.
std::optional<Ton> tonAus(const QString& roh);
QString rohText(Ton ton);

// Whether a listing is publicly online, and when not, why.
struct OnlineStand {
    bool online = false;
    std::optional<QString> grund;  // "nicht_freigegeben", "gesperrt", "archiviert" or "privat"
    std::optional<QString> satz;
    friend bool operator==(const OnlineStand&, const OnlineStand&) = default;
};
size_t qHash(const OnlineStand& s, size_t seed = 0) noexcept;

// The photo report of one ImmoScout24 transfer ("fotos" of the server's answer).
struct Is24Fotos {
    std::optional<qint64> hochgeladen;
    std::optional<qint64> behalten;
    std::optional<qint64> grundrisse;
    std::optional<QStringList> fehler;

    // Every key may be missing or null; a value of the wrong type fails (Dekodierfehler).
    static Is24Fotos lesen(const JSONWert& wert, const QString& pfad = {});
    // Absent fields left out.
    JSONWert json() const;
    friend bool operator==(const Is24Fotos&, const Is24Fotos&) = default;
};
size_t qHash(const Is24Fotos& f, size_t seed = 0) noexcept;

inline const QString is24 = QStringLiteral("immoscout24");
inline const QString immowelt = QStringLiteral("immowelt");
inline const QString standardVariante = QStringLiteral("standard");

// The main row per portal id.
using HauptZeilen = QHash<QString, PortalSyndikation>;
using PortalTest = std::function<bool(const QString& portal)>;

bool istImmowelt(const QString& portal);
// Present, not empty and not "immoscout24". Everything else counts as ImmoScout24.
bool istDateiPortal(const std::optional<QString>& portal);
std::optional<Ton> ton(const std::optional<QString>& status);
// The row label; none for an absent or empty status.
std::optional<QString> zustandText(const std::optional<QString>& status, const std::optional<QString>& portal);
// "published" or "queued".
bool laeuft(const std::optional<QString>& status);
// Whether the row counts as being on the portal; an "error" row needs the proof of an earlier
// transfer (ImmoScout24: its external id, a file portal: its last transfer). Without a portal
// id the row's own is judged.
bool istOnline(const std::optional<QString>& portal, const PortalSyndikation* syndikation);
// The row to show of the rows of one portal, or none.
std::optional<PortalSyndikation> hauptSyndikation(const QList<PortalSyndikation>& zeilen);
// Whether the listing changed after the row's last successful transfer.
bool hatAenderungen(const std::optional<QString>& geaendertAm, const PortalSyndikation* syndikation);
// The plan of a run over the portal ids, in their order. `gewaehlt` is asked once per portal;
// `sonstGeaendert` only for a chosen published portal that did not change otherwise.
PortalPlan plan(const QStringList& portale, const PortalTest& gewaehlt, const HauptZeilen& syndikationen,
                const std::optional<QString>& geaendertAm, const PortalTest& sonstGeaendert);
QString knopfTitel(const PortalPlan& plan, bool schonOnline);
// The portals passing the filter on which the listing is online ("published", or "error" with
// proof; "queued" is not).
QStringList onlinePortale(const QStringList& portale, const PortalTest& filter, const HauptZeilen& syndikationen);
QString rueckzugSatz(const QString& portal, const QString& name);
QString dateiHinweis(const QString& name);
OnlineStand onlineStand(const std::optional<QString>& verifizierung, const std::optional<QString>& sichtbarkeit,
                        const std::optional<QString>& gesperrtSeit, bool freigegeben);

// ---- report texts and local gap check ----

// Compact JSON without blanks, object keys in ascending order.
QString jsonText(const JSONWert& wert);
// One line of text from a row's "error_details", or none.
std::optional<QString> fehlerText(const std::optional<JSONWert>& details);

struct FotoTexte {
    std::optional<QString> anzahl;  // "12 Fotos und 2 Grundrisse bei ImmoScout24"
    std::optional<QString> fehler;  // "Fotos: … (+2 weitere)"
    friend bool operator==(const FotoTexte&, const FotoTexte&) = default;
};
FotoTexte fotoTexte(const std::optional<Is24Fotos>& fotos);

// The sentence that the agent's contact data changed since a transfer; empty when no key has
// a label.
QString kontaktSatz(const QStringList& felder);
// The flattened details: the object without "aiExtracted" and "formFields", those two written
// over it in that order. Empty for anything but an object.
JSONWert::Objekt datenFelder(const JSONWert& daten);
// The gaps the client finds itself: only "immowelt" and only its energy certificate dates, for a
// listing in Germany that needs a certificate.
QList<PortalLuecke> lokaleLuecken(const QString& portal, const std::optional<QString>& kategorie,
                                  const std::optional<QString>& land, const JSONWert::Objekt& daten);
// The details a portal still needs for a listing: the server's list for that portal when the
// listing carries the server's gap map (empty when the map does not name it), else the local check.
QList<PortalLuecke> portalLuecken(const Objekt& objekt, const QString& portal);

}  // namespace ObjektPortalRegeln
