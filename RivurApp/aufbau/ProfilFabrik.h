#pragma once

#include <QString>

#include <optional>

class AppZustand;
class QWidget;

// The profile editor for the account sheet's pages: "profil" without a jump mark, "social"
// with the mark "social".
QWidget* profilSeiteBauen(AppZustand& zustand, std::optional<QString> sprungmarke, QWidget* eltern);
