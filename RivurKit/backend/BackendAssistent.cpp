/*
 * Stores the assistant's conversations and messages as table rows and puts questions to server
 * functions. A conversation row is made first, its ID then ties the messages to it, and saving
 * messages also updates the time and count on that row. Reading treats a missing table as empty,
 * while writing reports errors through Backend::fehler. Summaries are optional and end in nullopt
 * on failure. Questions run as a stream that sends the whole answer so far at each step, with
 * refusals turned into texts by antwortFehler.
 */
#include "backend/BackendAssistent.h"

#include "kern/Abgefangen.h"
#include "assistent/AssistentRegeln.h"
#include "backend/Backend.h"
#include "backend/client/AuthClient.h"
#include "backend/client/BackendClient.h"
#include "backend/client/ClientFehler.h"
#include "backend/client/DatenClient.h"
#include "backend/client/FunktionenClient.h"
#include "katalog/Katalog.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Lesehilfe.h"
#include "schreibhilfe/Schreibhilfe.h"

using namespace std::chrono_literals;

namespace {

const QString gespraecheTabelle = QStringLiteral("assistant_conversations");
const QString nachrichtenTabelle = QStringLiteral("assistant_messages");

// Gives an empty text when the catalog has no assistant part, so callers need no check of their
// own.
QString assistentText(const QString& key) {
    const auto& k = Katalog::standard().assistent;
    return k ? k->text(key) : QString();
}

// The form in which messages go to the server functions, shared by zusammenfassen and koerper.
// Only role and content are sent; the message's ID stays out.
JSONWert zeile(const GuideNachricht& n) {
    return JSONWert(JSONWert::Objekt{{QStringLiteral("role"), JSONWert(GuideNachricht::rohwert(n.rolle))},
                                     {QStringLiteral("content"), JSONWert(n.inhalt)}});
}

// An empty list is a valid answer with no rows, but JSON that is no list throws. The callers'
// catch passes that error to leerOderWerfen, so it is reported instead of looking like an empty
// table.
template <class T, class F>
QList<T> zeilenLesen(const JSONWert& j, F f) {
    const std::optional<JSONWert::Liste> l = j.listenWert();
    if (!l) throw Dekodierfehler(QString(), QStringLiteral("Erwartet wurde eine Liste."));
    return Lesehilfe::elemente<T>(*l, f);
}

// A missing table reads as no rows; everything else through the shared mapping.
template <class T>
QList<T> leerOderWerfen(std::exception_ptr e) {
    try {
        // Rethrown to sort it by type. A RivurFehler already has its final form and leaves
        // unchanged; a DatenFehler for any reason but a missing table drops out of its handler and
        // reaches the mapping below.
        std::rethrow_exception(e);
    } catch (const RivurFehler&) {
        throw;
    } catch (const DatenFehler& f) {
        if (Backend::tabelleFehlt(f)) return {};
    } catch (...) {
        // Everything else through the shared mapping (below).
    }
    // `e` is passed along explicitly, because after the handlers have ended there is no current
    // exception to pick up.
    throw abgefangen(e, Backend::fehler);
}

}  // namespace

QCoro::Task<QList<Gespraech>> BackendAssistent::gespraeche(bool archiviert, Abbruch abbruch) {
    const std::optional<QUuid> nutzer = co_await m_backend.nutzerID(abbruch);
    // Stands before the try, so keinZugriff reaches the caller as it is and no query runs without
    // a user to filter by.
    if (!nutzer) throw RivurFehler::keinZugriff();
    try {
        // Rows are limited to this user and to one of the two states. "created_at" decides the
        // order between conversations with the same "last_message_at".
        const DatenAntwort a =
            co_await m_backend.client()
                .daten()
                .auswaehlen(gespraecheTabelle, Gespraech::spalten)
                .gleich(QStringLiteral("user_id"), Kennung::klein(*nutzer))
                .gleich(QStringLiteral("status"), archiviert ? QStringLiteral("archived") : QStringLiteral("active"))
                .ordnen(QStringLiteral("last_message_at"), false, false)
                .ordnen(QStringLiteral("created_at"), false, false)
                .ausfuehren(abbruch);
        co_return zeilenLesen<Gespraech>(a.json(), [](const JSONWert& w) { return Gespraech::lesen(w); });
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        co_return leerOderWerfen<Gespraech>(std::current_exception());
    }
}

QCoro::Task<QList<GuideNachricht>> BackendAssistent::nachrichten(QUuid gespraech, Abbruch abbruch) {
    try {
        const DatenAntwort a = co_await m_backend.client()
                                   .daten()
                                   .auswaehlen(nachrichtenTabelle, QStringLiteral("id, role, content"))
                                   .gleich(QStringLiteral("conversation_id"), Kennung::klein(gespraech))
                                   .ordnen(QStringLiteral("created_at"), true, false)
                                   .ausfuehren(abbruch);
        co_return zeilenLesen<GuideNachricht>(a.json(), [](const JSONWert& w) {
            const JSONLeser l(w);
            // Every role but "user" reads as the assistant's.
            const auto rolle = l.text(QStringLiteral("role")) == u"user" ? GuideNachricht::Rolle::nutzer
                                                                         : GuideNachricht::Rolle::assistent;
            return GuideNachricht{l.kennung(QStringLiteral("id")), rolle, l.text(QStringLiteral("content"))};
        });
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        co_return leerOderWerfen<GuideNachricht>(std::current_exception());
    }
}

QCoro::Task<Gespraech> BackendAssistent::gespraechAnlegen(Abbruch abbruch) {
    const std::optional<QUuid> nutzer = co_await m_backend.nutzerID(abbruch);
    if (!nutzer) throw RivurFehler::keinZugriff();
    // Stays empty when the office cannot be found out. Cancellation is the exception: it must end
    // the whole call, or a conversation would be made for a caller who has given up.
    std::optional<QUuid> buero;
    try {
        buero = co_await m_backend.organisationsID(abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // Without an office the conversation is still made.
    }
    try {
        JSONWert::Objekt neu{{QStringLiteral("user_id"), JSONWert(Kennung::klein(*nutzer))}};
        // Without an office the key is left out altogether, not sent as null.
        if (buero) neu.setzen(QStringLiteral("organization_id"), JSONWert(Kennung::klein(*buero)));
        // The inserted row is asked back as a single object, since Gespraech::lesen builds the
        // result from what the server stored, including values that were not sent, such as its ID.
        const DatenAntwort a = co_await m_backend.client()
                                   .daten()
                                   .einfuegen(gespraecheTabelle, JSONWert(neu), Rueckgabe::darstellung)
                                   .auswahl(Gespraech::spalten)
                                   .einzeln()
                                   .ausfuehren(abbruch);
        co_return Gespraech::lesen(a.json());
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

QCoro::Task<void> BackendAssistent::nachrichtenSpeichern(QUuid gespraech, QList<GuideNachricht> nachrichten,
                                                         qint64 anzahl, Abbruch abbruch) {
    // Nothing to save means no request at all, so the conversation's time and count stay as they
    // are, whatever `anzahl` says.
    if (nachrichten.isEmpty()) co_return;
    try {
        const QString id = Kennung::klein(gespraech);
        JSONWert::Liste zeilen;
        for (const GuideNachricht& n : nachrichten) {
            JSONWert::Objekt z{{QStringLiteral("conversation_id"), JSONWert(id)}};
            z.setzen(QStringLiteral("role"), JSONWert(GuideNachricht::rohwert(n.rolle)));
            z.setzen(QStringLiteral("content"), JSONWert(n.inhalt));
            zeilen.append(JSONWert(z));
        }
        // All messages go out in one insert. The conversation's row follows only when that insert
        // succeeded, so its count and time do not announce messages that were refused.
        co_await m_backend.client().daten().einfuegen(nachrichtenTabelle, JSONWert(zeilen)).ausfuehren(abbruch);
        // The time comes from the backend's clock, converted to UTC before the literal "Z" is
        // added: 14:00:00.250 in a zone two hours ahead is written as 12:00:00.250Z.
        const QString zeit = m_backend.uhr().jetzt().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
        // `anzahl` is written as given and replaces the stored count. It has to be the
        // conversation's total, not the number of messages in this call.
        const JSONWert::Objekt stand{{QStringLiteral("last_message_at"), JSONWert(zeit)},
                                     {QStringLiteral("message_count"), JSONWert(anzahl)}};
        co_await m_backend.client()
            .daten()
            .aktualisieren(gespraecheTabelle, JSONWert(stand))
            .gleich(QStringLiteral("id"), id)
            .ausfuehren(abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

QCoro::Task<void> BackendAssistent::gespraechAendern(QUuid gespraech, std::optional<QString> titel,
                                                     std::optional<QString> kategorie, std::optional<QStringList> tags,
                                                     std::optional<bool> archiviert, Abbruch abbruch) {
    try {
        // Only arguments that are set become keys, so nullopt leaves a column untouched. A title
        // with `archiviert` true sends just "title" and "status" with "archived".
        JSONWert::Objekt aenderung;
        if (titel) aenderung.setzen(QStringLiteral("title"), JSONWert(*titel));
        if (kategorie) aenderung.setzen(QStringLiteral("category"), JSONWert(*kategorie));
        // An empty list differs from nullopt: it is sent as an empty list and removes the stored
        // tags.
        if (tags) {
            JSONWert::Liste l;
            for (const QString& t : *tags) l.append(JSONWert(t));
            aenderung.setzen(QStringLiteral("tags"), JSONWert(l));
        }
        if (archiviert)
            aenderung.setzen(QStringLiteral("status"),
                             JSONWert(*archiviert ? QStringLiteral("archived") : QStringLiteral("active")));
        co_await m_backend.client()
            .daten()
            .aktualisieren(gespraecheTabelle, JSONWert(aenderung))
            .gleich(QStringLiteral("id"), Kennung::klein(gespraech))
            .ausfuehren(abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

QCoro::Task<void> BackendAssistent::gespraechLoeschen(QUuid gespraech, Abbruch abbruch) {
    try {
        co_await m_backend.client()
            .daten()
            .loeschen(gespraecheTabelle)
            .gleich(QStringLiteral("id"), Kennung::klein(gespraech))
            .ausfuehren(abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

QCoro::Task<std::optional<GespraechZusammenfassung>> BackendAssistent::zusammenfassen(QList<GuideNachricht> nachrichten,
                                                                                      Abbruch abbruch) {
    try {
        JSONWert::Liste liste;
        // Only the first six messages are sent: of ten, the last four are left out. A shorter list
        // goes out whole.
        for (const GuideNachricht& n : nachrichten.mid(0, 6)) liste.append(zeile(n));
        JSONWert::Objekt koerper;
        koerper.setzen(QStringLiteral("messages"), JSONWert(liste));
        FunktionsAnfrage anfrage = FunktionsAnfrage::mitJSON(JSONWert(koerper));
        const FunktionsAntwort a =
            co_await m_backend.client().funktionen().aufrufen(QStringLiteral("assistant-summarize"), anfrage, abbruch);
        const JSONWert w = JSONWert::lesen(a.koerper);
        // A JSON null means that there is no summary. The caller gets the same nullopt as after an
        // error and cannot tell the two apart.
        if (w.istNull()) co_return std::nullopt;
        GespraechZusammenfassung z = GespraechZusammenfassung::lesen(w);
        // From here on both fields are set: a missing category becomes the standard one, missing
        // tags an empty list. Of five tags the first three remain.
        z.category = z.category.value_or(AssistentRegeln::standardKategorie);
        z.tags = z.tags.value_or(QStringList()).mid(0, 3);
        co_return z;
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // A failed summary is not reported, as callers must handle nullopt anyway. Only
        // cancellation is passed on, by the handler above.
        co_return std::nullopt;
    }
}

// Reads neither clock nor system zone itself, so equal arguments give an equal body. "clientNow"
// is formed with the same zone that "timeZone" names; the two must match for the server to place
// the local time.
JSONWert BackendAssistent::koerper(const QList<GuideNachricht>& verlauf, const GuideKontext& kontext,
                                   const QString& intent, const QDateTime& jetzt, const QTimeZone& zone) {
    JSONWert::Liste nachrichten;
    for (const GuideNachricht& n : verlauf) nachrichten.append(zeile(n));
    return JSONWert(JSONWert::Objekt{{QStringLiteral("messages"), JSONWert(nachrichten)},
                                     {QStringLiteral("route"), JSONWert(kontext.route)},
                                     {QStringLiteral("pageContext"), kontext.json()},
                                     {QStringLiteral("intent"), JSONWert(intent)},
                                     {QStringLiteral("clientNow"), JSONWert(AssistentZeit::lokal(jetzt, zone))},
                                     {QStringLiteral("timeZone"), JSONWert(QString::fromUtf8(zone.id()))}});
}

RivurFehler BackendAssistent::antwortFehler(int status, const QByteArray& koerper) {
    // These two statuses get their texts from Backend::kiFehler, whatever "error" the body holds.
    if (status == 401 || status == 429) return Backend::kiFehler(status, koerper);
    const QString code = QString::number(status);
    try {
        const auto o = JSONWert::lesen(koerper).objektWert();
        // With status 500, a body of {"error":"Busy"} gives code "500" and the text "Busy". A body
        // that is no object, lacks "error" or holds a number there ends in the catalog's general
        // text.
        if (o)
            if (const auto fehler = o->wert(QStringLiteral("error")); fehler && fehler->textWert())
                return RivurFehler::server(code, *fehler->textWert());
    } catch (...) {
        // No readable answer: the general text (below).
    }
    return RivurFehler::server(code, assistentText(QStringLiteral("keineAntwort")));
}

Strom<QString> BackendAssistent::assistentFragen(QList<GuideNachricht> verlauf, GuideKontext kontext, QString intent) {
    // The question is captured by value, because the stream can still be running after this
    // function has returned. `this` is a plain pointer, so the object must outlive the stream.
    return Strom<QString>::aus(
        [this, verlauf, kontext, intent](Strom<QString>::Sender sender, Abbruch abbruch) -> QCoro::Task<void> {
            try {
                // Nobody signed in: no request is sent.
                co_await m_backend.client().auth().sitzung(abbruch);
                const QTimeZone zone = QTimeZone::systemTimeZone();
                FunktionsAnfrage anfrage =
                    FunktionsAnfrage::mitJSON(koerper(verlauf, kontext, intent, m_backend.uhr().jetzt(), zone));
                anfrage.zeitLimit = 120s;
                StromAntwort antwort = co_await m_backend.client().funktionen().strom(QStringLiteral("app-assistant"),
                                                                                      anfrage, abbruch, fehlerGrenze);
                QString bisher;
                // Ends at the closing event or when the lines run out, so an answer without a
                // closing event is still kept.
                while (const std::optional<QString> z = co_await antwort.zeilen.naechster(abbruch)) {
                    const SchreibStrom::Ereignis e = SchreibStrom::lesen(*z);
                    if (e.art == SchreibStrom::Ereignis::Art::ende) {
                        // Stops the line stream explicitly, since nothing after the closing event
                        // is read.
                        antwort.zeilen.stoppen();
                        break;
                    }
                    // Events that are neither text nor the end are passed over and do not break
                    // off the answer.
                    if (e.art != SchreibStrom::Ereignis::Art::stueck) continue;
                    bisher += e.text;
                    // Sends the text so far, not the new piece: "Hel" and "lo" arrive as "Hel" and
                    // "Hello". A receiver must replace what it shows, not append.
                    sender.senden(bisher);
                }
                // An answer of nothing but white space counts as empty. The catalog text is sent
                // as a full new state and so takes the place of any blanks sent before.
                if (Text::getrimmt(bisher).isEmpty()) sender.senden(assistentText(QStringLiteral("leereAntwort")));
            } catch (const Abgebrochen&) {
                throw;
            } catch (const FunktionsHTTPFehler& f) {
                // Needs its own handler ahead of the general one, as only here are status and body
                // at hand for the server's own text.
                throw antwortFehler(f.status, f.koerper);
            } catch (...) {
                throw abgefangen(Backend::fehler);
            }
        });
}
