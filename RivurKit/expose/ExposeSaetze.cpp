/*
 * Translates between the render service's raw answers and what the app shows: map states, error
 * messages, the list of variants and the progress line. lesen() decodes strictly and reports a bad
 * member as a Dekodierfehler, which fehler() catches so that it can still judge a refused call by
 * its status. alle() builds the list from which vorgewaehlt() then picks the initial choice.
 */
#include "expose/ExposeSaetze.h"

#include "kern/json/Dekodierfehler.h"
#include "kern/json/JSONKit.h"

#include <algorithm>

// The comparison is exact and case-sensitive. lesen() turns the empty result into a decoding
// error, so a new state on the server needs a new case here.
std::optional<ExposeKarte> ExposeKarten::aus(const QString& roh) {
    if (roh == QLatin1String("embedded")) return ExposeKarte::eingebettet;
    if (roh == QLatin1String("fallback_text")) return ExposeKarte::alsText;
    if (roh == QLatin1String("skipped")) return ExposeKarte::ausgelassen;
    return std::nullopt;
}

QString ExposeKarten::roh(ExposeKarte karte) {
    switch (karte) {
    case ExposeKarte::eingebettet: return QStringLiteral("embedded");
    case ExposeKarte::alsText: return QStringLiteral("fallback_text");
    case ExposeKarte::ausgelassen: return QStringLiteral("skipped");
    }
    // Reached only by a value outside the enum.
    return {};
}

QString ExposeKarten::text(ExposeKarte karte) {
    switch (karte) {
    case ExposeKarte::eingebettet: return QStringLiteral("Mit Karte");
    case ExposeKarte::alsText: return QStringLiteral("Lage als Text");
    case ExposeKarte::ausgelassen: return QStringLiteral("Ohne Karte");
    }
    return {};
}

ExposeAntwort ExposeAntwort::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    ExposeAntwort a;
    if (auto url = l.optText(QStringLiteral("pdf_url"))) {
        // StrictMode keeps QUrl from repairing a malformed address, so it is reported instead of
        // silently altered.
        const QUrl u(*url, QUrl::StrictMode);
        if (!u.isValid() || u.isEmpty()) l.fehler(QStringLiteral("pdf_url"), QStringLiteral("keine gültige Adresse"));
        a.pdf_url = u;
    }
    a.pdf_base64 = l.optText(QStringLiteral("pdf_base64"));
    a.filename = l.optText(QStringLiteral("filename"));
    if (auto karte = l.optText(QStringLiteral("map_status"))) {
        a.map_status = ExposeKarten::aus(*karte);
        if (!a.map_status) l.fehler(QStringLiteral("map_status"), QStringLiteral("unbekannter Kartenstand"));
    }
    a.error_code = l.optText(QStringLiteral("error_code"));
    a.error_message = l.optText(QStringLiteral("error_message"));
    a.error = l.optText(QStringLiteral("error"));
    return a;
}

// A readable error_code in the body outranks the status: 503 with a code yields that code, 503
// with an HTML page yields SERVER_GRENZE. A body without error_code is ignored even if it carries
// a message. Any other status, 0 included, ends as a connection error.
RivurFehler ExposeAntwort::fehler(int status, const QByteArray& daten) {
    try {
        const ExposeAntwort a = lesen(JSONWert::lesen(daten));
        if (a.error_code)
            return RivurFehler::server(a.error_code,
                                       a.error_message.value_or(a.error.value_or(ExposeTexte::nichtErstellt)));
    } catch (const Dekodierfehler&) {}
    if (status == 502 || status == 503 || status == 504 || status == 546)
        return RivurFehler::server(QStringLiteral("SERVER_GRENZE"), ExposeTexte::grenze);
    if (status == 401) return RivurFehler::keinZugriff();
    return RivurFehler::server(std::nullopt, ExposeTexte::keineVerbindung);
}

QList<ExposeVariante> ExposeVarianten::alle(const JSONWert& daten, const Katalog& katalog) {
    if (!katalog.exposeVarianten) return {};
    QList<ExposeVariante> liste = katalog.exposeVarianten->liste;
    const JSONWert::Objekt o = daten.alsObjekt();
    const auto eigene = o.wert(QLatin1StringView("variants"));
    // Tested before alsObjekt() is called on it, so a "variants" value of another type leaves just
    // the catalog's list.
    if (!eigene || !eigene->objektWert()) return liste;
    QStringList schluessel = eigene->alsObjekt().schluessel();
    std::sort(schluessel.begin(), schluessel.end());
    for (const QString& k : schluessel) {
        // Catalog entries win over equal keys, so no own variant repeats a catalog key. An own
        // variant has no title of its own and shows its key.
        const bool bekannt = std::any_of(katalog.exposeVarianten->liste.cbegin(), katalog.exposeVarianten->liste.cend(),
                                         [&](const ExposeVariante& v) { return v.key == k; });
        if (!bekannt) liste.append({k, katalog.exposeVarianten->eigeneMit, k, QStringLiteral("Eigene Variante")});
    }
    return liste;
}

// The standard counts only if it is in the given list.
std::optional<ExposeVariante> ExposeVarianten::vorgewaehlt(const QList<ExposeVariante>& varianten,
                                                           const Katalog& katalog) {
    if (varianten.isEmpty()) return std::nullopt;
    if (katalog.exposeVarianten) {
        for (const ExposeVariante& v : varianten)
            if (v.key == katalog.exposeVarianten->standard) return v;
    }
    return varianten.first();
}

// Each limit belongs to the next phase: 3.9 s still prepares photos, 4.0 s sets pages.
QString ExposePhase::text(double s) {
    if (s < 4) return QStringLiteral("Fotos vorbereiten …");
    if (s < 14) return QStringLiteral("Seiten setzen …");
    if (s < 30) return QStringLiteral("PDF wird erstellt …");
    if (s < 60) return QStringLiteral("Viele Fotos, gleich fertig …");
    return QStringLiteral("Dauert länger als üblich …");
}
