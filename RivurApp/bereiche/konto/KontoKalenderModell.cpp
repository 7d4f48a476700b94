/*
 * Keeps the calendar switch's state and carries out the switching asynchronously. schalten shows
 * the wanted value at once and blocks further switching; the result then confirms it, or m_an is
 * corrected. Each change ends in geaendert, after which a view reads the getters again.
 */
#include "bereiche/konto/KontoKalenderModell.h"

#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"

#include <QDir>

KontoKalenderModell::KontoKalenderModell(Teile teile, QObject* eltern) : QObject(eltern), m_t(std::move(teile)) {
    lesen();
}

void KontoKalenderModell::lesen() {
    m_an = m_t.fuerMich && m_t.fuerMich();
    m_verweigert = m_an && m_t.erlaubnis && m_t.erlaubnis() == KalenderDienst::Erlaubnis::verweigert;
    emit geaendert();
}

std::optional<QString> KontoKalenderModell::fusszeile() const {
    if (m_meldung) return m_meldung;
    if (m_t.demoOhneAnmeldung) return QStringLiteral("Mit Beispieldaten bleibt dein Kalender, wie er ist.");
    if (m_an)
        return QStringLiteral(
            "Ändern kannst du Termine nur in Rivur. Abonniere die Datei in deinem Kalenderprogramm, dann stehen sie "
            "auch dort.");
    return std::nullopt;
}

std::optional<QUrl> KontoKalenderModell::adresse() const {
    if (!m_an || m_arbeitet || m_t.datei.isEmpty()) return std::nullopt;
    return QUrl::fromLocalFile(m_t.datei);
}

QString KontoKalenderModell::lesbarerPfad(const QString& datei, const QString& heim) {
    const QString pfad = QDir::cleanPath(datei);
    const QString h = QDir::cleanPath(heim);
    // The slash after the home folder keeps siblings out: with home /home/a, /home/a/x.ics becomes
    // ~/x.ics, while /home/ab/x.ics stays whole. A home of "/" is never shortened.
    if (!h.isEmpty() && h != QStringLiteral("/") && pfad.startsWith(h + QLatin1Char('/')))
        return QDir::toNativeSeparators(QStringLiteral("~") + pfad.mid(h.size()));
    return QDir::toNativeSeparators(pfad);
}

void KontoKalenderModell::schalten(bool an) {
    if (!schaltbar()) return;
    m_an = an;
    m_arbeitet = true;
    m_meldung.reset();
    emit geaendert();
    // Copied so that the coroutine needs no access to the model, which may be gone before it
    // finishes.
    auto setzen = m_t.setzen;
    // Runs in the state's scope, which outlives this model's screen; what follows is the model's.
    m_t.aufgaben.starten(
        this, [setzen, an](Abbruch ab) -> QCoro::Task<Versuch<bool>> { co_return co_await versucht(setzen(an, ab)); },
        [this](Versuch<bool> ergebnis) {
            if (!ergebnis) {
                // After an error the stored state counts, not the opposite of the wanted value.
                m_an = m_t.fuerMich && m_t.fuerMich();
                m_meldung = ergebnis.fehler().art() == RivurFehler::Art::keinNetz ? keinNetzSatz : fehlerSatz;
            } else {
                m_verweigert = !ergebnis.wert();
                if (!ergebnis.wert()) m_an = false;
            }
            if (!ergebnis || !ergebnis.wert()) ++m_fehlerZaehler;
            m_arbeitet = false;
            emit geaendert();
        });
}
