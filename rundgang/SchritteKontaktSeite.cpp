// A contact's page in the screen tour (loaded, loading, not found, the mails failing) and the
// contact form (new, editing, a failed check).
#include "Rundgang.h"

#include <QAbstractButton>
#include <QDialog>

namespace {

const QString kontakte = QStringLiteral("kontakte");

bool listeDa(Rundgang& r) {
    r.bereich(kontakte);
    return r.bisDahin([&r] { return r.zeilen(QStringLiteral("kontaktZeilen")) > 6; });
}

// The first sample contact (it has a mail) with its sections loaded.
bool seiteDa(Rundgang& r) {
    auto* k = r.finden<QAbstractButton>(QStringLiteral("verknuepfen"));
    return r.sichtbar(QStringLiteral("kontaktName")) && k && k->isEnabled() &&
           !r.finden(QStringLiteral("terminPlatzhalter")) && !r.finden(QStringLiteral("blasePlatzhalter"));
}

void seiteZeigen(Rundgang& r) {
    if (!listeDa(r)) return;
    r.app().kontaktWaehlen(1);
    r.bisDahin([&r] { return seiteDa(r); });
}

bool formularDa(Rundgang& r, const QString& titel) {
    auto* f = r.finden<QDialog>(QStringLiteral("kontaktFormular"));
    return f && f->isVisible() && f->windowTitle() == titel;
}

void formularZu(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("kontaktFormular"))) r.klicken(QStringLiteral("kontaktAbbrechen"));
}

void neuesFormular(Rundgang& r) {
    if (!listeDa(r)) return;
    r.klicken(QStringLiteral("neuerKontakt"));
    r.bisDahin([&r] { return formularDa(r, QStringLiteral("Neuer Kontakt")); });
}

}  // namespace

QList<Schritt> kontaktSeiteSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("kontaktseite"),
              .zustand = QStringLiteral("geladen"),
              .hin = seiteZeigen,
              .bereit = seiteDa});
    s.append({.name = QStringLiteral("kontaktseite-abschnitte"),
              .zustand = QStringLiteral("Objekte, Termine, Mails"),
              .hin =
                  [](Rundgang& r) {
                      seiteZeigen(r);
                      r.rollen(QStringLiteral("kontaktRolle"), 0.75);
                  },
              .bereit = seiteDa});
    s.append({.name = QStringLiteral("kontaktseite-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      r.bereich(kontakte);
                      r.app().kontaktWaehlen(1);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontaktLaedt")); }});
    s.append({.name = QStringLiteral("kontaktseite-fehlt"),
              .zustand = QStringLiteral("nicht gefunden"),
              .hin =
                  [](Rundgang& r) {
                      if (listeDa(r)) r.app().kontaktWaehlen(999);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontaktFehlt")); },
              .weg = [](Rundgang& r) { r.app().kontaktWaehlen(0); }});
    s.append({.name = QStringLiteral("kontaktseite-mails-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("mailsLaden")}},
              .hin =
                  [](Rundgang& r) {
                      if (!listeDa(r)) return;
                      r.app().kontaktWaehlen(1);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("korrespondenzFehler")); }))
                          r.rollen(QStringLiteral("kontaktRolle"), 1.0);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("korrespondenzFehler")); }});
    s.append({.name = QStringLiteral("kontaktformular-neu"),
              .zustand = QStringLiteral("leer"),
              .hin = neuesFormular,
              .bereit = [](Rundgang& r) { return formularDa(r, QStringLiteral("Neuer Kontakt")); },
              .weg = formularZu});
    s.append({.name = QStringLiteral("kontaktformular-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      neuesFormular(r);
                      r.tippen(QStringLiteral("kontaktName"), QStringLiteral("Erika Muster"));
                      r.tippen(QStringLiteral("kontaktEmail"), QStringLiteral("erika"));
                      r.klicken(QStringLiteral("kontaktSpeichernKnopf"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("formularMeldung")); },
              .weg = formularZu});
    s.append({.name = QStringLiteral("kontaktformular-bearbeiten"),
              .zustand = QStringLiteral("Wiedervorlage"),
              .hin =
                  [](Rundgang& r) {
                      seiteZeigen(r);
                      r.klicken(QStringLiteral("kontaktBearbeiten"));
                      r.bisDahin([&r] { return formularDa(r, QStringLiteral("Kontakt bearbeiten")); });
                      if (auto* schalter = r.finden<QAbstractButton>(QStringLiteral("wiedervorlageSchalter"));
                          schalter && !schalter->isChecked())
                          schalter->click();
                  },
              .bereit =
                  [](Rundgang& r) {
                      return formularDa(r, QStringLiteral("Kontakt bearbeiten")) &&
                             r.sichtbar(QStringLiteral("wiedervorlageZeilen"));
                  },
              .weg =
                  [](Rundgang& r) {
                      formularZu(r);
                      r.app().kontaktWaehlen(0);
                  }});
    return s;
}
