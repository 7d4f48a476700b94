/*
 * Loads a record's change history from the data source and reports each new state through
 * geaendert(). Two task scopes carry the loads: m_oeffnen holds the one begun by opening,
 * m_aufgaben the ones begun by laden(). Both write m_eintraege and m_fehler, and neither starts
 * without the catalog's texts.
 */
#include "teile/VerlaufKarteModell.h"

#include "daten/VerlaufDaten.h"
#include "kern/Versuch.h"

// The texts are built from m_ziel, since `ziel` has already been moved from at that point.
VerlaufKarteModell::VerlaufKarteModell(VerlaufZiel ziel, QHash<QUuid, QString> namen, std::optional<QString> stand,
                                       VerlaufDaten& daten, const Katalog& katalog, QObject* eltern)
    : QObject(eltern),
      m_ziel(std::move(ziel)),
      m_stand(std::move(stand)),
      m_daten(daten),
      m_katalog(katalog),
      m_text(VerlaufText::aus(katalog, m_ziel.typ, namen)) {}

void VerlaufKarteModell::setzeNamen(const QHash<QUuid, QString>& namen) {
    m_text = VerlaufText::aus(m_katalog, m_ziel.typ, namen);
    emit geaendert();
}

QList<VerlaufEintrag> VerlaufKarteModell::gezeigt() const {
    if (!m_eintraege) return {};
    return m_alle ? *m_eintraege : m_eintraege->mid(0, erstAnzahl);
}

QString VerlaufKarteModell::mehrText() const {
    // With 17 entries and erstAnzahl 5 the text begins with "12"; with exactly 5 it is empty.
    if (!m_text || !m_eintraege || m_alle || m_eintraege->size() <= erstAnzahl) return {};
    return QString::number(m_eintraege->size() - erstAnzahl) + u' ' + m_text->texte.mehr;
}

void VerlaufKarteModell::umschalten() {
    if (!m_text) return;
    m_offen = !m_offen;
    // Closing ends the opening's load; its entries, once there, stay.
    m_oeffnen.abbrechen();
    // A failed load leaves m_eintraege empty, so closing and opening again asks once more.
    if (m_offen && !m_eintraege) {
        m_oeffnen.starten([this](Abbruch ab) -> QCoro::Task<void> {
            m_fehler.reset();
            emit geaendert();
            if (auto versuch = co_await versucht(m_daten.verlaufLaden(m_ziel, grenze, ab)))
                m_eintraege = std::move(versuch.wert());
            else
                m_fehler = QStringLiteral("Der Verlauf lässt sich gerade nicht laden.");
            emit geaendert();
        });
    }
    emit geaendert();
}

void VerlaufKarteModell::allesZeigen() {
    if (m_alle) return;
    m_alle = true;
    emit geaendert();
}

void VerlaufKarteModell::setzeStand(const std::optional<QString>& stand) {
    // An unchanged stamp must not cost a reload.
    if (stand == m_stand) return;
    m_stand = stand;
    if (!m_offen) {
        m_oeffnen.abbrechen();
        // The next opening finds no entries and loads anew.
        m_eintraege.reset();
        emit geaendert();
        return;
    }
    laden();
}

void VerlaufKarteModell::laden() {
    if (!m_text) return;
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        m_fehler.reset();
        emit geaendert();
        // On failure m_eintraege keeps its old rows beside the message.
        if (auto versuch = co_await versucht(m_daten.verlaufLaden(m_ziel, grenze, ab)))
            m_eintraege = std::move(versuch.wert());
        else
            m_fehler = QStringLiteral("Der Verlauf lässt sich gerade nicht laden.");
        emit geaendert();
    });
}
