#pragma once

// The offline store of a large office, as the live data source wrote it: one account, one
// office, its listings in pages of 100 as the listings read them, its contacts and its inquiries,
// and the office chosen for the account. Shared by the test that starts on it offline and the
// benchmarks that open it and start on it, so that neither measures a store the other no longer
// reads.

#include "backend/BackendSaetze.h"
#include "backend/BackendTermine.h"
#include "backend/offline/OfflineAblage.h"
#include "kern/Text.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <algorithm>
#include <functional>

namespace BueroAblage {

// The signed-in user, whose id is the store's account.
inline const QUuid konto = QUuid::fromString(QStringLiteral("{5d1c7a52-3f0e-4b8a-9c61-2e7f4a0b9d13}"));
inline const QString email = QStringLiteral("makler@grossbuero.example");
inline const QUuid buero = QUuid::fromString(QStringLiteral("{0b6e1f2a-9c3d-4e5f-8a7b-6c5d4e3f2a1b}"));
inline constexpr int jeSeite = 100;

inline QString kennung(int art, int i) {
    return QStringLiteral("a1b2c3d%1-0000-4000-8000-%2").arg(art).arg(i, 12, 10, QLatin1Char('0'));
}

inline QByteArray objektZeile(int i) {
    return QStringLiteral(
               R"({"id":"%1","organization_id":"%2","title":"Helle %3-Zimmer-Wohnung mit Balkon",)"
               R"("address_street":"Lindenstraße %4","address_postal_code":"%5","address_city":"Berlin",)"
               R"("address_country":"DE","price_amount":%6,"price_currency":"EUR","living_area":%7.5,"rooms":%3,)"
               R"("property_type":"wohnung","transaction_type":"kauf","visibility":"public","ist_aktiv":true,)"
               R"("created_at":"2025-02-11T09:14:27.518634+00:00","updated_at":"2025-03-04T16:02:11.204917+00:00",)"
               R"("objekt_rolle":"einzel","projekt_id":null,"listing_data":{"mainCategory":"wohnung","rooms":%3,)"
               R"("floor":%8,"descriptionText":"Die Wohnung liegt im %8. Obergeschoss eines gepflegten Altbaus.",)"
               R"("images":["listings/%1/a.jpg","listings/%1/b.jpg"]}})")
        .arg(kennung(1, i), Kennung::klein(buero))
        .arg(1 + i % 6)
        .arg(1 + i % 200)
        .arg(10000 + i % 89999)
        .arg(150000 + i % 900000)
        .arg(20 + i % 180)
        .arg(i % 8)
        .toUtf8();
}

inline QByteArray kontaktZeile(int i) {
    return QStringLiteral(
               R"({"id":"%1","name":"Anna Muster%2","contact_type":"buyer","email":"kontakt%2@beispielpost.de",)"
               R"("phone":"+49 831 %3","notes":"Sucht in Kempten, meldet sich nach dem Urlaub.",)"
               R"("tags":["Garten","Messe %4"],"source":"website","created_at":"2025-01-0%5T10:00:00+00:00",)"
               R"("updated_at":"2025-02-0%5T10:00:00+00:00"})")
        .arg(kennung(3, i))
        .arg(i)
        .arg(100000 + i)
        .arg(i % 7)
        .arg(1 + i % 9)
        .toUtf8();
}

inline QByteArray anfrageZeile(int i, int objekte) {
    return QStringLiteral(
               R"({"id":"%1","listing_id":"%2","name":"Bernd Muster%3","email":"anfrage%3@beispielpost.de",)"
               R"("phone":"+49 89 %4","message":"Ist die Wohnung noch frei? Ich würde sie gern besichtigen.",)"
               R"("status":"%5","read_at":null,"assigned_to":null,"converted_contact_id":null,)"
               R"("created_at":"2025-03-0%6T08:30:00+00:00"})")
        .arg(kennung(4, i), kennung(1, i % objekte))
        .arg(i)
        .arg(200000 + i)
        .arg(i % 3 == 0 ? QStringLiteral("new") : QStringLiteral("contacted"))
        .arg(1 + i % 9)
        .toUtf8();
}

inline QByteArray liste(int anzahl, const std::function<QByteArray(int)>& zeile) {
    QByteArray bytes = "[";
    for (int i = 0; i < anzahl; ++i) {
        if (i) bytes += ',';
        bytes += zeile(i);
    }
    return bytes + ']';
}

// Where the application keeps its offline store when its data folder (XDG_DATA_HOME) is `daten`.
inline QString ordnerIn(const QString& daten) { return daten + QStringLiteral("/Rivur/Rivur Zovadadove/Offline"); }

inline int seiten(int objekte) { return (objekte + jeSeite - 1) / jeSeite; }

inline QString seitenSchluessel(int seite) {
    return QStringLiteral("objekte-%1-%2-%3").arg(Kennung::klein(buero)).arg(jeSeite).arg(seite);
}
inline QString kontakteSchluessel() { return QStringLiteral("kontakte-") + Kennung::klein(buero); }
inline QString anfragenSchluessel() { return QStringLiteral("anfragen-") + Kennung::klein(buero); }

// Writes the office into `ablage`, with no appointments from a day before `jetzt` on; returns the
// bytes written.
inline qint64 anlegen(OfflineAblage& ablage, int objekte, int kontakte, int anfragen,
                      const QDateTime& jetzt = QDateTime::currentDateTimeUtc()) {
    qint64 bytes = 0;
    const auto ablegen = [&](const QByteArray& daten, const QString& schluessel) {
        ablage.ablegen(daten, schluessel, konto, ablage.generation());
        bytes += daten.size();
    };
    ablegen(BackendSatz::Wahl{buero}.json(), QStringLiteral("organisation"));
    for (int s = 0; s < seiten(objekte); ++s) {
        QByteArray seite = "{\"listings\":[";
        for (int i = s * jeSeite; i < std::min(objekte, (s + 1) * jeSeite); ++i) {
            if (i > s * jeSeite) seite += ',';
            seite += objektZeile(i);
        }
        ablegen(seite + "],\"total\":" + QByteArray::number(objekte) + '}', seitenSchluessel(s));
    }
    ablegen(liste(kontakte, kontaktZeile), kontakteSchluessel());
    ablegen(liste(anfragen, [objekte](int i) { return anfrageZeile(i, objekte); }), anfragenSchluessel());
    ablage.fensterAblegen("[]", TerminAusschnitt::zeitraum(jetzt.addDays(-1)), BackendTermine::schluessel(buero), konto,
                          ablage.generation());
    return bytes;
}

// The stored session of the account's user, as the authentication client keeps it, valid until
// `ablauf`; without a second factor.
inline QByteArray sitzung(const QDateTime& ablauf) {
    return R"({"access_token":"zugang-buero","token_type":"bearer","expires_in":3600,"expires_at":)" +
           QByteArray::number(ablauf.toSecsSinceEpoch()) + R"(,"refresh_token":"erneuerung-buero","user":{"id":")" +
           Kennung::klein(konto).toLatin1() + R"(","email":")" + email.toLatin1() + R"(","factors":[]}})";
}

}  // namespace BueroAblage
