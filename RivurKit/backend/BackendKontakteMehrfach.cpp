/*
 * Changes and imports many contacts at once on table "contacts", counting what the server confirms
 * instead of stopping at the first failed request. Type changes and imports go out as consecutive
 * batches, while tag changes run through a few workers that share one run state and handle one
 * contact at a time each. Cancellation is passed on to the caller; other failed write requests end
 * up in the unchanged or failed count. A type or tag change that altered nothing ends in an error.
 * Deletes are handed to the contacts source.
 */
#include "backend/BackendKontakteMehrfach.h"

#include "backend/BackendAufruf.h"
#include "backend/BackendSaetze.h"
#include "backend/BackendSaetzeKontakte.h"
#include "backend/client/BackendClient.h"
#include "daten/KontakteAblauf.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

using BackendAufruf::mitAbbildung;

namespace {

const QString tabelle = QStringLiteral("contacts");

// The number of {"id"} rows of an answer; nothing when it does not decode.
std::optional<qsizetype> idAnzahl(const DatenAntwort& a) {
    // Rows are counted because a request can succeed without touching one: an update whose filter
    // matches no row answers with an empty list, which gives 0. An answer that does not read gives
    // nothing, and the caller decides what that means.
    try {
        return BackendSatz::NurID::liste(a.json()).size();
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

// ---- bulk changes ----

QCoro::Task<MehrfachErgebnis> BackendKontakteMehrfach::artSetzen(QList<QUuid> ids, QString art, Abbruch abbruch) {
    // An empty choice returns zero counts without a request and without the error raised below
    // when nothing changed.
    if (ids.isEmpty()) co_return MehrfachErgebnis{};
    const JSONWert koerper = JSONWert::lesen(BackendSatz::KontaktArtAenderung{art}.json());
    qint64 geaendert = 0;
    // Batches keep the id filter of one request short: 250 ids go out as 100, 100 and 50, since
    // mid() clips the last one. If the second batch fails and the others change each row, the
    // result is 150 changed and 100 not changed.
    for (qsizetype i = 0; i < ids.size(); i += artStueck) {
        QStringList stueck;
        for (const QUuid& id : ids.mid(i, artStueck)) stueck << Kennung::gross(id);
        try {
            const DatenAntwort a = co_await m_b.client()
                                       .daten()
                                       .aktualisieren(tabelle, koerper, Rueckgabe::darstellung)
                                       .in(QStringLiteral("id"), stueck)
                                       .auswahl(QStringLiteral("id"))
                                       .ausfuehren(abbruch);
            // Only ids sent back by the server count, so an id without a row lands in the
            // unchanged number although the request succeeded. An answer that does not decode adds
            // 0.
            geaendert += idAnzahl(a).value_or(0);
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            // A failed batch changes nothing; the next follows.
        }
    }
    if (geaendert == 0) throw RivurFehler::server(std::nullopt, keinerGeaendert());
    co_return MehrfachErgebnis{geaendert, ids.size() - geaendert};
}

// State shared by the workers of one tag change, held by shared_ptr so that it lives as long as
// the last of them. It has no lock: a worker reads and advances `naechster` without a co_await in
// between, so no index is taken twice as long as the workers run on one thread.
struct BackendKontakteMehrfach::Schlagwortlauf {
    QList<Kontakt> kontakte;
    QStringList hinzufuegen;
    QStringList entfernen;
    qsizetype naechster = 0;
    qint64 geaendert = 0;
};

// The tags of a stored contact as read now: nothing when the row is not there (or the answer
// does not decode); an empty optional inside when the column is null.
static std::optional<std::optional<QStringList>> gespeicherteSchlagworte(const DatenAntwort& a) {
    // Null and an empty list are kept apart because the write condition differs: in SQL an
    // equality test against null never matches. One entry that is not text makes the whole row
    // unreadable, so its tags are not overwritten from a partial list.
    try {
        const JSONWert::Liste zeilen = a.json().alsListe();
        if (zeilen.empty()) return std::nullopt;
        const std::optional<JSONWert> tags = JSONWert(zeilen.at(0)).wert(QStringLiteral("tags"));
        if (!tags || tags->istNull()) return std::optional<QStringList>();
        QStringList liste;
        for (const JSONWert& t : tags->alsListe()) {
            const std::optional<QString> text = t.textWert();
            if (!text) return std::nullopt;
            liste << *text;
        }
        return std::optional<QStringList>(liste);
    } catch (...) {
        return std::nullopt;
    }
}

// Takes contacts until none is left. A failed request stays with its contact and the worker goes
// on with the next one; a cancellation ends the worker.
QCoro::Task<void> BackendKontakteMehrfach::schlagwortArbeiter(std::shared_ptr<Schlagwortlauf> lauf, Abbruch abbruch) {
    while (lauf->naechster < lauf->kontakte.size()) {
        const QString id = Kennung::gross(lauf->kontakte.at(lauf->naechster++).id);
        // The new tags come from the row as stored, not from the caller's copy, and are written
        // only while the row still holds what was read; a row changed in between is read again once.
        bool geschrieben = false;
        try {
            for (int versuch = 0; versuch < 2 && !geschrieben; ++versuch) {
                const DatenAntwort gelesen = co_await m_b.client()
                                                 .daten()
                                                 .auswaehlen(tabelle, QStringLiteral("id,tags"))
                                                 .gleich(QStringLiteral("id"), id)
                                                 .ausfuehren(abbruch);
                const auto alt = gespeicherteSchlagworte(gelesen);
                // Without a readable row there is nothing to base new tags on, so no second round
                // follows and the contact counts as unchanged.
                if (!alt) break;
                // Adding comes before removing, so a tag named in both lists ends up removed.
                const QStringList neu = Schlagworte::entfernen(
                    lauf->entfernen, Schlagworte::hinzufuegen(lauf->hinzufuegen, alt->value_or(QStringList())));
                const JSONWert koerper = JSONWert::lesen(BackendSatz::SchlagworteAenderung{neu}.json());
                DatenAbfrage abfrage = m_b.client()
                                           .daten()
                                           .aktualisieren(tabelle, koerper, Rueckgabe::darstellung)
                                           .gleich(QStringLiteral("id"), id)
                                           .auswahl(QStringLiteral("id"));
                // The old tags become part of the filter, which makes the write conditional.
                // Example: the row holds A and B is to be added. If A, C is stored meanwhile, the
                // update matches no row, `geschrieben` stays false, and the second round reads A,
                // C and adds B to that. After a second miss the contact counts as unchanged.
                if (*alt)
                    abfrage.gleichListe(QStringLiteral("tags"), **alt);
                else
                    abfrage.ist(QStringLiteral("tags"), IstWert::null);
                const DatenAntwort a = co_await abfrage.ausfuehren(abbruch);
                geschrieben = idAnzahl(a).value_or(0) > 0;
            }
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            // Counted as not changed.
        }
        if (geschrieben) ++lauf->geaendert;
    }
}

QCoro::Task<MehrfachErgebnis> BackendKontakteMehrfach::schlagworteAendern(QList<Kontakt> kontakte,
                                                                          QStringList hinzufuegen,
                                                                          QStringList entfernen, Abbruch abbruch) {
    if (kontakte.isEmpty()) co_return MehrfachErgebnis{};
    auto lauf = std::make_shared<Schlagwortlauf>();
    lauf->kontakte = kontakte;
    lauf->hinzufuegen = hinzufuegen;
    lauf->entfernen = entfernen;
    // Each worker takes the next contact when its write is done: at most `parallel` in flight.
    std::vector<QCoro::Task<void>> arbeiter;
    // A QCoro task starts running as soon as it is called, so the run state must be complete
    // before this loop. Two contacts get two workers, 50 get six.
    for (int i = 0; i < parallel && i < kontakte.size(); ++i) arbeiter.push_back(schlagwortArbeiter(lauf, abbruch));
    std::exception_ptr abbruchFehler;
    // Each worker is awaited even after another has thrown, so none is still running when the
    // error leaves this method.
    for (auto& a : arbeiter) {
        try {
            co_await std::move(a);
        } catch (...) {
            abbruchFehler = std::current_exception();
        }
    }
    if (abbruchFehler) std::rethrow_exception(abbruchFehler);
    if (lauf->geaendert == 0) throw RivurFehler::server(std::nullopt, keineSchlagworteGeaendert());
    co_return MehrfachErgebnis{lauf->geaendert, kontakte.size() - lauf->geaendert};
}

// Goes through the contacts source instead of the table: with BackendKontakte behind it, each
// delete also replaces the contact's name in its appointments, which a plain bulk delete would
// skip.
QCoro::Task<MehrfachErgebnis> BackendKontakteMehrfach::loeschen(QList<QUuid> ids, Abbruch abbruch) {
    co_return co_await mehrereLoeschen(m_kontakte, ids, abbruch);
}

// ---- import ----

QCoro::Task<GeleseneKontaktListe> BackendKontakteImport::dateiLesen(QString name, QByteArray daten,
                                                                    std::optional<KontaktSpalten> spalten,
                                                                    Abbruch abbruch) {
    // The answer is decoded inside the wrapper too, so an unreadable one is mapped like a failed
    // call. An office is optional here; without one `organization_id` stays unset.
    co_return co_await mitAbbildung([&]() -> QCoro::Task<GeleseneKontaktListe> {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        BackendSatz::KontaktlisteLesen koerper{name, daten, spalten, std::nullopt};
        if (buero) koerper.organization_id = Kennung::klein(*buero);
        const FunktionsAnfrage anfrage = FunktionsAnfrage::mitJSON(JSONWert::lesen(koerper.json()));
        const FunktionsAntwort a =
            co_await m_b.client().funktionen().aufrufen(QStringLiteral("kontakte-import-lesen"), anfrage, abbruch);
        co_return GeleseneKontaktListe::lesen(JSONWert::lesen(a.koerper));
    });
}

// Office and user are required because each row carries both. They are checked before the empty
// list, so even an empty import fails with keinZugriff when one is missing. Batches created before
// a cancellation stay created.
QCoro::Task<KontakteImportErgebnis> BackendKontakteImport::kontakteAnlegen(QList<GelesenerKontakt> kontakte,
                                                                           Fortschritt fortschritt, Abbruch abbruch) {
    const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
    if (!buero) throw RivurFehler::keinZugriff();
    const std::optional<QUuid> nutzer = co_await m_b.nutzerID(abbruch);
    if (!nutzer) throw RivurFehler::keinZugriff();
    if (kontakte.isEmpty()) co_return KontakteImportErgebnis{};

    QList<BackendSatz::ImportierterKontakt> zeilen;
    for (const GelesenerKontakt& k : std::as_const(kontakte)) {
        BackendSatz::ImportierterKontakt z;
        z.name = k.name;
        z.email = k.email;
        z.phone = k.phone;
        z.notes = k.notes;
        z.tags = k.tags;
        z.organization_id = Kennung::gross(*buero);
        z.created_by = Kennung::gross(*nutzer);
        zeilen.append(z);
    }

    KontakteImportErgebnis ergebnis;
    const qsizetype gesamt = zeilen.size();
    // Example: 1200 rows go out as 0 to 499, 500 to 999 and 1000 to 1199, and progress reports
    // 500, 1000 and 1200 of 1200. A failed batch advances the progress too.
    for (qsizetype i = 0; i < gesamt; i += stapel) {
        const qsizetype ende = std::min(i + stapel, gesamt);
        const JSONWert teil = JSONWert::lesen(BackendSatz::zeilenJSON(zeilen.mid(i, ende - i)));
        try {
            const DatenAntwort a = co_await m_b.client()
                                       .daten()
                                       .einfuegen(tabelle, teil, Rueckgabe::darstellung)
                                       .auswahl(QStringLiteral("id"))
                                       .ausfuehren(abbruch);
            // The insert raised no error at this point, so an answer that does not decode counts
            // as the full batch.
            ergebnis.angelegt += idAnzahl(a).value_or(ende - i);
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            ergebnis.fehlgeschlagen += ende - i;
        }
        if (fortschritt) fortschritt(ende, gesamt);
    }
    // A partial failure is returned as counts.
    if (ergebnis.angelegt == 0 && ergebnis.fehlgeschlagen > 0) throw RivurFehler::unbekannt(nichtsAngelegt());
    co_return ergebnis;
}
