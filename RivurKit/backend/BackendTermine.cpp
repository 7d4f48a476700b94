/*
 * Reads, writes and watches the appointments of the user's office. The four reads differ in their
 * window and filter and meet in abfragen, which hands a loader to Backend::termineMitAblage
 * together with the office's storage key. Changing and moving share schreiben. When a change or a
 * delete hits no row, ablehnung asks once more to find out why. terminAenderungen carries no data,
 * just a signal on which the reader loads again.
 */
#include "backend/BackendTermine.h"

#include "backend/BackendAufruf.h"
#include "backend/BackendSaetze.h"
#include "backend/client/BackendClient.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"

#include <QPointer>

using BackendAufruf::mitAbbildung;

namespace {

const QString tabelle = QStringLiteral("appointments");

QList<Termin> termineLesen(const JSONWert& wert) {
    return BackendSatz::listeLesen<Termin>(wert, [](const JSONWert& e) { return Termin::lesen(e); });
}

}  // namespace

// One storage key per office, so the stored appointments of two offices stay apart.
QString BackendTermine::schluessel(const QUuid& buero) { return QStringLiteral("termine-") + Kennung::gross(buero); }

// `anzahl` counts only while `ohneGrenze` is false; callers without a limit pass 0. `ausschnitt`
// describes to the storage what `filter` asks of the server, so the two must cover the same rows.
QCoro::Task<QList<Termin>> BackendTermine::abfragen(TerminAusschnitt ausschnitt, int anzahl, bool ohneGrenze,
                                                    Filter filter, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<QList<Termin>> {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        if (!buero) co_return QList<Termin>();
        const QString bueroText = Kennung::gross(*buero);
        const bool einer = std::holds_alternative<TerminAusschnitt::Einer>(ausschnitt.art);
        Backend* b = &m_b;
        // Captures copies and a Backend pointer, nothing of this coroutine's frame or of `this`.
        // The captures live in the lambda object, so that object has to exist for as long as the
        // load is running.
        Backend::Lader laden = [b, bueroText, einer, filter, anzahl,
                                ohneGrenze](Abbruch ab) -> QCoro::Task<QByteArray> {
            DatenAbfrage q = b->client().daten().auswaehlen(tabelle, Termin::spalten);
            // A single appointment is looked up by its id alone, without the office condition.
            if (!einer) q.gleich(QStringLiteral("organization_id"), bueroText);
            filter(q);
            q.ordnen(QStringLiteral("start_at"), true, false);
            // Applied together with the order by "start_at", so the limit cuts a sorted list and
            // not arbitrary rows.
            if (!ohneGrenze) q.grenze(anzahl);
            const DatenAntwort a = co_await q.ausfuehren(ab);
            co_return a.koerper;
        };
        co_return co_await m_b.termineMitAblage(schluessel(*buero), ausschnitt, anzahl, ohneGrenze, laden, abbruch);
    });
}

QCoro::Task<QList<Termin>> BackendTermine::kommendeTermine(QDateTime ab, int anzahl, Abbruch abbruch) {
    const QString von = RivurDatum::iso(ab);
    const TerminAusschnitt fenster = TerminAusschnitt::zeitraum(ab);
    // The start is inclusive and there is no end; `anzahl` alone bounds the answer.
    Filter f = [von](DatenAbfrage& q) { q.groesserGleich(QStringLiteral("start_at"), von); };
    co_return co_await abfragen(fenster, anzahl, false, f, abbruch);
}

QCoro::Task<QList<Termin>> BackendTermine::termine(QDateTime von, QDateTime bis, Abbruch abbruch) {
    const QString v = RivurDatum::iso(von);
    const QString b = RivurDatum::iso(bis);
    const TerminAusschnitt fenster = TerminAusschnitt::zeitraum(von, bis);
    // The range includes `von` and excludes `bis`. With the ranges 8 to 9 and 9 to 10 o'clock, an
    // appointment starting at 9 comes back in the second one only, so adjoining ranges neither
    // repeat nor lose it. Only the start counts, not the duration.
    Filter f = [v, b](DatenAbfrage& q) {
        q.groesserGleich(QStringLiteral("start_at"), v);
        q.kleiner(QStringLiteral("start_at"), b);
    };
    co_return co_await abfragen(fenster, 0, true, f, abbruch);
}

QCoro::Task<QList<Termin>> BackendTermine::termineZumObjekt(QUuid objekt, Abbruch abbruch) {
    const QString id = Kennung::klein(objekt);
    const TerminAusschnitt fenster = TerminAusschnitt::objekt(objekt);
    Filter f = [id](DatenAbfrage& q) { q.gleich(QStringLiteral("listing_id"), id); };
    co_return co_await abfragen(fenster, 0, true, f, abbruch);
}

QCoro::Task<Termin> BackendTermine::termin(QUuid id, Abbruch abbruch) {
    const QString text = Kennung::gross(id);
    const TerminAusschnitt fenster = TerminAusschnitt::einer(id);
    Filter f = [text](DatenAbfrage& q) { q.gleich(QStringLiteral("id"), text); };
    const QList<Termin> liste = co_await abfragen(fenster, 0, true, f, abbruch);
    // An empty list also comes back when the user has no office, so that case ends in the same
    // error.
    if (liste.isEmpty()) throw RivurFehler::terminFehlt();
    co_return Termin(liste.first());
}

QCoro::Task<Termin> BackendTermine::terminAnlegen(TerminEingabe eingabe, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<Termin> {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        // Office and user are both written into the new row, so both must be known before the
        // insert is sent.
        if (!buero) throw RivurFehler::keinZugriff();
        const std::optional<QUuid> nutzer = co_await m_b.nutzerID(abbruch);
        if (!nutzer) throw RivurFehler::keinZugriff();
        const BackendSatz::TerminNeu neu{eingabe, Kennung::gross(*buero), Kennung::gross(*nutzer)};
        // The insert returns the created row in the same answer, with the columns Termin::lesen
        // expects, so no second read is needed.
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .einfuegen(tabelle, JSONWert::lesen(neu.json()), Rueckgabe::darstellung)
                                   .auswahl(Termin::spalten)
                                   .einzeln()
                                   .ausfuehren(abbruch);
        co_return Termin::lesen(a.json());
    });
}

// Explains a write that hit no row: if the id can still be read, the appointment exists but is not
// this user's to change, otherwise it is gone. The error is returned, and the caller throws it.
QCoro::Task<RivurFehler> BackendTermine::ablehnung(Backend& backend, QUuid id, Abbruch abbruch) {
    const DatenAntwort a = co_await backend.client()
                               .daten()
                               .auswaehlen(tabelle, QStringLiteral("id"))
                               .gleich(QStringLiteral("id"), Kennung::gross(id))
                               .ausfuehren(abbruch);
    const QList<BackendSatz::NurID> zeilen = BackendSatz::NurID::liste(a.json());
    co_return zeilen.isEmpty() ? RivurFehler::terminFehlt() : RivurFehler::nurErsteller();
}

QCoro::Task<Termin> BackendTermine::schreiben(QUuid id, JSONWert koerper, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<Termin> {
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .aktualisieren(tabelle, koerper, Rueckgabe::darstellung)
                                   .gleich(QStringLiteral("id"), Kennung::gross(id))
                                   .auswahl(Termin::spalten)
                                   .ausfuehren(abbruch);
        const QList<Termin> zeilen = termineLesen(a.json());
        // An update that matches no row is no error to the server, so the returned rows are the
        // proof that it took effect. That is why einzeln() is not used here, unlike in the insert.
        if (!zeilen.isEmpty()) co_return Termin(zeilen.first());
        // Named first: gcc 12 destroys the result of a co_await in a throw expression twice.
        const RivurFehler ablehnungsFehler = co_await ablehnung(m_b, id, abbruch);
        throw ablehnungsFehler;
    });
}

QCoro::Task<Termin> BackendTermine::terminAendern(QUuid id, TerminEingabe eingabe, Abbruch abbruch) {
    co_return co_await schreiben(id, eingabe.json().wert(), abbruch);
}

QCoro::Task<Termin> BackendTermine::terminVerschieben(QUuid id, TerminVerschiebung verschiebung, Abbruch abbruch) {
    co_return co_await schreiben(id, verschiebung.json().wert(), abbruch);
}

QCoro::Task<void> BackendTermine::terminLoeschen(QUuid id, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        // Asks for the ids of the deleted rows, because without them a delete that hit nothing
        // would look like a success.
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .loeschen(tabelle, Rueckgabe::darstellung)
                                   .gleich(QStringLiteral("id"), Kennung::gross(id))
                                   .auswahl(QStringLiteral("id"))
                                   .ausfuehren(abbruch);
        if (BackendSatz::NurID::liste(a.json()).isEmpty()) {
            const RivurFehler ablehnungsFehler = co_await ablehnung(m_b, id, abbruch);
            throw ablehnungsFehler;
        }
        // Runs after the delete is confirmed, so a refused delete leaves the stored appointments
        // as they are.
        co_await m_b.ablageAufraeumen(id, abbruch);
    });
}

Strom<TermineDaten::Aenderung> BackendTermine::terminAenderungen() {
    // The stream captures the Backend and not `this`, so it may outlive this object but not the
    // Backend.
    Backend* b = &m_b;
    return Strom<Aenderung>::aus([b](Strom<Aenderung>::Sender sender, Abbruch ab) -> QCoro::Task<void> {
        std::optional<QUuid> buero;
        try {
            buero = co_await b->organisationsID(ab);
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            co_return;  // the watch cannot start: the stream just ends
        }
        if (!buero) co_return;
        const QString bueroText = Kennung::klein(*buero);
        // The client can go away while the stream is waiting; the pointer then turns null and
        // `weg` skips the removal.
        QPointer<EchtzeitClient> echtzeit = &b->client().echtzeit();
        // The random ending gives every watch a channel of its own, so ending one does not take
        // the channel from another watch on the same office.
        const QString name =
            QStringLiteral("appointments-") + bueroText + u'-' + Kennung::klein(QUuid::createUuid()).left(8);
        const std::shared_ptr<EchtzeitKanal> kanal = echtzeit->kanal(name);
        EchtzeitFilter filter;
        filter.tabelle = tabelle;
        filter.filter = QStringLiteral("organization_id=eq.") + bueroText;
        // Taken before the subscription, so that the filter is set and a reader is ready when the
        // first change arrives.
        Strom<EchtzeitAenderung> aenderungen = kanal->aenderungen(filter);
        // Takes the channel off the client on both ways out, cancellation and any other end. It is
        // a plain call because co_await is not allowed inside a catch block.
        auto weg = [&] {
            if (echtzeit) echtzeit->entfernen(kanal);
        };
        try {
            co_await echtzeit->abonnieren(kanal, ab);
            // A change and a `neuLaden` (changes dropped unread) alike tell the reader to load again.
            while (const auto aenderung = co_await aenderungen.naechster(ab)) sender.sendenNeuester({});
        } catch (const Abgebrochen&) {
            weg();
            throw;
        } catch (...) {
            // A refused subscription or a failed channel ends the stream without an error.
        }
        weg();
    });
}
