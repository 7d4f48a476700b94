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

// The answer counts the new inquiries as the sidebar and the overview do: those nobody has read
// yet. The demo holds an inquiry that is read but still stands as new, so a count by its state
// says one more.
TEST(DemoAssistent, NeueAnfragenWieDieSeitenleiste) {
    DemoUmgebung u;
    DemoAssistent assistent(u.bestand);
    const QList<Anfrage> anfragen = u.bestand.anfragen.kopie();
    const auto ungelesen =
        std::count_if(anfragen.begin(), anfragen.end(), [](const Anfrage& a) { return a.ungelesen(); });
    const auto imStandNeu = std::count_if(anfragen.begin(), anfragen.end(),
                                          [](const Anfrage& a) { return a.stand == Anfrage::Stand::neu; });
    ASSERT_GE(ungelesen, 2);
    ASSERT_NE(ungelesen, imStandNeu);
    const QString heute = frage(assistent, QStringLiteral("Was steht heute an?"));
    EXPECT_TRUE(heute.contains(QStringLiteral("Dazu warten %1 neue Anfragen auf Antwort.").arg(ungelesen)))
        << heute.toStdString();
    const QString anrufen = frage(assistent, QStringLiteral("Wen sollte ich heute anrufen?"));
    for (const Anfrage& a : anfragen) {
        const bool auchUngelesen = std::any_of(anfragen.begin(), anfragen.end(),
                                               [&](const Anfrage& b) { return b.ungelesen() && b.name == a.name; });
        if (a.name && !a.ungelesen() && !auchUngelesen) {
            EXPECT_FALSE(anrufen.contains(QStringLiteral("**") + *a.name + QStringLiteral("**")))
                << a.name->toStdString();
        }
    }
}
