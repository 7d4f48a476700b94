/*
 * Requests property valuations from a server function, stores them as table rows, reads earlier
 * ones back and fetches a rendered PDF. The requests run inside BackendAufruf::mitAbbildung, so
 * their failures come out as Backend::fehler maps them. bewerten and pdf carry the answer out of
 * that block in local variables and judge it afterwards, so the errors they raise themselves keep
 * their own text. speichern builds its row with zeile, which copies key figures into columns and
 * keeps the full result and input beside them.
 */
#include "backend/BackendBewertung.h"

#include "backend/BackendAufruf.h"
#include "backend/Backend.h"
#include "backend/BackendSaetze.h"
#include "backend/BackendUebernahme.h"
#include "backend/client/BackendClient.h"
#include "backend/client/DatenClient.h"
#include "backend/client/FunktionenClient.h"
#include "katalog/Katalog.h"
#include "kern/Base64.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

namespace {

// A missing id becomes an explicit JSON null, so the key or column is still sent.
JSONWert kennungOderNull(const std::optional<QUuid>& id) { return id ? JSONWert(Kennung::klein(*id)) : JSONWert(); }

}  // namespace

QCoro::Task<BewertungsAntwort> BackendBewertung::bewerten(BewertungsEingabe eingabe, std::optional<JSONWert> kontext,
                                                          std::optional<QUuid> objektID, bool neuRechnen,
                                                          Abbruch abbruch) {
    // Filled by the lambda through its reference capture; it may be read only after the co_await
    // below has ended.
    JSONWert antwort;
    co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<void> {
        // The same six keys go out on each call. Without context and listing and with neuRechnen
        // false, listingContext and listingId are null and forceRefresh is false.
        const JSONWert::Objekt koerper{{QStringLiteral("input"), eingabe.jsonWert()},
                                       {QStringLiteral("listingContext"), kontext.value_or(JSONWert())},
                                       {QStringLiteral("listingId"), kennungOderNull(objektID)},
                                       {QStringLiteral("forceRefresh"), JSONWert(neuRechnen)},
                                       {QStringLiteral("locale"), JSONWert(u"de")},
                                       {QStringLiteral("app"), JSONWert(true)}};
        const FunktionsAntwort a = co_await m_backend.client().funktionen().aufrufen(
            QStringLiteral("ai-property-valuation"), FunktionsAnfrage::mitJSON(JSONWert(koerper)), abbruch);
        antwort = JSONWert::lesen(a.koerper);
    });
    auto gelesen = BewertungsAntwort::lesen(antwort);
    // An answer that is valid JSON but holds no valuation ends here. Thrown outside the mapped
    // block, the error reaches the caller with exactly this text.
    if (!gelesen) throw RivurFehler::server(std::nullopt, ohneErgebnis);
    co_return std::move(*gelesen);
}

QCoro::Task<QList<GespeicherteBewertung>> BackendBewertung::verlauf(QUuid objektID, Abbruch abbruch) {
    co_return co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<QList<GespeicherteBewertung>> {
        const DatenAntwort a = co_await m_backend.client()
                                   .daten()
                                   .auswaehlen(QStringLiteral("listing_valuations"), GespeicherteBewertung::spalten)
                                   .gleich(QStringLiteral("listing_id"), Kennung::klein(objektID))
                                   .ordnen(QStringLiteral("created_at"), false, false)
                                   .ausfuehren(abbruch);
        // Decoding stays inside the lambda, so a row that cannot be read fails through the same
        // mapping as the request.
        co_return BackendSatz::listeLesen<GespeicherteBewertung>(
            a.json(), [](const JSONWert& w) { return GespeicherteBewertung::lesen(w); });
    });
}

// Works on its arguments alone and sends nothing. The snapshot's camel-case keys become the
// table's column names: a snapshot with only salePrice 350000 gives sale_price 350000, currency
// "EUR" and null in the other columns taken from it.
JSONWert::Objekt BackendBewertung::zeile(QUuid objektID, QUuid buero, std::optional<QUuid> nutzer,
                                         const JSONWert& ergebnis, const BewertungsEingabe& eingabe,
                                         const JSONWert& schnappschuss) {
    const JSONWert::Objekt s = schnappschuss.alsObjekt();
    // A key missing from the snapshot gives JSON null instead of an error, so the row has the same
    // set of columns each time.
    const auto aus = [&](const char* schluessel) { return s.wert(QLatin1StringView(schluessel)).value_or(JSONWert()); };
    JSONWert::Objekt z;
    z.setzen(QStringLiteral("listing_id"), JSONWert(Kennung::klein(objektID)));
    z.setzen(QStringLiteral("organization_id"), JSONWert(Kennung::klein(buero)));
    z.setzen(QStringLiteral("created_by"), kennungOderNull(nutzer));
    // The time of the valuation, not of saving. verlauf orders by this column, so a result saved
    // late still takes the place of its valuation.
    z.setzen(QStringLiteral("created_at"), aus("valuedAt"));
    // The one snapshot column with a fallback other than null.
    z.setzen(QStringLiteral("currency"), s.wert(QLatin1StringView("currency")).value_or(JSONWert(u"EUR")));
    z.setzen(QStringLiteral("sale_price"), aus("salePrice"));
    z.setzen(QStringLiteral("sale_range_min"), aus("saleRangeMin"));
    z.setzen(QStringLiteral("sale_range_max"), aus("saleRangeMax"));
    z.setzen(QStringLiteral("sale_price_per_sqm"), aus("salePricePerSqm"));
    z.setzen(QStringLiteral("rent_price_monthly"), aus("rentPriceMonthly"));
    z.setzen(QStringLiteral("rent_range_min"), aus("rentRangeMin"));
    z.setzen(QStringLiteral("rent_range_max"), aus("rentRangeMax"));
    z.setzen(QStringLiteral("rent_price_per_sqm"), aus("rentPricePerSqm"));
    z.setzen(QStringLiteral("confidence"), aus("confidence"));
    // Both are stored whole, so details without a column of their own are kept.
    z.setzen(QStringLiteral("result"), ergebnis);
    z.setzen(QStringLiteral("input"), eingabe.jsonWert());
    return z;
}

QCoro::Task<void> BackendBewertung::speichern(QUuid objektID, JSONWert ergebnis, BewertungsEingabe eingabe,
                                              JSONWert schnappschuss, Abbruch abbruch) {
    // Resolved before the mapped block starts, so a failure here reaches the caller as the helper
    // throws it, and nothing is written.
    const QUuid buero = co_await BackendUebernahme::buero(m_backend, abbruch);
    co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<void> {
        // Unlike the office, the user may be missing; created_by is then null.
        const std::optional<QUuid> nutzer = co_await m_backend.nutzerID(abbruch);
        const JSONWert z(zeile(objektID, buero, nutzer, ergebnis, eingabe, schnappschuss));
        co_await m_backend.client().daten().einfuegen(QStringLiteral("listing_valuations"), z).ausfuehren(abbruch);
    });
}

// Tries the outcomes in a fixed order: a PDF that decodes, then the server's own error text, then
// the text from the catalogue.
QCoro::Task<BewertungsPdf> BackendBewertung::pdf(JSONWert::Objekt nutzlast, Abbruch abbruch) {
    // Collected inside the mapped block but judged after it, so that the texts thrown below are
    // not mapped again.
    std::optional<QString> base64, dateiName, fehler;
    co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<void> {
        const FunktionsAntwort a = co_await m_backend.client().funktionen().aufrufen(
            QStringLiteral("valuation-render-pdf"), FunktionsAnfrage::mitJSON(JSONWert(nutzlast)), abbruch);
        const JSONLeser l(JSONWert::lesen(a.koerper));
        base64 = l.optText(QStringLiteral("pdf_base64"));
        dateiName = l.optText(QStringLiteral("filename"));
        fehler = l.optText(QStringLiteral("error"));
    });
    if (base64) {
        // Base64 text that the strict decoder rejects does not throw here but falls through. With
        // a broken pdf_base64 and the error "x" the caller gets "x"; without an error text it gets
        // the catalogue's.
        if (auto bytes = Base64::streng(*base64))
            co_return BewertungsPdf{std::move(*bytes), dateiName.value_or(pdfStandardName)};
    }
    if (fehler) throw RivurFehler::server(std::nullopt, *fehler);
    const auto& katalog = Katalog::standard().bewertung;
    // The catalogue may lack the section, the path or a text at that path; in each case the error
    // is thrown with an empty text.
    const std::optional<JSONWert> text = katalog ? katalog->texte.wertAmPfad(u"pdf.error") : std::nullopt;
    throw RivurFehler::server(std::nullopt, text && text->textWert() ? *text->textWert() : QString());
}
