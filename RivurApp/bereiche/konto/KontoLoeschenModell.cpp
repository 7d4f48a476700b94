/*
 * Holds the state behind the deletion page and talks to the account data. neuLaden fetches the
 * request's state; beantragen and zurueckziehen check their preconditions and share ausfuehren,
 * which sends, reports a failure or, on success, loads the state afresh. m_arbeitet allows one
 * such action at a time. Each change is announced by geaendert, and the view reads everything
 * again.
 */
#include "bereiche/konto/KontoLoeschenModell.h"

#include "daten/KontoEinstellungenDaten.h"
#include "katalog/Katalog.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"

#include <QLocale>
#include <QTextBoundaryFinder>
#include <QTimeZone>
#include <QUrlQuery>

KontoLoeschenModell::KontoLoeschenModell(KontoEinstellungenDaten& daten,
                                         std::function<std::optional<QString>()> kontoEmail, const Katalog& katalog,
                                         AufgabenBereich& aktionen, QObject* eltern)
    : QObject(eltern), m_daten(daten), m_kontoEmail(std::move(kontoEmail)), m_katalog(katalog), m_aktionen(aktionen) {}

QString KontoLoeschenModell::text(const QString& schluessel) const {
    if (!m_katalog.konto) return schluessel;
    return m_katalog.konto->loeschen.text(schluessel);
}

QString KontoLoeschenModell::antragText(const QDateTime& erstellt) const {
    // The day is taken in the system's time zone: a request created on 4 March 2026 at 23:30 UTC
    // reads 05.03.2026 in Germany.
    const QString datum =
        QLocale(QLocale::German, QLocale::Germany)
            .toString(erstellt.toTimeZone(QTimeZone::systemTimeZone()).date(), QStringLiteral("dd.MM.yyyy"));
    if (!m_katalog.konto) return QStringLiteral("antragLiegtVor");
    return m_katalog.konto->loeschen.text(QStringLiteral("antragLiegtVor"), {{QStringLiteral("datum"), datum}});
}

QString KontoLoeschenModell::service() const { return m_katalog.konto ? m_katalog.konto->loeschen.service : QString(); }

qint64 KontoLoeschenModell::grundMax() const {
    return m_katalog.konto ? m_katalog.konto->loeschen.grundMax : KatalogKonto::Loeschen::standardGrundMax;
}

QString KontoLoeschenModell::gekuerzt(const QString& grund, qint64 hoechstens) {
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, grund);
    qint64 anzahl = 0;
    qsizetype ende = 0;
    while (grenzen.toNextBoundary() >= 0) {
        // Reached only when one more cluster follows the permitted ones. For "abc" and a limit of
        // 2, the third boundary finds anzahl at 2 and ende at 2, giving "ab"; "ab" itself runs out
        // of boundaries and is returned whole. Counting clusters keeps a combined emoji in one
        // piece.
        if (anzahl == hoechstens) return grund.left(ende);
        ++anzahl;
        ende = grenzen.position();
    }
    return grund;
}

bool KontoLoeschenModell::kannBeantragen() const {
    // The account's address is fetched at each call, so a change during typing is respected.
    return !m_arbeitet && KontoRegeln::adresseStimmt(m_adresse, m_kontoEmail());
}

std::optional<QUrl> KontoLoeschenModell::mailAdresse() const {
    if (!m_katalog.konto || service().isEmpty()) return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(service());
    QUrlQuery abfrage;
    abfrage.addQueryItem(QStringLiteral("subject"), QStringLiteral("Konto löschen"));
    url.setQuery(abfrage);
    if (!url.isValid() || url.scheme() != QStringLiteral("mailto")) return std::nullopt;
    return url;
}

QCoro::Task<void> KontoLoeschenModell::neuLaden(Abbruch ab) {
    std::optional<LoeschAntragStand> stand;
    std::optional<QString> meldung;
    if (auto versuch = co_await versucht(m_daten.loeschAntragLaden(ab)))
        stand = std::move(versuch.wert());
    else
        meldung = versuch.fehler().meldung();
    if (stand) {
        m_stand = std::move(*stand);
    } else {
        // A failed load must still leave a state, or the page would stay on its loading line. This
        // one offers the mail way beside the error.
        m_stand = LoeschAntragStand::ohneAntragsweg();
        m_meldung = meldung;
    }
    emit geaendert();
}

void KontoLoeschenModell::laden() {
    // Uses the model's own scope, because neuLaden writes members through this. ausfuehren uses
    // the application's scope instead, so that sending can outlast the page.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await neuLaden(ab); });
}

void KontoLoeschenModell::formOeffnen() {
    m_formOffen = true;
    emit geaendert();
}

void KontoLoeschenModell::abbrechen() {
    m_formOffen = false;
    m_adresse.clear();
    m_grund.clear();
    emit geaendert();
}

void KontoLoeschenModell::setzeAdresse(const QString& t) {
    m_adresse = t;
    emit geaendert();
}

void KontoLoeschenModell::setzeGrund(const QString& t) {
    m_grund = gekuerzt(t, grundMax());
    emit geaendert();
}

void KontoLoeschenModell::beantragen() {
    if (!kannBeantragen()) return;
    ausfuehren(true);
}

void KontoLoeschenModell::zurueckziehen() {
    if (m_arbeitet) return;
    ausfuehren(false);
}

void KontoLoeschenModell::ausfuehren(bool beantragen) {
    m_meldung.reset();
    m_arbeitet = true;
    emit geaendert();
    KontoEinstellungenDaten* daten = &m_daten;
    // Pointer and reason are copied because the sending coroutine may outlive the model; it must
    // not touch this.
    const QString grund = m_grund;
    // Runs in the state's scope, which outlives this model's screen; what follows is the model's.
    m_aktionen.starten(
        this,
        [daten, grund, beantragen](Abbruch ab) -> QCoro::Task<Versuch<void>> {
            co_return co_await versucht([&] {
                return beantragen ? daten->loeschungBeantragen(grund, ab) : daten->loeschAntragZurueckziehen(ab);
            });
        },
        [this, beantragen](Versuch<void> gesendet) {
            m_arbeitet = false;
            // A failure leaves the form open with address and reason intact, so the user can try
            // again without retyping.
            if (!gesendet) {
                m_meldung = text(beantragen ? QStringLiteral("nichtGesendet") : QStringLiteral("nichtZurueckgezogen")) +
                            QStringLiteral(": ") + gesendet.fehler().meldung();
                ++m_fehlerZaehler;
                emit geaendert();
                return;
            }
            if (beantragen) {
                m_formOffen = false;
                m_adresse.clear();
                m_grund.clear();
            }
            ++m_erfolgZaehler;
            emit geaendert();
            // The new state comes from the service instead of being assumed; until it arrives, the
            // previous one stays on display.
            laden();
        });
}
