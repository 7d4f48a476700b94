/*
 * Runs the profile editor's model against demo data on a clock that moves only when told to, and
 * records which data calls the model makes. A call goes from the model to the recorder, which
 * notes its name and forwards it to the demo profile and its stock. Answers arrive once `vor` has
 * moved the shared clock past the demo's 100 ms. A test therefore loads first, then acts, advances
 * the clock and compares the recorded names.
 */
#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/profil/ProfilModell.h"
#include "daten/ProfilDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoProfil.h"
#include "katalog/Katalog.h"

#include <QCoreApplication>
#include <QImage>
#include <QUuid>

using namespace std::chrono_literals;

// The demo profile with every call recorded by name, in call order.
class AufzeichnendesProfil final : public ProfilDaten {
public:
    // Only a reference is kept, so the wrapped profile must outlive the recorder.
    explicit AufzeichnendesProfil(ProfilDaten& innen) : m_innen(innen) {}
    // Names are added before forwarding, so a call that fails or is still waiting is listed too.
    QStringList aufrufe;
    // Changes what a load answers (a state the demo does not hold).
    std::function<void(ProfilStand&)> nachLaden;

    QCoro::Task<ProfilStand> laden(Abbruch ab) override {
        aufrufe << QStringLiteral("laden");
        // Awaited here, unlike in the forwarding methods below, because `nachLaden` needs the
        // finished answer to change it. If the load throws, `nachLaden` is skipped.
        ProfilStand s = co_await m_innen.laden(ab);
        if (nachLaden) nachLaden(s);
        co_return s;
    }
    QCoro::Task<void> stammSpeichern(QUuid b, std::optional<QUuid> o, QString n, QString l, QString f,
                                     Abbruch ab) override {
        aufrufe << QStringLiteral("stammSpeichern");
        return m_innen.stammSpeichern(b, o, n, l, f, ab);
    }
    QCoro::Task<void> formularSpeichern(QUuid b, ProfilFormular f, Abbruch ab) override {
        aufrufe << QStringLiteral("formularSpeichern");
        return m_innen.formularSpeichern(b, std::move(f), ab);
    }
    QCoro::Task<QString> bildHochladen(QUuid b, ProfilBildArt a, QByteArray d, QString e, std::optional<QString> alt,
                                       Abbruch ab) override {
        aufrufe << QStringLiteral("bildHochladen");
        return m_innen.bildHochladen(b, a, std::move(d), std::move(e), std::move(alt), ab);
    }
    QCoro::Task<void> faehigkeitHinzufuegen(QUuid b, QString n, Abbruch ab) override {
        aufrufe << QStringLiteral("faehigkeitHinzufuegen");
        return m_innen.faehigkeitHinzufuegen(b, std::move(n), ab);
    }
    QCoro::Task<void> faehigkeitLoeschen(QUuid id, Abbruch ab) override {
        aufrufe << QStringLiteral("faehigkeitLoeschen");
        return m_innen.faehigkeitLoeschen(id, ab);
    }
    QCoro::Task<void> werdegangSpeichern(QUuid b, Werdegang w, Abbruch ab) override {
        aufrufe << QStringLiteral("werdegangSpeichern");
        return m_innen.werdegangSpeichern(b, std::move(w), ab);
    }
    QCoro::Task<void> werdegangLoeschen(QUuid id, Abbruch ab) override {
        aufrufe << QStringLiteral("werdegangLoeschen");
        return m_innen.werdegangLoeschen(id, ab);
    }
    QCoro::Task<QList<Faehigkeit>> faehigkeitenLaden(QUuid b, Abbruch ab) override {
        aufrufe << QStringLiteral("faehigkeitenLaden");
        return m_innen.faehigkeitenLaden(b, ab);
    }
    QCoro::Task<QList<Werdegang>> werdegangLaden(QUuid b, Abbruch ab) override {
        aufrufe << QStringLiteral("werdegangLaden");
        return m_innen.werdegangLaden(b, ab);
    }

private:
    ProfilDaten& m_innen;
};

// The editor's model over the recorded demo profile on a test clock; the demo waits 100 ms.
struct ProfilAufbau {
    // The base data members are already built when `modell` is initialised here, because `modell`
    // is declared last.
    explicit ProfilAufbau(std::optional<QString> sprungmarke = std::nullopt,
                          const Katalog& katalog = Katalog::standard())
        : modell(daten, katalog, uhr, anwendung, std::move(sprungmarke)) {}

    // Keep this order: the stock needs the clock, the demo the stock, the recorder the demo, and
    // the model all of them. Destruction runs backwards, so the model goes before anything it
    // refers to.
    TestUhr uhr;
    DemoBestand bestand{uhr, 100ms, uhr.jetzt(), {}};
    DemoProfil demo{bestand};
    AufzeichnendesProfil daten{demo};
    AufgabenBereich anwendung;
    ProfilModell modell;

    void vor(std::chrono::milliseconds dauer) {
        // Moving the clock makes waits due, and the event passes then deliver the results. The
        // second pass picks up work queued during the first. With 0 ms only pending events are
        // handled.
        uhr.vorstellen(dauer);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Loads and forgets the load's call.
    void geladen() {
        modell.gezeigt();
        vor(100ms);
        // Cleared so that a test's expected list starts with its own first action.
        daten.aufrufe.clear();
    }
    void scheitert(RivurFehler f, const QString& operation) {
        // `operation` is the method's name, such as "laden". The failure is used up by one call,
        // so a retry succeeds.
        bestand.naechsterAufrufScheitert(std::move(f), operation);
    }
};

// A small picture file of `breite` × `hoehe` in the test folder.
inline QString bildDatei(int breite = 64, int hoehe = 48, const char* format = "JPG") {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(QColor(120, 90, 40));
    // The random id keeps files of several calls apart, and the suffix follows the format: "JPG"
    // gives a name ending in ".jpg".
    const QString pfad = testOrdner() + QStringLiteral("/profilbild-") +
                         QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".") +
                         QString::fromLatin1(format).toLower();
    bild.save(pfad, format);
    return pfad;
}
