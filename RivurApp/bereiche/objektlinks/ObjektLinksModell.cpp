/*
 * Keeps the links of one listing and derives from them what the sheet shows. Loads, new links and
 * card reports each put together a complete list and hand it to m_zeilen.setzen, then emit
 * signals. Both ways of loading end in antwort on success and in m_ladeFehler on failure. ansicht
 * is computed from m_hatListe, the row count and the error, so no separate state has to be kept in
 * step.
 */
#include "bereiche/objektlinks/ObjektLinksModell.h"

#include "kern/Abgefangen.h"
#include "kern/Text.h"
#include "kern/Versuch.h"

LinkZeilen::LinkZeilen(QObject* eltern)
    : SchluesselListe<ObjektLink, QString>([](const ObjektLink& l) { return l.id; },
                                           [](const ObjektLink& l) { return l.bezeichnung; }, eltern) {}

QVariant LinkZeilen::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    if (rolle == Qt::DisplayRole) return anzeige(index.row());
    return {};
}

// Builds a separate list, so erstellt and geaendert can edit it without touching the rows that
// views observe.
QList<ObjektLink> LinkZeilen::alle() const {
    QList<ObjektLink> l;
    for (int i = 0; i < anzahl(); ++i) l.append(eintrag(i));
    return l;
}

// m_zeilen is a member and also a QObject child. It is destroyed before the QObject base, and so
// leaves the child list in time.
ObjektLinksModell::ObjektLinksModell(Teile teile, Objekt objekt, QObject* eltern)
    : QObject(eltern),
      m_daten(teile.daten),
      m_uhr(teile.uhr),
      m_aktionen(teile.aktionen),
      m_webBasis(std::move(teile.webBasis)),
      m_objekt(std::move(objekt)),
      m_zeilen(this) {}

QString ObjektLinksModell::titel() const {
    // A title of blanks only counts as empty and falls through to the address.
    if (auto t = nilWennLeer(Text::getrimmt(m_objekt.titel))) return *t;
    if (auto a = m_objekt.adresse()) return *a;
    return QStringLiteral("Objekt ohne Titel");
}

// A list takes precedence over an error: a link created after a failed load shows its card
// although m_ladeFehler is still set.
ObjektLinksModell::Ansicht ObjektLinksModell::ansicht() const {
    if (m_hatListe) return m_zeilen.anzahl() == 0 ? Ansicht::leer : Ansicht::liste;
    if (m_ladeFehler) return Ansicht::fehler;
    return Ansicht::laedt;
}

std::optional<ObjektLink> ObjektLinksModell::link(const QUuid& id) const {
    const int z = m_zeilen.zeileVon(id);
    if (z < 0) return std::nullopt;
    return m_zeilen.eintrag(z);
}

void ObjektLinksModell::antwort(const QList<ObjektLink>& links) {
    // Set even for an empty answer, which tells "no links" from "still loading".
    m_hatListe = true;
    m_zeilen.setzen(links);
    alleGeaendert();
}

void ObjektLinksModell::laden() {
    m_ladeFehler.reset();
    alleGeaendert();
    // The task may use `this` because it runs in m_aufgaben, the model's own scope. That is the
    // last member and so the first destroyed, before the rows.
    m_aufgaben.starten(
        [this, id = m_objekt.id()](Abbruch ab) -> QCoro::Task<void> {
            const QList<ObjektLink> links = co_await m_daten.linksLaden(id, ab);
            antwort(links);
        },
        [this](const QString& satz) {
            m_ladeFehler = satz;
            alleGeaendert();
        });
}

void ObjektLinksModell::erneutLaden() {
    m_ladeFehler.reset();
    alleGeaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(
        this,
        [daten = &m_daten, id = m_objekt.id()](Empfaenger<ObjektLinksModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            std::optional<QList<ObjektLink>> links;
            std::optional<RivurFehler> fehler;
            if (auto versuch = co_await versucht(daten->linksLaden(id, ab)))
                links = std::move(versuch.wert());
            else
                fehler = versuch.fehler();
            if (!selbst.lebt()) co_return;
            if (fehler) {
                selbst->m_ladeFehler = fehler->meldung();
                selbst->alleGeaendert();
            } else {
                selbst->antwort(*links);
            }
        });
}

void ObjektLinksModell::erstellt(const ObjektLink& link) {
    // The new link goes first: A, B and a new C give C, A, B.
    QList<ObjektLink> neu{link};
    neu.append(m_zeilen.alle());
    m_hatListe = true;
    m_zeilen.setzen(neu);
    alleGeaendert();
}

// With rows A, B, C, a report for B without a link leaves A, C; with one, B is replaced in place.
void ObjektLinksModell::geaendert(const QUuid& id, const std::optional<ObjektLink>& link) {
    if (!m_hatListe) return;
    const int zeile = m_zeilen.zeileVon(id);
    if (zeile < 0) return;  // gone meanwhile: nothing to replace
    QList<ObjektLink> neu = m_zeilen.alle();
    if (link)
        neu[zeile] = *link;
    else
        neu.removeAt(zeile);
    m_zeilen.setzen(neu);
    // Only this link's card learns of it; the others stay as they are.
    emit eintragGeaendert(id);
    // The sheet needs this too: when the last link goes, ansicht changes from liste to leer.
    emit geaendertSignal();
}

void ObjektLinksModell::alleGeaendert() {
    emit kartenGeaendert();
    emit geaendertSignal();
}
