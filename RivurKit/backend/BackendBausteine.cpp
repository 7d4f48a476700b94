/*
 * Reads, creates, changes and deletes text blocks as rows of one table, through the Backend's data
 * client. Loading and creating first ask the Backend for the office id, because the rows are
 * filtered by it or stamped with it; changing and deleting address a row by its own id alone.
 * Creating and changing request the written row back, so the caller gets the stored state.
 * Failures of loading and deleting are mapped by Backend::fehler, those of creating and changing
 * by Backend::bausteinFehler.
 */
#include "backend/BackendBausteine.h"

#include "backend/BackendAufruf.h"
#include "backend/BackendSaetze.h"
#include "backend/BackendSaetzeKontakte.h"
#include "backend/client/BackendClient.h"
#include "kern/Text.h"
#include "kern/TextFormat.h"

using BackendAufruf::mitAbbildung;
using BackendAufruf::weiterwerfen;

namespace {

const QString tabelle = QStringLiteral("listing_text_templates");
// Shared by the query and by the rows that creating and changing return, so Textbaustein::lesen
// gets the same columns from all three. A field added there has to be added here too.
const QString spalten = QStringLiteral("id, field, title, body, sort_order, created_at");

// The counterpart of weiterwerfen for the two writes; a cancellation passes through it unchanged
// in the same way.
[[noreturn]] void bausteinFehlerWerfen(std::exception_ptr fehler) { throw abgefangen(fehler, Backend::bausteinFehler); }

}  // namespace

// Two results look alike but differ: no value means the server has no such table, an empty list
// means there are no blocks or no office. Callers have to keep them apart.
QCoro::Task<std::optional<QList<Textbaustein>>> BackendBausteine::bausteineLaden(Abbruch abbruch) {
    try {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        // Without an office there is nothing to filter by, so no query is sent.
        if (!buero) co_return std::optional<QList<Textbaustein>>(QList<Textbaustein>());
        // The second ordering only decides between rows with equal sort_order; without it their
        // sequence could change from one load to the next.
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .auswaehlen(tabelle, spalten)
                                   .gleich(QStringLiteral("organization_id"), Kennung::gross(*buero))
                                   .ordnen(QStringLiteral("sort_order"), true)
                                   .ordnen(QStringLiteral("created_at"), true)
                                   .ausfuehren(abbruch);
        co_return std::optional<QList<Textbaustein>>(
            BackendSatz::listeLesen<Textbaustein>(a.json(), [](const JSONWert& e) { return Textbaustein::lesen(e); }));
    } catch (...) {
        // A server without the table offers no text blocks.
        if (Backend::tabelleFehlt(std::current_exception())) co_return std::nullopt;
        // Any other failure goes on mapped. The call does not return, so this branch needs no
        // co_return.
        weiterwerfen(std::current_exception());
    }
}

QCoro::Task<Textbaustein> BackendBausteine::bausteinAnlegen(QString topf, QString titel, QString text,
                                                            Abbruch abbruch) {
    try {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        const std::optional<QUuid> nutzer = co_await m_b.nutzerID(abbruch);
        // The new row needs both ids. The error is thrown inside the try block, so it passes
        // through Backend::bausteinFehler like a failure of the request.
        if (!buero || !nutzer) throw RivurFehler::keinZugriff();
        const BackendSatz::BausteinNeu neu{topf, TextFormat::beschneiden(titel), TextFormat::beschneiden(text),
                                           0,    Kennung::gross(*buero),         Kennung::gross(*nutzer)};
        // The answer is read as one object, not as a list as in bausteineLaden; einzeln() and
        // Textbaustein::lesen(a.json()) belong together.
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .einfuegen(tabelle, JSONWert::lesen(neu.json()), Rueckgabe::darstellung)
                                   .auswahl(spalten)
                                   .einzeln()
                                   .ausfuehren(abbruch);
        co_return Textbaustein::lesen(a.json());
    } catch (...) {
        bausteinFehlerWerfen(std::current_exception());
    }
}

QCoro::Task<Textbaustein> BackendBausteine::bausteinAendern(QUuid id, QString topf, QString titel, QString text,
                                                            Abbruch abbruch) {
    try {
        // Title and text get the same treatment as on creation, so a block has the same form
        // whether it was created or changed. Office and creator are not part of a change.
        const BackendSatz::BausteinAenderung aenderung{topf, TextFormat::beschneiden(titel),
                                                       TextFormat::beschneiden(text)};
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .aktualisieren(tabelle, JSONWert::lesen(aenderung.json()), Rueckgabe::darstellung)
                                   .gleich(QStringLiteral("id"), Kennung::gross(id))
                                   .auswahl(spalten)
                                   .einzeln()
                                   .ausfuehren(abbruch);
        co_return Textbaustein::lesen(a.json());
    } catch (...) {
        bausteinFehlerWerfen(std::current_exception());
    }
}

QCoro::Task<void> BackendBausteine::bausteinLoeschen(QUuid id, Abbruch abbruch) {
    // The lambda borrows id and abbruch from this frame, which stays alive because the task is
    // awaited right here.
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        co_await m_b.client()
            .daten()
            .loeschen(tabelle)
            .gleich(QStringLiteral("id"), Kennung::gross(id))
            .ausfuehren(abbruch);
    });
}
