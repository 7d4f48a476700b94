#pragma once

#include <QDateTime>
#include <QObject>

#include <optional>

// The state behind the offline banner: whether the machine is offline and the time of the
// newest stored answer shown since the last successful server contact. Main thread only;
// setters notify only on a real change.
class OfflineStatus : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool offline READ offline WRITE setzeOffline NOTIFY offlineGeaendert)
    Q_PROPERTY(bool hinweisZeigen READ hinweisZeigen NOTIFY hinweisZeigenGeaendert)
public:
    explicit OfflineStatus(QObject* eltern = nullptr) : QObject(eltern) {}

    static OfflineStatus& geteilt();

    const std::optional<QDateTime>& stand() const { return m_stand; }
    void setzeStand(std::optional<QDateTime> stand);
    bool offline() const { return m_offline; }
    void setzeOffline(bool offline);

    // A stored answer of this age is being shown: `stand` becomes the later of both.
    void gesehen(const QDateTime& zeit);
    // The server has just answered.
    void verbunden();
    // The banner is shown while offline or while a stored answer is shown.
    bool hinweisZeigen() const { return m_offline || m_stand.has_value(); }

Q_SIGNALS:
    void standGeaendert();
    void offlineGeaendert();
    void hinweisZeigenGeaendert();

private:
    std::optional<QDateTime> m_stand;
    bool m_offline = false;
};
