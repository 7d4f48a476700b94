#pragma once

#include "bestand/BestandVorschau.h"
#include "bestand/OpenImmoPaket.h"
#include "kern/Aufgaben.h"
#include "kern/PrivateDatei.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class BestandDaten;
class ObjekteModell;
class Uhr;

// The takeover of a whole stock from an OpenImmo package, for the whole run: the chosen file is
// copied into the private folder and opened, the server previews its XML, the attachments it
// names are matched to the package and, on the agent's start, uploaded four at a time with up to
// three attempts each; then the server creates the listings and the listings list is reloaded.
// The copy goes with the package (a reset, another file, a sign-out, the end of the run).
class BestandModell : public QObject {
    Q_OBJECT
public:
    enum class Stufe { fehler, leer, oeffnen, bereit, hochladen, uebernehmen, fertig };
    struct Phase {
        Stufe stufe = Stufe::leer;
        QString text;  // the user text of `fehler`
        friend bool operator==(const Phase&, const Phase&) = default;
    };

    struct Teile {
        BestandDaten& daten;
        ObjekteModell* objekte = nullptr;  // reloaded after a takeover
        Uhr& uhr;
        // The signed-in user, part of every storage path so two users never share one.
        std::function<std::optional<QUuid>()> nutzer;
        OpenImmoGrenzen grenzen = {};
    };

    explicit BestandModell(Teile teile, QObject* eltern = nullptr);
    ~BestandModell() override;

    const Phase& phase() const { return m_phase; }
    const QString& dateiname() const { return m_dateiname; }
    const std::optional<BestandVorschau>& vorschau() const { return m_vorschau; }
    const QList<OpenImmoPaket::Zuordnung>& zuordnung() const { return m_zuordnung; }
    const QStringList& fehlend() const { return m_fehlend; }
    int hochgeladen() const { return m_hochgeladen; }
    int fehlgeschlagen() const { return m_fehlgeschlagen; }
    const std::optional<BestandErgebnis>& ergebnis() const { return m_ergebnis; }
    bool hatPaket() const { return bool(m_paket); }
    // The private copy of the chosen file while the package is held.
    std::optional<QString> kopie() const;
    // While opening, uploading or taking over.
    bool arbeitet() const;

    // Ignored while working; else resets, keeps the file name and opens the file.
    void oeffnen(const QString& datei);
    // Only in `bereit` with a package: uploads the matched attachments, then takes over.
    void starten();
    // Back to `leer`; the file name stays. A task still running no longer writes here.
    void zuruecksetzen();
    // A sign-out: the running task is cancelled at its next step and everything is dropped.
    void abmelden();

    // Each attachment's storage id: a name-based UUID of the user, the XML's SHA-256 and the
    // entry, so that a new run of the same package meets the objects already stored.
    static QUuid ablageId(const std::optional<QUuid>& nutzer, const QString& xml, const QString& eintrag);

    // The sentence appended to a failed takeover.
    static inline const QString nichtDoppelt =
        QStringLiteral(" Die Bilder liegen schon bei uns, ein neuer Versuch lädt sie nicht doppelt.");
    static inline const QString keinObjekt = QStringLiteral(
        "In der Datei steht kein einziges Objekt. Prüfe, ob der Export wirklich deinen Bestand enthält.");
    static constexpr int jeRunde = 4;
    static constexpr int versuche = 3;

signals:
    void geaendert();

private:
    struct Offen {
        std::shared_ptr<OpenImmoPaket> paket;
        std::optional<PrivateDatei> kopie;
        QString fehler;
    };
    QCoro::Task<void> oeffnenLauf(QString datei, quint64 generation, Abbruch abbruch);
    QCoro::Task<void> startenLauf(quint64 generation, Abbruch abbruch);
    QCoro::Task<std::optional<std::pair<QString, HochgeladeneDatei>>> anhangHochladen(
        OpenImmoPaket::Zuordnung z, std::shared_ptr<OpenImmoPaket> paket, QUuid id, Abbruch abbruch);
    void setzePhase(Phase p);
    void fehlerMelden(const QString& text) { setzePhase({Stufe::fehler, text}); }
    bool aktuell(quint64 generation) const { return generation == m_generation; }

    Teile m_teile;
    Phase m_phase;
    QString m_dateiname;
    std::optional<BestandVorschau> m_vorschau;
    QList<OpenImmoPaket::Zuordnung> m_zuordnung;
    QStringList m_fehlend;
    int m_hochgeladen = 0;
    int m_fehlgeschlagen = 0;
    std::optional<BestandErgebnis> m_ergebnis;
    std::shared_ptr<OpenImmoPaket> m_paket;
    std::optional<PrivateDatei> m_kopie;
    quint64 m_generation = 0;
    AufgabenBereich m_aufgaben{this};
};
