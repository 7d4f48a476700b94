#pragma once

#include "hochladen/UploadAusgang.h"
#include "kern/RivurFehler.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The upload folder and the names of a job's files in it.
namespace UploadOrdner {

inline const QString auftragsdatei = QStringLiteral("auftraege.json");

// The kinds of file of one job; the value is the file name's suffix.
enum class Teil { roh, foto, fotoKlein, kopie, kopieKlein };
inline constexpr Teil alleTeile[] = {Teil::roh, Teil::foto, Teil::fotoKlein, Teil::kopie, Teil::kopieKlein};
QString endung(Teil teil);
// The kind whose suffix is exactly `text`.
std::optional<Teil> teilAus(const QString& text);

// The job id as upper-case UUID text followed by the suffix.
QString dateiname(const QUuid& id, Teil teil);
QString kennungText(const QUuid& id);  // upper case, without braces
// The kind of an upload file of job `id` (not its raw file) whose name is exactly `datei`;
// nothing for any other name (a path, another job's file, the job file).
std::optional<Teil> teilDatei(const QUuid& id, const QString& datei);

// Opens `pfad` for reading when it is a regular file, never through a link (O_NOFOLLOW) and
// without blocking on a FIFO or device. False with `datei`'s error text set otherwise.
bool oeffnen(QFile& datei, const QString& pfad, QString* fehler = nullptr);

// `basis`/`name`/Uploads, created with its parents, 0700. Job files of the earlier layout in
// `basis`/Uploads are moved there once; the earlier folder is removed when it is left empty.
// Never fails.
QString einrichten(const QString& basis, const QString& name);

}  // namespace UploadOrdner

// One file of a job: where it goes, its name in the upload folder and its progress.
struct UploadTeil {
    QString pfad;   // storage path in the bucket
    QString datei;  // file name in the upload folder
    bool pflicht = false;
    bool fertig = false;
    qint64 versuche = 0;  // answers "later" and "sign in" so far

    UploadTeil() = default;
    UploadTeil(QString pfad, QString datei, bool pflicht)
        : pfad(std::move(pfad)), datei(std::move(datei)), pflicht(pflicht) {}
    bool operator==(const UploadTeil&) const = default;
};

// The files of one job and the rule that turns one answer into the job's next step.
struct UploadPaket {
    QList<UploadTeil> teile;

    struct Schritt {
        enum class Art { erneut, gescheitert, warten, abgelegt };
        Art art = Art::warten;
        int teil = 0;                       // erneut
        bool frischt = false;               // erneut: renew the session before the send
        std::optional<RivurFehler> fehler;  // gescheitert

        static Schritt erneut(int teil, bool frischt) { return {Art::erneut, teil, frischt, std::nullopt}; }
        static Schritt gescheitert(RivurFehler f) { return {Art::gescheitert, 0, false, std::move(f)}; }
        static Schritt warten() { return {}; }
        static Schritt abgelegt() { return {Art::abgelegt, 0, false, std::nullopt}; }
        bool operator==(const Schritt&) const = default;
    };

    QList<int> offeneTeile() const;
    bool istAbgelegt() const { return offeneTeile().isEmpty(); }
    // Books the answer for part `teil`: at most three sends while the answers are "later" or
    // "sign in"; a refusal is never retried; a part that is not required may be given up.
    Schritt naechsterSchritt(int teil, const UploadAusgang& ausgang);
    void versucheZuruecksetzen();
    bool operator==(const UploadPaket&) const = default;
};

// One job as the job file keeps it.
struct UploadGespeichert {
    QUuid id;
    QUuid objekt;
    std::optional<QString> pfad;
    std::optional<QString> quelle;
    std::optional<bool> grundriss;
    std::optional<QUuid> nutzer;
    std::optional<UploadPaket> paket;
    std::optional<QString> ziel;

    // The record's user is known and is another one.
    bool gehoertAnderem(const QUuid& nutzerID) const { return nutzer && *nutzer != nutzerID; }
    // Every part names one of the job's own upload files; a record that fails is kept aside.
    bool stimmig() const;
    bool operator==(const UploadGespeichert&) const = default;

    // The whole file; any element that does not fit makes it unreadable (nothing). Counts are
    // held to their range (`versuche` 0 to 3).
    static std::optional<QList<UploadGespeichert>> dateiLesen(const QByteArray& bytes);
    static QByteArray dateiSchreiben(const QList<UploadGespeichert>& saetze);
};
