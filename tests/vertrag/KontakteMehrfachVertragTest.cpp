/*
 * Holds the demo and the live source to the same results for bulk changes to contacts and for
 * creating contacts from a file that was read. The bulk tests create and read back contacts
 * through u.kontakte but change them through u.daten, so both members must work on one store. A
 * bulk call reports the contacts it changed first and the remaining ones second; if contacts are
 * given and none can be changed, it is refused with an error instead.
 */
#include "LeuteUmgebungen.h"

// What every bulk contacts data source and every contact import does.
template <class U>
class MehrfachVertrag : public testing::Test {
protected:
    U u;
    Kontakt anlegen(const QString& name, QStringList schlagworte = {}) {
        KontaktEingabe e = kontaktEingabe(name);
        e.schlagworte = std::move(schlagworte);
        return warteAuf(u.kontakte.kontaktAnlegen(e, {}));
    }
    // Loads the list afresh on each call, so a test sees the stored row and not the copy it got on
    // creation; nullopt means the contact is gone.
    std::optional<Kontakt> gespeichert(const QUuid& id) {
        for (const Kontakt& k : warteAuf(u.kontakte.kontakte({})))
            if (k.id == id) return k;
        return std::nullopt;
    }
};

using MehrfachQuellen = testing::Types<DemoMehrfachUmgebung, LiveMehrfachUmgebung>;
TYPED_TEST_SUITE(MehrfachVertrag, MehrfachQuellen);

TYPED_TEST(MehrfachVertrag, ArtZaehltGeaenderteUndUebrige) {
    const Kontakt a = this->anlegen(QStringLiteral("Anna Berg")), b = this->anlegen(QStringLiteral("Bernd Ott"));
    // The random id in the middle matches no contact. Two of the three ids change, which gives {2,
    // 1}, and the miss does not keep b from being changed after it.
    const MehrfachErgebnis e =
        warteAuf(this->u.daten.artSetzen({a.id, QUuid::createUuid(), b.id}, QStringLiteral("seller"), {}));
    EXPECT_EQ(e, (MehrfachErgebnis{2, 1}));
    EXPECT_EQ(this->gespeichert(a.id)->art, QStringLiteral("seller"));
}

TYPED_TEST(MehrfachVertrag, SchlagworteErstDazuDannWeg) {
    const Kontakt a = this->anlegen(QStringLiteral("Anna Berg"), {QStringLiteral("Garten"), QStringLiteral("Kempten")});
    // The padded Garten is trimmed to a tag that is already there and the empty string is dropped,
    // so neither adds an entry and the order stays as it was.
    warteAuf(this->u.daten.schlagworteAendern({a}, {QStringLiteral(" Garten "), QString()}, {}, {}));
    EXPECT_EQ(this->gespeichert(a.id)->schlagworte, (QStringList{QStringLiteral("Garten"), QStringLiteral("Kempten")}));
    // Removal ignores case: kempten takes out Kempten.
    const MehrfachErgebnis e = warteAuf(this->u.daten.schlagworteAendern({a}, {}, {QStringLiteral("kempten")}, {}));
    EXPECT_EQ(e, (MehrfachErgebnis{1, 0}));
    EXPECT_EQ(this->gespeichert(a.id)->schlagworte, QStringList{QStringLiteral("Garten")});
}

// Tags another agent added after the caller's copy was taken stay: the change starts from the
// stored row.
TYPED_TEST(MehrfachVertrag, SchlagworteVomGespeichertenStand) {
    const Kontakt kopie = this->anlegen(QStringLiteral("Anna Berg"), {QStringLiteral("Garten")});
    warteAuf(this->u.daten.schlagworteAendern({kopie}, {QStringLiteral("Seeblick")}, {}, {}));
    // kopie still lists only Garten. A write built from it would store Garten and Neu and lose
    // Seeblick; the new tag has to go behind the stored ones.
    EXPECT_EQ(warteAuf(this->u.daten.schlagworteAendern({kopie}, {QStringLiteral("Neu")}, {}, {})),
              (MehrfachErgebnis{1, 0}));
    EXPECT_EQ(this->gespeichert(kopie.id)->schlagworte,
              (QStringList{QStringLiteral("Garten"), QStringLiteral("Seeblick"), QStringLiteral("Neu")}));
}

TYPED_TEST(MehrfachVertrag, LeerUndOhneTreffer) {
    // An empty selection is no error and gives a default result, unlike the cases below, where
    // something is selected but nothing matches.
    EXPECT_EQ(warteAuf(this->u.daten.artSetzen({}, QStringLiteral("other"), {})), MehrfachErgebnis{});
    EXPECT_EQ(warteAuf(this->u.daten.loeschen({}, {})), MehrfachErgebnis{});
    Kontakt fremd;
    fremd.id = QUuid::createUuid();
    struct Fall {
        // Held back as a function so that the call throws inside abgelehnt and not while the table
        // is being built.
        std::function<void()> aufruf;
        QString text;
    };
    const QList<QUuid> weg{QUuid::createUuid()};
    const Fall faelle[] = {
        {[&] { warteAuf(this->u.daten.artSetzen(weg, QStringLiteral("other"), {})); },
         KontakteMehrfachDaten::keinerGeaendert()},
        {[&] { warteAuf(this->u.daten.schlagworteAendern({fremd}, {QStringLiteral("x")}, {}, {})); },
         KontakteMehrfachDaten::keineSchlagworteGeaendert()},
        {[&] { warteAuf(this->u.daten.loeschen(weg, {})); }, KontakteMehrfachDaten::keinerGeloescht()},
    };
    // There is no server code to expect, hence nullopt; the cases differ only in the text of their
    // operation.
    for (const Fall& f : faelle) EXPECT_EQ(abgelehnt(f.aufruf), RivurFehler::server(std::nullopt, f.text));
}

TYPED_TEST(MehrfachVertrag, LoeschenGehtWeiterNachEinemFehlschlag) {
    const Kontakt a = this->anlegen(QStringLiteral("Anna Berg")), b = this->anlegen(QStringLiteral("Bernd Ott"));
    // Deleting a beforehand turns the first id of the bulk call into a miss, so b is only reached
    // if the call carries on.
    warteAuf(this->u.kontakte.kontaktLoeschen(a.id, {}));
    const MehrfachErgebnis e = warteAuf(this->u.daten.loeschen({a.id, b.id}, {}));
    EXPECT_EQ(e, (MehrfachErgebnis{1, 1}));
    EXPECT_EQ(this->gespeichert(b.id), std::nullopt);
}

template <class U>
class ImportVertrag : public testing::Test {
protected:
    U u;
};

using ImportQuellen = testing::Types<DemoImportUmgebung, LiveImportUmgebung>;
TYPED_TEST_SUITE(ImportVertrag, ImportQuellen);

TYPED_TEST(ImportVertrag, AnlegenMeldetDenFortschrittBisZumEnde) {
    // The live server answers two fixed contacts whatever bytes it is sent, so the expected count
    // n is taken from the result of reading and not from this text.
    const GeleseneKontaktListe gelesen =
        warteAuf(this->u.daten.dateiLesen(QStringLiteral("Kontakte.csv"), QByteArray("a;b\n"), std::nullopt, {}));
    ASSERT_FALSE(gelesen.kontakte.isEmpty());
    QList<std::pair<qint64, qint64>> meldungen;
    const KontakteImportErgebnis e = warteAuf(this->u.daten.kontakteAnlegen(gelesen.kontakte,
                                                                            [&](qint64 fertig, qint64 gesamt) {
                                                                                // Writes to the local list by reference, so the list
                                                                                // has to live until warteAuf has returned.
                                                                                meldungen.append({fertig, gesamt});
                                                                            },
                                                                            {}));
    const qint64 n = gelesen.kontakte.size();
    EXPECT_EQ(e, (KontakteImportErgebnis{n, 0}));
    ASSERT_FALSE(meldungen.isEmpty());
    // How many reports come in between is left open; the last one must say that all are done, for
    // two contacts (2, 2).
    EXPECT_EQ(meldungen.last(), std::pair(n, n));
}
