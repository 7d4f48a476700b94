// The photo studio's steps, opened directly on the first sample photo.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/fotostudio/FotoBuehne.h"
#include "bereiche/fotostudio/FotoStudioBlatt.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>

namespace {

// Looked up by name on each call, so no pointer to a closed sheet is kept. It can be null; callers
// test it or first rely on a check that did.
FotoStudioBlatt* blatt(Rundgang& r) { return r.finden<FotoStudioBlatt>(QStringLiteral("fotoStudioBlatt")); }

// Switches to the objects area before the studio opens. Without `pfad` the choice of photo is left
// to fotoStudioZeigen; `haltend` is passed on unchanged and is set only by the loading step.
void oeffnen(Rundgang& r, std::optional<QString> pfad = std::nullopt, bool haltend = false) {
    r.bereich(QStringLiteral("objekte"));
    r.app().fotoStudioZeigen(pfad, haltend);
}

// Loaded, rendered and idle.
bool fertigGerechnet(Rundgang& r) {
    FotoStudioBlatt* b = blatt(r);
    // Also keeps the lines below from using a null sheet.
    if (!b || !b->isVisible()) return false;
    const FotoStudioModell& m = b->modell();
    // The count must match exactly: with seven look previews done this is still false. If the
    // number of looks changes, this 8 has to change too, or the steps that wait on it never become
    // ready.
    return !m.laedt() && !m.rechnet() && !m.bild().isNull() && m.lookBilder().size() == 8;
}

// Opened on the sample, the tool `werkzeug` chosen, then `dann` once everything rendered.
std::function<void(Rundgang&)> mitWerkzeug(const QString& werkzeug, std::function<void(Rundgang&)> dann = {}) {
    // `werkzeug` and `dann` are captured by value because the returned function runs long after
    // this call has ended. The inner lambda may hold `r` by reference, as it is used only while
    // bisDahin runs.
    return [werkzeug, dann](Rundgang& r) {
        oeffnen(r);
        // If rendering does not finish, the tool is not clicked and `dann` is skipped; the step's
        // `bereit` then finds its state missing.
        if (!r.bisDahin([&r] { return fertigGerechnet(r); })) return;
        r.klicken(QStringLiteral("werkzeug-") + werkzeug);
        // Calling an empty std::function would throw, so the default argument is tested first.
        if (dann) dann(r);
    };
}

// The sheet is used only after fertigGerechnet has found it, so the order of the two conditions
// matters. The `bereit` lambdas below rely on the same thing: once this is true, blatt(r) can be
// used without a test.
bool werkzeugBereit(Rundgang& r, FotoStudioModell::Werkzeug w) {
    FotoStudioBlatt* b = blatt(r);
    return fertigGerechnet(r) && b->modell().werkzeug() == w;
}

// Closes the sheet without the discard question.
void zu(Rundgang& r) {
    // With no sheet open there is nothing to do, so this can also run after a `hin` that never got
    // that far.
    if (FotoStudioBlatt* b = blatt(r)) {
        // The changes are reset before done(), while the sheet and its model are still there.
        if (b->modell().geaendert()) b->modell().zuruecksetzen();
        b->done(QDialog::Rejected);
    }
}

// setValue emits valueChanged as a drag would, so the change reaches whatever listens to the
// slider, and it clamps to the slider's range. A slider that is not found is skipped silently; the
// step's `bereit` has to notice.
void schieben(Rundgang& r, const QString& schluessel, int wert) {
    if (auto* s = r.finden<QSlider>(QStringLiteral("schieber-") + schluessel)) s->setValue(wert);
}

// A redaction frame drawn on the stage between two points given as shares of the picture;
// `fertig` ends it as a new area of the mask.
void rahmenZiehen(Rundgang& r, QPointF von, QPointF bis, bool fertig) {
    FotoStudioBlatt* b = blatt(r);
    auto* buehne = r.finden<FotoBuehne>(QStringLiteral("studioBuehne"));
    if (!b || !buehne) return;
    // Taken afresh on each call, since the picture's place on the stage depends on the stage's
    // size.
    const QRectF f = buehne->bildRechteck();
    // Turns shares into stage coordinates. With the picture at (100, 50) and 800 by 600 in size,
    // the share (0.55, 0.2) becomes (100 + 440, 50 + 120) = (540, 170).
    const auto punkt = [&f](QPointF anteil) {
        return f.topLeft() + QPointF(f.width() * anteil.x(), f.height() * anteil.y());
    };
    // The model gets the same rectangle the points were scaled with, so points and picture share
    // one coordinate system.
    b->modell().rahmenZiehen(punkt(von), punkt(bis), f);
    // Without this call the frame stays open in the model, which is what studio-verpixeln-zieht
    // waits for through rahmen().
    if (fertig) b->modell().maskeFertig(f);
}

// Opened with the clock running, the exposure raised once everything rendered, and saved; with
// `halten` the clock is held before the save, so it stays under way.
void belichtetSichern(Rundgang& r, bool halten) {
    // studio-speichert starts with the clock held, so it has to be released before the first wait.
    r.uhr().halten(false);
    oeffnen(r);
    if (!r.bisDahin([&r] { return fertigGerechnet(r); })) return;
    r.klicken(QStringLiteral("werkzeug-light"));
    schieben(r, QStringLiteral("exposure"), 60);
    // Waits a second time because the new exposure has to be rendered again. Checking geaendert()
    // as well keeps the old, finished picture from passing as the new one.
    if (!r.bisDahin([&r] { return fertigGerechnet(r) && blatt(r)->modell().geaendert(); })) return;
    // Must come before the click: held any later, the save could already be over. With false the
    // clock simply runs on.
    r.uhr().halten(halten);
    r.klicken(QStringLiteral("studioUebernehmen"));
}

}  // namespace

// In each step `hin` brings the studio into a state, `bereit` tells when it is reached, and `weg`
// closes the sheet. The two steps with a `weg` of their own first end something still open, a drag
// or a dialog, and then call zu as the others do.
QList<Schritt> studioSchritte() {
    using W = FotoStudioModell::Werkzeug;
    QList<Schritt> s;
    // Both the clock and the studio are held, so the sheet stays in its loading state. It is
    // recognised by a save button that is there but disabled.
    s.append({.name = QStringLiteral("studio-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { oeffnen(r, std::nullopt, true); },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QAbstractButton>(QStringLiteral("studioUebernehmen"));
                      return r.sichtbar(QStringLiteral("fotoStudioBlatt")) && k && !k->isEnabled();
                  },
              .weg = zu});
    // The path points to no sample photo, so loading ends in a message. fertigGerechnet would not
    // do here, as it asks for a picture; the text of the message label is checked instead.
    s.append({.name = QStringLiteral("studio-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin = [](Rundgang& r) { oeffnen(r, QStringLiteral("listings/unbekannt/fehlt.jpg")); },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("studioMeldung"));
                      return l && l->isVisible() && !l->text().isEmpty();
                  },
              .weg = zu});
    // No tool is clicked, so this shows the sheet just as it opens once rendering is done.
    s.append({.name = QStringLiteral("studio"),
              .zustand = QStringLiteral("geladen, Automatik"),
              .hin = [](Rundgang& r) { oeffnen(r); },
              .bereit = fertigGerechnet,
              .weg = zu});
    s.append({.name = QStringLiteral("studio-licht"),
              .zustand = QStringLiteral("Licht, Belichtung verändert"),
              .hin = mitWerkzeug(QStringLiteral("light"),
                                 [](Rundgang& r) {
                                     // Two sliders are moved, but `bereit` reads back only the
                                     // exposure. The picture must be idle again as well, which
                                     // covers both.
                                     schieben(r, QStringLiteral("exposure"), 35);
                                     schieben(r, QStringLiteral("warmth"), -20);
                                 }),
              .bereit =
                  [](Rundgang& r) {
                      return werkzeugBereit(r, W::light) &&
                             blatt(r)->modell().rezept().tonWert(QStringLiteral("exposure")) == 35;
                  },
              .weg = zu});
    // The vignette control being visible shows that the full set of sliders is open; the click
    // alone would not prove it.
    s.append(
        {.name = QStringLiteral("studio-licht-mehr"),
         .zustand = QStringLiteral("Licht, alle Regler"),
         .hin = mitWerkzeug(QStringLiteral("light"), [](Rundgang& r) { r.klicken(QStringLiteral("studioMehr")); }),
         .bereit =
             [](Rundgang& r) { return werkzeugBereit(r, W::light) && r.sichtbar(QStringLiteral("regler-vignette")); },
         .weg = zu});
    s.append({.name = QStringLiteral("studio-zuschnitt"),
              .zustand = QStringLiteral("Zuschnitt 16:9"),
              .hin = mitWerkzeug(QStringLiteral("crop"), [](Rundgang& r) { r.klicken(QStringLiteral("format-16:9")); }),
              .bereit =
                  [](Rundgang& r) {
                      // modell().buehne() is the picture the model prepared for the stage, not the
                      // FotoBuehne widget that other steps look up. The crop having a value shows
                      // that the click on the format took effect.
                      return werkzeugBereit(r, W::crop) && !blatt(r)->modell().buehne().isNull() &&
                             blatt(r)->modell().rezept().geometry.crop.has_value();
                  },
              .weg = zu});
    // The crop tool as it opens: no format chosen, so "Original" is.
    s.append({.name = QStringLiteral("studio-zuschnitt-original"),
              .zustand = QStringLiteral("Zuschnitt, Original"),
              .hin = mitWerkzeug(QStringLiteral("crop"), [](Rundgang&) {}),
              .bereit = [](Rundgang& r) { return werkzeugBereit(r, W::crop) && !blatt(r)->modell().buehne().isNull(); },
              .weg = zu});
    // The crop frame held by the mouse in the middle of a drag: its thirds grid.
    s.append({.name = QStringLiteral("studio-zuschnitt-zieht"),
              .zustand = QStringLiteral("Zuschnitt im Ziehen"),
              .hin = mitWerkzeug(QStringLiteral("crop"),
                                 [](Rundgang& r) {
                                     // The drag is made of real mouse events sent to the stage, so
                                     // it goes through the widget's own handling and not straight
                                     // to the model.
                                     auto* buehne = r.finden<FotoBuehne>(QStringLiteral("studioBuehne"));
                                     if (!buehne) return;
                                     const QPointF mitte = buehne->bildRechteck().center();
                                     // Relative to the centre of the picture: with the centre at
                                     // (500, 350) the move ends at (470, 330). No release follows,
                                     // so the drag is still under way when the step is shown.
                                     const QPointF ziel = mitte + QPointF(-30, -20);
                                     QMouseEvent druck(QEvent::MouseButtonPress, mitte, buehne->mapToGlobal(mitte),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                                     // sendEvent delivers at once, so the press has been handled
                                     // before the move is created, and the events can live on the
                                     // stack.
                                     QCoreApplication::sendEvent(buehne, &druck);
                                     // A move names no button as its cause, but it lists the left
                                     // one as held; without that it would be a hover and not a
                                     // drag.
                                     QMouseEvent zug(QEvent::MouseMove, ziel, buehne->mapToGlobal(ziel), Qt::NoButton,
                                                     Qt::LeftButton, Qt::NoModifier);
                                     QCoreApplication::sendEvent(buehne, &zug);
                                 }),
              .bereit = [](Rundgang& r) { return werkzeugBereit(r, W::crop) && !blatt(r)->modell().buehne().isNull(); },
              .weg =
                  [](Rundgang& r) {
                      // Ends the drag left open by `hin` before the sheet closes, so the stage
                      // does not go away with the button still down.
                      if (auto* buehne = r.finden<FotoBuehne>(QStringLiteral("studioBuehne"))) {
                          const QPointF mitte = buehne->bildRechteck().center();
                          // At a release the button is named as the cause but no longer counts as
                          // held, hence NoButton in the second place.
                          QMouseEvent los(QEvent::MouseButtonRelease, mitte, buehne->mapToGlobal(mitte), Qt::LeftButton,
                                          Qt::NoButton, Qt::NoModifier);
                          QCoreApplication::sendEvent(buehne, &los);
                      }
                      zu(r);
                  }});
    // The value set on the slider is read back from the recipe, so the step is ready only when the
    // change has arrived there and is rendered.
    s.append({.name = QStringLiteral("studio-perspektive"),
              .zustand = QStringLiteral("Perspektive"),
              .hin = mitWerkzeug(QStringLiteral("perspective"),
                                 [](Rundgang& r) { schieben(r, QStringLiteral("keystoneV"), 30); }),
              .bereit =
                  [](Rundgang& r) {
                      return werkzeugBereit(r, W::perspective) && blatt(r)->modell().rezept().geometry.keystoneV == 30;
                  },
              .weg = zu});
    s.append({.name = QStringLiteral("studio-radieren"),
              .zustand = QStringLiteral("Radieren, ein Strich"),
              .hin = mitWerkzeug(QStringLiteral("erase"),
                                 [](Rundgang& r) {
                                     FotoStudioBlatt* b = blatt(r);
                                     auto* buehne = r.finden<FotoBuehne>(QStringLiteral("studioBuehne"));
                                     if (!b || !buehne) return;
                                     const QRectF f = buehne->bildRechteck();
                                     // Eleven points make one level stroke: x runs from 0.3 to 0.6
                                     // of the picture's width in steps of 0.03, at 0.6 of its
                                     // height.
                                     for (int i = 0; i <= 10; ++i)
                                         b->modell().strichWeiter(QPointF(f.left() + f.width() * (0.3 + 0.03 * i),
                                                                          f.top() + f.height() * 0.6));
                                     // Ends the stroke with the rectangle its points were computed
                                     // from; the points before it belong to a single stroke.
                                     b->modell().strichFertig(f);
                                 }),
              .bereit =
                  [](Rundgang& r) {
                      // Both the list of strokes and the erased picture must be there; the list
                      // alone would not show that a result has been computed.
                      return werkzeugBereit(r, W::erase) && r.sichtbar(QStringLiteral("studioStriche")) &&
                             !blatt(r)->modell().radiert().isNull();
                  },
              .weg = zu});
    s.append(
        {.name = QStringLiteral("studio-verpixeln"),
         .zustand = QStringLiteral("Verpixeln, ein Bereich"),
         .hin = mitWerkzeug(QStringLiteral("redact"),
                            [](Rundgang& r) {
                                // From 55 to 80 percent of the width and 20 to 45 percent of the
                                // height, finished at once as an area.
                                rahmenZiehen(r, {0.55, 0.2}, {0.8, 0.45}, true);
                            }),
         .bereit =
             [](Rundgang& r) { return werkzeugBereit(r, W::redact) && r.sichtbar(QStringLiteral("studioBereiche")); },
         .weg = zu});
    // A redaction frame still being drawn: its dashed outline.
    s.append(
        {.name = QStringLiteral("studio-verpixeln-zieht"),
         .zustand = QStringLiteral("Verpixeln, Rahmen im Ziehen"),
         .hin = mitWerkzeug(QStringLiteral("redact"),
                            [](Rundgang& r) {
                                // With false the frame is left undone, so rahmen() still has a
                                // value and `bereit` can see it.
                                rahmenZiehen(r, {0.2, 0.3}, {0.5, 0.6}, false);
                            }),
         .bereit = [](Rundgang& r) { return werkzeugBereit(r, W::redact) && blatt(r)->modell().rahmen().has_value(); },
         .weg = zu});
    s.append({.name = QStringLiteral("studio-original"),
              .zustand = QStringLiteral("Vergleich mit dem Original"),
              .hin = mitWerkzeug(QStringLiteral("light"),
                                 [](Rundgang& r) {
                                     // The exposure is raised first, so the edited picture and the
                                     // original differ and the comparison has something to show.
                                     schieben(r, QStringLiteral("exposure"), 60);
                                     if (FotoStudioBlatt* b = blatt(r)) b->modell().originalZeigen(true);
                                 }),
              .bereit = [](Rundgang& r) { return werkzeugBereit(r, W::light) && blatt(r)->modell().zeigtOriginal(); },
              .weg = zu});
    // Starts held; belichtetSichern lets the clock run until the change is rendered and holds it
    // again just before the save. `bereit` looks only at the running button, not at
    // fertigGerechnet.
    s.append({.name = QStringLiteral("studio-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { belichtetSichern(r, true); },
              .bereit =
                  [](Rundgang& r) {
                      FotoStudioBlatt* b = blatt(r);
                      return b && b->isVisible() && b->modell().knopf().laeuft();
                  },
              .weg = zu});
    // The sample data are told to fail at "hochladen", and the clock runs on so the save can reach
    // that point.
    s.append({.name = QStringLiteral("studio-speichern-fehler"),
              .zustand = QStringLiteral("Speichern gescheitert"),
              .start = {.daten = {.scheitert = QStringLiteral("hochladen")}},
              .hin = [](Rundgang& r) { belichtetSichern(r, false); },
              .bereit =
                  [](Rundgang& r) {
                      FotoStudioBlatt* b = blatt(r);
                      auto* l = r.finden<QLabel>(QStringLiteral("studioMeldung"));
                      // Before the save starts the button is not running either, so the filled
                      // message is what tells a failed save from one not yet begun.
                      return b && b->isVisible() && !b->modell().knopf().laeuft() && l && l->isVisible() &&
                             !l->text().isEmpty();
                  },
              .weg = zu});
    s.append({.name = QStringLiteral("studio-verwerfen"),
              .zustand = QStringLiteral("Frage vor dem Verwerfen"),
              .hin = mitWerkzeug(QStringLiteral("light"),
                                 [](Rundgang& r) {
                                     // The slider has to move first: the question is about
                                     // discarding changes, and an unchanged sheet has none.
                                     schieben(r, QStringLiteral("contrast"), 25);
                                     r.klicken(QStringLiteral("studioSchliessen"));
                                 }),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("studioVerwerfen")); },
              .weg =
                  [](Rundgang& r) {
                      // The question lies over the sheet, so it is closed first; zu then resets
                      // the change and closes the sheet itself.
                      if (auto* frage = r.finden<QDialog>(QStringLiteral("studioVerwerfen"))) frage->done(0);
                      zu(r);
                  }});
    return s;
}
