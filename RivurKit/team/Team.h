#pragma once

#include "kern/json/JSONWert.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

class Katalog;

// One member of the office; `userId` exactly as the server delivers it.
struct TeamMitglied {
    QString userId;
    QString name;
    std::optional<QString> avatarPath;
    QString role;  // "owner", "admin", "broker"
    std::optional<QString> title;
    std::optional<QString> department;
    std::optional<QString> reportsTo;  // the manager's userId
    std::optional<qint64> sortOrder;   // absent counts as 0
    std::optional<bool> isSelf;
    std::optional<QString> brokerProfileId;

    bool istSelbst() const { return isSelf.value_or(false); }

    // Throws Dekodierfehler; "userId", "name" and "role" are required.
    static TeamMitglied lesen(const JSONWert& wert, const QString& pfad = {});
    // Absent optionals are left out.
    JSONWert json() const;

    friend bool operator==(const TeamMitglied&, const TeamMitglied&) = default;
};
size_t qHash(const TeamMitglied& m, size_t seed = 0);

// One invitation of the office, a row of "org_invitations"; the dates stay texts.
struct TeamEinladung {
    QUuid id;
    QString email;
    QString status;  // "pending", "accepted", "expired", "cancelled", "revoked", or any other text
    QString created_at;
    std::optional<QString> expires_at;

    bool istOffen() const { return status == u"pending"; }

    static TeamEinladung lesen(const JSONWert& wert, const QString& pfad = {});
    JSONWert json() const;

    friend bool operator==(const TeamEinladung&, const TeamEinladung&) = default;
};

struct EinladungErgebnis {
    bool gemailt = false;
    std::optional<QString> link;
    friend bool operator==(const EinladungErgebnis&, const EinladungErgebnis&) = default;
};

// A partial change of a member. For the three clearable texts an empty inner value clears.
struct TeamAenderung {
    std::optional<QString> role;
    std::optional<std::optional<QString>> title;
    std::optional<std::optional<QString>> department;
    std::optional<std::optional<QString>> reports_to;
    std::optional<qint64> sort_order;

    TeamAenderung() = default;
    explicit TeamAenderung(std::optional<QString> rolle, std::optional<qint64> reihenfolge = std::nullopt)
        : role(std::move(rolle)), sort_order(reihenfolge) {}

    // Only the keys the change carries, in the order role, title, department, reports_to, sort_order.
    QByteArray jsonText() const;
    friend bool operator==(const TeamAenderung&, const TeamAenderung&) = default;
};

// One node of the reporting tree.
struct TeamKnoten {
    TeamMitglied mitglied;
    QList<TeamKnoten> kinder;
    friend bool operator==(const TeamKnoten&, const TeamKnoten&) = default;
};

namespace TeamRegeln {

// One order write of a move.
struct Schreiben {
    QString userId;
    qint64 sort_order = 0;
    static Schreiben lesen(const JSONWert& wert);
    JSONWert json() const;
    friend bool operator==(const Schreiben&, const Schreiben&) = default;
};

// Team order: sortOrder (absent 0), then name (German collation), then input order.
QList<TeamMitglied> sortiert(const QList<TeamMitglied>& mitglieder);
bool nameVor(const QString& a, const QString& b);

// The roots of the reporting tree in team order. Every first entry of a userId appears once;
// a member in or under a reporting cycle, or whose manager is missing, is a root.
QList<TeamKnoten> baum(const QList<TeamMitglied>& mitglieder);
bool istWurzel(const TeamMitglied& mitglied, const QHash<QString, TeamMitglied>& nach);
TeamKnoten knoten(const QString& id, const QHash<QString, TeamMitglied>& nach,
                  const QHash<QString, QStringList>& kinder);

// Everybody reporting to `id` directly or indirectly.
QSet<QString> unterstellte(const QString& id, const QList<TeamMitglied>& mitglieder);
// The userIds `id` may report to, in list order: not itself, none of its reports.
QStringList moeglicheVorgesetzte(const QString& id, const QList<TeamMitglied>& mitglieder);
// The writes that move the member at `index` of the team order by `um` (-1 up, +1 down).
QList<Schreiben> verschieben(const QList<TeamMitglied>& mitglieder, qsizetype index, int um);

bool darfAendern(const TeamMitglied& mitglied, const QList<TeamMitglied>& mitglieder);
bool istInhaber(const QList<TeamMitglied>& mitglieder);
QString rollenName(const QString& rolle, const Katalog& katalog);
QString rollenName(const QString& rolle);

}  // namespace TeamRegeln
