/*
 * Serves notifications from one list in the demo store, which all methods reach through mitListe.
 * The first access of any kind fills the list with the samples, and later calls mark, finish or
 * delete entries in place. Loading works on a copy, so sorting and cutting leave the stored order
 * alone. Ids that match no entry change nothing and raise no error.
 */
#include "demo/DemoMitteilungen.h"

#include "demo/DemoBeispielObjekte.h"

#include <algorithm>

namespace {

using K = DemoBestand::Kennungsart;

}  // namespace

// Builds the samples with ids formed from a kind and a number, so each one can lead to the demo
// inquiry, listing, appointment or contact of the same pair. DemoBeispiel::objekte must give at
// least one listing, since constFirst needs a non-empty list.
QList<Mitteilung> DemoMitteilungen::beispiel(const QDateTime& jetzt) {
    const QUuid anfrage = DemoBestand::kennung(K::anfrageUndMakler, 1);
    const QUuid objekt = DemoBestand::kennung(K::nutzerUndObjekt, 101);
    const QUuid termin = DemoBestand::kennung(K::termin, 1);
    const QUuid kontakt = DemoBestand::kennung(K::kontakt, 1);
    // The first two name the listing they lead to: the first sample listing, which sample inquiry 1 is about.
    const QString wohnung = DemoBeispiel::objekte(jetzt).constFirst().titel;
    // Turns an age in seconds into a moment: vor(1440) is 24 minutes before `jetzt`, vor(93600) is
    // 26 hours before.
    const auto vor = [&](qint64 sekunden) { return jetzt.addSecs(-sekunden); };
    const auto m = [&](int n, const char* typ, QString titel, QString text, const char* dringlichkeit,
                       const char* bezug, QUuid bezugID, bool gelesen, std::optional<QDateTime> erledigt,
                       QDateTime erstellt) {
        return Mitteilung{DemoBestand::kennung(K::mitteilung, n),
                          QString::fromUtf8(typ),
                          std::move(titel),
                          std::move(text),
                          QString::fromUtf8(dringlichkeit),
                          QString::fromUtf8(bezug),
                          bezugID,
                          gelesen,
                          std::move(erledigt),
                          std::move(erstellt)};
    };
    // Ages run from 24 minutes through 3, 5 and 26 to 50 hours, so the list is already newest
    // first. The first three are unread; the last was finished 40 hours ago, ten hours after it
    // was made, which keeps its two times in order.
    return {
        m(1, "MESSAGE_RECEIVED", QStringLiteral("Neue Anfrage: %1").arg(wohnung),
          QStringLiteral("Ein Interessent möchte besichtigen."), "NORMAL", "listing_inquiry", anfrage, false,
          std::nullopt, vor(1440)),
        m(2, "LISTING_INCOMPLETE", QStringLiteral("Pflichtangaben fehlen: „%1“").arg(wohnung),
          QStringLiteral("Damit du dein Objekt veröffentlichen kannst, fehlen noch: Energieausweis, Baujahr."), "HIGH",
          "listing", objekt, false, std::nullopt, vor(10800)),
        m(3, "APPOINTMENT_REMINDER", QStringLiteral("Termin-Erinnerung"),
          QStringLiteral("Besichtigung, heute um 16:00"), "NORMAL", "appointment", termin, false, std::nullopt,
          vor(18000)),
        m(4, "SYSTEM_ALERT", QStringLiteral("Import fertig"),
          QStringLiteral("Dein Objekt ist angelegt, bitte einmal prüfen."), "NORMAL", "listing", objekt, true,
          std::nullopt, vor(93600)),
        m(5, "FOLLOW_UP_DUE", QStringLiteral("Wiedervorlage"), QStringLiteral("Heute nachfassen wegen der Unterlagen."),
          "NORMAL", "contact", kontakt, true, vor(144000), vor(180000)),
    };
}

// The plain auto return hands out a copy, so no reference into the list outlives the lock. The
// definition must stand above its callers, because the return type has to be deduced before they
// can use it.
template <class F>
auto DemoMitteilungen::mitListe(F f) {
    const QDateTime jetzt = m_bestand.jetzt();
    return m_bestand.mitteilungen.mit([&](std::optional<QList<Mitteilung>>& liste) {
        // Only a list that was never set is seeded. After the user deletes every entry the list is
        // empty but set, so the samples do not come back.
        if (!liste) liste = beispiel(jetzt);
        return f(*liste);
    });
}

QCoro::Task<QList<Mitteilung>> DemoMitteilungen::mitteilungenLaden(Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::halb, QStringLiteral("mitteilungenLaden"), abbruch);
    QList<Mitteilung> kopie = mitListe([](QList<Mitteilung>& liste) { return liste; });
    // Sorting runs on the copy after the lock is released. It must come before the cut below,
    // which drops the tail, and being stable it keeps the stored order for equal times.
    std::stable_sort(kopie.begin(), kopie.end(),
                     [](const Mitteilung& a, const Mitteilung& b) { return a.erstellt > b.erstellt; });
    // The newest ones, as many as the live source asks for.
    if (kopie.size() > hoechstens) kopie.resize(hoechstens);
    co_return kopie;
}

QCoro::Task<void> DemoMitteilungen::alsGelesenMarkieren(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::keine, QStringLiteral("alsGelesenMarkieren"), abbruch);
    mitListe([&](QList<Mitteilung>& liste) {
        for (Mitteilung& m : liste)
            if (m.id == id) m.gelesen = true;
    });
}

QCoro::Task<void> DemoMitteilungen::alleAlsGelesenMarkieren(Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::keine, QStringLiteral("alleAlsGelesenMarkieren"), abbruch);
    mitListe([](QList<Mitteilung>& liste) {
        for (Mitteilung& m : liste) m.gelesen = true;
    });
}

// Setting an entry that is already finished stamps it again with the present time; `false` clears
// the time. The read mark is left as it is.
QCoro::Task<void> DemoMitteilungen::erledigtSetzen(QUuid id, bool erledigt, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::keine, QStringLiteral("erledigtSetzen"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    mitListe([&](QList<Mitteilung>& liste) {
        for (Mitteilung& m : liste)
            if (m.id == id) m.erledigt = erledigt ? std::optional(jetzt) : std::nullopt;
    });
}

QCoro::Task<void> DemoMitteilungen::alleErledigen(Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::keine, QStringLiteral("alleErledigen"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    // Entries finished earlier keep their time, unlike in erledigtSetzen; the others all get the
    // same moment, read once before the lock.
    mitListe([&](QList<Mitteilung>& liste) {
        for (Mitteilung& m : liste)
            if (!m.erledigt) m.erledigt = jetzt;
    });
}

QCoro::Task<void> DemoMitteilungen::mitteilungLoeschen(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::keine, QStringLiteral("mitteilungLoeschen"), abbruch);
    mitListe([&](QList<Mitteilung>& liste) { liste.removeIf([&](const Mitteilung& m) { return m.id == id; }); });
}

// A stream over an empty list, so a listener gets no elements.
Strom<MitteilungsDaten::Neu> DemoMitteilungen::neueMitteilungen() { return Strom<Neu>::ausListe({}); }

// Only awaits the pause: the device is not remembered, so geraetAbmelden has nothing to undo.
QCoro::Task<void> DemoMitteilungen::geraetMelden(PushGeraet geraet, Abbruch abbruch) {
    Q_UNUSED(geraet);
    co_await m_bestand.warten(DemoBestand::Pause::keine, QStringLiteral("geraetMelden"), abbruch);
}

QCoro::Task<void> DemoMitteilungen::geraetAbmelden(QString token, Abbruch abbruch) {
    Q_UNUSED(token);
    co_await m_bestand.warten(DemoBestand::Pause::keine, QStringLiteral("geraetAbmelden"), abbruch);
}
