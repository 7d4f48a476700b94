#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QLocalServer;

// One running instance per user: a second start hands its arguments (links, files) to the first
// over a local socket and ends.
class EinzelInstanz : public QObject {
    Q_OBJECT
public:
    // `name` defaults to one per user.
    explicit EinzelInstanz(QString name = standardName(), QObject* eltern = nullptr);
    ~EinzelInstanz() override;

    static QString standardName();

    // Hands the arguments to a running instance; true when one took them.
    bool weiterreichen(const QStringList& argumente, int wartezeitMs = 1000) const;
    // Listens for later starts; `empfangen` gets each argument they hand over.
    bool lauschen(std::function<void(const QString&)> empfangen);

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};
