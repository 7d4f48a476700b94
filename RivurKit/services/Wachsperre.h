#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// Keeps the machine from going to sleep while the application works on its own (uploads).
// Taking a hold that is held, or releasing one that is not, changes nothing.
class Wachsperre {
public:
    virtual ~Wachsperre() = default;
    virtual void nehmen(const QString& grund) = 0;
    virtual void freigeben() = 0;
};

// The hold on Linux: a logind inhibitor lock on "sleep" (mode "block"), held as long as its
// file descriptor is open. Asked for asynchronously; a release before the answer closes the
// lock as it arrives. Without a bus, or where logind is absent, nothing is held.
class LogindWachsperre : public QObject, public Wachsperre {
    Q_OBJECT
public:
    static inline const QString dienst = QStringLiteral("org.freedesktop.login1");
    static inline const QString pfad = QStringLiteral("/org/freedesktop/login1");
    static inline const QString schnittstelle = QStringLiteral("org.freedesktop.login1.Manager");

    explicit LogindWachsperre(QDBusConnection verbindung = QDBusConnection::systemBus(), QObject* eltern = nullptr);
    ~LogindWachsperre() override;

    void nehmen(const QString& grund) override;
    void freigeben() override;
    // A lock from logind is held now.
    bool gehalten() const { return m_sperre.has_value(); }

Q_SIGNALS:
    // An answer of logind arrived (held or refused).
    void beantwortet();

private:
    QDBusConnection m_verbindung;
    bool m_gewollt = false;
    bool m_gefragt = false;  // a request is on its way
    std::optional<QDBusUnixFileDescriptor> m_sperre;
};

// Records the holds it is asked for (tests).
class AufzeichnendeWachsperre : public Wachsperre {
public:
    void nehmen(const QString& grund) override {
        if (gehalten) return;
        gehalten = true;
        gruende.append(grund);
    }
    void freigeben() override { gehalten = false; }
    bool gehalten = false;
    QStringList gruende;
};
