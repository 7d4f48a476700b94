// The profile editor's steps, reached through the account sheet's rows.
#include "Rundgang.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The account sheet, then its row `seite` ("profil", "social").
void profilOeffnen(Rundgang& r, const QString& seite) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoBlatt")); })) return;
    r.klicken(QStringLiteral("kontoZeile-") + seite);
}

bool formularDa(Rundgang& r) {
    auto* name = r.finden<QLabel>(QStringLiteral("kopfName"));
    return r.sichtbar(QStringLiteral("profilFormular")) && name && !name->text().isEmpty();
}

bool statusIst(Rundgang& r, const QString& text) {
    auto* s = r.finden<QLabel>(QStringLiteral("status"));
    return s && s->isVisible() && s->text() == text;
}

}  // namespace

QList<Schritt> profilSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("profil-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { profilOeffnen(r, QStringLiteral("profil")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("profilLaedt")); }});
    s.append({.name = QStringLiteral("profil-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("laden")}},
              .hin = [](Rundgang& r) { profilOeffnen(r, QStringLiteral("profil")); },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("profilLadeFehler"));
                      return r.sichtbar(QStringLiteral("profilFehler")) && l && !l->text().isEmpty();
                  }});
    s.append({.name = QStringLiteral("profil"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { profilOeffnen(r, QStringLiteral("profil")); },
              .bereit = formularDa});
    s.append({.name = QStringLiteral("profil-geaendert"),
              .zustand = QStringLiteral("nicht gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      profilOeffnen(r, QStringLiteral("profil"));
                      if (!r.bisDahin([&r] { return formularDa(r); })) return;
                      r.tippen(QStringLiteral("feld_headline"), QStringLiteral("Ihr Makler am Bodensee"));
                  },
              .bereit = [](Rundgang& r) { return statusIst(r, QStringLiteral("Nicht gespeicherte Änderungen")); }});
    s.append({.name = QStringLiteral("profil-social"),
              .zustand = QStringLiteral("Sprung zu Kontakt und Social Media"),
              .hin = [](Rundgang& r) { profilOeffnen(r, QStringLiteral("social")); },
              .bereit =
                  [](Rundgang& r) {
                      auto* f = r.finden<QScrollArea>(QStringLiteral("profilFlaeche"));
                      return formularDa(r) && f && f->verticalScrollBar()->value() > 0;
                  }});
    s.append({.name = QStringLiteral("profil-werdegang"),
              .zustand = QStringLiteral("Eintrag offen"),
              .hin =
                  [](Rundgang& r) {
                      profilOeffnen(r, QStringLiteral("profil"));
                      if (!r.bisDahin([&r] { return formularDa(r); })) return;
                      r.klicken(QStringLiteral("werdegangNeu"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("werdegangBlatt")); }});
    return s;
}
