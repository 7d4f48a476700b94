/*
 * Filters the shared inquiry list down to one listing and derives from it what the card shows. The
 * filtered rows are not stored: each query reads the shared list afresh, and that model's list and
 * load signals are passed on as geaendert(). The first load runs in the model's own task scope,
 * the retry in the one it was given.
 */
#include "bereiche/anfragen/ObjektAnfragenKarteModell.h"

#include "zustand/AnfragenModell.h"
#include "kern/WennAnders.h"

ObjektAnfragenKarteModell::ObjektAnfragenKarteModell(QUuid objekt, AnfragenModell& anfragen, AnfragenDaten& daten,
                                                     AufgabenBereich& aktionen, QObject* eltern)
    : QObject(eltern), m_objekt(objekt), m_anfragen(anfragen), m_daten(daten), m_aktionen(aktionen) {
    connect(&m_anfragen, &AnfragenModell::listeGeaendert, this, &ObjektAnfragenKarteModell::geaendert);
    connect(&m_anfragen, &AnfragenModell::ladenGeaendert, this, &ObjektAnfragenKarteModell::geaendert);
}

void ObjektAnfragenKarteModell::setzeObjekt(const QUuid& objekt) {
    setzeWennAnders(m_objekt, objekt, this, &ObjektAnfragenKarteModell::geaendert);
}

QList<Anfrage> ObjektAnfragenKarteModell::anfragen() const {
    QList<Anfrage> l;
    for (const Anfrage& a : m_anfragen.liste())
        if (a.objektID == m_objekt) l.append(a);
    return l;
}

ObjektAnfragenKarteModell::Inhalt ObjektAnfragenKarteModell::inhalt() const {
    const bool leer = anfragen().isEmpty();
    // An error counts only without rows: if a reload fails while three inquiries are in the list,
    // those three stay visible. No rows and no error gives leer, even before or during a load.
    if (leer && m_anfragen.laden().istFehler()) return Inhalt::fehler;
    return leer ? Inhalt::leer : Inhalt::liste;
}

QString ObjektAnfragenKarteModell::fehlerText() const { return m_anfragen.laden().meldung(); }

QString ObjektAnfragenKarteModell::anzahlText(int anzahl) {
    if (anzahl <= 0) return {};
    if (anzahl == 1) return QStringLiteral("1 Anfrage");
    return QString::number(anzahl) + QStringLiteral(" Anfragen");
}

QList<Anfrage> ObjektAnfragenKarteModell::gezeigt() const {
    QList<Anfrage> l = anfragen();
    if (!m_alle && l.size() > zuErst) l.resize(zuErst);
    return l;
}

std::optional<QString> ObjektAnfragenKarteModell::umschaltText() const {
    // Counts all of the listing's inquiries, not gezeigt(), which is cut to six: nine give "Alle 9
    // zeigen", six give no text.
    const auto n = anfragen().size();
    if (n <= zuErst) return std::nullopt;
    if (m_alle) return QStringLiteral("Weniger zeigen");
    return QStringLiteral("Alle ") + QString::number(n) + QStringLiteral(" zeigen");
}

void ObjektAnfragenKarteModell::umschalten() {
    m_alle = !m_alle;
    emit geaendert();
}

void ObjektAnfragenKarteModell::oeffnen(const QUuid& id) {
    setzeWennAnders(m_offen, id, this, &ObjektAnfragenKarteModell::offenGeaendert);
}

void ObjektAnfragenKarteModell::schliessen() {
    if (!m_offen) return;
    m_offen.reset();
    emit offenGeaendert();
}

void ObjektAnfragenKarteModell::erscheinen() {
    if (!m_anfragen.laden().istNochNicht()) return;
    // The task uses this, so it belongs in m_aufgaben, which as the last declared member is
    // destroyed before the others.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_anfragen.ladenFallsNoetig(m_daten, ab); });
}

void ObjektAnfragenKarteModell::erneut() {
    // The retry can outlive this object, so the task captures the two referenced objects and not
    // this.
    AnfragenModell& anfragen = m_anfragen;
    AnfragenDaten& daten = m_daten;
    m_aktionen.starten(
        [&anfragen, &daten](Abbruch ab) -> QCoro::Task<void> { co_await anfragen.ladenAusfuehren(daten, ab); });
}
