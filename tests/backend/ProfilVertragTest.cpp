// The broker profile: records and rules, the demo profile, the protocol against demo and live
// and the live request shapes.

#include "BackendUmgebung.h"

#include "demo/DemoBestand.h"
#include "demo/DemoProfil.h"

using namespace std::chrono_literals;

namespace {

template<class T>
T ergebnis(Lauf<T>& lauf) {
    EXPECT_TRUE(lauf.fertig());
    if (lauf.stand->fehler) std::rethrow_exception(lauf.stand->fehler);
    if constexpr (!std::is_void_v<T>) return *lauf.stand->wert;
}

RivurFehler fehlerAus(auto&& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt({});
}

JSONWert spalte(const ProfilFormular& f, const QString& name) {
    return JSONWert(f.json()).alsObjekt().wert(name).value_or(JSONWert(QStringLiteral("<fehlt>")));
}

QStringList namen(const QList<Faehigkeit>& l) {
    QStringList n;
    for (const Faehigkeit& f : l) n << f.name + u':' + QString::number(f.endorsement_count);
    return n;
}

}  // namespace

TEST(ProfilRegeln, standardformular) {
    const ProfilFormular f;
    EXPECT_TRUE(f.isPublic);
    EXPECT_EQ(f.avatarPath, std::nullopt);
    EXPECT_TRUE(f.headline.isEmpty() && f.contactEmail.isEmpty() && f.yearsExperience.isEmpty());
    EXPECT_EQ(f.visibility, ProfilRegeln::standardSichtbarkeit());
    EXPECT_EQ(f, ProfilFormular(std::optional<ProfilZeile>()));
    EXPECT_EQ(JSONWert(f.json()).alsObjekt().size(), 22);
    EXPECT_FALSE(JSONWert(f.json()).alsObjekt().enthaelt(QStringLiteral("avatar_path")));
}

TEST(ProfilRegeln, aktualisierungskoerper) {
    struct Fall {
        const char* feld;
        QString eingabe;
        const char* spalte;
        QByteArray erwartet;
    };
    const QList<Fall> faelle = {
        {"specializations", QString(), "specializations", "[]"},
        {"specializations", QStringLiteral(" , ,\n,"), "specializations", "[]"},
        {"specializations", QStringLiteral(" Häuser ,, Wohnungen\t,"), "specializations", R"(["Häuser","Wohnungen"])"},
        {"headline", QStringLiteral("   "), "headline", R"("   ")"},
        {"headline", QString(), "headline", "null"},
        {"bio", QStringLiteral(" Text "), "bio", R"(" Text ")"},
        {"phone", QStringLiteral("  "), "phone_public", "null"},
        {"phone", QStringLiteral(" 0711 1 "), "phone_public", R"("0711 1")"},
        {"jahre", QStringLiteral(" 12 "), "years_experience", "12"},
        {"jahre", QStringLiteral("7.9"), "years_experience", "7"},
        {"jahre", QStringLiteral("-3"), "years_experience", "0"},
        {"jahre", QStringLiteral("1e1"), "years_experience", "10"},
        {"jahre", QStringLiteral("7,5"), "years_experience", "null"},
        {"jahre", QStringLiteral("7 Jahre"), "years_experience", "null"},
        {"jahre", QStringLiteral("inf"), "years_experience", "null"},
        {"jahre", QStringLiteral("nan"), "years_experience", "null"},
        {"jahre", QStringLiteral("1e999"), "years_experience", "null"},
        {"web", QString(), "website_url", "null"},
        {"web", QStringLiteral(" Example.DE/a "), "website_url", R"("https://example.de/a")"},
        {"web", QStringLiteral(" javascript:alert(1) "), "website_url", R"("javascript:alert(1)")"},
    };
    for (const Fall& f : faelle) {
        ProfilFormular p;
        const QString feld = QLatin1String(f.feld);
        if (feld == u"specializations") p.specializations = f.eingabe;
        if (feld == u"headline") p.headline = f.eingabe;
        if (feld == u"bio") p.bio = f.eingabe;
        if (feld == u"phone") p.phonePublic = f.eingabe;
        if (feld == u"jahre") p.yearsExperience = f.eingabe;
        if (feld == u"web") p.websiteUrl = f.eingabe;
        EXPECT_EQ(spalte(p, QLatin1String(f.spalte)), JSONWert::lesen(f.erwartet)) << f.feld << " " << f.eingabe.toStdString();
    }
}

TEST(ProfilRegeln, formularAusZeile) {
    const ProfilZeile z = ProfilZeile::lesen(JSONWert::lesen(R"({"headline":" Kopf ","regions":["Lindau","Bregenz"],
        "years_experience":16.0,"is_public":null,"contact_visibility":{"fax":true,"eigen":false},"avatar_path":"a/b.jpg"})"));
    const ProfilFormular f(z);
    EXPECT_EQ(f.headline, " Kopf ");
    EXPECT_EQ(f.regions, "Lindau, Bregenz");
    EXPECT_EQ(f.yearsExperience, "16");
    EXPECT_TRUE(f.isPublic);
    EXPECT_EQ(f.avatarPath, "a/b.jpg");
    EXPECT_EQ(f.coverPath, std::nullopt);
    QMap<QString, bool> sicht = ProfilRegeln::standardSichtbarkeit();
    sicht[QStringLiteral("fax")] = true;
    sicht[QStringLiteral("eigen")] = false;
    EXPECT_EQ(f.visibility, sicht);
    // a key the standard lacks is written back
    EXPECT_EQ(spalte(f, QStringLiteral("contact_visibility")).alsObjekt().wert(QStringLiteral("eigen")), std::optional<JSONWert>(false));
    EXPECT_EQ(ProfilRegeln::jahreText(2.5), "2.5");
    EXPECT_EQ(ProfilRegeln::jahreText(1e16), "1e+16");

    for (const char* falsch : {R"({"years_experience":"16"})", R"({"contact_visibility":{"fax":"ja"}})", R"({"regions":"Lindau"})"})
        EXPECT_THROW(ProfilZeile::lesen(JSONWert::lesen(falsch)), Dekodierfehler) << falsch;
}

TEST(ProfilRegeln, kontaktEmail) {
    const QList<std::pair<QString, bool>> faelle = {
        {QString(), true},        {QStringLiteral("  \n"), true},  {QStringLiteral(" a@b.de "), true},
        {QStringLiteral("ab.de"), false}, {QStringLiteral("a@b@c.de"), false}, {QStringLiteral("a b@c.de"), false},
        {QStringLiteral("a@bde"), false}, {QStringLiteral("a@.de"), true},     {QStringLiteral("a@b."), false},
    };
    for (const auto& [adresse, gut] : faelle) {
        ProfilFormular f;
        f.contactEmail = adresse;
        EXPECT_EQ(f.emailFehler(), gut ? std::nullopt : std::optional<QString>(ProfilFormular::emailMeldung)) << adresse.toStdString();
    }
    ProfilFormular f;
    f.contactEmail = QStringLiteral(" a@b.de ");
    EXPECT_EQ(spalte(f, QStringLiteral("contact_email")), JSONWert(QStringLiteral("a@b.de")));
}

TEST(ProfilRegeln, werdegangUndBildArt) {
    Werdegang w;
    w.title = QStringLiteral("  \n");
    w.organization = QStringLiteral("   ");
    w.description = QStringLiteral(" Text ");
    w.period_start = QStringLiteral(" 2020-01-01 ");
    w.type = QStringLiteral(" experience ");
    const Werdegang b = ProfilRegeln::bereinigt(w);
    EXPECT_EQ(b.title, "");
    EXPECT_EQ(b.organization, std::nullopt);
    EXPECT_EQ(b.description, "Text");
    EXPECT_EQ(b.period_start, " 2020-01-01 ");
    EXPECT_EQ(b.type, " experience ");

    Werdegang unbekannt;
    unbekannt.type = QStringLiteral("gibt-es-nicht");
    EXPECT_EQ(unbekannt.artTitel(), "gibt-es-nicht");

    EXPECT_EQ(profilBildArt(QStringLiteral("cover")), ProfilBildArt::cover);
    for (const char* roh : {"Avatar", " avatar", "cover ", ""}) EXPECT_EQ(profilBildArt(QLatin1String(roh)), std::nullopt) << roh;

    EXPECT_THROW(Werdegang::lesen(JSONWert::lesen(R"({"type":"experience"})")), Dekodierfehler);
    EXPECT_THROW(Werdegang::lesen(JSONWert::lesen(R"({"type":"x","title":"t","id":"kein"})")), Dekodierfehler);
    EXPECT_THROW(Faehigkeit::lesen(JSONWert::lesen(R"({"id":"00000000-0000-4000-8000-00000000f001","name":"x"})")), Dekodierfehler);
    const Werdegang neu = Werdegang::lesen(JSONWert::lesen(R"({"type":"x","title":"t","organization":null})"));
    EXPECT_FALSE(JSONWert(neu.json()).alsObjekt().enthaelt(QStringLiteral("id")));
}

TEST(ProfilRegeln, gleichheitUeberAlleFelder) {
    ProfilStand a = DemoProfil::beispielProfil();
    ProfilStand b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    std::swap(b.faehigkeiten[0], b.faehigkeiten[1]);
    EXPECT_NE(a, b);
    b = a;
    b.formular.visibility[QStringLiteral("fax")] = true;
    EXPECT_NE(a, b);
    const ProfilFormular zurueck = ProfilFormular::lesen(a.formular.eigenesJson());
    EXPECT_EQ(zurueck, a.formular);
}

// ---- demo ----

namespace {

struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoProfil daten{bestand};

    template<class T>
    T ausfuehren(QCoro::Task<T> t) {
        Lauf<T> lauf(std::move(t));
        for (int i = 0; i < 100 && !lauf.fertig(); ++i) {
            abarbeiten();
            if (!lauf.fertig()) uhr.vorstellen(100ms);
        }
        return ergebnis(lauf);
    }
};

const QUuid makler = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-0000000000B1"));

}  // namespace

TEST(DemoProfil, faehigkeiten) {
    DemoSeite s;
    const auto liste = [&] { return namen(s.ausfuehren(s.daten.faehigkeitenLaden(makler, {}))); };
    EXPECT_EQ(liste(), QStringList({"Wertermittlung:7", "Seeimmobilien:4", "Verhandlung:2"}));
    for (const char* name : {" Wertermittlung \n", "  ", "\n"}) s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QLatin1String(name), {}));
    EXPECT_EQ(liste().size(), 3);
    s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral("wertermittlung"), {}));
    s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral("Akquise"), {}));
    EXPECT_EQ(liste(), QStringList({"Wertermittlung:7", "Seeimmobilien:4", "Verhandlung:2", "Akquise:0", "wertermittlung:0"}));
    s.ausfuehren(s.daten.faehigkeitLoeschen(DemoProfil::beispiel().faehigkeiten[1].id, {}));
    s.ausfuehren(s.daten.faehigkeitLoeschen(QUuid::createUuid(), {}));
    EXPECT_EQ(liste().size(), 4);
}

TEST(DemoProfil, werdegang) {
    DemoSeite s;
    Werdegang w;
    w.title = QStringLiteral(" Gutachter ");
    w.organization = QStringLiteral("   ");
    s.ausfuehren(s.daten.werdegangSpeichern(makler, w, {}));
    QList<Werdegang> l = s.ausfuehren(s.daten.werdegangLaden(makler, {}));
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[2].id.has_value());
    EXPECT_EQ(l[2].sort_order, 2);
    EXPECT_EQ(l[2].title, "Gutachter");
    EXPECT_EQ(l[2].organization, std::nullopt);

    Werdegang neu = l[2];
    neu.title = QStringLiteral("Sachverständige");
    s.ausfuehren(s.daten.werdegangSpeichern(makler, neu, {}));
    l = s.ausfuehren(s.daten.werdegangLaden(makler, {}));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[2], neu);

    Werdegang fremd = neu;
    fremd.id = QUuid::createUuid();
    s.ausfuehren(s.daten.werdegangSpeichern(makler, fremd, {}));
    l = s.ausfuehren(s.daten.werdegangLaden(makler, {}));
    ASSERT_EQ(l.size(), 4);
    EXPECT_NE(l[3].id, fremd.id);
    EXPECT_EQ(l[3].sort_order, 3);

    s.ausfuehren(s.daten.werdegangLoeschen(*l[0].id, {}));
    EXPECT_EQ(s.ausfuehren(s.daten.werdegangLaden(makler, {})).size(), 3);
}

TEST(DemoProfil, formularUndBilder) {
    DemoSeite s;
    const QString erster = s.ausfuehren(s.daten.bildHochladen(makler, ProfilBildArt::avatar, "x", QStringLiteral("jpg"), {}, {}));
    const QString zweiter = s.ausfuehren(s.daten.bildHochladen(makler, ProfilBildArt::avatar, "x", QStringLiteral("jpg"), erster, {}));
    EXPECT_NE(erster, zweiter);
    EXPECT_TRUE(zweiter.startsWith(QStringLiteral("00000000-0000-4000-8000-0000000000b1/avatar-"))) << zweiter.toStdString();
    EXPECT_TRUE(zweiter.endsWith(QStringLiteral(".jpg")));
    ProfilStand p = s.ausfuehren(s.daten.laden({}));
    EXPECT_EQ(p.formular.avatarPath, zweiter);
    EXPECT_EQ(p.formular.coverPath, std::nullopt);

    ProfilFormular falsch = p.formular;
    falsch.contactEmail = QStringLiteral("kein at");
    EXPECT_EQ(fehlerAus([&] { s.ausfuehren(s.daten.formularSpeichern(makler, falsch, {})); }),
              RivurFehler::server(QStringLiteral("400"), ProfilFormular::emailMeldung));
    EXPECT_EQ(s.ausfuehren(s.daten.laden({})), p);

    ProfilFormular f = p.formular;
    f.avatarPath.reset();
    f.regions = QStringLiteral("Lindau,,  Wasserburg ");
    f.yearsExperience = QStringLiteral("16.7");
    s.ausfuehren(s.daten.formularSpeichern(makler, f, {}));
    p = s.ausfuehren(s.daten.laden({}));
    EXPECT_EQ(p.formular.avatarPath, std::nullopt);
    EXPECT_EQ(p.formular.regions, "Lindau, Wasserburg");
    EXPECT_EQ(p.formular.yearsExperience, "16");
    EXPECT_EQ(p.formular.websiteUrl, "https://www.example.de/");

    s.ausfuehren(s.daten.stammSpeichern(makler, std::nullopt, QStringLiteral("Neu"), QStringLiteral("AT"), QStringLiteral("Firma"), {}));
    p = s.ausfuehren(s.daten.laden({}));
    EXPECT_EQ(QStringList({p.name, p.land, p.firma}), QStringList({"Neu", "AT", "Firma"}));
}

TEST(DemoProfil, abbruchAendertNichts) {
    DemoSeite s;
    AbbruchQuelle quelle;
    Lauf<void> lauf(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral("Neu"), quelle.abbruch()));
    abarbeiten();
    quelle.abbrechen();
    for (int i = 0; i < 10; ++i) {
        abarbeiten();
        s.uhr.vorstellen(100ms);
    }
    ASSERT_TRUE(lauf.fertig());
    EXPECT_TRUE(lauf.stand->fehler);
    EXPECT_EQ(s.ausfuehren(s.daten.faehigkeitenLaden(makler, {})).size(), 3);
}
