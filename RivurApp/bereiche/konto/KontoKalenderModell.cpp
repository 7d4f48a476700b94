#include "bereiche/konto/KontoKalenderModell.h"

#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <QDir>
#include <QPointer>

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
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    QPointer<KontoKalenderModell> selbst(this);
    auto setzen = m_t.setzen;
    auto fuerMich = m_t.fuerMich;
    m_t.aufgaben.starten(
        [selbst, setzen, an](Abbruch ab) -> QCoro::Task<void> {
            const bool ergebnis = co_await setzen(an, ab);
            if (!selbst) co_return;
            selbst->m_verweigert = !ergebnis;
            if (!ergebnis) {
                selbst->m_an = false;
                ++selbst->m_fehlerZaehler;
            }
            selbst->m_arbeitet = false;
            emit selbst->geaendert();
        },
        [selbst, fuerMich](const RivurFehler& fehler) {
            if (!selbst) return;
            selbst->m_an = fuerMich && fuerMich();
            selbst->m_meldung = fehler.art() == RivurFehler::Art::keinNetz ? keinNetzSatz : fehlerSatz;
            ++selbst->m_fehlerZaehler;
            selbst->m_arbeitet = false;
            emit selbst->geaendert();
        });
}
