#include "bereiche/objekte/PapierkorbModell.h"

#include "bereiche/objekte/ObjektListeModell.h"
#include "kern/Format.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "zustand/ObjekteModell.h"

PapierkorbModell::PapierkorbModell(ObjekteModell& modell, Uhr& uhr, QObject* eltern)
    : QObject(eltern), m_modell(modell), m_uhr(uhr) {
    connect(&m_modell, &ObjekteModell::papierkorbGeaendert, this, &PapierkorbModell::geaendert);
}

const QList<Objekt>& PapierkorbModell::objekte() const { return m_modell.papierkorb(); }

QString PapierkorbModell::geloeschtText(const Objekt& objekt) const {
    if (!objekt.imPapierkorbSeit) return {};
    return QStringLiteral("Gelöscht ") + Format::relativ(*objekt.imPapierkorbSeit, m_uhr.jetzt());
}

void PapierkorbModell::fragen(std::optional<Objekt> objekt) {
    m_frage = std::move(objekt);
    emit geaendert();
}

QString PapierkorbModell::frageText(const Objekt& objekt) {
    return QStringLiteral("„") + anzeigeName(objekt) +
           QStringLiteral("“ wird mit Bildern und Unterlagen gelöscht. Das lässt sich nicht rückgängig machen.");
}

template <class F>
void PapierkorbModell::ausfuehren(const Objekt& objekt, F schritt) {
    m_arbeitet = objekt.id();
    m_meldung.clear();
    emit geaendert();
    m_bereich.starten([this, objekt, schritt = std::move(schritt)](Abbruch ab) -> QCoro::Task<void> {
        try {
            co_await schritt(objekt, ab);
            ++m_erledigt;
            emit gelungen();
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            m_meldung = RivurFehler::aus(std::current_exception()).meldung();
        }
        m_arbeitet.reset();
        emit geaendert();
    });
}

void PapierkorbModell::wiederherstellen(const Objekt& objekt) {
    ausfuehren(objekt, [this](Objekt o, Abbruch ab) -> QCoro::Task<void> {
        co_await m_modell.wiederherstellen(std::move(o), ab);
    });
}

void PapierkorbModell::endgueltigLoeschen(const Objekt& objekt) {
    ausfuehren(objekt, [this](Objekt o, Abbruch ab) -> QCoro::Task<void> {
        co_await m_modell.loeschen(std::move(o), false, true, ab);
    });
}
