#pragma once

#include "design/Farbe.h"
#include "team/Team.h"

#include <QList>
#include <QString>

#include <optional>

class Katalog;

// The team screens' texts and the display rules of their rows. Keyed texts come from the
// catalog's team section, else the German fallback; without the section every fallback shows.
namespace TeamTexte {

QString text(const Katalog& katalog, const QString& schluessel, const QString& ersatz);
// The page title: the section's title, "Team" without the section.
QString titel(const Katalog& katalog);

// Role, title and department trimmed of blanks (not line breaks), each once ignoring letter
// case, joined by " · ".
QString unterzeile(const TeamMitglied& mitglied, const Katalog& katalog);
// The tree's second line: title and department as they stand, when not empty.
QString knotenZeile(const TeamMitglied& mitglied);

// The first grapheme of each of the first two pieces split at U+0020; "?" for none.
QString initialen(const QString& name);

// "dd.MM.yyyy" in German, "–" when absent or unreadable.
QString datumText(const std::optional<QString>& text);
// The display text of a closed status; an unknown status as it stands.
QString statusText(const QString& status, const Katalog& katalog);

struct EinladungAnzeige {
    QString email;
    QString symbol;
    Farbe farbe = RivurFarbe::textBlass;
    QString zweitzeile;
    bool zurueckziehbar = false;
    friend bool operator==(const EinladungAnzeige&, const EinladungAnzeige&) = default;
};
EinladungAnzeige einladung(const TeamEinladung& einladung, const Katalog& katalog);

// One entry of a member's actions menu.
struct MenueEintrag {
    enum class Art { bearbeiten, hoch, runter, entfernen };
    Art art;
    QString text;
    QString symbol;
    bool aktiv = true;
    // A divider stands before it.
    bool trenner = false;
    friend bool operator==(const MenueEintrag&, const MenueEintrag&) = default;
};
// `index` is the member's place in the team order of `mitglieder`.
QList<MenueEintrag> mitgliedMenue(const TeamMitglied& mitglied, qsizetype index, const QList<TeamMitglied>& mitglieder,
                                  const Katalog& katalog);
// Whether the row has a menu button at all.
bool hatMenue(const TeamMitglied& mitglied, const QList<TeamMitglied>& mitglieder);

}  // namespace TeamTexte
