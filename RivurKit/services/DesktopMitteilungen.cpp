/*
 * Speaks to the notification server over D-Bus without waiting for replies: `zeigen` sends the
 * call, and only its answer brings the id under which the user-info is kept. The server's later
 * signals are looked up by that id, and signals for ids not in the table are ignored. The
 * activation token has to arrive before the click it belongs to, because the click hands on
 * whatever token is stored at that moment. The launcher count goes out as a plain signal that
 * nobody answers.
 */
#include "services/DesktopMitteilungen.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

// The slots are found by their text at run time: after renaming one or changing its parameters the
// code still compiles, but the signal no longer arrives.
DBusMitteilungsAnzeige::DBusMitteilungsAnzeige(QString desktopID, QDBusConnection verbindung, QObject* eltern)
    : MitteilungsAnzeige(eltern), m_desktopID(std::move(desktopID)), m_verbindung(std::move(verbindung)) {
    // With the service name Qt delivers only signals whose sender owns that name now.
    m_verbindung.connect(dienst, pfad, schnittstelle, QStringLiteral("ActionInvoked"), this,
                         SLOT(aktion(uint, QString)));
    m_verbindung.connect(dienst, pfad, schnittstelle, QStringLiteral("ActivationToken"), this,
                         SLOT(aktivierungsToken(uint, QString)));
    m_verbindung.connect(dienst, pfad, schnittstelle, QStringLiteral("NotificationClosed"), this,
                         SLOT(geschlossen(uint, uint)));
}

void DBusMitteilungsAnzeige::zeigen(const QString& titel, bool dringend, const QVariantMap& nutzerInfo) {
    // Without a bus the refusal is emitted before `zeigen` returns, so a receiver must be
    // connected beforehand. `beantwortet` stays silent here, as no server answered.
    if (!m_verbindung.isConnected()) {
        Q_EMIT zeigenBeantwortet(false);
        return;
    }
    QDBusMessage frage = QDBusMessage::createMethodCall(dienst, pfad, schnittstelle, QStringLiteral("Notify"));
    // The urgency has to travel as a byte, hence the `uchar`; a plain int would be sent as another
    // D-Bus type.
    const QVariantMap hinweise{
        {QStringLiteral("desktop-entry"), m_desktopID},
        {QStringLiteral("urgency"), QVariant::fromValue<uchar>(dringend ? 2 : 1)},
    };
    // The D-Bus signature follows from these C++ types, so order and casts matter. The 0 replaces
    // no earlier notification, the empty text is the body, "default" is the key `aktion` checks
    // for, and -1 leaves the display time to the server.
    frage << QStringLiteral("Rivur Zovadadove") << uint(0) << m_desktopID << titel << QString()
          << QStringList{QStringLiteral("default"), QStringLiteral("Öffnen")} << hinweise << int(-1);
    auto* beobachter = new QDBusPendingCallWatcher(m_verbindung.asyncCall(frage), this);
    // The generation is copied at sending time. If a call leaves at generation 0 and
    // `alleSchliessen` raises it to 1 before id 7 is answered, 7 is closed at once and never
    // enters the table.
    connect(beobachter, &QDBusPendingCallWatcher::finished, this,
            [this, nutzerInfo, generation = m_generation](QDBusPendingCallWatcher* b) {
                b->deleteLater();
                const QDBusPendingReply<uint> antwort = *b;
                if (!antwort.isError()) {
                    const uint id = antwort.value();
                    if (generation != m_generation) {
                        // Closing all came while this call was on its way.
                        QDBusMessage zu = QDBusMessage::createMethodCall(dienst, pfad, schnittstelle,
                                                                         QStringLiteral("CloseNotification"));
                        zu << id;
                        m_verbindung.asyncCall(zu);
                    } else if (id != 0) {
                        m_gezeigt.insert(id, nutzerInfo);
                    }
                }
                // Emitted after the table is updated, so a receiver already sees the new id in
                // `gezeigt()`. A notification closed on arrival still counts as shown.
                Q_EMIT zeigenBeantwortet(!antwort.isError());
                Q_EMIT beantwortet();
            });
}

void DBusMitteilungsAnzeige::alleSchliessen() {
    ++m_generation;
    // The ids are copied before the tables are emptied. From then on a late click on one of them
    // is ignored, and the server's closed signal finds nothing left to remove.
    const QList<uint> ids = m_gezeigt.keys();
    m_gezeigt.clear();
    m_token.clear();
    for (uint id : ids) {
        QDBusMessage zu =
            QDBusMessage::createMethodCall(dienst, pfad, schnittstelle, QStringLiteral("CloseNotification"));
        zu << id;
        m_verbindung.asyncCall(zu);
    }
}

void DBusMitteilungsAnzeige::aktion(uint id, const QString& schluessel) {
    const auto it = m_gezeigt.constFind(id);
    if (it == m_gezeigt.constEnd() || schluessel != QLatin1String("default")) return;
    // Copies, because a receiver of the signal may call `alleSchliessen`, which empties the table
    // `it` points into.
    const QVariantMap nutzerInfo = *it;
    const QString token = m_token.value(id);
    Q_EMIT angeklickt(nutzerInfo, token);
}

void DBusMitteilungsAnzeige::aktivierungsToken(uint id, const QString& token) {
    // Tokens of unknown ids are dropped; no closed signal of ours would ever clear them out.
    if (m_gezeigt.contains(id)) m_token.insert(id, token);
}

void DBusMitteilungsAnzeige::geschlossen(uint id, uint) {
    m_gezeigt.remove(id);
    m_token.remove(id);
}

QCoro::Task<bool> DBusMitteilungsServer::vorhanden() {
    if (!m_verbindung.isConnected()) co_return false;
    // The question goes to the bus itself, so asking does not start a notification server that is
    // not running.
    QDBusMessage frage =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    frage << DBusMitteilungsAnzeige::dienst;
    QDBusPendingCall ruf = m_verbindung.asyncCall(frage);
    const QDBusMessage antwort = co_await ruf;
    // A failed call arrives as an error message rather than an exception and counts as no server.
    if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty()) co_return false;
    co_return antwort.arguments().constFirst().toBool();
}

DBusStartzaehler::DBusStartzaehler(QString desktopID, QDBusConnection verbindung, QObject* eltern)
    : QObject(eltern), m_desktopID(std::move(desktopID)), m_verbindung(std::move(verbindung)) {}

void DBusStartzaehler::setzen(int anzahl) {
    if (!m_verbindung.isConnected()) return;
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/com/rivur/Zovadadove/Startzaehler"),
                                   QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    // A negative count becomes 0, and 0 also sends `count-visible` as false, so the number
    // disappears instead of showing a zero.
    const int zahl = std::max(anzahl, 0);
    signal << QStringLiteral("application://%1.desktop").arg(m_desktopID)
           << QVariantMap{{QStringLiteral("count"), QVariant::fromValue<qint64>(zahl)},
                          {QStringLiteral("count-visible"), zahl > 0}};
    m_verbindung.send(signal);
}
