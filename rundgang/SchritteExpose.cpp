// The exposé sheet in the screen tour: the layout choice, the working button, the result with
// its preview and pill, and a failed render; the account sheet's exposé design page loaded,
// scrolled, with the agent's bio, with the agent's photo chosen, with the disclaimer switched
// off, with a section that may be required switched off, with the font picker open, loading,
// failed and with an invalid colour.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/expose/ExposeEinstellungenAnsicht.h"
#include "design/Zustandsknopf.h"
#include "teile/ProfilBildModell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

namespace {

// Opens the sheet by way of the first listing's page. Each stage waits for the one before and
// gives up quietly if it does not come. The result of the last wait is dropped, so the caller's
// bereit has to decide whether the sheet is really there.
void blattOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("objekte"));
    // The wait for a row comes before first(), which must not be called on an empty list.
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
    r.objekt(r.app().objekte().first());
    // The scroll area and the button are awaited together, so the click below does not go to a
    // page that is still being built.
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("detailRolle")) && r.sichtbar(QStringLiteral("expose")); }))
        return;
    r.klicken(QStringLiteral("expose"));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("exposeErstellen")); });
}

// Starts the render with whatever layout the sheet has selected on opening. It does not wait for
// an outcome, which lets the same action serve both the finished and the failed step.
void erstellen(Rundgang& r) {
    blattOeffnen(r);
    r.klicken(QStringLiteral("exposeErstellen"));
}

// The sheet is closed only if its button is visible, but the clock is released in any case. That
// way one function cleans up after the step that holds the clock, after those that do not, and
// after a step that never reached the sheet.
void schliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("exposeSchliessen"))) r.klicken(QStringLiteral("exposeSchliessen"));
    r.uhr().halten(false);
}

// Compares the text currently shown on the button, which changes with its state, so one widget can
// stand for both "ready" and "working". A missing or hidden button gives false.
bool knopfZeigt(Rundgang& r, const QString& text) {
    auto* k = r.finden<Zustandsknopf>(QStringLiteral("exposeErstellen"));
    return k && k->isVisible() && k->sichtbarerText() == text;
}

// Reaches the design page through the account sheet, starting from the overview area. It
// deliberately returns without waiting for the form: the loading and failure steps use it too, and
// there the form is not what they expect. Callers that go on to work in the form must wait for
// formularDa themselves.
void seiteOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-expose")); }))
        r.klicken(QStringLiteral("kontoZeile-expose"));
}

// The form's scroll area stands for a loaded page; the loading and failure states are recognised
// by widgets of their own.
bool formularDa(Rundgang& r) { return r.sichtbar(QStringLiteral("exposeEinstellungenRolle")); }

// The agent's photo shown with its "Entfernen", its image loaded.
bool fotoGewaehlt(Rundgang& r) {
    // The cheap test comes first: without a visible remove button no photo is chosen, and the
    // search for the page can be skipped.
    if (!r.sichtbar(QStringLiteral("exposeBildEntfernen-agent_photo_path"))) return false;
    // Climbs from the scroll area through its parents until it meets the page that owns the photo
    // model. If the scroll area is missing, the loop does not run and the result is false.
    for (QWidget* w = r.finden(QStringLiteral("exposeEinstellungenRolle")); w; w = w->parentWidget())
        if (auto* seite = qobject_cast<ExposeEinstellungenAnsicht*>(w)) {
            const ProfilBildModell& b = seite->foto();
            // The path has to be set before it is read, and must contain "agents". A path alone is
            // not enough, since it can be known before the image is there; only the state "bild"
            // completes the test.
            return b.pfad() && b.pfad()->contains(QStringLiteral("agents")) &&
                   b.zustand() == ProfilBildModell::Zustand::bild;
        }
    return false;
}

// Discarding comes before finishing, so changes made by a step are dropped before the sheet is
// closed. Each button is skipped when it is not visible, so the function also suits steps that
// changed nothing.
void seiteSchliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("kontoVerwerfen"))) r.klicken(QStringLiteral("kontoVerwerfen"));
    if (r.sichtbar(QStringLiteral("kontoFertig"))) r.klicken(QStringLiteral("kontoFertig"));
}

// Makes a step that differs from its siblings only in name and scroll position. The fraction is
// captured by value, because the lambda runs long after this function has returned.
Schritt gerollt(const QString& name, double anteil) {
    return {.name = name,
            .zustand = QStringLiteral("gerollt"),
            .hin =
                [anteil](Rundgang& r) {
                    seiteOeffnen(r);
                    // Scrolling needs the loaded form; before that there is no range to take a
                    // fraction of.
                    if (r.bisDahin([&r] { return formularDa(r); }))
                        r.rollen(QStringLiteral("exposeEinstellungenRolle"), anteil);
                },
            .bereit = formularDa,
            .weg = seiteSchliessen};
}

// A square portrait for the agent's photo, written once into the temporary folder.
QString maklerfoto() {
    const QString pfad = QDir::tempPath() + QStringLiteral("/rivur-rundgang-maklerfoto.png");
    // An existing file is reused as it is, so a change to the drawing below shows only after the
    // old file has been removed from the temporary folder.
    if (!QFile::exists(pfad)) {
        QImage bild(240, 240, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so the whole area has to be filled before
        // anything is drawn on it.
        bild.fill(QColor(0x8A, 0x9B, 0xA8));
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE8, 0xD5, 0xC0));
        // The head covers x 80 to 160 and y 50 to 140. The shoulders below run from y 150 to 290
        // and are cut off by the lower edge at 240.
        p.drawEllipse(QRectF(80, 50, 80, 90));
        p.drawEllipse(QRectF(40, 150, 160, 140));
        // Painting is ended before saving, so that the image is no longer in use by the painter
        // when it is written.
        p.end();
        bild.save(pfad, "PNG");
    }
    return pfad;
}

}  // namespace

// Lists the sheet's steps first and the design page's after them. Steps on the page share one
// pattern: open it, wait for the form, change or scroll something, and leave through
// seiteSchliessen, which discards the change so that the next step finds the page as it was. Steps
// whose outcome must be fixed before the page or sheet opens set it in start.
QList<Schritt> exposeSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("expose-layout"),
              .zustand = QStringLiteral("offen"),
              .hin = blattOeffnen,
              .bereit = [](Rundgang& r) { return knopfZeigt(r, QStringLiteral("PDF erstellen")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("expose-arbeitet"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      // The render's wait stays open while the picture is taken; the spinner's
                      // short delay ends.
                      r.uhr().halten(true);
                      // The exception is added after the clock is held and before the click: short
                      // waits up to 300 ms may still end, so the spinner appears, while the longer
                      // ones stay open.
                      r.uhr().kurzeFrei(std::chrono::milliseconds(300));
                      r.klicken(QStringLiteral("exposeErstellen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("exposeErstellen"));
                      // The text and the spinner are both required, as the spinner follows the
                      // text after its delay. The pointer is used only after knopfZeigt has found
                      // the same button, so it is not null there.
                      return knopfZeigt(r, QStringLiteral("Fotos vorbereiten …")) && k->kreiselSichtbar();
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("expose-ergebnis"),
              .zustand = QStringLiteral("fertig"),
              .hin = erstellen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("exposeErgebnis")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("expose-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("exposeErstellen")}},
              .hin = erstellen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("exposeMeldung")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("expose-design"),
              .zustand = QStringLiteral("geladen"),
              .hin = seiteOeffnen,
              .bereit = formularDa,
              .weg = seiteSchliessen});
    // Fractions of the scroll range: 0.45 lands a little above the middle, 1.0 at the very end.
    s.append(gerollt(QStringLiteral("expose-design-mitte"), 0.45));
    s.append(gerollt(QStringLiteral("expose-design-ende"), 1.0));
    // The agent's short bio filled in, the commission's heading below it.
    s.append({.name = QStringLiteral("expose-design-bio"),
              .zustand = QStringLiteral("Profil"),
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      if (!r.bisDahin([&r] { return formularDa(r); })) return;
                      auto* bio = r.finden<QPlainTextEdit>(QStringLiteral("exposeFeld-agent_bio"));
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("exposeEinstellungenRolle"));
                      // Both widgets are needed for what follows; without them the page is left
                      // untouched.
                      if (!bio || !rolle) return;
                      bio->setFocus();
                      bio->setPlainText(QStringLiteral(
                          "Seit 2009 im Allgäu zu Hause, spezialisiert auf Wohnungen und Häuser zwischen Kempten "
                          "und Oberstdorf. Ich kenne die Lagen und die Preise, die dort wirklich bezahlt werden."));
                      // The order decides what is seen: the commission's heading is brought in
                      // first, then the bio. If the two do not fit together, the second call wins
                      // and the bio stays in view.
                      rolle->ensureWidgetVisible(r.finden(QStringLiteral("exposeProvision")), 0, 40);
                      rolle->ensureWidgetVisible(bio, 0, 40);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("exposeFeld-agent_bio")); },
              .weg = seiteSchliessen});
    // The agent's profile emptied field by field, as the agent would: every row shows its prompt.
    s.append({.name = QStringLiteral("expose-design-profil-leer"),
              .zustand = QStringLiteral("Profil leer"),
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      if (!r.bisDahin([&r] { return formularDa(r); })) return;
                      for (const char* schluessel :
                           {"agent_name", "office_address", "agent_phone", "agent_email", "website"}) {
                          auto* feld = r.finden<QLineEdit>(QStringLiteral("exposeFeld-") + QLatin1String(schluessel));
                          // An empty field needs no keystroke, and a missing one is passed over so
                          // that the others are still emptied.
                          if (!feld || feld->text().isEmpty()) continue;
                          feld->setFocus();
                          // Select and delete go through a real key press, so QLineEdit emits
                          // textEdited as it does for typing; setText would change the text
                          // without that signal.
                          feld->selectAll();
                          QTest::keyClick(feld, Qt::Key_Backspace);
                      }
                      // Takes the focus from the last field emptied, which ends its editing and
                      // leaves no cursor in the picture.
                      if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
                      if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("exposeEinstellungenRolle")))
                          rolle->ensureWidgetVisible(r.finden(QStringLiteral("exposeFeld-agent_bio")), 0, 40);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* name = r.finden<QLineEdit>(QStringLiteral("exposeFeld-agent_name"));
                      // The name stands for all the emptied fields, while the visible website row
                      // shows that the form has been scrolled to the end of the profile.
                      return name && name->text().isEmpty() && r.sichtbar(QStringLiteral("exposeFeld-website"));
                  },
              .weg = seiteSchliessen});
    // The disclaimer switched off: its text field goes, the switch stands alone in its card.
    s.append({.name = QStringLiteral("expose-design-disclaimer-aus"),
              .zustand = QStringLiteral("Disclaimer aus"),
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      if (!r.bisDahin([&r] { return formularDa(r); })) return;
                      auto* schalter = r.finden<QCheckBox>(QStringLiteral("exposeSchalter-show_disclaimer"));
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("exposeEinstellungenRolle"));
                      if (!schalter || !rolle) return;
                      // A click toggles, so it is made only when the switch is on; clicking one
                      // that is already off would bring the text field back.
                      if (schalter->isChecked()) schalter->click();
                      rolle->ensureWidgetVisible(schalter, 0, 160);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* schalter = r.finden<QCheckBox>(QStringLiteral("exposeSchalter-show_disclaimer"));
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("exposeEinstellungenRolle"));
                      // The text field must be gone as well as the switch being off, since the
                      // form may still be rearranging itself after the click.
                      if (!schalter || !rolle || schalter->isChecked() ||
                          r.sichtbar(QStringLiteral("exposeFeld-custom_disclaimer")))
                          return false;
                      // The switch's rectangle is converted to viewport coordinates, so it can be
                      // compared with the visible area. In a viewport 600 high, a switch at y 700
                      // lies outside; it is scrolled into view and the call returns false, leaving
                      // a later call to confirm the new position.
                      const QRect ort(schalter->mapTo(rolle->viewport(), QPoint(0, 0)), schalter->size());
                      if (!rolle->viewport()->rect().contains(ort)) {
                          rolle->ensureWidgetVisible(schalter, 0, 160);
                          return false;
                      }
                      return true;
                  },
              .weg = seiteSchliessen});
    // A section that may be required by law switched off: its amber note below the switch.
    s.append({.name = QStringLiteral("expose-design-pflicht-aus"),
              .zustand = QStringLiteral("Pflichtabschnitt aus"),
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      if (!r.bisDahin([&r] { return formularDa(r); })) return;
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("exposeEinstellungenRolle"));
                      if (!rolle) return;
                      // The sections are found by naming convention instead of a fixed key, so the
                      // step does not depend on which section carries a note.
                      for (auto* warnung : rolle->findChildren<QWidget*>()) {
                          const QString name = warnung->objectName();
                          if (!name.startsWith(QStringLiteral("exposeWarnung-"))) continue;
                          // Note and switch share the part after their prefix: "exposeWarnung-abc"
                          // leads to "exposeSchalter-abc".
                          auto* schalter = rolle->findChild<QCheckBox*>(QStringLiteral("exposeSchalter-") +
                                                                        name.mid(int(qstrlen("exposeWarnung-"))));
                          if (!schalter) continue;
                          if (schalter->isChecked()) schalter->click();
                          // The note is hidden until the switch is off, and a hidden widget has no
                          // dependable place in the layout to scroll to, so its appearance is
                          // awaited first.
                          if (r.bisDahin([warnung] { return warnung->isVisible(); }))
                              rolle->ensureWidgetVisible(warnung, 0, 120);
                          // One section is enough; going on would switch off the others too.
                          return;
                      }
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("exposeEinstellungenRolle"));
                      if (!rolle) return false;
                      // Any visible note will do, because the action does not record which section
                      // it chose.
                      for (auto* w : rolle->findChildren<QWidget*>())
                          if (w->objectName().startsWith(QStringLiteral("exposeWarnung-")) && w->isVisible())
                              return true;
                      return false;
                  },
              .jeGroesse = true,
              .weg = seiteSchliessen});
    // The agent's photo chosen: "Ersetzen" and the red "Entfernen" beside it (an application of
    // its own: the photo stays in the design).
    s.append({.name = QStringLiteral("expose-design-foto"),
              .zustand = QStringLiteral("Foto gewählt"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      const QString waehlen = QStringLiteral("exposeBildWaehlen-agent_photo_path");
                      // The form and the photo's button are awaited together; the name is captured
                      // by copy, as it is used again below.
                      if (!r.bisDahin([&r, waehlen] { return formularDa(r) && r.sichtbar(waehlen); })) return;
                      // The file is handed over before the click, because the click is what asks
                      // for one.
                      AppZugang::naechsteDateien({maklerfoto()});
                      r.klicken(waehlen);
                      // The photo must be loaded before scrolling, as the row grows its second
                      // button and its image only then.
                      if (!r.bisDahin([&r] { return fotoGewaehlt(r); })) return;
                      if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("exposeEinstellungenRolle")))
                          rolle->ensureWidgetVisible(r.finden(QStringLiteral("exposeBild-agent_photo_path")), 0, 80);
                  },
              .bereit = fotoGewaehlt,
              .weg =
                  [](Rundgang& r) {
                      AppZugang::systemDialogeAbweisen(false);
                      seiteSchliessen(r);
                  }});
    s.append({.name = QStringLiteral("expose-design-schrift"),
              .zustand = QStringLiteral("Auswahl offen"),
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      if (!r.bisDahin([&r] { return formularDa(r); })) return;
                      auto* wahl = r.finden<QComboBox>(QStringLiteral("exposeWahl-font_style"));
                      if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("exposeEinstellungenRolle"));
                          rolle && wahl)
                          rolle->ensureWidgetVisible(wahl, 0, 160);
                      // The popup is placed relative to the box at the moment it opens, so the
                      // scrolling gets a short time to settle first.
                      Rundgang::ruhen(40);
                      if (wahl) wahl->showPopup();
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* wahl = r.finden<QComboBox>(QStringLiteral("exposeWahl-font_style"));
                      // The visible list view is tested, not the box, which is visible with the
                      // popup closed as well.
                      return wahl && wahl->view() && wahl->view()->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // The popup is closed first, since an open one lies above the page and takes
                      // the clicks meant for the buttons below.
                      if (auto* wahl = r.finden<QComboBox>(QStringLiteral("exposeWahl-font_style"))) wahl->hidePopup();
                      seiteSchliessen(r);
                  }});
    s.append({.name = QStringLiteral("expose-design-ungueltig"),
              .zustand = QStringLiteral("Eingabefehler"),
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      // Five hex digits form neither the short #RGB nor the full #RRGGBB, so the
                      // entry stays incomplete and the error appears.
                      if (r.bisDahin([&r] { return formularDa(r); }))
                          r.tippen(QStringLiteral("exposeHex-primary_color"), QStringLiteral("#12ab3"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("exposeFarbenFuss")); },
              .weg = seiteSchliessen});
    s.append({.name = QStringLiteral("expose-design-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = seiteOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("exposeEinstellungenLaedt")); },
              .weg = seiteSchliessen});
    s.append({.name = QStringLiteral("expose-design-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("exposeEinstellungenLaden")}},
              .hin = seiteOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("exposeEinstellungenFehler")); },
              .weg = seiteSchliessen});
    return s;
}
