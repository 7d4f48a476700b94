// The bell's list and the account sheet in the screen tour: the list on both tabs, loading,
// empty and failed, the account sheet's form, its notification section, the pushed pages and the second-factor setup.
#include "Rundgang.h"

#include "design/AuswahlPille.h"

#include <QLabel>

namespace {

void glockeOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("glockeKnopf"));
}

bool zeilenDa(Rundgang& r) {
    return r.sichtbar(QStringLiteral("glockeZeilen")) && r.zeilen(QStringLiteral("glockeZeilen")) > 0;
}

void kontoOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
}

}  // namespace

QList<Schritt> kontoSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("glocke-liste"),
              .zustand = QStringLiteral("geladen"),
              .hin = glockeOeffnen,
              .bereit = zeilenDa,
              .jeGroesse = true});
    s.append({.name = QStringLiteral("glocke-erledigt"),
              .zustand = QStringLiteral("erledigt"),
              .hin =
                  [](Rundgang& r) {
                      glockeOeffnen(r);
                      if (!r.bisDahin([&r] { return zeilenDa(r); })) return;
                      if (auto* reiter = r.finden<AuswahlPille>(QStringLiteral("glockeReiter")))
                          reiter->waehlen(reiter->optionen().value(1).wert);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* reiter = r.finden<AuswahlPille>(QStringLiteral("glockeReiter"));
                      return reiter && reiter->auswahl().toInt() == 1 && zeilenDa(r);
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("glocke-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = glockeOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("glockeLaedt")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("glocke-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = glockeOeffnen,
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("glockeLeerText"));
                      return l && l->isVisible() && !l->text().isEmpty();
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("glocke-fehler"),
              .zustand = QStringLiteral("Fehler"),
              // The first load fails, and so does the reload at the opening.
              .start = {.daten = {.scheitert = QStringLiteral("mitteilungenLaden")}},
              .hin =
                  [](Rundgang& r) {
                      r.app().naechsterAufrufScheitert(QStringLiteral("mitteilungenLaden"));
                      glockeOeffnen(r);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("glockeFehlerKarte")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("konto-mitteilungen"),
              .zustand = QStringLiteral("Benachrichtigungen"),
              .hin =
                  [](Rundgang& r) {
                      kontoOeffnen(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoMitteilungen")); }))
                          r.rollen(QStringLiteral("kontoForm"), 0.45);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontoMitteilungen")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    s.append({.name = QStringLiteral("konto-ende"),
              .zustand = QStringLiteral("gerollt"),
              .hin =
                  [](Rundgang& r) {
                      kontoOeffnen(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoForm")); }))
                          r.rollen(QStringLiteral("kontoForm"), 1);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontoAbmelden")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    s.append({.name = QStringLiteral("konto-rechtliches"),
              .zustand = QStringLiteral("Seite"),
              .hin =
                  [](Rundgang& r) {
                      kontoOeffnen(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-rechtliches")); }))
                          r.klicken(QStringLiteral("kontoZeile-rechtliches"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("rechtstexteListe")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    for (const auto& [seite, fertig] : {std::pair{QStringLiteral("sicherheit"), QStringLiteral("sicherheitFaktor")},
                                        std::pair{QStringLiteral("loeschen"), QStringLiteral("loeschenBeantragen")}})
        s.append({.name = QStringLiteral("konto-") + seite,
                  .zustand = QStringLiteral("geladen"),
                  .hin =
                      [seite](Rundgang& r) {
                          kontoOeffnen(r);
                          const QString zeile = QStringLiteral("kontoZeile-") + seite;
                          if (r.bisDahin([&r, zeile] { return r.sichtbar(zeile); })) r.klicken(zeile);
                      },
                  .bereit = [fertig](Rundgang& r) { return r.sichtbar(fertig); },
                  .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    // The demo account has a factor: the step removes it and sets up a new one (every tour
    // application starts with the demo account as it begins).
    s.append({.name = QStringLiteral("konto-zweiter-faktor"),
              .zustand = QStringLiteral("einrichten"),
              .hin =
                  [](Rundgang& r) {
                      kontoOeffnen(r);
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-sicherheit")); })) return;
                      r.klicken(QStringLiteral("kontoZeile-sicherheit"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sicherheitFaktorEntfernen")); })) return;
                      r.klicken(QStringLiteral("sicherheitFaktorEntfernen"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("entfernen")); })) return;
                      r.klicken(QStringLiteral("entfernen"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sicherheitFaktorEinschalten")); }))
                          return;
                      r.klicken(QStringLiteral("sicherheitFaktorEinschalten"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("zweiFaktorQR")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    return s;
}
