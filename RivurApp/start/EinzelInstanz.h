#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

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
    // Asks the running instance and waits for its answer, the bytes it writes before it closes
    // the connection; none when no instance runs or none answers in time.
    std::optional<QByteArray> fragen(const QString& frage, int wartezeitMs = 60000) const;

    // Answers a question: the line and the one way back (callable once, later too).
    using Beantworter = std::function<bool(const QString& zeile, std::function<void(const QByteArray&)> antwort)>;
    // Listens for later starts; `empfangen` gets each argument they hand over, unless
    // `beantworten` took the line as a question (returned true).
    bool lauschen(std::function<void(const QString&)> empfangen, Beantworter beantworten = {});

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};
