// The steps of the screen tour. A new screen adds its states here, one entry each: a name, the
// state, the start it needs, how to get there (by object names, or through AppZugang for what
// no widget offers) and when it is on screen.
#include "Rundgang.h"

#include "RundgangUhr.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace {

const QString objekteBereich = QStringLiteral("objekte");
const QUuid fremdesObjekt = QUuid::fromString(QStringLiteral("0f0f0f0f-0000-4000-8000-00000000f00d"));

Start abgemeldet() {
    Start s;
    s.sitzung = Start::Sitzung::abgemeldet;
    return s;
}

Start mitDaten(AppZugang::Daten daten, bool gehalten = false) {
    Start s;
    s.daten = std::move(daten);
    s.gehalten = gehalten;
    return s;
}

// The listings area with its list loaded and no listing chosen.
bool objekteZeigen(Rundgang& r) {
    r.bereich(objekteBereich);
    r.objekt(std::nullopt);
    return r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; });
}

// The detail page of the listing at `stelle` (from the end when negative), loaded.
void objektOeffnen(Rundgang& r, int stelle) {
    if (!objekteZeigen(r)) return;
    const QList<QUuid> ids = r.app().objekte();
    if (ids.isEmpty()) return;
    const int i = stelle < 0 ? int(ids.size()) + stelle : stelle;
    r.objekt(ids.value(std::clamp(i, 0, int(ids.size()) - 1)));
}

bool detailGeladen(Rundgang& r) {
    return r.sichtbar(QStringLiteral("detailRolle")) && r.finden(QStringLiteral("abschnitte"));
}

Schritt detailGerollt(const QString& name, double anteil) {
    return {name,
            QStringLiteral("gerollt"),
            {},
            [anteil](Rundgang& r) {
                objektOeffnen(r, 0);
                r.bisDahin([&r] { return detailGeladen(r); });
                r.rollen(QStringLiteral("detailRolle"), anteil);
            },
            detailGeladen,
            true};
}

// Signs in with the demo account as far as the code screen.
void anmelden(Rundgang& r) {
    r.tippen(QStringLiteral("anmeldungEmail"), QStringLiteral("anna@example.org"));
    r.tippen(QStringLiteral("anmeldungPasswort"), QStringLiteral("geheim"));
    r.klicken(QStringLiteral("anmeldungKnopf"));
}

bool textDa(Rundgang& r, const QString& name) {
    auto* l = r.finden<QLabel>(name);
    return l && l->isVisible() && !l->text().isEmpty();
}

}  // namespace

QList<Schritt> rundgangSchritte() {
    QList<Schritt> s;

    // Signing in.
    s.append({QStringLiteral("anmeldung"), QStringLiteral("leer"), abgemeldet(), {}, [](Rundgang& r) {
                  return r.sichtbar(QStringLiteral("anmeldeAnsicht"));
              }});
    s.append({QStringLiteral("anmeldung-fehler"), QStringLiteral("Fehler"), abgemeldet(),
              [](Rundgang& r) {
                  r.tippen(QStringLiteral("anmeldungEmail"), QStringLiteral("anna@example.org"));
                  r.tippen(QStringLiteral("anmeldungPasswort"), QStringLiteral("falsch"));
                  r.klicken(QStringLiteral("anmeldungKnopf"));
              },
              [](Rundgang& r) { return textDa(r, QStringLiteral("anmeldungFehler")); }});
    s.append({QStringLiteral("code"), QStringLiteral("offen"), abgemeldet(),
              [](Rundgang& r) {
                  r.tippen(QStringLiteral("anmeldungEmail"), QStringLiteral("anna@example.org"));
                  r.tippen(QStringLiteral("anmeldungPasswort"), QStringLiteral("geheim"));
                  r.klicken(QStringLiteral("anmeldungKnopf"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("codeAnsicht")); }});
    s.append({QStringLiteral("code-fehler"), QStringLiteral("Fehler"), abgemeldet(),
              [](Rundgang& r) {
                  anmelden(r);
                  if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("codeFeld")); })) return;
                  QTest::keyClicks(r.finden(QStringLiteral("codeFeld")), QStringLiteral("000000"));
              },
              [](Rundgang& r) { return textDa(r, QStringLiteral("codeMeldung")); }});
    s.append({QStringLiteral("anmeldung-vergessen"), QStringLiteral("offen"), abgemeldet(),
              [](Rundgang& r) {
                  r.tippen(QStringLiteral("anmeldungEmail"), QStringLiteral("anna@example.org"));
                  r.klicken(QStringLiteral("passwortVergessen"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("vergessenEmail")); }});
    s.append({QStringLiteral("rechtliches"), QStringLiteral("Liste"), abgemeldet(),
              [](Rundgang& r) { r.klicken(QStringLiteral("rechtlichesLink")); },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("rechtstexteSeite")); }});
    s.append({QStringLiteral("rechtstext"), QStringLiteral("offen"), abgemeldet(),
              [](Rundgang& r) {
                  r.klicken(QStringLiteral("rechtlichesLink"));
                  r.klicken(QStringLiteral("rechtstext_impressum"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("rechtstextAnsicht")); }});
    s.append({QStringLiteral("widerruf"), QStringLiteral("leer"), abgemeldet(),
              [](Rundgang& r) {
                  r.klicken(QStringLiteral("rechtlichesLink"));
                  r.klicken(QStringLiteral("widerrufZeile"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("widerrufFormular")); }});
    s.append({QStringLiteral("widerruf-fehler"), QStringLiteral("Fehler"), abgemeldet(),
              [](Rundgang& r) {
                  r.klicken(QStringLiteral("rechtlichesLink"));
                  r.klicken(QStringLiteral("widerrufZeile"));
                  r.tippen(QStringLiteral("widerrufEmail"), QStringLiteral("anna@"));
                  r.klicken(QStringLiteral("widerrufKnopf"));
              },
              [](Rundgang& r) { return textDa(r, QStringLiteral("widerrufNameFehler")); }});
    s.append({QStringLiteral("widerruf-beleg"), QStringLiteral("Beleg"), abgemeldet(),
              [](Rundgang& r) {
                  r.klicken(QStringLiteral("rechtlichesLink"));
                  r.klicken(QStringLiteral("widerrufZeile"));
                  r.tippen(QStringLiteral("widerrufName"), QStringLiteral("Anna Muster"));
                  r.tippen(QStringLiteral("widerrufEmail"), QStringLiteral("anna@example.org"));
                  r.klicken(QStringLiteral("widerrufKnopf"));
              },
              [](Rundgang& r) { return textDa(r, QStringLiteral("belegVorgang")); }});

    // Every area of the sidebar; the ones not built yet show their placeholder.
    for (const QString& roh : AppZugang::bereiche()) {
        const bool gebaut = roh == objekteBereich || roh == QStringLiteral("suche");
        s.append({QStringLiteral("bereich-") + roh,
                  gebaut ? QStringLiteral("geladen") : QStringLiteral("Platzhalter"),
                  {},
                  [roh](Rundgang& r) {
                      r.objekt(std::nullopt);
                      r.bereich(roh);
                  },
                  [roh](Rundgang& r) {
                      if (!r.sichtbar(QStringLiteral("bereich-") + roh)) return false;
                      return roh != objekteBereich || r.zeilen(QStringLiteral("zeilen")) > 0;
                  }});
    }

    // The listings area.
    s.append({QStringLiteral("objekte-laedt"), QStringLiteral("lädt"), mitDaten({}, true),
              [](Rundgang& r) { r.bereich(objekteBereich); },
              [](Rundgang& r) {
                  return r.sichtbar(QStringLiteral("objektListe")) && r.zeilen(QStringLiteral("zeilen")) == 0;
              }});
    s.append({QStringLiteral("objekte-leer"), QStringLiteral("leer"), mitDaten({true, {}}),
              [](Rundgang& r) { r.bereich(objekteBereich); },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("leerHinweis")); }});
    s.append({QStringLiteral("objekte-fehler"), QStringLiteral("Fehler"),
              mitDaten({false, QStringLiteral("objektSeite")}), [](Rundgang& r) { r.bereich(objekteBereich); },
              [](Rundgang& r) { return textDa(r, QStringLiteral("fehlerMeldung")); }});
    s.append({QStringLiteral("objekte-archiv"),
              QStringLiteral("Filter Archiv"),
              {},
              [](Rundgang& r) {
                  objekteZeigen(r);
                  r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
              },
              {},
              false,
              [](Rundgang& r) { r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Alle")); }});
    s.append(
        {QStringLiteral("objekte-tabelle"),
         QStringLiteral("geladen"),
         {},
         [](Rundgang& r) {
             objekteZeigen(r);
             r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Tabelle"));
         },
         [](Rundgang& r) { return r.sichtbar(QStringLiteral("tabelle")) && r.zeilen(QStringLiteral("tabelle")) > 0; },
         false,
         [](Rundgang& r) { r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Liste")); }});
    auto auswaehlen = [](Rundgang& r) {
        objekteZeigen(r);
        r.klicken(QStringLiteral("auswaehlen"));
        r.zeileKlicken(QStringLiteral("zeilen"), 0);
        r.zeileKlicken(QStringLiteral("zeilen"), 1);
    };
    auto auswahlEnde = [](Rundgang& r) {
        if (r.sichtbar(QStringLiteral("fertig"))) r.klicken(QStringLiteral("fertig"));
    };
    s.append({QStringLiteral("objekte-auswahl"),
              QStringLiteral("zwei markiert"),
              {},
              auswaehlen,
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("auswahlLeiste")); },
              false,
              auswahlEnde});
    s.append({QStringLiteral("preis-fuer-mehrere"),
              QStringLiteral("offen"),
              {},
              [auswaehlen](Rundgang& r) {
                  auswaehlen(r);
                  r.klicken(QStringLiteral("preisAendern"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("preisFuerMehrere")); },
              false,
              auswahlEnde});
    s.append({QStringLiteral("neues-objekt"),
              QStringLiteral("Platzhalter"),
              {},
              [](Rundgang& r) {
                  objekteZeigen(r);
                  r.klicken(QStringLiteral("neuesObjekt"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("neuesObjektBlatt")); },
              false,
              [](Rundgang& r) { r.klicken(QStringLiteral("neuesObjektBlattSchliessen")); }});

    // The detail page, scrolled in three steps, its loading and failed states and its sheets.
    s.append(detailGerollt(QStringLiteral("objekt-oben"), 0));
    s.append(detailGerollt(QStringLiteral("objekt-mitte"), 0.5));
    s.append(detailGerollt(QStringLiteral("objekt-unten"), 1));
    // While the listing loads, the page shows the list's copy with the details' placeholder.
    s.append({QStringLiteral("objekt-laedt"),
              QStringLiteral("lädt"),
              {},
              [](Rundgang& r) {
                  if (!objekteZeigen(r)) return;
                  r.uhr().halten(true);
                  objektOeffnen(r, -1);
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("angabenPlatzhalter")); }});
    // A listing the list does not hold (a link to it): waiting, then failed.
    s.append({QStringLiteral("objekt-fremd-laedt"),
              QStringLiteral("lädt"),
              {},
              [](Rundgang& r) {
                  if (!objekteZeigen(r)) return;
                  r.uhr().halten(true);
                  r.objekt(fremdesObjekt);
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("detailLaedt")); }});
    s.append({QStringLiteral("objekt-fremd-fehler"),
              QStringLiteral("Fehler"),
              {},
              [](Rundgang& r) {
                  if (!objekteZeigen(r)) return;
                  r.app().naechsterAufrufScheitert(QStringLiteral("objektLaden"));
                  r.objekt(fremdesObjekt);
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("detailFehlerKarte")); }});
    auto geladen = [](Rundgang& r) {
        objektOeffnen(r, 0);
        r.bisDahin([&r] { return detailGeladen(r); });
    };
    s.append({QStringLiteral("objekt-bearbeiten-menue"),
              QStringLiteral("offen"),
              {},
              [geladen](Rundgang& r) {
                  geladen(r);
                  r.menueOeffnen(QStringLiteral("bearbeiten"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("bearbeitenMenue")); },
              true});
    s.append({QStringLiteral("abschnitt-bearbeiten"),
              QStringLiteral("offen"),
              {},
              [geladen](Rundgang& r) {
                  geladen(r);
                  r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("basis"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("abschnittBearbeiten")); }});
    s.append({QStringLiteral("archivieren"),
              QStringLiteral("offen"),
              {},
              [geladen](Rundgang& r) {
                  geladen(r);
                  r.klicken(QStringLiteral("archivieren"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("archivierenBlatt")); }});
    s.append({QStringLiteral("loeschen"),
              QStringLiteral("offen"),
              {},
              [geladen](Rundgang& r) {
                  geladen(r);
                  r.klicken(QStringLiteral("loeschen"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("loeschenBlatt")); }});

    // The trash, empty and after a delete.
    auto papierkorb = [](Rundgang& r) {
        objekteZeigen(r);
        r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
        r.bisDahin([&r] { return r.sichtbar(QStringLiteral("papierkorbEintrag")); });
        r.klicken(QStringLiteral("papierkorbEintrag"));
    };
    auto alle = [](Rundgang& r) { r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Alle")); };
    s.append({QStringLiteral("papierkorb"),
              QStringLiteral("leer"),
              {},
              papierkorb,
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("papierkorb")); },
              false,
              alle});
    s.append({QStringLiteral("papierkorb-gefuellt"),
              QStringLiteral("ein Objekt"),
              {},
              [papierkorb](Rundgang& r) {
                  objektOeffnen(r, -1);
                  r.bisDahin([&r] { return detailGeladen(r); });
                  r.klicken(QStringLiteral("loeschen"));
                  if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("loeschenBlatt")); })) return;
                  // The choice for listings on portals appears once their check has answered.
                  auto los = [&r] {
                      auto* k = r.finden<QAbstractButton>(QStringLiteral("los"));
                      return k && k->isEnabled();
                  };
                  r.bisDahin([&r, los] { return los() || r.sichtbar(QStringLiteral("wahlNurRivur")); });
                  if (r.sichtbar(QStringLiteral("wahlNurRivur"))) r.klicken(QStringLiteral("wahlNurRivur"));
                  if (!r.bisDahin(los)) return;
                  r.klicken(QStringLiteral("los"));
                  r.bisDahin([&r] { return !r.sichtbar(QStringLiteral("loeschenBlatt")); });
                  papierkorb(r);
              },
              [](Rundgang& r) {
                  return r.sichtbar(QStringLiteral("papierkorb")) && !r.sichtbar(QStringLiteral("papierkorbLeer"));
              },
              false,
              alle});

    // Search.
    s.append({QStringLiteral("suche-treffer"),
              QStringLiteral("Treffer"),
              {},
              [](Rundgang& r) {
                  const QList<QUuid> ids = r.app().objekte();
                  const QString titel = ids.isEmpty() ? QString() : r.app().objektTitel(ids.first());
                  r.bereich(QStringLiteral("suche"));
                  r.tippen(QStringLiteral("suchFeld"), titel.section(QLatin1Char(' '), 0, 0));
              },
              [](Rundgang& r) { return r.zeilen(QStringLiteral("treffer")) > 0; }});
    s.append({QStringLiteral("suche-ohne-treffer"),
              QStringLiteral("keine Treffer"),
              {},
              [](Rundgang& r) {
                  r.bereich(QStringLiteral("suche"));
                  r.tippen(QStringLiteral("suchFeld"), QStringLiteral("Xylophonwerkstatt"));
              },
              [](Rundgang& r) { return r.zeilen(QStringLiteral("treffer")) == 0; }});

    // The toolbar's sheets and popover.
    s.append({QStringLiteral("glocke"),
              QStringLiteral("offen"),
              {},
              [](Rundgang& r) {
                  r.bereich(QStringLiteral("uebersicht"));
                  r.klicken(QStringLiteral("glockeKnopf"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("glockePopover")); },
              true});
    s.append({QStringLiteral("konto"),
              QStringLiteral("Platzhalter"),
              {},
              [](Rundgang& r) {
                  r.bereich(QStringLiteral("uebersicht"));
                  r.klicken(QStringLiteral("kontoKnopf"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontoBlatt")); },
              false,
              [](Rundgang& r) { r.klicken(QStringLiteral("kontoBlattSchliessen")); }});
    s.append({QStringLiteral("guide"),
              QStringLiteral("Platzhalter"),
              {},
              [](Rundgang& r) {
                  objekteZeigen(r);
                  r.klicken(QStringLiteral("guideKnopf"));
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("guide")); },
              false,
              [](Rundgang& r) { r.klicken(QStringLiteral("guideSchliessen")); }});

    // No connection.
    s.append({QStringLiteral("offline"),
              QStringLiteral("Hinweis"),
              {},
              [](Rundgang& r) {
                  objekteZeigen(r);
                  r.app().offline(true);
              },
              [](Rundgang& r) { return r.sichtbar(QStringLiteral("offlineHinweis")); },
              false,
              [](Rundgang& r) { r.app().offline(false); }});
    return s;
}
