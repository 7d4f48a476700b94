// The tour's steps of the appointment sheets: the form for a new appointment, prefilled from an
// inquiry and from a contact, and its failure; the detail loaded, cancelled, read-only, loading,
// missing, with a failed change, asking to delete, and editing in place.
#include "Rundgang.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <cstdlib>

namespace {

// Sample 1 is the agent's own appointment with place, listing, contact and notes; sample 5 is
// another agent's; sample 3 reminds a day before, also by e-mail.
constexpr int eigener = 1;
constexpr int fremder = 5;
constexpr int mitMail = 3;
constexpr int abgesagt = 9;
constexpr int unbekannt = 999;

bool textDa(Rundgang& r, const QString& name) {
    auto* l = r.finden<QLabel>(name);
    return l && l->isVisible() && !l->text().isEmpty();
}

void neuerTermin(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    if (auto* befehl = r.app().fenster().findChild<QAction*>(QStringLiteral("befehlNeuerTermin"))) befehl->trigger();
}

// The form open with its title filled in by whoever opened it.
bool vorbelegt(Rundgang& r) {
    auto* titel = r.finden<QLineEdit>(QStringLiteral("titel"));
    return r.sichtbar(QStringLiteral("terminFormular")) && titel && !titel->text().isEmpty();
}

// Presses the button of that name once it can be pressed.
void planenKlicken(Rundgang& r, const QString& name) {
    const auto bereit = [&r, &name] {
        auto* k = r.finden<QAbstractButton>(name);
        return k && k->isVisible() && k->isEnabled();
    };
    if (r.bisDahin(bereit)) r.finden<QAbstractButton>(name)->click();
}

// Sample inquiry 5 (taken over, with its contact) plans a viewing.
void ausAnfrage(Rundgang& r) {
    r.bereich(QStringLiteral("anfragen"));
    r.app().anfrageWaehlen(5);
    planenKlicken(r, QStringLiteral("besichtigungPlanen"));
}

// Sample contact 1 plans an appointment from its page.
void ausKontakt(Rundgang& r) {
    r.bereich(QStringLiteral("kontakte"));
    r.app().kontaktWaehlen(1);
    planenKlicken(r, QStringLiteral("terminPlanen"));
}

// The sheet closed, its form first where one is open, so the next step's screen shows bare.
void terminBlattSchliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("formularAbbrechen"))) r.klicken(QStringLiteral("formularAbbrechen"));
    if (r.sichtbar(QStringLiteral("detailFertig"))) r.klicken(QStringLiteral("detailFertig"));
    r.bisDahin([&r] { return !r.sichtbar(QStringLiteral("detailFertig")); }, 2000);
}

Schritt detail(const QString& name, const QString& zustand, int nummer, std::function<bool(Rundgang&)> bereit,
               Start start = {}, std::function<void(Rundgang&)> danach = {}) {
    return {.name = name,
            .zustand = zustand,
            .start = start,
            .hin =
                [nummer, danach](Rundgang& r) {
                    r.bereich(QStringLiteral("uebersicht"));
                    r.app().terminZeigen(nummer);
                    if (danach && r.bisDahin([&r] { return textDa(r, QStringLiteral("terminTitel")); })) danach(r);
                },
            .bereit = std::move(bereit),
            .weg = terminBlattSchliessen};
}

}  // namespace

QList<Schritt> schritteTermine() {
    QList<Schritt> s;
    const auto abbrechen = [](Rundgang& r) { r.klicken(QStringLiteral("formularAbbrechen")); };
    s.append({.name = QStringLiteral("termin-neu"),
              .zustand = QStringLiteral("offen"),
              .hin = neuerTermin,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("terminFormular")); },
              .weg = abbrechen});
    // The contact picker's list open, the contacts loaded.
    s.append({.name = QStringLiteral("termin-neu-liste"),
              .zustand = QStringLiteral("Auswahlliste offen"),
              .hin = neuerTermin,
              .bereit =
                  [](Rundgang& r) {
                      auto* box = r.finden<QComboBox>(QStringLiteral("kontakt"));
                      if (!box || !box->isVisible() || box->count() < 3) return false;
                      QWidget* liste = box->view() ? box->view()->window() : nullptr;
                      if (liste && liste->isVisible()) {
                          // Open beside its box where the sheet stands now; else opened there again.
                          const QRect ort(box->mapToGlobal(QPoint(0, 0)), box->size());
                          if (std::abs(liste->geometry().left() - ort.left()) <= 24 &&
                              liste->geometry().intersects(ort.adjusted(0, -400, 0, 400)))
                              return true;
                          box->hidePopup();
                      }
                      box->showPopup();
                      return false;
                  },
              .jeGroesse = true,
              .weg =
                  [abbrechen](Rundgang& r) {
                      if (auto* box = r.finden<QComboBox>(QStringLiteral("kontakt"))) box->hidePopup();
                      abbrechen(r);
                  }});
    s.append({.name = QStringLiteral("termin-neu-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("terminAnlegen")}},
              .hin =
                  [](Rundgang& r) {
                      neuerTermin(r);
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("titel")); })) return;
                      r.tippen(QStringLiteral("titel"), QStringLiteral("Besichtigung Altbau"));
                      r.klicken(QStringLiteral("formularSpeichern"));
                  },
              .bereit = [](Rundgang& r) { return textDa(r, QStringLiteral("formularMeldung")); },
              .weg = abbrechen});
    // Saving held on the clock: the spinner in the place of "Speichern".
    s.append({.name = QStringLiteral("termin-neu-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      neuerTermin(r);
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("titel")); })) return;
                      r.tippen(QStringLiteral("titel"), QStringLiteral("Besichtigung Altbau"));
                      r.klicken(QStringLiteral("formularSpeichern"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("formularArbeitet")); }});
    s.append({.name = QStringLiteral("termin-neu-anfrage"),
              .zustand = QStringLiteral("aus einer Anfrage"),
              .hin = ausAnfrage,
              .bereit = vorbelegt,
              .weg = abbrechen});
    s.append({.name = QStringLiteral("termin-neu-kontakt"),
              .zustand = QStringLiteral("aus einem Kontakt"),
              .hin = ausKontakt,
              .bereit = vorbelegt,
              .weg = abbrechen});
    s.append(detail(QStringLiteral("termin-detail"), QStringLiteral("geladen"), eigener,
                    [](Rundgang& r) { return textDa(r, QStringLiteral("terminTitel")); }));
    // Sample 9 lies in the week before: the calendar fetches it, as a notification has it do.
    s.append({.name = QStringLiteral("termin-detail-abgesagt"),
              .zustand = QStringLiteral("abgesagt"),
              .hin = [](Rundgang& r) { r.app().terminAnfragen(abgesagt); },
              .bereit = [](Rundgang& r) { return textDa(r, QStringLiteral("terminTitel")); },
              .weg =
                  [](Rundgang& r) {
                      r.klicken(QStringLiteral("detailFertig"));
                      r.klicken(QStringLiteral("heute"));
                  }});
    // Sample 3 reminds a day before, by e-mail too.
    s.append(detail(QStringLiteral("termin-detail-erinnerung"), QStringLiteral("mit E-Mail"), mitMail,
                    [](Rundgang& r) { return textDa(r, QStringLiteral("wert_erinnerung")); }));
    s.append(detail(QStringLiteral("termin-detail-fremd"), QStringLiteral("nur lesen"), fremder,
                    [](Rundgang& r) { return textDa(r, QStringLiteral("nurErsteller")); }));
    s.append(detail(QStringLiteral("termin-detail-laedt"), QStringLiteral("lädt"), eigener,
                    [](Rundgang& r) { return r.sichtbar(QStringLiteral("detailLaedt")); }, {.gehalten = true}));
    s.append(detail(QStringLiteral("termin-detail-fehlt"), QStringLiteral("leer"), unbekannt,
                    [](Rundgang& r) { return r.sichtbar(QStringLiteral("terminFehlt")); }));
    s.append(detail(
        QStringLiteral("termin-detail-fehler"), QStringLiteral("Fehler"), eigener,
        [](Rundgang& r) { return textDa(r, QStringLiteral("detailMeldung")); },
        {.daten = {.scheitert = QStringLiteral("terminAendern")}},
        [](Rundgang& r) { r.klicken(QStringLiteral("pille_bestaetigt")); }));
    s.append(detail(
        QStringLiteral("termin-loeschen"), QStringLiteral("Frage"), eigener,
        [](Rundgang& r) { return r.sichtbar(QStringLiteral("terminLoeschenFrage")); }, {},
        [](Rundgang& r) { r.klicken(QStringLiteral("terminLoeschen")); }));
    // The end of the page with "Termin löschen" in view.
    s.append(detail(
        QStringLiteral("termin-detail-unten"), QStringLiteral("Ende"), eigener,
        [](Rundgang& r) { return r.sichtbar(QStringLiteral("terminLoeschen")); }, {},
        [](Rundgang& r) { r.rollen(QStringLiteral("detailRolle"), 1); }));
    s.append(detail(
        QStringLiteral("termin-bearbeiten"), QStringLiteral("offen"), eigener,
        [](Rundgang& r) { return r.sichtbar(QStringLiteral("terminFormular")); }, {},
        [](Rundgang& r) { r.klicken(QStringLiteral("detailBearbeiten")); }));
    return s;
}
