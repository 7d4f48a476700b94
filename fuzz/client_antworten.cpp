// Server answers as the backend client reads them: lines of a streamed body split at arbitrary
// places, error bodies of every service, token answers and JWT payloads. Nothing crashes, and
// the lines do not depend on where the chunks were cut.

#include "backend/client/AuthClient.h"
#include "backend/client/AuthTypen.h"
#include "backend/client/ClientFehler.h"
#include "backend/client/DatenClient.h"
#include "backend/client/FunktionenClient.h"
#include "backend/client/SpeicherClient.h"
#include "kern/json/JSONKit.h"

#include <QTimeZone>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));

    // The same body in one chunk and cut into chunks whose sizes come from the bytes themselves.
    ZeilenTeiler ganz;
    QStringList einmal = ganz.hinzu(bytes);
    if (auto r = ganz.rest()) einmal << *r;
    ZeilenTeiler stueckweise;
    QStringList zerteilt;
    for (qsizetype pos = 0; pos < bytes.size();) {
        const qsizetype laenge = 1 + static_cast<unsigned char>(bytes.at(pos)) % 7;
        zerteilt += stueckweise.hinzu(bytes.mid(pos, laenge));
        pos += laenge;
    }
    if (auto r = stueckweise.rest()) zerteilt << *r;
    if (einmal != zerteilt) std::abort();

    const HTTPAntwort antwort{400, {}, bytes};
    (void)authFehlerAus(antwort);
    (void)datenFehlerAus(antwort);
    (void)speicherFehlerAus(antwort);
    try {
        (void)Sitzung::lesen(JSONWert::lesen(bytes), QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()));
    } catch (const Dekodierfehler&) {}
    (void)jwtNutzdaten(QString::fromUtf8(bytes));
    return 0;
}
