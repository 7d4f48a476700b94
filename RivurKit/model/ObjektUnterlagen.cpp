/*
 * Reads the document summary of a listing from JSON and builds the patches that add files or move
 * them to and from the trash. Each file keeps its raw JSON value, and its accessors read from that
 * on demand. The patch methods do not change the object: they return complete replacement lists,
 * or nothing when there is no change. After applying a patch, the caller needs a newly read
 * summary to see the new state.
 */
#include "model/ObjektUnterlagen.h"

#include "kern/json/JSONKit.h"
#include "kern/json/Lesehilfe.h"
#include "kern/json/Streuwert.h"

#include <cmath>
#include <limits>

// ---- Unterlage ----

namespace {
// A missing member and one that is not a text both give nothing, so the accessors need no type
// checks of their own.
std::optional<QString> textMitglied(const JSONWert& roh, QLatin1StringView schluessel) {
    auto w = roh.wert(schluessel);
    if (!w) return std::nullopt;
    return w->textWert();
}
}  // namespace

QString speicherPfad(const JSONWert& wert) {
    return textMitglied(wert, QLatin1StringView("storagePath")).value_or(QString());
}

Unterlage Unterlage::neu(const QString& name, const QString& typ, qint64 groesse, const QString& speicherPfad) {
    // The size is stored as a double, the JSON number type, which is exact for whole numbers up to
    // 2^53.
    return {JSONWert::Objekt{{QStringLiteral("name"), name},
                             {QStringLiteral("type"), typ},
                             {QStringLiteral("size"), static_cast<double>(groesse)},
                             {QStringLiteral("storagePath"), speicherPfad}}};
}

std::optional<QString> Unterlage::speicherPfad() const { return textMitglied(roh, QLatin1StringView("storagePath")); }
std::optional<QString> Unterlage::typ() const { return textMitglied(roh, QLatin1StringView("type")); }
std::optional<QString> Unterlage::transkript() const {
    return nilWennLeer(textMitglied(roh, QLatin1StringView("transkript")));
}

QString Unterlage::name() const {
    // A stored name wins even if it is empty. Otherwise the last non-empty path segment serves:
    // "a/b/plan.pdf" gives "plan.pdf".
    if (auto n = textMitglied(roh, QLatin1StringView("name"))) return *n;
    const QString pfad = speicherPfad().value_or(QString());
    const QStringList teile = pfad.split(u'/', Qt::SkipEmptyParts);
    if (!teile.isEmpty()) return teile.last();
    return pfad;
}

// Accepts a number or a numeric text with comma or point, and cuts off the fraction: "12,7" gives
// 12. Anything unreadable counts as 0, which callers cannot tell from a real size of 0.
qint64 Unterlage::groesse() const {
    auto w = roh.wert(QLatin1StringView("size"));
    if (!w) return 0;
    std::optional<double> zahl;
    if (auto z = w->zahlWert())
        zahl = z;
    else if (auto t = w->textWert())
        zahl = Zahl::lesen(QString(*t).replace(u',', u'.'));
    if (!zahl || !std::isfinite(*zahl)) return 0;
    // Out of range counts as unreadable.
    if (std::fabs(*zahl) >= 9.2e18) return 0;
    return static_cast<qint64>(std::trunc(*zahl));
}

size_t qHash(const Unterlage& u, size_t seed) noexcept { return qHash(u.roh, seed); }

// ---- ObjektUnterlagen ----

namespace {

QList<Unterlage> unterlagen(const JSONLeser& l, const QString& schluessel) {
    QList<Unterlage> liste;
    // Entries are wrapped without a check; a member of the wrong type shows up only when an
    // accessor reads it.
    for (const JSONWert& e : l.liste(schluessel)) liste.append({e});
    return liste;
}

QStringList texte(const JSONLeser& l, const QString& schluessel) {
    return Lesehilfe::unter(schluessel, [&] { return Lesehilfe::texte(l.liste(schluessel)); });
}

ObjektUnterlagen::Eintrag eintragAus(const JSONWert& wert) {
    const JSONLeser l(wert);
    ObjektUnterlagen::Eintrag e;
    e.datei = {l.wert(QStringLiteral("datei"))};
    e.art = l.text(QStringLiteral("art"));
    e.dokumentArt = l.optText(QStringLiteral("dokumentArt"));
    e.dokumentArtText = l.optText(QStringLiteral("dokumentArtText"));
    e.uebernommenAls = texte(l, QStringLiteral("uebernommenAls"));
    return e;
}

ObjektUnterlagen::Gruppe gruppeAus(const JSONWert& wert) {
    const JSONLeser l(wert);
    const QString eintraege = QStringLiteral("eintraege");
    return {l.text(QStringLiteral("gruppe")), Lesehilfe::unter(eintraege, [&] {
                return Lesehilfe::elemente<ObjektUnterlagen::Eintrag>(l.liste(eintraege), eintragAus);
            })};
}

// Writes back the raw values, so members that this code does not know survive a move between the
// lists.
JSONWert rohListe(const QList<Unterlage>& liste) {
    JSONWert::Liste l;
    for (const Unterlage& u : liste) l.append(u.roh);
    return l;
}

}  // namespace

namespace {
ObjektUnterlagen zusammenfassung(const JSONWert& wert) {
    const JSONLeser l(wert);
    ObjektUnterlagen u;
    const QString gruppen = QStringLiteral("gruppen");
    u.gruppen = Lesehilfe::unter(
        gruppen, [&] { return Lesehilfe::elemente<ObjektUnterlagen::Gruppe>(l.liste(gruppen), gruppeAus); });
    u.anzahl = l.ganz(QStringLiteral("anzahl"));
    u.anzahlEigen = l.ganz(QStringLiteral("anzahlEigen"));
    u.dateien = unterlagen(l, QStringLiteral("dateien"));
    u.papierkorb = unterlagen(l, QStringLiteral("papierkorb"));
    if (auto t = l.optObjekt(QStringLiteral("textbausteine"))) {
        // The texts are assigned by position and share one type, so a changed order would still
        // compile and silently swap them.
        u.textbausteine = ObjektUnterlagen::Textbausteine{
            t->optText(QStringLiteral("highlightsText")), t->optText(QStringLiteral("contactBlock")),
            t->optText(QStringLiteral("descriptionLong")), t->optText(QStringLiteral("generatedAt"))};
    }
    return u;
}

}  // namespace

ObjektUnterlagen ObjektUnterlagen::lesen(const JSONWert& wert, const QString& pfad) {
    return Lesehilfe::unter(pfad, [&] { return zusammenfassung(wert); });
}

// Leaves out generatedAt, which is no text block. anzahl counts the same three members, so a new
// block has to be added in both places.
QList<std::pair<QString, std::optional<QString>>> ObjektUnterlagen::Textbausteine::eintraege() const {
    return {{QStringLiteral("highlightsText"), highlightsText},
            {QStringLiteral("contactBlock"), contactBlock},
            {QStringLiteral("descriptionLong"), descriptionLong}};
}

int ObjektUnterlagen::Textbausteine::anzahl() const {
    return int(highlightsText.has_value()) + int(contactBlock.has_value()) + int(descriptionLong.has_value());
}

std::optional<DatenPatch> ObjektUnterlagen::dateienPatch(const QList<Unterlage>& neue) const {
    if (neue.isEmpty()) return std::nullopt;
    // Carries the full list, with existing files first and new ones at the end, because a patch
    // holding only the new files would not contain the old ones.
    return DatenPatch{{QStringLiteral("sourceFiles"), rohListe(dateien + neue)}};
}

std::optional<DatenPatch> ObjektUnterlagen::inPapierkorbPatch(const QSet<QString>& pfade) const {
    QList<Unterlage> bleiben, verschoben;
    // Splits the files while keeping their order in both parts. Several entries with the same path
    // move together.
    for (const Unterlage& u : dateien) (pfade.contains(speicherPfad(u.roh)) ? verschoben : bleiben).append(u);
    if (verschoben.isEmpty()) return std::nullopt;
    // Both lists belong in one patch: applying only one of them would lose the moved files or list
    // them twice.
    return DatenPatch{{QStringLiteral("sourceFiles"), rohListe(bleiben)},
                      {QStringLiteral("sourceFilesTrash"), rohListe(papierkorb + verschoben)}};
}

// The mirror image of inPapierkorbPatch. Restored files go to the end of the list, not to their
// former position.
std::optional<DatenPatch> ObjektUnterlagen::ausPapierkorbPatch(const QSet<QString>& pfade) const {
    QList<Unterlage> bleiben, zurueck;
    for (const Unterlage& u : papierkorb) (pfade.contains(speicherPfad(u.roh)) ? zurueck : bleiben).append(u);
    if (zurueck.isEmpty()) return std::nullopt;
    return DatenPatch{{QStringLiteral("sourceFiles"), rohListe(dateien + zurueck)},
                      {QStringLiteral("sourceFilesTrash"), rohListe(bleiben)}};
}

size_t qHash(const ObjektUnterlagen::Eintrag& e, size_t seed) noexcept {
    return (Streuwert(seed) << e.datei << e.art << e.dokumentArt << e.dokumentArtText << e.uebernommenAls).wert();
}
size_t qHash(const ObjektUnterlagen::Gruppe& g, size_t seed) noexcept {
    return (Streuwert(seed) << g.gruppe << g.eintraege).wert();
}
size_t qHash(const ObjektUnterlagen::Textbausteine& t, size_t seed) noexcept {
    return (Streuwert(seed) << t.highlightsText << t.contactBlock << t.descriptionLong << t.generatedAt).wert();
}
// Combines the members in a fixed order. A member may enter the hash only if equality compares it
// too, or equal summaries could hash differently.
size_t qHash(const ObjektUnterlagen& u, size_t seed) noexcept {
    return (Streuwert(seed) << u.gruppen << u.anzahl << u.anzahlEigen << u.dateien << u.papierkorb << u.textbausteine)
        .wert();
}
