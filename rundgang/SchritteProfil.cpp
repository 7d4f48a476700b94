// The profile editor's steps, reached through the account sheet's rows.
#include "Rundgang.h"

#include "RundgangUhr.h"
#include "design/Eingabe.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// The account sheet, then its row `seite` ("profil", "social").
void profilOeffnen(Rundgang& r, const QString& seite) {
    // Going to this area first gives the steps the same way in, whatever page was open before.
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
    // On a wait that runs out the method just returns and reports nothing, which is why callers
    // that go on to use the form wait for `formularDa` themselves.
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoBlatt")); })) return;
    // The suffix picks the row by object name: "social" clicks `kontoZeile-social`.
    r.klicken(QStringLiteral("kontoZeile-") + seite);
}

// A visible form is not enough, the header must have text as well. A profile whose name was
// emptied still passes, because the header then reads "Dein Name".
bool formularDa(Rundgang& r) {
    auto* name = r.finden<QLabel>(QStringLiteral("kopfName"));
    return r.sichtbar(QStringLiteral("profilFormular")) && name && !name->text().isEmpty();
}

// Compares the whole text, and a hidden status line does not count even when its text matches.
bool statusIst(Rundgang& r, const QString& text) {
    auto* s = r.finden<QLabel>(QStringLiteral("status"));
    return s && s->isVisible() && s->text() == text;
}

// The loaded form scrolled so that the widget of that name shows.
bool zeigen(Rundgang& r, const QString& name) {
    // Returns false when the form, the scroll area or the target is missing, so a caller can stop
    // before it types or clicks.
    profilOeffnen(r, QStringLiteral("profil"));
    if (!r.bisDahin([&r] { return formularDa(r); })) return false;
    // The lists below fill after the form: their heights first, then the place of `name`.
    r.bisDahin([&r] { return r.zeilen(QStringLiteral("werdegangListe")) > 0; });
    // A career list that stays empty does not end the method, its wait merely runs out. Layout
    // requests still queued are delivered here, because the position of the target is read right
    // after and would otherwise be the one from before the lists filled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* flaeche = r.finden<QScrollArea>(QStringLiteral("profilFlaeche"));
    QWidget* ziel = r.finden(name);
    if (!flaeche || !ziel) return false;
    // Scrolls no further than needed and keeps 120 pixels above or below the target where the page
    // allows it; the 0 is the sideways margin.
    flaeche->ensureWidgetVisible(ziel, 0, 120);
    return true;
}

// Makes a check for use as `bereit`. Name and text are captured by value, since the returned
// function is called long after the arguments of this call are gone. The text compared is the one
// the button shows at that moment, so `speichern` with "Gespeichert" holds during that phase
// alone.
std::function<bool(Rundgang&)> knopfZeigt(const QString& name, const QString& text) {
    return [name, text](Rundgang& r) {
        auto* k = r.finden<Zustandsknopf>(name);
        return k && k->isVisible() && k->sichtbarerText() == text;
    };
}

// A changed headline, then the save (after `vorher`).
void speichern(Rundgang& r, const QString& headline, const std::function<void()>& vorher) {
    // The order matters: load, edit, `vorher`, click. A clock held in `vorher` therefore stops the
    // save and not the load, and when the form does not appear `vorher` is not run, so no held
    // clock or armed failure is left behind by it.
    profilOeffnen(r, QStringLiteral("profil"));
    if (!r.bisDahin([&r] { return formularDa(r); })) return;
    // The callers pass four different headlines, so the field changes even if the text of an
    // earlier save is still in it.
    r.tippen(QStringLiteral("feld_headline"), headline);
    vorher();
    r.klicken(QStringLiteral("speichern"));
}

// The career sheet on the demo's first entry ("Inhaberin").
bool werdegangOeffnen(Rundgang& r) {
    profilOeffnen(r, QStringLiteral("profil"));
    // Waits for a row as well as the form, since the list fills later and row 0 has to exist
    // before it is clicked.
    if (!r.bisDahin([&r] { return formularDa(r) && r.zeilen(QStringLiteral("werdegangListe")) > 0; })) return false;
    r.zeileKlicken(QStringLiteral("werdegangListe"), 0);
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("werdegangTitelFeld")); });
}

// Clicks the inner button that `knopf()` hands out. Without the widget nothing happens, and the
// step then shows it by not becoming ready.
void werdegangSichern(Rundgang& r) {
    if (auto* k = r.finden<BlattSichern>(QStringLiteral("werdegangSichern"))) k->knopf()->click();
}

// Shared way out of the career sheet steps. The clock is released first, so a save held by
// `profil-werdegang-sichert` can go on; for steps that held nothing this changes nothing. Cancel
// is clicked only if it still shows, as the sheet may have closed or not opened at all.
void werdegangWeg(Rundgang& r) {
    r.uhr().halten(false);
    if (r.sichtbar(QStringLiteral("werdegangAbbrechen"))) r.klicken(QStringLiteral("werdegangAbbrechen"));
}

}  // namespace

// Collects the steps in the order of the list: loading, form states, sections, saving, then the
// career sheet. A `hin` that gives up early reports no error; its `bereit` is what then fails to
// hold. Steps that need the same state set it up again instead of relying on the step before.
QList<Schritt> profilSchritte() {
    QList<Schritt> s;
    // Started held, so the load stays open. `hin` must not wait for `formularDa` here, as the form
    // cannot arrive while the load stands still.
    s.append({.name = QStringLiteral("profil-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { profilOeffnen(r, QStringLiteral("profil")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("profilLaedt")); }});
    // The start makes "laden" fail, and the step waits for the error's text too, not just for its
    // page.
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
                      // Typed but not saved, which is what moves the status line to its unsaved
                      // wording.
                      r.tippen(QStringLiteral("feld_headline"), QStringLiteral("Ihr Makler am Bodensee"));
                  },
              .bereit = [](Rundgang& r) { return statusIst(r, QStringLiteral("Nicht gespeicherte Änderungen")); }});
    // The name emptied: the header says "Dein Name" until one is typed.
    s.append({.name = QStringLiteral("profil-ohne-name"),
              .zustand = QStringLiteral("ohne Namen"),
              .hin =
                  [](Rundgang& r) {
                      profilOeffnen(r, QStringLiteral("profil"));
                      if (!r.bisDahin([&r] { return formularDa(r); })) return;
                      if (auto* feld = r.finden<QLineEdit>(QStringLiteral("feld_name"))) {
                          // Selecting all and pressing Backspace once empties the field whatever
                          // its length. It goes through a key event, so the line edit reports it
                          // as a user's edit; `setText` would not emit `textEdited`.
                          feld->setFocus();
                          feld->selectAll();
                          QTest::keyClick(feld, Qt::Key_Backspace);
                      }
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Compares with the substitute text, because `formularDa` holds before the
                      // deletion as well as after it.
                      auto* name = r.finden<QLabel>(QStringLiteral("kopfName"));
                      return name && name->isVisible() && name->text() == QStringLiteral("Dein Name");
                  }});
    s.append({.name = QStringLiteral("profil-social"),
              .zustand = QStringLiteral("Sprung zu Kontakt und Social Media"),
              .hin = [](Rundgang& r) { profilOeffnen(r, QStringLiteral("social")); },
              .bereit =
                  [](Rundgang& r) {
                      // The jump moves on the tour's standing clock only when transitions are settled.
                      Uebergang::alleAbschliessen();
                      // A scroll value of 0 is the top of the page, where the jump has not
                      // happened yet although `formularDa` may already hold.
                      auto* f = r.finden<QScrollArea>(QStringLiteral("profilFlaeche"));
                      return formularDa(r) && f && f->verticalScrollBar()->value() > 0;
                  }});
    s.append({.name = QStringLiteral("profil-werdegang"),
              .zustand = QStringLiteral("Eintrag offen"),
              .hin =
                  [](Rundgang& r) {
                      profilOeffnen(r, QStringLiteral("profil"));
                      if (!r.bisDahin([&r] { return formularDa(r); })) return;
                      // Opens the sheet for a new entry, unlike `werdegangOeffnen`, which clicks
                      // an existing row and so needs a filled list.
                      r.klicken(QStringLiteral("werdegangNeu"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("werdegangBlatt")); }});
    // The form's further sections and the public switch.
    for (const auto& [name, ziel, zustand] :
         {std::tuple{QStringLiteral("profil-adresse"), QStringLiteral("feld_addressCountry"),
                     QStringLiteral("Adresse")},
          std::tuple{QStringLiteral("profil-ueber-dich"), QStringLiteral("feld_positionTitle"),
                     QStringLiteral("Über dich")},
          std::tuple{QStringLiteral("profil-erfahrung"), QStringLiteral("feld_regions"), QStringLiteral("Erfahrung")},
          std::tuple{QStringLiteral("profil-xing"), QStringLiteral("feld_xingUrl"), QStringLiteral("XING")},
          std::tuple{QStringLiteral("profil-faehigkeiten"), QStringLiteral("abschnittFaehigkeiten"),
                     QStringLiteral("Fähigkeiten")},
          std::tuple{QStringLiteral("profil-werdegang-liste"), QStringLiteral("abschnittWerdegang"),
                     QStringLiteral("Werdegang")},
          std::tuple{QStringLiteral("profil-oeffentlich"), QStringLiteral("feld_isPublic"),
                     QStringLiteral("öffentlich")}})
        s.append({.name = name,
                  .zustand = zustand,
                  .hin = [ziel = ziel](Rundgang& r) { zeigen(r, ziel); },
                  .bereit = formularDa});
    // A skill added, nothing else changed: skills are stored at once, so the bar still says
    // everything is saved.
    s.append({.name = QStringLiteral("profil-faehigkeit-dazu"),
              .zustand = QStringLiteral("nur Fähigkeit geändert"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // Without the section in place nothing is typed or added.
                      if (!zeigen(r, QStringLiteral("abschnittFaehigkeiten"))) return;
                      r.tippen(QStringLiteral("neueFaehigkeit"), QStringLiteral("Neubauvermarktung"));
                      r.klicken(QStringLiteral("faehigkeitHinzufuegen"));
                  },
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      QWidget* chips = r.finden(QStringLiteral("faehigkeiten"));
                      // Any other status, such as the unsaved wording, keeps the step waiting.
                      if (!chips || !statusIst(r, QStringLiteral("Alles gespeichert"))) return false;
                      QWidget* chip = nullptr;
                      // The skill's text may sit on a label or on a button, so both kinds are
                      // searched, and a button found later replaces a label. `contains` also
                      // accepts a chip whose text holds more than the skill.
                      for (auto* l : chips->findChildren<QLabel*>())
                          if (l->text().contains(QStringLiteral("Neubauvermarktung"))) chip = l;
                      for (auto* k : chips->findChildren<QAbstractButton*>())
                          if (k->text().contains(QStringLiteral("Neubauvermarktung"))) chip = k;
                      auto* flaeche = r.finden<QScrollArea>(QStringLiteral("profilFlaeche"));
                      // No chip yet means the added skill has not reached the list, so the check
                      // is simply tried again.
                      if (!chip || !flaeche) return false;
                      // Repeated at each check, because chips and lists that fill in later can
                      // move the place.
                      flaeche->ensureWidgetVisible(chip, 0, 120);
                      // `stand` compares the scroll value across checks and so has to outlive a
                      // single call. Through the shared pointer, copies of this function use the
                      // same object, and the lambda can change it without being mutable.
                      return stand->nach(flaeche->verticalScrollBar()->value());
                  }});
    s.append({.name = QStringLiteral("profil-privat"),
              .zustand = QStringLiteral("privat"),
              .hin =
                  [](Rundgang& r) {
                      if (!zeigen(r, QStringLiteral("feld_isPublic"))) return;
                      // Clicked only while checked, since a click toggles: on a profile that is
                      // already private it would make it public again.
                      if (auto* k = r.finden<QCheckBox>(QStringLiteral("feld_isPublic")); k && k->isChecked())
                          k->click();
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QCheckBox>(QStringLiteral("feld_isPublic"));
                      // The box being off is not enough; the status line shows that the form has
                      // taken the switch as a change.
                      return k && !k->isChecked() && statusIst(r, QStringLiteral("Nicht gespeicherte Änderungen"));
                  }});

    // Private: the eyes of the contact rows and the footer that says what they do now.
    s.append({.name = QStringLiteral("profil-privat-augen"),
              .zustand = QStringLiteral("privat, Augen"),
              .hin =
                  [](Rundgang& r) {
                      if (!zeigen(r, QStringLiteral("feld_isPublic"))) return;
                      if (auto* k = r.finden<QCheckBox>(QStringLiteral("feld_isPublic")); k && k->isChecked())
                          k->click();
                      // Switching to private can change the layout, so queued layout requests are
                      // delivered before the footer's place is used.
                      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                      auto* flaeche = r.finden<QScrollArea>(QStringLiteral("profilFlaeche"));
                      // `fuss` is fetched in the first part of the `if`, the second part then
                      // tests both pointers. The footer is scrolled to after the switch, as
                      // `zeigen` had brought the switch itself into view.
                      if (QWidget* fuss = r.finden(QStringLiteral("sichtbarkeitsHinweis")); flaeche && fuss)
                          flaeche->ensureWidgetVisible(fuss, 0, 200);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QCheckBox>(QStringLiteral("feld_isPublic"));
                      return k && !k->isChecked() && statusIst(r, QStringLiteral("Nicht gespeicherte Änderungen"));
                  }});

    // Saving: working, failed, done.
    s.append(
        {.name = QStringLiteral("profil-speichert"),
         .zustand = QStringLiteral("speichert"),
         .hin = [](Rundgang& r) { speichern(r, QStringLiteral("Makler in Konstanz"), [&r] { r.uhr().halten(true); }); },
         .bereit = knopfZeigt(QStringLiteral("speichern"), QStringLiteral("Wird gespeichert"))});
    s.append({.name = QStringLiteral("profil-speichern-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      // The failure is armed once the form is loaded and edited, right before the
                      // click, so that it meets the save. The button then offers the retry that
                      // `bereit` looks for.
                      speichern(r, QStringLiteral("Makler am See"),
                                [&r] { r.app().naechsterAufrufScheitert(QStringLiteral("formularSpeichern")); });
                  },
              .bereit = knopfZeigt(QStringLiteral("speichern"), QStringLiteral("Erneut versuchen"))});
    s.append({.name = QStringLiteral("profil-gespeichert"),
              .zustand = QStringLiteral("gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      // The clock is not stopped at once, which would keep the button at "Wird
                      // gespeichert" as in `profil-speichert`. It is held from 1000 ms on, so the
                      // save can finish while the button still reads "Gespeichert".
                      speichern(r, QStringLiteral("Makler am Untersee"),
                                [&r] { r.uhr().haltenAb(std::chrono::milliseconds(1000)); });
                  },
              .bereit = knopfZeigt(QStringLiteral("speichern"), QStringLiteral("Gespeichert"))});

    // After its pause the button shows its title again, disabled until the next edit.
    s.append({.name = QStringLiteral("profil-gespeichert-titel"),
              .zustand = QStringLiteral("gespeichert, Titel zurück"),
              .hin = [](Rundgang& r) { speichern(r, QStringLiteral("Makler am Obersee"), [] {}); },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("speichern"));
                      auto* feld = r.finden<QLineEdit>(QStringLiteral("feld_headline"));
                      // "Speichern" is also the title before a save, so the title proves little by
                      // itself. The disabled button, the new headline in the field and the saved
                      // status together tell that this save went through.
                      return k && k->isVisible() && !k->isEnabled() &&
                             k->sichtbarerText() == QStringLiteral("Speichern") && feld &&
                             feld->text() == QStringLiteral("Makler am Obersee") &&
                             statusIst(r, QStringLiteral("Alles gespeichert"));
                  }});
    // A profile without a career: the section holds only its add button.
    s.append({.name = QStringLiteral("profil-werdegang-leer"),
              .zustand = QStringLiteral("Werdegang leer"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // The entries are removed before the profile is opened, so the form loads
                      // without them.
                      r.app().werdegangLeeren();
                      profilOeffnen(r, QStringLiteral("profil"));
                  },
              // Brought into view at each check until the page stood still: the lists fill in after
              // the form.
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      auto* flaeche = r.finden<QScrollArea>(QStringLiteral("profilFlaeche"));
                      QWidget* abschnitt = r.finden(QStringLiteral("abschnittWerdegang"));
                      // A hidden list alone would also hold while the lists are still loading. The
                      // visible add button and the standstill asked for below narrow that down.
                      if (!formularDa(r) || !flaeche || !abschnitt || r.sichtbar(QStringLiteral("werdegangListe")) ||
                          !r.sichtbar(QStringLiteral("werdegangNeu")))
                          return false;
                      flaeche->ensureWidgetVisible(abschnitt, 0, 120);
                      return stand->nach(flaeche->verticalScrollBar()->value());
                  }});

    // The career sheet on an entry: its date pickers, saving, failed.
    s.append({.name = QStringLiteral("profil-werdegang-bearbeiten"),
              .zustand = QStringLiteral("Inhaberin"),
              .hin = [](Rundgang& r) { werdegangOeffnen(r); },
              .bereit =
                  [](Rundgang& r) {
                      // The title is compared as well, so an open sheet counts only once the
                      // entry's data is in its field.
                      auto* f = r.finden<QLineEdit>(QStringLiteral("werdegangTitelFeld"));
                      return f && f->isVisible() && f->text() == QStringLiteral("Inhaberin");
                  },
              .weg = werdegangWeg});
    s.append({.name = QStringLiteral("profil-werdegang-datum"),
              .zustand = QStringLiteral("Datum offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!werdegangOeffnen(r)) return;
                      // Both dates are needed, and a click toggles, so a switch that is already on
                      // is left alone. For an entry with a beginning but no end, the first is
                      // skipped and the second clicked.
                      for (const QString& schalter :
                           {QStringLiteral("werdegangHatBeginn"), QStringLiteral("werdegangHatEnde")})
                          if (auto* k = r.finden<QCheckBox>(schalter); k && !k->isChecked()) k->click();
                      // The beginning's field is awaited before its calendar is opened, since it
                      // may not show until its switch is on.
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("werdegangBeginn")); })) return;
                      r.kalenderOeffnen(QStringLiteral("werdegangBeginn"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      if (!r.sichtbar(QStringLiteral("werdegangEnde"))) return false;
                      // An open calendar is a window of its own and no part of the sheet, so it is
                      // searched among the application's top-level widgets. Comparing the window
                      // type leaves out ordinary windows, dialogs and tooltips.
                      for (QWidget* w : QApplication::topLevelWidgets())
                          if (w->isVisible() && w->windowType() == Qt::Popup) return true;
                      return false;
                  },
              .jeGroesse = true,
              .weg = werdegangWeg});
    s.append({.name = QStringLiteral("profil-werdegang-sichert"),
              .zustand = QStringLiteral("sichert"),
              .hin =
                  [](Rundgang& r) {
                      if (!werdegangOeffnen(r)) return;
                      // Held only once the sheet is open, as opening it waits for the form, the
                      // list and the title field. Held before the click, it keeps the save at work
                      // until `werdegangWeg` lets the clock run.
                      r.uhr().halten(true);
                      werdegangSichern(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<BlattSichern>(QStringLiteral("werdegangSichern"));
                      // Asks the widget for its working state instead of comparing a text, as
                      // `knopfZeigt` does for the form's own button.
                      return k && k->isVisible() && k->arbeitet();
                  },
              .weg = werdegangWeg});
    s.append({.name = QStringLiteral("profil-werdegang-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!werdegangOeffnen(r)) return;
                      // Armed after the sheet has opened and before the click, so the next
                      // `werdegangSpeichern` is the one this step starts.
                      r.app().naechsterAufrufScheitert(QStringLiteral("werdegangSpeichern"));
                      werdegangSichern(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("werdegangMeldung"));
                      // An empty message does not count, so the step is not ready before the
                      // failure's text is there.
                      return l && l->isVisible() && !l->text().isEmpty();
                  },
              .weg = werdegangWeg});
    return s;
}
