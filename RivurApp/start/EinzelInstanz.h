#pragma once

#include <QObject>
#include <QStringList>

#include <sys/types.h>
#include <functional>
#include <optional>
#include <utility>

class QSocketNotifier;
class QTimer;

// One running instance per user: a second start hands its arguments (links, files) to the first
// over a local socket (AF_UNIX) and ends. The socket lies in a folder only the user can enter:
// `$XDG_RUNTIME_DIR` when that is the user's own with no rights for others, else a folder of the
// user's own in the user's state folder (`$XDG_STATE_HOME`, else ~/.local/state), where no other
// user can put anything; only when there is none (no home, a path too long for a socket) one in
// the shared temporary folder. Each is made with mode 0700 and checked (a folder, not a link, the
// user's, no rights for others) before each use. Both sides check the other's user (SO_PEERCRED)
// and talk to the same user only; nothing at the path is followed, and what holds the path
// without being this user's socket is reported (`belegtText`), never handed anything.
//
// Each argument travels as one line, its bytes (a name as the system gave it, see
// `kern/Dateiname.h`) percent-encoded, any number of lines, then the end line; the running
// instance confirms the whole hand-over once it has taken every line. A line longer than
// `zeilenGrenze` is skipped; the others are taken. A hand-over of more than `zeilenHoechstens`
// lines or `uebergabeGrenze` bytes, or one not complete within the deadline, is dropped whole
// without an answer.
class EinzelInstanz : public QObject {
    Q_OBJECT
public:
    // `name` defaults to the application's; a name is a file in the private folder, an absolute
    // path is taken as it stands (its folder is checked alike).
    explicit EinzelInstanz(QString name = standardName(), QObject* eltern = nullptr);
    ~EinzelInstanz() override;

    static QString standardName();
    // Where the socket of `name` lies; empty when no private folder can be had.
    static QString pfadFuer(const QString& name);

    static constexpr qsizetype zeilenGrenze = 64 * 1024;
    static constexpr qsizetype zeilenHoechstens = 10000;
    static constexpr qsizetype uebergabeGrenze = 8 * 1024 * 1024;
    // At most this many later starts are served at once; one more makes the connection that has
    // sent nothing for longest give way.
    static constexpr int verbindungenHoechstens = 32;

    enum class Weitergabe {
        keineInstanz,   // nobody listens: this start is the running instance
        genommen,       // the running instance took every argument
        nichtGenommen,  // one listens but did not confirm in time
        belegt          // the place is held by something that is not this user's instance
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
    // The sentence of a place held by something else (`belegt`, or listening failed): this start
    // opens a window of its own, or without one (a shortcut command) carries the command out itself.
    QString belegtText(bool fenster = true) const;
    // One argument as its line (without the line break) and back.
    static QByteArray zeile(const QString& argument);
    static QString argumentAus(const QByteArray& zeile);
    // Asks the running instance and waits for its answer, the bytes it writes before it closes
    // the connection; none when no instance runs, the place is held by something else (then
    // `belegt` is set) or none answers in time.
    std::optional<QByteArray> fragen(const QString& frage, int wartezeitMs = 60000, bool* belegt = nullptr) const;

    // Answers a question: the line and the one way back (callable once, later too).
    using Beantworter = std::function<bool(const QString& zeile, std::function<void(const QByteArray&)> antwort)>;
    // Listens for later starts; `empfangen` gets each argument they hand over (decoded), all of
    // one hand-over in a row once it is complete, unless `beantworten` took the raw line as a
    // question (returned true). A hand-over cut off before its end line is dropped. False when
    // the place cannot be had (see `belegtText`).
    bool lauschen(std::function<void(const QString&)> empfangen, Beantworter beantworten = {});

    // How long a later start may take to hand everything over, and to take the answer (tests
    // shorten it).
    void setzeFrist(int ms) { m_frist = ms; }
    // How long a question taken by `beantworten` may wait for its answer to be made and read.
    void setzeFrageFrist(int ms) { m_frageFrist = ms; }
    static constexpr int frageFristMs = 65000;
    // Whether the listener takes new connections now: false for a pause after the process ran
    // out of descriptors.
    bool nimmtAn() const;
    // Whether the last `lauschen` had to take the shared temporary folder (or failed there): another
    // user may then hold the place, and links open a second window. The window says so once.
    bool imGemeinsamenOrdner() const { return m_gemeinsam; }
    static inline const QString gemeinsamText = QStringLiteral(
        "Kein privater Ordner für die Übergabe gefunden: Links und Dateien, die du von außen öffnest, können ein "
        "zweites Fenster öffnen.");
    int verbindungen() const { return m_verbindungen; }

private:
    void annehmen();
    void bereitschaft();
    void platzMachen();

    QString m_name;
    int m_lauscher = -1;
    QByteArray m_gebunden;                // the path this instance's socket was bound at
    std::pair<dev_t, ino_t> m_kennung{};  // device and inode of the bound socket file
    QSocketNotifier* m_melder = nullptr;
    QTimer* m_pause = nullptr;
    int m_frist = 5000;
    int m_frageFrist = frageFristMs;
    int m_verbindungen = 0;
    bool m_gemeinsam = false;
    std::function<void(const QString&)> m_empfangen;
    Beantworter m_beantworten;
};
