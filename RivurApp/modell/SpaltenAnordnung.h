#pragma once

#include <QStringList>

#include <functional>

class Einstellungen;
class TabellenKopf;
class QMenu;
class QWidget;

// The user's arrangement of a table's columns (order, hidden columns, widths), kept in the
// settings as the header's state. One column is always shown.
namespace SpaltenAnordnung {

// Restores the stored state; a value that is not a header state is ignored. The column `fest`
// is shown again whatever the value says.
void laden(TabellenKopf& kopfzeile, const Einstellungen& einstellungen, const QString& schluessel, int fest);
void merken(const TabellenKopf& kopfzeile, Einstellungen& einstellungen, const QString& schluessel);

// How the always shown column appears in the header's menu.
enum class Fest { gesperrt, fehlt };

// The header's context menu: one checkable entry per column in the model's order, named
// "spalte-<kennung>" after `kennungen`, titled by the model's header. Toggling an entry shows
// or hides its column and then calls `geaendert`. The caller shows the menu.
QMenu* menu(TabellenKopf& kopfzeile, const QStringList& kennungen, int fest, Fest wie, std::function<void()> geaendert,
            QWidget* eltern);

}  // namespace SpaltenAnordnung
