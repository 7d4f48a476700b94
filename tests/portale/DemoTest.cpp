// The demo answers of a listing's portal publications and of the office's portal accounts.

#include "demo/DemoHilfe.h"

#include "demo/DemoObjektPortale.h"
#include "demo/DemoPortale.h"
#include "portale/ObjektPortalRegeln.h"
#include "portale/ZugangsMail.h"

namespace {

// Drives the demo services for listing publications and portal accounts and checks their rows,
// answers and errors. Both services are bound to one bestand, which the tests also edit directly
// to set up a case and then read back through the services. Calls are coroutines that wait on the
// test clock, so each goes through fertig, which advances that clock and hands back the result or
// rethrows the error. Each test that needs stored data builds its own Demo, but steps within a
// test rely on what earlier steps left behind.
struct Demo : DemoUmgebung {
    // The base class is constructed before these members, so bestand already exists when the
    // services are bound to it.
    DemoObjektPortale portale{bestand};
    DemoPortale konten{bestand};

    // Runs the task while the test clock moves on.
    template <class T>
    T fertig(QCoro::Task<T> t) {
        // Collects how the task ended: finished or not, an exception, or a value.
        // std::optional<void> is not allowed, so a void task stores a bool instead.
        struct Ende {
            bool fertig = false;
            std::exception_ptr fehler;
            std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> wert;
        };
        // Shared between this function and the wrapper coroutine, so the record stays valid for a
        // suspended wrapper even if fertig has already left with an exception.
        auto ende = std::make_shared<Ende>();
        // The lambda captures nothing and takes both values as parameters: parameters are moved
        // into the coroutine frame, whereas captures would live in the closure and could be gone
        // after a suspension.
        auto huelle = [](QCoro::Task<T> t, std::shared_ptr<Ende> e) -> QCoro::Task<void> {
            try {
                if constexpr (std::is_void_v<T>) {
                    co_await std::move(t);
                    e->wert = true;
                } else {
                    e->wert = co_await std::move(t);
                }
            } catch (...) {
                // The exception is kept rather than let through, so that fertig can rethrow it on
                // the test's own stack, where EXPECT_THROW and catch blocks see it.
                e->fehler = std::current_exception();
            }
            // Set last and on both paths, since the loop below stops on this flag and then reads
            // fehler and wert.
            e->fertig = true;
        };
        auto lauf = huelle(std::move(t), ende);
        // Pending events run first, and the clock moves only if the task is still open. The limit
        // is 100 steps of 100 ms, so 10 s of test time, after which a hanging task becomes an
        // error instead of an endless loop.
        for (int i = 0; i < 100 && !ende->fertig; ++i) {
            QCoreApplication::processEvents();
            if (!ende->fertig) uhr.vorstellen(100ms);
        }
        // The order of these checks matters: wert is filled only when the task has finished
        // without an exception, so dereferencing it earlier would be undefined behaviour.
        if (!ende->fertig) throw std::runtime_error("nicht fertig");
        if (ende->fehler) std::rethrow_exception(ende->fehler);
        if constexpr (!std::is_void_v<T>) return *ende->wert;
    }
    // Reads through the service rather than from bestand, so the checks see what a caller would
    // get.
    QList<PortalSyndikation> zeilen(QUuid id) { return fertig(portale.syndikationenLaden(id, {})); }
};

// These ids are computed by the same function as the demo data, so they name existing sample
// listings; a random QUuid serves as an unknown listing.
const QUuid erstes = DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101);
const QUuid sechstes = DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 106);

TEST(DemoObjektPortale, beispielUndEinreihen) {
    Demo d;
    const QList<PortalSyndikation> eins = d.zeilen(erstes);
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run on a
    // shorter one.
    ASSERT_EQ(eins.size(), 2);
    EXPECT_EQ(eins[0].id, "demo-s1");
    EXPECT_EQ(eins[0].external_listing_id, "158204771");
    EXPECT_EQ(eins[1].portal_id, "ebay_kleinanzeigen");
    EXPECT_EQ(ObjektPortalRegeln::fehlerText(d.zeilen(sechstes).first().error_details),
              DemoObjektPortale::kontingentMeldung);

    const QUuid neu = QUuid::createUuid();
    EXPECT_TRUE(d.zeilen(neu).isEmpty());
    d.fertig(d.portale.einreihen(neu, "immowelt", "standard", {}));
    // Queuing the same listing, portal and variant again must reuse the row, hence one row after
    // two calls.
    d.fertig(d.portale.einreihen(neu, "immowelt", "standard", {}));
    const QList<PortalSyndikation> z = d.zeilen(neu);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0].status, "queued");
    EXPECT_EQ(z[0].listing_id, Kennung::klein(neu));
    EXPECT_TRUE(QRegularExpression("^demo-[0-9A-F]{8}$").match(z[0].id).hasMatch()) << z[0].id.toStdString();

    // A stored row without variant counts as "standard".
    d.bestand.syndikationen.mit([&](QList<PortalSyndikation>& l) {
        // Turns the row queued above, taken to be the last in the list, into an older form. The
        // next call must recognise it as "standard" and set it from "draft" back to "queued"
        // instead of adding a second row.
        l.last().variant_key.reset();
        l.last().status = QStringLiteral("draft");
    });
    d.fertig(d.portale.einreihen(neu, "immowelt", "standard", {}));
    EXPECT_EQ(d.zeilen(neu).size(), 1);
    EXPECT_EQ(d.zeilen(neu).first().status, "queued");
}

TEST(DemoObjektPortale, is24Uebertragung) {
    Demo d;
    // A listing unknown to the demo data is still accepted and gets an external number, but its
    // photo report is all zeros.
    const Is24Antwort fremd = d.fertig(d.portale.is24Senden("publish", QUuid::createUuid(), std::nullopt, {}));
    EXPECT_EQ(fremd.success, true);
    // The fixed start, a digit from 1 to 9 and three more digits allow 158201000 to 158209999.
    EXPECT_TRUE(QRegularExpression("^15820[1-9][0-9]{3}$").match(*fremd.externalListingId).hasMatch());
    EXPECT_EQ(fremd.fotos, (ObjektPortalRegeln::Is24Fotos{0, 0, 0, std::nullopt}));

    // The report counts what the listing has: every shown photo and every floor plan.
    auto bilderVon = [&d](QUuid id) {
        for (const Objekt& o : d.bestand.objekteListe())
            if (o.id() == id) return DemoObjekte::bildUebersichtLesen(o);
        return BildUebersicht{};
    };
    d.bestand.objekte.mit([&](QList<Objekt>& liste) {
        for (Objekt& o : liste) {
            if (o.id() != sechstes) continue;
            // Works on a copy of the existing fields, or an empty object if there are none, so
            // that adding floorplans leaves the other keys in place.
            JSONWert::Objekt daten = o.daten.objektWert().value_or(JSONWert::Objekt{});
            daten.setzen(
                QStringLiteral("floorplans"),
                JSONWert(JSONWert::Liste{JSONWert(u"plan-a.png"), JSONWert(u"plan-b.png"), JSONWert(u"plan-c.png")}));
            o.daten = daten;
        }
    });
    // Makes sure the planted plans are found by the reader before its numbers are used as the
    // expected values below.
    ASSERT_EQ(bilderVon(sechstes).grundrisse.size(), 3);
    const qint64 fotos = bilderVon(sechstes).fotoKacheln().size();
    ASSERT_GE(fotos, 1);
    const Is24Antwort neu = d.fertig(d.portale.is24Senden("update", sechstes, std::nullopt, {}));
    // The second number covers photos and plans together, and the third says how many of them are
    // plans. With 5 photos that is 5 + 3 = 8 and 3, from which fotoTexte gets back to 5 photos.
    EXPECT_EQ(neu.fotos, (ObjektPortalRegeln::Is24Fotos{0, fotos + 3, 3, std::nullopt}));
    EXPECT_EQ(ObjektPortalRegeln::fotoTexte(neu.fotos).anzahl,
              QString::number(fotos) + QStringLiteral(" Fotos und 3 Grundrisse bei ImmoScout24"));
    // This sample row starts with an error message, so the update has to clear error_details as
    // well as set status, number and sync time.
    const PortalSyndikation s3 = d.zeilen(sechstes).first();
    EXPECT_EQ(s3.status, "published");
    EXPECT_EQ(s3.external_listing_id, neu.externalListingId);
    EXPECT_EQ(s3.last_synced_at, "2026-12-20T10:00:00Z");
    EXPECT_EQ(s3.error_details, std::nullopt);

    d.fertig(d.portale.is24Senden("unpublish", erstes, QStringLiteral("158204771"), {}));
    // Unpublishing keeps the row and its external number; the listing can still be matched to what
    // was once at the portal.
    const PortalSyndikation s1 = d.zeilen(erstes).first();
    EXPECT_EQ(s1.status, "removed");
    EXPECT_EQ(s1.external_listing_id, "158204771");
}

TEST(DemoObjektPortale, dateiportalUndLoeschen) {
    Demo d;
    // A second variant of the same portal is a row of its own, which makes three.
    d.fertig(d.portale.einreihen(erstes, "ebay_kleinanzeigen", "premium", {}));
    EXPECT_EQ(d.zeilen(erstes).size(), 3);
    // Deleting goes by portal, not by variant: "standard" is named, yet the "premium" row goes
    // too, so three rows become one.
    EXPECT_EQ(d.fertig(d.portale.dateiSenden(erstes, "ebay_kleinanzeigen", "standard", QStringLiteral("loeschen"), {}))
                  .success,
              true);
    const QList<PortalSyndikation> rest = d.zeilen(erstes);
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest.first().portal_id, "immoscout24");

    d.fertig(d.portale.syndikationLoeschen("demo-s1", {}));
    EXPECT_TRUE(d.zeilen(erstes).isEmpty());
    // The row is gone after the first call, and deleting an unknown id is an error rather than a
    // silent success.
    EXPECT_THROW(d.fertig(d.portale.syndikationLoeschen("demo-s1", {})), RivurFehler);
    EXPECT_TRUE(d.fertig(d.portale.kontaktPruefen(erstes, {})).isEmpty());
}

TEST(DemoObjektPortale, freigebenUndPlatzieren) {
    Demo d;
    const QUuid id = DemoUmgebung::kennung(1);
    d.bestand.objekte.mit([&](QList<Objekt>& l) {
        for (Objekt& o : l)
            if (o.id() == id) {
                // Starts from the opposite state, so the checks below can't pass just because the
                // sample listing was already public and active.
                o.sichtbarkeit = Sichtbarkeit::privat();
                o.istAktiv = false;
            }
    });
    const Objekt o = d.fertig(d.portale.freigeben(id, {}));
    EXPECT_EQ(o.verifizierung, "VERIFIED");
    EXPECT_EQ(o.sichtbarkeit, Sichtbarkeit::oeffentlich());
    EXPECT_EQ(o.sichtbarkeitRoh, "public");
    EXPECT_TRUE(o.istAktiv);
    EXPECT_EQ(o.veroeffentlichtAm, seeding());
    // Loads the listing again, which shows that the change was stored and not just made in the
    // returned object.
    EXPECT_EQ(d.laden(1).verifizierung, "VERIFIED");
    EXPECT_EQ(fehlerVon([&] { d.fertig(d.portale.freigeben(QUuid::createUuid(), {})); }),
              RivurFehler::server(QStringLiteral("404"), QStringLiteral("Objekt nicht gefunden.")));

    // No check is needed around these two calls: a refusal would be rethrown by fertig and fail
    // the test. Neither a missing placement nor "premiumplacement" is refused.
    d.fertig(d.portale.platzieren(erstes, "158204771", std::nullopt, {}));
    d.fertig(d.portale.platzieren(erstes, "158204771", QStringLiteral("premiumplacement"), {}));
    // A try block instead of EXPECT_THROW, because the fields of the refusal are examined.
    // ADD_FAILURE covers the case that nothing is thrown.
    try {
        d.fertig(d.portale.platzieren(erstes, "158204771", QStringLiteral("topplace"), {}));
        ADD_FAILURE() << "keine Ablehnung";
    } catch (const PlatzierungAbgelehnt& a) {
        EXPECT_EQ(a.meldung, DemoObjektPortale::topAbgelehnt);
        EXPECT_FALSE(a.bestaetigt.has_value());
    }
}

TEST(DemoPortale, kontenSchreiben) {
    Demo d;
    QList<PortalKonfiguration> k = d.fertig(d.konten.konfigurationen({}));
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(letzterTest(k[1]), (PortalPruefung{true, std::nullopt}));

    d.fertig(d.konten.aktivSetzen("immoscout24", "ImmoScout24", false, {}));
    k = d.fertig(d.konten.konfigurationen({}));
    // A written account moves to the end of the list, which the indexes further down depend on.
    EXPECT_EQ(k.last().portal_id, "immoscout24");
    EXPECT_FALSE(k.last().is_active);
    EXPECT_EQ(k.last().credentials, PortalZugang{});

    // The port is entered as text and becomes the number 2222 in the stored credentials.
    const SftpFormular::Koerper form =
        SftpFormular("sftp.example.com", "2222", "u", "geheimnis", "/in", "4711").koerper();
    d.fertig(d.konten.sftpSpeichern("immowelt", "immowelt", form, {}));
    d.fertig(d.konten.sftpSpeichern("ebay_kleinanzeigen", "Kleinanzeigen", form, {}));
    k = d.fertig(d.konten.konfigurationen({}));
    // Only immowelt is new, so two accounts become three. Both saved accounts went to the end in
    // the order of the calls, which leaves immoscout24 in front.
    ASSERT_EQ(k.size(), 3);
    EXPECT_EQ(k[1].portal_id, "immowelt");
    // A new account has no settings yet, while saving an existing one, as with ebay_kleinanzeigen
    // below, keeps its last test result.
    EXPECT_EQ(k[1].settings, std::nullopt);
    EXPECT_TRUE(k[1].is_active);
    EXPECT_EQ(k[2].portal_id, "ebay_kleinanzeigen");
    EXPECT_TRUE(letzterTest(k[2]).has_value());
    EXPECT_EQ(k[2].credentials->value("port"), JSONWert(2222));
    // Looks for the password by value in the credentials of each account, so it would be noticed
    // under a different key too.
    for (const PortalKonfiguration& c : k)
        for (const JSONWert& w : c.credentials.value_or(PortalZugang{})) EXPECT_NE(w, JSONWert(u"geheimnis"));
    EXPECT_FALSE(k[2].credentials->contains("password"));
    EXPECT_EQ(d.fertig(d.konten.laufendeObjekte("ebay_kleinanzeigen", {})), 2);
    EXPECT_EQ(d.fertig(d.konten.laufendeObjekte("immowelt", {})), 0);
    EXPECT_TRUE(d.fertig(d.konten.darfAendern({})));
}

TEST(DemoPortale, sftpTest) {
    // sftpTest is static and answers from the form body alone, so this part needs no Demo and no
    // clock.
    const auto test = [](const char* host, const char* passwort) {
        return DemoPortale::sftpTest(SftpFormular(host, "22", "u", passwort, "", "1").koerper());
    };
    EXPECT_EQ(test("sftp.example.invalid", "geheim"),
              (PortalPruefung{false, "getaddrinfo ENOTFOUND sftp.example.invalid"}));
    // The host is judged before the password: a wrong password on an unknown host still reports
    // the failed lookup.
    EXPECT_EQ(test("sftp.example.invalid", "falsch").meldung, "getaddrinfo ENOTFOUND sftp.example.invalid");
    // The ending is compared with case, so ".Invalid" is not taken for the unknown host.
    EXPECT_TRUE(test("sftp.example.Invalid", "geheim").ok);
    EXPECT_EQ(test("sftp.example.com", "falsch"),
              (PortalPruefung{false, "All configured authentication methods failed"}));
    EXPECT_EQ(test("sftp.example.com", ""), (PortalPruefung{true, "Verbindung erfolgreich"}));
    // The sample server that does not answer in time: a failure the sheet still lets be saved.
    EXPECT_EQ(test("zeitlimit.example.com", "geheim"),
              (PortalPruefung{false, "connect ETIMEDOUT zeitlimit.example.com:22"}));
    // Ties the demo wording to the classification of real messages: if the text no longer reads as
    // a timeout, this line fails.
    EXPECT_EQ(ZugangsMail::fehlerArt(test("zeitlimit.example.com", "geheim").meldung), QStringLiteral("zeit"));

    Demo d;
    const QList<PortalKonfiguration> vorher = d.fertig(d.konten.konfigurationen({}));
    // Connecting tests first and stores after. A failed test must leave the list exactly as it
    // was; the successful one below adds the third account.
    EXPECT_FALSE(d.fertig(d.konten.sftpVerbinden("immowelt", "immowelt",
                                                 SftpFormular("a.invalid", "22", "u", "", "", "1").koerper(), {}))
                     .ok);
    EXPECT_EQ(d.fertig(d.konten.konfigurationen({})), vorher);
    EXPECT_TRUE(d.fertig(d.konten.sftpVerbinden("immowelt", "immowelt",
                                                SftpFormular("a.example", "22", "u", "", "", "1").koerper(), {}))
                    .ok);
    EXPECT_EQ(d.fertig(d.konten.konfigurationen({})).size(), 3);
}

TEST(DemoPortale, is24Verbindung) {
    Demo d;
    EXPECT_EQ(d.fertig(d.konten.is24Status({}))->weg, "rivur");
    d.fertig(d.konten.is24Trennen({}));
    // Disconnecting removes the user's own link but not the information about the app, so a status
    // with nothing but rivurApp remains.
    Is24Status nurApp;
    nurApp.rivurApp = Is24Status::RivurApp{false};
    EXPECT_EQ(d.fertig(d.konten.is24Status({})), nurApp);
    EXPECT_EQ(d.fertig(d.konten.is24Pruefen({})).meldung, "ImmoScout24 antwortet. 3 Objekte im Konto.");
    // A check is recorded even without a connection, and it must not create one: weg stays empty
    // in the next line.
    EXPECT_EQ(d.fertig(d.konten.is24Status({}))->letztePruefung->anzahlObjekte, 3);
    EXPECT_EQ(d.fertig(d.konten.is24Status({}))->weg, std::nullopt);
    const Is24Ruecksprung r = d.fertig(d.konten.is24Abschliessen("t", "v", {}));
    EXPECT_EQ(r.geprueft, (Is24Ruecksprung::Geprueft{true, QString()}));
    const Is24Status s = *d.fertig(d.konten.is24Status({}));
    EXPECT_EQ(s.weg, "rivur");
    EXPECT_EQ(s.verbundenAm, "2026-12-20T10:00:00Z");
    // Completing the sign-in starts a fresh connection, so the result recorded by the earlier
    // check is dropped.
    EXPECT_EQ(s.letztePruefung, std::nullopt);
    const QUrl a = d.fertig(d.konten.is24Anmelden("r", {}));
    EXPECT_EQ(a.scheme(), "https");
    EXPECT_EQ(a.path(), "/immoscout24-anmelden");
    // Signing in with one's own key leads to the same page as the shared way.
    EXPECT_EQ(d.fertig(d.konten.is24EigenAnmelden("r", true, {})), a);
    EXPECT_EQ(d.fertig(d.konten.is24SchluesselPruefen("r", true, {})).meldung, "Schlüssel ist ImmoScout24 bekannt.");
}

}  // namespace
