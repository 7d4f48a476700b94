/*
 * Stands between the push widgets and PushDienst. The switch's state and its sentence are worked
 * out from the service at each read, switching on and off runs as a task, and four signals of the
 * service are passed on as the one geaendert. Besides that it finds and starts the desktop's
 * notification settings.
 */
#include "bereiche/mitteilungen/PushSchalterModell.h"

#include "kern/MitAbbruch.h"
#include "kern/WennAnders.h"
#include "push/PushDienst.h"

#include <algorithm>

#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QStandardPaths>

PushSchalterModell::Einstellungsstarter PushSchalterModell::Einstellungsstarter::system() {
    // finden gives an empty path when the program is missing, which both callers test for. A
    // program started detached goes on running when the app ends.
    return {[](const QString& programm) { return QStandardPaths::findExecutable(programm); },
            [](const QString& pfad, const QStringList& argumente) { return QProcess::startDetached(pfad, argumente); }};
}

PushSchalterModell::PushSchalterModell(PushDienst& push, AufgabenBereich& aktionen, Einstellungsstarter starter,
                                       QObject* eltern)
    : QObject(eltern), m_push(push), m_aktionen(aktionen), m_starter(std::move(starter)) {
    connect(&m_push, &PushDienst::erlaubnisGeaendert, this, &PushSchalterModell::geaendert);
    connect(&m_push, &PushDienst::ausgeschaltetGeaendert, this, &PushSchalterModell::geaendert);
    connect(&m_push, &PushDienst::meldungGeaendert, this, &PushSchalterModell::geaendert);
    connect(&m_push, &PushDienst::erklaerungWegGeaendert, this, &PushSchalterModell::geaendert);
    // Back from the desktop's settings: the permission is read again.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            // The signal also tells of leaving the app; only the return to it is of interest.
            if (s != Qt::ApplicationActive) return;
            PushDienst* push = &m_push;
            m_aktionen.starten([push](Abbruch ab) -> QCoro::Task<void> { co_await push->erlaubnisPruefen(ab); });
        });
}

bool PushSchalterModell::zuDenEinstellungen() const { return m_push.erlaubnis() == PushDienst::Erlaubnis::abgelehnt; }

bool PushSchalterModell::an() const {
    // Both must hold: with the desktop's permission given but push switched off in the app, the
    // switch shows off.
    return m_push.erlaubnis() == PushDienst::Erlaubnis::erlaubt && !m_push.ausgeschaltet();
}

QString PushSchalterModell::beschreibung() const {
    // A refusal comes before any message of the service, which is shown only in the other states.
    if (zuDenEinstellungen()) return einstellungenDa() ? beschreibungAbgelehnt : beschreibungAbgelehntOhneProgramm;
    return m_push.meldung().value_or(beschreibungAn);
}

void PushSchalterModell::setzeArbeitet(bool wert) {
    setzeWennAnders(m_arbeitet, wert, this, &PushSchalterModell::geaendert);
}

void PushSchalterModell::karteEinschalten() {
    // A second click while the first request still runs is dropped.
    if (m_arbeitet) return;
    // Set before the start, so that the closing step clears it last. That step ignores the result:
    // the button is freed whether or not switching on succeeded.
    setzeArbeitet(true);
    PushDienst* push = &m_push;
    // Runs in the state's scope, which outlives this model's screen; what follows is the model's.
    m_aktionen.starten(
        this, [push](Abbruch ab) -> QCoro::Task<bool> { co_return co_await push->einschalten(ab); },
        [this](bool) { setzeArbeitet(false); });
}

void PushSchalterModell::karteAusblenden() { m_push.erklaerungAusblenden(); }

void PushSchalterModell::schalten(bool an) {
    PushDienst* push = &m_push;
    m_aktionen.starten([push, an](Abbruch ab) -> QCoro::Task<void> {
        if (an)
            co_await push->einschalten(ab);
        else
            co_await push->ausschalten(ab);
    });
    // The switch shows what the service then gives, not the flip.
    emit geaendert();
}

namespace {

struct Programm {
    QString name;
    QStringList argumente;
};

// The order is the preference: the first program found is the one opened.
const QList<Programm>& einstellungsProgramme() {
    static const QList<Programm> programme{
        {QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_notifications")}},
    };
    return programme;
}

}  // namespace

bool PushSchalterModell::einstellungenDa() const {
    // The answer is kept after the first search, a negative one too, because beschreibung and the
    // device row ask again at each refresh.
    if (!m_einstellungenDa) {
        m_einstellungenDa = std::any_of(einstellungsProgramme().cbegin(), einstellungsProgramme().cend(),
                                        [this](const Programm& p) { return !m_starter.finden(p.name).isEmpty(); });
    }
    return *m_einstellungenDa;
}

bool PushSchalterModell::einstellungenOeffnen() {
    for (const Programm& p : einstellungsProgramme()) {
        const QString pfad = m_starter.finden(p.name);
        // The first program found decides: if its start fails, the result is false and the next
        // one is not tried.
        if (!pfad.isEmpty()) return m_starter.starten(pfad, p.argumente);
    }
    return false;
}

void PushSchalterModell::pruefen() {
    // This task uses `this`, so it belongs to m_aufgaben and not to m_aktionen, whose tasks may
    // outlast the model.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        auto pruefen = m_push.erlaubnisPruefen();
        co_await mitAbbruch(std::move(pruefen), ab);
    });
}
