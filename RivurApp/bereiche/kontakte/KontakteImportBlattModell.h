#pragma once

#include "daten/KontakteDaten.h"
#include "daten/KontakteImportDaten.h"
#include "kern/Aufgaben.h"
#include "model/KontaktImport.h"
#include "zustand/KontakteModell.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

// The import sheet's view model: the page shown, the file read last, the last reading with
// its column mapping, the duplicate switch and the creation's progress. Readings and the
// creation run in the scope handed in (the application's), so closing the sheet stops
// neither; they write into the model only while it lives, and of overlapping readings only
// the newest one's answer is applied.
class KontakteImportBlattModell : public QObject {
    Q_OBJECT
public:
    struct Phase {
        enum class Fall { start, lesen, vorschau, anlegen, fertig, fehler };
        Fall fall = Fall::start;
        KontakteImportErgebnis ergebnis;  // fertig
        QString text;                     // fehler
        friend bool operator==(const Phase&, const Phase&) = default;
    };
    struct Datei {
        QString name;
        QByteArray daten;
    };

    // Larger files are refused before they are read (the whole file travels in one request).
    static constexpr qint64 hoechstGroesse = 20 * 1024 * 1024;

    struct Teile {
        KontakteImportDaten& importDaten;
        KontakteDaten& kontakteDaten;
        KontakteModell& kontakte;
        AufgabenBereich& aufgaben;
    };
    explicit KontakteImportBlattModell(Teile teile, QObject* eltern = nullptr);

    const Phase& phase() const { return m_phase; }
    const std::optional<Datei>& datei() const { return m_datei; }
    const std::optional<GeleseneKontaktListe>& liste() const { return m_liste; }
    const KontaktSpalten& spalten() const { return m_spalten; }
    bool dublettenWeglassen() const { return m_dublettenWeglassen; }
    void setzeDublettenWeglassen(bool an);
    double fortschritt() const { return m_fortschritt; }

    // What is created: the read contacts without the flagged duplicates while they are skipped.
    QList<GelesenerKontakt> anzulegen() const;
    // How many that is, and how many duplicates the list holds: counted once when the list
    // arrives, so the switch costs nothing however long the list.
    qsizetype anzahlAnzulegen() const;
    int dublettenAnzahl() const { return m_dubletten; }
    // E-mail, phone and notes (line breaks as " · ") joined with " · ".
    static QString detailZeile(const GelesenerKontakt& kontakt);

    // "1 Kontakt gefunden", "<n> Kontakte gefunden".
    QString gefundenText() const;
    // "1 Kontakt anlegen", "<n> Kontakte anlegen".
    QString anlegenText() const;
    // "1 Dublette überspringen", "<n> Dubletten überspringen".
    QString dublettenText() const;
    // "1 Kontakt angelegt", "<n> Kontakte angelegt".
    static QString angelegtText(qint64 anzahl);
    // "1 Kontakt ließ sich nicht anlegen.", "<n> Kontakte ließen sich nicht anlegen.".
    static QString fehlgeschlagenText(qint64 anzahl);

    // Reads a file through the service; none for a new file's first reading.
    void lesen(const QString& name, const QByteArray& daten, const std::optional<KontaktSpalten>& spalten);
    // A file from the file dialog (or dropped): refused above the size limit, read whole.
    void dateiGewaehlt(const QString& pfad);
    // Contacts dropped as data: read under the name "Kontakte.vcf".
    void datenAbgelegt(const QByteArray& daten);
    // One column of the mapping (a header title, or none for "Keine"); reads the file again.
    void spalteSetzen(KontaktSpalten::Feld feld, const std::optional<QString>& titel);
    void anlegen();
    // "Andere Datei wählen": back to the start; the list goes, file, mapping and switch stay.
    void andereDatei();
    // "Neu beginnen" on the error page.
    void neuBeginnen();

signals:
    void phaseGeaendert();
    // The list or the mapping changed.
    void vorschauGeaendert();
    // Only the duplicate switch changed: the list stays as it is.
    void weglassenGeaendert();
    void fortschrittGeaendert();

private:
    void setzePhase(Phase phase);
    void setzeFortschritt(double wert);
    void setzeListe(std::optional<GeleseneKontaktListe> liste);

    Teile m_teile;
    Phase m_phase;
    std::optional<Datei> m_datei;
    std::optional<GeleseneKontaktListe> m_liste;
    KontaktSpalten m_spalten;
    bool m_dublettenWeglassen = true;
    int m_dubletten = 0;
    double m_fortschritt = 0;
    quint64 m_lesung = 0;
};
