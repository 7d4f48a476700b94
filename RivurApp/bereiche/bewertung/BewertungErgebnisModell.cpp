#include "bereiche/bewertung/BewertungErgebnisModell.h"

#include "kern/WennAnders.h"

#include <cmath>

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

Bewertungsskala BewertungPreisDaten::skala() const {
    QList<double> werte;
    for (const BewertungMarker& m : marker()) werte.append(m.wert);
    return Bewertungsskala(min, preis, max, werte);
}

double BewertungPreisDaten::startBetrag(double preis) {
    if (!std::isfinite(preis)) return 0;
    return std::round(preis * 0.96 / 1000) * 1000;
}

QString BewertungPreisDaten::abstandText(const BewertungFormat& format, const BewertungTexte& x) const {
    if (!gelistet || !(*gelistet > 0)) return {};
    const double delta = Bewertungsskala::abweichung(*gelistet, preis);
    return x.text(u"listedPriceDelta", {{QStringLiteral("delta"), format.prozent(delta)}});
}

QString BewertungPreisDaten::spannenText(const BewertungFormat& format, const BewertungTexte& x) const {
    return x.text(u"rangeLabel") + QStringLiteral(": ") + format.betrag(min) + QStringLiteral(" – ") +
           format.betrag(max);
}

QString BewertungPreisDaten::proQmText(const BewertungFormat& format) const {
    const QString einheit = format.waehrung == QStringLiteral("CHF") ? QStringLiteral("CHF") : QStringLiteral("€");
    return proQmTitel + QStringLiteral(": ") + format.zahl(proQm) + u' ' + einheit + QStringLiteral("/m²");
}

BewertungErgebnisModell::BewertungErgebnisModell(BewertungsAntwort antwort, BewertungsEingabe eingabe,
                                                 std::optional<JSONWert> kontext, BewertungTexte x, QObject* eltern)
    : QObject(eltern),
      m_antwort(std::move(antwort)),
      m_eingabe(std::move(eingabe)),
      m_kontext(std::move(kontext)),
      m_x(std::move(x)) {}

void BewertungErgebnisModell::setzeDetailsOffen(bool offen) {
    setzeWennAnders(m_detailsOffen, offen, this, &BewertungErgebnisModell::detailsGeaendert);
}

std::optional<double> BewertungErgebnisModell::gelisteterPreis(const std::optional<JSONWert>& kontext) {
    if (!kontext) return std::nullopt;
    const auto betrag = kontext->wert(QStringLiteral("listedPriceAmount"));
    if (!betrag) return std::nullopt;
    const auto zahl = betrag->alsZahl();
    if (!zahl || !std::isfinite(*zahl) || !(*zahl > 0)) return std::nullopt;
    return zahl;
}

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
    d.primaer = true;
    return d;
}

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

bool BewertungErgebnisModell::mieteZeigen() const {
    return ergebnis().supportsRent.value_or(true) && ergebnis().rentPriceMonthly > 0;
}

QString BewertungErgebnisModell::fallbackText() const {
    return m_x.text(QStringLiteral("fallbackDescriptions.") + ergebnis().fallbackMode);
}

QString BewertungErgebnisModell::vertrauenText() const {
    return m_x.text(QStringLiteral("confidence.") + ergebnis().confidence);
}

BewertungErgebnisModell::Ton BewertungErgebnisModell::vertrauenTon() const {
    if (ergebnis().confidence == QStringLiteral("high")) return Ton::erfolg;
    if (ergebnis().confidence == QStringLiteral("medium")) return Ton::warnung;
    return Ton::neutral;
}

std::optional<QString> BewertungErgebnisModell::trendText() const {
    const auto& trend = ergebnis().analysis.marketTrend;
    if (!trend || *trend == QStringLiteral("stable")) return std::nullopt;
    return m_x.text(QStringLiteral("marketTrendLabels.") + *trend);
}

QList<BewertungErgebnisModell::Anpassung> BewertungErgebnisModell::anpassungen() const {
    QList<Anpassung> liste;
    const BewertungFormat f = format();
    for (const auto& a : ergebnis().analysis.adjustments)
        if (!a.reason.isEmpty()) liste.append({f.prozent(a.percentDelta), a.reason});
    return liste;
}

QStringList BewertungErgebnisModell::begruendungen() const {
    const auto& a = ergebnis().analysis;
    if (!a.reasoningBullets.isEmpty()) return a.reasoningBullets;
    QStringList saetze;
    for (const QString& faktor : ergebnis().factors.mid(0, 3))
        saetze.append(m_x.text(u"whyFactorTemplate",
                               {{QStringLiteral("factor"), m_x.text(QStringLiteral("factorLabels.") + faktor)}}));
    return saetze;
}

QString BewertungErgebnisModell::vertrauenGrund() const {
    const QString& grund = ergebnis().analysis.confidenceReason;
    if (!grund.isEmpty()) return grund;
    return m_x.text(QStringLiteral("confidenceReasonFallback.") + ergebnis().confidence);
}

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
        const QString t = m_x.text(QStringLiteral("factorLabels.") + faktor);
        chips.append(t.isEmpty() ? faktor : t);
    }
    return chips;
}
