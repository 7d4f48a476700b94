/*
 * Produces sample valuations by fixed arithmetic from postal code, type, condition and area, and
 * keeps, lists and prints them. bewerten computes a result and files it under its valuationId;
 * speichern puts a result at the front of its listing's list; demoPdf finds either again by that
 * id, or computes from the input it is given. amObjekt reads the front row for the listing's
 * summary. Both stores are process-wide, each behind its own lock, and the two locks are not held
 * together here.
 */
#include "demo/DemoBewertung.h"

#include "kern/RivurDatum.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

#include <QLocale>

#include <cmath>

using Pause = DemoBestand::Pause;

namespace {

const QString immowelt = QStringLiteral("immowelt.de");
const QString immoscout = QStringLiteral("immobilienscout24.de");
const QString kleinanzeigen = QStringLiteral("kleinanzeigen.de");

// Rounds to the nearest multiple of schritt: auf(5724, 10) is 5720 and auf(278144, 1000) is
// 278000.
double auf(double x, double schritt) { return std::round(x / schritt) * schritt; }

JSONWert liste(std::initializer_list<JSONWert> werte) { return JSONWert(JSONWert::Liste(werte)); }

JSONWert objekt(std::initializer_list<std::pair<QString, JSONWert>> paare) { return JSONWert(JSONWert::Objekt(paare)); }

// A number of a JSON value: a number, or a text with "," as decimal mark; else nothing.
std::optional<double> zahlAus(const std::optional<JSONWert>& w) {
    if (!w) return std::nullopt;
    if (auto z = w->zahlWert()) return z;
    if (auto t = w->textWert()) {
        QString s = *t;
        // "12,5" reads as 12.5, but "1.234,5" turns into "1.234.5" and gives nothing: grouping
        // marks are not supported.
        s.replace(u',', u'.');
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok && !s.startsWith(u' ')) return d;
    }
    return std::nullopt;
}

}  // namespace

// Saved valuations by listing id, newest first. Code that adds rows must keep that order, because
// amObjekt takes the first one as current.
Gesperrt<QHash<QUuid, QList<GespeicherteBewertung>>>& DemoBewertung::speicher() {
    static Gesperrt<QHash<QUuid, QList<GespeicherteBewertung>>> s;
    return s;
}

// Everything follows from a price per square metre. A flat of 80 m² in 87435 in good condition:
// 5300 per m², a value of 424000, a rent of 5300 / 420 = 12.6 per m² and 1010 a month, and a range
// of 394000 to 454000. The time goes only into the snapshot, and the place only into names, so the
// same input gives the same figures anywhere.
DemoBewertung::Rechnung DemoBewertung::rechnen(const BewertungsEingabe& e, const QDateTime& jetzt,
                                               const std::optional<QString>& ort) {
    // Decides the price level by the postal code alone, independently of the place name used
    // below.
    const bool top = e.postalCode.startsWith(QLatin1String("80")) || e.postalCode.startsWith(QLatin1String("81"));
    // The neighbourhood lies where the listing lies: Munich's quarters for Munich (or a Munich
    // postal code without a place), the place's own parts elsewhere.
    const QString stadt = ort ? ort->trimmed() : QString();
    // A place of blanks counts as none after trimming; the postal code then decides which names
    // are used.
    const bool muenchen = stadt.isEmpty() ? top : stadt == QLatin1String("München");
    // With the place Kempten this gives "Kempten Zentrum", without a place just "Zentrum".
    const auto teil = [&](const char16_t* name) {
        return stadt.isEmpty() ? QString::fromUtf16(name) : stadt + u' ' + QString::fromUtf16(name);
    };
    const QString orte[] = {muenchen ? QStringLiteral("Bogenhausen") : teil(u"Zentrum"),
                            muenchen ? QStringLiteral("Haidhausen") : teil(u"Nord"),
                            muenchen ? QStringLiteral("Au") : teil(u"Süd")};
    const QString gutachter = muenchen          ? QStringLiteral("Gutachterausschuss München")
                              : stadt.isEmpty() ? QStringLiteral("Örtlicher Gutachterausschuss")
                                                : QStringLiteral("Gutachterausschuss ") + stadt;
    const QString& typ = e.propertyType;
    const bool land = typ == QLatin1String("land");
    // The starting value covers flats as well as an empty or unknown type; only houses, land,
    // offices and shops replace it.
    double basis = top ? 8100 : 5300;
    if (typ == QLatin1String("house"))
        basis = top ? 7400 : 4900;
    else if (land)
        basis = top ? 1450 : 620;
    else if (typ == QLatin1String("office") || typ == QLatin1String("retail"))
        basis = top ? 5200 : 3400;
    // "good", an empty condition and any unknown one keep the factor 1.0.
    double zustand = 1.0;
    if (e.condition == QLatin1String("very_good"))
        zustand = 1.08;
    else if (e.condition == QLatin1String("average"))
        zustand = 0.93;
    else if (e.condition == QLatin1String("needs_renovation"))
        zustand = 0.82;

    // Land is measured by its plot, everything else by living area. Missing sizes fall back to 500
    // and 80, so there is a value even for an input without any area.
    const double a = land ? e.plotArea.value_or(500) : e.livingArea.value_or(80);
    // Rounded before it is used further, so that value, rent and offers all follow from the price
    // per m² that is shown: 5300 in very good condition is 5724 and goes on as 5720.
    const double b = auf(basis * zustand, 10);
    // Kept to one decimal. Land has no rent, so r and with it m are 0, and "supportsRent" is false
    // further down.
    const double r = land ? 0 : std::round(b / 420 * 10) / 10;
    const double m = auf(a * r, 10);
    const double p = auf(a * b, 1000);
    // Changes the label only; the amounts are not converted.
    const QString waehrung = e.countryProfile == QLatin1String("CH") ? QStringLiteral("CHF") : QStringLiteral("EUR");

    JSONWert::Liste angebote;
    // Offers grow step by step: areas from 0.8 to 1.22 times the input's, prices per m² from 0.82
    // to 1.17 times b, building years from 1960 to 2009, with the three places in turn. For 80 m²
    // at 5300 the first is 64 m² for 278000.
    for (int k = 0; k < 8; ++k) {
        const double flaeche = a * (0.8 + 0.06 * k);
        angebote.append(objekt({{QStringLiteral("ort"), orte[k % 3]},
                                {QStringLiteral("wohnflaeche"), std::round(flaeche)},
                                {QStringLiteral("preis"), auf(b * (0.82 + 0.05 * k) * flaeche, 1000)},
                                {QStringLiteral("baujahr"), 1960 + 7 * k},
                                {QStringLiteral("zustand"), JSONWert()},
                                {QStringLiteral("quelle"), immowelt}}));
    }
    // The agent's own comparables stand among the offers, marked as their own.
    if (e.vergleichsobjekte)
        for (const BewertungsEingabe::Vergleichsobjekt& v : *e.vergleichsobjekte) {
            // Written as a negated comparison so that NaN is skipped too, along with missing, zero
            // and negative numbers.
            if (!(v.wohnflaeche.value_or(0) > 0) || !(v.preis.value_or(0) > 0)) continue;
            angebote.append(objekt({{QStringLiteral("ort"), v.ort.trimmed().isEmpty() ? orte[0] : v.ort.trimmed()},
                                    {QStringLiteral("wohnflaeche"), *v.wohnflaeche},
                                    {QStringLiteral("preis"), *v.preis},
                                    {QStringLiteral("baujahr"), v.baujahr ? JSONWert(*v.baujahr) : JSONWert()},
                                    {QStringLiteral("zustand"), JSONWert()},
                                    {QStringLiteral("quelle"), u"Eigene Angabe"},
                                    {QStringLiteral("eigen"), true},
                                    {QStringLiteral("verkauft"), v.verkauft}}));
        }
    // Must be built after the agent's comparables are appended, because "anzahl" counts them: two
    // usable ones make 10. The spreads are fixed multiples of p and b and are not computed from
    // the offers, so a changed offer does not move them.
    const JSONWert umkreis = objekt({
        {QStringLiteral("basis"), u"angebote"},
        {QStringLiteral("statistik"), JSONWert()},
        {QStringLiteral("anzahl"), int(angebote.size())},
        {QStringLiteral("radiusKm"), 2},
        {QStringLiteral("preis"), objekt({{QStringLiteral("min"), p * 0.78},
                                          {QStringLiteral("p25"), p * 0.9},
                                          {QStringLiteral("p50"), p * 0.99},
                                          {QStringLiteral("p75"), p * 1.1},
                                          {QStringLiteral("max"), p * 1.24}})},
        {QStringLiteral("proQm"), objekt({{QStringLiteral("min"), b * 0.82},
                                          {QStringLiteral("p25"), b * 0.92},
                                          {QStringLiteral("p50"), b},
                                          {QStringLiteral("p75"), b * 1.09},
                                          {QStringLiteral("max"), b * 1.2}})},
        {QStringLiteral("perzentil"), 56},
        {QStringLiteral("perzentilMerkmale"), 54},
        {QStringLiteral("perzentilKi"), 58},
        {QStringLiteral("begruendung"),
         u"Gepflegter Zustand und gute Lage, aber kein Aufzug: knapp über der Mitte der Angebote."},
        {QStringLiteral("wert"), p},
        {QStringLiteral("spanneMin"), auf(p * 0.93, 1000)},
        {QStringLiteral("spanneMax"), auf(p * 1.07, 1000)},
        {QStringLiteral("objekte"), JSONWert(angebote)},
        {QStringLiteral("selbstAusgeschlossen"), 0},
    });
    // Appends the place to the text, which must therefore end in a separator, and states the price
    // as a multiple of b: 1.04 at 5300 is 5512.
    const auto vergleich = [&](const char16_t* text, const QString& teilort, double faktor, const QString& quelle) {
        return objekt({{QStringLiteral("description"), QString::fromUtf16(text) + teilort},
                       {QStringLiteral("pricePerSqm"), b * faktor},
                       {QStringLiteral("source"), quelle}});
    };
    // The sentences, risk flags and trend are the same for every input. What varies is the
    // surroundings block, the places and prices of the comparables, and the name of the expert
    // committee among the sources.
    const JSONWert analyse = objekt({
        {QStringLiteral("umkreis"), umkreis},
        {QStringLiteral("reasoningBullets"), liste({u"Gesuchte Lage mit kurzen Wegen zur Innenstadt.",
                                                    u"Baujahr und Zustand liegen im Schnitt der Angebote im Umkreis.",
                                                    u"Ohne Aufzug etwas unter den Spitzenwerten im Viertel."})},
        {QStringLiteral("adjustments"),
         liste({objekt({{QStringLiteral("field"), u"sale"},
                        {QStringLiteral("percentDelta"), 3},
                        {QStringLiteral("reason"), u"Aktuelle Angebote im Viertel liegen über dem Rechenwert."}})})},
        {QStringLiteral("riskFlags"), liste({u"Energieklasse fehlt, der Wert kann sich noch verschieben."})},
        {QStringLiteral("missingSignals"), liste({})},
        {QStringLiteral("confidenceReason"),
         u"Acht vergleichbare Angebote im Umkreis von zwei Kilometern, aber keine Energieklasse."},
        {QStringLiteral("marketComparables"),
         liste({vergleich(u"3-Zimmer-Wohnung, 82 m², ", orte[1], 1.04, immowelt),
                vergleich(u"3-Zimmer-Wohnung, 91 m², ", orte[2], 0.95, immoscout),
                vergleich(u"2-Zimmer-Wohnung, 64 m², ", orte[0], 1.11, kleinanzeigen)})},
        {QStringLiteral("marketTrend"), u"rising"},
        {QStringLiteral("dataSources"), liste({immowelt, immoscout, gutachter})},
    });
    // Each computation gets a new valuationId, even for an equal input. That id ties the result to
    // its saved row and its PDF.
    JSONWert::Objekt ergebnis{
        {QStringLiteral("salePrice"), p},
        {QStringLiteral("saleRangeMin"), auf(p * 0.93, 1000)},
        {QStringLiteral("saleRangeMax"), auf(p * 1.07, 1000)},
        {QStringLiteral("salePricePerSqm"), b},
        {QStringLiteral("rentPriceMonthly"), m},
        {QStringLiteral("rentRangeMin"), auf(m * 0.92, 10)},
        {QStringLiteral("rentRangeMax"), auf(m * 1.08, 10)},
        {QStringLiteral("rentPricePerSqm"), r},
        {QStringLiteral("anchorSalePrice"), auf(p * 0.97, 1000)},
        {QStringLiteral("anchorRentPriceMonthly"), m},
        {QStringLiteral("anchorSalePricePerSqm"), b * 0.97},
        {QStringLiteral("anchorRentPricePerSqm"), r},
        {QStringLiteral("confidence"), u"medium"},
        {QStringLiteral("confidenceLabel"), u"medium"},
        {QStringLiteral("factors"), liste({u"postalCode", u"condition", u"yearBuilt", u"roomDensity"})},
        {QStringLiteral("missingAccuracyInputs"), liste({u"energyClass", u"modernizedIn"})},
        {QStringLiteral("disclaimer"), u"orientation_only"},
        {QStringLiteral("currency"), waehrung},
        {QStringLiteral("evidenceScore"), 0.6},
        {QStringLiteral("locationResolution"), u"market_city"},
        {QStringLiteral("supportsRent"), !land},
        {QStringLiteral("fallbackMode"), u"none"},
        {QStringLiteral("valuationId"), Kennung::klein(QUuid::createUuid())},
        {QStringLiteral("analysis"), analyse},
    };
    // The short form stored beside the result. Each name in the loop must be a key of ergebnis
    // above, since the value is dereferenced without a check.
    JSONWert::Objekt schnappschuss;
    for (const char* k : {"salePrice", "saleRangeMin", "saleRangeMax", "salePricePerSqm", "rentPriceMonthly",
                          "rentRangeMin", "rentRangeMax", "rentPricePerSqm", "currency"})
        schnappschuss.setzen(QLatin1String(k), *ergebnis.wert(QLatin1String(k)));
    schnappschuss.setzen(QStringLiteral("confidence"), JSONWert(u"medium"));
    schnappschuss.setzen(QStringLiteral("valuedAt"), JSONWert(RivurDatum::iso(jetzt)));
    return {JSONWert(ergebnis), JSONWert(schnappschuss)};
}

// Results by valuationId, saved or not, so that a PDF can be made straight after valuing. Entries
// are added by bewerten and not removed here.
Gesperrt<QHash<QString, JSONWert>>& DemoBewertung::ergebnisse() {
    static Gesperrt<QHash<QString, JSONWert>> s;
    return s;
}

// Collects the text lines first, then lays them out and writes the PDF bytes. Values that are
// missing leave their line out instead of failing the document.
QByteArray DemoBewertung::demoPdf(const JSONWert::Objekt& nutzlast) {
    // A missing key and a value that is not text both give an empty string, which the code below
    // treats as absent.
    const auto text = [&](const JSONWert::Objekt& o, const char* k) {
        const auto w = o.wert(QLatin1String(k));
        return w && w->textWert() ? *w->textWert() : QString();
    };
    const JSONWert::Objekt labels = [&] {
        const auto w = nutzlast.wert(QLatin1String("labels"));
        return w ? w->alsObjekt() : JSONWert::Objekt();
    }();
    // An empty label counts as missing too and gives way to the built-in German wording.
    const auto label = [&](const char* k, const char16_t* sonst) {
        const QString t = text(labels, k);
        return t.isEmpty() ? QString::fromUtf16(sonst) : t;
    };
    // The result: the one this demo computed under the id, else the one the input gives.
    std::optional<JSONWert> ergebnis;
    const QString id = text(nutzlast, "valuationId");
    if (!id.isEmpty())
        ergebnis = ergebnisse().mit([&](auto& alle) -> std::optional<JSONWert> {
            // The result is copied while the lock is held; an iterator or reference must not leave
            // this function.
            const auto it = alle.constFind(id);
            return it == alle.constEnd() ? std::nullopt : std::optional(*it);
        });
    // A saved valuation (the seeded one too) carries its result under the same id.
    if (!ergebnis && !id.isEmpty())
        ergebnis = speicher().mit([&](auto& alle) -> std::optional<JSONWert> {
            // Rows are keyed by listing, not by valuation, so all of them are searched. The seeded
            // sample is found only here, as it never passes through bewerten.
            for (const auto& liste : std::as_const(alle))
                for (const GespeicherteBewertung& g : liste)
                    if (text(g.result.alsObjekt(), "valuationId") == id) return g.result;
            return std::nullopt;
        });
    if (!ergebnis) {
        if (const auto eingabe = nutzlast.wert(QLatin1String("input"))) {
            try {
                // No place is passed. That affects names inside the result but none of the
                // amounts, which are all the document takes from it.
                ergebnis = rechnen(BewertungsEingabe::lesen(*eingabe), QDateTime::currentDateTimeUtc()).ergebnis;
            } catch (...) {
                // An input that does not read leaves the prices out.
            }
        }
    }
    const bool schweiz = text(nutzlast, "locale") == QLatin1String("de-CH");
    // Sets the digit grouping and decimal mark; the currency symbol is chosen separately, by the
    // document's locale and not by the result's "currency".
    const QLocale ort(QLocale::German, schweiz ? QLocale::Switzerland : QLocale::Germany);
    const QString symbol = schweiz ? QStringLiteral("CHF") : QStringLiteral("€");
    const auto betrag = [&](const char* k) -> QString {
        // An empty string stands for no amount, whether the result, the key or a finite number is
        // missing. With the German locale 424000 becomes "424.000 €".
        if (!ergebnis) return {};
        const auto z = zahlAus(ergebnis->wert(QLatin1String(k)));
        return z && std::isfinite(*z) ? ort.toString(*z, 'f', 0) + u' ' + symbol : QString();
    };

    // Lines of text: size, bold, grey.
    struct Zeile {
        QString text;
        int groesse;
        bool fett;
        bool leise;
    };
    QList<Zeile> zeilen;
    const auto zeile = [&](const QString& t, int groesse, bool fett = false, bool leise = false) {
        // Empty texts are dropped here, so callers can pass optional ones without checking, and no
        // gap is left on the page.
        if (!t.isEmpty()) zeilen.append({t, groesse, fett, leise});
    };
    zeile(label("title", u"Marktwerteinschätzung"), 24, true);
    zeile(label("subtitle", u""), 12, false, true);
    // The list starts with the summary even when that is empty, so first() below is valid; empty
    // parts are removed afterwards. "Wohnung, 82 m²" with the place Kempten gives "Wohnung, 82 m²
    // · Kempten", but a summary that already names the place stays as it is.
    QStringList kopf{text(nutzlast, "propertySummary")};
    if (const QString o = text(nutzlast, "ort"); !o.isEmpty() && !kopf.first().contains(o)) kopf << o;
    kopf.removeAll(QString());
    zeile(kopf.join(QStringLiteral(" · ")), 14);
    const auto block = [&](const char* titel, const char16_t* sonst, const char* preis, const char* tief,
                           const char* hoch) {
        const QString p = betrag(preis);
        // Without a price the heading and the range go as well.
        if (p.isEmpty()) return;
        zeile(label(titel, sonst), 12, false, true);
        zeile(p, 22, true);
        const QString t = betrag(tief), h = betrag(hoch);
        // A range needs both ends; with one missing only the price is printed.
        if (!t.isEmpty() && !h.isEmpty())
            zeile(label("rangeLabel", u"Spanne") + QStringLiteral(": ") + t + QStringLiteral(" – ") + h, 12);
    };
    block("saleLabel", u"Kaufpreis", "salePrice", "saleRangeMin", "saleRangeMax");
    block("rentLabel", u"Monatsmiete", "rentPriceMonthly", "rentRangeMin", "rentRangeMax");
    if (const QString v = text(labels, "confidenceValue"); !v.isEmpty())
        zeile(label("confidenceLabel", u"Verlässlichkeit") + QStringLiteral(": ") + v, 12);
    if (const auto gelistet = zahlAus(nutzlast.wert(QLatin1String("listedPrice"))))
        zeile(QStringLiteral("Angebotspreis: ") + ort.toString(*gelistet, 'f', 0) + u' ' + symbol, 12);
    zeile(label("disclaimer", u""), 10, false, true);

    // Written by hand with the standard fonts (no font files, no GUI needed): one A4 page.
    const auto kodiert = [](const QString& t) {
        // Turns the text into the single-byte WinAnsi encoding named by the fonts below. Latin-1
        // letters such as "ü" keep their code, the euro sign and the dash have places of their
        // own, and other characters become "?".
        QByteArray b;
        for (const QChar c : t) {
            const char16_t u = c.unicode();
            char z = '?';
            if (u == u'€')
                z = char(0x80);
            else if (u == u'–')
                z = char(0x96);
            else if (u < 0x100)
                z = char(u);
            // Parentheses delimit a PDF string and the backslash escapes, so these three need a
            // backslash in front: "(EG)" is written "\(EG\)".
            if (z == '(' || z == ')' || z == '\\') b += '\\';
            b += z;
        }
        return b;
    };
    QByteArray inhalt;
    // PDF counts y upwards from the bottom edge, so the text starts 64 points below the top of the
    // 842 point page and y shrinks from line to line.
    double y = 842 - 64;
    for (const Zeile& z : zeilen) {
        // The step down comes before the line is drawn, because y is the baseline: the title of
        // size 24 lands at 778 - 31.2 = 746.8, and 12 more points follow as a gap. There is no
        // page break or line wrapping.
        y -= z.groesse * 1.3;
        // F1 and F2 are the names given to the regular and bold font in the page's resources, and
        // the grey value sets normal or muted text. Every line starts 56 points from the left.
        inhalt += "BT /" + QByteArray(z.fett ? "F2 " : "F1 ") + QByteArray::number(z.groesse) + " Tf " +
                  QByteArray(z.leise ? "0.43 g" : "0.11 g") + " 56 " + QByteArray::number(y, 'f', 1) + " Td (" +
                  kodiert(z.text) + ") Tj ET\n";
        y -= z.groesse * 0.5;
    }
    // Position gives the object number, starting at 1, and references such as "4 0 R" rely on it;
    // inserting or reordering an entry means renumbering them. The length counts the encoded bytes
    // of inhalt, including its final line break, so inhalt must be complete by now.
    const QList<QByteArray> objekte = {
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Resources<</Font<</F1 5 0 R/F2 6 0 R>>>>/Contents 4 0 R>>",
        "<</Length " + QByteArray::number(inhalt.size()) + ">>\nstream\n" + inhalt + "endstream",
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>",
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica-Bold/Encoding/WinAnsiEncoding>>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> stellen;
    for (qsizetype i = 0; i < objekte.size(); ++i) {
        // The offset is taken before the object is appended, since the table has to point at its
        // first byte.
        stellen.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, because number 0 is the reserved free
    // entry: six objects give "0 7".
    pdf += "xref\n0 " + QByteArray::number(objekte.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, hence the padding to ten digits and the blank before
    // the line break.
    for (const qsizetype s : stellen) pdf += QByteArray::number(s).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<</Size " + QByteArray::number(objekte.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Translates a listing's own wording into the valuation's. Numbers kept in the form fields may be
// text, so they go through zahlAus.
BewertungsEingabe DemoBewertung::eingabeAmObjekt(const Objekt& o) {
    BewertungsEingabe e(QStringLiteral("DE"));
    e.postalCode = o.plz.value_or(QString());
    static const QHash<QString, QString> arten{
        {"apartment", "apartment"}, {"house", "house"},   {"multi_family", "house"}, {"land", "land"},
        {"office", "office"},       {"retail", "retail"}, {"commercial", "office"}};
    // A type outside the table gives an empty string; rechnen then uses its starting price, and
    // beispielBewertung puts in "apartment".
    e.propertyType = arten.value(o.objektart.value_or(QString()));
    e.livingArea = o.wohnflaeche;
    e.rooms = o.zimmer;
    const JSONWert::Objekt felder = o.felder();
    e.yearBuilt = zahlAus(felder.wert(QLatin1String("yearBuilt")));
    e.plotArea = zahlAus(felder.wert(QLatin1String("plotArea")));
    static const QHash<QString, QString> zustaende{{"renovated", "good"},
                                                   {"wellMaintained", "good"},
                                                   {"firstOccupancy", "very_good"},
                                                   {"modernized", "very_good"},
                                                   {"needsRenovation", "needs_renovation"}};
    const auto zustand = felder.wert(QLatin1String("condition"));
    e.condition = zustand && zustand->textWert() ? zustaende.value(*zustand->textWert()) : QString();
    // Covers an absent condition and one the table does not know. Land may stay without a
    // condition, which rechnen treats as factor 1.0.
    if (e.condition.isEmpty() && e.propertyType != QLatin1String("land")) e.condition = QStringLiteral("good");
    return e;
}

// Input, kind, context and the exposé flag are filled for every listing. The pill is added only
// when a saved valuation exists and its result can be read; otherwise b is returned without it.
BewertungAmObjekt DemoBewertung::amObjekt(const Objekt& o) {
    BewertungAmObjekt b;
    b.eingabe = eingabeAmObjekt(o);
    const bool miete = o.vermarktungsart == QStringLiteral("rent");
    b.art = miete ? QStringLiteral("rent") : QStringLiteral("sale");
    // A missing place is passed as null, while a missing price below leaves its key out.
    JSONWert::Objekt kontext{{QStringLiteral("city"), o.ort ? JSONWert(*o.ort) : JSONWert()},
                             {QStringLiteral("listedPriceKind"), b.art}};
    if (o.preis) kontext.setzen(QStringLiteral("listedPriceAmount"), JSONWert(*o.preis));
    b.kontext = JSONWert(kontext);
    // The save bar writes "valuationInExpose"; listings that never had it set keep the older key.
    b.imExpose = false;
    // The first key holding a boolean decides, even when it is false: "valuationInExpose" false
    // with "showInExposeHint" true gives false.
    for (const char* schluessel : {"valuationInExpose", "showInExposeHint"}) {
        const auto wert = o.felder().wert(QLatin1String(schluessel));
        if (wert && wert->wahrWert()) {
            b.imExpose = *wert->wahrWert();
            break;
        }
    }

    const auto neueste = speicher().mit([&](auto& alle) -> std::optional<GespeicherteBewertung> {
        const auto it = alle.constFind(o.id());
        if (it == alle.constEnd() || it->isEmpty()) return std::nullopt;
        // Returns a copy, so the row can be used after the lock is released.
        return it->first();
    });
    if (!neueste) return b;
    const auto ergebnis = neueste->ergebnis();
    if (!ergebnis) return b;
    // Rent listings are compared with the monthly rent and its range, all others with the sale
    // figures.
    const double tief = miete ? ergebnis->rentRangeMin : ergebnis->saleRangeMin;
    const double hoch = miete ? ergebnis->rentRangeMax : ergebnis->saleRangeMax;
    const double mitte = miete ? ergebnis->rentPriceMonthly : ergebnis->salePrice;
    const QLocale de(QLocale::German, QLocale::Germany);
    const auto zahl = [&](double x) { return std::isfinite(x) ? de.toString(x, 'f', 0) : QString(); };
    BewertungAmObjekt::Pille pille;
    pille.spanne = zahl(tief) + QStringLiteral(" – ") + zahl(hoch) + QStringLiteral(" €");
    if (miete) pille.spanne += QStringLiteral(" / Monat");
    if (const auto datum = RivurDatum::lesen(neueste->created_at))
        pille.datum = de.toString(datum->toLocalTime().date(), QStringLiteral("dd.MM.yyyy"));
    // A midpoint of 0 would divide by zero, so it gives no deviation.
    if (o.preis && mitte > 0) {
        const double preis = *o.preis;
        const auto p = qint64(std::round((preis - mitte) / mitte * 100));
        // A deviation is shown only for a price outside the range and at least one rounded percent
        // away. With a midpoint of 424000 and a range of 394000 to 454000, a price of 480000 is 13
        // percent "ueber", 380000 is 10 percent "unter", and 440000 shows nothing. The percentage
        // is stored without a sign.
        if (preis > hoch && p > 0)
            pille.abweichung = BewertungAmObjekt::Pille::Abweichung{QStringLiteral("ueber"), p};
        else if (preis < tief && p < 0)
            pille.abweichung = BewertungAmObjekt::Pille::Abweichung{QStringLiteral("unter"), -p};
    }
    b.pille = pille;
    return b;
}

// Gives the first listing a saved valuation, so that history, pill and PDF have something to show;
// an empty list is left alone.
void DemoBewertung::beispielBewertung(const QList<Objekt>& objekte, const QDateTime& jetzt) {
    if (objekte.isEmpty()) return;
    const Objekt& o = objekte.first();
    BewertungsEingabe e = eingabeAmObjekt(o);
    if (e.propertyType.isEmpty()) e.propertyType = QStringLiteral("apartment");

    const Rechnung r = rechnen(e, jetzt, o.ort);
    const JSONWert::Objekt s = r.schnappschuss.alsObjekt();
    // Dated 777600 seconds, that is nine days, before the given moment.
    GespeicherteBewertung g{QStringLiteral("demo-bewertung-1"),
                            RivurDatum::iso(jetzt.addSecs(-777600)),
                            QStringLiteral("EUR"),
                            zahlAus(s.wert(QLatin1String("salePrice"))),
                            zahlAus(s.wert(QLatin1String("rentPriceMonthly"))),
                            r.ergebnis,
                            e.jsonWert()};
    speicher().mit([&](auto& alle) {
        // Rows already stored win, so calling this again neither duplicates the sample nor
        // overwrites what was saved since.
        if (!alle.contains(o.id())) alle.insert(o.id(), {g});
    });
}

// The wait comes first, so a cancelled or failing call computes and stores nothing. The parameters
// are taken by value because the coroutine outlives the call that started it.
QCoro::Task<BewertungsAntwort> DemoBewertung::bewerten(BewertungsEingabe eingabe, std::optional<JSONWert>,
                                                       std::optional<QUuid> objektID, bool, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::sechsfach, QStringLiteral("bewerten"), abbruch);
    // The place of the listing valued, else of a listing with the input's postal code.
    std::optional<QString> ort;
    // Works on a copy, so the listings lock is not held while valuing. With an id only that
    // listing can supply the place, and there is no fallback to the postal code; without one the
    // first listing with the same postal code does.
    for (const Objekt& o : m_bestand.objekte.kopie())
        if (objektID ? o.id() == *objektID : !eingabe.postalCode.isEmpty() && o.plz == eingabe.postalCode) {
            ort = o.ort;
            break;
        }
    Rechnung r = rechnen(eingabe, m_bestand.jetzt(), ort);
    // The rare answer: the server fell back to the region's figures.
    if (m_bestand.besonders(QStringLiteral("bewerten"))) {
        // Changed on a copy and put back before the result is filed, so the filed result and the
        // answer carry the same mode.
        JSONWert::Objekt e = r.ergebnis.alsObjekt();
        e.setzen(QStringLiteral("fallbackMode"), JSONWert(u"regional"));
        r.ergebnis = JSONWert(e);
    }
    if (const auto id = r.ergebnis.wert(QLatin1String("valuationId")); id && id->textWert())
        ergebnisse().mit([&](auto& alle) { alle.insert(*id->textWert(), r.ergebnis); });
    // The answer goes through the same JSON form it is read from, so a result that does not parse
    // ends in an error here instead of reaching the caller half filled.
    auto antwort = BewertungsAntwort::lesen(
        objekt({{QStringLiteral("ergebnis"), r.ergebnis}, {QStringLiteral("schnappschuss"), r.schnappschuss}}));
    if (!antwort) throw RivurFehler::server(std::nullopt, QStringLiteral("Demo-Bewertung nicht lesbar."));
    co_return std::move(*antwort);
}

QCoro::Task<QList<GespeicherteBewertung>> DemoBewertung::verlauf(QUuid objektID, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("verlauf"), abbruch);
    // A listing without valuations gives an empty list, and looking it up does not add an entry.
    co_return speicher().mit([&](auto& alle) { return alle.value(objektID); });
}

// The row's date, currency and prices come from the snapshot, while the whole result is kept
// beside them for later display and printing.
QCoro::Task<void> DemoBewertung::speichern(QUuid objektID, JSONWert ergebnis, BewertungsEingabe eingabe,
                                           JSONWert schnappschuss, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("speichern"), abbruch);
    const JSONWert::Objekt s = schnappschuss.alsObjekt();
    const auto datum = s.wert(QLatin1String("valuedAt"));
    const auto waehrung = s.wert(QLatin1String("currency"));
    // Without a readable "valuedAt" the demo clock's present time is used; a missing currency or
    // price stays empty.
    GespeicherteBewertung g{Kennung::klein(QUuid::createUuid()),
                            datum && datum->textWert() ? *datum->textWert() : RivurDatum::iso(m_bestand.jetzt()),
                            waehrung ? waehrung->textWert() : std::nullopt,
                            zahlAus(s.wert(QLatin1String("salePrice"))),
                            zahlAus(s.wert(QLatin1String("rentPriceMonthly"))),
                            ergebnis,
                            eingabe.jsonWert()};
    // A valuation is stored once: saving the same result again puts its row first, not a second one.
    const auto kennung = [](const JSONWert& e) {
        const auto w = e.wert(QLatin1String("valuationId"));
        return w && w->textWert() ? *w->textWert() : QString();
    };
    const QString eigene = kennung(ergebnis);
    // Removing and prepending happen under one lock, so a reader never finds the row missing in
    // between. Only this listing's rows are compared, and a result without an id is always added
    // as a new row.
    speicher().mit([&](auto& alle) {
        auto& liste = alle[objektID];
        if (!eigene.isEmpty())
            liste.removeIf([&](const GespeicherteBewertung& alt) { return kennung(alt.result) == eigene; });
        liste.prepend(g);
    });
}

// The document is built after the wait, so it uses what is stored at that moment and not at the
// time of the call.
QCoro::Task<BewertungsPdf> DemoBewertung::pdf(JSONWert::Objekt nutzlast, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::doppelt, QStringLiteral("pdf"), abbruch);
    co_return BewertungsPdf{demoPdf(nutzlast), pdfStandardName};
}
