/*
 * Reads and changes the members and invitations of the user's office. Every public call settles
 * the office first: the two lists come back empty without one, while the changes go through
 * bueroPflicht and throw. Lists and member edits use the tables directly; inviting, withdrawing
 * and removing go through server functions by way of funktion(). Work that can fail runs inside
 * BackendAufruf::mitAbbildung, which wraps the errors of one call. No result is kept between
 * calls, so the office is asked for again each time.
 */
#include "backend/BackendTeam.h"

#include "backend/BackendAufruf.h"
#include "backend/Backend.h"
#include "backend/client/BackendClient.h"
#include "backend/client/DatenClient.h"
#include "backend/client/FunktionenClient.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

namespace {

// The part of a "broker_profiles" row that the member list needs. `id` is the profile's own id and
// `userId` the key of the join; the other three may be missing.
struct Profil {
    QString id, userId;
    std::optional<QString> name, avatar, titel;
};

}  // namespace

QCoro::Task<std::optional<QUuid>> BackendTeam::buero(Abbruch abbruch) {
    co_return co_await BackendAufruf::mitAbbildung(
        [&]() -> QCoro::Task<std::optional<QUuid>> { co_return co_await m_backend.organisationsID(abbruch); });
}

// Throws before any request is built, so no change goes out without an office id.
QCoro::Task<QUuid> BackendTeam::bueroPflicht(Abbruch abbruch) {
    const std::optional<QUuid> id = co_await buero(abbruch);
    if (!id) throw RivurFehler::keinZugriff();
    co_return *id;
}

QCoro::Task<JSONWert> BackendTeam::funktion(QString name, JSONWert koerper, Abbruch abbruch) {
    co_return co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<JSONWert> {
        const FunktionsAntwort a =
            co_await m_backend.client().funktionen().aufrufen(name, FunktionsAnfrage::mitJSON(koerper), abbruch);
        // An empty or blank body is not valid JSON, so it becomes a default JSONWert instead of
        // being parsed. The calls that drop the answer, such as removing a member, therefore work
        // without a body.
        co_return a.koerper.trimmed().isEmpty() ? JSONWert() : JSONWert::lesen(a.koerper);
    });
}

QCoro::Task<QList<TeamMitglied>> BackendTeam::mitglieder(Abbruch abbruch) {
    const std::optional<QUuid> id = co_await buero(abbruch);
    if (!id) co_return QList<TeamMitglied>{};
    // The lambda captures by reference. That holds because it is awaited right here, so `id` and
    // `abbruch` in this coroutine's frame outlive it; it must not be stored or started without
    // awaiting.
    co_return co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<QList<TeamMitglied>> {
        const std::optional<QUuid> selbst = co_await m_backend.nutzerID(abbruch);
        const QString selbstText = selbst ? Kennung::klein(*selbst) : QString();
        const DatenAntwort zeilen =
            co_await m_backend.client()
                .daten()
                .auswaehlen(QStringLiteral("org_members"),
                            QStringLiteral("user_id, role, title, department, reports_to, sort_order"))
                .gleich(QStringLiteral("organization_id"), Kennung::gross(*id))
                .gleich(QStringLiteral("status"), QStringLiteral("active"))
                .ausfuehren(abbruch);
        // Kept in a local because the readers in `reihe`, made from its rows, are used again after
        // the second request.
        const JSONWert zeilenJSON = zeilen.json();
        QList<JSONLeser> reihe;
        QStringList ids;
        for (const JSONWert& z : zeilenJSON.alsListe()) {
            reihe.append(JSONLeser(z));
            ids.append(reihe.last().text(QStringLiteral("user_id")));
        }
        // Ends before the profile request, which would otherwise ask for an empty list of ids.
        if (reihe.isEmpty()) co_return QList<TeamMitglied>{};

        const DatenAntwort profileAntwort =
            co_await m_backend.client()
                .daten()
                .auswaehlen(QStringLiteral("broker_profiles"),
                            QStringLiteral("id, user_id, legal_name, avatar_path, position_title"))
                .in(QStringLiteral("user_id"), ids)
                .ausfuehren(abbruch);
        // Profiles by user id, so that each member finds its own without a search through the
        // answer.
        QHash<QString, Profil> profile;
        const JSONWert profileJSON = profileAntwort.json();
        for (const JSONWert& p : profileJSON.alsListe()) {
            const JSONLeser l(p);
            Profil pr{l.text(QStringLiteral("id")), l.text(QStringLiteral("user_id")),
                      l.optText(QStringLiteral("legal_name")), l.optText(QStringLiteral("avatar_path")),
                      l.optText(QStringLiteral("position_title"))};
            // If a user has several profiles, the first one in the answer stays.
            if (!profile.contains(pr.userId)) profile.insert(pr.userId, pr);
        }

        QList<TeamMitglied> liste;
        // Walks the member rows, not the profiles: a member without a profile still appears, and
        // the list keeps the order of the "org_members" answer. `sortOrder` is only passed on, not
        // applied here.
        for (const JSONLeser& z : reihe) {
            TeamMitglied m;
            m.userId = z.text(QStringLiteral("user_id"));
            const auto p = profile.constFind(m.userId);
            const bool mitProfil = p != profile.constEnd();
            // The dash stands both for a missing profile and for a profile without "legal_name".
            m.name = mitProfil && p->name ? *p->name : QStringLiteral("—");
            if (mitProfil) m.avatarPath = p->avatar;
            m.role = z.optText(QStringLiteral("role")).value_or(QStringLiteral("broker"));
            m.title = z.optText(QStringLiteral("title"));
            // The title in the office wins over the profile's: "Leitung" on the member row hides
            // "Makler" on the profile, which shows only when the row has none.
            if (!m.title && mitProfil) m.title = p->titel;
            m.department = z.optText(QStringLiteral("department"));
            m.reportsTo = z.optText(QStringLiteral("reports_to"));
            m.sortOrder = z.optGanz(QStringLiteral("sort_order")).value_or(0);
            // `selbst` is tested first because `selbstText` is empty without a user. Both sides
            // are compared in lower case, so the spelling of the id in the row does not matter.
            m.isSelf = selbst && m.userId.toLower() == selbstText;
            if (mitProfil) m.brokerProfileId = p->id;
            liste.append(m);
        }
        co_return liste;
    });
}

QCoro::Task<QList<TeamEinladung>> BackendTeam::einladungen(Abbruch abbruch) {
    const std::optional<QUuid> id = co_await buero(abbruch);
    if (!id) co_return QList<TeamEinladung>{};
    co_return co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<QList<TeamEinladung>> {
        const DatenAntwort a = co_await m_backend.client()
                                   .daten()
                                   .auswaehlen(QStringLiteral("org_invitations"),
                                               QStringLiteral("id, email, status, created_at, expires_at"))
                                   .gleich(QStringLiteral("organization_id"), Kennung::gross(*id))
                                   .ordnen(QStringLiteral("created_at"), false, false)
                                   .ausfuehren(abbruch);
        QList<TeamEinladung> liste;
        qsizetype i = 0;
        const JSONWert j = a.json();
        // Each row is read together with its position in the answer, "[0]" for the first and "[1]"
        // for the second.
        for (const JSONWert& z : j.alsListe()) liste.append(TeamEinladung::lesen(z, QStringLiteral("[%1]").arg(i++)));
        co_return liste;
    });
}

QCoro::Task<EinladungErgebnis> BackendTeam::einladen(QString email, Abbruch abbruch) {
    const QUuid id = co_await bueroPflicht(abbruch);
    JSONSchreiber k;
    k.setzen(u"organization_id", Kennung::klein(id)).setzen(u"email", adresse(email));
    const JSONWert a = co_await funktion(QStringLiteral("send-invitation"), k.wert(), abbruch);
    // funktion() has already ended its own error mapping, so reading the answer needs a second
    // one.
    co_return co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<EinladungErgebnis> {
        const JSONLeser l(a);
        l.optText(QStringLiteral("status"));
        // An answer without "emailed" counts as sent; only an explicit false reports that no mail
        // went out.
        co_return EinladungErgebnis{l.optWahr(QStringLiteral("emailed")).value_or(true),
                                    l.optText(QStringLiteral("acceptUrl"))};
    });
}

QCoro::Task<void> BackendTeam::einladungZurueckziehen(QUuid einladung, Abbruch abbruch) {
    const QUuid id = co_await bueroPflicht(abbruch);
    JSONSchreiber k;
    // "team-verwalten" serves several actions; "aktion" picks this one, and mitgliedEntfernen uses
    // the same function with another.
    k.setzen(u"aktion", u"einladung_zurueckziehen").setzen(u"organization_id", Kennung::klein(id));
    k.setzen(u"invitation_id", Kennung::klein(einladung));
    co_await funktion(QStringLiteral("team-verwalten"), k.wert(), abbruch);
}

QCoro::Task<void> BackendTeam::mitgliedEntfernen(QString userId, Abbruch abbruch) {
    const QUuid id = co_await bueroPflicht(abbruch);
    JSONSchreiber k;
    k.setzen(u"aktion", u"mitglied_entfernen")
        .setzen(u"organization_id", Kennung::klein(id))
        .setzen(u"user_id", userId);
    co_await funktion(QStringLiteral("team-verwalten"), k.wert(), abbruch);
}

QCoro::Task<void> BackendTeam::mitgliedAendern(QString userId, TeamAenderung aenderung, Abbruch abbruch) {
    const QUuid id = co_await bueroPflicht(abbruch);
    // Both conditions are needed: the user id alone would also match that user's rows in other
    // offices.
    co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<void> {
        co_await m_backend.client()
            .daten()
            .aktualisieren(QStringLiteral("org_members"), JSONWert::lesen(aenderung.jsonText()))
            .gleich(QStringLiteral("organization_id"), Kennung::gross(id))
            .gleich(QStringLiteral("user_id"), userId)
            .ausfuehren(abbruch);
    });
}
