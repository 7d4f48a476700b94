#pragma once

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Desktop notifications of the application: shown ones are kept by the id the server gave them
// until the server reports them closed; a click on one comes back with the user-info it was
// shown with.
class MitteilungsAnzeige : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // `titel` is shown as plain text; there is never a body.
    virtual void zeigen(const QString& titel, bool dringend, const QVariantMap& nutzerInfo) = 0;
    // Closes every notification still shown.
    virtual void alleSchliessen() = 0;

Q_SIGNALS:
    // The agent clicked a notification this process showed; `aktivierung` is the window
    // activation token the server sent with it (empty when none came).
    void angeklickt(const QVariantMap& nutzerInfo, const QString& aktivierung);
    // The desktop answered a notification: shown, or refused (an error, no bus).
    void zeigenBeantwortet(bool gezeigt);
};

// Whether a notification server runs on the desktop now.
class MitteilungsServer {
public:
    virtual ~MitteilungsServer() = default;
    virtual QCoro::Task<bool> vorhanden() = 0;
};

// The count on the application's launcher icon.
class Startzaehler {
public:
    virtual ~Startzaehler() = default;
    virtual void setzen(int anzahl) = 0;
};

// org.freedesktop.Notifications on the session bus. Clicks are taken only from the owner of
// that name and only for ids this process sent.
class DBusMitteilungsAnzeige : public MitteilungsAnzeige {
    Q_OBJECT
public:
    static inline const QString dienst = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString pfad = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString schnittstelle = QStringLiteral("org.freedesktop.Notifications");

    // `desktopID` is the application's .desktop id without ".desktop".
    DBusMitteilungsAnzeige(QString desktopID, QDBusConnection verbindung = QDBusConnection::sessionBus(),
                           QObject* eltern = nullptr);

    void zeigen(const QString& titel, bool dringend, const QVariantMap& nutzerInfo) override;
    void alleSchliessen() override;
    // Ids the server gave and that are not closed yet.
    QList<uint> gezeigt() const { return m_gezeigt.keys(); }

Q_SIGNALS:
    // The server answered a Notify call (with an id or with an error).
    void beantwortet();

private Q_SLOTS:
    void aktion(uint id, const QString& schluessel);
    void aktivierungsToken(uint id, const QString& token);
    void geschlossen(uint id, uint grund);

private:
    QString m_desktopID;
    QDBusConnection m_verbindung;
    QHash<uint, QVariantMap> m_gezeigt;
    QHash<uint, QString> m_token;
    // Raised by closing all: an id answered for a call sent before is closed on arrival.
    quint64 m_generation = 0;
};

// Asks the bus whether a name owner of org.freedesktop.Notifications exists.
class DBusMitteilungsServer : public MitteilungsServer {
public:
    explicit DBusMitteilungsServer(QDBusConnection verbindung = QDBusConnection::sessionBus())
        : m_verbindung(std::move(verbindung)) {}
    QCoro::Task<bool> vorhanden() override;

private:
    QDBusConnection m_verbindung;
};

// The launcher entry signal of the Unity kind (com.canonical.Unity.LauncherEntry, Update),
// which several docks and task managers show.
class DBusStartzaehler : public QObject, public Startzaehler {
    Q_OBJECT
public:
    DBusStartzaehler(QString desktopID, QDBusConnection verbindung = QDBusConnection::sessionBus(),
                     QObject* eltern = nullptr);
    void setzen(int anzahl) override;

private:
    QString m_desktopID;
    QDBusConnection m_verbindung;
};

// Records what is shown and closed (tests); `klicken` plays a click.
class AufzeichnendeMitteilungsAnzeige : public MitteilungsAnzeige {
    Q_OBJECT
public:
    struct Gezeigt {
        QString titel;
        bool dringend = false;
        QVariantMap nutzerInfo;
    };
    using MitteilungsAnzeige::MitteilungsAnzeige;
    void zeigen(const QString& titel, bool dringend, const QVariantMap& nutzerInfo) override {
        gezeigt.append({titel, dringend, nutzerInfo});
        offen.append(nutzerInfo);
        Q_EMIT zeigenBeantwortet(!verweigert);
    }
    void alleSchliessen() override {
        ++geschlossen;
        offen.clear();
    }
    void klicken(const QVariantMap& nutzerInfo, const QString& aktivierung = {}) {
        Q_EMIT angeklickt(nutzerInfo, aktivierung);
    }
    QList<Gezeigt> gezeigt;
    QList<QVariantMap> offen;
    int geschlossen = 0;
    // The desktop refuses what is shown (the answer says so; it is still recorded).
    bool verweigert = false;
};

class AufzeichnenderMitteilungsServer : public MitteilungsServer {
public:
    QCoro::Task<bool> vorhanden() override {
        ++fragen;
        co_return da;
    }
    bool da = true;
    int fragen = 0;
};

class AufzeichnenderStartzaehler : public Startzaehler {
public:
    void setzen(int anzahl) override { werte.append(anzahl); }
    QList<int> werte;
};
