// The display rules of the team rows: member menus by the signed-in role, second lines,
// invitation rows by status, dates and initials.

#include "support/Test.h"

#include "bereiche/team/TeamTexte.h"
#include "katalog/Katalog.h"

namespace {

using A = TeamTexte::MenueEintrag::Art;

// The id serves as the name too. isSelf is set just for the signed-in member; the menu rules find
// that member, and so the role that counts, in the list.
TeamMitglied mit(QString id, QString rolle, bool selbst = false) {
    TeamMitglied m;
    m.userId = id;
    m.name = id;
    m.role = std::move(rolle);
    if (selbst) m.isSelf = true;
    return m;
}

// The entries as "edit up- down remove" (a trailing "-" for a disabled one, "|" for a divider).
QString form(const QList<TeamTexte::MenueEintrag>& l) {
    QStringList t;
    for (const auto& e : l) {
        // Whatever is not edit, up or down is written as remove. The marks go on either side, so a
        // disabled entry behind a divider would read "|up-".
        QString s = e.art == A::bearbeiten ? "edit" : e.art == A::hoch ? "up" : e.art == A::runter ? "down" : "remove";
        if (!e.aktiv) s += u'-';
        if (e.trenner) s.prepend(u'|');
        t << s;
    }
    return t.join(u' ');
}

Katalog ohneTeam() {
    Katalog k = Katalog::standard();
    k.team.reset();
    return k;
}

}  // namespace

// The rules in the table: an owner can edit and move each row, with up disabled in the first and
// down in the last, and can remove others, even another owner, but not themselves. An admin gets
// just the removal, for a broker but not for an owner or their own row. A broker, or a list with
// no own entry, gets nothing.
TEST(TeamZeilen, menueNachRolleUndPlatz) {
    const Katalog k = ohneTeam();
    struct Fall {
        const char* was;
        QList<TeamMitglied> liste;
        int zeile;  // index into the list, which is also its team order here
        QString menue;
        bool knopf;
    };
    const QList<Fall> faelle{
        {"Inhaber, eigene Zeile oben",
         {mit("a", "owner", true), mit("b", "broker"), mit("c", "admin")},
         0,
         "edit up- down",
         true},
        {"Inhaber über Makler in der Mitte",
         {mit("a", "owner", true), mit("b", "broker"), mit("c", "admin")},
         1,
         "edit up down |remove",
         true},
        {"Inhaber, letzte Zeile",
         {mit("a", "owner", true), mit("b", "broker"), mit("c", "owner")},
         2,
         "edit up down- |remove",
         true},
        {"einziges Mitglied", {mit("a", "owner", true)}, 0, "edit up- down-", true},
        {"Admin über Inhaber", {mit("a", "admin", true), mit("b", "owner")}, 1, "", false},
        {"Admin über Makler", {mit("a", "admin", true), mit("b", "broker")}, 1, "|remove", true},
        {"Admin, eigene Zeile", {mit("a", "admin", true), mit("b", "broker")}, 0, "", false},
        {"Makler", {mit("a", "broker", true), mit("b", "broker")}, 1, "", false},
        {"kein eigener Eintrag", {mit("a", "owner"), mit("b", "broker")}, 1, "", false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(form(TeamTexte::mitgliedMenue(f.liste[f.zeile], f.zeile, f.liste, k)), f.menue) << f.was;
        // The button must agree with the menu: in each case it is expected exactly when the menu
        // has entries.
        EXPECT_EQ(TeamTexte::hatMenue(f.liste[f.zeile], f.liste), f.knopf) << f.was;
    }
    const auto l = TeamTexte::mitgliedMenue(mit("b", "broker"), 1, {mit("a", "owner", true), mit("b", "broker")}, k);
    EXPECT_EQ(l.first().text, "Bearbeiten");
    EXPECT_EQ(l.last().text, "Aus dem Team entfernen");
    EXPECT_EQ(l.last().symbol, "person.badge.minus");
}

TEST(TeamZeilen, unterzeileUndKnotenzeile) {
    Katalog k = Katalog::standard();
    ASSERT_TRUE(k.team);
    // Just owner has a label here, so broker comes out as the raw role.
    k.team->rollen = {{QStringLiteral("owner"), QStringLiteral("Inhaber")}};
    struct Fall {
        QString rolle;
        std::optional<QString> titel, abteilung;
        QString unterzeile, knoten;
    };
    // unterzeile starts with the role's label and drops parts that are blank or repeat an earlier
    // one, compared without outer spaces and case: "Vertrieb" and " VERTRIEB " give one part. What
    // stays is not trimmed, as "Makler\n" shows. knotenZeile has no role and leaves out just
    // absent or empty parts, so " \t" stays.
    const QList<Fall> faelle{
        {"owner", "inhaber", "Vertrieb", "Inhaber · Vertrieb", "inhaber · Vertrieb"},
        {"owner", " \t", "Vertrieb", "Inhaber · Vertrieb", " \t · Vertrieb"},
        {"owner", "Vertrieb", " VERTRIEB ", "Inhaber · Vertrieb", "Vertrieb ·  VERTRIEB "},
        {"broker", std::nullopt, std::nullopt, "broker", ""},
        {"broker", "", "", "broker", ""},
        {"broker", "Makler\n", std::nullopt, "broker · Makler\n", "Makler\n"},
    };
    for (const Fall& f : faelle) {
        TeamMitglied m = mit("x", f.rolle);
        m.title = f.titel;
        m.department = f.abteilung;
        EXPECT_EQ(TeamTexte::unterzeile(m, k), f.unterzeile) << f.unterzeile.toStdString();
        EXPECT_EQ(TeamTexte::knotenZeile(m), f.knoten) << f.knoten.toStdString();
    }
}

TEST(TeamZeilen, einladungNachStatus) {
    const Katalog k = ohneTeam();
    struct Fall {
        QString status;
        QString symbol;
        Farbe farbe;
        QString zeile;
        bool zurueckziehbar;
    };
    // The status is matched exactly: "Pending" with a capital is treated like the unknown
    // "declined", with the raw word as its text. Of these cases, pending alone shows dates and can
    // be withdrawn.
    const QList<Fall> faelle{
        {"pending", "clock", RivurFarbe::warnung, "Eingeladen am 10.12.2026 · Läuft ab am 17.12.2026", true},
        {"accepted", "checkmark.circle", RivurFarbe::erfolg, "Angenommen", false},
        {"expired", "xmark.circle", RivurFarbe::textBlass, "Abgelaufen", false},
        {"cancelled", "xmark.circle", RivurFarbe::textBlass, "Zurückgezogen", false},
        {"revoked", "xmark.circle", RivurFarbe::textBlass, "Zurückgezogen", false},
        {"declined", "xmark.circle", RivurFarbe::textBlass, "declined", false},
        {"Pending", "xmark.circle", RivurFarbe::textBlass, "Pending", false},
    };
    for (const Fall& f : faelle) {
        const TeamEinladung e{QUuid::createUuid(), "a@b.de", f.status, "2026-12-10T09:00:00Z",
                              QStringLiteral("2026-12-17T09:00:00Z")};
        const TeamTexte::EinladungAnzeige a = TeamTexte::einladung(e, k);
        EXPECT_EQ(a.symbol, f.symbol) << f.status.toStdString();
        EXPECT_EQ(a.farbe, f.farbe) << f.status.toStdString();
        EXPECT_EQ(a.zweitzeile, f.zeile) << f.status.toStdString();
        EXPECT_EQ(a.zurueckziehbar, f.zurueckziehbar) << f.status.toStdString();
    }
    // Absent and unreadable dates.
    const TeamEinladung ohne{QUuid::createUuid(), "a@b.de", "pending", "gestern", std::nullopt};
    // "gestern" cannot be read as a date and the expiry is missing; each leaves a dash and the
    // line keeps its wording.
    EXPECT_EQ(TeamTexte::einladung(ohne, k).zweitzeile, "Eingeladen am – · Läuft ab am –");
    // Late in the evening UTC is already the next day in Berlin.
    EXPECT_EQ(TeamTexte::datumText(QStringLiteral("2027-03-04T23:30:00Z")), "05.03.2027");
    // The catalog's texts win.
    Katalog mitTexten = Katalog::standard();
    mitTexten.team->texte.insert(QStringLiteral("statusAccepted"), QStringLiteral("Dabei"));
    EXPECT_EQ(TeamTexte::statusText("accepted", mitTexten), "Dabei");
}

TEST(TeamZeilen, initialen) {
    // The first letters of the first two words, in their own case; runs of spaces count as one gap
    // and a blank name gives "?". A tab does not part words, so "Ola\tNordmann" gives "O", and a
    // combining accent stays with its letter.
    const QList<std::pair<QString, QString>> faelle{
        {"Helene Varga", "HV"}, {"Anna Maria Roth", "AM"},
        {"lea sommer", "ls"},   {"  Jonas   Brett  ", "JB"},
        {"Mira", "M"},          {"", "?"},
        {"   ", "?"},           {"E\u0301mile Zola", "E\u0301Z"},
        {"Ola\tNordmann", "O"},
    };
    for (const auto& [name, erwartet] : faelle) EXPECT_EQ(TeamTexte::initialen(name), erwartet) << name.toStdString();
}
