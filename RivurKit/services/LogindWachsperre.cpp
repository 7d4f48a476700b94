/*
 * Holds off system sleep through a logind inhibitor lock, requested over D-Bus without blocking.
 * The lock is the file descriptor in the answer and lasts while that stays open. Since the answer
 * comes later, m_gewollt records the current wish and decides whether it is kept.
 */
#include "services/Wachsperre.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

LogindWachsperre::LogindWachsperre(QDBusConnection verbindung, QObject* eltern)
    : QObject(eltern), m_verbindung(std::move(verbindung)) {}

LogindWachsperre::~LogindWachsperre() = default;

void LogindWachsperre::nehmen(const QString& grund) {
    m_gewollt = true;
    // While a question is pending, a further call only renews the wish; the pending answer then
    // serves it, with the first call's reason.
    if (m_sperre || m_gefragt || !m_verbindung.isConnected()) return;
    QDBusMessage frage = QDBusMessage::createMethodCall(dienst, pfad, schnittstelle, QStringLiteral("Inhibit"));
    const QString wer = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Rivur Zovadadove")
                                                                      : QCoreApplication::applicationName();
    frage << QStringLiteral("sleep") << wer << grund << QStringLiteral("block");
    m_gefragt = true;
    auto* beobachter = new QDBusPendingCallWatcher(m_verbindung.asyncCall(frage), this);
    connect(beobachter, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* b) {
        b->deleteLater();
        m_gefragt = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> antwort = *b;
        // Refused or absent (no logind on this bus): nothing is held. A lock that is no longer
        // wanted closes with the answer.
        if (!antwort.isError() && antwort.value().isValid() && m_gewollt) m_sperre = antwort.value();
        Q_EMIT beantwortet();
    });
}

void LogindWachsperre::freigeben() {
    m_gewollt = false;
    // Closing the descriptor is the release; logind needs no further call.
    m_sperre.reset();
}
