// The sign-in's steps: the form and its failures, the code, the forgotten password.
#include "Rundgang.h"

#include "SchritteHilfen.h"

#include "RundgangUhr.h"
#include "bereiche/anmeldung/CodeAnsicht.h"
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

// The steps vary three things: the data the application starts with, the password typed, and the
// moment the clock is held. "falsch" leads to the error sentence, "geheim" on to the code. Helpers
// such as da, textDa and knopfZeigt return a check that is later called with the tour.
QList<Schritt> anmeldungSchritte() {
    using namespace schritte;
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
                      // Held before the form is sent, so the answer cannot arrive and the button
                      // keeps its working label. In the reverse order the sign-in might be over
                      // before the clock stops.
                      r.uhr().halten(true);
                      anmeldungAusfuellen(r, QStringLiteral("geheim"));
                  },
              .bereit = knopfZeigt(QStringLiteral("anmeldungKnopf"), QStringLiteral("Wird angemeldet"))});
    // The password is the one that otherwise leads to the code; the failure comes from the start
    // data, which let the call "anmelden" fail.
    s.append({.name = QStringLiteral("anmeldung-keinnetz"),
              .zustand = QStringLiteral("keine Verbindung"),
              .start = {.sitzung = Start::Sitzung::abgemeldet, .daten = {.scheitert = QStringLiteral("anmelden")}},
              .hin = [](Rundgang& r) { anmeldungAusfuellen(r, QStringLiteral("geheim")); },
              .bereit =
                  [](Rundgang& r) {
                      // The sentence alone would not tell this state from a wrong password, which
                      // uses the same label; the button's "Erneut versuchen" has to be there as
                      // well.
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
    // Three of six digits typed: nothing checked yet.
    s.append({.name = QStringLiteral("code-teilweise"),
              .zustand = QStringLiteral("teilweise eingegeben"),
              .start = abgemeldet,
              .hin =
                  [](Rundgang& r) {
                      anmeldungAusfuellen(r, QStringLiteral("geheim"));
                      // The code field appears after the sign-in has been answered. Key presses
                      // need the widget itself, so the step gives up here if the field does not
                      // come.
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("codeFeld")); })) return;
                      QTest::keyClicks(r.finden(QStringLiteral("codeFeld")), QStringLiteral("123"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Compares the field's own code with the three digits and also requires that
                      // no check is showing, so an early start of the check would not pass as
                      // ready.
                      auto* feld = r.finden<CodeFeld>(QStringLiteral("codeFeld"));
                      return feld && feld->code() == u"123" && !r.sichtbar(QStringLiteral("codePruefung"));
                  }});
    s.append({.name = QStringLiteral("code-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = abgemeldet,
              .hin =
                  [](Rundgang& r) {
                      anmeldungAusfuellen(r, QStringLiteral("geheim"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("codeFeld")); })) return;
                      // Nothing is pressed after typing: the sixth digit sets off the check by
                      // itself, and this code is refused.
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
                      // Between the wait and the digits is the one place for this. Held earlier,
                      // the sign-in would not be answered and the field would not appear; held
                      // later, the check could already be finished.
                      r.uhr().halten(true);
                      QTest::keyClicks(r.finden(QStringLiteral("codeFeld")), QStringLiteral("123456"));
                  },
              .bereit = da(QStringLiteral("codePruefung"))});
    s.append({.name = QStringLiteral("anmeldung-vergessen"),
              .zustand = QStringLiteral("offen"),
              .start = abgemeldet,
              .hin =
                  [](Rundgang& r) {
                      // The address is typed into the sign-in form before the link is pressed, so
                      // the field there is not empty when the forgotten-password form opens.
                      r.tippen(QStringLiteral("anmeldungEmail"), QStringLiteral("anna@example.org"));
                      r.klicken(QStringLiteral("passwortVergessen"));
                  },
              .bereit = da(QStringLiteral("vergessenEmail"))});
    // Shared by the sending, sent and failed steps, which differ in clock or start data. Those
    // that wrap it capture it by value, because the steps run after this function has returned and
    // a reference would dangle. If the send button does not show up, nothing is sent.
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
                      // Stops the clock before the form is even opened; opening it does not need
                      // the clock, sending does.
                      r.uhr().halten(true);
                      vergessenSenden(r);
                  },
              .bereit = knopfZeigt(QStringLiteral("vergessenKnopf"), QStringLiteral("Wird gesendet"))});
    s.append({.name = QStringLiteral("anmeldung-vergessen-gesendet"),
              .zustand = QStringLiteral("gesendet"),
              .start = abgemeldet,
              .hin =
                  [vergessenSenden](Rundgang& r) {
                      // Holds waits from one second on and lets shorter ones pass. A full stop as
                      // in the sending step would leave the button at "Wird gesendet", and it
                      // could not reach "Gesendet".
                      r.uhr().haltenAb(std::chrono::milliseconds(1000));
                      vergessenSenden(r);
                  },
              .bereit = knopfZeigt(QStringLiteral("vergessenKnopf"), QStringLiteral("Gesendet"))});
    // The refusal is part of the start data, so the shared sequence serves here unchanged.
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
                      // Set before the form is sent, since it applies to the next such call. The
                      // address is left out on purpose, unlike in the shared sequence, so form and
                      // answer agree.
                      r.app().naechsterAufrufUnvollstaendig(QStringLiteral("passwortZuruecksetzen"));
                      r.klicken(QStringLiteral("passwortVergessen"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("vergessenKnopf")); }))
                          r.klicken(QStringLiteral("vergessenKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("vergessenMeldung"));
                      // The full sentence is compared, because any other message would appear in
                      // the same label. Whoever rewords the sentence has to change it here too, or
                      // the step never becomes ready.
                      return l && l->isVisible() && l->text() == QStringLiteral("Bitte gib E-Mail und Passwort ein.");
                  }});
    return s;
}
