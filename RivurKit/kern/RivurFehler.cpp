/*
 * Builds, compares and translates the error value. The constructor fixes the technical text for
 * `what()`, while `meldung` separately picks the sentence for the screen, so the two can differ
 * for one error. The two `aus` overloads turn caught exceptions into this type: the one for an
 * exception pointer rethrows it to learn its type and hands standard exceptions to the other.
 */
#include "kern/RivurFehler.h"

#include "kern/Abbruch.h"
#include "kern/json/Dekodierfehler.h"

#include <QHashFunctions>

// The text is built here because `what()` is noexcept and returns a pointer into `m_what`, which
// has to live as long as the object. The body reads the members, since the parameters have been
// moved from. A server error with code "404" gives "404: " followed by its message; without a
// code, the message alone.
RivurFehler::RivurFehler(Art art, Anmeldung grund, std::optional<QString> code, QString nachricht)
    : m_art(art), m_grund(grund), m_code(std::move(code)), m_nachricht(std::move(nachricht)) {
    switch (m_art) {
    case Art::anmeldung: m_what = "Anmeldung fehlgeschlagen"; break;
    case Art::server: m_what = (m_code ? *m_code + QStringLiteral(": ") + m_nachricht : m_nachricht).toUtf8(); break;
    case Art::unbekannt: m_what = m_nachricht.toUtf8(); break;
    case Art::keinNetz: m_what = "Keine Verbindung"; break;
    case Art::keinZugriff: m_what = "Kein Zugriff"; break;
    }
}

RivurFehler RivurFehler::nurErsteller() {
    return server(QStringLiteral("nur-ersteller"),
                  QStringLiteral("Diesen Termin hat jemand anderes im Team angelegt. Ändern oder löschen kann ihn nur, "
                                 "wer ihn angelegt hat."));
}

RivurFehler RivurFehler::terminFehlt() {
    return server(QStringLiteral("404"),
                  QStringLiteral("Diesen Termin gibt es nicht mehr. Vielleicht wurde er schon gelöscht."));
}

RivurFehler RivurFehler::kontaktNichtGeloescht() {
    return server(
        QStringLiteral("404"),
        QStringLiteral("Der Kontakt wurde nicht gelöscht. Vielleicht hat ihn schon jemand anderes entfernt."));
}

// Shares the code "404" with other refusals here, so only the sentence tells them apart in a
// comparison.
RivurFehler RivurFehler::verknuepfungFehlt() {
    return server(QStringLiteral("404"), QStringLiteral("Die Verknüpfung war schon entfernt."));
}

RivurFehler RivurFehler::anfrageFehlt() {
    return server(QStringLiteral("404"),
                  QStringLiteral("Diese Anfrage gibt es nicht mehr. Vielleicht wurde sie schon gelöscht."));
}

QString RivurFehler::meldung() const {
    switch (m_art) {
    case Art::anmeldung:
        switch (m_grund) {
        case Anmeldung::eingabeUnvollstaendig: return QStringLiteral("Bitte gib E-Mail und Passwort ein.");
        case Anmeldung::ungueltigeDaten: return QStringLiteral("E-Mail oder Passwort stimmt nicht.");
        case Anmeldung::emailNichtBestaetigt:
            return QStringLiteral(
                "Deine E-Mail-Adresse ist noch nicht bestätigt. Prüfe dein Postfach, auch den Spam-Ordner.");
        case Anmeldung::zuVieleVersuche:
            return QStringLiteral("Zu viele Versuche. Warte kurz und versuch es dann noch einmal.");
        case Anmeldung::codeFalsch:
            return QStringLiteral("Der Code stimmt nicht. Nimm den aktuellen aus deiner Authenticator-App.");
        case Anmeldung::keinZweiterFaktor:
            return QStringLiteral("Für dein Konto ist kein zweiter Faktor eingerichtet. Melde dich einmal im Web an.");
        }
        break;
    case Art::server: return m_nachricht;
    // The description may be technical, so it is left out and the general sentence at the end is
    // shown.
    case Art::unbekannt: break;
    case Art::keinNetz: return QStringLiteral("Keine Verbindung. Prüfe dein Internet und versuch es noch einmal.");
    case Art::keinZugriff: return QStringLiteral("Dafür fehlt dir der Zugriff. Melde dich ab und wieder an.");
    }
    return QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal.");
}

// Compares only what matters for the kind: the reason for a sign-in error, code and message for a
// server error. Rewording a refusal's sentence therefore also changes what it equals.
bool RivurFehler::operator==(const RivurFehler& o) const {
    if (m_art != o.m_art) return false;
    switch (m_art) {
    case Art::anmeldung: return m_grund == o.m_grund;
    case Art::server: return m_code == o.m_code && m_nachricht == o.m_nachricht;
    case Art::unbekannt: return m_nachricht == o.m_nachricht;
    case Art::keinNetz:
    case Art::keinZugriff: return true;
    }
    return false;
}

RivurFehler RivurFehler::aus(const std::exception& fehler) {
    if (auto* r = dynamic_cast<const RivurFehler*>(&fehler)) return *r;
    // Has to come before the fallback, which would turn a cancellation into an unbekannt error.
    if (dynamic_cast<const Abgebrochen*>(&fehler)) throw Abgebrochen{};
    if (auto* d = dynamic_cast<const Dekodierfehler*>(&fehler)) return unbekannt(d->text());
    return unbekannt(QString::fromUtf8(fehler.what()));
}

RivurFehler RivurFehler::aus(std::exception_ptr fehler) {
    // Rethrowing a null pointer is undefined, so it is answered first.
    if (!fehler) return unbekannt(QStringLiteral("Unbekannter Fehler"));
    try {
        std::rethrow_exception(fehler);
    } catch (const Abgebrochen&) {
        throw;
    } catch (const std::exception& e) {
        return aus(e);
    } catch (...) {
        return unbekannt(QStringLiteral("Unbekannter Fehler"));
    }
}

// The cast selects Qt's overload for int; with `grund` itself the call would pick this function
// again and recurse without end.
size_t qHash(RivurFehler::Anmeldung grund, size_t seed) noexcept { return ::qHash(static_cast<int>(grund), seed); }
