#pragma once

#include "daten/ObjekteDaten.h"
#include "daten/UploadDaten.h"
#include "fotostudio/FotoVorbereitung.h"
#include "hochladen/UploadPaket.h"
#include "kern/Aufgaben.h"
#include "kern/Versprechen.h"
#include "kern/Uhr.h"
#include "model/Objekt.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <variant>

// What the upload queue works with besides its data sources.
struct UploadUmgebung {
    explicit UploadUmgebung(Uhr& uhr) : uhr(uhr) {}
    Uhr& uhr;
    QString ordner;  // the upload folder (UploadOrdner::einrichten)
    // The listing as the application holds it, or none.
    std::function<std::optional<Objekt>(QUuid)> bekanntesObjekt;
    // The watermarked copy of an upload JPEG for a listing, or none when no watermark applies.
    // Throws keinNetz when the office settings cannot be fetched. Unset: no watermark.
    std::function<QCoro::Task<std::optional<VorbereitetesFoto>>(QByteArray, QUuid, Abbruch)> stempelFassung;
    // Holds (true) or releases (false) the keep-awake activity. Unset: none.
    std::function<void(bool)> wachHalten;
    // Observation points of the run: "aufgenommen", "vorbereitet", "uebergeben", "gebucht",
    // "eintragen", "eingetragen", "schreibt" (the job file's new bytes are written, not yet in
    // place), "gespeichert" (the job file replaced). Unset: none.
    std::function<void(const char*)> beobachter;
};

// The one upload queue: takes image bytes for a listing, keeps them as jobs in the upload
// folder and its job file, prepares each into its upload files (at most two at once), sends
// every file to the listing storage and registers the stored images with their listing.
// Survives restarts through the job file. Main thread only.
class UploadWarteschlange : public QObject {
    Q_OBJECT
public:
    struct Stand {
        enum class Art { wartet, laedt, abgelegt, fehler };
        Art art = Art::wartet;
        QString text;  // abgelegt: the storage path; fehler: the sentence the tile shows
        static Stand wartet() { return {}; }
        static Stand laedt() { return {Art::laedt, {}}; }
        static Stand abgelegt(QString pfad) { return {Art::abgelegt, std::move(pfad)}; }
        static Stand fehler(QString satz) { return {Art::fehler, std::move(satz)}; }
        bool operator==(const Stand&) const = default;
    };

    struct Auftrag {
        QUuid id;
        QUuid objekt;
        Stand stand;
        std::optional<QByteArray> vorschau;  // at most 240 px, JPEG 0.7
        std::optional<UploadPaket> paket;
        std::optional<QString> ziel;
        std::optional<QString> quelle;
        bool grundriss = false;
        bool netzfehler = false;
        bool operator==(const Auftrag&) const = default;
    };

    static constexpr int gleichzeitig = 2;
    // The job file is written at most once per `schreibAbstand`, and only once the changes
    // since the last write are as many as the jobs it holds (or after `laengsterAbstand`), so
    // the bytes written grow linearly with the jobs; at once when the queue falls idle.
    static constexpr std::chrono::milliseconds schreibAbstand{1000};
    static constexpr std::chrono::milliseconds laengsterAbstand{60000};
    static inline const QString sicherungsFehler = QStringLiteral("Die Datei ließ sich nicht sichern.");
    static inline const QString pdfFehler = QStringLiteral("Dieses PDF lässt sich nicht öffnen.");

    UploadWarteschlange(UploadDaten& uploads, ObjekteDaten& objekte, UploadUmgebung umgebung,
                        QObject* eltern = nullptr);
    ~UploadWarteschlange() override;

    // Writes each image as a raw file, adds one waiting job per image, saves and runs. A PDF
    // adds one job per picture of its first twelve pages (PDFRaster); one that cannot be opened
    // adds a failed job. Loads the job file first when it has not been read for the signed-in
    // user yet. The intake runs in the queue's own scope, so images taken are never lost to a
    // caller that gives up; the caller waits through its token.
    QCoro::Task<void> einreihen(QList<QByteArray> bilder, QUuid objekt, bool grundriss, Abbruch abbruch = {});
    QList<Auftrag> auftraegeFuer(QUuid objekt, bool grundriss) const;
    QList<Auftrag> auftraegeDesObjekts(QUuid objekt) const;
    // Reads the job file once per sign-in: the signed-in user's jobs come back, the records
    // of other users are kept unchanged for the next save. The read runs in the queue's own
    // scope and is shared; each caller waits through its token.
    QCoro::Task<void> laden(Abbruch abbruch = {});
    // Runs the waiting jobs, retries those that lost the network, registers finished ones and
    // hands every open part the session does not carry to it again.
    void starten();
    // Sign-out: saves, forgets the user's jobs and cancels every transfer. Every intake, load,
    // preparation, send and registration still running is dropped when it comes back.
    void zuruecksetzen();
    void wiederholen(QUuid id);
    void verwerfen(QUuid id);

    const QList<Auftrag>& auftraege() const { return m_auftraege; }
    const QHash<QUuid, Objekt>& eingetragen() const { return m_eingetragen; }
    int erledigt() const { return m_erledigt; }
    bool geladen() const { return m_geladen; }
    bool arbeitet() const;
    const QString& ordner() const { return m_umgebung.ordner; }

    // The part key: job id as upper-case UUID text, "/", the part index.
    static QString teilSchluessel(const QUuid& id, int teil);

Q_SIGNALS:
    void geaendert();
    // An intake for this listing and kind held a PDF of more than twelve pages; only the first
    // twelve were taken.
    void pdfGekuerzt(QUuid objekt, bool grundriss);
    // A registration finished with this listing record.
    void objektEingetragen(const Objekt& objekt);

private:
    void weiter();
    QCoro::Task<void> vorbereiten(Auftrag auftrag, Abbruch abbruch);
    QCoro::Task<void> aufnehmen(QList<QByteArray> bilder, QUuid objekt, bool grundriss, Abbruch abbruch);
    QCoro::Task<void> ladenLauf(Versprechen<bool> fertig, Abbruch abbruch);
    void teilSenden(QUuid id, int teil, bool frischt, std::chrono::milliseconds nach);
    void ausgangVerarbeiten(const QString& schluessel, const UploadAusgang& ausgang);
    void annehmen();
    void bilderEintragen(QUuid objekt);
    QCoro::Task<void> abgleichen(Abbruch abbruch);
    // Marks the job file for writing (batched); `jetztSpeichern` writes it now.
    void speichern();
    void jetztSpeichern();
    void schreibenPlanen();
    bool stillstand() const;
    // Removes a file of the folder once the job file no longer needs it (after the next write).
    void nachDemSchreibenLoeschen(const QString& name);
    void aufraeumen();
    void dateienLoeschen(const Auftrag& auftrag);
    std::optional<QByteArray> dateiLesen(const QString& name) const;
    bool dateiSchreiben(const QString& name, const QByteArray& daten) const;
    void standSetzen(QUuid id, Stand stand);
    Auftrag* finden(QUuid id);
    void halten();
    void melden(const char* moment);
    void aendern();

    UploadDaten& m_uploads;
    ObjekteDaten& m_objekte;
    UploadUmgebung m_umgebung;
    Uhr& m_uhr;

    QList<Auftrag> m_auftraege;
    QHash<QUuid, Objekt> m_eingetragen;
    int m_erledigt = 0;
    int m_vorbereitend = 0;
    int m_einreihend = 0;
    QSet<QUuid> m_eintragen;
    QSet<QString> m_unterwegs;
    QSet<QString> m_ausstehend;
    QSet<QUuid> m_brauchtNetz;
    bool m_geladen = false;
    std::optional<QUuid> m_nutzer;  // the user the loaded jobs belong to
    QList<UploadGespeichert> m_fremde;
    bool m_annahme = false;
    bool m_wach = false;
    std::optional<Versprechen<bool>> m_laden;  // a load in flight
    quint64 m_generation = 0;                  // raised by every reset
    bool m_schreibenFaellig = false;
    bool m_schreibPlan = false;  // a timed write is waiting
    bool m_endePlan = false;     // a write when the queue falls idle is queued
    std::optional<QDateTime> m_geschrieben;
    qsizetype m_aenderungen = 0;  // marked changes since the last write
    QStringList m_nachSchreiben;
    AufgabenBereich m_aufgaben{this};
};
