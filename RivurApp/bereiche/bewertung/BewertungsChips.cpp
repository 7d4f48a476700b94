#include "bereiche/bewertung/BewertungsChips.h"

#include "design/Umbruch.h"

BewertungsChipReihe::BewertungsChipReihe(QList<Option> optionen, QWidget* eltern)
    : QWidget(eltern), m_optionen(std::move(optionen)) {
    auto* umbruch = new Umbruch(8, std::nullopt, this);
    umbruch->setContentsMargins(0, 0, 0, 0);
    for (const auto& [schluessel, titel] : m_optionen) {
        auto* c = new BewertungsChip(titel, this);
        c->setObjectName(QStringLiteral("chip-") + schluessel);
        c->setAccessibleName(titel);
        umbruch->addWidget(c);
        m_chips.append(c);
        connect(c, &QAbstractButton::clicked, this, [this, s = schluessel] { getippt(s); });
    }
    if (m_optionen.isEmpty()) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

BewertungsChip* BewertungsChipReihe::chip(const QString& schluessel) const {
    for (int i = 0; i < m_optionen.size(); ++i)
        if (m_optionen[i].first == schluessel) return m_chips[i];
    return nullptr;
}

void BewertungsChipReihe::markieren(const std::function<bool(const QString&)>& gewaehlt) {
    for (int i = 0; i < m_optionen.size(); ++i) m_chips[i]->setzeGewaehlt(gewaehlt(m_optionen[i].first));
}

BewertungsChips::BewertungsChips(QList<Option> optionen, bool abwaehlbar, QWidget* eltern)
    : BewertungsChipReihe(std::move(optionen), eltern), m_abwaehlbar(abwaehlbar) {
    markieren([](const QString&) { return false; });
}

QString BewertungsChips::tippen(const QString& auswahl, const QString& schluessel, bool abwaehlbar) {
    if (abwaehlbar && auswahl == schluessel) return {};
    return schluessel;
}

void BewertungsChips::setzeAuswahl(const QString& auswahl) {
    m_auswahl = auswahl;
    markieren([&](const QString& s) { return s == m_auswahl; });
}

void BewertungsChips::getippt(const QString& schluessel) {
    const QString neu = tippen(m_auswahl, schluessel, m_abwaehlbar);
    if (neu == m_auswahl) return;
    setzeAuswahl(neu);
    emit auswahlGeaendert(neu);
}

BewertungsMehrfachChips::BewertungsMehrfachChips(QList<Option> optionen, QWidget* eltern)
    : BewertungsChipReihe(std::move(optionen), eltern) {
    markieren([](const QString&) { return false; });
}

QStringList BewertungsMehrfachChips::tippen(const QStringList& auswahl, const QString& schluessel) {
    return MehrfachAuswahl::umschalten(auswahl, schluessel);
}

void BewertungsMehrfachChips::setzeAuswahl(const QStringList& auswahl) {
    m_auswahl = auswahl;
    markieren([&](const QString& s) { return m_auswahl.contains(s); });
}

void BewertungsMehrfachChips::getippt(const QString& schluessel) {
    const QStringList neu = tippen(m_auswahl, schluessel);
    setzeAuswahl(neu);
    emit auswahlGeaendert(neu);
}
