/*
 * Serves the inquiries and mails of the demo store and builds the sample data for both. Each
 * operation of DemoAnfragen first waits a simulated delay and then reads or changes the store, so
 * its result shows the state after the wait. Changes to a single inquiry go through the aendern
 * template, which hands back the previous value; from it standSetzen and zuweisen tell a missing
 * inquiry, an unchanged one and a real change apart. The sample functions at the end depend on
 * each other: the mails find their inquiry by its position in the sample list.
 */
#include "demo/DemoAnfragen.h"

#include "demo/DemoBeispiele.h"
#include "demo/DemoVerlauf.h"
#include "kern/Text.h"

#include <algorithm>

namespace {

using Pause = DemoBestand::Pause;

// Returns a copy, not a pointer into the list, because the callers pass a temporary copy of the
// store that is gone after the call.
std::optional<Anfrage> finden(const QList<Anfrage>& anfragen, const QUuid& id) {
    for (const Anfrage& a : anfragen)
        if (a.id == id) return a;
    return std::nullopt;
}

// An absent id becomes the default JSONWert, so a history entry has an old and a new side even
// when a first agent is assigned or the agent is removed.
JSONWert kennungWert(const std::optional<QUuid>& id) { return id ? JSONWert(Kennung::klein(*id)) : JSONWert(); }

}  // namespace

// The template body stands in this source file, so it can only be instantiated from here. The
// callback gets the stored inquiry by reference and runs while the list is locked; it should stay
// short and touch nothing but that inquiry.
template <class Aendern>
std::optional<Anfrage> DemoAnfragen::aendern(const QUuid& id, Aendern aendern) {
    // The return type is spelled out because the two returns, an Anfrage and nullopt, would not
    // deduce to one type.
    return m_bestand.anfragen.mit([&](QList<Anfrage>& anfragen) -> std::optional<Anfrage> {
        for (Anfrage& a : anfragen) {
            if (a.id != id) continue;
            // The copy has to be taken before the callback runs, otherwise the callers would
            // compare the new value with itself and never see a change.
            Anfrage vorher = a;
            aendern(a);
            return vorher;
        }
        return std::nullopt;
    });
}

QCoro::Task<QList<Anfrage>> DemoAnfragen::anfragenLaden(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("anfragenLaden"), abbruch);
    QList<Anfrage> alle = m_bestand.alleAnfragen();
    co_return alle;
}

QCoro::Task<void> DemoAnfragen::gelesenMarkieren(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("gelesenMarkieren"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    // Each call sets the time anew, so marking an inquiry twice keeps the later time. No history
    // entry is written for this.
    if (!aendern(id, [&](Anfrage& a) { a.gelesen = jetzt; })) throw RivurFehler::anfrageFehlt();
}

QCoro::Task<void> DemoAnfragen::standSetzen(QUuid id, Anfrage::Stand stand, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("standSetzen"), abbruch);
    const std::optional<Anfrage> vorher = aendern(id, [&](Anfrage& a) { a.stand = stand; });
    if (!vorher) throw RivurFehler::anfrageFehlt();
    // Setting the state it already has counts as success but leaves no trace in the history.
    if (vorher->stand == stand) co_return;
    // The entry carries the field name, the old value and the new value. Moving an inquiry from
    // neu to kontaktiert records "status" with the raw values of these two states, in that order.
    m_bestand.verlaufEintragen(
        VerlaufZiel::anfrage(id), QStringLiteral("inquiry.updated"),
        {{QStringLiteral("status"), JSONWert(Anfrage::rohwert(vorher->stand)), JSONWert(Anfrage::rohwert(stand))}});
}

QCoro::Task<void> DemoAnfragen::zuweisen(QUuid id, std::optional<QUuid> makler, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("zuweisen"), abbruch);
    // Passing no agent clears the assignment.
    const std::optional<Anfrage> vorher = aendern(id, [&](Anfrage& a) { a.zustaendig = makler; });
    if (!vorher) throw RivurFehler::anfrageFehlt();
    // Both sides are optionals, so none compared with none is equal too, and clearing an
    // unassigned inquiry writes no entry.
    if (vorher->zustaendig == makler) co_return;
    m_bestand.verlaufEintragen(VerlaufZiel::anfrage(id), QStringLiteral("inquiry.updated"),
                               {{QStringLiteral("assigned_to"), kennungWert(vorher->zustaendig), kennungWert(makler)}});
}

QCoro::Task<void> DemoAnfragen::loeschen(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("loeschen"), abbruch);
    // Mails and history of the inquiry stay.
    const bool weg = m_bestand.anfragen.mit(
        [&](QList<Anfrage>& anfragen) { return anfragen.removeIf([&](const Anfrage& a) { return a.id == id; }) > 0; });
    // removeIf reports how many entries it took out; zero means the id was unknown, so deleting
    // the same inquiry a second time fails.
    if (!weg) throw RivurFehler::anfrageFehlt();
}

QCoro::Task<Kontakt> DemoAnfragen::alsKontaktUebernehmen(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("alsKontaktUebernehmen"), abbruch);
    // Works on a snapshot, so no lock is held while the contact is looked up and built.
    const std::optional<Anfrage> anfrage = finden(m_bestand.anfragen.kopie(), id);
    if (!anfrage) throw RivurFehler::anfrageFehlt();
    // An inquiry that already has a contact gives that contact back, so converting it twice makes
    // no duplicate. If the linked contact has been deleted, the lookup finds nothing and a new
    // contact is created and linked in its place.
    if (anfrage->kontaktID) {
        std::optional<Kontakt> da =
            m_bestand.kontakte.mit([&](const QList<Kontakt>& kontakte) -> std::optional<Kontakt> {
                for (const Kontakt& k : kontakte)
                    if (k.id == *anfrage->kontaktID) return k;
                return std::nullopt;
            });
        if (da) co_return *da;
    }
    const QDateTime jetzt = m_bestand.jetzt();
    Kontakt neu;
    neu.id = QUuid::createUuid();
    // Inquiries may come without a name, as the fourth sample does; the contact then gets a
    // general one.
    neu.name = anfrage->name.value_or(QStringLiteral("Interessent"));
    neu.art = QStringLiteral("buyer");
    neu.email = anfrage->email;
    neu.telefon = anfrage->telefon;
    neu.notizen = anfrage->nachricht;
    neu.quelle = QStringLiteral("inquiry");
    neu.erstellt = jetzt;
    neu.geaendert = jetzt;
    m_bestand.kontakte.mit([&](QList<Kontakt>& kontakte) { kontakte.append(neu); });
    // The inquiry may have gone meanwhile; then only the contact remains.
    aendern(id, [&](Anfrage& a) {
        // Replaces a link to a deleted contact as well. The result of aendern is ignored on
        // purpose, since the contact is returned either way.
        a.kontaktID = neu.id;
        // Only a new inquiry moves on; one that is already erledigt keeps its state instead of
        // being reopened.
        if (a.stand == Anfrage::Stand::neu) a.stand = Anfrage::Stand::kontaktiert;
    });
    co_return neu;
}

QCoro::Task<QList<Makler>> DemoAnfragen::maklerLaden(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("maklerLaden"), abbruch);
    QList<Makler> makler = DemoBestand::demoMakler();
    co_return makler;
}

QCoro::Task<QList<Nachricht>> DemoAnfragen::mailsLaden(MailZiel fuer, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("mailsLaden"), abbruch);
    // A target without mails yields an empty list, and value does not add an entry for it as the
    // index operator would.
    QList<Nachricht> mails =
        m_bestand.mails.mit([&](const QHash<MailZiel, QList<Nachricht>>& m) { return m.value(fuer); });
    co_return mails;
}

QCoro::Task<MailErgebnis> DemoAnfragen::mailSenden(MailZiel an, MailEntwurf entwurf, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::doppelt, QStringLiteral("mailSenden"), abbruch);
    // The draft is checked before the address is looked up, so an invalid draft to a target
    // without an address reports the draft's error.
    if (auto fehler = entwurf.fehler()) throw RivurFehler::server(QStringLiteral("400"), *fehler);
    std::optional<QString> adresse;
    if (an.art == MailZiel::Art::kontakt) {
        adresse = m_bestand.kontakte.mit([&](const QList<Kontakt>& kontakte) -> std::optional<QString> {
            for (const Kontakt& k : kontakte)
                if (k.id == an.id) return k.email;
            return std::nullopt;
        });
    } else if (const std::optional<Anfrage> anfrage = finden(m_bestand.anfragen.kopie(), an.id)) {
        adresse = anfrage->email;
    }
    // An unknown target and a known one without an address end in the same refusal, because both
    // leave the optional empty.
    if (!adresse) throw keineAdresse();
    Nachricht mail{Kennung::gross(QUuid::createUuid()), Nachricht::Richtung::ausgehend, *adresse,
                   Text::getrimmt(entwurf.betreff),     Text::getrimmt(entwurf.text),   m_bestand.jetzt()};
    // The index operator creates the list with the first mail to this target; later mails go to
    // its end.
    m_bestand.mails.mit([&](QHash<MailZiel, QList<Nachricht>>& m) { m[an].append(mail); });
    co_return MailErgebnis{};
}

QList<Anfrage> DemoBeispiel::anfragen(const QDateTime& jetzt, const QList<Objekt>& objekte) {
    // Stored by value, since first refers into a list that lives only for this statement.
    const Kontakt erster = DemoBeispiel::kontakte(jetzt).first();
    // The rows below use the first two agents, so the demo list must hold at least two.
    const QList<Makler>& makler = DemoBestand::demoMakler();
    // One sample inquiry. objekt is an index into the listings passed in; the two times count
    // hours back from jetzt. In each row that has been read, gelesenVor is smaller than
    // erstelltVor, so the inquiry is read after it arrived.
    struct Zeile {
        int objekt;
        std::optional<QString> name, email, telefon;
        QString nachricht;
        Anfrage::Stand stand;
        std::optional<int> gelesenVor;  // hours before `jetzt`
        std::optional<QUuid> zustaendig, kontakt;
        int erstelltVor;
    };
    using S = Anfrage::Stand;
    const QList<Zeile> zeilen{
        {0, QStringLiteral("Jana Pfister"), QStringLiteral("jana.pfister@beispielpost.de"),
         QStringLiteral("0151 2378 4410"),
         QStringLiteral("Guten Tag, ist die Wohnung noch verfügbar? Wir würden sie gern am Wochenende besichtigen. "
                        "Gehört ein Stellplatz dazu?"),
         S::neu, std::nullopt, std::nullopt, std::nullopt, 2},
        {1, QStringLiteral("Markus Seitz"), QStringLiteral("markus.seitz@beispielpost.de"), std::nullopt,
         QStringLiteral("Hallo, wie alt ist die Heizung, und liegt ein Energieausweis vor? Viele Grüße"), S::neu,
         std::nullopt, std::nullopt, std::nullopt, 5},
        {2, DemoVerlauf::anfrage3Name(), QStringLiteral("m.osterwald@beispielpost.de"),
         QStringLiteral("08321 67 45 90"),
         QStringLiteral(
             "Wir suchen eine Ferienwohnung als Kapitalanlage. Wie hoch waren die Mieteinnahmen im letzten Jahr?"),
         S::kontaktiert, 20, makler.at(0).id, std::nullopt, 26},
        {6, std::nullopt, QStringLiteral("anfrage.wohnung@beispielpost.de"), std::nullopt,
         QStringLiteral("Ab wann ist die Wohnung frei? Sind Haustiere erlaubt?"), S::neu, 30, std::nullopt,
         std::nullopt, 50},
        {0, DemoVerlauf::anfrage5Name(), erster.email, std::nullopt,
         QStringLiteral(
             "Wir interessieren uns sehr für die Dachgeschosswohnung und würden gern einen Termin ausmachen."),
         S::kontaktiert, 140, std::nullopt, erster.id, 144},
        {3, DemoVerlauf::anfrage6Name(), QStringLiteral("h.brandstaetter@praxis-beispiel.de"), std::nullopt,
         QStringLiteral("Hat sich erledigt, wir haben eine andere Fläche gefunden. Danke trotzdem."), S::erledigt, 200,
         makler.at(1).id, std::nullopt, 216},
    };
    constexpr qint64 stunde = 3600;
    QList<Anfrage> anfragen;
    for (int i = 0; i < zeilen.size(); ++i) {
        const Zeile& z = zeilen[i];
        Anfrage a;
        // Ids follow the row order and start at 1. Moving a row changes its id, and a new row in
        // front also shifts the one that the sample mail answers.
        a.id = DemoAnfragen::kennung(i + 1);
        // The index is capped at the last listing: with three listings, row index 6 becomes 2.
        // Without listings the inquiry stays unlinked, which avoids reading from an empty list.
        if (!objekte.isEmpty()) a.objektID = objekte.at(std::min<qsizetype>(z.objekt, objekte.size() - 1)).id();
        a.name = z.name;
        a.email = z.email;
        a.telefon = z.telefon;
        a.nachricht = z.nachricht;
        a.stand = z.stand;
        // For gelesenVor 20 this gives jetzt minus 72,000 seconds. Rows without a value stay
        // unread.
        if (z.gelesenVor) a.gelesen = jetzt.addSecs(-*z.gelesenVor * stunde);
        a.zustaendig = z.zustaendig;
        a.kontaktID = z.kontakt;
        a.erstellt = jetzt.addSecs(-z.erstelltVor * stunde);
        anfragen.append(a);
    }
    return anfragen;
}

QHash<MailZiel, QList<Nachricht>> DemoBeispiel::mails(const QDateTime& jetzt) {
    const Kontakt erster = DemoBeispiel::kontakte(jetzt).first();
    // The listings are left out because only the id, name and address of an inquiry are needed
    // here, and these don't depend on them.
    const QList<Anfrage> anfragen = DemoBeispiel::anfragen(jetzt, {});
    const Anfrage& dritte = anfragen.at(2);
    constexpr qint64 stunde = 3600;
    // Takes the part after the last space as the surname, so "Markus Seitz" would give "Seitz"; a
    // name without a space is used whole.
    const QString nachname3 = dritte.name.value_or(QString()).section(QLatin1Char(' '), -1);
    const QString familie = erster.name.section(QLatin1Char(' '), -1);
    QHash<MailZiel, QList<Nachricht>> mails;
    // Sent 19 hours ago, which fits the third row: arrived 26 hours ago, read 20 hours ago.
    // Changing one of these times means checking the others.
    mails[MailZiel::anfrage(dritte.id)].append(Nachricht{
        QStringLiteral("demo-mail-1"), Nachricht::Richtung::ausgehend, dritte.email,
        QStringLiteral("Ihre Anfrage: Ferienwohnung in Oberstdorf"),
        QStringLiteral("Guten Tag Frau ") + nachname3 +
            QStringLiteral(
                ",\n\nvielen Dank für Ihre Anfrage. Die Mieteinnahmen lagen im letzten Jahr bei rund 21.400 €. "
                "Die Abrechnung schicke ich Ihnen gern mit dem Exposé.\n\nViele Grüße"),
        jetzt.addSecs(-19 * stunde)});
    mails[MailZiel::kontakt(erster.id)].append(
        Nachricht{QStringLiteral("demo-mail-2"), Nachricht::Richtung::ausgehend, erster.email,
                  QStringLiteral("Unterlagen zur Besichtigung"),
                  QStringLiteral("Guten Tag Familie ") + familie +
                      QStringLiteral(",\n\nwie besprochen der Link zum Objekt und die Grundrisse. Melden Sie sich "
                                     "gern, wenn noch etwas fehlt.\n\nViele Grüße"),
                  jetzt.addSecs(-72 * stunde)});
    return mails;
}
