/*
 * Reads and changes contacts, their links to listings and their appointments. The list reads hand
 * a loader, a key and a way to pick or decode the result to the store helpers of Backend, while
 * changes go directly to the database client. Without an office the contact and appointment lists
 * are empty, whereas creating a contact or a link throws keinZugriff. Deleting a contact is the
 * longest path: it collects the name and the affected appointments, deletes, then replaces the
 * name in those texts and tidies the store.
 */
#include "backend/BackendKontakte.h"

#include "backend/BackendAufruf.h"
#include "backend/BackendSaetze.h"
#include "backend/BackendSaetzeKontakte.h"
#include "backend/BackendTermine.h"
#include "backend/client/BackendClient.h"
#include "backend/client/ClientFehler.h"
#include "kern/NamenErsetzen.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

#include <algorithm>

using BackendAufruf::mitAbbildung;

namespace {

const QString kontakteTabelle = QStringLiteral("contacts");
const QString verknuepfungen = QStringLiteral("contact_listings");

QList<Kontakt> kontakteLesen(const JSONWert& wert) {
    return BackendSatz::listeLesen<Kontakt>(wert, [](const JSONWert& e) { return Kontakt::lesen(e); });
}

}  // namespace

QCoro::Task<QList<Kontakt>> BackendKontakte::kontakte(Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<QList<Kontakt>> {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        // With no office there is nothing to filter by, so the answer is an empty list and neither
        // server table nor store is asked for contacts.
        if (!buero) co_return QList<Kontakt>();
        const QString bueroText = Kennung::gross(*buero);
        Backend* b = &m_b;
        // The loader holds the pointer and the text by value and takes its own cancellation token,
        // so it does not refer to locals of this block. It returns the undecoded body;
        // kontakteLesen does the decoding. The Backend must outlive it.
        Backend::Lader laden = [b, bueroText](Abbruch ab) -> QCoro::Task<QByteArray> {
            const DatenAntwort a = co_await b->client()
                                       .daten()
                                       .auswaehlen(kontakteTabelle, QStringLiteral("*"))
                                       .gleich(QStringLiteral("organization_id"), bueroText)
                                       .ordnen(QStringLiteral("created_at"), false, false)
                                       .ausfuehren(ab);
            co_return a.koerper;
        };
        // The office ID is part of the key, so each office has its own entry and a change of
        // office does not show the previous office's contacts.
        co_return co_await m_b.mitAblage<QList<Kontakt>>(QStringLiteral("kontakte-") + bueroText, laden, &kontakteLesen,
                                                         abbruch);
    });
}

// Office and user must both be known before anything is written; if either is missing, keinZugriff
// is thrown. The result is decoded from the row the server returns, not built from the input, so
// it carries the values as stored.
QCoro::Task<Kontakt> BackendKontakte::kontaktAnlegen(KontaktEingabe eingabe, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<Kontakt> {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        if (!buero) throw RivurFehler::keinZugriff();
        const std::optional<QUuid> nutzer = co_await m_b.nutzerID(abbruch);
        if (!nutzer) throw RivurFehler::keinZugriff();
        const BackendSatz::KontaktNeu neu{eingabe, Kennung::gross(*buero), Kennung::gross(*nutzer),
                                          QStringLiteral("manual")};
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .einfuegen(kontakteTabelle, JSONWert::lesen(neu.json()), Rueckgabe::darstellung)
                                   .auswahl(QStringLiteral("*"))
                                   .einzeln()
                                   .ausfuehren(abbruch);
        co_return Kontakt::lesen(a.json());
    });
}

QCoro::Task<Kontakt> BackendKontakte::kontaktAendern(QUuid id, KontaktEingabe eingabe, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<Kontakt> {
        // The changed row is requested back as a single object, which is why Kontakt::lesen reads
        // the answer directly instead of going through kontakteLesen.
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .aktualisieren(kontakteTabelle, eingabe.json().wert(), Rueckgabe::darstellung)
                                   .gleich(QStringLiteral("id"), Kennung::gross(id))
                                   .auswahl(QStringLiteral("*"))
                                   .einzeln()
                                   .ausfuehren(abbruch);
        co_return Kontakt::lesen(a.json());
    });
}

// Here the key is built from the contact, not the office, and the rows carry only listing_id. The
// IDs keep the order in which the rows arrive; no sorting is requested.
QCoro::Task<QList<QUuid>> BackendKontakte::verknuepfteObjekte(QUuid kontakt, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<QList<QUuid>> {
        const QString kontaktText = Kennung::gross(kontakt);
        Backend* b = &m_b;
        Backend::Lader laden = [b, kontaktText](Abbruch ab) -> QCoro::Task<QByteArray> {
            const DatenAntwort a = co_await b->client()
                                       .daten()
                                       .auswaehlen(verknuepfungen, QStringLiteral("listing_id"))
                                       .gleich(QStringLiteral("contact_id"), kontaktText)
                                       .ausfuehren(ab);
            co_return a.koerper;
        };
        std::function<QList<QUuid>(const JSONWert&)> lesen = [](const JSONWert& w) {
            QList<QUuid> ids;
            for (const auto& z :
                 BackendSatz::listeLesen<BackendSatz::VerknuepfungZeile>(w, &BackendSatz::VerknuepfungZeile::lesen))
                ids << z.listing_id;
            return ids;
        };
        co_return co_await m_b.mitAblage<QList<QUuid>>(QStringLiteral("kontakt-objekte-") + kontaktText, laden, lesen,
                                                       abbruch);
    });
}

// Linking can be repeated: a second call for the same pair hits the unique constraint and still
// ends as a success.
QCoro::Task<void> BackendKontakte::verknuepfen(QUuid kontakt, QUuid objekt, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        if (!buero) throw RivurFehler::keinZugriff();
        const BackendSatz::VerknuepfungNeu zeile{Kennung::gross(kontakt), Kennung::gross(objekt),
                                                 Kennung::gross(*buero)};
        // The catch sits inside the mapped block, where the error is still a DatenFehler with its
        // code. Other codes are rethrown unchanged and reach the mapping.
        try {
            co_await m_b.client().daten().einfuegen(verknuepfungen, JSONWert::lesen(zeile.json())).ausfuehren(abbruch);
        } catch (const DatenFehler& f) {
            if (f.code != u"23505") throw;  // 23505: the pair is linked already
        }
    });
}

// Unlike linking, unlinking cannot be repeated silently: the second call for a pair finds no row
// and throws verknuepfungFehlt.
QCoro::Task<void> BackendKontakte::verknuepfungLoesen(QUuid kontakt, QUuid objekt, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        // A delete whose filters match nothing is not an error in SQL, so the removed rows are
        // asked back to tell whether there was a link. Both filters are needed; with the contact
        // alone all of its links would go.
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .loeschen(verknuepfungen, Rueckgabe::darstellung)
                                   .gleich(QStringLiteral("contact_id"), Kennung::gross(kontakt))
                                   .gleich(QStringLiteral("listing_id"), Kennung::gross(objekt))
                                   .auswahl(QStringLiteral("contact_id"))
                                   .ausfuehren(abbruch);
        const auto zeilen = BackendSatz::listeLesen<BackendSatz::EntfernteVerknuepfung>(
            a.json(), &BackendSatz::EntfernteVerknuepfung::lesen);
        if (zeilen.isEmpty()) throw RivurFehler::verknuepfungFehlt();
    });
}

// Yields at most the latest 100 appointments when the server answers. Descending order is what
// makes the limit keep the newest: of 130 appointments the 30 earliest are left out. Sorting
// afterwards is stable, so appointments with the same beginning keep their relative order.
QCoro::Task<QList<Termin>> BackendKontakte::termineZumKontakt(QUuid kontakt, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<QList<Termin>> {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        if (!buero) co_return QList<Termin>();
        const QString kontaktText = Kennung::gross(kontakt);
        Backend* b = &m_b;
        Backend::Lader laden = [b, kontaktText](Abbruch ab) -> QCoro::Task<QByteArray> {
            const DatenAntwort a = co_await b->client()
                                       .daten()
                                       .auswaehlen(QStringLiteral("appointments"), Termin::spalten)
                                       .gleich(QStringLiteral("contact_id"), kontaktText)
                                       .ordnen(QStringLiteral("start_at"), false, false)
                                       .grenze(100)
                                       .ausfuehren(ab);
            co_return a.koerper;
        };
        // The store key below belongs to the office's appointments as a whole, so this window is
        // what ties the request to the one contact.
        const TerminAusschnitt fenster = TerminAusschnitt::kontakt(kontakt);
        QList<Termin> termine =
            co_await m_b.termineMitAblage(BackendTermine::schluessel(*buero), fenster, 0, true, laden, abbruch);
        // The server answers the latest 100 latest first, the store earliest first: both end
        // up earliest first.
        std::stable_sort(termine.begin(), termine.end(),
                         [](const Termin& x, const Termin& y) { return x.beginn < y.beginn; });
        co_return termine;
    });
}

// Goes directly to the server, without the store and without a mapping of its own: kontaktLoeschen
// calls it inside its mapped block and decides there what a failure means. It fetches title and
// notes because those are the texts namenErsetzen rewrites.
QCoro::Task<QList<BackendSatz::TerminTextZeile>> BackendKontakte::termineMitKontakt(QUuid kontakt, Abbruch abbruch) {
    const DatenAntwort a = co_await m_b.client()
                               .daten()
                               .auswaehlen(QStringLiteral("appointments"), QStringLiteral("id,title,notes"))
                               .gleich(QStringLiteral("contact_id"), Kennung::gross(kontakt))
                               .ausfuehren(abbruch);
    co_return BackendSatz::listeLesen<BackendSatz::TerminTextZeile>(a.json(), &BackendSatz::TerminTextZeile::lesen);
}

// Works on the texts read before the delete and sends one request per changed appointment.
QCoro::Task<void> BackendKontakte::namenErsetzen(QList<BackendSatz::TerminTextZeile> termine, QString name,
                                                 Abbruch abbruch) {
    const QString ersatz = NamenErsetzen::geloeschterKontakt.toString();
    for (const BackendSatz::TerminTextZeile& t : std::as_const(termine)) {
        const BackendSatz::TerminTextAenderung aenderung{NamenErsetzen::ersetzen(t.title, name, ersatz),
                                                         NamenErsetzen::ersetzen(t.notes, name, ersatz)};
        // If the replacement alters neither text, no request is sent. A title "Besichtigung" that
        // stays the same together with notes that change still leads to an update.
        if (aenderung.title == t.title && aenderung.notes == t.notes) continue;
        try {
            co_await m_b.client()
                .daten()
                .aktualisieren(QStringLiteral("appointments"), JSONWert::lesen(aenderung.json()),
                               Rueckgabe::darstellung)
                .gleich(QStringLiteral("id"), Kennung::gross(t.id))
                .ausfuehren(abbruch);
        } catch (const Abgebrochen&) {
            // Cancellation must not be swallowed with the other errors, or the loop would go on to
            // the next appointment. Those already rewritten stay rewritten.
            throw;
        } catch (...) {
            // One appointment that keeps the name does not stop the others.
        }
    }
}

// The order matters: the name is read while the row still exists, and appointment texts change
// only after the delete is confirmed. A refused delete therefore leaves them untouched.
QCoro::Task<void> BackendKontakte::kontaktLoeschen(QUuid id, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const QString idText = Kennung::gross(id);
        const DatenAntwort namen = co_await m_b.client()
                                       .daten()
                                       .auswaehlen(kontakteTabelle, QStringLiteral("name"))
                                       .gleich(QStringLiteral("id"), idText)
                                       .ausfuehren(abbruch);
        const auto zeilen =
            BackendSatz::listeLesen<BackendSatz::KontaktName>(namen.json(), &BackendSatz::KontaktName::lesen);
        // No value covers both a contact without a row and a row without a name. Neither stops the
        // method here; a missing row shows up at the delete.
        const std::optional<QString> name = zeilen.isEmpty() ? std::nullopt : zeilen.first().name;

        // Which appointments mention the contact is read before the delete (afterwards the
        // server may have cut their link); they are written only once the contact is gone.
        QList<BackendSatz::TerminTextZeile> termine;
        // An empty name gives nothing to search for, so the appointments are not even fetched.
        if (name && !name->isEmpty()) {
            try {
                termine = co_await termineMitKontakt(id, abbruch);
            } catch (const Abgebrochen&) {
                throw;
            } catch (...) {
                // Without the list the names stay; the delete goes on.
            }
        }

        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .loeschen(kontakteTabelle, Rueckgabe::darstellung)
                                   .gleich(QStringLiteral("id"), idText)
                                   .auswahl(QStringLiteral("id"))
                                   .ausfuehren(abbruch);
        // The delete returns the IDs it removed. An empty list means that no contact was deleted,
        // and the throw keeps the steps below from running.
        if (BackendSatz::NurID::liste(a.json()).isEmpty()) throw RivurFehler::kontaktNichtGeloescht();
        // Dereferencing name is valid here because termine can only be filled when name holds a
        // non-empty text.
        if (!termine.isEmpty()) co_await namenErsetzen(termine, *name, abbruch);
        // Tidying comes after the confirmed delete, so a contact that could not be deleted keeps
        // its stored data.
        co_await m_b.ablageAufraeumen(id, abbruch);
    });
}
