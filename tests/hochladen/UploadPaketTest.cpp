/*
 * Checks the upload package, its job file format and the upload folder without a queue or a
 * server. The package tests feed outcomes into naechsterSchritt and compare the returned step with
 * the counters left in the parts; because the package keeps state, the order of calls within a
 * test matters. The record tests write and read the job file as bytes, and the last test lets
 * UploadOrdner work on real folders.
 */
#include "support/Test.h"

#include "hochladen/UploadPaket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using Schritt = UploadPaket::Schritt;

namespace {

// The flags become parts in order: paket({true, false}) gives the required part p0 with file d0
// and the optional part p1 with file d1. Their positions are the indices passed to
// naechsterSchritt.
UploadPaket paket(std::initializer_list<bool> pflicht) {
    UploadPaket p;
    int i = 0;
    for (bool b : pflicht)
        p.teile.append(UploadTeil(QStringLiteral("p%1").arg(i), QStringLiteral("d%1").arg(i), b)), ++i;
    return p;
}

const UploadAusgang spaeterOhneNetz = UploadAusgang::spaeter(RivurFehler::keinNetz());

}  // namespace

TEST(UploadPaket, FertigBuchtUndWiederholtNichts) {
    UploadPaket p = paket({true, false});
    EXPECT_EQ(p.naechsterSchritt(0, UploadAusgang::fertig()), Schritt::warten());
    EXPECT_EQ(p.offeneTeile(), QList<int>{1});
    EXPECT_EQ(p.naechsterSchritt(1, UploadAusgang::fertig()), Schritt::abgelegt());
    // The end of a package is reported once. A repeated outcome for a finished part yields warten
    // and leaves the package equal to this copy, so a late duplicate cannot trigger a second
    // registration.
    const UploadPaket vorher = p;
    EXPECT_EQ(p.naechsterSchritt(1, UploadAusgang::fertig()), Schritt::warten());
    EXPECT_EQ(p, vorher);
    // Indices outside the two parts, here -1 and 2, are answered with warten and not used for
    // access.
    EXPECT_EQ(p.naechsterSchritt(-1, UploadAusgang::fertig()), Schritt::warten());
    EXPECT_EQ(p.naechsterSchritt(2, UploadAusgang::fertig()), Schritt::warten());
    // With no part left open, an empty package already counts as stored.
    EXPECT_TRUE(UploadPaket{}.istAbgelegt());
}

TEST(UploadPaket, HoechstensDreiSendungen) {
    UploadPaket p = paket({true, false});
    EXPECT_EQ(p.naechsterSchritt(0, spaeterOhneNetz), Schritt::erneut(0, false));
    EXPECT_EQ(p.naechsterSchritt(0, spaeterOhneNetz), Schritt::erneut(0, false));
    // The count rises with each failed send: after 1 and 2 the part is sent again, at 3 the
    // package fails with the error of the last outcome.
    EXPECT_EQ(p.teile[0].versuche, 2);
    EXPECT_EQ(p.naechsterSchritt(0, spaeterOhneNetz), Schritt::gescheitert(RivurFehler::keinNetz()));
    EXPECT_EQ(p.teile[0].versuche, 3);
    EXPECT_FALSE(p.teile[0].fertig);

    UploadPaket a = paket({true});
    // The second argument of erneut is true after anmelden and false after spaeter. Both kinds
    // share the limit of three sends, and anmelden ends as keinZugriff.
    EXPECT_EQ(a.naechsterSchritt(0, UploadAusgang::anmelden()), Schritt::erneut(0, true));
    EXPECT_EQ(a.naechsterSchritt(0, UploadAusgang::anmelden()), Schritt::erneut(0, true));
    EXPECT_EQ(a.naechsterSchritt(0, UploadAusgang::anmelden()), Schritt::gescheitert(RivurFehler::keinZugriff()));

    // A preview is given up after three sends; the job is stored all the same.
    UploadPaket v = paket({true, false});
    // With the required part done, the end of the package depends on the optional part alone.
    v.naechsterSchritt(0, UploadAusgang::fertig());
    EXPECT_EQ(v.naechsterSchritt(1, UploadAusgang::anmelden()), Schritt::erneut(1, true));
    EXPECT_EQ(v.naechsterSchritt(1, UploadAusgang::anmelden()), Schritt::erneut(1, true));
    EXPECT_EQ(v.naechsterSchritt(1, UploadAusgang::anmelden()), Schritt::abgelegt());

    v.versucheZuruecksetzen();
    EXPECT_EQ(v.teile[1].versuche, 0);
    // Resetting the tries does not reopen a part that was given up, so the preview is not sent
    // again.
    EXPECT_TRUE(v.teile[1].fertig);
}

TEST(UploadPaket, AblehnungOhneWiederholung) {
    UploadPaket p = paket({true, false, true});
    // A refused optional part is closed on its first send. The step is still warten, because the
    // required parts 0 and 2 are open.
    EXPECT_EQ(p.naechsterSchritt(1, UploadAusgang::abgelehnt(RivurFehler::keinZugriff())), Schritt::warten());
    EXPECT_TRUE(p.teile[1].fertig);
    const RivurFehler gross = RivurFehler::server(QStringLiteral("413"), QStringLiteral("Das Foto ist zu groß."));
    // A refused required part fails the package at once and hands on the refusal's own error; the
    // part stays unfinished.
    EXPECT_EQ(p.naechsterSchritt(0, UploadAusgang::abgelehnt(gross)), Schritt::gescheitert(gross));
    EXPECT_FALSE(p.teile[0].fertig);
}

TEST(UploadGespeichert, DateiHinUndZurueck) {
    UploadGespeichert g;
    g.id = QUuid::createUuid();
    g.objekt = QUuid::createUuid();
    g.grundriss = false;
    g.nutzer = QUuid::createUuid();
    g.ziel = QStringLiteral("listings/a/b__wm_12345678.jpg");
    g.quelle = QStringLiteral("listings/a/b.jpg");
    g.paket = paket({true, false});
    g.paket->teile[0].fertig = true;
    g.paket->teile[1].versuche = 1;
    // The second shape of a record: only a path, with package and user left unset. They have to
    // come back unset for the comparison below to hold.
    UploadGespeichert nurPfad;
    nurPfad.id = QUuid::createUuid();
    nurPfad.objekt = QUuid::createUuid();
    nurPfad.pfad = QStringLiteral("listings/x/y.jpg");

    const QByteArray bytes = UploadGespeichert::dateiSchreiben({g, nurPfad});
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.contains(UploadOrdner::kennungText(g.id).toLatin1()));
    EXPECT_EQ(UploadGespeichert::dateiLesen(bytes), (QList<UploadGespeichert>{g, nurPfad}));
}

TEST(UploadGespeichert, LesenStreng) {
    // One id in lower case and one in upper case; both spellings must be read.
    const QByteArray id =
        "\"id\":\"aaaaaaaa-0000-4000-8000-000000000001\",\"objekt\":\"BBBBBBBB-0000-4000-8000-000000000002\"";
    // An unknown key does not make a record unreadable.
    const auto knapp = UploadGespeichert::dateiLesen("[{" + id + ",\"fremd\":1}]");
    ASSERT_TRUE(knapp);
    ASSERT_EQ(knapp->size(), 1);
    EXPECT_FALSE(knapp->front().pfad || knapp->front().nutzer || knapp->front().paket);
    // A record without a user belongs to nobody else, whichever user asks.
    EXPECT_FALSE(knapp->front().gehoertAnderem(QUuid::createUuid()));
    EXPECT_TRUE(UploadGespeichert::dateiLesen(
        R"([{"id":"aaaaaaaa-0000-4000-8000-000000000001","objekt":"aaaaaaaa-0000-4000-8000-000000000001","pfad":"a\/b"}])"));

    // The part lacks versuche. One incomplete part is enough to make the whole file unreadable.
    const QByteArray ohneVersuche =
        "[{" + id + R"(,"paket":{"teile":[{"pfad":"a","datei":"b","pflicht":true,"fertig":false}]}}])";
    const QByteArray falscherTyp = "[{" + id + R"(,"grundriss":"ja"}])";
    const QByteArray ohneObjekt = R"([{"id":"aaaaaaaa-0000-4000-8000-000000000001"}])";
    // Each of these must give no list at all, which differs from the empty list of a valid file.
    // "{}" is valid JSON but no array.
    for (const QByteArray& b :
         {ohneVersuche, falscherTyp, ohneObjekt, QByteArray("{}"), QByteArray("kaputt"), QByteArray()})
        EXPECT_FALSE(UploadGespeichert::dateiLesen(b)) << b.toStdString();
}

TEST(UploadOrdner, EinrichtenZiehtAlteDateienUm) {
    const QString basis = QDir(testOrdner()).filePath(QStringLiteral("ordner-umzug"));
    const QString alt = basis + QStringLiteral("/Uploads");
    QDir().mkpath(alt);
    const QString id = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001");
    // Names that move: the job file and upload files that start with an id, in upper or lower
    // case.
    const QStringList ziehen{QStringLiteral("auftraege.json"), id + QStringLiteral(".foto"),
                             id.toLower() + QStringLiteral("-kopie-klein.jpg")};
    // Names that stay: an id with another ending, a name without an id, and an id with nothing
    // after it.
    const QStringList bleiben{id + QStringLiteral("-foto.png"), QStringLiteral("notiz.txt"), id};
    for (const QString& n : ziehen + bleiben) {
        QFile f(alt + u'/' + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString neu = UploadOrdner::einrichten(basis, QStringLiteral("de.rivur.test"));
    EXPECT_EQ(neu, basis + QStringLiteral("/de.rivur.test/Uploads"));
    // The mask picks the rights of group and others; an empty result means that none of them is
    // set.
    EXPECT_EQ(QFileInfo(neu).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions{});
    for (const QString& n : ziehen) EXPECT_TRUE(QFileInfo::exists(neu + u'/' + n)) << n.toStdString();
    for (const QString& n : bleiben) EXPECT_TRUE(QFileInfo::exists(alt + u'/' + n)) << n.toStdString();

    // Only the remaining files: moved away, the earlier folder goes.
    for (const QString& n : bleiben) QFile::remove(alt + u'/' + n);
    {
        // The new folder already holds the job file from the first call, so this one meets an
        // existing target. The inner block closes the file before einrichten runs.
        QFile f(alt + QStringLiteral("/auftraege.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    UploadOrdner::einrichten(basis, QStringLiteral("de.rivur.test"));
    EXPECT_TRUE(QFileInfo::exists(alt + QStringLiteral("/auftraege.json"))) << "an existing job file is not replaced";
    QFile::remove(alt + QStringLiteral("/auftraege.json"));
    {
        // A name that may move and has no counterpart in the new folder. Once it has left, the
        // earlier folder is empty and is removed.
        QFile f(alt + u'/' + id + QStringLiteral("-foto.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    UploadOrdner::einrichten(basis, QStringLiteral("de.rivur.test"));
    EXPECT_FALSE(QFileInfo::exists(alt));
}
