// The legal texts and the withdrawal form reached from the sign-in, with their errors and receipts.
#include "Rundgang.h"

#include "SchritteHilfen.h"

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

// Builds the steps for the legal texts and the withdrawal form, each of them starting signed out.
// A step names its state, a start, an action that brings the window there and a check that tells
// when it has arrived. The actions go through the visible links, fields and buttons by object
// name, so a renamed widget leaves its step waiting for something that never shows. The withdrawal
// steps share one opener and differ in what is typed and in how the sending is held, failed or
// left unconfirmed.
QList<Schritt> rechtlichesSchritte() {
    using namespace schritte;
    QList<Schritt> s;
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
                      // The order matters: this link leads to the page of the legal texts, and the
                      // imprint's row is chosen from there.
                      r.klicken(QStringLiteral("rechtlichesLink"));
                      r.klicken(QStringLiteral("rechtstext_impressum"));
                  },
              .bereit = da(QStringLiteral("rechtstextAnsicht"))});
    // Captures nothing, so the steps below can hold it by copy. A capture by reference would
    // dangle, because their actions run after this function has returned and its locals are gone.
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
                      // The name stays empty and the address stops after the "@". The check below
                      // waits for the name's sentence only.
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
                      // The name is set in one go instead of being typed. QLineEdit::setText emits
                      // textChanged but not textEdited, so the latter is emitted by hand for a
                      // form that listens to real edits only.
                      if (auto* name = r.finden<QLineEdit>(QStringLiteral("widerrufName"))) {
                          name->setFocus();
                          name->setText(QString(121, QLatin1Char('a')));
                          emit name->textEdited(name->text());
                      }
                      r.tippen(QStringLiteral("widerrufEmail"), QStringLiteral("anna@example.org"));
                      // "Objekt 7 " has 9 characters with its trailing space, so 112 repeats make
                      // 1008. The address above is a valid one, which leaves name and contract as
                      // the two fields to complain.
                      if (auto* vertrag = r.finden<QPlainTextEdit>(QStringLiteral("widerrufVertrag")))
                          vertrag->setPlainText(QStringLiteral("Objekt 7 ").repeated(112));
                      r.klicken(QStringLiteral("widerrufKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // textDa returns a check, which is called here at once with r. Both
                      // sentences must stand; one alone keeps the step waiting.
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
                      // Held before the click, so that the sending cannot finish and the button
                      // keeps its "Wird übermittelt". Held after it, the answer could already have
                      // replaced that text.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("widerrufKnopf"));
                  },
              .bereit = knopfZeigt(QStringLiteral("widerrufKnopf"), QStringLiteral("Wird übermittelt"))});
    // The failure is part of the start's data here and not set by the action. The fields are
    // filled correctly, so the form gets past its own checks and fails at the sending, which the
    // button shows by offering another try.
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
                      // Set before the form is sent, because the receipt depends on it. The check
                      // is the same as for the ordinary receipt, so this switch alone makes the
                      // two states differ.
                      r.app().widerrufUnbestaetigt(true);
                      widerrufOeffnen(r);
                      r.tippen(QStringLiteral("widerrufName"), QStringLiteral("Anna Muster"));
                      r.tippen(QStringLiteral("widerrufEmail"), QStringLiteral("anna@example.org"));
                      r.klicken(QStringLiteral("widerrufKnopf"));
                  },
              .bereit = textDa(QStringLiteral("belegVorgang"))});
    return s;
}
