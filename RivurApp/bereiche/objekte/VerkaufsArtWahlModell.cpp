/*
 * Saves a changed marketing choice, one save at a time, and reports through geaendert and the
 * callback. A save leaves the held project as it is: gesamt changes only once the owner passes the
 * new project to setzeProjekt.
 */
#include "bereiche/objekte/VerkaufsArtWahlModell.h"

#include "daten/ObjekteAblauf.h"
#include "daten/ObjekteDaten.h"
#include "model/Anlage.h"

VerkaufsArtWahlModell::VerkaufsArtWahlModell(Objekt projekt, ObjekteDaten& daten, KatalogProjekt::AnlageTexte texte,
                                             std::function<void(const Objekt&)> gespeichert, QObject* eltern)
    : QObject(eltern),
      m_projekt(std::move(projekt)),
      m_daten(daten),
      m_texte(std::move(texte)),
      m_gespeichert(std::move(gespeichert)) {}

void VerkaufsArtWahlModell::setzeProjekt(const Objekt& projekt) {
    m_projekt = projekt;
    emit geaendert();
}

void VerkaufsArtWahlModell::speichern(bool neu) {
    // Nothing is sent while a save runs, when the choice is already the stored one, or without a
    // version to check against.
    if (m_arbeitet || neu == gesamt() || !m_projekt.standRoh) return;
    m_arbeitet = true;
    m_meldung.reset();
    emit geaendert();
    m_aufgaben.starten(
        [this, neu](Abbruch ab) -> QCoro::Task<void> {
            Objekt gespeichert = co_await patchSpeichern(m_daten, Anlage::gesamtverkaufPatch(neu), m_projekt, ab);
            // The flag falls before the callback, so an owner that calls setzeProjekt from it
            // triggers a geaendert that no longer shows the model as busy.
            m_arbeitet = false;
            ++m_erfolg;
            if (m_gespeichert) m_gespeichert(gespeichert);
            emit geaendert();
        },
        [this](const RivurFehler& fehler) {
            m_meldung = fehler.meldung();
            ++m_fehlerZaehler;
            // Only other errors end the work here. After a stale version the model stays busy
            // until the reload is through, so no choice can be made against the outdated project.
            if (!fehler.istStandVeraltet()) {
                m_arbeitet = false;
                emit geaendert();
                return;
            }
            emit geaendert();
            // The project as the server holds it now; a failure of this load is dropped.
            m_aufgaben.starten(
                [this](Abbruch ab) -> QCoro::Task<void> {
                    Objekt frisch = co_await m_daten.objektLaden(m_projekt.id(), ab);
                    m_arbeitet = false;
                    if (m_gespeichert) m_gespeichert(frisch);
                    emit geaendert();
                },
                [this](const QString&) {
                    m_arbeitet = false;
                    emit geaendert();
                });
        });
}
