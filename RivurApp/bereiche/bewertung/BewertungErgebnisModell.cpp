/*
 * Turns a valuation's answer, the input and the listing context into the texts, flags and numbers
 * that the result page shows, without touching a widget. Most methods derive their value afresh on
 * each call and store nothing; what changes over time is the details flag and the state of the
 * PDF, both announced by signals. The price data feeds the scale with its markers, and three
 * calculation types serve the price game, the comparison per m² and the surroundings axis.
 * Optional server data is handled here: a missing value gives a substitute text, an empty result
 * or no section. The PDF runs as a task from request to file, and the file is kept until
 * pdfSchliessen.
 */
#include "bereiche/bewertung/BewertungErgebnisModell.h"

#include "bereiche/bewertung/BewertungSpeicherleisteModell.h"
#include "daten/BewertungDaten.h"
#include "kern/RivurFehler.h"
#include "kern/WennAnders.h"
#include "kern/Zeigbar.h"

#include <cmath>

// Collects the points to mark beside the price, in a fixed order: anchor, listed price,
// comparables. An anchor that counts as near the price is dropped. Comparables are added for the
// primary price alone and numbered by their position, as in "comparable-0".
QList<BewertungMarker> BewertungPreisDaten::marker() const {
    QList<BewertungMarker> m;
    if (anker && !Bewertungsskala::nahe(*anker, preis))
        m.append({QStringLiteral("anchor"), QStringLiteral("anchor"), *anker});
    if (gelistet && *gelistet > 0) m.append({QStringLiteral("listed"), QStringLiteral("listed"), *gelistet});
    if (primaer)
        for (qsizetype i = 0; i < vergleichswerte.size(); ++i)
            m.append({QStringLiteral("comparable-%1").arg(i), QStringLiteral("comparable"), vergleichswerte[i]});
    return m;
}

// Takes its values from marker(), so the scale is built from exactly the points that get a marker;
// a dropped anchor has no influence on it.
Bewertungsskala BewertungPreisDaten::skala() const {
    QList<double> werte;
    for (const BewertungMarker& m : marker()) werte.append(m.wert);
    return Bewertungsskala(min, preis, max, werte);
}

// Starts 4 % below the estimate, rounded to whole thousands: 512345 becomes 491851.2 and then
// 492000. Prices whose reduced value is under 500 give 0, as does a price that is not finite.
double BewertungPreisDaten::startBetrag(double preis) {
    if (!std::isfinite(preis)) return 0;
    return std::round(preis * 0.96 / 1000) * 1000;
}

QString BewertungPreisDaten::abstandText(const BewertungFormat& format, const BewertungTexte& x) const {
    // Written as a negated "greater than" so that NaN also ends here, as every comparison with it
    // is false.
    if (!gelistet || !(*gelistet > 0)) return {};
    const double delta = Bewertungsskala::abweichung(*gelistet, preis);
    return x.text(u"listedPriceDelta", {{QStringLiteral("delta"), format.prozent(delta)}});
}

QString BewertungPreisDaten::spannenText(const BewertungFormat& format, const BewertungTexte& x) const {
    return x.text(u"rangeLabel") + QStringLiteral(": ") + format.betrag(min) + QStringLiteral(" – ") +
           format.betrag(max);
}

// Uses the unrounded text because a rent per m² is small: 12.5 reaches the formatter as 12.5,
// while wertText would make it 13.
QString BewertungPreisDaten::proQmText(const BewertungFormat& format) const {
    return proQmTitel + QStringLiteral(": ") + BewertungProQmRechnung::genauText(proQm, format);
}

BewertungErgebnisModell::BewertungErgebnisModell(BewertungsAntwort antwort, BewertungsEingabe eingabe,
                                                 std::optional<JSONWert> kontext, BewertungTexte x, QObject* eltern)
    : QObject(eltern),
      m_antwort(std::move(antwort)),
      m_eingabe(std::move(eingabe)),
      m_kontext(std::move(kontext)),
      m_x(std::move(x)) {}

// The model takes ownership through the Qt parent; null just clears the pointer. The result page
// asks for the bar in its constructor, so it has to be set before the page is built.
void BewertungErgebnisModell::setzeSpeicherleiste(BewertungSpeicherleisteModell* leiste) {
    if (leiste) leiste->setParent(this);
    m_leiste = leiste;
}

// The page's toggle comes through here and its detailsZeigen hangs on detailsGeaendert. Writing
// m_detailsOffen directly would leave the card as it was.
void BewertungErgebnisModell::setzeDetailsOffen(bool offen) {
    setzeWennAnders(m_detailsOffen, offen, this, &BewertungErgebnisModell::detailsGeaendert);
}

// Gives a value only for a finite number above zero. No context, no such key, a value that is not
// a number, zero and negative amounts all give nullopt, so callers need no check of their own.
std::optional<double> BewertungErgebnisModell::gelisteterPreis(const std::optional<JSONWert>& kontext) {
    if (!kontext) return std::nullopt;
    const auto betrag = kontext->wert(QStringLiteral("listedPriceAmount"));
    if (!betrag) return std::nullopt;
    const auto zahl = betrag->alsZahl();
    if (!zahl || !std::isfinite(*zahl) || !(*zahl > 0)) return std::nullopt;
    return zahl;
}

// Returns the listed price only to the card it belongs to. With the kind "rent" miete() gets the
// amount and verkauf() gets nothing. A missing or different kind counts as a sale, because an
// empty optional does not equal "rent".
std::optional<double> BewertungErgebnisModell::gelistetFuer(const std::optional<JSONWert>& kontext, bool miete) {
    std::optional<QString> art;
    if (kontext)
        if (auto w = kontext->wert(QStringLiteral("listedPriceKind"))) art = w->textWert();
    const bool istMiete = art == QStringLiteral("rent");
    if (istMiete != miete) return std::nullopt;
    return gelisteterPreis(kontext);
}

BewertungPreisDaten BewertungErgebnisModell::verkauf() const {
    const BewertungsErgebnis& e = ergebnis();
    BewertungPreisDaten d;
    d.titel = m_x.text(u"saleTitle");
    d.symbol = QStringLiteral("house");
    d.preis = e.salePrice;
    d.min = e.saleRangeMin;
    d.max = e.saleRangeMax;
    d.proQmTitel = m_x.text(u"perSqmSaleLabel");
    d.proQm = e.salePricePerSqm;
    d.anker = e.anchorSalePrice;
    d.gelistet = gelistetFuer(m_kontext, false);
    d.vergleichswerte =
        BewertungsErgebnis::vergleichsPreise(e.analysis.marketComparables, m_eingabe.livingArea.value_or(0));
    // Makes marker() include the comparables on this card.
    d.primaer = true;
    return d;
}

// Mirrors verkauf() with the rent fields. The comparables stay empty and `primaer` is false, so
// the rent scale marks the anchor and the listed rent at most.
BewertungPreisDaten BewertungErgebnisModell::miete() const {
    const BewertungsErgebnis& e = ergebnis();
    BewertungPreisDaten d;
    d.titel = m_x.text(u"rentTitle");
    d.symbol = QStringLiteral("key");
    d.preis = e.rentPriceMonthly;
    d.min = e.rentRangeMin;
    d.max = e.rentRangeMax;
    d.proQmTitel = m_x.text(u"perSqmRentLabel");
    d.proQm = e.rentPricePerSqm;
    d.anker = e.anchorRentPriceMonthly;
    d.gelistet = gelistetFuer(m_kontext, true);
    d.primaer = false;
    return d;
}

// A missing supportsRent counts as yes, and then the amount decides. An explicit false hides the
// rent even when a price was sent.
bool BewertungErgebnisModell::mieteZeigen() const {
    return ergebnis().supportsRent.value_or(true) && ergebnis().rentPriceMonthly > 0;
}

QString BewertungErgebnisModell::fallbackText() const {
    return m_x.text(QStringLiteral("fallbackDescriptions.") + ergebnis().fallbackMode);
}

QString BewertungErgebnisModell::vertrauenText() const {
    return m_x.text(QStringLiteral("confidence.") + ergebnis().confidence);
}

// The values match the keys used by vertrauenText. Anything other than "high" and "medium" is
// neutral, including values this code does not know.
BewertungErgebnisModell::Ton BewertungErgebnisModell::vertrauenTon() const {
    if (ergebnis().confidence == QStringLiteral("high")) return Ton::erfolg;
    if (ergebnis().confidence == QStringLiteral("medium")) return Ton::warnung;
    return Ton::neutral;
}

// A stable trend is treated like a missing one: neither gets a label on the page.
std::optional<QString> BewertungErgebnisModell::trendText() const {
    const auto& trend = ergebnis().analysis.marketTrend;
    if (!trend || *trend == QStringLiteral("stable")) return std::nullopt;
    return m_x.text(QStringLiteral("marketTrendLabels.") + *trend);
}

QList<BewertungErgebnisModell::Anpassung> BewertungErgebnisModell::anpassungen() const {
    QList<Anpassung> liste;
    const BewertungFormat f = format();
    // An adjustment without a reason is skipped, since its row would show a percentage with
    // nothing to explain it.
    for (const auto& a : ergebnis().analysis.adjustments)
        if (!a.reason.isEmpty()) liste.append({f.prozent(a.percentDelta), a.reason});
    return liste;
}

QString BewertungErgebnisModell::faktorName(const QString& faktor) const {
    // A factor's label, else the input field's; a key the catalog does not know never shows raw.
    for (const QString& pfad : {QStringLiteral("factorLabels."), QStringLiteral("fields.")}) {
        const QString t = m_x.text(pfad + faktor);
        if (!t.isEmpty()) return t;
    }
    // The last fallback is a fixed text, so the result is never empty even when the catalog lacks
    // this entry as well.
    const QString sonst = m_x.text(u"factorUnknown");
    return sonst.isEmpty() ? QStringLiteral("Weiterer Faktor") : sonst;
}

// The server's reasons win and are passed on unchanged. Without them sentences are formed from the
// first three factors; mid() accepts shorter lists, so one factor gives one sentence and no
// factors give an empty list.
QStringList BewertungErgebnisModell::begruendungen() const {
    const auto& a = ergebnis().analysis;
    if (!a.reasoningBullets.isEmpty()) return a.reasoningBullets;
    QStringList saetze;
    for (const QString& faktor : ergebnis().factors.mid(0, 3))
        saetze.append(m_x.text(u"whyFactorTemplate", {{QStringLiteral("factor"), faktorName(faktor)}}));
    return saetze;
}

QString BewertungErgebnisModell::vertrauenGrund() const {
    const QString& grund = ergebnis().analysis.confidenceReason;
    if (!grund.isEmpty()) return grund;
    return m_x.text(QStringLiteral("confidenceReasonFallback.") + ergebnis().confidence);
}

// Signals from the server win here too. Otherwise the missing fields are translated to hints, and
// a field without a hint in the catalog is left out, so the list can be empty although fields are
// missing.
QStringList BewertungErgebnisModell::fehlendeAngaben() const {
    const auto& signale = ergebnis().analysis.missingSignals;
    if (!signale.isEmpty()) return signale;
    QStringList hinweise;
    for (const QString& feld : ergebnis().missingAccuracyInputs) {
        const QString t = m_x.text(QStringLiteral("fieldHints.") + feld);
        if (!t.isEmpty()) hinweise.append(t);
    }
    return hinweise;
}

QStringList BewertungErgebnisModell::faktorChips() const {
    QStringList chips;
    for (const QString& faktor : ergebnis().factors) {
        const QString name = faktorName(faktor);
        // Two keys without a label of their own show one chip.
        if (!chips.contains(name)) chips.append(name);
    }
    return chips;
}

namespace {

QString stadt(const std::optional<JSONWert>& kontext) {
    if (!kontext) return {};
    const auto w = kontext->wert(QStringLiteral("city"));
    return w ? w->textWert().value_or(QString()) : QString();
}

}  // namespace

// Joins what is known about the object into one line and skips what is not. Postal code and city
// form a single part separated by a space, so the dot stands between rooms, area and place but not
// inside the place. Static, so it depends on its arguments alone.
QString BewertungErgebnisModell::objektZeile(const BewertungsErgebnis& ergebnis, const BewertungsEingabe& eingabe,
                                             const std::optional<JSONWert>& kontext, const BewertungTexte& x) {
    const BewertungFormat f{ergebnis.currency};
    QStringList teile;
    if (eingabe.rooms) teile << f.zahl(*eingabe.rooms) + u' ' + x.text(u"fields.rooms");
    if (eingabe.livingArea) teile << f.zahl(*eingabe.livingArea) + QStringLiteral(" m²");
    QStringList ort;
    if (!eingabe.postalCode.isEmpty()) ort << eingabe.postalCode;
    if (const QString s = stadt(kontext); !s.isEmpty()) ort << s;
    if (!ort.isEmpty()) teile << ort.join(u' ');
    teile.removeAll(QString());
    return teile.join(QStringLiteral(" · "));
}

// Builds the request for the PDF. Missing single values are written as JSON null, so their keys
// are present in every request.
JSONWert::Objekt BewertungErgebnisModell::pdfNutzlast(const BewertungsErgebnis& ergebnis,
                                                      const BewertungsEingabe& eingabe,
                                                      const std::optional<JSONWert>& kontext, const BewertungTexte& x) {
    JSONWert::Objekt labels = x.k ? x.k->pdfLabelStart() : JSONWert::Objekt();
    labels.setzen(QStringLiteral("confidenceValue"),
                  JSONWert(x.text(QStringLiteral("confidence.") + ergebnis.confidence)));
    // Takes the amount whatever its kind, unlike the two price cards, which split it into sale and
    // rent.
    const auto gelistet = gelisteterPreis(kontext);
    JSONWert::Objekt o;
    o.setzen(QStringLiteral("valuationId"), ergebnis.valuationId ? JSONWert(*ergebnis.valuationId) : JSONWert(nullptr));
    o.setzen(QStringLiteral("locale"),
             JSONWert(ergebnis.currency == QStringLiteral("CHF") ? QStringLiteral("de-CH") : QStringLiteral("de-DE")));
    o.setzen(QStringLiteral("propertySummary"), JSONWert(objektZeile(ergebnis, eingabe, kontext, x)));
    o.setzen(QStringLiteral("ort"), JSONWert(stadt(kontext)));
    o.setzen(QStringLiteral("listedPrice"), gelistet ? JSONWert(*gelistet) : JSONWert(nullptr));
    o.setzen(QStringLiteral("labels"), JSONWert(labels));
    // A valuation with an id is referred to by that id alone. Without an id and with a fallback
    // mode other than "none", the input and the context go along in full.
    if (!ergebnis.valuationId && ergebnis.fallbackMode != QStringLiteral("none")) {
        o.setzen(QStringLiteral("input"), eingabe.jsonWert());
        o.setzen(QStringLiteral("listingContext"), kontext.value_or(JSONWert(nullptr)));
    }
    return o;
}

// Does nothing without m_daten or while a PDF is in progress, so a second click starts no second
// request. The first signal lets the page disable its button and hide an old error before the task
// begins.
void BewertungErgebnisModell::pdfErstellen() {
    if (!m_daten || m_pdfArbeitet) return;
    m_pdfArbeitet = true;
    m_pdfFehler.reset();
    emit pdfGeaendert();
    // Built before the task starts and captured by value, so the request does not read the model's
    // input again while it runs.
    const JSONWert::Objekt nutzlast = pdfNutzlast(ergebnis(), m_eingabe, m_kontext, m_x);
    m_aufgaben.starten(
        [this, nutzlast](Abbruch ab) -> QCoro::Task<void> {
            const BewertungsPdf pdf = co_await m_daten->pdf(nutzlast, ab);
            QString grund;
            auto datei = PrivateDatei::schreiben(
                PrivateDatei::dateiName(pdf.dateiName, BewertungDaten::pdfStandardName), pdf.daten, &grund);
            if (datei) {
                // The handle is moved into the member first and the path is then read from there,
                // because `datei` no longer holds it after the move. m_pdf keeps the file in
                // existence, m_pdfDatei tells the page where it is.
                m_pdf = std::move(datei);
                m_pdfDatei = m_pdf->pfad();
            } else {
                // The download worked but the file could not be written. This is reported through
                // the same error field as a failed request.
                m_pdfFehler = RivurFehler::unbekannt(grund).meldung();
            }
            // Has to be reset before the signal, because pdfZeigen reads it in response and would
            // otherwise leave the button disabled.
            m_pdfArbeitet = false;
            emit pdfGeaendert();
        },
        [this](const QString& satz) {
            // The path for a failed task. Resetting the flag here matters as much as on success:
            // while it is set, pdfErstellen refuses each new attempt.
            m_pdfFehler = satz;
            m_pdfArbeitet = false;
            emit pdfGeaendert();
        });
}

void BewertungErgebnisModell::pdfSchliessen() {
    // With nothing to close there is no signal either. Otherwise both members are cleared before
    // the signal, since pdfZeigen would open a new preview if it still found a path.
    if (!m_pdfDatei && !m_pdf) return;
    // The file goes with its handle.
    m_pdf.reset();
    m_pdfDatei.reset();
    emit pdfGeaendert();
}

// Moves the start of the scale down to a multiple of the step: 437000 with a step of 5000 becomes
// 435000.
double BewertungPreisSpielRechnung::untereGrenze() const { return std::floor(skala().start / schritt()) * schritt(); }

// The counterpart rounds up, so the whole scale lies between the limits: an end of 562000 with a
// step of 5000 becomes 565000.
double BewertungPreisSpielRechnung::obereGrenze() const { return std::ceil(skala().end / schritt()) * schritt(); }

// Counts positions and not gaps, hence the 1: from 435000 to 565000 in steps of 5000 there are 26
// gaps and 27 positions. Rounding keeps a quotient such as 25.9999 from being cut to 25.
int BewertungPreisSpielRechnung::indexAnzahl() const {
    return int(std::llround((obereGrenze() - untereGrenze()) / schritt())) + 1;
}

// Gives the nearest position, so 480000 lies at index 9 when the range starts at 435000 with steps
// of 5000. Values outside the range land on the first or last index.
int BewertungPreisSpielRechnung::indexVon(double wert) const {
    return std::clamp(int(std::llround((wert - untereGrenze()) / schritt())), 0, indexAnzahl() - 1);
}

QString BewertungPreisSpielRechnung::proQmText(const BewertungFormat& format) const {
    if (!(flaeche > 0)) return {};
    return BewertungProQmRechnung::genauText(gezeigt() / flaeche, format);
}

namespace {

// Must apply the same test as zeilen(), so that the median is taken from the very comparables that
// appear as rows.
QList<double> gueltigePreise(const QList<BewertungsErgebnis::Vergleich>& vergleiche) {
    QList<double> p;
    for (const auto& v : vergleiche)
        if (std::isfinite(v.pricePerSqm) && v.pricePerSqm > 0) p.append(v.pricePerSqm);
    return p;
}

}  // namespace

// Numbers the valid comparables before sorting, so an id follows the input order and not the rank.
// For 4000, 0 and 5000 with an own value of 4500, the 0 is dropped, 4000 is "v0" and 5000 is "v1",
// and the result is v1, eigen, v0.
QList<BewertungProQmRechnung::Zeile> BewertungProQmRechnung::zeilen(const BewertungTexte& x) const {
    QList<Zeile> liste;
    int position = 0;
    for (const auto& v : vergleiche)
        if (std::isfinite(v.pricePerSqm) && v.pricePerSqm > 0)
            liste.append({QStringLiteral("v%1").arg(position++), v.description, v.source, v.pricePerSqm, false});
    liste.append({QStringLiteral("eigen"), x.text(u"perSqmCompare.ownLabel"), QString(), eigen, true});
    // Highest value first. The sort is stable and the own row was appended last, so at equal
    // values it stands below the comparables.
    std::stable_sort(liste.begin(), liste.end(), [](const Zeile& a, const Zeile& b) { return a.wert > b.wert; });
    return liste;
}

double BewertungProQmRechnung::median() const {
    QList<double> p = gueltigePreise(vergleiche);
    if (p.isEmpty()) return 0;
    std::sort(p.begin(), p.end());
    const qsizetype n = p.size();
    // An even count takes the mean of the two middle values: 4000, 5000, 6000 and 7000 give 5500.
    return n % 2 ? p[n / 2] : (p[n / 2 - 1] + p[n / 2]) / 2;
}

double BewertungProQmRechnung::abweichung() const { return Bewertungsskala::abweichung(eigen, median()); }

QString BewertungProQmRechnung::hinweis(const BewertungFormat& format, const BewertungTexte& x) const {
    // A median of fewer than two prices says little, so there is no note.
    if (gueltigePreise(vergleiche).size() < 2) return {};
    const double d = abweichung();
    if (std::abs(d) < 0.05) return x.text(u"perSqmCompare.medianNoteEqual");
    return x.text(u"perSqmCompare.medianNote", {{QStringLiteral("delta"), format.prozent(d)}});
}

// The share of the largest value, but never below 0.04: 2000 of 5000 gives 0.4, while 100 of 5000
// gives 0.04 instead of 0.02. A largest value of zero or a quotient that is not finite also ends
// at 0.04.
double BewertungProQmRechnung::anteil(double wert, double groesster) {
    const double a = groesster > 0 && std::isfinite(wert / groesster) ? wert / groesster : 0;
    return std::max(a, 0.04);
}

QString BewertungProQmRechnung::wertText(double wert, const BewertungFormat& format) {
    return genauText(std::isfinite(wert) ? std::round(wert) : wert, format);
}

// Any currency other than CHF is written with the euro sign.
QString BewertungProQmRechnung::genauText(double wert, const BewertungFormat& format) {
    const QString einheit = format.waehrung == QStringLiteral("CHF") ? QStringLiteral("CHF") : QStringLiteral("€");
    return format.zahl(wert) + u' ' + einheit + QStringLiteral("/m²");
}

// The axis covers the price range and the estimate's span, and is widened by objects between half
// the lowest and twice the highest price. With prices from 300000 to 600000 an object at 2000000
// is ignored, so one outlier cannot squeeze the rest together. A margin of 2 % is added on both
// sides, here 6000, giving 294000 to 606000, and the lower end never falls below 0.
std::pair<double, double> BewertungUmkreisRechnung::achsenbereich() const {
    const auto& q = umkreis.preis;
    double tief = std::min({q.min, umkreis.spanneMin}), hoch = std::max({q.max, umkreis.spanneMax});
    for (const auto& o : umkreis.objekte)
        if (o.preis >= 0.5 * q.min && o.preis <= 2 * q.max) {
            tief = std::min(tief, o.preis);
            hoch = std::max(hoch, o.preis);
        }
    const double rand = (hoch - tief) * 0.02;
    const double unten = tief - rand;
    return {unten <= 0 ? 0 : unten, hoch + rand};
}

// Position in percent: 450000 on an axis from 294000 to 606000 gives 50. The result is not
// clamped, because aufDerAchse recognises outliers by it. The divisor is at least 1, so an axis
// without extent causes no division by zero.
double BewertungUmkreisRechnung::achsenPosition(double wert) const {
    const auto [unten, oben] = achsenbereich();
    return (wert - unten) / std::max(oben - unten, 1.0) * 100;
}

// Three bands that meet at the quartiles. Their order is fixed, as info() and zugangsName() pick a
// band by index 0 to 2.
QList<BewertungUmkreisRechnung::Bereich> BewertungUmkreisRechnung::bereiche() const {
    const auto& p = umkreis.preis;
    const auto& m = umkreis.proQm;
    return {{p.min, p.p25, m.min, m.p25, x.text(u"umkreis.bereichGuenstig"), 0.3},
            {p.p25, p.p75, m.p25, m.p75, x.text(u"umkreis.bereichMitte"), 0.55},
            {p.p75, p.max, m.p75, m.max, x.text(u"umkreis.bereichTeuer"), 0.3}};
}

// The limits are symmetric around 50: 45 and 55 both count as the middle, 25 and 75 both belong to
// the inner bands, and only values beyond them are called the bottom or the top.
QString BewertungUmkreisRechnung::lageText() const {
    const double p = umkreis.perzentil;
    if (p < 25) return x.text(u"umkreis.lageUnten");
    if (p < 45) return x.text(u"umkreis.lageUnteresMittelfeld");
    if (p <= 55) return x.text(u"umkreis.lageMitte");
    if (p <= 75) return x.text(u"umkreis.lageOberesMittelfeld");
    return x.text(u"umkreis.lageOben");
}

QString BewertungUmkreisRechnung::ueberschrift() const {
    const QString anzahl = QString::number(umkreis.anzahl);
    if (umkreis.basis == QStringLiteral("makler"))
        return x.text(u"umkreis.titelMakler", {{QStringLiteral("anzahl"), anzahl}, {QStringLiteral("art"), artPlural}});
    if (umkreis.basis == QStringLiteral("angebote"))
        return x.text(u"umkreis.titelAngebote", {{QStringLiteral("anzahl"), anzahl},
                                                 {QStringLiteral("art"), artPlural},
                                                 {QStringLiteral("km"), format.zahl(umkreis.radiusKm)}});
    // Reached for every other basis, not just "statistik". The statistics may be missing, and then
    // the level gets a substitute text and the source stays empty.
    const auto& s = umkreis.statistik;
    return x.text(u"umkreis.titelStatistik",
                  {{QStringLiteral("art"), artPlural},
                   {QStringLiteral("ebene"), s ? Text::zeigbar(s->ebene) : x.text(u"umkreis.ebeneFallback")},
                   {QStringLiteral("quelle"), s ? Text::zeigbar(s->quelle) : QString()}});
}

QString BewertungUmkreisRechnung::ortName(const BewertungsErgebnis::Umkreis::Angebot& o) const {
    return Text::zeigbarOder(o.ort, x.text(u"umkreis.vergleichsangebot"));
}

QString BewertungUmkreisRechnung::proQmText(double wert) const {
    return BewertungProQmRechnung::wertText(wert, format);
}

QString BewertungUmkreisRechnung::baujahrText(double jahr) const {
    // The year goes through QString::number and not through the price formatter, so 1987 is
    // written without digit grouping. Fractions are cut off.
    return QStringLiteral(" · ") +
           x.text(u"umkreis.baujahr", {{QStringLiteral("jahr"), QString::number(qint64(std::trunc(jahr)))}});
}

// Supplies title, lines and axis position for the active element. An index out of range falls
// through to the last return, so the info shows the valued object instead of reading past a list.
BewertungUmkreisRechnung::Info BewertungUmkreisRechnung::info(Aktiv aktiv) const {
    const auto& u = umkreis;
    if (aktiv.art == Aktiv::Art::objekt && aktiv.index >= 0 && aktiv.index < u.objekte.size()) {
        const auto& o = u.objekte[aktiv.index];
        QStringList zeilen{format.betrag(o.preis) + QStringLiteral(" · ") + format.zahl(o.wohnflaeche) +
                           QStringLiteral(" m²")};
        QString zwei;
        if (o.wohnflaeche > 0) zwei = proQmText(o.preis / o.wohnflaeche);
        if (o.baujahr) zwei += baujahrText(*o.baujahr);
        zeilen << zwei;
        // For an own object the mark and whether it was sold or offered take the place of
        // condition and source.
        if (o.eigen.value_or(false)) {
            zeilen << x.text(u"umkreis.eigenMarke") + QStringLiteral(" · ") +
                          x.text(o.verkauft.value_or(false) ? u"umkreis.eigenVerkauft" : u"umkreis.eigenAngeboten");
        } else {
            QStringList teile{Text::zeigbar(o.zustand.value_or(QString())), Text::zeigbar(o.quelle)};
            teile.removeAll(QString());
            zeilen << teile.join(QStringLiteral(" · "));
        }
        // Parts that had no data left empty strings behind; removing them avoids blank lines in
        // the info.
        zeilen.removeAll(QString());
        return {ortName(o), zeilen, achsenPosition(o.preis)};
    }
    if (aktiv.art == Aktiv::Art::bereich && aktiv.index >= 0 && aktiv.index < 3) {
        const Bereich b = bereiche()[aktiv.index];
        return {b.titel,
                {format.betrag(b.von) + QStringLiteral(" – ") + format.betrag(b.bis),
                 proQmText(b.qmVon) + QStringLiteral(" – ") + proQmText(b.qmBis),
                 x.text(u.basis == QStringLiteral("statistik") ? u"umkreis.bereichHinweisStatistik"
                                                               : u"umkreis.bereichHinweisAngebote")},
                achsenPosition((b.von + b.bis) / 2)};
    }
    return {x.text(u"umkreis.diesesObjekt"),
            {format.betrag(u.wert),
             x.text(u"umkreis.spanne", {{QStringLiteral("von"), format.betrag(u.spanneMin)},
                                        {QStringLiteral("bis"), format.betrag(u.spanneMax)}}),
             x.text(u"umkreis.perzentil", {{QStringLiteral("p"), QString::number(qint64(std::round(u.perzentil)))},
                                           {QStringLiteral("lage"), lageText()}})},
            achsenPosition(u.wert)};
}

// With an axis from 294000 to 606000 an object at 2000000 has position 546.8 and is not on it. An
// invalid index counts as not on the axis.
bool BewertungUmkreisRechnung::aufDerAchse(int objekt) const {
    if (objekt < 0 || objekt >= umkreis.objekte.size()) return false;
    const double p = achsenPosition(umkreis.objekte[objekt].preis);
    return p >= 0 && p <= 100;
}

// Chooses the axis labels by priority: the ends of the price range, then the smallest and largest
// object on the axis, then the quartiles. A candidate too close to an accepted label is dropped,
// so the order of the list decides which one survives.
QList<BewertungUmkreisRechnung::Marke> BewertungUmkreisRechnung::achsenMarken(double breite) const {
    const auto& q = umkreis.preis;
    QList<double> kandidaten{q.min, q.max};
    std::optional<double> kleinster, groesster;
    for (int i = 0; i < umkreis.objekte.size(); ++i) {
        if (!aufDerAchse(i)) continue;
        const double p = umkreis.objekte[i].preis;
        kleinster = std::min(kleinster.value_or(p), p);
        groesster = std::max(groesster.value_or(p), p);
    }
    if (kleinster) kandidaten << *kleinster << *groesster;
    kandidaten << q.p25 << q.p75;
    const double w = std::max(breite, 1.0);
    // Both are percentages of the width. At 400 the distance is 16 and the edge 7.5; at 800 the 64
    // units would be 8 %, so the minimum of 11 applies.
    const double abstand = std::max(64 / w * 100, 11.0), rand = 30 / w * 100;
    QList<double> gesehen;
    QList<Marke> marken;
    for (const double k : kandidaten) {
        // Skips equal values, for example when the cheapest object is also the lower end of the
        // price range.
        if (gesehen.contains(k)) continue;
        gesehen << k;
        // Keeps the label's centre away from the edges. Below a width of 60 `rand` exceeds 50 and
        // the limits cross, which std::clamp does not allow; this form still gives a defined
        // result, 40 at a width of 50.
        const double pos = std::min(std::max(achsenPosition(k), rand), 100 - rand);
        const bool frei = std::all_of(marken.cbegin(), marken.cend(),
                                      [&](const Marke& m) { return std::abs(m.pos - pos) >= abstand; });
        if (frei) marken.append({k, pos});
    }
    return marken;
}

// Short forms for the narrow axis: 1250000 is rounded to 1.3 with "Mio.", 437500 to 438 with
// "Tsd.", and amounts under 10000 are written out.
QString BewertungUmkreisRechnung::achsenText(double wert) const {
    if (wert >= 1000000) return format.zahl(std::round(wert / 100000) / 10) + QStringLiteral(" Mio.");
    if (wert >= 10000) return format.zahl(std::round(wert / 1000)) + QStringLiteral(" Tsd.");
    return format.betrag(wert);
}

// Short ids such as "b0" for a band and "o3" for an object; the letter keeps equal indexes of the
// two kinds apart.
QString BewertungUmkreisRechnung::infoKennung(Aktiv aktiv) {
    switch (aktiv.art) {
    case Aktiv::Art::bereich: return QStringLiteral("b%1").arg(aktiv.index);
    case Aktiv::Art::objekt: return QStringLiteral("o%1").arg(aktiv.index);
    case Aktiv::Art::wert: break;
    }
    return QStringLiteral("wert");
}

// Follows the same cases and index checks as info(), so the spoken name and the info always refer
// to the same element.
QString BewertungUmkreisRechnung::zugangsName(Aktiv aktiv) const {
    if (aktiv.art == Aktiv::Art::bereich && aktiv.index >= 0 && aktiv.index < 3) {
        const Bereich b = bereiche()[aktiv.index];
        return b.titel + QStringLiteral(": ") + format.betrag(b.von) + QStringLiteral(" bis ") + format.betrag(b.bis);
    }
    if (aktiv.art == Aktiv::Art::objekt && aktiv.index >= 0 && aktiv.index < umkreis.objekte.size()) {
        const auto& o = umkreis.objekte[aktiv.index];
        return ortName(o) + QStringLiteral(": ") + format.betrag(o.preis);
    }
    return x.text(u"umkreis.diesesObjekt") + QStringLiteral(": ") + format.betrag(umkreis.wert) + QStringLiteral(", ") +
           lageText();
}

// Left edge of the info box. In the middle it is centred on the position, in the outer fifths it
// sits flush with the side. With a width of 400 and a box of 160, position 50 gives 120, position
// 10 gives 0 and position 90 gives 240.
double BewertungUmkreisRechnung::infoLinks(double position, double breite, double infoBreite) {
    const double p = std::clamp(position, 0.0, 100.0);
    if (p < 20) return 0;
    if (p > 80) return breite - infoBreite;
    return breite * p / 100 - infoBreite / 2;
}
