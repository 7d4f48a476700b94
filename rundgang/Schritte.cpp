// The steps of the screen tour. A new screen adds its states here, one entry each: a name, the
// state, the start it needs, how to get there (by object names, or through AppZugang for what
// no widget offers) and when it is on screen.
#include "Rundgang.h"

#include "RundgangUhr.h"
#include "design/Zustandsknopf.h"
#include "fenster/OfflineHinweis.h"

#include <QScrollArea>
#include <QScrollBar>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using Handlung = std::function<void(Rundgang&)>;
using Bedingung = std::function<bool(Rundgang&)>;

const QString objekteBereich = QStringLiteral("objekte");
// A listing the list does not hold, as a link may name one.
const QUuid fremdesObjekt = QUuid::fromString(QStringLiteral("0f0f0f0f-0000-4000-8000-00000000f00d"));

const Start abgemeldet{.sitzung = Start::Sitzung::abgemeldet};

Bedingung da(const QString& name) {
    return [name](Rundgang& r) { return r.sichtbar(name); };
}

Bedingung textDa(const QString& name) {
    return [name](Rundgang& r) {
        auto* l = r.finden<QLabel>(name);
        return l && l->isVisible() && !l->text().isEmpty();
    };
}

// The state button of that name shows `text`.
Bedingung knopfZeigt(const QString& name, const QString& text) {
    return [name, text](Rundgang& r) {
        auto* k = r.finden<Zustandsknopf>(name);
        return k && k->isVisible() && k->sichtbarerText() == text;
    };
}

Handlung druecken(const QString& name) {
    return [name](Rundgang& r) { r.klicken(name); };
}

// The listings area with its list loaded and no listing chosen.
bool objekteZeigen(Rundgang& r) {
    r.bereich(objekteBereich);
    r.objekt(std::nullopt);
    return r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; });
}

bool detailGeladen(Rundgang& r) {
    return r.sichtbar(QStringLiteral("detailRolle")) && r.finden(QStringLiteral("abschnitte"));
}

// The detail page of the listing at `stelle` (counted from the end when negative).
void objektOeffnen(Rundgang& r, int stelle) {
    if (!objekteZeigen(r)) return;
    const QList<QUuid> ids = r.app().objekte();
    if (ids.isEmpty()) return;
    const int i = stelle < 0 ? int(ids.size()) + stelle : stelle;
    r.objekt(ids.value(std::clamp(i, 0, int(ids.size()) - 1)));
}

// The first listing's detail page, completely loaded.
void objektGeladen(Rundgang& r) {
    objektOeffnen(r, 0);
    r.bisDahin([&r] { return detailGeladen(r); });
}

Schritt detailGerollt(const QString& name, double anteil) {
    return {.name = name,
            .zustand = QStringLiteral("gerollt"),
            .hin =
                [anteil](Rundgang& r) {
                    objektGeladen(r);
                    r.rollen(QStringLiteral("detailRolle"), anteil);
                },
            // Scrolled again at each check until the page's height stood still for five checks:
            // the cards below load after the first scroll.
            .bereit =
                [anteil, hoehe = std::make_shared<Stillstand>()](Rundgang& r) {
                    if (!detailGeladen(r)) return false;
                    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                    if (!rolle) return false;
                    QScrollBar* leiste = rolle->verticalScrollBar();
                    const int ziel = leiste->minimum() + int(anteil * (leiste->maximum() - leiste->minimum()));
                    if (hoehe->nach(leiste->maximum()) && leiste->value() == ziel) return true;
                    leiste->setValue(ziel);
                    return false;
                },
            .jeGroesse = true};
}

void anmeldungAusfuellen(Rundgang& r, const QString& passwort) {
    r.tippen(QStringLiteral("anmeldungEmail"), QStringLiteral("anna@example.org"));
    r.tippen(QStringLiteral("anmeldungPasswort"), passwort);
    r.klicken(QStringLiteral("anmeldungKnopf"));
}

// The list in its selection mode with the first two listings marked.
void zweiMarkieren(Rundgang& r) {
    objekteZeigen(r);
    r.klicken(QStringLiteral("auswaehlen"));
    r.zeileKlicken(QStringLiteral("zeilen"), 0);
    r.zeileKlicken(QStringLiteral("zeilen"), 1);
}

void auswahlBeenden(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("fertig"))) r.klicken(QStringLiteral("fertig"));
}

// The trash, reached through its entry below the archive.
void papierkorbOeffnen(Rundgang& r) {
    objekteZeigen(r);
    r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("papierkorbEintrag")); });
    r.klicken(QStringLiteral("papierkorbEintrag"));
}

void alleZeigen(Rundgang& r) { r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Alle")); }

// Deletes the last listing through its page's sheet ("only here" where it is on portals).

bool menueOffen(Rundgang& r, const QString& knopf) {
    auto* k = r.finden<QToolButton>(knopf);
    return k && k->menu() && k->menu()->isVisible();
}

}  // namespace

QList<Schritt> kontakteSchritte();
QList<Schritt> objekteSchritte();
QList<Schritt> kontaktSeiteSchritte();
QList<Schritt> kontoSchritte();
QList<Schritt> schritteTermine();
QList<Schritt> schritteKalender();
QList<Schritt> linkSchritte();
QList<Schritt> schritteGuide();
QList<Schritt> profilSchritte();
QList<Schritt> teamSchritte();
QList<Schritt> portaleSchritte();
QList<Schritt> exposeSchritte();
QList<Schritt> wasserzeichenSchritte();
QList<Schritt> objektLinkSchritte();
QList<Schritt> anfragenSchritte();
QList<Schritt> fotosSchritte();
QList<Schritt> ordnenSchritte();
QList<Schritt> grundrisseSchritte();
QList<Schritt> projekteSchritte();
QList<Schritt> neuSchritte();
QList<Schritt> bildKiSchritte();
QList<Schritt> objektPortaleSchritte();
QList<Schritt> studioSchritte();
QList<Schritt> schreibhilfeSchritte();
QList<Schritt> bewertungSchritte();
QList<Schritt> chatSchritte();
QList<Schritt> uebersichtSchritte();
QList<Schritt> unterlagenSchritte();
QList<Schritt> pdfSeitenSchritte();
QList<Schritt> stilSchritte();

void letztesObjektLoeschen(Rundgang& r) {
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
}

QList<Schritt> rundgangSchritte() {
    QList<Schritt> s;

    // Signing in.
    s.append({.name = QStringLiteral("anmeldung"),
              .zustand = QStringLiteral("leer"),
              .start = abgemeldet,
              .bereit = da(QStringLiteral("anmeldeAnsicht"))});
    s.append({.name = QStringLiteral("anmeldung-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = abgemeldet,
              .hin = [](Rundgang& r) { anmeldungAusfuellen(r, QStringLiteral("falsch")); },
              .bereit = textDa(QStringLiteral("anmeldungFehler"))});
    s.append({.name = QStringLiteral("anmeldung-arbeitet"),
              .zustand = QStringLiteral("arbeitet"),
              .start = abgemeldet,
              .hin =
                  [](Rundgang& r) {
                      r.uhr().halten(true);
                      anmeldungAusfuellen(r, QStringLiteral("geheim"));
                  },
              .bereit = knopfZeigt(QStringLiteral("anmeldungKnopf"), QStringLiteral("Wird angemeldet"))});
    s.append({.name = QStringLiteral("anmeldung-keinnetz"),
              .zustand = QStringLiteral("keine Verbindung"),
              .start = {.sitzung = Start::Sitzung::abgemeldet, .daten = {.scheitert = QStringLiteral("anmelden")}},
              .hin = [](Rundgang& r) { anmeldungAusfuellen(r, QStringLiteral("geheim")); },
              .bereit =
                  [](Rundgang& r) {
                      return textDa(QStringLiteral("anmeldungFehler"))(r) &&
                             knopfZeigt(QStringLiteral("anmeldungKnopf"), QStringLiteral("Erneut versuchen"))(r);
                  }});
    // Pressed with both fields empty: the sentence asks for both.
    s.append({.name = QStringLiteral("anmeldung-unvollstaendig"),
              .zustand = QStringLiteral("leer gedrückt"),
              .start = abgemeldet,
              .hin = druecken(QStringLiteral("anmeldungKnopf")),
              .bereit = textDa(QStringLiteral("anmeldungFehler"))});
    s.append({.name = QStringLiteral("code"),
              .zustand = QStringLiteral("offen"),
              .start = abgemeldet,
              .hin = [](Rundgang& r) { anmeldungAusfuellen(r, QStringLiteral("geheim")); },
              .bereit = da(QStringLiteral("codeAnsicht"))});
    s.append({.name = QStringLiteral("code-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = abgemeldet,
              .hin =
                  [](Rundgang& r) {
                      anmeldungAusfuellen(r, QStringLiteral("geheim"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("codeFeld")); })) return;
                      QTest::keyClicks(r.finden(QStringLiteral("codeFeld")), QStringLiteral("000000"));
                  },
              .bereit = textDa(QStringLiteral("codeMeldung"))});
    s.append({.name = QStringLiteral("code-prueft"),
              .zustand = QStringLiteral("prüft"),
              .start = abgemeldet,
              .hin =
                  [](Rundgang& r) {
                      anmeldungAusfuellen(r, QStringLiteral("geheim"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("codeFeld")); })) return;
                      r.uhr().halten(true);
                      QTest::keyClicks(r.finden(QStringLiteral("codeFeld")), QStringLiteral("123456"));
                  },
              .bereit = da(QStringLiteral("codePruefung"))});
    s.append({.name = QStringLiteral("anmeldung-vergessen"),
              .zustand = QStringLiteral("offen"),
              .start = abgemeldet,
              .hin =
                  [](Rundgang& r) {
                      r.tippen(QStringLiteral("anmeldungEmail"), QStringLiteral("anna@example.org"));
                      r.klicken(QStringLiteral("passwortVergessen"));
                  },
              .bereit = da(QStringLiteral("vergessenEmail"))});
    const auto vergessenSenden = [](Rundgang& r) {
        r.tippen(QStringLiteral("anmeldungEmail"), QStringLiteral("anna@example.org"));
        r.klicken(QStringLiteral("passwortVergessen"));
        if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("vergessenKnopf")); }))
            r.klicken(QStringLiteral("vergessenKnopf"));
    };
    s.append({.name = QStringLiteral("anmeldung-vergessen-sendet"),
              .zustand = QStringLiteral("sendet"),
              .start = abgemeldet,
              .hin =
                  [vergessenSenden](Rundgang& r) {
                      r.uhr().halten(true);
                      vergessenSenden(r);
                  },
              .bereit = knopfZeigt(QStringLiteral("vergessenKnopf"), QStringLiteral("Wird gesendet"))});
    s.append({.name = QStringLiteral("anmeldung-vergessen-gesendet"),
              .zustand = QStringLiteral("gesendet"),
              .start = abgemeldet,
              .hin =
                  [vergessenSenden](Rundgang& r) {
                      r.uhr().haltenAb(std::chrono::milliseconds(1000));
                      vergessenSenden(r);
                  },
              .bereit = knopfZeigt(QStringLiteral("vergessenKnopf"), QStringLiteral("Gesendet"))});
    s.append({.name = QStringLiteral("anmeldung-vergessen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.sitzung = Start::Sitzung::abgemeldet,
                        .daten = {.scheitert = QStringLiteral("passwortZuruecksetzen")}},
              .hin = vergessenSenden,
              .bereit = knopfZeigt(QStringLiteral("vergessenKnopf"), QStringLiteral("Erneut versuchen"))});
    // Opened from an empty sign-in form and sent empty: the sentence asks for the address (the
    // live sign-in's answer; the demo checks nothing).
    s.append({.name = QStringLiteral("anmeldung-vergessen-leer"),
              .zustand = QStringLiteral("leer gesendet"),
              .start = abgemeldet,
              .hin =
                  [](Rundgang& r) {
                      r.app().naechsterAufrufUnvollstaendig(QStringLiteral("passwortZuruecksetzen"));
                      r.klicken(QStringLiteral("passwortVergessen"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("vergessenKnopf")); }))
                          r.klicken(QStringLiteral("vergessenKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("vergessenMeldung"));
                      return l && l->isVisible() && l->text() == QStringLiteral("Bitte gib E-Mail und Passwort ein.");
                  }});
    s.append({.name = QStringLiteral("rechtliches"),
              .zustand = QStringLiteral("Liste"),
              .start = abgemeldet,
              .hin = druecken(QStringLiteral("rechtlichesLink")),
              .bereit = da(QStringLiteral("rechtstexteSeite"))});
    s.append({.name = QStringLiteral("rechtstext"),
              .zustand = QStringLiteral("offen"),
              .start = abgemeldet,
              .hin =
                  [](Rundgang& r) {
                      r.klicken(QStringLiteral("rechtlichesLink"));
                      r.klicken(QStringLiteral("rechtstext_impressum"));
                  },
              .bereit = da(QStringLiteral("rechtstextAnsicht"))});
    auto widerrufOeffnen = [](Rundgang& r) {
        r.klicken(QStringLiteral("rechtlichesLink"));
        r.klicken(QStringLiteral("widerrufZeile"));
    };
    s.append({.name = QStringLiteral("widerruf"),
              .zustand = QStringLiteral("leer"),
              .start = abgemeldet,
              .hin = widerrufOeffnen,
              .bereit = da(QStringLiteral("widerrufFormular"))});
    s.append({.name = QStringLiteral("widerruf-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = abgemeldet,
              .hin =
                  [widerrufOeffnen](Rundgang& r) {
                      widerrufOeffnen(r);
                      r.tippen(QStringLiteral("widerrufEmail"), QStringLiteral("anna@"));
                      r.klicken(QStringLiteral("widerrufKnopf"));
                  },
              .bereit = textDa(QStringLiteral("widerrufNameFehler"))});
    // A name but no address: the address's own sentence.
    s.append({.name = QStringLiteral("widerruf-email-leer"),
              .zustand = QStringLiteral("ohne E-Mail"),
              .start = abgemeldet,
              .hin =
                  [widerrufOeffnen](Rundgang& r) {
                      widerrufOeffnen(r);
                      r.tippen(QStringLiteral("widerrufName"), QStringLiteral("Anna Muster"));
                      r.klicken(QStringLiteral("widerrufKnopf"));
                  },
              .bereit = textDa(QStringLiteral("widerrufEmailFehler"))});
    // A name and a contract longer than allowed: "Bitte höchstens …" under both.
    s.append({.name = QStringLiteral("widerruf-zu-lang"),
              .zustand = QStringLiteral("zu lang"),
              .start = abgemeldet,
              .hin =
                  [widerrufOeffnen](Rundgang& r) {
                      widerrufOeffnen(r);
                      if (auto* name = r.finden<QLineEdit>(QStringLiteral("widerrufName"))) {
                          name->setFocus();
                          name->setText(QString(121, QLatin1Char('a')));
                          emit name->textEdited(name->text());
                      }
                      r.tippen(QStringLiteral("widerrufEmail"), QStringLiteral("anna@example.org"));
                      if (auto* vertrag = r.finden<QPlainTextEdit>(QStringLiteral("widerrufVertrag")))
                          vertrag->setPlainText(QStringLiteral("Objekt 7 ").repeated(112));
                      r.klicken(QStringLiteral("widerrufKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return textDa(QStringLiteral("widerrufNameFehler"))(r) &&
                             textDa(QStringLiteral("widerrufVertragFehler"))(r);
                  }});
    s.append({.name = QStringLiteral("widerruf-sendet"),
              .zustand = QStringLiteral("übermittelt"),
              .start = abgemeldet,
              .hin =
                  [widerrufOeffnen](Rundgang& r) {
                      widerrufOeffnen(r);
                      r.tippen(QStringLiteral("widerrufName"), QStringLiteral("Anna Muster"));
                      r.tippen(QStringLiteral("widerrufEmail"), QStringLiteral("anna@example.org"));
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("widerrufKnopf"));
                  },
              .bereit = knopfZeigt(QStringLiteral("widerrufKnopf"), QStringLiteral("Wird übermittelt"))});
    s.append({.name = QStringLiteral("widerruf-gescheitert"),
              .zustand = QStringLiteral("keine Verbindung"),
              .start = {.sitzung = Start::Sitzung::abgemeldet, .daten = {.scheitert = QStringLiteral("widerrufen")}},
              .hin =
                  [widerrufOeffnen](Rundgang& r) {
                      widerrufOeffnen(r);
                      r.tippen(QStringLiteral("widerrufName"), QStringLiteral("Anna Muster"));
                      r.tippen(QStringLiteral("widerrufEmail"), QStringLiteral("anna@example.org"));
                      r.klicken(QStringLiteral("widerrufKnopf"));
                  },
              .bereit = knopfZeigt(QStringLiteral("widerrufKnopf"), QStringLiteral("Erneut versuchen"))});
    s.append({.name = QStringLiteral("widerruf-beleg"),
              .zustand = QStringLiteral("Beleg"),
              .start = abgemeldet,
              .hin =
                  [widerrufOeffnen](Rundgang& r) {
                      widerrufOeffnen(r);
                      r.tippen(QStringLiteral("widerrufName"), QStringLiteral("Anna Muster"));
                      r.tippen(QStringLiteral("widerrufEmail"), QStringLiteral("anna@example.org"));
                      r.klicken(QStringLiteral("widerrufKnopf"));
                  },
              .bereit = textDa(QStringLiteral("belegVorgang"))});
    s.append({.name = QStringLiteral("widerruf-beleg-unbestaetigt"),
              .zustand = QStringLiteral("Beleg ohne Bestätigung"),
              .start = abgemeldet,
              .hin =
                  [widerrufOeffnen](Rundgang& r) {
                      r.app().widerrufUnbestaetigt(true);
                      widerrufOeffnen(r);
                      r.tippen(QStringLiteral("widerrufName"), QStringLiteral("Anna Muster"));
                      r.tippen(QStringLiteral("widerrufEmail"), QStringLiteral("anna@example.org"));
                      r.klicken(QStringLiteral("widerrufKnopf"));
                  },
              .bereit = textDa(QStringLiteral("belegVorgang"))});

    // Every area of the sidebar, as it shows once loaded.
    for (const QString& roh : AppZugang::bereiche()) {
        s.append({.name = QStringLiteral("bereich-") + roh,
                  .zustand = QStringLiteral("geladen"),
                  .hin =
                      [roh](Rundgang& r) {
                          r.objekt(std::nullopt);
                          r.bereich(roh);
                      },
                  .bereit =
                      [roh](Rundgang& r) {
                          if (!r.sichtbar(QStringLiteral("bereich-") + roh)) return false;
                          return roh != objekteBereich || r.zeilen(QStringLiteral("zeilen")) > 0;
                      }});
    }

    // The listings area: loading, empty, failed, filtered, as a table, selecting, its sheets.
    s.append({.name = QStringLiteral("objekte-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.bereich(objekteBereich); },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("objektListe")) && r.zeilen(QStringLiteral("zeilen")) == 0;
                  }});
    s.append({.name = QStringLiteral("objekte-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = [](Rundgang& r) { r.bereich(objekteBereich); },
              .bereit = da(QStringLiteral("leerHinweis"))});
    s.append({.name = QStringLiteral("objekte-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("objektSeite")}},
              .hin = [](Rundgang& r) { r.bereich(objekteBereich); },
              .bereit = textDa(QStringLiteral("fehlerMeldung"))});
    s.append({.name = QStringLiteral("objekte-archiv"),
              .zustand = QStringLiteral("Filter Archiv"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
                  },
              .weg = alleZeigen});
    s.append({.name = QStringLiteral("objekte-tabelle"),
              .zustand = QStringLiteral("geladen"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Tabelle"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("tabelle")) && r.zeilen(QStringLiteral("tabelle")) > 0;
                  },
              .weg = [](Rundgang& r) { r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Liste")); }});
    for (const auto& [name, filter] : {std::pair{QStringLiteral("objekte-online"), QStringLiteral("Online")},
                                       std::pair{QStringLiteral("objekte-entwuerfe"), QStringLiteral("Entwürfe")}})
        s.append({.name = name,
                  .zustand = QStringLiteral("Filter ") + filter,
                  .hin =
                      [filter = filter](Rundgang& r) {
                          objekteZeigen(r);
                          r.pilleWaehlen(QStringLiteral("filter"), filter);
                      },
                  .weg = alleZeigen});
    // A filter with nothing to show.
    s.append({.name = QStringLiteral("objekte-filter-leer"),
              .zustand = QStringLiteral("Filter ohne Treffer"),
              .start = {.daten = {.leer = true}},
              .hin =
                  [](Rundgang& r) {
                      r.bereich(objekteBereich);
                      r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Online"));
                  },
              .bereit = textDa(QStringLiteral("leerHinweis"))});
    // A listing in a window of its own.
    s.append({.name = QStringLiteral("objekt-fenster"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      r.app().objektFensterOeffnen(r.app().objekte().first());
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* fenster = r.finden(QStringLiteral("objektFenster"));
                      return fenster && fenster->isVisible() && r.sichtbar(QStringLiteral("detailTitel"));
                  },
              .weg =
                  [](Rundgang& r) {
                      if (auto* fenster = r.finden(QStringLiteral("objektFenster"))) fenster->close();
                  }});
    s.append({.name = QStringLiteral("objekte-auswahl"),
              .zustand = QStringLiteral("zwei markiert"),
              .hin = zweiMarkieren,
              .bereit = da(QStringLiteral("auswahlLeiste")),
              .weg = auswahlBeenden});
    // Archive or delete the marked listings from the selection bar.
    for (const auto& [name, knopf] : {std::pair{QStringLiteral("mehrere-archivieren"), QStringLiteral("archivieren")},
                                      std::pair{QStringLiteral("mehrere-loeschen"), QStringLiteral("loeschen")}})
        s.append({.name = name,
                  .zustand = QStringLiteral("offen"),
                  .hin =
                      [knopf = knopf](Rundgang& r) {
                          zweiMarkieren(r);
                          if (auto* leiste = r.finden(QStringLiteral("auswahlLeiste")))
                              if (auto* k = leiste->findChild<QAbstractButton*>(knopf)) k->click();
                      },
                  .bereit = da(QStringLiteral("objektEntfernen")),
                  .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("preis-fuer-mehrere"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      zweiMarkieren(r);
                      r.klicken(QStringLiteral("preisAendern"));
                  },
              .bereit = da(QStringLiteral("preisFuerMehrere")),
              .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("neues-objekt"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      r.klicken(QStringLiteral("neuesObjekt"));
                  },
              .bereit = da(QStringLiteral("neuesObjektBlatt")),
              .weg = druecken(QStringLiteral("neuWerkzeug"))});

    // The detail page, scrolled in three steps, loading and failed, its menus and sheets.
    s.append(detailGerollt(QStringLiteral("objekt-oben"), 0));
    s.append(detailGerollt(QStringLiteral("objekt-mitte"), 0.5));
    s.append(detailGerollt(QStringLiteral("objekt-unten"), 1));
    // The checklist card in view: its rows with their dividers, the input row and the status line.
    s.append({.name = QStringLiteral("objekt-checkliste"),
              .zustand = QStringLiteral("gerollt"),
              .hin = [](Rundgang& r) { objektGeladen(r); },
              .bereit =
                  [](Rundgang& r) {
                      if (!detailGeladen(r)) return false;
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                      auto* karte = r.finden(QStringLiteral("checkliste"));
                      if (!rolle || !rolle->widget() || !karte || !karte->isVisible()) return false;
                      // Scrolled again at each check until the page's layout has settled.
                      QScrollBar* leiste = rolle->verticalScrollBar();
                      const int ziel =
                          std::min(karte->mapTo(rolle->widget(), QPoint(0, 0)).y() - 40, leiste->maximum());
                      if (leiste->value() == ziel && ziel > 0) return true;
                      leiste->setValue(ziel);
                      return false;
                  },
              .jeGroesse = true});
    // While the listing loads, the page shows the list's copy with the details' placeholder.
    s.append({.name = QStringLiteral("objekt-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      if (!objekteZeigen(r)) return;
                      r.uhr().halten(true);
                      objektOeffnen(r, -1);
                  },
              // Scrolled to the placeholder, which stands below the photo and the header.
              .bereit =
                  [](Rundgang& r) {
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                      QWidget* platzhalter = r.finden(QStringLiteral("angabenPlatzhalter"));
                      if (!rolle || !rolle->widget() || !platzhalter || !platzhalter->isVisible()) return false;
                      rolle->ensureWidgetVisible(platzhalter, 0, 24);
                      const QPoint oben = platzhalter->mapTo(rolle->viewport(), QPoint());
                      return oben.y() >= 0 && oben.y() + std::min(platzhalter->height(), rolle->viewport()->height()) <=
                                                  rolle->viewport()->height();
                  }});
    s.append({.name = QStringLiteral("objekt-fremd-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      if (!objekteZeigen(r)) return;
                      r.uhr().halten(true);
                      r.objekt(fremdesObjekt);
                  },
              .bereit = da(QStringLiteral("detailLaedt"))});
    s.append({.name = QStringLiteral("objekt-fremd-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!objekteZeigen(r)) return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("objektLaden"));
                      r.objekt(fremdesObjekt);
                  },
              .bereit = da(QStringLiteral("detailFehlerKarte"))});
    s.append({.name = QStringLiteral("objekt-bearbeiten-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.menueOeffnen(QStringLiteral("bearbeiten"));
                  },
              .bereit = da(QStringLiteral("bearbeitenMenue")),
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-stand-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.menueOeffnen(QStringLiteral("standMenue"));
                  },
              .bereit = [](Rundgang& r) { return menueOffen(r, QStringLiteral("standMenue")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("abschnitt-bearbeiten"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("basis"));
                  },
              .bereit = da(QStringLiteral("abschnittBearbeiten"))});
    // A section of grouped fields: prices with the listing's currency.
    s.append({.name = QStringLiteral("abschnitt-preise"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("abschnitt-pricing"));
                  },
              .bereit = da(QStringLiteral("abschnittBearbeiten"))});
    s.append({.name = QStringLiteral("archivieren"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.klicken(QStringLiteral("archivieren"));
                  },
              .bereit = da(QStringLiteral("archivierenBlatt"))});
    // The portal choice made: the chosen card in gold, the confirm button enabled.
    s.append({.name = QStringLiteral("archivieren-gewaehlt"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.klicken(QStringLiteral("archivieren"));
                      r.bisDahin([&r] { return r.sichtbar(QStringLiteral("wahlAuchPlattformen")); });
                      r.klicken(QStringLiteral("wahlAuchPlattformen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* wahl = r.finden<QAbstractButton>(QStringLiteral("wahlAuchPlattformen"));
                      return wahl && wahl->isVisible() && wahl->isChecked();
                  }});
    s.append({.name = QStringLiteral("loeschen"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.klicken(QStringLiteral("loeschen"));
                  },
              .bereit = da(QStringLiteral("loeschenBlatt"))});

    // The trash, empty and after a delete.
    s.append({.name = QStringLiteral("papierkorb"),
              .zustand = QStringLiteral("leer"),
              .hin = papierkorbOeffnen,
              .bereit = da(QStringLiteral("papierkorb")),
              .weg = alleZeigen});
    s.append({.name = QStringLiteral("papierkorb-gefuellt"),
              .zustand = QStringLiteral("ein Objekt"),
              .hin =
                  [](Rundgang& r) {
                      letztesObjektLoeschen(r);
                      papierkorbOeffnen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("papierkorb")) && !r.sichtbar(QStringLiteral("papierkorbLeer"));
                  },
              .weg = alleZeigen});
    // The entry under the archived listings, with the listing the step before deleted.
    s.append({.name = QStringLiteral("objekte-papierkorb-eintrag"),
              .zustand = QStringLiteral("Archiv mit Papierkorb"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
                  },
              .bereit = da(QStringLiteral("papierkorbEintrag")),
              .weg = alleZeigen});

    // Search.
    s.append({.name = QStringLiteral("suche-treffer"),
              .zustand = QStringLiteral("Treffer"),
              .hin =
                  [](Rundgang& r) {
                      const QList<QUuid> ids = r.app().objekte();
                      const QString titel = ids.isEmpty() ? QString() : r.app().objektTitel(ids.first());
                      r.bereich(QStringLiteral("suche"));
                      r.tippen(QStringLiteral("suchFeld"), titel.section(QLatin1Char(' '), 0, 0));
                  },
              .bereit = [](Rundgang& r) { return r.zeilen(QStringLiteral("treffer")) > 0; }});
    s.append({.name = QStringLiteral("suche-ohne-treffer"),
              .zustand = QStringLiteral("keine Treffer"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("suche"));
                      r.tippen(QStringLiteral("suchFeld"), QStringLiteral("Xylophonwerkstatt"));
                  },
              .bereit = [](Rundgang& r) { return r.zeilen(QStringLiteral("treffer")) == 0; }});

    // The toolbar's popover, sheet and inspector.
    s.append({.name = QStringLiteral("glocke"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("uebersicht"));
                      r.klicken(QStringLiteral("glockeKnopf"));
                  },
              .bereit = da(QStringLiteral("glockePopover")),
              .jeGroesse = true});
    s.append({.name = QStringLiteral("konto"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("uebersicht"));
                      r.klicken(QStringLiteral("kontoKnopf"));
                  },
              .bereit = da(QStringLiteral("kontoBlatt")),
              .weg = druecken(QStringLiteral("kontoFertig"))});
    s.append({.name = QStringLiteral("guide"),
              .zustand = QStringLiteral("Begrüßung"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      r.klicken(QStringLiteral("guideKnopf"));
                  },
              .bereit = da(QStringLiteral("guide")),
              .weg = druecken(QStringLiteral("guideKnopf"))});

    // No connection.
    // The banner's entrance runs on the tour's clock, which stands still: the area is built
    // anew while offline, so the banner is in from the start.
    s.append({.name = QStringLiteral("offline"),
              .zustand = QStringLiteral("Hinweis"),
              .hin =
                  [](Rundgang& r) {
                      r.app().offline(true);
                      r.bereich(QStringLiteral("uebersicht"));
                      objekteZeigen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* leiste = r.finden<OfflineHinweis>(QStringLiteral("offlineHinweisLeiste"));
                      return leiste && leiste->isVisible() && leiste->einblendung() >= 1.0;
                  },
              // Back online the area is built anew as well: the banner's exit would wait for the
              // standing clock.
              .weg =
                  [](Rundgang& r) {
                      r.app().offline(false);
                      r.bereich(QStringLiteral("uebersicht"));
                      objekteZeigen(r);
                  }});
    s.append(objekteSchritte());
    s.append(rahmenSchritte());
    s.append(linkSchritte());
    s.append(schritteGuide());
    s.append(kontakteSchritte());
    s.append(kontaktSeiteSchritte());
    s.append(kontoSchritte());
    s.append(profilSchritte());
    s.append(teamSchritte());
    s.append(schritteTermine());
    s.append(schritteKalender());
    s.append(portaleSchritte());
    s.append(exposeSchritte());
    s.append(wasserzeichenSchritte());
    s.append(objektLinkSchritte());
    s.append(anfragenSchritte());
    s.append(fotosSchritte());
    s.append(ordnenSchritte());
    s.append(grundrisseSchritte());
    s.append(projekteSchritte());
    s.append(neuSchritte());
    s.append(bildKiSchritte());
    s.append(objektPortaleSchritte());
    s.append(studioSchritte());
    s.append(schreibhilfeSchritte());
    s.append(bewertungSchritte());
    s.append(chatSchritte());
    s.append(uebersichtSchritte());
    s.append(unterlagenSchritte());
    s.append(pdfSeitenSchritte());
    s.append(stilSchritte());
    s.append(kitSchritte());
    return s;
}
