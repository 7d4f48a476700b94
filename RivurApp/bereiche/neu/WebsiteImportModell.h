#pragma once

#include "kiimport/WebsiteFund.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class AufgabenBereich;
class ImportDaten;
class ObjekteDaten;
class ObjekteModell;

// The page "Ganze Website": a scan of the typed website for listing pages, the choice of at
// most 30 of them, and a run that imports each chosen page, four at a time. Scans and runs are
// started in the state's scope and outlive the page; their results are dropped once it is gone.
class WebsiteImportModell : public QObject {
    Q_OBJECT
public:
    struct Schritt {
        enum class Fall { eingabe, sucht, gefunden, importiert, fehler } fall = Fall::eingabe;
        QString text;  // of `fehler`
        friend bool operator==(const Schritt&, const Schritt&) = default;
    };
    struct Eintrag {
        struct Stand {
            enum class Fall { wartet, laeuft, angelegt, entwurf, fehler } fall = Fall::wartet;
            QString text;  // of `fehler`
            friend bool operator==(const Stand&, const Stand&) = default;
        };
        QString url;
        bool gewaehlt = false;
        Stand stand;
        friend bool operator==(const Eintrag&, const Eintrag&) = default;
    };
    struct Teile {
        ImportDaten& importe;
        ObjekteDaten& objekte;
        ObjekteModell* liste = nullptr;  // reloaded after a run
        AufgabenBereich& aufgaben;       // outlives the page
    };

    explicit WebsiteImportModell(Teile teile, QObject* eltern = nullptr);

    const QString& adresse() const { return m_adresse; }
    void setzeAdresse(QString adresse);
    const Schritt& schritt() const { return m_schritt; }
    const QList<Eintrag>& eintraege() const { return m_eintraege; }
    const std::optional<QString>& firma() const { return m_firma; }
    bool laeuft() const { return m_laeuft; }
    int falsch() const { return m_falsch; }
    int gewaehlteAnzahl() const;

    // "Objekte suchen" and Return: a rejected address raises `falsch`, a valid one starts a scan.
    void suchen();
    void waehlen(qsizetype index, bool gewaehlt);
    // Imports the chosen pages (the first 30), four at a time.
    void importieren();

    QString kopf() const;
    QString startText() const;

    static inline const QString gesperrt = QStringLiteral(
        "Die Website lässt sich nicht automatisch lesen. Importiere die Objekte einzeln über ihren Link oder als PDF.");
    static inline const QString nichtsGefunden = QStringLiteral(
        "Auf dieser Website wurden keine Objektseiten gefunden. Probier die Seite mit deinen Angeboten direkt.");
    static constexpr int jeRunde = 4;

signals:
    void geaendert();
    void falschGeaendert(int falsch);

private:
    void fundUebernehmen(const WebsiteFund& fund);
    void setzeSchritt(Schritt s);
    void standSetzen(const QString& url, Eintrag::Stand stand);

    Teile m_teile;
    QString m_adresse;
    Schritt m_schritt;
    QList<Eintrag> m_eintraege;
    std::optional<QString> m_firma;
    bool m_laeuft = false;
    int m_falsch = 0;
    // Each scan takes the next number; only the newest one's answer counts, and none during a run.
    quint64 m_suche = 0;
};
