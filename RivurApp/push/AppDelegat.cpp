/*
 * Connects desktop events to the push service and the main window: notification clicks, the
 * application becoming active, and the check after start that a window appeared.
 */
#include "push/AppDelegat.h"

#include "mitteilungen/Push.h"
#include "push/PushDienst.h"

#include <QGuiApplication>

AppDelegat::AppDelegat(PushDienst& push, MitteilungsAnzeige& anzeige, Fenster fenster, Uhr& uhr, QObject* eltern)
    : QObject(eltern), m_push(push), m_fenster(std::move(fenster)), m_uhr(uhr) {
    connect(&anzeige, &MitteilungsAnzeige::angeklickt, this, &AppDelegat::angeklickt);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            if (s == Qt::ApplicationActive) emit aktiviert();
        });
    }
}

void AppDelegat::gestartet() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        // The wait comes before the look, so the looks fall at about 0.4, 0.8, 1.2, 1.6 and 2.0 s;
        // the window is opened right after the fifth fails.
        for (int blick = 0; blick < 5; ++blick) {
            co_await m_uhr.warten(std::chrono::milliseconds(400), ab);
            if (m_fenster.sichtbar && m_fenster.sichtbar()) co_return;
        }
        if (m_fenster.oeffnen) m_fenster.oeffnen();
    });
}

void AppDelegat::angeklickt(const QVariantMap& nutzerInfo, const QString& aktivierung) {
    const auto nutzlast = PushNutzlast::aus(nutzerInfo);
    if (!nutzlast) return;
    // Runs before the window comes forward, so a signed-in agent's target is already set by then.
    m_push.oeffnen(*nutzlast);
    if (m_fenster.vorholen) m_fenster.vorholen(aktivierung);
}
