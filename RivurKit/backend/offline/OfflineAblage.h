#pragma once

#include "kern/Uhr.h"
#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <mutex>
#include <optional>
#include <variant>

// The window of appointments a read asks for.
struct TerminAusschnitt {
    struct Zeitraum {
        QDateTime von;
        std::optional<QDateTime> bis;  // absent: open end
        bool operator==(const Zeitraum&) const = default;
    };
    struct Objekt {
        QUuid id;
        bool operator==(const Objekt&) const = default;
    };
    struct Kontakt {
        QUuid id;
        bool operator==(const Kontakt&) const = default;
    };
    struct Einer {
        QUuid id;
        bool operator==(const Einer&) const = default;
    };
    std::variant<Zeitraum, Objekt, Kontakt, Einer> art;

    static TerminAusschnitt zeitraum(QDateTime von, std::optional<QDateTime> bis = std::nullopt) {
        return {Zeitraum{std::move(von), std::move(bis)}};
    }
    static TerminAusschnitt objekt(QUuid id) { return {Objekt{id}}; }
    static TerminAusschnitt kontakt(QUuid id) { return {Kontakt{id}}; }
    static TerminAusschnitt einer(QUuid id) { return {Einer{id}}; }

    // Whether a stored row (a JSON object as the server sent it) belongs to the window.
    bool enthaelt(const JSONWert::Objekt& zeile) const;
    bool operator==(const TerminAusschnitt&) const = default;
};

// The offline answer store of the signed-in account: the server's answers as raw bytes, one
// file per key in one folder per account; the file's modification time is the answer's age.
// Appointment windows are merged into one window file per key. No operation reports a failure:
// a failed read is a miss, a failed write leaves the old file. Operations run one at a time
// under the store's lock and may be called from any thread. Folders are 0700, files 0600; a
// root, account folder or key file that is a link is never followed (see AblageDatei).
class OfflineAblage {
public:
    struct Eintrag {
        QByteArray daten;
        QDateTime zeit;  // modification time; the distant past when the file system gives none
    };

    // The open end of a time window in window files: 1 January 4001 UTC in seconds since 1970.
    static constexpr double fernZukunft = 64092211200.0;

    // `ordner` empty: the default root ("Offline" in the user's data folder). Touches no file.
    explicit OfflineAblage(QString ordner = {}, Uhr& uhr = Uhr::system());

    const QString& wurzel() const { return m_wurzel; }
    qint64 generation() const;
    std::optional<QUuid> geprueft() const;

    // The account folder, prepared once per account: the first access for an account removes
    // everything else in the root. Nothing when it cannot be created.
    std::optional<QString> kontoOrdner(const QUuid& konto);

    void ablegen(const QByteArray& daten, const QString& schluessel, const QUuid& konto, qint64 generation);
    std::optional<Eintrag> lesen(const QString& schluessel, const QUuid& konto);
    std::optional<QDateTime> dateiZeit(const QString& schluessel, const QUuid& konto);
    // Raises the generation (answers still on their way are never written) and removes the root.
    void leeren();
    // Removes one record from every stored answer of the account; rewritten files keep their age.
    void entfernen(const QUuid& id, const QUuid& konto);

    // Merges a fresh server answer (a JSON array of rows) for a window into the key's window file.
    void fensterAblegen(const QByteArray& antwort, const TerminAusschnitt& ausschnitt, const QString& schluessel,
                        const QUuid& konto, qint64 generation);
    // The stored rows of the window as a JSON array with the window file's age; nothing when the
    // window cannot be answered from disk (an empty array: known to hold no appointments).
    std::optional<Eintrag> fensterLesen(const TerminAusschnitt& ausschnitt, const QString& schluessel,
                                        const QUuid& konto);

    // The start of a row ("start_at"), or nothing.
    static std::optional<QDateTime> zeilenBeginn(const JSONWert::Objekt& zeile);
    // The longest file name the store writes (bytes; every name is ASCII).
    static constexpr qsizetype hoechsteNamensLaenge = 255;
    // The file name of a key: lower case; ASCII letters, digits and "-" stay, every other
    // user-perceived character becomes "_"; then ".json". A name longer than the file system
    // allows keeps its first 150 characters, then "-" and the SHA-256 of the lower-case key.
    static QString dateiName(const QString& schluessel);
    // The filtered value without the matching objects (see entfernen); nothing when none matched.
    static std::optional<JSONWert> ohneID(const JSONWert& wert, const QString& idKlein);
    // Enters [a, b] into disjoint, non-touching closed ranges.
    static void bereichEintragen(QList<std::pair<double, double>>& bereiche, double a, double b);

private:
    std::optional<QString> kontoOrdnerGesperrt(const QUuid& konto);

    QString m_wurzel;
    Uhr& m_uhr;
    mutable std::recursive_mutex m_sperre;
    std::optional<QUuid> m_geprueft;
    qint64 m_generation = 0;
};

// File helpers of the offline stores. They never follow a link in a path's last component
// and change the mode only of our own regular files and folders.
namespace AblageDatei {
// Creates the folder 0700 (its parents as usual); an existing one must be a folder of ours,
// not a link, and is set to 0700.
bool ordnerAnlegen(const QString& pfad);
// A folder of ours, not a link.
bool eigenerOrdner(const QString& pfad);
// Writes atomically into a folder of ours: a new owner-only file with the given times, renamed
// into place (whatever held the name, a link included, is replaced, never written through).
bool schreiben(const QString& pfad, const QByteArray& daten, const std::optional<QDateTime>& geaendert = {},
               const std::optional<QDateTime>& benutzt = {});
struct Inhalt {
    QByteArray daten;
    QDateTime geaendert;  // UTC
};
// A regular file's bytes and modification time; nothing for a link, a folder, a FIFO or a device.
std::optional<Inhalt> lesen(const QString& pfad);
// A regular file's modification time (UTC); nothing for anything else.
std::optional<QDateTime> geaendert(const QString& pfad);
// Sets the modification and/or access time of a regular file of ours; false otherwise.
bool zeitSetzen(const QString& pfad, const std::optional<QDateTime>& geaendert,
                const std::optional<QDateTime>& benutzt);
// Removes a folder with everything in it, or a file; a link is removed itself, never followed.
void entfernen(const QString& pfad);
}  // namespace AblageDatei
