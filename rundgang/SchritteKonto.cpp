// The bell's list and the account sheet in the screen tour: the list on both tabs, loading,
// empty and failed, the account sheet's form, its notification section, the pushed pages and the second-factor setup.
#include "Rundgang.h"

#include "RundgangUhr.h"
#include "bereiche/mitteilungen/GlockeKnopf.h"
#include "design/AuswahlPille.h"
#include "design/Knopf.h"
#include "design/Zustandsknopf.h"
#include "kern/Einstellungen.h"
#include "teile/RechtstextAnsicht.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <memory>

namespace {

// Goes to the overview area first, because the bell's button is clicked there. It returns right
// after the click and does not wait for the list, so a caller that needs rows waits with zeilenDa,
// and a step without that need leaves the waiting to its bereit. The same button also closes an
// open list, as the "9+" step uses it.
void glockeOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("glockeKnopf"));
}

// True once the list is visible and holds at least one row. Visibility alone would also pass for a
// list still without rows, so a step would go on too early; an empty list never satisfies this.
bool zeilenDa(Rundgang& r) {
    return r.sichtbar(QStringLiteral("glockeZeilen")) && r.zeilen(QStringLiteral("glockeZeilen")) > 0;
}

// Returns after the click without waiting for the sheet. Every caller that clicks or scrolls
// inside the sheet therefore waits for the widget it needs first.
void kontoOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
}

// The account sheet scrolled to its notification settings.
void mitteilungenZeigen(Rundgang& r) {
    // Scrolling needs the form to be there, so the section is awaited first. The second argument
    // of rollen is a share of the scroll range: 1 is the end, 0.45 a little before the middle. If
    // the section does not show in time, nothing is scrolled and the step's own bereit decides.
    kontoOeffnen(r);
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoMitteilungen")); }))
        r.rollen(QStringLiteral("kontoForm"), 0.45);
}

// Closes the sheet if its "Fertig" button shows and does nothing otherwise, so a step can use it
// as its weg even when its hin stopped before the sheet was open.
void kontoSchliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("kontoFertig"))) r.klicken(QStringLiteral("kontoFertig"));
}

// Builds a readiness check for a step's bereit. The name is captured by value because the returned
// function outlives the call, and with it the parameter.
std::function<bool(Rundgang&)> da(const QString& name) {
    return [name](Rundgang& r) { return r.sichtbar(name); };
}

// Like da, but the label must also carry text. The message labels are judged by this one, since a
// label that is visible and still empty would otherwise count as a message that has arrived. A
// label that is not found gives false.
std::function<bool(Rundgang&)> textDa(const QString& name) {
    return [name](Rundgang& r) {
        auto* l = r.finden<QLabel>(name);
        return l && l->isVisible() && !l->text().isEmpty();
    };
}

// The account sheet on its page `seite` ("sicherheit", "loeschen" …), once `fertig` shows.
bool seiteOeffnen(Rundgang& r, const QString& seite, const QString& fertig) {
    // Two waits stand here: one for the row in the sheet, one for a widget of the pushed page.
    // With `seite` "sicherheit" the row is "kontoZeile-sicherheit". False means one of them did
    // not show in time, and the callers that go on to act on the page stop then instead of
    // clicking into a sheet that is not ready.
    kontoOeffnen(r);
    const QString zeile = QStringLiteral("kontoZeile-") + seite;
    if (!r.bisDahin([&r, zeile] { return r.sichtbar(zeile); })) return false;
    r.klicken(zeile);
    return r.bisDahin([&r, fertig] { return r.sichtbar(fertig); });
}

// Brings the widget of that name into view in the scroll area around it, again at each check;
// true once it is in view and its place stood still for a few checks. (A step using it takes
// each size anew: the sheet is placed anew at each size.)
bool inSicht(Rundgang& r, const QString& name, Stillstand& stand) {
    // Climbs from the widget through its parents and stops at the first scroll area, which is the
    // innermost one around it. Without a widget the loop does not run and `flaeche` stays null.
    QWidget* w = r.finden(name);
    QScrollArea* flaeche = nullptr;
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && !flaeche; p = p->parentWidget())
        flaeche = qobject_cast<QScrollArea*>(p);
    // Without a scroll area there is nothing to scroll, so the widget's own height on the screen
    // has to stand still. A missing widget gives false before anything is passed to `stand`.
    if (!flaeche) return w && stand.nach(w->mapToGlobal(QPoint(0, 0)).y());
    // Asks for no margin at the sides and 24 pixels above and below. The call is repeated at each
    // check, because the sheet may still be growing or moving and an earlier scroll position may
    // no longer fit.
    flaeche->ensureWidgetVisible(w, 0, 24);
    // The widget's rectangle in the coordinates of the viewport, so that it can be compared with
    // the viewport's own rectangle. The whole widget has to lie inside; one that is partly cut off
    // is not in view yet.
    const QRect ort(w->mapTo(flaeche->viewport(), QPoint(0, 0)), w->size());
    // Scroll position and viewport height go into one number, so a change of either counts as
    // movement. Position 120 at height 600 gives 120 * 4096 + 600 = 492120, position 121 gives
    // 496216. Below a height of 4096 two different pairs cannot give the same number. As long as
    // the widget is not in view, the right side is not evaluated and `stand` gets no value.
    return flaeche->viewport()->rect().contains(ort) &&
           stand.nach(flaeche->verticalScrollBar()->value() * 4096 + flaeche->viewport()->height());
}

// Waits for the save button of the password form. That says nothing yet about the factor, which
// loads on its own; steps that need the factor's state wait for it separately.
bool sicherheitOeffnen(Rundgang& r) {
    return seiteOeffnen(r, QStringLiteral("sicherheit"), QStringLiteral("sicherheitSpeichern"));
}

// The security page with the demo's factor removed (the page offers to set one up).
bool ohneFaktor(Rundgang& r) {
    // Works from either state of the page and ends in the same one, so steps can call it one after
    // the other whether or not an earlier one has removed the factor. False means that some stage
    // did not show in time.
    if (!seiteOeffnen(r, QStringLiteral("sicherheit"), QStringLiteral("sicherheitSpeichern"))) return false;
    // Kept as a function and not as a value, because it is asked twice: during the wait and again
    // after it, to learn which of the two buttons ended the wait.
    const auto einschalten = [&r] { return r.sichtbar(QStringLiteral("sicherheitFaktorEinschalten")); };
    // The page shows the button for setting up or the one for removing, depending on what was
    // loaded. Waiting for just one of them would run out whenever the account is in the other
    // state.
    if (!r.bisDahin(
            [&r, einschalten] { return einschalten() || r.sichtbar(QStringLiteral("sicherheitFaktorEntfernen")); }))
        return false;
    // No factor is there, for example because an earlier step removed it, so there is nothing to
    // click.
    if (einschalten()) return true;
    // Removing goes through a question. The click opens it, and "entfernen" is the button that
    // confirms it, so that button has to be awaited before it can be clicked.
    r.klicken(QStringLiteral("sicherheitFaktorEntfernen"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("entfernen")); })) return false;
    r.klicken(QStringLiteral("entfernen"));
    // The removal has to arrive on the page before the function returns, since zweiFaktorOffen
    // clicks this very button next.
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sicherheitFaktorEinschalten")); });
}

// The set-up sheet of a new factor.
bool zweiFaktorOffen(Rundgang& r) {
    // Starts from the page without a factor, because the button that opens the set-up is offered
    // there. True means the code field is visible and can be typed into.
    if (!ohneFaktor(r)) return false;
    r.klicken(QStringLiteral("sicherheitFaktorEinschalten"));
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("zweiFaktorCode")); });
}

// The new password and its repetition are the same text, so the form's outcome depends on
// `aktuell` alone: one step passes a wrong one and expects a message, others pass the demo's own
// and expect the save to run or finish.
void passwortEingeben(Rundgang& r, const QString& aktuell) {
    r.tippen(QStringLiteral("sicherheitAlt"), aktuell);
    r.tippen(QStringLiteral("sicherheitNeu"), QStringLiteral("Neues-Passwort-2026"));
    r.tippen(QStringLiteral("sicherheitWiederholt"), QStringLiteral("Neues-Passwort-2026"));
    // This click starts the save and nothing waits for it here. A caller that wants to catch the
    // button in the middle of its work has to set the clock before calling.
    r.klicken(QStringLiteral("sicherheitSpeichern"));
}

// The deletion page with its form open and the account's address typed.
bool loeschFormular(Rundgang& r) {
    // Brings the page to one known state whatever the steps before have left there. It ends with
    // the form filled in and not sent, so that a caller can still hold the clock or arrange a
    // failure before it clicks "loeschenStellen".
    if (!seiteOeffnen(r, QStringLiteral("loeschen"), QStringLiteral("loeschenStand"))) return false;
    const auto beantragen = [&r] { return r.sichtbar(QStringLiteral("loeschenBeantragen")); };
    const auto zurueckziehen = [&r] { return r.sichtbar(QStringLiteral("loeschenZurueckziehen")); };
    // Which of the two buttons appears depends on whether a request is open, and that is known
    // only after loading. Either one ends the wait, and the check below then tells them apart.
    if (!r.bisDahin([&] { return beantragen() || zurueckziehen(); })) return false;
    // A request an earlier step made is withdrawn first.
    if (zurueckziehen()) {
        // After the withdrawal the page has to offer a new request again; the click below would
        // otherwise look for a button that is not there yet.
        r.klicken(QStringLiteral("loeschenZurueckziehen"));
        if (!r.bisDahin(beantragen)) return false;
    }
    r.klicken(QStringLiteral("loeschenBeantragen"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("loeschenAdresse")); })) return false;
    // The field gets the demo account's own address. The steps that send the form rely on it being
    // filled in here, as none of them types it again.
    r.tippen(QStringLiteral("loeschenAdresse"), QStringLiteral("demo@rivur.example"));
    return true;
}

// The sign-out question over the account sheet.
bool abmeldenFragen(Rundgang& r) {
    // True once the question stands over the sheet. The step for the question itself leaves the
    // result aside and lets its bereit judge; the sign-out step needs it before it clicks on.
    kontoOeffnen(r);
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoAbmelden")); })) return false;
    // The sign-out button is scrolled to before it is clicked: rolling the form by 1 goes to its
    // end.
    r.rollen(QStringLiteral("kontoForm"), 1);
    r.klicken(QStringLiteral("kontoAbmelden"));
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoAbmeldenFrage")); });
}

// The first notification switch of the account sheet.
QCheckBox* ersterSchalter(Rundgang& r) {
    // Searches the section at any depth for check boxes whose name starts with "kontoMitteilung-"
    // and takes the first enabled one. The switches are dimmed until the settings have been
    // loaded, so a null result also means "not loaded yet", and waiting for a non-null one waits
    // for the answer. The check box stays owned by the sheet.
    QWidget* bereich = r.finden(QStringLiteral("kontoMitteilungen"));
    if (!bereich) return nullptr;
    for (auto* k : bereich->findChildren<QCheckBox*>())
        if (k->objectName().startsWith(QStringLiteral("kontoMitteilung-")) && k->isEnabled()) return k;
    return nullptr;
}

// The bell's list and its states.
QList<Schritt> glockeSchritte() {
    // In each entry `hin` leads to the state, `bereit` tells when it is reached and `weg` leads
    // out of it where that is needed. Fields left out keep their defaults. The designated
    // initializers have to follow the order in which Schritt declares its fields, as C++20
    // demands.
    QList<Schritt> s;
    // Here the whole waiting lies in bereit: the click is enough to get there, and zeilenDa passes
    // once the rows have come.
    s.append({.name = QStringLiteral("glocke-liste"),
              .zustand = QStringLiteral("geladen"),
              .hin = glockeOeffnen,
              .bereit = zeilenDa,
              .jeGroesse = true});
    s.append({.name = QStringLiteral("glocke-erledigt"),
              .zustand = QStringLiteral("erledigt"),
              .hin =
                  [](Rundgang& r) {
                      // The first tab is given time to fill before the switch. Then the second
                      // option of the tab control is chosen by its own value, `wert`, which is the
                      // value the check below expects to be 1.
                      glockeOeffnen(r);
                      if (!r.bisDahin([&r] { return zeilenDa(r); })) return;
                      if (auto* reiter = r.finden<AuswahlPille>(QStringLiteral("glockeReiter")))
                          reiter->waehlen(reiter->optionen().value(1).wert);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* reiter = r.finden<AuswahlPille>(QStringLiteral("glockeReiter"));
                      // Both conditions are needed. Rows alone were there on the first tab
                      // already, and the selection alone changes before the rows of the new tab
                      // need to be there.
                      return reiter && reiter->auswahl().toInt() == 1 && zeilenDa(r);
                  },
              .jeGroesse = true});
    // The start holds the answers back, so the list stays in its loading state for as long as the
    // step needs it. Without that the state would pass by too quickly to be caught at each size.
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
    // No notification dismissed yet: the "Erledigt" tab empty.
    s.append({.name = QStringLiteral("glocke-erledigt-leer"),
              .zustand = QStringLiteral("erledigt leer"),
              .start = {.daten = {.leer = true}},
              .hin =
                  [](Rundgang& r) {
                      // The empty text of the first tab is awaited before the switch. It shows
                      // that loading is over; zeilenDa would be no use here, since an empty list
                      // never has rows.
                      glockeOeffnen(r);
                      if (!r.bisDahin([&r] { return textDa(QStringLiteral("glockeLeerText"))(r); })) return;
                      if (auto* reiter = r.finden<AuswahlPille>(QStringLiteral("glockeReiter")))
                          reiter->waehlen(reiter->optionen().value(1).wert);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* reiter = r.finden<AuswahlPille>(QStringLiteral("glockeReiter"));
                      auto* l = r.finden<QLabel>(QStringLiteral("glockeLeerText"));
                      // The same label carries the empty text of both tabs, so its being visible
                      // does not tell which tab is shown. The word "erledigt" in the text does,
                      // and the comparison heeds upper and lower case.
                      return reiter && reiter->auswahl().toInt() == 1 && l && l->isVisible() &&
                             l->text().contains(QStringLiteral("erledigt"));
                  },
              .jeGroesse = true});
    // More than nine unread: the bell's badge reads "9+".
    s.append({.name = QStringLiteral("glocke-neun-plus"),
              .zustand = QStringLiteral("mehr als neun"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // Ten more unread ones are enough to pass nine, however many were there
                      // before.
                      r.app().mitteilungenDazu(10);
                      // Opening the list loads again; the badge shows once it is closed.
                      glockeOeffnen(r);
                      // More than ten rows means at least eleven: the ten added ones and at least
                      // one from before. A list still showing its earlier, shorter state does not
                      // pass, so the list is not closed before the reload has arrived.
                      if (!r.bisDahin([&r] { return zeilenDa(r) && r.zeilen(QStringLiteral("glockeZeilen")) > 10; }))
                          return;
                      // The second click on the bell closes the list. If the wait above fails the
                      // list stays open, and the check for a closed list below then keeps the step
                      // from passing.
                      r.klicken(QStringLiteral("glockeKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* glocke = r.finden<GlockeKnopf>(QStringLiteral("glockeKnopf"));
                      // The badge has to read exactly "9+", and the list must be gone, because the
                      // badge is shown with the list closed.
                      return glocke && glocke->abzeichen() == QStringLiteral("9+") &&
                             !r.sichtbar(QStringLiteral("glockeZeilen"));
                  }});
    s.append({.name = QStringLiteral("glocke-fehler"),
              .zustand = QStringLiteral("Fehler"),
              // The first load fails, and so does the reload at the opening.
              .start = {.daten = {.scheitert = QStringLiteral("mitteilungenLaden")}},
              .hin =
                  [](Rundgang& r) {
                      // Set before the list is opened, because the opening is what starts the
                      // reload. Set afterwards, the call could already have succeeded and put rows
                      // in place of the error card.
                      r.app().naechsterAufrufScheitert(QStringLiteral("mitteilungenLaden"));
                      glockeOeffnen(r);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("glockeFehlerKarte")); },
              .jeGroesse = true});
    return s;
}

// The account sheet: notifications, its end, the legal texts, its pages.
QList<Schritt> kontoBlattSchritte() {
    QList<Schritt> s;
    // The click for the way out needs no check here: the section the step waits for lies in the
    // same sheet as the "Fertig" button.
    s.append({.name = QStringLiteral("konto-mitteilungen"),
              .zustand = QStringLiteral("Benachrichtigungen"),
              .hin = [](Rundgang& r) { mitteilungenZeigen(r); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontoMitteilungen")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    // Before the first answer: the switches stand at their defaults, dimmed.
    s.append({.name = QStringLiteral("konto-mitteilungen-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { mitteilungenZeigen(r); },
              .bereit =
                  [](Rundgang& r) {
                      // The section has to be visible and must not contain an enabled switch. One
                      // enabled switch means that an answer has come and the loading state is
                      // over. Other check boxes in the section are left aside by their name, and
                      // so is the case in which there is no such switch at all: the result is true
                      // then.
                      QWidget* bereich = r.finden(QStringLiteral("kontoMitteilungen"));
                      if (!bereich || !bereich->isVisible()) return false;
                      for (auto* k : bereich->findChildren<QCheckBox*>())
                          if (k->objectName().startsWith(QStringLiteral("kontoMitteilung-")) && k->isEnabled())
                              return false;
                      return true;
                  },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    s.append({.name = QStringLiteral("konto-ende"),
              .zustand = QStringLiteral("gerollt"),
              .hin =
                  [](Rundgang& r) {
                      // The form is scrolled to its end after it has appeared, and the sign-out
                      // button in it serves as the sign that the sheet's lower part is there.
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
    // With catalogs of the tour's own: no legal texts (the withdrawal alone), no section of
    // notification settings (the device row alone).
    const auto rechtliches = [](Rundgang& r) {
        // Shared by the steps below that start with catalogs of their own. It stops after the
        // click on the row, so each step waits for the part of the legal page that matters to it.
        // The steps keep their own copy, since they live longer than this local.
        kontoOeffnen(r);
        if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-rechtliches")); }))
            r.klicken(QStringLiteral("kontoZeile-rechtliches"));
    };
    s.append({.name = QStringLiteral("konto-rechtliches-ohne-texte"),
              .zustand = QStringLiteral("ohne Katalogtexte"),
              .start = {.daten = {.katalog = AppZugang::Daten::KatalogArt::ohneRechtstexte}},
              .hin = rechtliches,
              .bereit =
                  [](Rundgang& r) {
                      // The list and the withdrawal row have to be visible, while the Impressum
                      // must not exist at all. finden is asked for that and not sichtbar, because
                      // a row that exists but is hidden would also count as not visible. The list
                      // is checked first: before the page is open the row would be missing too.
                      return r.sichtbar(QStringLiteral("rechtstexteListe")) &&
                             r.sichtbar(QStringLiteral("widerrufZeile")) &&
                             !r.finden(QStringLiteral("rechtstext_impressum"));
                  },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    // The Impressum whose last paragraph ends in a callback line, scrolled to its end: the line
    // shows its keyword and the underlined link label.
    s.append({.name = QStringLiteral("konto-rechtstext-rueckruf"),
              .zustand = QStringLiteral("Rückruf-Zeile"),
              .start = {.daten = {.katalog = AppZugang::Daten::KatalogArt::mitRueckruf}},
              .hin =
                  [rechtliches](Rundgang& r) {
                      // Three pages deep: sheet, list of texts, the text itself. Each click waits
                      // for its target, because the next page exists only after the click before
                      // it has taken effect. Scrolling comes last, when the reader is visible.
                      rechtliches(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("rechtstext_impressum")); }))
                          r.klicken(QStringLiteral("rechtstext_impressum"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("rechtstextAnsicht")); }))
                          r.rollen(QStringLiteral("rechtstextAnsicht"), 1);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* leser = r.finden<RechtstextAnsicht>(QStringLiteral("rechtstextAnsicht"));
                      if (!leser || !leser->isVisible()) return false;
                      // The position is compared with the maximum of the moment, so the check
                      // fails again if the text is laid out anew and grows longer after the
                      // scrolling. A text that fits without scrolling has both at 0 and counts as
                      // being at its end.
                      const QScrollBar* leiste = leser->verticalScrollBar();
                      const QStringList zeilen = leser->zugangsZeilen();
                      // The test for an empty list has to come before last(), which must not be
                      // called on one. The last line is compared by its beginning, so the target
                      // named after it is free to change.
                      return leiste->value() == leiste->maximum() && !zeilen.isEmpty() &&
                             zeilen.last().startsWith(QStringLiteral("Rückruf: Formular auf "));
                  },
              .jeGroesse = true,
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    // A legal text longer than the window, scrolled a little: its scroll indicator shows.
    s.append({.name = QStringLiteral("konto-rechtstext-lang"),
              .zustand = QStringLiteral("lang, gerollt"),
              .start = {.daten = {.katalog = AppZugang::Daten::KatalogArt::langerRechtstext}},
              .hin =
                  [rechtliches](Rundgang& r) {
                      // The same way as for the Impressum, but to a longer text and with a scroll
                      // of 0.3, so that the reader stops clearly before its end.
                      rechtliches(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("rechtstext_datenschutz")); }))
                          r.klicken(QStringLiteral("rechtstext_datenschutz"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("rechtstextAnsicht")); }))
                          r.rollen(QStringLiteral("rechtstextAnsicht"), 0.3);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* leser = r.finden<RechtstextAnsicht>(QStringLiteral("rechtstextAnsicht"));
                      if (!leser || !leser->isVisible()) return false;
                      const QScrollBar* leiste = leser->verticalScrollBar();
                      // Strictly between the two ends. A text that fits into the window has a
                      // maximum of 0 and can never satisfy this, so the step also proves that the
                      // text is longer than the window at the size in question.
                      return leiste->isVisible() && leiste->value() > 0 && leiste->value() < leiste->maximum();
                  },
              .jeGroesse = true,
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    // The section itself remains without its catalog part, so the check asks for the section to be
    // visible and for one of the catalog's switches, new_inquiry, not to exist.
    s.append({.name = QStringLiteral("konto-mitteilungen-ohne-katalog"),
              .zustand = QStringLiteral("ohne Katalogabschnitt"),
              .start = {.daten = {.katalog = AppZugang::Daten::KatalogArt::ohneMitteilungen}},
              .hin = [](Rundgang& r) { mitteilungenZeigen(r); },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("kontoMitteilungen")) &&
                             !r.finden(QStringLiteral("kontoMitteilung-new_inquiry"));
                  },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    // Makes two steps from one pattern, "konto-sicherheit" and "konto-loeschen". The second string
    // of each pair is the widget that shows once the page has loaded its data, and not merely the
    // page itself: the factor's part on one, the button for a request on the other.
    for (const auto& [seite, fertig] : {std::pair{QStringLiteral("sicherheit"), QStringLiteral("sicherheitFaktor")},
                                        std::pair{QStringLiteral("loeschen"), QStringLiteral("loeschenBeantragen")}})
        s.append({.name = QStringLiteral("konto-") + seite,
                  .zustand = QStringLiteral("geladen"),
                  .hin =
                      [seite = seite](Rundgang& r) {
                          // The lambda holds its own copy of the page's name, because it runs long
                          // after the loop and its pairs are gone. The wait for the loaded page is
                          // left to bereit, which is why seiteOeffnen, with its second wait, is
                          // not used.
                          kontoOeffnen(r);
                          const QString zeile = QStringLiteral("kontoZeile-") + seite;
                          if (r.bisDahin([&r, zeile] { return r.sichtbar(zeile); })) r.klicken(zeile);
                      },
                  .bereit = [fertig = fertig](Rundgang& r) { return r.sichtbar(fertig); },
                  .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    // The demo account has a factor: the step removes it and sets up a new one (every tour
    // application starts with the demo account as it begins).
    s.append({.name = QStringLiteral("konto-zweiter-faktor"),
              .zustand = QStringLiteral("einrichten"),
              .hin =
                  [](Rundgang& r) {
                      // Walks through every button one by one and expects a factor to be there: on
                      // a page without one the wait for "sicherheitFaktorEntfernen" runs out and
                      // the step ends early. Whenever a stage is missing the function just
                      // returns; the QR code then does not appear and bereit does not pass.
                      kontoOeffnen(r);
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-sicherheit")); })) return;
                      r.klicken(QStringLiteral("kontoZeile-sicherheit"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sicherheitFaktorEntfernen")); })) return;
                      r.klicken(QStringLiteral("sicherheitFaktorEntfernen"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("entfernen")); })) return;
                      r.klicken(QStringLiteral("entfernen"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sicherheitFaktorEinschalten")); }))
                          return;
                      // Opens the set-up without finishing it, so the old factor is gone and no
                      // new one is confirmed. The later steps cope with that through ohneFaktor,
                      // which accepts a page with or without a factor.
                      r.klicken(QStringLiteral("sicherheitFaktorEinschalten"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("zweiFaktorQR")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    return s;
}

// The bell's bulk actions.
QList<Schritt> glockeMengenSchritte() {
    QList<Schritt> s;
    // The bell's bulk menu and a bulk action that failed.
    s.append({.name = QStringLiteral("glocke-mehr"),
              .zustand = QStringLiteral("Menü offen"),
              .hin =
                  [](Rundgang& r) {
                      // The menu is opened only after the rows have come, so that the picture
                      // shows it over a loaded list.
                      glockeOeffnen(r);
                      // The button opens its menu itself (a popup, so the step does not wait in it).
                      if (r.bisDahin([&r] { return zeilenDa(r); })) r.klicken(QStringLiteral("glockeMehr"));
                  },
              .bereit = da(QStringLiteral("glockeMehrMenue")),
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // The menu is hidden by hand, as nothing in the step chooses an entry that
                      // would close it. Looking it up by name again avoids keeping a pointer from
                      // hin.
                      if (auto* m = r.finden<QMenu>(QStringLiteral("glockeMehrMenue"))) m->hide();
                  }});
    // Everything read: the menu's "Alle als gelesen markieren" dimmed.
    s.append({.name = QStringLiteral("glocke-mehr-alles-gelesen"),
              .zustand = QStringLiteral("alles gelesen"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // The action is triggered directly and not by a click in the menu, so the
                      // menu need not be open for it. It is a child of the menu and can be found
                      // while the menu is hidden.
                      glockeOeffnen(r);
                      if (!r.bisDahin([&r] { return zeilenDa(r); })) return;
                      auto* menue = r.finden<QMenu>(QStringLiteral("glockeMehrMenue"));
                      auto* alle = menue ? menue->findChild<QAction*>(QStringLiteral("glockeAlleGelesen")) : nullptr;
                      if (!alle) return;
                      alle->trigger();
                      // The menu is opened after the action has become disabled, so it appears
                      // with the entry already dimmed. If everything was read before, triggering a
                      // disabled action does nothing and this wait passes at once.
                      if (r.bisDahin([alle] { return !alle->isEnabled(); })) r.klicken(QStringLiteral("glockeMehr"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Both objects are looked up anew instead of being handed over from hin. An
                      // open menu is not enough: the entry has to be dimmed as well, which tells
                      // this step from the plain open menu.
                      auto* menue = r.finden<QMenu>(QStringLiteral("glockeMehrMenue"));
                      auto* alle = menue ? menue->findChild<QAction*>(QStringLiteral("glockeAlleGelesen")) : nullptr;
                      return menue && menue->isVisible() && alle && !alle->isEnabled();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("glockeMehrMenue"))) m->hide();
                  }});
    s.append({.name = QStringLiteral("glocke-aktion-fehler"),
              .zustand = QStringLiteral("Fehler einer Aktion"),
              .hin =
                  [](Rundgang& r) {
                      glockeOeffnen(r);
                      if (!r.bisDahin([&r] { return zeilenDa(r); })) return;
                      // The failure is arranged after the list has loaded and right before the
                      // action. It names the call it is meant for, and the trigger below makes
                      // that call.
                      r.app().naechsterAufrufScheitert(QStringLiteral("alleAlsGelesenMarkieren"));
                      auto* menue = r.finden<QMenu>(QStringLiteral("glockeMehrMenue"));
                      if (auto* a = menue ? menue->findChild<QAction*>(QStringLiteral("glockeAlleGelesen")) : nullptr)
                          a->trigger();
                      // The sentence stands under the list.
                      if (r.bisDahin([&r] { return textDa(QStringLiteral("glockeMeldung"))(r); }))
                          r.rollen(QStringLiteral("glockeRollen"), 1);
                  },
              .bereit = textDa(QStringLiteral("glockeMeldung")),
              .jeGroesse = true});

    return s;
}

// Signing out.
QList<Schritt> abmeldenSchritte() {
    QList<Schritt> s;
    // The sign-out question, and the start of the sign-in with "RivurRechtliches" set.
    s.append({.name = QStringLiteral("konto-abmelden"),
              .zustand = QStringLiteral("Frage"),
              .hin = [](Rundgang& r) { abmeldenFragen(r); },
              .bereit = da(QStringLiteral("kontoAbmeldenFrage")),
              .weg =
                  [](Rundgang& r) {
                      // The question lies over the account sheet, so it goes first and the sheet
                      // after it. reject() turns the question down, which keeps the demo account
                      // signed in for the next step.
                      if (auto* frage = r.finden<QDialog>(QStringLiteral("kontoAbmeldenFrage"))) frage->reject();
                      kontoSchliessen(r);
                  }});
    s.append({.name = QStringLiteral("anmeldung-rechtliches-start"),
              .zustand = QStringLiteral("beim Start"),
              .hin =
                  [](Rundgang& r) {
                      // The setting has to be stored before the sign-out, because the sign-in that
                      // follows looks at it as it starts. The sign-out itself is confirmed only
                      // when the question really stands there.
                      r.einstellungen().setzen(QStringLiteral("RivurRechtliches"), QStringLiteral("widerruf"));
                      if (abmeldenFragen(r)) r.klicken(QStringLiteral("abmelden"));
                  },
              .bereit = da(QStringLiteral("widerrufFormular")),
              .weg =
                  [](Rundgang& r) {
                      // The setting is taken out before anything else. Left in place it would open
                      // the withdrawal form again at a later start of the sign-in.
                      r.einstellungen().entfernen(QStringLiteral("RivurRechtliches"));
                      // Signed in again for the steps after this one.
                      if (!r.app().angemeldet()) r.app().anmelden();
                      // Waits for the application's frame, so the next step finds its buttons. The
                      // sign-in before it is skipped if the sign-out never happened, for instance
                      // because the question did not appear.
                      r.bisDahin([&r] { return r.sichtbar(QStringLiteral("appRahmen")); });
                  }});
    // Hands a confirmation link straight to the application, as if the system had opened it. The
    // check compares the sheet's whole title, so a sheet with another outcome does not pass, and
    // the way out clicks the close button only if it shows.
    s.append(
        {.name = QStringLiteral("konto-email-bestaetigt"),
         .zustand = QStringLiteral("angemeldet bestätigt"),
         .hin =
             [](Rundgang& r) { r.app().linkOeffnen(QStringLiteral("https://rivur-zovadadove.de/verify-email?v=abc")); },
         .bereit =
             [](Rundgang& r) {
                 auto* l = r.finden<QLabel>(QStringLiteral("linkKopfTitel"));
                 return l && l->isVisible() && l->text() == QStringLiteral("E-Mail bestätigt");
             },
         .weg =
             [](Rundgang& r) {
                 if (r.sichtbar(QStringLiteral("linkBlattSchliessen")))
                     r.klicken(QStringLiteral("linkBlattSchliessen"));
             }});

    return s;
}

// The notification settings and the device row when something fails.
QList<Schritt> mitteilungenFehlerSchritte() {
    QList<Schritt> s;
    // The notification settings: failed to load, failed to save.
    s.append({.name = QStringLiteral("konto-mitteilungen-fehler"),
              .zustand = QStringLiteral("Laden gescheitert"),
              .hin =
                  [](Rundgang& r) {
                      // Arranged before the sheet opens, because the opening is what makes the
                      // section load. The call has the same name as the one the bell's list uses,
                      // so nothing that loads notifications may come in between.
                      r.app().naechsterAufrufScheitert(QStringLiteral("mitteilungenLaden"));
                      mitteilungenZeigen(r);
                  },
              .bereit = textDa(QStringLiteral("kontoMitteilungenMeldung")),
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("konto-mitteilungen-speichern-fehler"),
              .zustand = QStringLiteral("Speichern gescheitert"),
              .hin =
                  [](Rundgang& r) {
                      // An enabled switch is the sign that the settings have loaded, so loading is
                      // over before the failure is arranged.
                      kontoOeffnen(r);
                      if (!r.bisDahin([&r] { return ersterSchalter(r) != nullptr; })) return;
                      r.rollen(QStringLiteral("kontoForm"), 0.45);
                      // Aimed at the saving call by its name and placed right before the click
                      // that makes it. The click changes the switch and starts the save, and the
                      // message then stands in the same label that the failed loading uses.
                      r.app().naechsterAufrufScheitert(QStringLiteral("mitteilungSetzen"));
                      ersterSchalter(r)->click();
                  },
              .bereit = textDa(QStringLiteral("kontoMitteilungenMeldung")),
              .weg = kontoSchliessen});

    // The device row as the desktop refused its notifications.
    s.append({.name = QStringLiteral("konto-geraet-abgelehnt"),
              .zustand = QStringLiteral("abgelehnt"),
              .hin =
                  [](Rundgang& r) {
                      // The refusal is set before the sheet is built up, so the device row shows
                      // it from the start. It stays in force in the application until weg takes it
                      // back.
                      r.app().pushAbgelehnt(true);
                      mitteilungenZeigen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The row that leads to the desktop's settings instead of a switch, or
                      // without a program for them the row that says where to allow them, with
                      // its switch off.
                      if (r.sichtbar(QStringLiteral("pushEinstellungen"))) return true;
                      auto* text = r.finden<QLabel>(QStringLiteral("pushBeschreibung"));
                      // The beginning of the text tells this state from the row's usual
                      // description. The rest of the sentence is not compared.
                      return text && text->isVisible() && r.sichtbar(QStringLiteral("pushSchalterKnopf")) &&
                             text->text().startsWith(QStringLiteral("In den Systemeinstellungen ausgeschaltet"));
                  },
              .weg =
                  [](Rundgang& r) {
                      // Taken back before the sheet closes, so the next step, which shows another
                      // state of the same row, does not start with a desktop that refuses.
                      r.app().pushAbgelehnt(false);
                      kontoSchliessen(r);
                  }});

    // The device row after the desktop refused a notification: the problem in place of its
    // description, the switch on.
    s.append({.name = QStringLiteral("konto-geraet-problem"),
              .zustand = QStringLiteral("Problem"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // Reports one refused notification, unlike the lasting refusal in the step
                      // before. There is no call here that takes it back; the step runs with
                      // start.eigen set.
                      r.app().pushVerweigert();
                      mitteilungenZeigen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The checked switch matters as much as the text: it separates this state,
                      // in which notifications are wanted and one was refused, from the one in
                      // which they are switched off.
                      auto* text = r.finden<QLabel>(QStringLiteral("pushBeschreibung"));
                      auto* schalter = r.finden<QCheckBox>(QStringLiteral("pushSchalterKnopf"));
                      return text && text->isVisible() && schalter && schalter->isVisible() && schalter->isChecked() &&
                             text->text().startsWith(QStringLiteral("Mitteilungen ließen"));
                  },
              .weg = kontoSchliessen});

    return s;
}

// The security page and the second factor.
QList<Schritt> sicherheitSchritte() {
    QList<Schritt> s;
    // Security: loading, without a factor, the factor's error, the password's error and
    // saved, the removal question.
    s.append({.name = QStringLiteral("konto-sicherheit-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      // With the answers held back the page can still be opened, and the factor's
                      // part stays at its loading sign. Just the row is awaited here, since the
                      // loading sign itself is the state that bereit looks for.
                      kontoOeffnen(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-sicherheit")); }))
                          r.klicken(QStringLiteral("kontoZeile-sicherheit"));
                  },
              .bereit = da(QStringLiteral("sicherheitFaktorLaedt")),
              .weg = kontoSchliessen});
    // The result of ohneFaktor is left aside, because bereit looks for the same button with which
    // a successful run ends.
    s.append({.name = QStringLiteral("konto-sicherheit-ohne-faktor"),
              .zustand = QStringLiteral("kein Faktor"),
              .hin = [](Rundgang& r) { ohneFaktor(r); },
              .bereit = da(QStringLiteral("sicherheitFaktorEinschalten")),
              .weg = kontoSchliessen});
    // Loading the factors fails from the start. The page still shows its password form, so
    // seiteOeffnen can wait for the save button as usual, and the message about the factors is
    // left to bereit.
    s.append(
        {.name = QStringLiteral("konto-sicherheit-faktor-fehler"),
         .zustand = QStringLiteral("Faktoren gescheitert"),
         .start = {.daten = {.scheitert = QStringLiteral("faktorenLaden")}},
         .hin =
             [](Rundgang& r) { seiteOeffnen(r, QStringLiteral("sicherheit"), QStringLiteral("sicherheitSpeichern")); },
         .bereit = textDa(QStringLiteral("sicherheitFaktorMeldung")),
         .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("konto-sicherheit-passwort-fehler"),
              .zustand = QStringLiteral("Passwort abgelehnt"),
              .hin =
                  [](Rundgang& r) {
                      // The new password matches its repetition, so the current one is what gets
                      // the form refused.
                      if (sicherheitOeffnen(r)) passwortEingeben(r, QStringLiteral("falsch"));
                  },
              .bereit = da(QStringLiteral("sicherheitMeldung")),
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("konto-sicherheit-passwort-gespeichert"),
              .zustand = QStringLiteral("gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      if (!sicherheitOeffnen(r)) return;
                      // The clock is set before the form is sent, because the save begins with the
                      // last click of passwortEingeben. It runs for another 1000 ms and then
                      // holds: enough for the save to finish, and the button stays in its finished
                      // state instead of going back to its label.
                      r.uhr().haltenAb(std::chrono::milliseconds(1000));
                      passwortEingeben(r, QStringLiteral("demo-passwort"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("sicherheitSpeichern"));
                      return k && k->zustand().fall() == Knopfzustand::Fall::fertig;
                  },
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("konto-sicherheit-speichert"),
              .zustand = QStringLiteral("speichert"),
              .hin =
                  [](Rundgang& r) {
                      // Releases the clock in case the size before left it held. Opening the page
                      // needs answers, and these do not come while the clock stands.
                      r.uhr().halten(false);
                      if (!sicherheitOeffnen(r)) return;
                      // Held after the page is open and before the save is started. In the other
                      // order the page would not load; held later, the save could be over before
                      // it is seen.
                      r.uhr().halten(true);
                      passwortEingeben(r, QStringLiteral("demo-passwort"));
                  },
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("sicherheitSpeichern"));
                      // inSicht comes last because it scrolls the page and feeds `stand`. It is
                      // reached only while the save is running, so the place is judged in the
                      // state that the step is about.
                      return k && k->isVisible() && k->zustand().laeuft() &&
                             inSicht(r, QStringLiteral("sicherheitSpeichern"), *stand);
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // The clock is released before the sheet closes, so the save can come to its
                      // end and the next step does not start with a clock that stands still.
                      r.uhr().halten(false);
                      kontoSchliessen(r);
                  }});
    // The reset link sent from the security page: the button says so and waits.
    s.append({.name = QStringLiteral("konto-sicherheit-link-gesendet"),
              .zustand = QStringLiteral("Link gesendet"),
              .hin =
                  [](Rundgang& r) {
                      // Waits for the link itself and not for the save button, since the link is
                      // what gets read and clicked next.
                      if (!seiteOeffnen(r, QStringLiteral("sicherheit"), QStringLiteral("sicherheitLink"))) return;
                      auto* link = r.finden<QAbstractButton>(QStringLiteral("sicherheitLink"));
                      // Keeps the label from before the click as a property on the button, so that
                      // bereit can compare it without knowing the wording. It has to be stored
                      // before the click, which changes the text.
                      if (link) link->setProperty("rundgangVorher", link->text());
                      r.klicken(QStringLiteral("sicherheitLink"));
                  },
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      auto* link = r.finden<QAbstractButton>(QStringLiteral("sicherheitLink"));
                      // Disabled alone could also mean that the sending is still running, so the
                      // text must have changed as well. The scrolling into view comes last, when
                      // the button has its final text and size.
                      return link && link->isVisible() && !link->isEnabled() &&
                             link->text() != link->property("rundgangVorher").toString() &&
                             inSicht(r, QStringLiteral("sicherheitLink"), *stand);
                  },
              .jeGroesse = true,
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("konto-sicherheit-entfernen"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      // Here seiteOeffnen waits for the removal button, which appears once the
                      // factor has been loaded, so the click can follow at once.
                      if (seiteOeffnen(r, QStringLiteral("sicherheit"), QStringLiteral("sicherheitFaktorEntfernen")))
                          r.klicken(QStringLiteral("sicherheitFaktorEntfernen"));
                  },
              .bereit = da(QStringLiteral("sicherheitEntfernenFrage")),
              .weg =
                  [](Rundgang& r) {
                      // Turning the question down leaves the factor in place. The question is
                      // closed before the sheet beneath it.
                      if (auto* frage = r.finden<QDialog>(QStringLiteral("sicherheitEntfernenFrage"))) frage->reject();
                      kontoSchliessen(r);
                  }});

    // Setting up the second factor: checking, done, a wrong code, the key copied.
    const auto zweiFaktorWeg = [](Rundgang& r) {
        if (r.sichtbar(QStringLiteral("zweiFaktorAbbrechen"))) r.klicken(QStringLiteral("zweiFaktorAbbrechen"));
        kontoSchliessen(r);
    };
    // Makes a check for one state of the confirm button. The steps for "prüft" and "fertig" share
    // it and differ just in the state they pass; `fall` is copied into the returned function,
    // which outlives this call.
    const auto zweiFaktorKnopf = [](Knopfzustand::Fall fall) {
        return [fall](Rundgang& r) {
            auto* k = r.finden<Zustandsknopf>(QStringLiteral("zweiFaktorBestaetigen"));
            return k && k->isVisible() && k->zustand().fall() == fall;
        };
    };
    s.append(
        {.name = QStringLiteral("konto-zweiter-faktor-prueft"),
         .zustand = QStringLiteral("prüft"),
         .hin =
             [](Rundgang& r) {
                 // Each size anew: the clock held for the size before lets go first.
                 r.uhr().halten(false);
                 // Removing the factor and opening the set-up both need answers, so this part runs
                 // with the clock released. The clock is held again right before the confirming
                 // click, which keeps the button in its working state.
                 if (!zweiFaktorOffen(r)) return;
                 r.tippen(QStringLiteral("zweiFaktorCode"), QStringLiteral("246810"));
                 r.uhr().halten(true);
                 r.klicken(QStringLiteral("zweiFaktorBestaetigen"));
             },
         .bereit = [ob = zweiFaktorKnopf(Knopfzustand::Fall::arbeitet), stand = std::make_shared<Stillstand>()](
                       Rundgang& r) { return ob(r) && inSicht(r, QStringLiteral("zweiFaktorBestaetigen"), *stand); },
         .jeGroesse = true,
         .weg = zweiFaktorWeg});
    s.append({.name = QStringLiteral("konto-zweiter-faktor-fertig"),
              .zustand = QStringLiteral("fertig"),
              .hin =
                  [](Rundgang& r) {
                      // The code is typed first, and the clock gets its limit right before the
                      // click. 800 ms let the check finish, and then the clock holds, so the
                      // button is still in its finished state when bereit asks for it.
                      if (!zweiFaktorOffen(r)) return;
                      r.tippen(QStringLiteral("zweiFaktorCode"), QStringLiteral("246810"));
                      r.uhr().haltenAb(std::chrono::milliseconds(800));
                      r.klicken(QStringLiteral("zweiFaktorBestaetigen"));
                  },
              .bereit = zweiFaktorKnopf(Knopfzustand::Fall::fertig),
              .weg = zweiFaktorWeg});
    s.append({.name = QStringLiteral("konto-zweiter-faktor-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!zweiFaktorOffen(r)) return;
                      // A code that the demo does not accept, in contrast to 246810 in the steps
                      // above. The clock is left running, because the message stays and need not
                      // be caught in passing.
                      r.tippen(QStringLiteral("zweiFaktorCode"), QStringLiteral("000000"));
                      r.klicken(QStringLiteral("zweiFaktorBestaetigen"));
                  },
              .bereit = textDa(QStringLiteral("zweiFaktorMeldung")),
              .weg = zweiFaktorWeg});
    s.append({.name = QStringLiteral("konto-zweiter-faktor-kopiert"),
              .zustand = QStringLiteral("kopiert"),
              .hin =
                  [](Rundgang& r) {
                      if (!zweiFaktorOffen(r)) return;
                      // The button shows its tick just for a while after the copying. Holding the
                      // clock 1000 ms later keeps it there; set after the click, the time would be
                      // counted from a later moment.
                      r.uhr().haltenAb(std::chrono::milliseconds(1000));
                      r.klicken(QStringLiteral("zweiFaktorKopieren"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<RivurKnopf>(QStringLiteral("zweiFaktorKopieren"));
                      // The symbol is the sign that the copying happened. It belongs to
                      // RivurKnopf, so the button is looked up with that type and not as a plain
                      // button.
                      return k && k->isVisible() && k->symbol() == QStringLiteral("checkmark");
                  },
              .weg = zweiFaktorWeg});

    return s;
}

// The account deletion.
QList<Schritt> kontoLoeschenSchritte() {
    QList<Schritt> s;
    // The account deletion in each of its states.
    s.append({.name = QStringLiteral("konto-loeschen-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      // Goes to the page by hand because loeschFormular could not get through:
                      // with the answers held back neither of its two buttons would appear.
                      kontoOeffnen(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-loeschen")); }))
                          r.klicken(QStringLiteral("kontoZeile-loeschen"));
                  },
              .bereit = da(QStringLiteral("loeschenLaedt")),
              .weg = kontoSchliessen});
    // Shows the form as loeschFormular leaves it, filled in and not sent, so no request comes out
    // of this step.
    s.append({.name = QStringLiteral("konto-loeschen-formular"),
              .zustand = QStringLiteral("Formular"),
              .hin = [](Rundgang& r) { loeschFormular(r); },
              .bereit = da(QStringLiteral("loeschenForm")),
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("konto-loeschen-arbeitet"),
              .zustand = QStringLiteral("arbeitet"),
              .hin =
                  [](Rundgang& r) {
                      if (!loeschFormular(r)) return;
                      // Held between filling in and sending. loeschFormular may have to load the
                      // page and withdraw a request, which needs a running clock, while the
                      // sending is meant to stay unfinished.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("loeschenStellen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The disabled button is the sign that the request is under way. Before the
                      // click the same button is visible and enabled, so visibility alone would
                      // pass too early.
                      auto* k = r.finden<QAbstractButton>(QStringLiteral("loeschenStellen"));
                      return k && k->isVisible() && !k->isEnabled();
                  },
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("konto-loeschen-beantragt"),
              .zustand = QStringLiteral("Antrag offen"),
              .hin =
                  [](Rundgang& r) {
                      // The request made here stays open after the step. The next one begins with
                      // loeschFormular, which withdraws it before it opens the form again.
                      if (loeschFormular(r)) r.klicken(QStringLiteral("loeschenStellen"));
                  },
              .bereit = da(QStringLiteral("loeschenZurueckziehen")),
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("konto-loeschen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!loeschFormular(r)) return;
                      // Arranged after the form is open and named after the call that files the
                      // request. The click on the next line is what makes that call, so the
                      // failure meets it and not the loading or a withdrawal before it.
                      r.app().naechsterAufrufScheitert(QStringLiteral("loeschungBeantragen"));
                      r.klicken(QStringLiteral("loeschenStellen"));
                  },
              .bereit = textDa(QStringLiteral("loeschenMeldung")),
              .weg = kontoSchliessen});
    // Loading the state of the request fails, so neither button for a request can be counted on
    // and loeschFormular is of no use here. The page says what is the matter in "loeschenStand",
    // and bereit waits until that label has text.
    s.append({.name = QStringLiteral("konto-loeschen-ohne-weg"),
              .zustand = QStringLiteral("nicht möglich"),
              .start = {.daten = {.scheitert = QStringLiteral("loeschAntragLaden")}},
              .hin =
                  [](Rundgang& r) {
                      kontoOeffnen(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-loeschen")); }))
                          r.klicken(QStringLiteral("kontoZeile-loeschen"));
                  },
              .bereit = textDa(QStringLiteral("loeschenStand")),
              .weg = kontoSchliessen});
    return s;
}

}  // namespace

// The bell's and the account's steps, in the order they run (a step may rely on the one before).
QList<Schritt> kontoSchritte() {
    QList<Schritt> s;
    s.append(glockeSchritte());
    s.append(kontoBlattSchritte());
    s.append(glockeMengenSchritte());
    // Its sign-out step signs in again on its way out; the three groups after it depend on that,
    // since they all start at the account button.
    s.append(abmeldenSchritte());
    s.append(mitteilungenFehlerSchritte());
    s.append(sicherheitSchritte());
    // Last, because its steps file deletion requests for the demo account, and the
    // "konto-loeschen" step earlier on expects a page without an open one.
    s.append(kontoLoeschenSchritte());
    return s;
}
