#pragma once

#include <QStringList>

#include <functional>

class Einstellungen;
class Tabelle;
class QMenu;
class QWidget;

// The user's arrangement of a table's columns (order, hidden columns, the widths the user
// dragged), kept in the settings as `Tabelle::anordnung`. One column is always shown.
namespace SpaltenAnordnung {

// Restores the stored arrangement; a value of another form is ignored, and one kept as a bare
// header state gives its order and hidden columns but not its widths. The column `fest` is
// shown again whatever the value says.
void laden(Tabelle& tabelle, const Einstellungen& einstellungen, const QString& schluessel, int fest);
void merken(const Tabelle& tabelle, Einstellungen& einstellungen, const QString& schluessel);

// How the always shown column appears in the header's menu.
enum class Fest { gesperrt, fehlt };

// The header's context menu: one checkable entry per column in the model's order, named
// "spalte-<kennung>" after `kennungen`, titled by the model's header. Toggling an entry shows
// or hides its column and then calls `geaendert`. The caller shows the menu.
QMenu* menu(Tabelle& tabelle, const QStringList& kennungen, int fest, Fest wie, std::function<void()> geaendert,
            QWidget* eltern);

}  // namespace SpaltenAnordnung
