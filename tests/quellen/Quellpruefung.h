#pragma once

// Checks over the sources: shapes the code must not have, found by reading the text (comments
// and string literals left out). Each check takes the files by their path below the checkout
// and gives one line per place it refuses, "path:line: reason".

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Quellpruefung {

using Dateien = QMap<QString, QByteArray>;

// The application's and the kit's sources (RivurApp, RivurKit, RivurMedien; .cpp and .h).
Dateien lesen(const QString& wurzel);

// The text with comments and the insides of string and character literals blanked out; lines
// and columns stay where they were.
QByteArray ohneKommentare(const QByteArray& text);

// A member pointer kept to an object that deletes itself must be a QPointer: refused is a member
// that is raw (`T* m_x`) and is assigned from `new` of a type the same file marks
// WA_DeleteOnClose, is marked itself, or is assigned a local the file marks. The member is looked
// for in the file and in the header of the same name.
QStringList selbstLoeschendeRoh(const Dateien& dateien);

// An await of a worker (a QFuture: QtConcurrent, a variable or function of that type), a timer or
// a reply of Qt's (anything through qCoro, QCoro's sleeps) must go through the cancellation:
// refused is every such co_await that is not `co_await mitAbbruch(…)`.
QStringList arbeiterOhneAbbruch(const Dateien& dateien);

// Inside a task every await honours the task's token: refused, in RivurKit and RivurApp, is a
// co_await in a function or lambda that has a token (an `Abbruch` parameter, its own or that of
// a function around it) of a call whose arguments carry no token (a name the file declares as
// `Abbruch`, or a call of `abbruch()`); a never-firing token made on the spot (`Abbruch::nie()`,
// `Abbruch{}`) is none. The call is looked for through `std::move`, `versucht` and the backend's
// `mitAbbildung` helpers, and a task awaited from a variable by the call that made it. A
// function without a token of its own is such a call where a task awaits it. The places in
// `awaitsOhneAbbruchErlaubt` ("path:called name") are let through; each says why.
QStringList awaitsOhneAbbruch(const Dateien& dateien);
extern const QMap<QString, QString> awaitsOhneAbbruchErlaubt;

// Menus, drop-down lists and tooltips are drawn by the application's style alone: refused,
// outside the kit's design folder, is a menu entry drawn by a widget of the screen's own
// (QWidgetAction; two-line entries through `mitUnterzeile`), another style set on a widget,
// a style sheet that names a menu, a drop-down (its list too) or a tooltip, and a tooltip shown past
// Kurzinfo (QToolTip::showText).
QStringList popupsAmKitVorbei(const Dateien& dateien);

// The desktop's opener is reached only through the kit's gate (design/Oeffner.cpp): refused is
// every call of QDesktopServices::openUrl elsewhere, called or taken as a function; registering
// a handler for a scheme (setUrlHandler) is no call of it.
QStringList desktopOhneTor(const Dateien& dateien);

// A text field of a screen is the kit's: drawn by the application style, or plain with its card
// as its field through `schlichtesFeld` (RivurApp/teile/Textzeile.h). Refused is a field of
// RivurApp made frameless by hand (`setFrame(false)` anywhere but in that one helper).
QStringList felderVonHand(const Dateien& dateien);

// No event loop of its own: refused is every processEvents call and every QEventLoop made, but in
// the process's main (RivurApp/start/main.cpp) and `warteAuf` (RivurKit/kern/Aufgaben.h). A loop
// run inside a handler or a destructor delivers whatever is pending to objects that may be going,
// the object itself included.
QStringList eigeneSchleifen(const Dateien& dateien);

// A catch-all that drops the error must say why: refused is `catch (...) {}` whose block holds
// neither code nor a comment (a comment right after its closing brace counts too). The reason is a
// log line (qCWarning(fehlerProtokoll, …), kern/Versuch.h) or a comment saying why nothing is lost.
QStringList stummeFaenge(const Dateien& dateien);

// A view model takes an awaited failure as a value (versucht, kern/Versuch.h): refused is every
// catch clause in a `*Modell.cpp` whose block does not open with the comment that says why it is
// no task's failure, `// Not a task's failure: …` (a parse, a library's own exception), on the
// clause's line or as the block's first line.
QStringList fangInModellen(const Dateien& dateien);

// A setter of an observed field goes through setzeWennAnders (kern/WennAnders.h): refused is the
// shape written out by hand, `if (neu == m_x) return; m_x = …; emit …` (either side of the `==`).
QStringList offeneSetzer(const Dateien& dateien);

// A view takes its models by reference from an owner made before it (`ModellBesitz`,
// RivurApp/modell/ModellBesitz.h): refused in RivurApp is a model made a widget's child, a
// `setParent` call on a name that holds "modell" or "Modell".
QStringList adoptierteModelle(const Dateien& dateien);

// A push button of a screen takes its look from the kit: `knopfStil`/`textKnopf` on a QPushButton,
// or the kit's own buttons (RivurKnopf, Werkzeugknopf, Zustandsknopf) where it has a colour of its
// own. Refused, in RivurApp, is a QPushButton made with `new` that the same function then colours
// by hand: a palette or style sheet set on it, or `farbeBinden`/`knopfFarbeBinden` given it. A
// place in `knoepfeVonHandErlaubt` ("path:name") is left alone; each says why.
QStringList knoepfeVonHand(const Dateien& dateien);
extern const QMap<QString, QString> knoepfeVonHandErlaubt;

// Code that waits, reads "now" or animates takes the clock its caller gives: refused is a clock
// parameter that defaults to none (`Uhr* uhr = nullptr`), whose null would fall back to the
// machine's clock beneath a screen built on another, and any other clock parameter taken by
// pointer (`Uhr* uhr`), except a coroutine's (a declaration returning `QCoro::Task`).
QStringList uhrOhneGeber(const Dateien& dateien);

// How many places each check looked at (marks of WA_DeleteOnClose; awaits through mitAbbruch),
// so that a test sees the check reading something at all.
int selbstLoeschendeMarken(const Dateien& dateien);
int abbruchAwaits(const Dateien& dateien);
int schlichteFelder(const Dateien& dateien);
int fangAlle(const Dateien& dateien);
int wennAndersSetzer(const Dateien& dateien);

}  // namespace Quellpruefung
