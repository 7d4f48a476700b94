/*
 * Builds the strings, symbols and menu entries that the team screens show from members,
 * invitations and the catalog. Most labels go through text(), which falls back to German wording;
 * einladung() and mitgliedMenue() assemble whole rows and menus from these pieces. The functions
 * keep no state, so a changed catalog or member shows at the next call.
 */
#include "bereiche/team/TeamTexte.h"

#include "katalog/Katalog.h"
#include "kern/RivurDatum.h"

#include <QLocale>
#include <QTextBoundaryFinder>

namespace TeamTexte {

namespace {
// Line and paragraph separators count as content here, although isSpace() accepts them.
bool leer(QChar c) { return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar(0x2028) && c != QChar(0x2029); }

// Moves both ends inwards; for a string of blanks they meet and the result is empty.
QString ohneLeerraum(const QString& s) {
    qsizetype a = 0, e = s.size();
    while (a < e && leer(s.at(a))) ++a;
    while (e > a && leer(s.at(e - 1))) --e;
    return s.mid(a, e - a);
}

const QString trenner = QStringLiteral(" · ");
}  // namespace

QString text(const Katalog& katalog, const QString& schluessel, const QString& ersatz) {
    return katalog.team ? katalog.team->text(schluessel, ersatz) : ersatz;
}

QString titel(const Katalog& katalog) {
    // A section with an empty title is treated like a missing section.
    if (katalog.team && !katalog.team->titel.isEmpty()) return katalog.team->titel;
    return Katalog::TeamKatalog::standardTitel;
}

// With the role "Admin", the title " admin " and the department "Vertrieb" the result is "Admin ·
// Vertrieb": the title is trimmed first, then recognised as a repeat. The first spelling wins.
QString unterzeile(const TeamMitglied& m, const Katalog& katalog) {
    const QList<std::optional<QString>> kandidaten{TeamRegeln::rollenName(m.role, katalog), m.title, m.department};
    QStringList behalten;
    for (const auto& k : kandidaten) {
        if (!k) continue;
        const QString t = ohneLeerraum(*k);
        if (t.isEmpty()) continue;
        bool doppelt = false;
        for (const QString& b : behalten) doppelt = doppelt || b.compare(t, Qt::CaseInsensitive) == 0;
        if (!doppelt) behalten << t;
    }
    return behalten.join(trenner);
}

QString knotenZeile(const TeamMitglied& m) {
    QStringList teile;
    if (m.title && !m.title->isEmpty()) teile << *m.title;
    if (m.department && !m.department->isEmpty()) teile << *m.department;
    return teile.join(trenner);
}

// "Anna Maria Schmidt" gives "AM"; further pieces are ignored and the letter case is kept.
QString initialen(const QString& name) {
    QString ergebnis;
    int genommen = 0;
    for (const QString& stueck : name.split(u' ', Qt::SkipEmptyParts)) {
        if (genommen == 2) break;
        // Cutting at a grapheme boundary keeps a letter with its combining marks, or an emoji made
        // of several code units, in one piece.
        QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, stueck);
        const qsizetype ende = f.toNextBoundary();
        ergebnis += stueck.left(ende > 0 ? ende : stueck.size());
        ++genommen;
    }
    return ergebnis.isEmpty() ? QStringLiteral("?") : ergebnis;
}

QString datumText(const std::optional<QString>& text) {
    static const QString strich = QStringLiteral("–");
    if (!text) return strich;
    const std::optional<QDateTime> moment = RivurDatum::lesen(*text);
    if (!moment || !moment->isValid()) return strich;
    // The day is that of the local time zone: 23:30 UTC already shows the next date on a machine
    // one hour ahead.
    return QLocale(QLocale::German, QLocale::Germany).toString(moment->toLocalTime(), QStringLiteral("dd.MM.yyyy"));
}

QString statusText(const QString& status, const Katalog& katalog) {
    if (status == u"accepted") return text(katalog, QStringLiteral("statusAccepted"), QStringLiteral("Angenommen"));
    if (status == u"expired") return text(katalog, QStringLiteral("statusExpired"), QStringLiteral("Abgelaufen"));
    if (status == u"cancelled" || status == u"revoked")
        return text(katalog, QStringLiteral("statusCancelled"), QStringLiteral("Zurückgezogen"));
    return status;
}

EinladungAnzeige einladung(const TeamEinladung& e, const Katalog& katalog) {
    EinladungAnzeige a;
    a.email = e.email;
    // A pending invitation is the one kind that can be withdrawn and shows two dates; for all
    // others zurueckziehbar keeps its default of false.
    if (e.status == u"pending") {
        a.symbol = QStringLiteral("clock");
        a.farbe = RivurFarbe::warnung;
        a.zweitzeile = text(katalog, QStringLiteral("invitedOn"), QStringLiteral("Eingeladen am")) + u' ' +
                       datumText(e.created_at) + trenner +
                       text(katalog, QStringLiteral("expiresOn"), QStringLiteral("Läuft ab am")) + u' ' +
                       datumText(e.expires_at);
        a.zurueckziehbar = true;
        return a;
    }
    // Whatever is neither pending nor accepted gets the cross and the pale colour, an unknown
    // status included.
    a.symbol = e.status == u"accepted" ? QStringLiteral("checkmark.circle") : QStringLiteral("xmark.circle");
    a.farbe = e.status == u"accepted" ? RivurFarbe::erfolg : RivurFarbe::textBlass;
    a.zweitzeile = statusText(e.status, katalog);
    return a;
}

QList<MenueEintrag> mitgliedMenue(const TeamMitglied& m, qsizetype index, const QList<TeamMitglied>& mitglieder,
                                  const Katalog& katalog) {
    using A = MenueEintrag::Art;
    QList<MenueEintrag> l;
    // Editing and moving depend on the list as a whole, removing on this member too, so the menu
    // may hold removal alone or nothing.
    if (TeamRegeln::istInhaber(mitglieder)) {
        l << MenueEintrag{A::bearbeiten, text(katalog, QStringLiteral("edit"), QStringLiteral("Bearbeiten")),
                          QStringLiteral("pencil")};
        // The first member cannot go up and the last cannot go down: the entry stays in the menu
        // but is inactive. With three members, index 2 disables moving down, since 2 + 1 equals
        // the size.
        l << MenueEintrag{A::hoch, text(katalog, QStringLiteral("moveUp"), QStringLiteral("Nach oben")),
                          QStringLiteral("arrow.up"), index != 0};
        l << MenueEintrag{A::runter, text(katalog, QStringLiteral("moveDown"), QStringLiteral("Nach unten")),
                          QStringLiteral("arrow.down"), index + 1 != mitglieder.size()};
    }
    if (TeamRegeln::darfAendern(m, mitglieder))
        l << MenueEintrag{A::entfernen,
                          text(katalog, QStringLiteral("removeMember"), QStringLiteral("Aus dem Team entfernen")),
                          QStringLiteral("person.badge.minus"), true, true};
    return l;
}

// Repeats the two conditions of mitgliedMenue() without building the entries. Change both
// together, or a button could open an empty menu.
bool hatMenue(const TeamMitglied& m, const QList<TeamMitglied>& mitglieder) {
    return TeamRegeln::istInhaber(mitglieder) || TeamRegeln::darfAendern(m, mitglieder);
}

}  // namespace TeamTexte
