#pragma once

#include "daten/AnfragenDaten.h"
#include "daten/AnmeldeDaten.h"
#include "daten/AssistentDaten.h"
#include "daten/BausteinDaten.h"
#include "daten/BildDaten.h"
#include "daten/BildLadeDaten.h"
#include "daten/BestandDaten.h"
#include "daten/BewertungDaten.h"
#include "daten/BildKiDaten.h"
#include "daten/ExposeDaten.h"
#include "daten/ExposeEinstellungenDaten.h"
#include "daten/ImportDaten.h"
#include "daten/FotoDaten.h"
#include "daten/Is24Daten.h"
#include "daten/KontakteDaten.h"
#include "daten/KontakteImportDaten.h"
#include "daten/KontakteMehrfachDaten.h"
#include "daten/KontoEinstellungenDaten.h"
#include "daten/LinkDaten.h"
#include "daten/MitteilungsDaten.h"
#include "daten/ObjektChatDaten.h"
#include "daten/ObjektLinkDaten.h"
#include "daten/ObjekteDaten.h"
#include "daten/SchreibDaten.h"
#include "daten/ProfilDaten.h"
#include "daten/TeamDaten.h"
#include "daten/TermineDaten.h"
#include "daten/UploadDaten.h"
#include "daten/VerlaufDaten.h"
#include "daten/ObjektPortalDaten.h"
#include "daten/PortalDaten.h"
#include "daten/WiderrufDaten.h"

// The application's data sources: one reference per data-source protocol, all live or all demo.
// The start-up code builds it once (over BackendDienste or DemoDienste) and AppZustand hands it
// to each view model. There is no fallback from one side to the other at run time.
//
// A protocol gets its member here when both its live class (backend/Backend<Bereich>) and its
// demo class (demo/Demo<Bereich>) exist; both owners then must fill it, so in live mode a
// missing protocol is a build error, never demo data. The owners fill it by name (designated
// initialisers), so a source put into another's place fails to compile as well.
struct Dienste {
    BestandDaten& bestand;  // the OpenImmo takeover
    Is24Daten& is24;        // the connected ImmoScout24 account
    FotoDaten& fotos;       // photos and their previews stored in the listing storage
    ObjekteDaten& objekte;
    VerlaufDaten& verlauf;
    TermineDaten& termine;
    KontakteDaten& kontakte;
    KontakteMehrfachDaten& kontakteMehrfach;        // bulk changes of contacts
    KontakteImportDaten& kontakteImport;            // reading a contact file, creating its contacts
    AnfragenDaten& anfragen;                        // inquiries, brokers and mails
    BausteinDaten& bausteine;                       // saved text blocks
    ImportDaten& kiImport;                          // the server-side AI import
    BewertungDaten& bewertung;                      // the quick valuation
    ExposeDaten& expose;                            // the exposé PDF
    ExposeEinstellungenDaten& exposeEinstellungen;  // the office's exposé design
    ObjektPortalDaten& objektPortale;               // a listing's portal publications
    PortalDaten& portale;                           // the office's portal accounts
    MitteilungsDaten& mitteilungen;                 // the bell's notifications and push registration
    UploadDaten& uploads;                           // the upload queue's sending side
    BildKiDaten& bildKi;                            // the AI image edit
    BildDaten& bilder;                              // the addresses of image entries
    BildLadeDaten& bildLader;                       // the bitmaps of image addresses
    ObjektChatDaten& objektChat;                    // the AI chat on a listing
    ObjektLinkDaten& objektLinks;                   // share links and the owner report link
    SchreibDaten& schreiben;                        // the streamed writing help
    TeamDaten& team;                                // members and invitations of the office
    WiderrufDaten& widerruf;                        // withdrawal from a contract with the operator
    ProfilDaten& profil;                            // the broker's public profile
    AssistentDaten& assistent;                      // the guide's conversations and question stream
    AnmeldeDaten& anmeldung;                        // signing in and out
    LinkDaten& links;                               // the web links that arrive by mail, and the active office
    KontoEinstellungenDaten& konto;                 // the account's own settings
};

// The sources a test or the screen tour puts in place of some of a `Dienste`'s; an empty place
// keeps the source it has.
struct DiensteErsatz {
    ObjekteDaten* objekte = nullptr;
    KontakteImportDaten* kontakteImport = nullptr;
    TeamDaten* team = nullptr;
    WiderrufDaten* widerruf = nullptr;
    AnmeldeDaten* anmeldung = nullptr;
    SchreibDaten* schreiben = nullptr;
};

// `d` with the sources of `e` in their places.
inline Dienste ersetzt(const Dienste& d, const DiensteErsatz& e) {
    return Dienste{.bestand = d.bestand,
                   .is24 = d.is24,
                   .fotos = d.fotos,
                   .objekte = e.objekte ? *e.objekte : d.objekte,
                   .verlauf = d.verlauf,
                   .termine = d.termine,
                   .kontakte = d.kontakte,
                   .kontakteMehrfach = d.kontakteMehrfach,
                   .kontakteImport = e.kontakteImport ? *e.kontakteImport : d.kontakteImport,
                   .anfragen = d.anfragen,
                   .bausteine = d.bausteine,
                   .kiImport = d.kiImport,
                   .bewertung = d.bewertung,
                   .expose = d.expose,
                   .exposeEinstellungen = d.exposeEinstellungen,
                   .objektPortale = d.objektPortale,
                   .portale = d.portale,
                   .mitteilungen = d.mitteilungen,
                   .uploads = d.uploads,
                   .bildKi = d.bildKi,
                   .bilder = d.bilder,
                   .bildLader = d.bildLader,
                   .objektChat = d.objektChat,
                   .objektLinks = d.objektLinks,
                   .schreiben = e.schreiben ? *e.schreiben : d.schreiben,
                   .team = e.team ? *e.team : d.team,
                   .widerruf = e.widerruf ? *e.widerruf : d.widerruf,
                   .profil = d.profil,
                   .assistent = d.assistent,
                   .anmeldung = e.anmeldung ? *e.anmeldung : d.anmeldung,
                   .links = d.links,
                   .konto = d.konto};
}
