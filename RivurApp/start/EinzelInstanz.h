#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QSocketNotifier;

// One running instance per user: a second start hands its arguments (links, files) to the first
// over a local socket (AF_UNIX, in the temporary folder unless the name is a path) and ends. Each
// argument travels as one line, its UTF-8 percent-encoded (so a name keeps every character, line
// breaks and blanks included), any number of lines, then the end line; the running instance
// confirms the whole hand-over once it has taken every line. A line longer than `zeilenGrenze` is
// skipped; the others are taken.
class EinzelInstanz : public QObject {
    Q_OBJECT
public:
    // `name` defaults to one per user.
    explicit EinzelInstanz(QString name = standardName(), QObject* eltern = nullptr);
    ~EinzelInstanz() override;

    static QString standardName();

    static constexpr qsizetype zeilenGrenze = 64 * 1024;

    enum class Weitergabe {
        keineInstanz,  // nobody listens: this start is the running instance
        genommen,      // the running instance took every argument
        nichtGenommen  // one listens but did not confirm in time
    };
    // Hands the arguments to a running instance and waits for its confirmation, at most
    // `wartezeitMs` for each step. Blocks: a caller on the receiving thread hands over from a
    // worker thread.
    Weitergabe uebergeben(const QStringList& argumente, int wartezeitMs = 5000) const;
    // True when a running instance took them.
    bool weiterreichen(const QStringList& argumente, int wartezeitMs = 5000) const {
        return uebergeben(argumente, wartezeitMs) == Weitergabe::genommen;
    }
    // The sentence of a hand-over that was not taken.
    static inline const QString nichtGenommenText = QStringLiteral(
        "Rivur Zovadadove läuft bereits, hat die Übergabe aber nicht angenommen. Bitte versuch es noch "
        "einmal.");
    // One argument as its line (without the line break) and back.
    static QByteArray zeile(const QString& argument);
    static QString argumentAus(const QByteArray& zeile);
    // Asks the running instance and waits for its answer, the bytes it writes before it closes
    // the connection; none when no instance runs or none answers in time.
    std::optional<QByteArray> fragen(const QString& frage, int wartezeitMs = 60000) const;

    // Answers a question: the line and the one way back (callable once, later too).
    using Beantworter = std::function<bool(const QString& zeile, std::function<void(const QByteArray&)> antwort)>;
    // Listens for later starts; `empfangen` gets each argument they hand over (decoded), all of
    // one hand-over in a row once it is complete, unless `beantworten` took the raw line as a
    // question (returned true). A hand-over cut off before its end line is dropped.
    bool lauschen(std::function<void(const QString&)> empfangen, Beantworter beantworten = {});

private:
    // Where the socket lies: the name itself when it is an absolute path.
    QByteArray pfad() const;

    QString m_name;
    int m_lauscher = -1;
    QSocketNotifier* m_melder = nullptr;
};
