// The calendar area in the screen tour: the week, day and month views, loading and failed (also
// in the day and the month view), empty, a weekend day, a failed move with its banner, a refused
// open request, and the two tips.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/termine/Monatsraster.h"
#include "bereiche/termine/Zeitraster.h"
#include "demo/DemoTermine.h"
#include "design/AuswahlPille.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

namespace {

// The area's name as bereich() takes it. The failure steps below write out the same word as the
// name of the call that is to fail, so changing this constant leaves them untouched.
const QString termine = QStringLiteral("termine");

// A grid that exists but is hidden counts as absent. A step waiting on one view is therefore not
// satisfied by a grid left behind a different one.
Zeitraster* raster(Rundgang& r, const QString& name) {
    auto* z = r.finden<Zeitraster>(name);
    return z && z->isVisible() ? z : nullptr;
}

// Sample 1 stands for the loaded state: once it has a block, the appointments have arrived and
// been laid out. This holds only where the shown days include sample 1, so empty, held or failing
// loads need another condition.
bool mitBloecken(Rundgang& r, const QString& name) {
    auto* z = raster(r, name);
    return z && z->blockRechteck(DemoTermine::kennung(1)).has_value();
}

// The point is in the widget's own coordinates. `gedrueckt` is the button state during the event:
// left for a press or a move, none for a release. sendEvent delivers at once and takes no
// ownership, so the event can live on the stack and has been handled when this returns.
void maus(QWidget* w, QEvent::Type art, const QPointF& p, Qt::MouseButtons gedrueckt) {
    QMouseEvent e(art, p, w->mapToGlobal(p), Qt::LeftButton, gedrueckt, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The view chosen in the area's pill.
bool gewaehlt(Rundgang& r, const QString& titel) {
    // The pill stores a value, not a title, so the chosen value is looked up among the options and
    // that option's title compared. Without a pill, or with a choice that matches no option, the
    // answer is false.
    auto* pille = r.finden<AuswahlPille>(QStringLiteral("ansicht"));
    if (!pille) return false;
    for (const AuswahlPille::Option& o : pille->optionen())
        if (o.wert == pille->auswahl()) return o.titel == titel;
    return false;
}

// Drags sample 1 down by an hour.
void ersterTerminZiehen(Rundgang& r) {
    r.bereich(termine);
    // The wait also guards the lines below: they dereference the grid and its optional rectangle,
    // and both exist only once sample 1 has a block.
    if (!r.bisDahin([&r] { return mitBloecken(r, QStringLiteral("wochenRaster")); })) return;
    Zeitraster* z = raster(r, QStringLiteral("wochenRaster"));
    // The block's centre is the grip, and the later points are offsets from it. With a centre at y
    // = 400 the moves go to 430 and 452, and the release comes at 452, where the last move ended.
    const QPointF von = z->blockRechteck(DemoTermine::kennung(1))->center();
    QWidget* f = &z->flaeche();
    maus(f, QEvent::MouseButtonPress, von, Qt::LeftButton);
    maus(f, QEvent::MouseMove, von + QPointF(0, 30), Qt::LeftButton);
    maus(f, QEvent::MouseMove, von + QPointF(0, 52), Qt::LeftButton);
    maus(f, QEvent::MouseButtonRelease, von + QPointF(0, 52), Qt::NoButton);
}

}  // namespace

// Builds the steps with their way in (`hin`), the condition for being ready (`bereit`) and, where
// something must be undone, the way out (`weg`). Some steps rely on what an earlier one left open,
// so their order matters. The helper lambdas are captured by copy because the steps outlive this
// function; a reference to them would dangle.
QList<Schritt> schritteKalender() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("kalender-woche"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { r.bereich(termine); },
              .bereit = [](Rundgang& r) { return mitBloecken(r, QStringLiteral("wochenRaster")); }});
    // Only turns the pill, so the calendar area must already be open, as the week step leaves it.
    // It has no way out: the month step that follows picks its own view and then returns to the
    // week.
    s.append({.name = QStringLiteral("kalender-tag"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { r.pilleWaehlen(QStringLiteral("ansicht"), QStringLiteral("Tag")); },
              .bereit = [](Rundgang& r) { return mitBloecken(r, QStringLiteral("tagRaster")); }});
    s.append({.name = QStringLiteral("kalender-monat"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { r.pilleWaehlen(QStringLiteral("ansicht"), QStringLiteral("Monat")); },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<Monatsraster>(QStringLiteral("monatsraster"));
                      // A visible grid is not enough: all 42 days, six times seven, must be there.
                      return m && m->isVisible() && m->tage().size() == 42;
                  },
              .weg = [](Rundgang& r) { r.pilleWaehlen(QStringLiteral("ansicht"), QStringLiteral("Woche")); }});
    // The week before: an attended appointment (Sunday) and a cancelled one (Saturday), struck
    // through, with no sheet over them.
    s.append({.name = QStringLiteral("kalender-vorwoche"),
              .zustand = QStringLiteral("abgesagt und wahrgenommen"),
              .hin =
                  [](Rundgang& r) {
                      // One step back from the week view showing the current week. The way out
                      // presses "heute" so that later steps find sample 1 in the shown week again.
                      r.bereich(termine);
                      r.klicken(QStringLiteral("zurueck"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* z = raster(r, QStringLiteral("wochenRaster"));
                      // Both samples must have their block, otherwise the picture could be taken
                      // with only one of the two states in it.
                      return z && z->blockRechteck(DemoTermine::kennung(8)) &&
                             z->blockRechteck(DemoTermine::kennung(9));
                  },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("heute")); }});
    // An appointment over three days and one of ten minutes.
    s.append({.name = QStringLiteral("kalender-lang-und-kurz"),
              .zustand = QStringLiteral("mehrtägig und kurz"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // The two appointments are added before the area is opened, and the
                      // condition then waits for the blocks of exactly these two instead of sample
                      // 1.
                      r.app().langerUndKurzerTermin();
                      r.bereich(termine);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* z = raster(r, QStringLiteral("wochenRaster"));
                      return z && z->blockRechteck(DemoTermine::kennung(AppZugang::langerTermin)) &&
                             z->blockRechteck(DemoTermine::kennung(AppZugang::kurzerTermin));
                  }});
    // A title opening with a word wider than its block: cut with "…" at the block's edge.
    s.append({.name = QStringLiteral("kalender-langes-wort"),
              .zustand = QStringLiteral("langes Wort"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.app().terminMitLangemWort();
                      r.bereich(termine);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* z = raster(r, QStringLiteral("wochenRaster"));
                      return z && z->blockRechteck(DemoTermine::kennung(AppZugang::wortTermin));
                  }});
    // The same appointment over several days in the month view: on its first day, as the week
    // view shows it.
    s.append({.name = QStringLiteral("kalender-monat-mehrtaegig"),
              .zustand = QStringLiteral("mehrtägig im Monat"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.app().langerUndKurzerTermin();
                      r.bereich(termine);
                      // The view is picked after the area is open, since the pill belongs to the
                      // area. The way out puts it back on the week, which the following steps wait
                      // for.
                      r.pilleWaehlen(QStringLiteral("ansicht"), QStringLiteral("Monat"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<Monatsraster>(QStringLiteral("monatsraster"));
                      return m && m->isVisible() && m->tage().size() == 42;
                  },
              .weg = [](Rundgang& r) { r.pilleWaehlen(QStringLiteral("ansicht"), QStringLiteral("Woche")); }});
    s.append({.name = QStringLiteral("kalender-tipp"),
              .zustand = QStringLiteral("Hinweis"),
              .hin =
                  [](Rundgang& r) {
                      r.app().tippsZuruecksetzen();
                      // Going to the overview in between makes each pass a new opening of the
                      // calendar; asking for the area again while in it would not leave it. Each
                      // pass waits for the blocks before moving on. After the third one the drag
                      // tip is expected.
                      for (int i = 0; i < 3; ++i) {
                          r.bereich(QStringLiteral("uebersicht"));
                          r.bereich(termine);
                          r.bisDahin([&r] { return mitBloecken(r, QStringLiteral("wochenRaster")); });
                      }
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("tipp_termin-ziehen")); }});
    // The second tip, once the drag tip has ended: the calendar mirror from the fourth opening.
    s.append({.name = QStringLiteral("kalender-tipp-spiegel"),
              .zustand = QStringLiteral("Hinweis"),
              .hin =
                  [](Rundgang& r) {
                      // Naming the drag tip here marks it as ended, so it does not take the place
                      // of the second tip. The loop then opens the calendar four times.
                      r.app().tippsZuruecksetzen({QStringLiteral("termin-ziehen")});
                      for (int i = 0; i < 4; ++i) {
                          r.bereich(QStringLiteral("uebersicht"));
                          r.bereich(termine);
                          r.bisDahin([&r] { return mitBloecken(r, QStringLiteral("wochenRaster")); });
                      }
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("tipp_kalender")); },
              .weg =
                  [](Rundgang& r) {
                      // Names both tips as ended, so that neither lies over the steps that follow.
                      r.app().tippsZuruecksetzen({QStringLiteral("termin-ziehen"), QStringLiteral("kalender")});
                  }});
    // While the load is held there is no block to wait for, so the visible grid alone makes the
    // step ready.
    s.append({.name = QStringLiteral("kalender-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.bereich(termine); },
              .bereit = [](Rundgang& r) { return raster(r, QStringLiteral("wochenRaster")) != nullptr; }});
    // With no appointments sample 1 never gets a block; mitBloecken() would wait in vain here.
    s.append({.name = QStringLiteral("kalender-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = [](Rundgang& r) { r.bereich(termine); },
              .bereit = [](Rundgang& r) { return raster(r, QStringLiteral("wochenRaster")) != nullptr; }});
    s.append({.name = QStringLiteral("kalender-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("termine")}},
              .hin = [](Rundgang& r) { r.bereich(termine); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("termineFehler")); }});
    // Only the move fails. The week itself loads as usual, which the drag needs in order to find
    // its block.
    s.append({.name = QStringLiteral("kalender-verschieben-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("terminVerschieben")}},
              .hin = ersterTerminZiehen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("terminMeldung")); }});
    // The request goes straight to the app without opening the area first. Its refusal appears in
    // the same banner as the failed move, so both steps wait for `terminMeldung`.
    s.append({.name = QStringLiteral("kalender-anfrage-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("termin")}},
              .hin = [](Rundgang& r) { r.app().terminAnfragen(1); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("terminMeldung")); }});
    // The day and the month view while loading; a weekend day in the day view.
    const auto ansicht = [](const QString& titel) {
        // Returns a way in for the given view, for example ansicht("Tag"). The title is captured
        // by value because the step runs long after the caller's string is gone.
        return [titel](Rundgang& r) {
            r.bereich(termine);
            r.pilleWaehlen(QStringLiteral("ansicht"), titel);
        };
    };
    // The way out for steps that end in the day or month view. raster() ignores hidden grids, so
    // steps waiting on the week grid need the pill back on the week.
    const auto zurWoche = [](Rundgang& r) { r.pilleWaehlen(QStringLiteral("ansicht"), QStringLiteral("Woche")); };
    // Asks for visibility only, without the count of days the loaded month steps require, as it
    // serves the month view whose load is held.
    const auto monatDa = [](Rundgang& r) {
        auto* m = r.finden<Monatsraster>(QStringLiteral("monatsraster"));
        return m && m->isVisible();
    };
    s.append({.name = QStringLiteral("kalender-tag-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = ansicht(QStringLiteral("Tag")),
              .bereit = [](Rundgang& r) { return raster(r, QStringLiteral("tagRaster")) != nullptr; },
              .weg = zurWoche});
    s.append({.name = QStringLiteral("kalender-monat-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = ansicht(QStringLiteral("Monat")),
              .bereit = monatDa,
              .weg = zurWoche});
    // The day and the month view failing: the week's load fails, then the view's own.
    const auto scheitertIn = [ansicht](const QString& titel) {
        return [ansicht, titel](Rundgang& r) {
            r.bereich(termine);
            // The week's own failure has to be seen first. If it does not show, the way in stops
            // without arming a second failure, and the step stays unready because the pill is not
            // on the wanted view.
            if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("termineFehler")); })) return;
            // Armed before the view changes, because the change starts the load that is meant to
            // fail.
            r.app().naechsterAufrufScheitert(QStringLiteral("termine"));
            ansicht(titel)(r);
        };
    };
    const auto fehlerIn = [](const QString& titel) {
        // The error is already visible from the week's failed load, so the pill must also stand on
        // the wanted view.
        return [titel](Rundgang& r) { return r.sichtbar(QStringLiteral("termineFehler")) && gewaehlt(r, titel); };
    };
    s.append({.name = QStringLiteral("kalender-tag-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("termine")}},
              .hin = scheitertIn(QStringLiteral("Tag")),
              .bereit = fehlerIn(QStringLiteral("Tag")),
              .weg = zurWoche});
    s.append({.name = QStringLiteral("kalender-monat-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("termine")}},
              .hin = scheitertIn(QStringLiteral("Monat")),
              .bereit = fehlerIn(QStringLiteral("Monat")),
              .weg = zurWoche});
    s.append({.name = QStringLiteral("kalender-wochenende"),
              .zustand = QStringLiteral("Samstag"),
              .hin =
                  [ansicht](Rundgang& r) {
                      ansicht(QStringLiteral("Tag"))(r);
                      // Five days on from a Monday is Saturday: Tuesday, Wednesday, Thursday,
                      // Friday, Saturday. The count depends on the tour's current day being a
                      // Monday and on the day view starting there.
                      for (int i = 0; i < 5; ++i) r.klicken(QStringLiteral("weiter"));
                  },
              .bereit = [](Rundgang& r) { return raster(r, QStringLiteral("tagRaster")) != nullptr; },
              .weg =
                  [zurWoche](Rundgang& r) {
                      r.klicken(QStringLiteral("heute"));
                      zurWoche(r);
                  }});
    // The day view scrolled to its top: midnight's hour line and label.
    s.append({.name = QStringLiteral("kalender-tag-mitternacht"),
              .zustand = QStringLiteral("um Mitternacht"),
              .hin =
                  [ansicht](Rundgang& r) {
                      ansicht(QStringLiteral("Tag"))(r);
                      // Scrolls only once sample 1 has its block, so that the grid is laid out and
                      // has something to scroll.
                      if (r.bisDahin([&r] { return mitBloecken(r, QStringLiteral("tagRaster")); }))
                          r.rollen(QStringLiteral("zeitrasterScroll"), 0);
                  },
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      auto* z = raster(r, QStringLiteral("tagRaster"));
                      // Searched inside the visible day grid, so a scroll area of the same name in
                      // another grid cannot be picked up.
                      auto* rolle = z ? z->findChild<QScrollArea*>(QStringLiteral("zeitrasterScroll")) : nullptr;
                      // A maximum of 0 means there is nothing to scroll yet, and setting the
                      // position would prove nothing.
                      if (!rolle || rolle->verticalScrollBar()->maximum() <= 0) return false;
                      rolle->verticalScrollBar()->setValue(0);
                      // Set to the top again at each check, then watched until it stands still.
                      // With the position at 0 the sum is the viewport's height, for example 0 +
                      // 640, so a size still changing keeps the step waiting. The shared pointer
                      // lets copies of this condition share one count.
                      return stand->nach(rolle->verticalScrollBar()->value() + rolle->viewport()->height());
                  },
              .jeGroesse = true,
              .weg = zurWoche});
    // The day view on tomorrow: "Neuer Termin" begins at ten o'clock of that day.
    s.append({.name = QStringLiteral("kalender-neu-morgen"),
              .zustand = QStringLiteral("neu, morgen"),
              .hin =
                  [ansicht](Rundgang& r) {
                      ansicht(QStringLiteral("Tag"))(r);
                      // One day on from the day shown, so the day view must stand on today when
                      // the step begins.
                      r.klicken(QStringLiteral("weiter"));
                      r.klicken(QStringLiteral("neuerTermin"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* beginn = r.finden<QDateTimeEdit>(QStringLiteral("beginn"));
                      // Tomorrow is taken from the tour's clock, not the system's, and in local
                      // time like the form's field. Only its date counts: at 14:20 on the 3rd, the
                      // form must show the 4th at 10:00.
                      const QDateTime morgen = r.uhr().jetzt().toLocalTime().addDays(1);
                      return r.sichtbar(QStringLiteral("terminFormular")) && beginn && beginn->isVisible() &&
                             beginn->dateTime().date() == morgen.date() && beginn->dateTime().time() == QTime(10, 0);
                  },
              .weg =
                  [zurWoche](Rundgang& r) {
                      // The form is cancelled only if it did open. Date and view are then reset
                      // separately, since changing the view does not by itself return to today.
                      if (r.sichtbar(QStringLiteral("formularAbbrechen")))
                          r.klicken(QStringLiteral("formularAbbrechen"));
                      r.klicken(QStringLiteral("heute"));
                      zurWoche(r);
                  }});
    // The account sheet's calendar section: in demo mode without the demo sign-in it cannot be
    // switched; with it, switched on, it shows the calendar file's address.
    const auto kontoKalender = [](Rundgang& r) {
        r.bereich(QStringLiteral("uebersicht"));
        r.klicken(QStringLiteral("kontoKnopf"));
        // Scrolls three quarters of the way down, and only after the calendar section has appeared
        // in the sheet.
        if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoKalender")); }))
            r.rollen(QStringLiteral("kontoForm"), 0.75);
    };
    s.append({.name = QStringLiteral("konto-kalender"),
              .zustand = QStringLiteral("Beispieldaten"),
              .hin = kontoKalender,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kalenderFuss")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("kontoFertig")); }});
    s.append({.name = QStringLiteral("konto-kalender-an"),
              .zustand = QStringLiteral("an"),
              .hin =
                  [kontoKalender](Rundgang& r) {
                      // The demo sign-in comes before the sheet is opened, because without it the
                      // calendar switch cannot be used.
                      r.app().demoAngemeldet(true);
                      kontoKalender(r);
                      r.klicken(QStringLiteral("kalenderSchalter"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kalenderAdresse")); },
              .weg =
                  [](Rundgang& r) {
                      // Undone in reverse: switch off, wait until the address is gone, close the
                      // sheet, and only then end the demo sign-in, which the switch needs to be
                      // operated.
                      r.klicken(QStringLiteral("kalenderSchalter"));
                      r.bisDahin([&r] { return !r.sichtbar(QStringLiteral("kalenderAdresse")); });
                      r.klicken(QStringLiteral("kontoFertig"));
                      r.app().demoAngemeldet(false);
                  }});
    // Switching on fails when the appointments cannot be read: the switch goes back, the footer
    // says why.
    s.append({.name = QStringLiteral("konto-kalender-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [kontoKalender](Rundgang& r) {
                      r.app().demoAngemeldet(true);
                      kontoKalender(r);
                      // Waits for the switch before arming the failure. Armed earlier, it could be
                      // used up by a load that comes before the press, and the switch would then
                      // go on.
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kalenderSchalter")); })) return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("termine"));
                      r.klicken(QStringLiteral("kalenderSchalter"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* fuss = r.finden<QLabel>(QStringLiteral("kalenderFuss"));
                      auto* schalter = r.finden<QCheckBox>(QStringLiteral("kalenderSchalter"));
                      // The footer is also visible without an error, so its text must begin with
                      // the message. The switch must be off again and usable, which shows that the
                      // attempt has ended.
                      return fuss && fuss->isVisible() && fuss->text().startsWith(QStringLiteral("Keine Verbindung")) &&
                             schalter && !schalter->isChecked() && schalter->isEnabled();
                  },
              .weg =
                  [](Rundgang& r) {
                      // Nothing to switch off here, since the failed attempt left the switch off;
                      // closing the sheet and ending the demo sign-in is enough.
                      r.klicken(QStringLiteral("kontoFertig"));
                      r.app().demoAngemeldet(false);
                  }});
    return s;
}
