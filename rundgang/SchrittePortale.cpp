// The portal accounts in the screen tour: the account sheet's page with its list, loading,
// failed and for a member who is no owner or admin, the switch-off question and the switch at
// work, the SFTP sheet empty, filled from a mail, typed in with its buttons, connecting, testing,
// after a failed test and a failed connection, and the ImmoScout24 sheet connected, interrupted,
// in the test environment, with own keys and their buttons, with its takeover page pushed,
// asking before it disconnects, disconnected, signing in and back from the sign-in.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace {

// Builds the tour steps for the portal accounts: `hin` drives the window by clicks and typed text
// to a state, `bereit` tells whether it stands, and `weg` closes what was opened. The `hin`
// functions are layered: `seiteOeffnen` reaches the list, `blattOeffnen` goes on to one portal's
// sheet, and `sftpAusgefuellt`, `is24Schritt` and `verbinden` build on that. Waits go through
// `bisDahin`, and when one gives up, the clicks that depend on it are skipped. Steps that hold the
// clock themselves release it in `weg` or run with `eigen` set.
const QString immoweltMail = QStringLiteral(
    "Sehr geehrte Damen und Herren,\n\nanbei Ihre Zugangsdaten:\nServer: sftp.immowelt.example\n"
    "Benutzername: iw_4711\nPasswort: Ge4eim!\nKundennummer: 4711-88\n");

// A mail that names port 21 and leaves out the password: the sheet says what is still missing
// and that it connects through SFTP on port 22.
const QString luecken =
    QStringLiteral("Ihre FTP-Zugangsdaten:\nServer: ftp.immowelt.example\nPort: 21\nBenutzername: iw_4711\n");

// The row is waited for because it only shows after the click on the account button. If it never
// does, nothing more is clicked, and callers notice through their own wait for `listeDa`.
void seiteOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-portale")); }))
        r.klicken(QStringLiteral("kontoZeile-portale"));
}

// One portal's switch stands for the whole list. The switch-off steps press this same switch, so a
// true result also means that it is there to be clicked.
bool listeDa(Rundgang& r) { return r.sichtbar(QStringLiteral("portalSchalter-ebay_kleinanzeigen")); }

// Gives back a function for `hin`; nothing is clicked until that runs. `portal` and `danach` are
// captured by value because the arguments are gone by then. `danach` follows the click on the
// portal without a wait, so it has to wait itself for the part of the sheet it needs.
std::function<void(Rundgang&)> blattOeffnen(const QString& portal, std::function<void(Rundgang&)> danach = {}) {
    return [portal, danach](Rundgang& r) {
        seiteOeffnen(r);
        if (!r.bisDahin([&r] { return listeDa(r); })) return;
        // With `portal` "immowelt" this presses "portalKnopf-immowelt".
        r.klicken(QStringLiteral("portalKnopf-") + portal);
        // The default is an empty function, and calling one would throw `std::bad_function_call`.
        if (danach) danach(r);
    };
}

// Closes from the inside out: first the portal's sheet, then the account sheet below it. A button
// is clicked only if it is visible at that moment, so the same function serves a step that stopped
// at the list, in either sheet or before anything opened. The names are tried in order, so a click
// on `is24Zurueck` can bring up the `is24Fertig` that is tried right after it.
void schliessen(Rundgang& r) {
    for (const QString& knopf :
         {QStringLiteral("sftpAbbrechen"), QStringLiteral("is24Zurueck"), QStringLiteral("is24Fertig")})
        if (r.sichtbar(knopf)) r.klicken(knopf);
    if (r.sichtbar(QStringLiteral("kontoFertig"))) r.klicken(QStringLiteral("kontoFertig"));
}

// The ImmoScout24 sheet over the demo connection in state `art` (see `AppZugang::is24Stand`).
Schritt is24Schritt(const QString& name, const QString& zustand, const QString& art, const QString& teil,
                    std::function<void(Rundgang&)> danach = {}) {
    // For example, `art` "sandbox" with `teil` "is24Sandbox" opens the sheet in that state and is
    // ready once the part of that name is visible.
    return {.name = name,
            .zustand = zustand,
            .hin =
                [art, danach](Rundgang& r) {
                    // Set before the sheet opens, so that the sheet finds the state when it first
                    // loads.
                    r.app().is24Stand(art);
                    blattOeffnen(QStringLiteral("immoscout24"), danach)(r);
                },
            .bereit = [teil](Rundgang& r) { return r.sichtbar(teil); },
            .weg =
                [](Rundgang& r) {
                    schliessen(r);
                    // The state belongs to the application and outlasts the sheet, so it is set
                    // again once the sheet is closed. Otherwise the next ImmoScout24 step could
                    // open in `art`.
                    r.app().is24Stand(QString());
                }};
}

// The label needs a text as well as being visible, so an empty one does not count as a result.
bool hinweisDa(Rundgang& r) {
    auto* l = r.finden<QLabel>(QStringLiteral("sftpHinweis"));
    return l && l->isVisible() && !l->text().isEmpty();
}

// Scrolls the sheet's scroll area `flaeche` until `name` stands wholly in view; true once it does
// and stood at the same place at the last look.
bool imBlickIn(Rundgang& r, const QString& flaeche, const QString& name) {
    // Outlives the call, because one look is compared with the next. All callers share it, so a
    // target at a new place takes at least two looks.
    static QRect zuletzt;
    auto* rolle = r.finden<QScrollArea>(flaeche);
    auto* ziel = r.finden(name);
    if (!rolle || !ziel || !ziel->isVisible()) return false;
    // The target's rectangle in viewport coordinates: it changes when the area scrolls or the
    // layout moves, and it can be held against the viewport's own rectangle.
    const QRect ort(ziel->mapTo(rolle->viewport(), QPoint(0, 0)), ziel->size());
    const bool ruhig = ort == zuletzt;
    // Stored before the check below, so a look that scrolls counts too. A button 36 high at y 700
    // in a viewport 500 high is stored and scrolled to about y 440, leaving the margin of 24; the
    // second look finds 440 instead of 700 and says false, the third finds 440 again and says
    // true.
    zuletzt = ort;
    // `contains` wants the whole rectangle. A target larger than the viewport would never pass, so
    // this suits buttons and not long forms.
    if (!rolle->viewport()->rect().contains(ort)) {
        rolle->ensureWidgetVisible(ziel, 0, 24);
        return false;
    }
    return ruhig;
}

bool sftpImBlick(Rundgang& r, const QString& name) { return imBlickIn(r, QStringLiteral("sftpRolle"), name); }

// The immowelt sheet with server and user typed in; then `danach` presses what it shows.
std::function<void(Rundgang&)> sftpAusgefuellt(const QString& host, std::function<void(Rundgang&)> danach = {}) {
    // This lambda is the `danach` of `blattOeffnen`, so the order is list, sheet, fields and then
    // the caller's own `danach`, which can press a button at once because the form is already
    // filled.
    return blattOeffnen(QStringLiteral("immowelt"), [host, danach](Rundgang& r) {
        if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sftpHost")); })) return;
        r.tippen(QStringLiteral("sftpHost"), host);
        r.tippen(QStringLiteral("sftpUser"), QStringLiteral("iw_4711"));
        r.tippen(QStringLiteral("sftpAnbieterId"), QStringLiteral("4711-88"));
        if (danach) danach(r);
    });
}

// Presses `knopf` with the clock held, so its working label stays on screen (the spinner's
// short delay still ends, the demo's answer does not).
std::function<void(Rundgang&)> gehaltenDruecken(const QString& knopf) {
    return [knopf](Rundgang& r) {
        // Held only now, since the list and the sheet needed a running clock to load, and before
        // the click, so the answer cannot slip through. The clock stays held when this returns;
        // the step's `weg` has to release it.
        r.uhr().halten(true);
        // The limit has to lie between the two waits: above the spinner's delay, which must run
        // out, and below the demo's answer, which must not.
        r.uhr().kurzeFrei(std::chrono::milliseconds(500));
        r.klicken(knopf);
    };
}

// Only the start of the label is compared, so "Teste Verbindung" also matches a label that goes on
// with dots.
bool knopfTextIst(Rundgang& r, const QString& name, const QString& anfang) {
    auto* k = r.finden<QAbstractButton>(name);
    return k && k->isVisible() && k->text().startsWith(anfang);
}

}  // namespace

// The order matters towards the end: `portale-is24-getrennt` really disconnects the demo account,
// so it stands after the steps that need the connected sheet. The two that follow it run with
// `eigen` set.
QList<Schritt> portaleSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("portale-liste"),
              .zustand = QStringLiteral("geladen"),
              .hin = seiteOeffnen,
              .bereit = listeDa,
              .weg = schliessen});
    // Held from the start and not halfway through `hin`, because the list begins to load as soon
    // as its page opens.
    s.append({.name = QStringLiteral("portale-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = seiteOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleLaedt")); },
              .weg = schliessen});
    // The failing call is named in the start data, so the very first load of the list meets it.
    s.append({.name = QStringLiteral("portale-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("konfigurationen")}},
              .hin = seiteOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleNochmal")); },
              .weg = schliessen});
    // A member who is no owner or admin: the accounts to read, the lock line below the hint.
    s.append({.name = QStringLiteral("portale-nur-lesen"),
              .zustand = QStringLiteral("kein Admin"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // Comes before the page opens, so the page is built for a member with
                      // reading rights. Nothing in `weg` takes it back; the step has `eigen` set
                      // instead.
                      r.app().portaleNurLesen();
                      seiteOeffnen(r);
                  },
              .bereit = [](Rundgang& r) { return listeDa(r) && r.sichtbar(QStringLiteral("portaleNurVerwalter")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("portale-abschalten"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      // This click only raises the question. The account is not switched off until
                      // `ausschalten` is pressed, which the next step does.
                      if (r.bisDahin([&r] { return listeDa(r); }))
                          r.klicken(QStringLiteral("portalSchalter-ebay_kleinanzeigen"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleAbschalten")); },
              .weg =
                  [](Rundgang& r) {
                      // The question lies over the sheets, so it is answered first, with the
                      // button that leaves the account as it was.
                      if (r.sichtbar(QStringLiteral("abbrechen"))) r.klicken(QStringLiteral("abbrechen"));
                      schliessen(r);
                  }});
    // Switched off after the question, the clock held: the row's spinner in place of its switch.
    s.append({.name = QStringLiteral("portale-schaltet"),
              .zustand = QStringLiteral("schaltet"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      if (!r.bisDahin([&r] { return listeDa(r); })) return;
                      r.klicken(QStringLiteral("portalSchalter-ebay_kleinanzeigen"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("ausschalten")); })) return;
                      // The hold fits only here: earlier the list and the question might not come
                      // up, and after the confirming click the answer could already have replaced
                      // the spinner.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("ausschalten"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portalSchaltet-ebay_kleinanzeigen")); },
              .weg =
                  [](Rundgang& r) {
                      // The clock runs again before the sheets close, so the held answer is not
                      // left waiting.
                      r.uhr().halten(false);
                      schliessen(r);
                  }});
    s.append({.name = QStringLiteral("portale-sftp"),
              .zustand = QStringLiteral("leer"),
              .hin = blattOeffnen(QStringLiteral("immowelt")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("sftpMail")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("portale-sftp-mail"),
              .zustand = QStringLiteral("aus Mail"),
              .hin = blattOeffnen(QStringLiteral("immowelt"),
                                  [](Rundgang& r) {
                                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sftpMail")); })) return;
                                      // `setPlainText` puts in the whole mail in one go, as
                                      // pasting does, so the sheet never sees half a mail. The
                                      // result of `finden` is used directly because the wait above
                                      // has just seen the field.
                                      r.finden<QPlainTextEdit>(QStringLiteral("sftpMail"))->setPlainText(immoweltMail);
                                  }),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("sftpUebernommen")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("portale-sftp-mail-luecken"),
              .zustand = QStringLiteral("fehlt noch, Port 21"),
              .hin = blattOeffnen(QStringLiteral("immowelt"),
                                  [](Rundgang& r) {
                                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sftpMail")); })) return;
                                      r.finden<QPlainTextEdit>(QStringLiteral("sftpMail"))->setPlainText(luecken);
                                  }),
              .bereit =
                  [](Rundgang& r) {
                      // The two notices come from different gaps in the mail, so both must be
                      // visible; one alone would show only half of this state.
                      return r.sichtbar(QStringLiteral("sftpFehlt")) && r.sichtbar(QStringLiteral("sftpPort21"));
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("portale-sftp-fehler"),
              .zustand = QStringLiteral("Test fehlgeschlagen"),
              .hin = blattOeffnen(QStringLiteral("immowelt"),
                                  [](Rundgang& r) {
                                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sftpHost")); })) return;
                                      // The top-level domain "invalid" is reserved and never
                                      // resolves, so this name can't belong to a real server.
                                      r.tippen(QStringLiteral("sftpHost"), QStringLiteral("sftp.portal.invalid"));
                                      r.tippen(QStringLiteral("sftpUser"), QStringLiteral("iw_4711"));
                                      r.klicken(QStringLiteral("sftpTesten"));
                                      // The notice is scrolled to here because `bereit` only asks
                                      // whether it has a text and does not move the view. The wait
                                      // comes first, as an empty notice has no final size or place
                                      // yet.
                                      if (r.bisDahin([&r] { return hinweisDa(r); }))
                                          if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("sftpRolle")))
                                              rolle->ensureWidgetVisible(r.finden(QStringLiteral("sftpHinweis")));
                                  }),
              .bereit = hinweisDa,
              .weg = schliessen});
    // Server and user typed in: "Verbinden" and "Verbindung testen" below the form, in view.
    s.append({.name = QStringLiteral("portale-sftp-knoepfe"),
              .zustand = QStringLiteral("ausgefüllt"),
              .hin = sftpAusgefuellt(QStringLiteral("sftp.immowelt.example")),
              .bereit = [](Rundgang& r) { return sftpImBlick(r, QStringLiteral("sftpTesten")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("portale-sftp-verbindet"),
              .zustand = QStringLiteral("verbindet"),
              .hin = sftpAusgefuellt(QStringLiteral("sftp.immowelt.example"),
                                     gehaltenDruecken(QStringLiteral("sftpVerbinden"))),
              .bereit =
                  [](Rundgang& r) {
                      // A running state is not enough, because the spinner appears a short delay
                      // later. The view is checked last: `&&` stops at the first false, so
                      // scrolling starts only once the button looks as it should.
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("sftpVerbinden"));
                      return k && k->isVisible() && k->zustand().laeuft() && k->kreiselSichtbar() &&
                             sftpImBlick(r, QStringLiteral("sftpTesten"));
                  },
              .weg =
                  [](Rundgang& r) {
                      // Releases the hold that `gehaltenDruecken` left behind; otherwise the steps
                      // after this one would wait on a clock that stands still.
                      r.uhr().halten(false);
                      schliessen(r);
                  }});
    s.append({.name = QStringLiteral("portale-sftp-testet"),
              .zustand = QStringLiteral("testet"),
              .hin = sftpAusgefuellt(QStringLiteral("sftp.immowelt.example"),
                                     gehaltenDruecken(QStringLiteral("sftpTesten"))),
              .bereit =
                  [](Rundgang& r) {
                      // Label and place are asked of the same button. The label goes first, so the
                      // position is compared only after the text has changed to its working form.
                      return knopfTextIst(r, QStringLiteral("sftpTesten"), QStringLiteral("Teste Verbindung")) &&
                             sftpImBlick(r, QStringLiteral("sftpTesten"));
                  },
              .weg =
                  [](Rundgang& r) {
                      r.uhr().halten(false);
                      schliessen(r);
                  }});
    // Connecting fails on a server that does not answer in time: the red row with its triangle
    // and "Trotzdem speichern", in view.
    s.append({.name = QStringLiteral("portale-sftp-verbinden-fehler"),
              .zustand = QStringLiteral("Verbinden gescheitert"),
              .hin = sftpAusgefuellt(QStringLiteral("zeitlimit.immowelt.example"),
                                     [](Rundgang& r) { r.klicken(QStringLiteral("sftpVerbinden")); }),
              .bereit =
                  [](Rundgang& r) {
                      // The clock is not held in this step, since it wants the answer itself. The
                      // failure row changes the height of the form, so the position counts only
                      // once `sftpTrotzdem` is visible.
                      return r.sichtbar(QStringLiteral("sftpTrotzdem")) && sftpImBlick(r, QStringLiteral("sftpTesten"));
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("portale-is24"),
              .zustand = QStringLiteral("verbunden"),
              .hin = blattOeffnen(QStringLiteral("immoscout24")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("is24Verbunden")); },
              .weg = schliessen});
    s.append(is24Schritt(QStringLiteral("portale-is24-unterbrochen"), QStringLiteral("unterbrochen"),
                         QStringLiteral("unterbrochen"), QStringLiteral("is24Unterbrochen")));
    s.append(is24Schritt(QStringLiteral("portale-is24-sandbox"), QStringLiteral("Testumgebung"),
                         QStringLiteral("sandbox"), QStringLiteral("is24Sandbox")));
    s.append(is24Schritt(QStringLiteral("portale-is24-eigen"), QStringLiteral("eigene Schlüssel"),
                         QStringLiteral("eigen"), QStringLiteral("is24EigenForm"), [](Rundgang& r) {
                             if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("is24EigenKopf")); })) return;
                             // The head unfolds the form that `bereit` waits for. Scrolling to the
                             // head afterwards keeps it in view together with what opens below it.
                             r.klicken(QStringLiteral("is24EigenKopf"));
                             if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("is24Rolle")))
                                 rolle->ensureWidgetVisible(r.finden(QStringLiteral("is24EigenKopf")), 0, 0);
                         }));
    // Own keys unfolded and scrolled down: the sandbox switch and the four small buttons below
    // the fields.
    s.append({.name = QStringLiteral("portale-is24-eigen-knoepfe"),
              .zustand = QStringLiteral("eigene Schlüssel, Knöpfe"),
              .hin =
                  [](Rundgang& r) {
                      // Done by hand and not through `is24Schritt`, whose `bereit` can only ask
                      // for one visible part; this step must also scroll to a button.
                      r.app().is24Stand(QStringLiteral("eigen"));
                      // `blattOeffnen` only builds the function; the `(r)` behind the closing
                      // bracket runs it at once.
                      blattOeffnen(QStringLiteral("immoscout24"), [](Rundgang& r) {
                          if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("is24EigenKopf")); })) return;
                          // The click is made only while the form is folded, because a click on
                          // the head of an open form would fold it again.
                          if (!r.sichtbar(QStringLiteral("is24EigenForm"))) r.klicken(QStringLiteral("is24EigenKopf"));
                      })(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The switch tells that the form is open. `imBlickIn` then scrolls to the
                      // connect button and holds the step back until that button has come to rest.
                      return r.sichtbar(QStringLiteral("is24SandboxSchalter")) &&
                             imBlickIn(r, QStringLiteral("is24Rolle"), QStringLiteral("is24EigenVerbinden"));
                  },
              .weg =
                  [](Rundgang& r) {
                      schliessen(r);
                      r.app().is24Stand(QString());
                  }});
    s.append({.name = QStringLiteral("portale-is24-uebernehmen"),
              .zustand = QStringLiteral("geladen"),
              .hin = blattOeffnen(QStringLiteral("immoscout24"),
                                  [](Rundgang& r) {
                                      // The button is waited for, since the sheet may still be
                                      // loading when `danach` runs.
                                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("is24Uebernehmen")); }))
                                          r.klicken(QStringLiteral("is24Uebernehmen"));
                                  }),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("vonIs24Starten")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("portale-is24-trennen-frage"),
              .zustand = QStringLiteral("Frage"),
              .hin = blattOeffnen(QStringLiteral("immoscout24"),
                                  [](Rundgang& r) {
                                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("is24Trennen")); }))
                                          r.klicken(QStringLiteral("is24Trennen"));
                                  }),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("trennen")); },
              .weg =
                  [](Rundgang& r) {
                      // Cancelling keeps the account connected, which the next step relies on: it
                      // waits for `is24Trennen` again.
                      if (r.sichtbar(QStringLiteral("abbrechen"))) r.klicken(QStringLiteral("abbrechen"));
                      schliessen(r);
                  }});
    s.append({.name = QStringLiteral("portale-is24-getrennt"),
              .zustand = QStringLiteral("nicht verbunden"),
              .hin = blattOeffnen(QStringLiteral("immoscout24"),
                                  [](Rundgang& r) {
                                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("is24Trennen")); }))
                                          return;
                                      // Two clicks are needed: `is24Trennen` raises the question,
                                      // and `trennen` in the question carries it out.
                                      r.klicken(QStringLiteral("is24Trennen"));
                                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("trennen")); }))
                                          r.klicken(QStringLiteral("trennen"));
                                  }),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("is24Einfuehrung")); },
              .weg = schliessen});
    // A fresh application each: disconnecting and connecting again change the demo data.
    const auto verbinden = [](std::function<void(Rundgang&)> davor) {
        // Disconnects first, because the connect button belongs to the sheet's disconnected state.
        // `davor` runs just before the last click, so what it arms or holds meets the sign-in and
        // not the disconnect.
        return blattOeffnen(QStringLiteral("immoscout24"), [davor](Rundgang& r) {
            if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("is24Trennen")); })) return;
            r.klicken(QStringLiteral("is24Trennen"));
            if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("trennen")); })) return;
            r.klicken(QStringLiteral("trennen"));
            // The introduction can show before the button may be pressed, and a click on a
            // disabled button does nothing, so the wait asks for both.
            if (!r.bisDahin([&r] {
                    auto* k = r.finden<QAbstractButton>(QStringLiteral("is24VerbindenKnopf"));
                    return r.sichtbar(QStringLiteral("is24Einfuehrung")) && k && k->isVisible() && k->isEnabled();
                }))
                return;
            if (davor) davor(r);
            r.klicken(QStringLiteral("is24VerbindenKnopf"));
        });
    };
    // The sign-in at work: the demo's answer held open on the tour's clock, the button saying so
    // with its spinner.
    s.append({.name = QStringLiteral("portale-is24-verbindet"),
              .zustand = QStringLiteral("wird verbunden"),
              .start = {.eigen = true},
              .hin = verbinden([](Rundgang& r) {
                  r.app().naechsterAufrufZoegert(QStringLiteral("is24Anmelden"));
                  // The clock is held from the length of that hesitation on. Using the same
                  // constant for both keeps the sign-in's answer open, while shorter waits such as
                  // the spinner's delay still run out.
                  r.uhr().haltenAb(AppZugang::zoegern);
              }),
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("is24VerbindenKnopf"));
                      // The spinner shows some time after the click, when `hin` has already
                      // returned, so the scrolling below is done in `bereit` and only once the
                      // button is fully at work.
                      if (!k || !k->isVisible() || !k->zustand().laeuft() || !k->kreiselSichtbar()) return false;
                      if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("is24Rolle")))
                          rolle->ensureWidgetVisible(k);
                      return true;
                  },
              .weg = schliessen});
    // The demo's web sign-in comes back at once with its token, so the result's banner follows
    // the press.
    s.append({.name = QStringLiteral("portale-is24-anmeldung"),
              .zustand = QStringLiteral("Anmeldung zurück"),
              .start = {.eigen = true},
              .hin =
                  [verbinden](Rundgang& r) {
                      // The empty function means that nothing is armed or held before the press,
                      // so the sign-in runs through and its result can be waited for here.
                      verbinden({})(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("is24Ergebnis")); }))
                          if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("is24Rolle")))
                              rolle->ensureWidgetVisible(r.finden(QStringLiteral("is24Ergebnis")));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("is24Ergebnis")); },
              .weg = schliessen});
    return s;
}
