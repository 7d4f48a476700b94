/*
 * Turns the JSON of an import's stages into records and answers questions about a job's state. The
 * lesen functions wrap a value in a JSONLeser and pull out named keys. A job arises in two ways,
 * from a table row through ImportJob::lesen or from a one-call answer through ausSofortAntwort,
 * which rebuilds the row's layout so that the same accessors serve both. The job keeps its result
 * sections as raw JSON, and the accessors interpret them on each call. Between registration and
 * upload, dateienZuordnen pairs the server's entries with local files.
 */
#include "kiimport/ImportSaetze.h"

#include "kern/json/Dekodierfehler.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <QHashFunctions>

// The id goes into the hash because the defaulted equality compares it too: two objects made
// separately from the same bytes are different files.
size_t qHash(const ImportDatei& datei, size_t seed) noexcept {
    return (Streuwert(seed) << datei.id << datei.name << datei.typ << datei.daten).wert();
}

ImportAnmeldung::Datei ImportAnmeldung::Datei::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    Datei d;
    d.idx = l.ganz(QStringLiteral("idx"));
    d.name = l.text(QStringLiteral("name"));
    d.size = l.optGanz(QStringLiteral("size"));
    d.storagePath = l.text(QStringLiteral("storagePath"));
    d.rolle = l.optText(QStringLiteral("rolle"));
    return d;
}

ImportAnmeldung::Abgelehnt ImportAnmeldung::Abgelehnt::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    // Both members are plain texts filled by position, so a swapped order would compile unnoticed;
    // it has to follow the declaration.
    return {l.text(QStringLiteral("name")), l.text(QStringLiteral("grund"))};
}

ImportAnmeldung ImportAnmeldung::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    ImportAnmeldung a;
    a.jobId = l.text(QStringLiteral("jobId"));
    a.dateien = l.listeAus<Datei>(QStringLiteral("dateien"),
                                  [](const JSONWert& e, const QString& p) { return Datei::lesen(e, p); });
    // The check keeps an absent list apart from an empty one: without the key or with null,
    // abgelehnt stays unset.
    if (l.optWert(QStringLiteral("abgelehnt")))
        a.abgelehnt = l.listeAus<Abgelehnt>(QStringLiteral("abgelehnt"),
                                            [](const JSONWert& e, const QString& p) { return Abgelehnt::lesen(e, p); });
    return a;
}

// Serves the registered files in order, each with two passes over the local files still free.
// Example: registered "a.jpg" with size 10 and "a.jpg" with size 20, local "a.jpg" of 20 bytes and
// then of 10. The first entry skips index 0 and takes index 1, the second takes index 0, so both
// get their own bytes despite the equal names.
QList<std::optional<ImportDatei>> ImportAnmeldung::dateienZuordnen(const QList<Datei>& dateien,
                                                                   const QList<ImportDatei>& lokal) {
    QList<bool> frei(lokal.size(), true);
    QList<std::optional<ImportDatei>> ergebnis;
    ergebnis.reserve(dateien.size());
    for (const Datei& d : dateien) {
        qsizetype gefunden = -1;
        // The strict pass: a registered size must match the byte count, while an entry without a
        // size accepts the first free file of its name.
        for (qsizetype i = 0; i < lokal.size() && gefunden < 0; ++i)
            if (frei[i] && lokal[i].name == d.name && (!d.size || lokal[i].daten.size() == *d.size)) gefunden = i;
        // Runs only when the strict pass found nothing, since gefunden is then still negative; the
        // name alone decides now.
        for (qsizetype i = 0; i < lokal.size() && gefunden < 0; ++i)
            if (frei[i] && lokal[i].name == d.name) gefunden = i;
        if (gefunden < 0) {
            // The gap keeps the result as long as dateien, so index n in both lists means the same
            // file.
            ergebnis.append(std::nullopt);
        } else {
            frei[gefunden] = false;
            ergebnis.append(lokal[gefunden]);
        }
    }
    return ergebnis;
}

size_t qHash(const ImportAnmeldung::Datei& datei, size_t seed) noexcept {
    return (Streuwert(seed) << datei.idx << datei.name << datei.size << datei.storagePath << datei.rolle).wert();
}

size_t qHash(const ImportAnmeldung::Abgelehnt& abgelehnt, size_t seed) noexcept {
    return (Streuwert(seed) << abgelehnt.name << abgelehnt.grund).wert();
}

ImportRueckfrage ImportRueckfrage::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    // Filled by position in declaration order; suggestion and severity share a type, so the
    // compiler would not notice a swap.
    return {l.text(QStringLiteral("field")), l.text(QStringLiteral("question")),
            l.optText(QStringLiteral("suggestion")), l.optText(QStringLiteral("severity"))};
}

size_t qHash(const ImportRueckfrage& frage, size_t seed) noexcept {
    return (Streuwert(seed) << frage.field << frage.question << frage.suggestion << frage.severity).wert();
}

ImportJob::Antwort ImportJob::Antwort::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    Antwort a;
    a.status = l.optText(QStringLiteral("status"));
    a.resultListingId = l.optKennung(QStringLiteral("resultListingId"));
    a.normalizedListing = l.optWert(QStringLiteral("normalizedListing"));
    a.extractedFields = l.optWert(QStringLiteral("extractedFields"));
    a.blockers = l.optWert(QStringLiteral("blockers"));
    a.softWarnings = l.optWert(QStringLiteral("softWarnings"));
    a.openQuestions = l.optWert(QStringLiteral("openQuestions"));
    return a;
}

const QStringList& ImportJob::spalten() {
    // Built once on the first call and then shared, so the returned reference stays valid.
    // ImportJob::lesen reads exactly these names, and a column added there belongs here too.
    static const QStringList s{QStringLiteral("status"),          QStringLiteral("dateien_fertig"),
                               QStringLiteral("dateien_gesamt"),  QStringLiteral("result_listing_id"),
                               QStringLiteral("parser_result"),   QStringLiteral("normalization_result"),
                               QStringLiteral("decision_result"), QStringLiteral("error_details")};
    return s;
}

ImportJob ImportJob::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    ImportJob j;
    // The status is the one mandatory column; the others may be missing or null, for example while
    // a job has no result yet.
    j.status = l.text(QStringLiteral("status"));
    j.dateienFertig = l.optGanz(QStringLiteral("dateien_fertig"));
    j.dateienGesamt = l.optGanz(QStringLiteral("dateien_gesamt"));
    j.ergebnisObjekt = l.optKennung(QStringLiteral("result_listing_id"));
    j.normalisiert = l.optWert(QStringLiteral("normalization_result"));
    j.entscheidung = l.optWert(QStringLiteral("decision_result"));
    j.parser = l.optWert(QStringLiteral("parser_result"));
    j.fehlerDetails = l.optWert(QStringLiteral("error_details"));
    return j;
}

ImportJob ImportJob::ausSofortAntwort(const QByteArray& bytes) {
    const Antwort a = Antwort::lesen(JSONWert::lesen(bytes));
    ImportJob j;
    // The status is derived from the created listing alone; the answer's own status is read but
    // has no influence here.
    j.status = a.resultListingId ? QStringLiteral("completed") : QStringLiteral("review_needed");
    j.ergebnisObjekt = a.resultListingId;
    j.normalisiert = a.normalizedListing ? a.normalizedListing : a.extractedFields;
    JSONWert::Objekt entscheidung;
    // The answer's "blockers" are stored under "hardBlockers", the key that blocker() looks up
    // first.
    if (a.blockers) entscheidung.setzen(QStringLiteral("hardBlockers"), *a.blockers);
    if (a.softWarnings) entscheidung.setzen(QStringLiteral("softWarnings"), *a.softWarnings);
    if (a.openQuestions) entscheidung.setzen(QStringLiteral("openQuestions"), *a.openQuestions);
    // Set even when none of the three sections came; gefuellt treats the empty object like an
    // absent one, so the accessors then return empty lists.
    j.entscheidung = JSONWert(entscheidung);
    return j;
}

namespace {

// An objekt value with at least one member.
std::optional<JSONWert::Objekt> gefuellt(const std::optional<JSONWert>& w) {
    if (!w) return std::nullopt;
    auto o = w->objektWert();
    if (!o || o->empty()) return std::nullopt;
    return o;
}

}  // namespace

// The comparison is exact, so an unknown status or another letter case counts as not finished.
bool ImportJob::istFertig() const {
    return status == QLatin1String("completed") || status == QLatin1String("review_needed") ||
           status == QLatin1String("failed");
}

std::optional<QString> ImportJob::fehlerText() const {
    if (status != QLatin1String("failed")) return std::nullopt;
    if (fehlerDetails) {
        const JSONWert::Objekt o = fehlerDetails->alsObjekt();
        // "message" goes before "note"; a key whose value is no text is passed over, and the fixed
        // sentence below covers the case that neither yields one.
        for (const auto schluessel : {QLatin1StringView("message"), QLatin1StringView("note")}) {
            const auto w = o.wert(schluessel);
            if (w && w->textWert()) return w->textWert();
        }
    }
    return QStringLiteral("Der Import ist gescheitert.");
}

JSONWert::Objekt ImportJob::felder() const {
    if (normalisiert) {
        // An empty normalised object also ends the search here. The parser's fields are used only
        // when the normalised value is absent or no object.
        if (auto o = normalisiert->objektWert()) return *o;
    }
    if (auto p = gefuellt(parser)) {
        if (auto f = p->wert(QLatin1StringView("extractedFields"))) {
            if (auto o = f->objektWert()) return *o;
        }
    }
    return {};
}

QList<ImportRueckfrage> ImportJob::rueckfragen() const {
    const auto e = gefuellt(entscheidung);
    if (!e) return {};
    const auto fragen = e->wert(QLatin1StringView("openQuestions"));
    if (!fragen) return {};
    const auto liste = fragen->listenWert();
    if (!liste) return {};
    QList<ImportRueckfrage> ergebnis;
    try {
        // One unreadable question drops those already collected as well, so callers see the full
        // list or an empty one.
        for (const JSONWert& f : *liste) ergebnis.append(ImportRueckfrage::lesen(f));
    } catch (const Dekodierfehler&) {
        return {};
    }
    return ergebnis;
}

QStringList ImportJob::blocker() const {
    const auto e = gefuellt(entscheidung);
    if (!e) return {};
    // The presence of the key decides: once "hardBlockers" exists, "blockers" is not consulted,
    // even if the first yields no texts.
    if (auto h = e->wert(QLatin1StringView("hardBlockers"))) return h->texte();
    if (auto b = e->wert(QLatin1StringView("blockers"))) return b->texte();
    return {};
}

QStringList ImportJob::warnungen() const {
    const auto e = gefuellt(entscheidung);
    if (!e) return {};
    if (auto w = e->wert(QLatin1StringView("softWarnings"))) return w->texte();
    return {};
}
