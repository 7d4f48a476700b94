#pragma once

#include "DemoHilfe.h"

#include "demo/DemoAnfragen.h"
#include "demo/DemoBausteine.h"
#include "demo/DemoBeispiele.h"
#include "demo/DemoBeispielObjekte.h"
#include "demo/DemoKontakte.h"
#include "demo/DemoTermine.h"

// The demo store with the classes of appointments, contacts, inquiries and text blocks.
struct LeuteUmgebung : DemoUmgebung {
    explicit LeuteUmgebung(std::chrono::milliseconds verzoegerung = 0ms, QDateTime jetzt = seeding())
        : DemoUmgebung({}, verzoegerung) {
        if (jetzt != seeding()) neuSaeen(jetzt);
    }
    DemoTermine termine{bestand};
    DemoKontakte kontakte{bestand};
    DemoKontakteMehrfach mehrfach{bestand, kontakte};
    DemoKontakteImport import{bestand};
    DemoAnfragen anfragen{bestand};
    DemoBausteine bausteine{bestand};

    // The stores seeded again as if the demo had started at `jetzt`.
    void neuSaeen(const QDateTime& jetzt) {
        uhr.setzen(jetzt);
        const QList<Objekt> objekte = bestand.objekteListe();
        bestand.termine.setzen(DemoBeispiel::termine(jetzt, objekte));
        bestand.kontakte.setzen(DemoBeispiel::kontakte(jetzt));
        bestand.anfragen.setzen(DemoBeispiel::anfragen(jetzt, objekte));
    }

    // Sample appointment n as stored (read without a wait).
    Termin termin(int n) {
        for (const Termin& t : bestand.termine.kopie())
            if (t.id == DemoTermine::kennung(n)) return t;
        ADD_FAILURE() << "kein Termin " << n;
        return {};
    }
    std::optional<Kontakt> kontakt(const QUuid& id) {
        for (const Kontakt& k : bestand.kontakteListe())
            if (k.id == id) return k;
        return std::nullopt;
    }
    std::optional<Anfrage> anfrage(int n) {
        for (const Anfrage& a : bestand.alleAnfragen())
            if (a.id == DemoAnfragen::kennung(n)) return a;
        return std::nullopt;
    }
    QList<VerlaufEintrag> verlaufVon(int anfrageNummer) {
        return warteAuf(verlauf.verlaufLaden(VerlaufZiel::anfrage(DemoAnfragen::kennung(anfrageNummer)), 50, {}));
    }
};

// The numbers of sample appointments, in the order given.
inline QList<int> nummern(const QList<Termin>& termine) {
    QList<int> n;
    for (const Termin& t : termine) n.append(Kennung::klein(t.id).right(12).toInt());
    return n;
}

inline QString ortsZeit(const QDateTime& zeit) {
    return zeit.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
