#pragma once

#include "daten/ImportDaten.h"
#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "kern/Einstellungen.h"
#include "kern/Uhr.h"
#include "kiimport/EtappenStand.h"
#include "kiimport/ImportSaetze.h"

#include <QDateTime>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

// The one driver of the server-side AI import, held by the state for the whole run: registers
// the files, uploads them, reports and starts the job, then watches it to its end and publishes
// its stage as an `EtappenStand`. A file import's job is remembered per user so that watching it
// goes on after a restart. Screens only observe it and clear it once nothing runs.
class ImportModell : public QObject {
    Q_OBJECT
public:
    // The outcome of a finished import: a listing the server created, or a job to review.
    struct Ergebnis {
        struct Angelegt {
            QUuid id;
        };
        struct Pruefen {
            ImportJob job;
        };
        std::variant<Angelegt, Pruefen> fall;

        const Angelegt* angelegt() const { return std::get_if<Angelegt>(&fall); }
        const Pruefen* pruefen() const { return std::get_if<Pruefen>(&fall); }
        // Two results to review are equal whatever their jobs.
        friend bool operator==(const Ergebnis& a, const Ergebnis& b);
    };

    // A remembered job: its id and when it was remembered.
    struct Gemerkt {
        QString jobId;
        QDateTime seit;

        // {"jobId", "seit"}: seconds since 2001-01-01 00:00 UTC as a JSON number.
        QByteArray json() const;
        // Absent for anything but an object with a text "jobId" and a number "seit".
        static std::optional<Gemerkt> lesen(const QByteArray& bytes);
    };

    struct Teile {
        ImportDaten& daten;
        Uhr& uhr;
        Einstellungen& einstellungen;
        // The signed-in user, none while nobody is.
        std::function<std::optional<QUuid>()> nutzer;
    };

    explicit ImportModell(Teile teile, QObject* eltern = nullptr);
    ~ImportModell() override;

    static inline const QString schluesselAnfang = QStringLiteral("rivur.etappenImport.");
    static constexpr std::chrono::seconds hoechstesAlter{86400};
    static constexpr std::chrono::seconds frist{2400};
    static constexpr std::chrono::milliseconds abfrageTakt{3000};
    static inline const QString langeNachricht = QStringLiteral(
        "Der Import dauert ungewöhnlich lange. Er läuft im Hintergrund weiter, das Objekt erscheint danach in deiner "
        "Liste.");
    static inline const QString meldenGescheitert = QStringLiteral(
        "Die Übertragung ließ sich nicht abschließen. Es wurde nichts berechnet. Bitte einfach erneut starten.");

    const std::optional<EtappenStand>& stand() const { return m_stand; }
    const std::optional<Ergebnis>& ergebnis() const { return m_ergebnis; }
    const QString& titel() const { return m_titel; }
    bool istLink() const { return m_istLink; }
    // Whether a task runs the import (the handle the views may drop without cancelling it).
    bool aufgabe() const { return m_aufgabe; }
    // A stand is shown, no result yet and no failure.
    bool laeuftGerade() const;

    // A file import; nothing while one runs. `abgelehnt`: the files refused before the import
    // (unreadable, too large), shown among the skipped ones; with no file left the import ends
    // at once in a failure with their sentences.
    void starten(QList<ImportDatei> dateien, QList<ImportAnmeldung::Abgelehnt> abgelehnt = {});
    // The import of one listing page; nothing while one runs. Never remembered.
    void linkStarten(QString adresse);
    // Watches the signed-in user's remembered job again; nothing while a task is present or a
    // result waits for the agent.
    void fortsetzen();
    // What the views do once nothing runs: drop the task handle (not cancelled), the stand
    // and the result.
    void leeren();
    // Sign-out: the shown import goes, a watch is cancelled; the server job stays remembered for
    // the user who started it.
    void abmelden();

    // The label of an import of these files, and of a link.
    static QString titelFuer(const QList<ImportDatei>& dateien);
    static QString linkTitel(const QString& adresse);
    // Images reduced to JPEG (at most 1600 px, 0.78) under "<name>.jpg"; every other file, and
    // an image that does not decode, as it is. Keeps the order; CPU work.
    static QList<ImportDatei> bilderVerkleinern(const QList<ImportDatei>& dateien);
    // The sentence of an upload that failed for good.
    static QString hochladenGescheitert(const QString& name);

    // Remembered jobs, per user; nothing without a user.
    void merken(const std::optional<QUuid>& nutzer, const QString& jobId);
    std::optional<QString> gemerkterJob(const std::optional<QUuid>& nutzer);
    void vergessen(const std::optional<QUuid>& nutzer);
    static QString schluessel(const QUuid& nutzer);

signals:
    void standGeaendert();
    void ergebnisGeaendert();
    void titelGeaendert();
    void istLinkGeaendert();
    void aufgabeGeaendert();

private:
    void setzeStand(std::optional<EtappenStand> wert);
    void setzeErgebnis(std::optional<Ergebnis> wert);
    void setzeTitel(QString wert);
    void setzeIstLink(bool wert);
    void setzeAufgabe(bool wert);
    // Changes the stand when the run is still of this session and a stand is shown.
    void standAendern(quint64 generation, const std::function<void(EtappenStand&)>& aenderung);
    bool aktuell(quint64 generation) const { return generation == m_generation; }
    // Runs `lauf` as the import's task, cancelled by the next sign-out.
    void laufStarten(std::function<QCoro::Task<void>(quint64, Abbruch)> lauf);

    QCoro::Task<void> importieren(QList<ImportDatei> dateien, QList<ImportAnmeldung::Abgelehnt> vorab,
                                  std::optional<QUuid> nutzer, quint64 generation, Abbruch abbruch);
    QCoro::Task<void> beobachten(QString jobID, std::optional<QUuid> nutzer, quint64 generation, Abbruch abbruch);
    QCoro::Task<void> linkImportieren(QString adresse, quint64 generation, Abbruch abbruch);
    // The job has failed for good: cancelled on the server, forgotten, the sentence shown.
    QCoro::Task<void> aufgeben(QString jobID, std::optional<QUuid> nutzer, quint64 generation, QString meldung);
    void beenden(quint64 generation, const ImportJob& job);

    Teile m_teile;
    std::optional<EtappenStand> m_stand;
    std::optional<Ergebnis> m_ergebnis;
    QString m_titel = QStringLiteral("Import");
    bool m_istLink = false;
    bool m_aufgabe = false;
    // Advances at each sign-out: a run of an earlier session writes nothing.
    quint64 m_generation = 1;
    std::shared_ptr<AbbruchQuelle> m_laufAbbruch;
    AufgabenBereich m_aufgaben{this};
};
