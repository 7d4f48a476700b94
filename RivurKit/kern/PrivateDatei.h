#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// A file written for the user into their private temporary folder (<temp>/rivur-<user>, 0700,
// refused when it is not a folder of ours), each in a folder of its own with a random name so
// that two files of one name never meet. The file keeps the proposed name reduced to its last
// component. The file and its folder are removed when the last copy of the handle goes.
class PrivateDatei {
public:
    // Writes the bytes (0600, atomically). Nothing when the folder or the file cannot be made;
    // `fehler` then holds the reason.
    static std::optional<PrivateDatei> schreiben(const QString& vorschlag, const QByteArray& daten,
                                                 QString* fehler = nullptr);
    // Copies the regular file at `quelle` (a pipe or a device is refused unread) under the
    // proposed name, streamed in pieces. Nothing on failure; `fehler` then holds the reason.
    static std::optional<PrivateDatei> kopieren(const QString& quelle, const QString& vorschlag,
                                                QString* fehler = nullptr);
    // Removes the files' own folders that earlier runs left in the private folder (a crash, a
    // kill): every folder named by a UUID last changed longer than `alter` ago. Younger ones
    // may belong to another process of the user that still runs (a test). Gives the number.
    static int altesEntfernen(std::chrono::seconds alter = std::chrono::minutes(10));
    static int altesEntfernenIn(const QString& ordner, std::chrono::seconds alter);
    // The private folder, made when missing; nothing when it cannot be made safely.
    static std::optional<QString> ordner();
    // The same check below another base folder.
    static std::optional<QString> ordnerIn(const QString& basis);
    // The folder at `pfad`, made 0700 when missing and set to 0700 when it is wider; nothing
    // when it cannot be made, is a link, no folder or not ours.
    static std::optional<QString> eigenerOrdner(const QString& pfad);
    // Writes `daten` under `name` in a folder of ours (eigenerOrdner) and gives the file's path:
    // a file there with the same bytes is kept, one with other bytes rewritten (atomically,
    // 0600); a link or any other non-file under the name is removed first, never followed.
    // Nothing for a name that is not one plain component ("", ".", "..", with "/" or NUL), a
    // folder under the name, or a failed write.
    static std::optional<QString> ablegen(const QString& ordner, const QString& name, const QByteArray& daten);
    // Whether the name is one plain path component: not "", "." or "..", no "/" and no NUL.
    static bool schlichterName(const QString& name);
    // The last component of a proposed name ("/" and "\" both cut); `ersatz` for an empty,
    // "." or ".." rest.
    static QString dateiName(const QString& vorschlag, const QString& ersatz = QStringLiteral("datei"));

    PrivateDatei(const PrivateDatei&) = default;
    PrivateDatei& operator=(const PrivateDatei&) = default;
    PrivateDatei(PrivateDatei&&) = default;
    PrivateDatei& operator=(PrivateDatei&&) = default;
    ~PrivateDatei() = default;

    QString pfad() const;
    QString name() const;

private:
    struct Inhalt;
    static std::optional<PrivateDatei> anlegen(const QString& vorschlag, QString* fehler,
                                               const std::function<bool(QSaveFile&)>& fuellen);
    explicit PrivateDatei(std::shared_ptr<Inhalt> inhalt) : m_inhalt(std::move(inhalt)) {}
    std::shared_ptr<Inhalt> m_inhalt;
};
