#include "ClientHilfe.h"

#include <QDirIterator>
#include <QStandardPaths>

// The keyring store either keeps the item in the keyring or, when none can be reached, in
// memory for this run only: never in a file.
TEST(SchluesselbundSpeicher, OhneSchluesselbundNurImArbeitsspeicher) {
    const QString schluessel =
        QStringLiteral("de.rivur.test.schluesselbund.%1").arg(QCoreApplication::applicationPid());
    const QByteArray geheim = "zugang-geheim-" + QByteArray::number(QCoreApplication::applicationPid());
    QStringList hinweise;
    SchluesselbundSpeicher speicher([&](const QString& text) { hinweise << text; });
    warteAuf(speicher.schreiben(schluessel, geheim));
    EXPECT_EQ(warteAuf(speicher.lesen(schluessel)), std::optional<QByteArray>(geheim));

    // A second store is the next run: it finds the item only in a reachable keyring.
    SchluesselbundSpeicher naechsterLauf;
    const auto gelesen = warteAuf(naechsterLauf.lesen(schluessel));
    if (speicher.erreichbar()) {
        EXPECT_EQ(gelesen, std::optional<QByteArray>(geheim));
    } else {
        EXPECT_EQ(gelesen, std::nullopt);
    }

    // Nothing below the user's folders holds the secret in the clear.
    for (const auto ort : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
                           QStandardPaths::AppDataLocation}) {
        QDirIterator it(QStandardPaths::writableLocation(ort), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.size() < 1'000'000 && f.open(QIODevice::ReadOnly)) {
                EXPECT_FALSE(f.readAll().contains(geheim)) << f.fileName().toStdString();
            }
        }
    }
    warteAuf(speicher.entfernen(schluessel));
    EXPECT_EQ(warteAuf(speicher.lesen(schluessel)), std::nullopt);
    warteAuf(speicher.schreiben(schluessel, geheim));
    warteAuf(speicher.entfernen(schluessel));

    // Without a keyring the user hears it once, however often the store is used.
    if (speicher.erreichbar()) {
        EXPECT_EQ(hinweise, QStringList());
    } else {
        EXPECT_EQ(
            hinweise,
            QStringList{QStringLiteral("Kein Schlüsselbund erreichbar – die Anmeldung gilt nur bis zum Beenden.")});
    }
}
