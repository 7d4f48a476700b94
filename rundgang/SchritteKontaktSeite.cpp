// A contact's page in the screen tour (loaded, loading, not found, the mails failing; the
// follow-up card without a follow-up, with a later one, working and failed; the delete question;
// without e-mail, without linked listings, with an empty thread, with a past appointment), the
// contact's mail sheet (sending, failed, sent but not recorded) and the contact form (new,
// editing, a failed check, saving).
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/anfragen/AnfrageDetailModell.h"
#include "modell/ModellBesitz.h"
#include "bereiche/anfragen/MailBlatt.h"
#include "bereiche/anfragen/MailBlattModell.h"
#include "daten/AnfragenDaten.h"
#include "demo/DemoKontakte.h"
#include "fenster/KopfKnoepfe.h"
#include "kern/Aufgaben.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <memory>

namespace {

// The area's name as bereich() takes it. Both listeDa and the loading step use it, since the
// latter has to enter the area without waiting for any rows.
const QString kontakte = QStringLiteral("kontakte");

// Enters the contacts area and waits until its list is filled. The result is that of the wait, so
// a caller that gets false stops there instead of acting on a list without rows.
bool listeDa(Rundgang& r) {
    r.bereich(kontakte);
    // More than 6 means that seven rows is the first count that passes; an empty or half-filled
    // list keeps the wait going.
    return r.bisDahin([&r] { return r.zeilen(QStringLiteral("kontaktZeilen")) > 6; });
}

// The first sample contact (it has a mail) with its sections loaded.
bool seiteDa(Rundgang& r) {
    // An enabled link button is one of the signs that loading is over, so its mere presence is not
    // enough. The two placeholders are asked for with finden and not with sichtbar: as long as
    // either still exists, the page counts as loading. Which contact is open is not looked at, so
    // the same check serves contacts 1, 2, 3, 5, 7 and 8.
    auto* k = r.finden<QAbstractButton>(QStringLiteral("verknuepfen"));
    return r.sichtbar(QStringLiteral("kontaktName")) && k && k->isEnabled() &&
           !r.finden(QStringLiteral("terminPlatzhalter")) && !r.finden(QStringLiteral("blasePlatzhalter"));
}

// Opens sample contact `nummer` and waits until seiteDa holds; false if either the list or the
// page did not get there. Most steps with a loaded page begin here. A hin may drop the result when
// its bereit asks for the same state again.
bool seiteZeigen(Rundgang& r, int nummer = 1) {
    if (!listeDa(r)) return false;
    // The steps below also pass two special numbers straight to this call: 0 leaves no contact
    // chosen, and 999 stands for a contact that is not found.
    r.app().kontaktWaehlen(nummer);
    return r.bisDahin([&r] { return seiteDa(r); });
}

// Scrolls the page so that the widget `name` stands near its top; true once it stands there
// (a `bereit` asks again until the page's layout has settled).
bool hinRollen(Rundgang& r, const QString& name) {
    // A page that is not built yet, or a target that is hidden, gives false, which a bereit takes
    // as "ask again". The target has to lie inside the scroll area's content widget, because mapTo
    // works only towards an ancestor.
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("kontaktRolle"));
    auto* ziel = r.finden(name);
    if (!rolle || !ziel || !ziel->isVisible()) return false;
    QScrollBar* leiste = rolle->verticalScrollBar();
    // The position is measured within the content, so it does not change with scrolling. The cap
    // at the bar's maximum matters for targets near the end: with a target at 500 and a maximum of
    // 300, the wish is 484 but the bar can reach only 300. Without the cap the value would never
    // equal the wish and the check would never become true.
    const int oben = std::min(ziel->mapTo(rolle->widget(), QPoint(0, 0)).y() - 16, leiste->maximum());
    if (leiste->value() == oben) return true;
    // After moving the bar the answer is still false. The next call measures again, and only if
    // the target has not shifted in the meantime does the comparison above hold.
    leiste->setValue(oben);
    return false;
}

// The linked listings' rows on screen.
int sichtbareObjekte(Rundgang& r) {
    // No section on the page counts as no rows, so callers can compare the number without a check
    // of their own.
    auto* abschnitt = r.finden(QStringLiteral("kontaktObjekte"));
    if (!abschnitt) return 0;
    int n = 0;
    // Hidden rows stay out of the count: isVisible() adds 1 or 0. This lets the steps notice a row
    // leaving or returning even if its widget still exists.
    for (QWidget* w : abschnitt->findChildren<QWidget*>(QStringLiteral("objektZeile"))) n += w->isVisible();
    return n;
}

// The dialog must both exist and be shown, since a closed dialog can still be found by its name.
bool blattOffen(Rundgang& r, const QString& name) {
    auto* d = r.finden<QDialog>(name);
    return d && d->isVisible();
}

// The first contact's mail sheet with a subject and a text written.
bool mailGeschrieben(Rundgang& r) {
    // Leaves the sheet open, filled in and unsent; the steps press "Senden" themselves, so that
    // they can stop the clock before it. False means that the page or the sheet did not open.
    if (!seiteZeigen(r)) return false;
    // A single call just moves the bar towards the mail card. Its result is not needed, because
    // nothing here depends on the exact position.
    hinRollen(r, QStringLiteral("kontaktKorrespondenz"));
    r.klicken(QStringLiteral("mailSchreiben"));
    // The fields belong to the sheet, so typing has to wait until it is open.
    if (!r.bisDahin([&r] { return blattOffen(r, QStringLiteral("mailBlatt")); })) return false;
    r.tippen(QStringLiteral("mailBetreff"), QStringLiteral("Unterlagen zum Haus in Kempten"));
    if (auto* text = r.finden<QPlainTextEdit>(QStringLiteral("mailText")))
        text->setPlainText(QStringLiteral("Guten Tag,\n\nanbei wie besprochen der Grundriss und die Nebenkosten."));
    return true;
}

// Ends the sheet through done() directly, without a button and without reject(). With no sheet
// found it does nothing, so it can serve as the weg of a step that never got its sheet open.
// done() also deletes a dialog that has WA_DeleteOnClose set, as the sheet of the unrecorded mail
// does.
void mailZu(Rundgang& r) {
    if (auto* d = r.finden<QDialog>(QStringLiteral("mailBlatt"))) d->done(QDialog::Rejected);
}

// Sends every mail and answers that it was not recorded in the thread (the demo always records).
class MailOhneVerlauf final : public AnfragenDaten {
public:
    // Apart from mailSenden the methods are stubs that give back nothing, an empty list or a
    // default value. None of them awaits anything or looks at its Abbruch, so there is no point at
    // which one could hang or be cancelled.
    QCoro::Task<QList<Anfrage>> anfragenLaden(Abbruch) override { co_return {}; }
    QCoro::Task<void> gelesenMarkieren(QUuid, Abbruch) override { co_return; }
    QCoro::Task<void> standSetzen(QUuid, Anfrage::Stand, Abbruch) override { co_return; }
    QCoro::Task<void> zuweisen(QUuid, std::optional<QUuid>, Abbruch) override { co_return; }
    QCoro::Task<void> loeschen(QUuid, Abbruch) override { co_return; }
    QCoro::Task<Kontakt> alsKontaktUebernehmen(QUuid, Abbruch) override { co_return Kontakt{}; }
    QCoro::Task<QList<Makler>> maklerLaden(Abbruch) override { co_return {}; }
    QCoro::Task<QList<Nachricht>> mailsLaden(MailZiel, Abbruch) override { co_return {}; }
    // Ignores the recipient and the draft and returns normally, with a sentence in the result
    // instead of an exception. That is the difference between the two outcomes in the tour: this
    // result leads to mailWarnung, a failed send to mailMeldung.
    QCoro::Task<MailErgebnis> mailSenden(MailZiel, MailEntwurf, Abbruch) override {
        co_return MailErgebnis{QStringLiteral("Der Verlauf ist gerade nicht erreichbar.")};
    }
};

// The new and the edit form share one object name, so the window title tells them apart. Without
// it, a form left open for editing would pass for a new one.
bool formularDa(Rundgang& r, const QString& titel) {
    auto* f = r.finden<QDialog>(QStringLiteral("kontaktFormular"));
    return f && f->isVisible() && f->windowTitle() == titel;
}

// Presses the form's cancel button only while the form is on screen, so it can be the weg of a
// step whose form did not open.
void formularZu(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("kontaktFormular"))) r.klicken(QStringLiteral("kontaktAbbrechen"));
}

// Used both as a whole hin and as the beginning of others. The result of the wait is dropped,
// because the bereit of those steps asks for the form again.
void neuesFormular(Rundgang& r) {
    if (!listeDa(r)) return;
    r.klicken(QStringLiteral("neuerKontakt"));
    r.bisDahin([&r] { return formularDa(r, QStringLiteral("Neuer Kontakt")); });
}

}  // namespace

// Builds the steps in the order in which they are walked. hin brings the application into the
// state, bereit is asked repeatedly until the state stands, and weg takes it back for the next
// step. A step with jeGroesse is reached again at the second size, so its hin has to cope with
// finding its own state already there. Where start names a failing call, the step gets a fresh
// application, and its changes stay out of the later ones.
QList<Schritt> kontaktSeiteSchritte() {
    QList<Schritt> s;
    // There is no weg, so contact 1 is still open when the following step asks for it again.
    s.append({.name = QStringLiteral("kontaktseite"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { seiteZeigen(r); },
              .bereit = seiteDa});
    // Scrolls only after seiteZeigen has waited, since the height of the page depends on the
    // sections that have loaded by then.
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
                      // The clock is held from the start, so this step does not use listeDa, which
                      // would wait for rows. The area and the contact are chosen directly, and the
                      // loading sign is the state to be shown.
                      r.bereich(kontakte);
                      r.app().kontaktWaehlen(1);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontaktLaedt")); }});
    // The contact is there, its listings, appointments and mails still load: their placeholders.
    s.append({.name = QStringLiteral("kontaktseite-abschnitte-laden"),
              .zustand = QStringLiteral("Abschnitte laden"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // The list has to be complete before any call is delayed and the clock is
                      // held; afterwards only the contact itself should still arrive.
                      if (!listeDa(r)) return;
                      // The three section calls are marked by name before the contact is chosen,
                      // because choosing it sets off the loading. The contact's own call is not
                      // among them, so its name appears while the sections remain at their
                      // placeholders.
                      for (const QString& aufruf : {QStringLiteral("verknuepfteObjekte"),
                                                    QStringLiteral("termineZumKontakt"), QStringLiteral("mailsLaden")})
                          r.app().naechsterAufrufZoegert(aufruf);
                      // The limit is the same constant that the delay is named after, so the clock
                      // comes to stand before the delayed answers are due.
                      r.uhr().haltenAb(AppZugang::zoegern);
                      r.app().kontaktWaehlen(1);
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The scrolling stands last in the chain: && does not reach it until the
                      // name and the placeholders are visible, so the page is not moved while it
                      // is still being built. The other checks that end in hinRollen rely on the
                      // same order.
                      return r.sichtbar(QStringLiteral("kontaktName")) &&
                             r.sichtbar(QStringLiteral("objektPlatzhalter")) &&
                             r.sichtbar(QStringLiteral("terminPlatzhalter")) &&
                             hinRollen(r, QStringLiteral("kontaktObjekte"));
                  }});
    // Loosening a link fails: the row comes back with the sentence below the listings.
    s.append({.name = QStringLiteral("kontaktseite-verknuepfung-fehler"),
              .zustand = QStringLiteral("Verknüpfung Fehler"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // Waits for a visible row as well, because the action to be triggered
                      // belongs to a row.
                      if (!seiteZeigen(r) || !r.bisDahin([&r] { return sichtbareObjekte(r) > 0; })) return;
                      QWidget* abschnitt = r.finden(QStringLiteral("kontaktObjekte"));
                      QWidget* zeile =
                          abschnitt ? abschnitt->findChild<QWidget*>(QStringLiteral("objektZeile")) : nullptr;
                      // The row carries the action as a child, so it can be triggered without
                      // opening the context menu.
                      auto* loesen = zeile ? zeile->findChild<QAction*>(QStringLiteral("verknuepfungLoesen")) : nullptr;
                      if (!loesen) return;
                      // Arranged right before the trigger, so that the failure hits this very call
                      // and the page has loaded normally.
                      r.app().naechsterAufrufScheitert(QStringLiteral("verknuepfungLoesen"));
                      loesen->trigger();
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The message alone is not enough: the row must be back too, otherwise the
                      // picture would show the moment between the removal and its return.
                      return r.sichtbar(QStringLiteral("objektMeldung")) && sichtbareObjekte(r) > 0 &&
                             hinRollen(r, QStringLiteral("kontaktObjekte"));
                  }});
    // The change history opened, scrolled through the page's own scroll area until its card stands
    // whole in view and the page stood still.
    s.append({.name = QStringLiteral("kontaktseite-verlauf"),
              .zustand = QStringLiteral("Verlauf offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!seiteZeigen(r)) return;
                      QWidget* karte = r.finden(QStringLiteral("kontaktVerlauf"));
                      if (!karte) return;
                      // Reached again at the second size: the card is open already then.
                      for (const QString& inhalt : {QStringLiteral("verlaufZeile0"), QStringLiteral("verlaufLeer"),
                                                    QStringLiteral("verlaufPlatzhalter")})
                          if (auto* w = karte->findChild<QWidget*>(inhalt); w && w->isVisible()) return;
                      // Reached only if none of the three contents is visible. A click on the head
                      // of a card that is already open would close it again.
                      if (auto* kopf = karte->findChild<QAbstractButton*>(QStringLiteral("verlaufKopf"))) kopf->click();
                  },
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      // Stillstand has to remember the last value between the checks. The shared
                      // pointer keeps that memory in one place, however often the lambda is
                      // copied, and lets the const call operator change it.
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("kontaktRolle"));
                      QWidget* karte = r.finden(QStringLiteral("kontaktVerlauf"));
                      if (!rolle || !karte || !karte->isVisible()) return false;
                      bool inhalt = false;
                      // The placeholder is left out here, unlike in hin: it shows that the card is
                      // open, but not that its content has arrived. An empty history counts as
                      // arrived.
                      for (const QString& name : {QStringLiteral("verlaufZeile0"), QStringLiteral("verlaufLeer")})
                          if (auto* w = karte->findChild<QWidget*>(name); w && w->isVisible()) inhalt = true;
                      if (!inhalt) return false;
                      // Repeated at each check, because the card grows as its rows come in and its
                      // lower edge could slip out of view again.
                      rolle->ensureWidgetVisible(karte, 0, 16);
                      // Packs scroll position and card height into one number, so that a change in
                      // either counts as movement. A position of 320 and a height of 450 give
                      // 3200450; one pixel more of height gives 3200451, one of scrolling 3210450.
                      // The two parts stay apart as long as the card is lower than 10000 pixels.
                      return stand->nach(rolle->verticalScrollBar()->value() * 10000 + karte->height());
                  },
              .jeGroesse = true,
              .weg = [](Rundgang& r) { r.app().kontaktWaehlen(0); }});
    // The guide open beside a contact: at 960 the contact takes the list's place with "Zurück"
    // above it, at 1280 list and contact stand side by side.
    s.append({.name = QStringLiteral("kontaktseite-mit-guide"),
              .zustand = QStringLiteral("Guide offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!seiteZeigen(r)) return;
                      // The same button opens and closes the guide, so it is pressed only when the
                      // guide is not there; weg asks the opposite question before pressing it.
                      if (!r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Exactly one of the two may be visible. At 960 that is the way back (false
                      // != true), at 1280 the list column (true != false). Both or neither means
                      // that the layout is still changing over, and the check waits.
                      return seiteDa(r) && r.sichtbar(QStringLiteral("guide")) &&
                             r.sichtbar(QStringLiteral("kontaktListenSpalte")) !=
                                 r.sichtbar(QStringLiteral("kontaktZurListe"));
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
                      r.app().kontaktWaehlen(0);
                  }});
    // The guide open with no contact chosen: the bell, guide and account buttons stand in the
    // list's toolbar row where the list is alone (folded into "…" at 960), beside "Kein Kontakt
    // gewählt" where there is room for it.
    s.append({.name = QStringLiteral("kontakte-mit-guide"),
              .zustand = QStringLiteral("Guide offen, kein Kontakt"),
              .hin =
                  [](Rundgang& r) {
                      if (!listeDa(r)) return;
                      // An earlier step may have left a contact open, and this state needs none.
                      r.app().kontaktWaehlen(0);
                      if (!r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The shared buttons in the row, or folded into the list's "…" where it is short.
                      auto* knoepfe = r.finden<KopfKnoepfe>(QStringLiteral("kopfKnoepfe"));
                      // Two layouts are accepted: the buttons visible in the row, or folded with
                      // the "…" button visible in their stead. The folded flag alone does not
                      // suffice, as the "…" might not be on screen yet.
                      return r.sichtbar(QStringLiteral("guide")) && r.sichtbar(QStringLiteral("kontaktListenSpalte")) &&
                             knoepfe &&
                             (knoepfe->isVisible() || (knoepfe->eng() && r.sichtbar(QStringLiteral("mehr"))));
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
                  }});
    // The list's "…" beside the guide: at 960 it holds the folded bell, guide and account after a
    // divider, each with its button's symbol.
    s.append({.name = QStringLiteral("kontakte-mit-guide-mehr"),
              .zustand = QStringLiteral("Guide offen, Menü offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!listeDa(r)) return;
                      r.app().kontaktWaehlen(0);
                      if (!r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
                      // The order matters: the open guide makes the row short, the short row folds
                      // its buttons, and only then does the menu have its full content. Opened
                      // earlier, it would be shown without the folded entries.
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("guide")); })) return;
                      // Folded where the row is short: the list's "…" has taken them over first.
                      r.bisDahin([&r] {
                          auto* k = r.finden<KopfKnoepfe>(QStringLiteral("kopfKnoepfe"));
                          // Either answer ends the wait, because at the wider size the buttons
                          // simply stay visible and never fold.
                          return k && (k->isVisible() || k->eng());
                      });
                      r.menueOeffnen(QStringLiteral("mehr"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // At its button once the row has settled (the folding moves the button).
                      auto* k = r.finden<QToolButton>(QStringLiteral("mehr"));
                      return r.sichtbar(QStringLiteral("guide")) && r.menueAmKnopf(k);
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // The menu goes first, because closing the guide can widen the row and move
                      // the button the menu hangs from. A button that has no menu is passed over.
                      if (auto* k = r.finden<QToolButton>(QStringLiteral("mehr")); k && k->menu()) k->menu()->hide();
                      if (r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
                  }});
    s.append({.name = QStringLiteral("kontaktseite-fehlt"),
              .zustand = QStringLiteral("nicht gefunden"),
              .hin =
                  [](Rundgang& r) {
                      // Waiting for the list first makes sure that "not found" is shown beside a
                      // loaded list and not during loading.
                      if (listeDa(r)) r.app().kontaktWaehlen(999);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontaktFehlt")); },
              .weg = [](Rundgang& r) { r.app().kontaktWaehlen(0); }});
    s.append({.name = QStringLiteral("kontaktseite-mails-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("mailsLaden")}},
              .hin =
                  [](Rundgang& r) {
                      // Does not go through seiteZeigen: the mails fail here, so the step waits
                      // for the error itself and not for a fully loaded page. Scrolling comes
                      // after it, when the card has its final content.
                      if (!listeDa(r)) return;
                      r.app().kontaktWaehlen(1);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("korrespondenzFehler")); }))
                          r.rollen(QStringLiteral("kontaktRolle"), 1.0);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("korrespondenzFehler")); }});
    // Contact 7 stands for the case without an address. weg closes it, so that the next step
    // starts without a choice.
    s.append({.name = QStringLiteral("kontaktseite-ohne-email"),
              .zustand = QStringLiteral("ohne E-Mail, ohne Wiedervorlage"),
              .hin = [](Rundgang& r) { seiteZeigen(r, 7); },
              .bereit = seiteDa,
              .weg = [](Rundgang& r) { r.app().kontaktWaehlen(0); }});
    // The same contact's mail card: no write button, its footer names the missing address.
    s.append({.name = QStringLiteral("kontaktseite-ohne-email-mails"),
              .zustand = QStringLiteral("ohne E-Mail, Mails"),
              .hin = [](Rundgang& r) { seiteZeigen(r, 7); },
              .bereit =
                  [](Rundgang& r) {
                      auto* karte = r.finden(QStringLiteral("kontaktKorrespondenz"));
                      // An absent write button proves nothing by itself, since it is absent while
                      // the card is still being built too. Together with seiteDa and the note in
                      // the footer it means that the card is complete and offers no writing.
                      return seiteDa(r) && karte && !karte->findChild<QWidget*>(QStringLiteral("mailSchreiben")) &&
                             karte->findChild<QWidget*>(QStringLiteral("korrespondenzHinweis")) &&
                             hinRollen(r, QStringLiteral("kontaktKorrespondenz"));
                  },
              .jeGroesse = true,
              .weg = [](Rundgang& r) { r.app().kontaktWaehlen(0); }});
    // seiteDa alone would hold for any contact; the visible day of the follow-up is what marks
    // this state.
    s.append({.name = QStringLiteral("kontaktseite-wiedervorlage-spaeter"),
              .zustand = QStringLiteral("Wiedervorlage in 3 Tagen"),
              .hin = [](Rundgang& r) { seiteZeigen(r, 2); },
              .bereit = [](Rundgang& r) { return seiteDa(r) && r.sichtbar(QStringLiteral("wiedervorlageTag")); },
              .weg = [](Rundgang& r) { r.app().kontaktWaehlen(0); }});
    // Held, the change never answers; a fresh application, so no later step sees it done.
    s.append({.name = QStringLiteral("kontaktseite-wiedervorlage-laeuft"),
              .zustand = QStringLiteral("läuft"),
              .start = {.daten = {.scheitert = QStringLiteral("kontaktAendern")}},
              .hin =
                  [](Rundgang& r) {
                      if (!seiteZeigen(r)) return;
                      // Held between loading and clicking: earlier, the page would not finish
                      // loading; later, the answer could arrive before the spinner has been seen.
                      // Since the call is set to fail as well, the follow-up is not marked as done
                      // even if the clock runs on.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("wiedervorlageErledigt"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("wiedervorlageLaeuft")); }});
    s.append({.name = QStringLiteral("kontaktseite-wiedervorlage-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("kontaktAendern")}},
              .hin =
                  [](Rundgang& r) {
                      // The same failing call as in the step before, but with the clock running,
                      // so the answer comes and its message replaces the spinner.
                      if (seiteZeigen(r)) r.klicken(QStringLiteral("wiedervorlageErledigt"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontaktMeldung")); }});
    s.append({.name = QStringLiteral("kontaktseite-loeschen"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      // Only the question is opened. No step confirms it, and contact 1 is still
                      // needed by the mail and form steps further down.
                      if (seiteZeigen(r)) r.klicken(QStringLiteral("kontaktLoeschen"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontaktLoeschenFrage")); }});
    s.append({.name = QStringLiteral("kontaktseite-mails-leer"),
              .zustand = QStringLiteral("keine Mails"),
              .hin =
                  [](Rundgang& r) {
                      // Contact 3 has the empty thread. The page is scrolled only once it has
                      // loaded, and bereit then looks for the card's empty state.
                      if (seiteZeigen(r, 3)) r.rollen(QStringLiteral("kontaktRolle"), 1.0);
                  },
              .bereit = [](Rundgang& r) { return seiteDa(r) && r.sichtbar(QStringLiteral("korrespondenzLeer")); },
              .weg = [](Rundgang& r) { r.app().kontaktWaehlen(0); }});
    // The sample contact's default links, taken away one by one.
    s.append({.name = QStringLiteral("kontaktseite-ohne-objekte"),
              .zustand = QStringLiteral("keine Objekte"),
              .hin =
                  [](Rundgang& r) {
                      // If the links are already gone, no row appears, the wait gives false and
                      // the step leaves the empty state as it is.
                      if (!seiteZeigen(r, 8) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("objektZeile")); }))
                          return;
                      // Each row's "Verknüpfung lösen" (its context menu's action), one after the other.
                      for (int n = sichtbareObjekte(r); n > 0; --n) {
                          // Looked up anew in each round, because the row of the previous round
                          // has been removed and its pointer must not be used again.
                          QWidget* zeile = r.finden(QStringLiteral("objektZeile"));
                          QAction* loesen =
                              zeile ? zeile->findChild<QAction*>(QStringLiteral("verknuepfungLoesen")) : nullptr;
                          if (!loesen) break;
                          loesen->trigger();
                          r.bisDahin([&r, n] { return sichtbareObjekte(r) < n && seiteDa(r); });
                      }
                  },
              .bereit =
                  [](Rundgang& r) {
                      return seiteDa(r) && r.sichtbar(QStringLiteral("objekteLeer")) &&
                             hinRollen(r, QStringLiteral("kontaktObjekte"));
                  },
              .jeGroesse = true,
              .weg = [](Rundgang& r) { r.app().kontaktWaehlen(0); }});
    s.append({.name = QStringLiteral("kontaktseite-termine-vergangen"),
              .zustand = QStringLiteral("vergangener Termin"),
              .hin =
                  [](Rundgang& r) {
                      if (!listeDa(r)) return;
                      // The appointment is added before the page opens, so that the page already
                      // finds it when it loads its appointments.
                      r.app().vergangenerTermin(5);
                      seiteZeigen(r, 5);
                  },
              .bereit =
                  [](Rundgang& r) {
                      return seiteDa(r) && r.sichtbar(QStringLiteral("terminZeile")) &&
                             hinRollen(r, QStringLiteral("kontaktTermine"));
                  },
              .jeGroesse = true,
              .weg = [](Rundgang& r) { r.app().kontaktWaehlen(0); }});
    // The mail sheet as the contact's page opens it: its address filled in, "Senden" dimmed
    // until there is a text.
    s.append({.name = QStringLiteral("kontakt-mail"),
              .zustand = QStringLiteral("vorbelegt"),
              .hin =
                  [](Rundgang& r) {
                      if (!seiteZeigen(r)) return;
                      hinRollen(r, QStringLiteral("kontaktKorrespondenz"));
                      r.klicken(QStringLiteral("mailSchreiben"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The dimmed button is part of the state: a sheet that is open but could
                      // already send does not count.
                      auto* senden = r.finden<QAbstractButton>(QStringLiteral("mailSenden"));
                      return blattOffen(r, QStringLiteral("mailBlatt")) && senden && !senden->isEnabled();
                  },
              .weg = mailZu});
    // Held, the mail never leaves: the sheet's spinner in the send button's place (a fresh
    // application whose send fails later, so that no later step sees the mail).
    s.append({.name = QStringLiteral("kontakt-mail-sendet"),
              .zustand = QStringLiteral("sendet"),
              .start = {.daten = {.scheitert = QStringLiteral("mailSenden")}},
              .hin =
                  [](Rundgang& r) {
                      if (!mailGeschrieben(r)) return;
                      // Stopped only after the sheet is written, because opening the page and the
                      // sheet involves waiting for answers. From here on the send stays open and
                      // the spinner remains.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("mailSenden"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("mailSendet")); },
              .weg = mailZu});
    s.append({.name = QStringLiteral("kontakt-mail-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("mailSenden")}},
              .hin =
                  [](Rundgang& r) {
                      // Without holding the clock, the failure arrives and the sheet stays open
                      // with its message.
                      if (mailGeschrieben(r)) r.klicken(QStringLiteral("mailSenden"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("mailMeldung")); },
              .weg = mailZu});
    // The demo always records a sent mail: this sheet sends through a source that does not.
    s.append({.name = QStringLiteral("kontakt-mail-nicht-gespeichert"),
              .zustand = QStringLiteral("gesendet, nicht gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      // The model gets both objects by reference and goes on working after this
                      // function has returned, so they must outlive it. As statics they do, and a
                      // repeated run uses them again; the source has no fields that could carry
                      // anything over.
                      static MailOhneVerlauf daten;
                      static AufgabenBereich aktionen;
                      // Address, name, subject and text are all given here, so the sheet can send
                      // without anything being typed.
                      MailAuftrag auftrag{MailZiel::kontakt(DemoKontakte::kennung(1)),
                                          QStringLiteral("familie.reindl@beispielpost.de"),
                                          QStringLiteral("Familie Reindl"),
                                          {QStringLiteral("Unterlagen zum Haus in Kempten"),
                                           QStringLiteral("Guten Tag,\n\nanbei der Grundriss.")}};
                      // The owner takes the model and then moves into the sheet, so the model
                      // lives exactly as long as the sheet that shows it. The plain pointer stays
                      // valid after the move, because only the ownership changes hands and not the
                      // model's place.
                      ModellBesitz besitz;
                      auto* modell = &besitz.nehmen(new MailBlattModell(auftrag, daten, aktionen, {}));
                      auto* blatt = new MitModellen<MailBlatt>(std::move(besitz), *modell, r.uhr(), &r.app().fenster());
                      // Nobody here keeps the sheet, so it deletes itself when closed, and its
                      // model with it.
                      blatt->setAttribute(Qt::WA_DeleteOnClose);
                      // open() returns at once, unlike exec(), so the send below starts while the
                      // sheet is already on screen to show the result.
                      blatt->open();
                      modell->senden();
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("mailWarnung")); },
              .weg = mailZu});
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
                      // The object name kontaktName occurs twice: seiteDa looks for it on the
                      // contact's page, while here it is the form's field. neuesFormular has
                      // brought up the form beforehand.
                      r.tippen(QStringLiteral("kontaktName"), QStringLiteral("Erika Muster"));
                      // Without an @ this is no address, so the check refuses it and no contact is
                      // created.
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
                      // The contact may already have a follow-up, with the switch on. Clicking
                      // regardless would turn it off and hide the rows that bereit waits for.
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
                      // The form is closed before the contact it edits is deselected.
                      formularZu(r);
                      r.app().kontaktWaehlen(0);
                  }});
    s.append({.name = QStringLiteral("kontaktformular-schlagworte"),
              .zustand = QStringLiteral("Schlagworte"),
              .hin =
                  [](Rundgang& r) {
                      seiteZeigen(r);
                      // No waiting here: bereit begins with the check for the open form and is
                      // asked again until it holds.
                      r.klicken(QStringLiteral("kontaktBearbeiten"));
                  },
              // The form's own field (the contact's page has one of that name too), brought into
              // view at each check until it stood still.
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      // This also guards the lines below, which use the dialog without a null
                      // check of their own.
                      if (!formularDa(r, QStringLiteral("Kontakt bearbeiten"))) return false;
                      auto* formular = r.finden<QDialog>(QStringLiteral("kontaktFormular"));
                      auto* feld = formular->findChild<QLineEdit*>(QStringLiteral("kontaktSchlagworte"));
                      auto* rolle = formular->findChild<QScrollArea*>();
                      // An empty field counts as not yet filled from the contact, so the step
                      // needs a contact that has keywords.
                      if (!feld || !rolle || feld->text().isEmpty()) return false;
                      rolle->ensureWidgetVisible(feld, 0, 60);
                      // The same packing as for the history card, here with the height of the
                      // viewport, which must stay below 4096. A position of 120 and a height of
                      // 600 give 492120, and a resized form changes the number just as scrolling
                      // does.
                      return stand->nach(rolle->verticalScrollBar()->value() * 4096 + rolle->viewport()->height());
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      formularZu(r);
                      r.app().kontaktWaehlen(0);
                  }});
    // Held, the save never answers: the form shows its spinner (a fresh application, whose
    // save fails once the clock runs again, so that no later step sees the new contact).
    s.append({.name = QStringLiteral("kontaktformular-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.daten = {.scheitert = QStringLiteral("kontaktAnlegen")}},
              .hin =
                  [](Rundgang& r) {
                      neuesFormular(r);
                      r.tippen(QStringLiteral("kontaktName"), QStringLiteral("Erika Muster"));
                      // A complete address this time, so that the form's check passes and the save
                      // really begins.
                      r.tippen(QStringLiteral("kontaktEmail"), QStringLiteral("erika.muster@beispielpost.de"));
                      // Held after typing and before the click, so that the save starts but gets
                      // no answer.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("kontaktSpeichernKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QAbstractButton>(QStringLiteral("kontaktSpeichernKnopf"));
                      // The hidden button is the sign of a running save, as the spinner takes its
                      // place. The form must be open as well, because a closed form would hide the
                      // button too.
                      return formularDa(r, QStringLiteral("Neuer Kontakt")) && k && !k->isVisible();
                  },
              .weg = formularZu});
    return s;
}
