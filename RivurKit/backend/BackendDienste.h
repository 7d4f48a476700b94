/*
 * Owns the Backend of live mode together with the data sources that work on it. Callers reach the
 * sources through the Dienste bundle, or through the accessors where they need a concrete class.
 * The sources refer to the Backend and in places to each other, so the whole set is built and
 * destroyed as one unit in a fixed order.
 */
#pragma once

#include "backend/Backend.h"
#include "backend/FotoAbruf.h"
#include "backend/BackendBewertung.h"
#include "backend/BackendBilder.h"
#include "backend/BackendBildKi.h"
#include "backend/BackendExpose.h"
#include "backend/BackendExposeEinstellungen.h"
#include "backend/BackendObjektChat.h"
#include "backend/BackendObjektLinks.h"
#include "backend/BackendSchreiben.h"
#include "backend/BackendProfil.h"
#include "backend/BackendAssistent.h"
#include "backend/BackendTeam.h"
#include "backend/BackendWiderruf.h"
#include "backend/BackendImport.h"
#include "backend/BackendAnfragen.h"
#include "backend/BackendAnmeldung.h"
#include "backend/BackendBausteine.h"
#include "backend/BackendFotos.h"
#include "backend/BackendIs24.h"
#include "backend/BackendKontakte.h"
#include "backend/BackendKontakteMehrfach.h"
#include "backend/BackendKontoEinstellungen.h"
#include "backend/BackendLinks.h"
#include "backend/BackendMitteilungen.h"
#include "backend/BackendObjekte.h"
#include "backend/BackendObjektPortale.h"
#include "backend/BackendPortale.h"
#include "backend/BackendOpenImmo.h"
#include "backend/BackendTermine.h"
#include "backend/BackendUploads.h"
#include "backend/BackendVerlauf.h"
#include "backend/BildLader.h"
#include "daten/Dienste.h"

#include <memory>

// Live mode's data sources: one live class per protocol (Backend<Bereich>), all over one shared
// backend core, and the Dienste over them. Members are built in declaration order; the live
// classes come after m_kern and before m_dienste.
class BackendDienste {
public:
    // Takes over the Backend; kern must not be null.
    explicit BackendDienste(std::unique_ptr<Backend> kern);
    // A copy's members would still refer to the Backend and the sources of the first object.
    // Declaring these also leaves the class without a move, so it stays where it was built.
    BackendDienste(const BackendDienste&) = delete;
    BackendDienste& operator=(const BackendDienste&) = delete;

    // Gives a changeable Backend even from a const object, as constness does not pass through the
    // unique_ptr. The reference is valid as long as this object lives.
    Backend& kern() const { return *m_kern; }
    // Valid only as long as this object; it has to outlive whoever holds the bundle.
    const Dienste& dienste() const { return m_dienste; }

    // These give the concrete classes, while dienste() gives the bundle. They return references to
    // members, so the caller owns nothing.
    BackendTermine& termine() { return m_termine; }
    BackendKontakte& kontakte() { return m_kontakte; }
    BackendKontakteMehrfach& kontakteMehrfach() { return m_kontakteMehrfach; }
    BackendKontakteImport& kontakteImport() { return m_kontakteImport; }
    BackendAnfragen& anfragen() { return m_anfragen; }
    BackendAnmeldung& anmeldung() { return m_anmeldung; }
    BackendBausteine& bausteine() { return m_bausteine; }
    BackendUploads& uploads() { return m_uploads; }

private:
    // Declared first and so destroyed last: the sources below hold references into it, which stay
    // valid while they are torn down.
    std::unique_ptr<Backend> m_kern;
    BackendOpenImmo m_openImmo;
    BackendIs24 m_is24;
    BackendFotos m_fotos;
    BackendObjekte m_objekte;
    BackendTermine m_termine;
    BackendKontakte m_kontakte;
    // Built with a reference to m_kontakte, so it has to stay below it.
    BackendKontakteMehrfach m_kontakteMehrfach;
    BackendKontakteImport m_kontakteImport;
    BackendAnfragen m_anfragen;
    BackendAnmeldung m_anmeldung;
    BackendVerlauf m_verlauf;
    BackendBausteine m_bausteine;
    BackendImport m_kiImport;
    BackendBewertung m_bewertung;
    BackendExpose m_expose;
    BackendExposeEinstellungen m_exposeEinstellungen;
    BackendObjektPortale m_objektPortale;
    BackendPortale m_portale;
    BackendMitteilungen m_mitteilungen;
    BackendUploads m_uploads;
    BackendBildKi m_bildKi;
    BackendBilder m_bilder;
    FotoAbruf m_bildAbruf;  // over the client's network manager
    BildLader m_bildLader;
    BackendObjektChat m_objektChat;
    BackendObjektLinks m_objektLinks;
    BackendSchreiben m_schreiben;
    BackendTeam m_team;
    BackendProfil m_profil;
    BackendAssistent m_assistent;
    BackendWiderruf m_widerruf;
    BackendLinks m_links;  // over m_anmeldung
    BackendKontoEinstellungen m_konto;
    // Stays last: it is built from the members above and is destroyed before them.
    Dienste m_dienste;
};
