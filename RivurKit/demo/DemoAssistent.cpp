/*
 * Plays the assistant without a server: it keeps conversations and their messages in two locked
 * static stores and forms its replies by keyword from the demo data. fuellen puts in the sample
 * conversations when they are first needed, and the methods that list conversations, read messages
 * or add a conversation call it first. assistentFragen takes the reply text from antwort and
 * streams it word by word. Replies can end in bracketed markers for a page or an action; antwort
 * itself changes nothing in the store. Saving the messages of an exchange is a separate call,
 * nachrichtenSpeichern.
 */
#include "demo/DemoAssistent.h"

#include "assistent/AssistentRegeln.h"
#include "demo/DemoBestand.h"
#include "kern/Text.h"
#include "kern/Uhr.h"

#include <algorithm>

using Pause = DemoBestand::Pause;
using Rolle = GuideNachricht::Rolle;

// The store is a function-local static, so all instances share it and it is created on first use.
// No value means not filled yet, while an empty list means filled and then emptied; this keeps the
// samples from coming back once the user has deleted every conversation.
Gesperrt<std::optional<QList<Gespraech>>>& DemoAssistent::gespraechSpeicher() {
    static Gesperrt<std::optional<QList<Gespraech>>> s("gespraeche");
    return s;
}

// Messages are kept by conversation id, apart from the conversations themselves, so both stores
// have to be changed when a conversation goes.
Gesperrt<QHash<QUuid, QList<GuideNachricht>>>& DemoAssistent::guideSpeicher() {
    static Gesperrt<QHash<QUuid, QList<GuideNachricht>>> s("guideNachrichten");
    return s;
}

// Setting the conversations to no value, not to an empty list, is what lets the next fuellen bring
// the samples back.
void DemoAssistent::zuruecksetzen() {
    gespraechSpeicher().setzen(std::nullopt);
    guideSpeicher().setzen({});
}

// May be called any number of times: the test and the filling happen under one lock, so two
// callers can't both insert the samples. Inside, the message lock is taken while the conversation
// lock is held. The other methods here take the two locks one after the other; nesting them the
// other way round could deadlock with this one.
void DemoAssistent::fuellen() const {
    const QDateTime jetzt = m_bestand.jetzt();
    gespraechSpeicher().mit([&](std::optional<QList<Gespraech>>& liste) {
        if (liste) return;
        // vor is the age of the last message in seconds.
        struct Probe {
            QString titel, kategorie;
            QStringList tags;
            bool archiviert;
            qint64 vor;
            QString frage, antwort;
        };
        const QList<Probe> proben{
            {"Exposé mit eigenem Logo",
             "bedienung",
             {"exposé", "logo"},
             false,
             7200,
             "Wie bekomme ich mein Logo ins Exposé?",
             "Das Logo legst du einmal im Konto fest: **Konto → Exposé-Einstellungen**. Es erscheint dann auf jeder "
             "Seite des Exposés "
             "und im PDF.\n\n[[goto:/konto/expose]]"},
            {"Besichtigung am Donnerstag",
             "termine",
             {"termin"},
             false,
             97200,
             "Leg mir für Donnerstag 10 Uhr eine Besichtigung an.",
             "Gern, bestätige den Termin kurz, dann steht er im Kalender."},
            {"Energieausweis Pflicht?",
             "recht",
             {"energieausweis", "geg"},
             false,
             273600,
             "Muss der Energieausweis im Inserat stehen?",
             "Ja. Nach § 87 GEG gehören Art des Ausweises, Kennwert, Energieträger, Baujahr und Effizienzklasse in "
             "jede Anzeige, sobald "
             "ein Ausweis vorliegt."},
            {"Kontakte aus Excel übernehmen",
             "kontakte",
             {"import"},
             false,
             864000,
             "Kann ich meine Kontakte aus Excel übernehmen?",
             "Ja, unter **Kontakte → Importieren**: CSV, Excel oder vCard hineinziehen, Spalten zuordnen, fertig. "
             "Doppelte erkenne ich an "
             "der E-Mail."},
            {"Portale verbinden",
             "objekte",
             {"portale"},
             true,
             1800000,
             "Wie verbinde ich ImmoScout24?",
             "Unter **Konto → Portale** meldest du dich einmal bei ImmoScout24 an. Danach gehen deine Objekte mit "
             "einem Schalter raus."},
        };
        QList<Gespraech> neu;
        QHash<QUuid, QList<GuideNachricht>> nachrichten;
        for (const Probe& p : proben) {
            // Each sample holds one question and one answer, hence the count of 2. The
            // conversation starts 720 seconds before its last message: with vor 7200, the last
            // message is 2 hours old and the start 2 hours and 12 minutes.
            Gespraech g{QUuid::createUuid(),
                        p.titel,
                        p.kategorie,
                        p.tags,
                        p.archiviert,
                        2,
                        DemoBestand::stempel(jetzt.addSecs(-p.vor)),
                        DemoBestand::stempel(jetzt.addSecs(-p.vor - 720))};
            nachrichten.insert(g.id, {{QUuid::createUuid(), Rolle::nutzer, p.frage},
                                      {QUuid::createUuid(), Rolle::assistent, p.antwort}});
            neu << g;
        }
        // Inserts key by key instead of replacing the whole store, because nachrichtenSpeichern
        // can have stored messages before the first filling.
        guideSpeicher().mit([&](QHash<QUuid, QList<GuideNachricht>>& h) {
            for (auto it = nachrichten.cbegin(); it != nachrichten.cend(); ++it) h.insert(it.key(), it.value());
        });
        // Set last, after the messages are in place, so a conversation is not listed before its
        // messages can be read.
        liste = neu;
    });
}

QCoro::Task<QList<Gespraech>> DemoAssistent::gespraeche(bool archiviert, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("gespraeche"), abbruch);
    fuellen();
    QList<Gespraech> aus;
    // Goes over a copy, so the lock is free again before filtering and sorting.
    for (const Gespraech& g : gespraechSpeicher().kopie().value_or(QList<Gespraech>()))
        if (g.archiviert == archiviert) aus << g;
    // Newest first. The sort is stable, so conversations with equal dates keep the order of the
    // store, where new ones stand at the front.
    std::stable_sort(aus.begin(), aus.end(), [](const Gespraech& a, const Gespraech& b) {
        // An empty `zuletzt` counts as none here.
        const auto datum = [](const Gespraech& g) {
            // Changes a copy only for the comparison; the listed conversation keeps its empty
            // zuletzt.
            Gespraech x = g;
            if (x.zuletzt && x.zuletzt->isEmpty()) x.zuletzt.reset();
            return AssistentRegeln::zuletztDatum(x);
        };
        return datum(a) > datum(b);
    });
    co_return aus;
}

QCoro::Task<QList<GuideNachricht>> DemoAssistent::nachrichten(QUuid gespraech, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::drittel, QStringLiteral("nachrichten"), abbruch);
    fuellen();
    // An unknown id gives an empty list, not an error.
    co_return guideSpeicher().kopie().value(gespraech);
}

QCoro::Task<Gespraech> DemoAssistent::gespraechAnlegen(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("gespraechAnlegen"), abbruch);
    // Has to come before the prepend: it guarantees that the optional holds a list, which the
    // lambda below dereferences without a test. A list started without it would also count as
    // filled, and the samples would never appear.
    fuellen();
    // Starts without title, category, messages or a last-message time; nachrichtenSpeichern and
    // gespraechAendern supply these later.
    const Gespraech g{
        QUuid::createUuid(), QString(), QString(), {}, false, 0, std::nullopt, DemoBestand::stempel(m_bestand.jetzt())};
    gespraechSpeicher().mit([&](std::optional<QList<Gespraech>>& liste) { liste->prepend(g); });
    co_return g;
}

QCoro::Task<void> DemoAssistent::nachrichtenSpeichern(QUuid gespraech, QList<GuideNachricht> nachrichten, qint64 anzahl,
                                                      Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("nachrichtenSpeichern"), abbruch);
    // Adds to the messages already there, so callers pass only the new ones; passing the whole
    // conversation again would double it. The entry is created if the id has none yet.
    guideSpeicher().mit([&](QHash<QUuid, QList<GuideNachricht>>& h) { h[gespraech] += nachrichten; });
    const QString zeit = DemoBestand::stempel(m_bestand.jetzt());
    gespraechSpeicher().mit([&](std::optional<QList<Gespraech>>& liste) {
        if (!liste) return;
        for (Gespraech& g : *liste)
            if (g.id == gespraech) {
                g.zuletzt = zeit;
                // The count is taken from the caller, not from the stored messages, so the two
                // agree only if the caller counts correctly.
                g.anzahl = anzahl;
                break;
            }
    });
}

QCoro::Task<void> DemoAssistent::gespraechAendern(QUuid gespraech, std::optional<QString> titel,
                                                  std::optional<QString> kategorie, std::optional<QStringList> tags,
                                                  std::optional<bool> archiviert, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::drittel, QStringLiteral("gespraechAendern"), abbruch);
    // Only the fields passed in change; no value leaves a field as it is, while an empty text or
    // list overwrites it. zuletzt is not touched, so renaming or archiving does not count as new
    // activity. An unknown id changes nothing and raises no error.
    gespraechSpeicher().mit([&](std::optional<QList<Gespraech>>& liste) {
        if (!liste) return;
        for (Gespraech& g : *liste)
            if (g.id == gespraech) {
                if (titel) g.titel = titel;
                if (kategorie) g.kategorie = kategorie;
                if (tags) g.tags = *tags;
                if (archiviert) g.archiviert = *archiviert;
                break;
            }
    });
}

QCoro::Task<void> DemoAssistent::gespraechLoeschen(QUuid gespraech, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::drittel, QStringLiteral("gespraechLoeschen"), abbruch);
    gespraechSpeicher().mit([&](std::optional<QList<Gespraech>>& liste) {
        if (liste) liste->removeIf([&](const Gespraech& g) { return g.id == gespraech; });
    });
    // Removes the messages too, which would otherwise stay in the store without a conversation
    // that leads to them. Deleting an unknown id has no effect.
    guideSpeicher().mit([&](QHash<QUuid, QList<GuideNachricht>>& h) { h.remove(gespraech); });
}

// Derives title and category from the first user message alone, so later messages don't change the
// outcome. The tags are always empty.
GespraechZusammenfassung DemoAssistent::zusammenfassung(const QList<GuideNachricht>& nachrichten) {
    const auto erste = std::find_if(nachrichten.cbegin(), nachrichten.cend(),
                                    [](const GuideNachricht& n) { return n.rolle == Rolle::nutzer; });
    const QString text = erste != nachrichten.cend() ? erste->inhalt : QString();
    const QString klein = text.toLower();
    QString kategorie = QStringLiteral("bedienung");
    // The first match wins, so the order ranks the categories: "Foto zum Termin" becomes termine
    // although it also mentions a photo. Text without a keyword stays with bedienung.
    if (klein.contains(u"termin"))
        kategorie = QStringLiteral("termine");
    else if (klein.contains(u"anfrage"))
        kategorie = QStringLiteral("kontakte");
    else if (klein.contains(u"objekt") || klein.contains(u"foto"))
        kategorie = QStringLiteral("objekte");
    QString titel = QStringLiteral("Gespräch");
    if (erste != nachrichten.cend()) {
        // Cuts to 40 characters first and strips punctuation at both ends afterwards, so the title
        // can only get shorter: "Wie verbinde ich ImmoScout24?" loses its question mark. A text of
        // nothing but punctuation ends as an empty title.
        titel = text.left(40);
        while (!titel.isEmpty() && titel.front().isPunct()) titel.remove(0, 1);
        while (!titel.isEmpty() && titel.back().isPunct()) titel.chop(1);
    }
    return {titel, kategorie, QStringList()};
}

QCoro::Task<std::optional<GespraechZusammenfassung>> DemoAssistent::zusammenfassen(QList<GuideNachricht> nachrichten,
                                                                                   Abbruch abbruch) {
    // There is no simulated delay here, so the token is checked once directly.
    abbruch.pruefen();
    co_return zusammenfassung(nachrichten);
}

// Picks the reply by testing keywords in a fixed order, with the first match returning. Narrow
// phrases stand before broad words: "Termin verschieben" has to reach the rescheduling branch
// before the one for "termin". A branch that lacks its data, such as an upcoming appointment, lets
// the question fall through to the later ones. A new keyword therefore needs a place in this
// order, not just a branch.
QString DemoAssistent::antwort(const QList<GuideNachricht>& verlauf, const GuideKontext& kontext,
                               const QString& intent) const {
    // Answers from the description of the current page whatever the last message says. Without a
    // registry the intent is ignored and the text decides.
    if (intent == u"explain" && kontext.registry) {
        QStringList punkte;
        for (const QString& a : kontext.registry->keyActions) punkte << QStringLiteral("- ") + a;
        return QStringLiteral("Du bist auf **") + kontext.registry->title + QStringLiteral("**. ") +
               kontext.registry->purpose + QStringLiteral("\n\nDas Wichtigste hier:\n") + punkte.join(u'\n');
    }
    // Only the last message counts. It is lowercased, so the keywords below must be written in
    // lower case. An empty history matches none of them and gets the general answer at the end.
    const QString text = verlauf.isEmpty() ? QString() : verlauf.last().inhalt.toLower();
    const auto enthaelt = [&](const char16_t* w) { return text.contains(QStringView(w)); };
    const QList<Objekt> objekte = m_bestand.objekte.kopie();
    // The first listing serves as the example in the appointment and photo replies; it is none
    // when the store has no listings.
    const std::optional<Objekt> objekt = objekte.isEmpty() ? std::nullopt : std::optional(objekte.first());
    const QDateTime jetzt = m_bestand.jetzt();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const auto lokal = [&](const QDateTime& d) { return AssistentZeit::lokal(d, zone); };
    // The earliest appointment that starts strictly after now; one already running is not offered
    // for moving or deleting.
    const auto naechsterTermin = [&]() -> std::optional<Termin> {
        QList<Termin> t = m_bestand.termine.kopie();
        std::stable_sort(t.begin(), t.end(), [](const Termin& a, const Termin& b) { return a.beginn < b.beginn; });
        for (const Termin& x : t)
            if (x.beginn > jetzt) return x;
        return std::nullopt;
    };
    // The questions the guide itself suggests get answers from the demo's data.
    const auto uhrzeit = [&](const QDateTime& d) {
        return d.toTimeZone(zone).time().toString(QStringLiteral("HH:mm"));
    };
    // Both days are included and compared as local dates, so an appointment from earlier today
    // still counts as today's.
    const auto termineVon = [&](const QDate& von, const QDate& bis) {
        QList<Termin> t = m_bestand.termine.kopie();
        std::stable_sort(t.begin(), t.end(), [](const Termin& a, const Termin& b) { return a.beginn < b.beginn; });
        QList<Termin> drin;
        for (const Termin& x : t) {
            const QDate tag = x.beginn.toTimeZone(zone).date();
            if (tag >= von && tag <= bis) drin.append(x);
        }
        return drin;
    };
    // The inquiries nobody has read yet: what the sidebar and the overview count as new.
    const auto neueAnfragen = [&] {
        QList<Anfrage> anfragen = m_bestand.anfragen.kopie();
        DemoBestand::sortieren(anfragen);
        QList<Anfrage> neu;
        for (const Anfrage& a : anfragen)
            if (a.ungelesen()) neu.append(a);
        return neu;
    };
    // The local date, not the UTC one: shortly after midnight the two can differ, and "heute"
    // would mean the wrong day.
    const QDate heute = jetzt.toTimeZone(zone).date();
    if (enthaelt(u"steht heute an") || enthaelt(u"diese woche")) {
        const bool woche = enthaelt(u"diese woche");
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so the range ends on this week's
        // Sunday: on a Wednesday 7 - 3 adds four days, on a Sunday none. If the question holds
        // both phrases, the week wins.
        const QDate bis = woche ? heute.addDays(7 - heute.dayOfWeek()) : heute;
        const QList<Termin> termine = termineVon(heute, bis);
        const QLocale de(QLocale::German, QLocale::Germany);
        QString a;
        if (termine.isEmpty()) {
            a = woche ? QStringLiteral("Diese Woche stehen keine Termine mehr an.")
                      : QStringLiteral("Heute stehen keine Termine an.");
        } else {
            a = (woche ? QStringLiteral("Diese Woche") : QStringLiteral("Heute")) +
                (termine.size() == 1 ? QStringLiteral(" steht ein Termin an:\n")
                                     : QStringLiteral(" stehen %1 Termine an:\n").arg(termine.size()));
            for (const Termin& t : termine) {
                a += QStringLiteral("\n- **");
                // The weekday is only needed when the list can span several days.
                if (woche) a += de.toString(t.beginn.toTimeZone(zone).date(), QStringLiteral("ddd")) + u' ';
                a += uhrzeit(t.beginn) + QStringLiteral("** ") + t.titel;
            }
        }
        if (!woche) {
            const QList<Anfrage> neu = neueAnfragen();
            if (neu.size() == 1)
                a += QStringLiteral("\n\nDazu wartet eine neue Anfrage auf Antwort.");
            else if (!neu.isEmpty())
                a += QStringLiteral("\n\nDazu warten %1 neue Anfragen auf Antwort.").arg(neu.size());
        }
        return a + QStringLiteral("\n\n[[goto:/termine]]");
    }
    if (enthaelt(u"nicht online")) {
        QStringList offen;
        // Only drafts are listed as not online; a listing in another state does not appear here.
        for (const Objekt& o : objekte)
            if (o.stand() == Objekt::Stand::entwurf) offen << QStringLiteral("- ") + o.titel;
        if (offen.isEmpty()) return QStringLiteral("Alle Objekte sind online.\n\n[[goto:/objekte]]");
        return (offen.size() == 1 ? QStringLiteral("Ein Objekt ist noch nicht online:\n\n")
                                  : QStringLiteral("%1 Objekte sind noch nicht online:\n\n").arg(offen.size())) +
               offen.join(u'\n') + QStringLiteral("\n\n[[goto:/objekte]]");
    }
    if (enthaelt(u"anrufen")) {
        const QList<Anfrage> neu = neueAnfragen();
        if (neu.isEmpty())
            return QStringLiteral("Heute wartet niemand auf einen Rückruf. Alle Anfragen sind beantwortet.");
        QStringList namen;
        // Names three people at most; mid copes with a shorter list.
        for (const Anfrage& a : neu.mid(0, 3)) {
            QString zeile =
                QStringLiteral("- **") + a.name.value_or(QStringLiteral("Interessent")) + QStringLiteral("**");
            // The listing title is added only when the inquiry's listing still exists; otherwise
            // the line ends after the name.
            for (const Objekt& o : objekte)
                if (o.id() == a.objektID) zeile += QStringLiteral(" zu \u201E") + o.titel + QStringLiteral("\u201C");
            namen << zeile;
        }
        return QStringLiteral("Ruf zuerst die an, deren Anfragen noch offen sind:\n\n") + namen.join(u'\n') +
               QStringLiteral("\n\n[[goto:/anfragen]]");
    }
    // Without an upcoming appointment the function goes on, and a question that also says "termin"
    // then gets the offer of a new one.
    if (enthaelt(u"verschieb"))
        if (const auto t = naechsterTermin())
            return QStringLiteral("Kein Problem, ich schiebe \u201E") + t->titel +
                   QStringLiteral(
                       "\u201C um einen Tag. Bitte bestätigen:\n\n"
                       "[[act:appointment-reschedule|") +
                   Kennung::klein(t->id) + u'|' + lokal(t->beginn.addSecs(86400)) + QStringLiteral("||") + t->titel +
                   QStringLiteral("]]");
    // The marker puts the title before the start time, while the one for rescheduling has the
    // title last; the fields are told apart by position, so their order must stay.
    if (enthaelt(u"lösch") || enthaelt(u"absag"))
        if (const auto t = naechsterTermin())
            return QStringLiteral("Soll ich \u201E") + t->titel +
                   QStringLiteral(
                       "\u201C wirklich löschen? Das lässt sich nicht rückgängig "
                       "machen.\n\n[[act:appointment-delete|") +
                   Kennung::klein(t->id) + u'|' + t->titel + u'|' + lokal(t->beginn) + QStringLiteral("]]");
    if (enthaelt(u"termin") || enthaelt(u"besichtigung")) {
        const QString titel = QStringLiteral("Besichtigung ") + (objekt ? objekt->titel : QStringLiteral("Objekt"));
        const QDate morgen = jetzt.toTimeZone(zone).date().addDays(1);
        // If the hour does not give a valid time on that day in this zone, midnight is used, so
        // the marker always gets a time built from tomorrow's date.
        const auto um = [&](int stunde) {
            const QDateTime d(morgen, QTime(stunde, 0), zone);
            return d.isValid() ? d : QDateTime(morgen, QTime(0, 0), zone);
        };
        QString a = QStringLiteral(
                        "Gern. Ich habe den Termin für morgen um 10 Uhr vorbereitet. Bestätige ihn, dann steht er im "
                        "Kalender.\n\n"
                        "[[act:appointment|") +
                    titel + u'|' + lokal(um(10)) + u'|' + lokal(um(11));
        // The listing id is an optional last field: without a listing the marker ends after the
        // end time.
        if (objekt) a += u'|' + Kennung::klein(objekt->id());
        return a + QStringLiteral("]]");
    }
    if (enthaelt(u"anfrage")) {
        QList<Anfrage> anfragen = m_bestand.anfragen.kopie();
        DemoBestand::sortieren(anfragen);
        if (!anfragen.isEmpty()) {
            // Prefers the first inquiry in state neu and otherwise takes the first of the sorted
            // list. This goes by the state, whereas neueAnfragen above goes by what is unread, so
            // the two can pick different inquiries.
            const auto neu = std::find_if(anfragen.cbegin(), anfragen.cend(),
                                          [](const Anfrage& x) { return x.stand == Anfrage::Stand::neu; });
            const Anfrage& a = neu != anfragen.cend() ? *neu : anfragen.first();
            const QString name = a.name.value_or(QStringLiteral("Interessent"));
            return QStringLiteral("Die neueste Anfrage ist von **") + name +
                   QStringLiteral(
                       "**. Wenn du schon geantwortet hast, setze ich sie auf "
                       "\u201EKontaktiert\u201C.\n\n[[act:inquiry|") +
                   Kennung::klein(a.id) + QStringLiteral("|contacted|") + name + QStringLiteral("]]");
        }
    }
    // Needs a listing to link to. Without one, a question about photos moves on to the checks
    // below.
    if ((enthaelt(u"foto") || enthaelt(u"bild")) && objekt)
        return QStringLiteral("Die Fotos von \u201E") + objekt->titel +
               QStringLiteral(
                   "\u201C findest du auf der Objektseite unter **Bilder**. Dort sortierst du per Ziehen und blendest "
                   "einzelne aus."
                   "\n\n[[go:listing:") +
               Kennung::klein(objekt->id()) + QStringLiteral("]]");
    // "anlegen" alone is enough here, because questions about creating an appointment have already
    // been answered further up.
    if (enthaelt(u"objekt") || enthaelt(u"anlegen"))
        return QStringLiteral(
            "Ein neues Objekt legst du über das **Plus** an: Datei, Fotos, Link oder Sprachmemo hineingeben, die KI "
            "ordnet "
            "alles ein.\n\n[[goto:/objekte/neu]]");
    if (enthaelt(u"kontakt"))
        return QStringLiteral(
            "Deine Kontakte liegen unter **Kontakte**. Dort kannst du auch aus Excel, CSV oder vCard importieren.\n\n"
            "[[goto:/kontakte]]");
    return QStringLiteral(
        "Gute Frage. Kurz gesagt:\n\n- **Objekte** anlegen und pflegen\n- **Anfragen** beantworten\n- **Termine** "
        "planen\n\n"
        "Frag mich gern genauer, zum Beispiel \u201ELeg mir morgen eine Besichtigung an\u201C.");
}

Strom<QString> DemoAssistent::assistentFragen(QList<GuideNachricht> verlauf, GuideKontext kontext, QString intent) {
    // The reply is formed at the time of the call, before the delay, so later changes to the store
    // don't alter the text being streamed.
    const QString text = antwort(verlauf, kontext, intent);
    // The pause between two words: a delay of 1200 ms gives 100 ms, so a reply of five words takes
    // 400 ms after the first one.
    const auto schritt = m_bestand.verzoegerung() / 12;
    // The text is captured by value because the stream runs on after this function has returned.
    // The assistant itself is captured as a pointer and must outlive the stream.
    return Strom<QString>::aus(
        [this, text, schritt](Strom<QString>::Sender sender, Abbruch abbruch) -> QCoro::Task<void> {
            co_await m_bestand.warten(m_bestand.verzoegerung(), QStringLiteral("assistentFragen"), abbruch);
            QString bisher;
            const QStringList stuecke = text.split(u' ');
            for (qsizetype i = 0; i < stuecke.size(); ++i) {
                // Puts back the space that split removed. Empty pieces are kept by split, so the
                // last text sent equals the reply exactly, line breaks and markers included.
                if (i > 0) bisher += u' ';
                bisher += stuecke[i];
                // Sends the whole text so far, not just the new word: "a b c" arrives as "a", "a
                // b", "a b c". A receiver replaces its text and does not append.
                sender.senden(bisher);
                // No pause after the last word, so the stream ends as soon as the reply is
                // complete.
                if (i + 1 < stuecke.size()) co_await m_bestand.uhr().warten(schritt, abbruch);
            }
        });
}
