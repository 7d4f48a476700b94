// The team page of the account sheet: loaded, loading, failed, a member's menu, the member
// sheet, the removal question and a refused address.
#include "Rundgang.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

const QString formular = QStringLiteral("teamFormular");
// The second demo member, the first one with a removal entry.
const QString zweitesMitglied = QStringLiteral("teamMitglied_00000000-0000-4000-8000-0000000000e2");

// The account sheet open on its team page.
void teamOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-team")); })) return;
    r.klicken(QStringLiteral("kontoZeile-team"));
}

bool teamGeladen(Rundgang& r) {
    teamOeffnen(r);
    return r.bisDahin([&r] { return r.sichtbar(formular); });
}

std::function<bool(Rundgang&)> da(const QString& name) {
    return [name](Rundgang& r) { return r.sichtbar(name); };
}

void kontoSchliessen(Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }

}  // namespace

QList<Schritt> teamSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("team"),
              .zustand = QStringLiteral("geladen"),
              .hin = teamOeffnen,
              .bereit = da(formular),
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("team-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = teamOeffnen,
              .bereit = da(QStringLiteral("teamLaedt")),
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("team-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("mitglieder")}},
              .hin = teamOeffnen,
              .bereit = da(QStringLiteral("teamFehler")),
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("team-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (teamGeladen(r)) r.menueOeffnen(QStringLiteral("teamMitgliedMenue"));
                  },
              .bereit = da(QStringLiteral("teamMitgliedMenueListe")),
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("teamMitgliedMenueListe"))) m->hide();
                      kontoSchliessen(r);
                  }});
    s.append({.name = QStringLiteral("team-mitglied"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (teamGeladen(r))
                          r.menueWaehlen(QStringLiteral("teamMitgliedMenue"), QStringLiteral("teamMenueBearbeiten"));
                  },
              .bereit = da(QStringLiteral("mitgliedBlatt")),
              .weg =
                  [](Rundgang& r) {
                      r.klicken(QStringLiteral("mitgliedAbbrechen"));
                      kontoSchliessen(r);
                  }});
    s.append({.name = QStringLiteral("team-entfernen"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      if (!teamGeladen(r)) return;
                      QWidget* zeile = r.finden(zweitesMitglied);
                      auto* knopf =
                          zeile ? zeile->findChild<QToolButton*>(QStringLiteral("teamMitgliedMenue")) : nullptr;
                      QAction* a = knopf && knopf->menu()
                                       ? knopf->menu()->findChild<QAction*>(QStringLiteral("teamMenueEntfernen"))
                                       : nullptr;
                      if (a) a->trigger();
                  },
              .bereit = da(QStringLiteral("teamEntfernenFrage")),
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* frage = r.finden<QDialog>(QStringLiteral("teamEntfernenFrage"))) frage->reject();
                      kontoSchliessen(r);
                  }});
    s.append({.name = QStringLiteral("team-einladen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!teamGeladen(r)) return;
                      r.tippen(QStringLiteral("teamEmail"), QStringLiteral("anna@beispiel"));
                      r.klicken(QStringLiteral("teamEinladenKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("teamMeldung"));
                      return l && l->isVisible() && !l->text().isEmpty();
                  },
              .weg = kontoSchliessen});
    return s;
}
