/*
 * Holds demo mode's data sources as plain members next to the Dienste that bundles part of them.
 * Code that works through the bundle takes dienste(), while code that needs a demo class itself
 * uses a typed accessor and gets the very instance held here. The store is only referenced, so it
 * must outlive this object.
 */
#pragma once

#include "demo/DemoBildLader.h"
#include "demo/DemoBilder.h"
#include "daten/Dienste.h"
#include "demo/DemoAnfragen.h"
#include "demo/DemoAnmeldung.h"
#include "demo/DemoBausteine.h"
#include "demo/DemoBewertung.h"
#include "demo/DemoBildKi.h"
#include "demo/DemoExpose.h"
#include "demo/DemoFotos.h"
#include "demo/DemoImport.h"
#include "demo/DemoIs24.h"
#include "demo/DemoKontakte.h"
#include "demo/DemoKontoEinstellungen.h"
#include "demo/DemoMitteilungen.h"
#include "demo/DemoObjektPortale.h"
#include "demo/DemoPortale.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoOpenImmo.h"
#include "demo/DemoTermine.h"
#include "demo/DemoUploads.h"
#include "demo/DemoVerlauf.h"
#include "demo/DemoObjektChat.h"
#include "demo/DemoLinks.h"
#include "demo/DemoObjektLinks.h"
#include "demo/DemoSchreiben.h"
#include "demo/DemoProfil.h"
#include "demo/DemoAssistent.h"
#include "demo/DemoTeam.h"
#include "demo/DemoWiderruf.h"

class DemoBestand;

// Demo mode's data sources: one demo class per protocol, all over one shared demo store, and
// the Dienste over them. Members are built in declaration order; the demo classes come before
// m_dienste. A demo class joins Dienste when its protocol's live class exists too.
class DemoDienste {
public:
    explicit DemoDienste(DemoBestand& bestand);
    // m_kontakteMehrfach works through the m_kontakte of this same object, and m_dienste is built
    // from its members, so a copied set could still reach into the original.
    DemoDienste(const DemoDienste&) = delete;
    DemoDienste& operator=(const DemoDienste&) = delete;

    // Gives access to a changeable store even from a const DemoDienste, since const does not reach
    // through a reference member.
    DemoBestand& bestand() const { return m_bestand; }
    // The reference is valid only as long as this object lives.
    const Dienste& dienste() const { return m_dienste; }

    DemoObjekte& objekte() { return m_objekte; }
    DemoVerlauf& verlauf() { return m_verlauf; }
    DemoFotos& fotos() { return m_fotos; }
    DemoTermine& termine() { return m_termine; }
    DemoKontakte& kontakte() { return m_kontakte; }
    DemoKontakteMehrfach& kontakteMehrfach() { return m_kontakteMehrfach; }
    DemoKontakteImport& kontakteImport() { return m_kontakteImport; }
    DemoAnfragen& anfragen() { return m_anfragen; }
    DemoBausteine& bausteine() { return m_bausteine; }
    DemoUploads& uploads() { return m_uploads; }
    // The concrete type lets a caller set vorLaden, and so delay or fail the image loads of this
    // instance.
    DemoBildLader& bildLader() { return m_bildLader; }
    DemoAnmeldung& anmeldung() { return m_anmeldung; }
    DemoProfil& profil() { return m_profil; }

private:
    DemoBestand& m_bestand;
    DemoObjekte m_objekte;
    DemoVerlauf m_verlauf;
    DemoFotos m_fotos;
    DemoOpenImmo m_openImmo;
    DemoIs24 m_is24;
    DemoTermine m_termine;
    DemoKontakte m_kontakte;
    DemoKontakteMehrfach m_kontakteMehrfach;  // deletes through m_kontakte
    DemoKontakteImport m_kontakteImport;
    DemoAnfragen m_anfragen;
    DemoBausteine m_bausteine;
    DemoImport m_kiImport;
    DemoBewertung m_bewertung;
    DemoExpose m_expose;
    DemoExposeEinstellungen m_exposeEinstellungen;
    DemoObjektPortale m_objektPortale;
    DemoPortale m_portale;
    DemoMitteilungen m_mitteilungen;
    DemoUploads m_uploads;  // over m_fotos
    DemoBildKi m_bildKi;
    DemoBilder m_bilder;
    DemoBildLader m_bildLader;
    DemoObjektChat m_objektChat;
    DemoObjektLinks m_objektLinks;
    DemoSchreiben m_schreiben;
    DemoTeam m_team;
    DemoProfil m_profil;
    DemoAssistent m_assistent;
    DemoWiderruf m_widerruf;
    DemoAnmeldung m_anmeldung;
    DemoLinks m_links;
    DemoKontoEinstellungen m_konto;
    // Declared last, so it is also destroyed first, before the sources it was built from.
    Dienste m_dienste;
};
