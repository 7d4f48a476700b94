// The demo guide's answers to the questions the guide itself suggests: from the demo's own
// appointments, listings and inquiries, never the general answer or an appointment to create.

#include "DemoHilfe.h"

#include "assistent/AssistentRegeln.h"
#include "demo/DemoAssistent.h"
#include "model/Anfrage.h"
#include "model/Termin.h"

#include <QTimeZone>

namespace {

QString frage(DemoAssistent& assistent, const QString& text) {
    return assistent.antwort({GuideNachricht{QUuid::createUuid(), GuideNachricht::Rolle::nutzer, text}}, {},
                             QStringLiteral("chat"));
}

}  // namespace

TEST(DemoAssistent, VorgeschlageneFragen) {
    DemoUmgebung u;
    DemoAssistent assistent(u.bestand);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDate heute = u.bestand.jetzt().toTimeZone(zone).date();
    QStringList heutige, spaetere;
    for (const Termin& t : u.bestand.termine.kopie())
        (t.beginn.toTimeZone(zone).date() == heute ? heutige : spaetere) << t.titel;
    ASSERT_FALSE(heutige.isEmpty());
    ASSERT_FALSE(spaetere.isEmpty());

    const QString heuteAntwort = frage(assistent, QStringLiteral("Was steht heute an?"));
    EXPECT_TRUE(heuteAntwort.startsWith(QStringLiteral("Heute"))) << heuteAntwort.toStdString();
    for (const QString& t : heutige) EXPECT_TRUE(heuteAntwort.contains(t)) << t.toStdString();
    for (const QString& t : spaetere) {
        if (!heutige.contains(t)) {
            EXPECT_FALSE(heuteAntwort.contains(t)) << t.toStdString();
        }
    }
    EXPECT_TRUE(heuteAntwort.endsWith(QStringLiteral("[[goto:/termine]]")));

    // None of the suggested questions gets the general answer or creates an appointment.
    const QString allgemein = frage(assistent, QStringLiteral("Erzähl mir was"));
    for (const char* f : {"Was steht heute an?", "Welche Objekte sind noch nicht online?",
                          "Wen sollte ich heute anrufen?", "Welche Termine habe ich diese Woche?"}) {
        const QString a = frage(assistent, QString::fromUtf8(f));
        SCOPED_TRACE(f);
        EXPECT_NE(a, allgemein);
        EXPECT_FALSE(a.contains(QStringLiteral("[[act:appointment|")));
        EXPECT_FALSE(a.contains(QStringLiteral("/objekte/neu")));
    }

    // The drafts by title; the new inquiries by name.
    const QString offline = frage(assistent, QStringLiteral("Welche Objekte sind noch nicht online?"));
    for (const Objekt& o : u.bestand.objekteListe())
        EXPECT_EQ(offline.contains(QStringLiteral("- ") + o.titel + u'\n') ||
                      offline.contains(QStringLiteral("- ") + o.titel + QStringLiteral("\n\n")),
                  o.stand() == Objekt::Stand::entwurf)
            << o.titel.toStdString();
    const QString anrufen = frage(assistent, QStringLiteral("Wen sollte ich heute anrufen?"));
    for (const Anfrage& a : u.bestand.anfragen.kopie()) {
        if (a.stand == Anfrage::Stand::neu && a.name) {
            EXPECT_TRUE(anrufen.contains(*a.name)) << a.name->toStdString();
            break;
        }
    }
}

// Every marker of the demo's answers passes the shared catalog's whitelist: a marker the guide
// drops would leave an answer that promises a button it never shows.
TEST(DemoAssistent, JederMarkerWirdEinKnopf) {
    DemoUmgebung u;
    DemoAssistent assistent(u.bestand);
    for (const char* f :
         {"Was steht heute an?", "Welche Objekte sind noch nicht online?", "Wen sollte ich heute anrufen?",
          "Welche Termine habe ich diese Woche?", "Wo finde ich die Fotos?", "Wie lege ich ein Objekt an?",
          "Leg mir morgen eine Besichtigung an", "Verschieb meinen nächsten Termin", "Lösch meinen nächsten Termin",
          "Wie ist der Stand der Anfrage?", "Wo finde ich meine Kontakte?"}) {
        const QString a = frage(assistent, QString::fromUtf8(f));
        SCOPED_TRACE(f);
        const AssistentRegeln::Gelesen gelesen = AssistentRegeln::lesen(a);
        EXPECT_EQ(gelesen.aktionen.size(), std::min<qsizetype>(a.count(QStringLiteral("[[")), 6)) << a.toStdString();
    }
}
