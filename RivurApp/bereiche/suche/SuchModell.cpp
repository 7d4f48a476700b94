/*
 * Keeps the query and its hits in step: a new query or a change in the listings runs the same
 * search, which replaces the rows and then announces it.
 */
#include "bereiche/suche/SuchModell.h"

#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

SuchModell::SuchModell(ObjekteModell& objekte, Navigation& navigation, QObject* eltern)
    : QObject(eltern), m_objekte(objekte), m_navigation(navigation) {
    connect(&m_objekte, &ObjekteModell::listeGeaendert, this, &SuchModell::suchen);
    suchen();
}

QString SuchModell::hinweis(const QString& eingabe, bool treffer) {
    if (eingabe.isEmpty()) return QStringLiteral("Suche nach Titel, Straße, Ort oder Postleitzahl.");
    if (treffer) return {};
    return QStringLiteral("Kein Objekt passt zu „") + eingabe + QStringLiteral("“.");
}

void SuchModell::setzeEingabe(const QString& eingabe) {
    if (eingabe == m_eingabe) return;
    m_eingabe = eingabe;
    suchen();
}

void SuchModell::suchen() {
    // The rows come before the signal, because listeners ask for `hinweis`, which counts them.
    m_zeilen.setzen(m_objekte.suchen(m_eingabe));
    emit geaendert();
}

void SuchModell::oeffnen(int zeile) {
    const Objekt* o = m_zeilen.objekt(zeile);
    if (!o) return;
    // The id is copied first, so the pointer into the rows is not needed once navigation starts
    // changing things.
    const QUuid id = o->id();
    m_navigation.setzeBereich(Navigation::Bereich::objekte);
    m_navigation.setzeObjektPfad({id});
}
