#pragma once

#include "assistent/AssistentRegeln.h"
#include "assistent/GuideErledigt.h"
#include "daten/Dienste.h"
#include "kern/Aufgaben.h"
#include "konto/KontoSeite.h"
#include "modell/SchluesselListe.h"

#include <QObject>

#include <memory>
#include <optional>

class AnfragenModell;
class Katalog;
class Navigation;
class ObjekteModell;

// The guide's messages as a keyed list: a growing answer changes its one row.
class GuideNachrichtenListe : public SchluesselListe<GuideNachricht, int> {
public:
    explicit GuideNachrichtenListe(QObject* eltern = nullptr)
        : SchluesselListe([](const GuideNachricht& n) { return n.id; }, [](const GuideNachricht&) { return 0; },
                          eltern) {}
    QVariant data(const QModelIndex& index, int rolle) const override;
};

// The one state of the guide assistant: the open conversation with its streamed answer, what of
// it is stored, the panel's page stack and height, and the done-set of carried-out data actions.
//
// Saves run one after another in one queue. Each conversation has its own bookkeeping (id,
// stored count, summary asked); a save works on the bookkeeping of the conversation it belongs
// to, so a save that ends after the conversation was replaced changes nothing of the new one.
class GuideModell : public QObject {
    Q_OBJECT
public:
    enum class Groesse { mittel, gross };

    // A page of the panel above the conversation: the history, or one stored conversation.
    struct GuideSeite {
        std::optional<Gespraech> gespraech;  // none: the history
        static GuideSeite verlauf() { return {}; }
        static GuideSeite zu(Gespraech g) { return {std::move(g)}; }
        bool istVerlauf() const { return !gespraech; }
        friend bool operator==(const GuideSeite&, const GuideSeite&) = default;
    };

    struct Teile {
        AssistentDaten& assistent;
        const Dienste& dienste;
        Navigation& navigation;
        ObjekteModell& objekte;
        AnfragenModell& anfragen;
        const Katalog& katalog;
        // The private folder of the done-set; none keeps it in memory only.
        std::optional<QString> erledigtOrdner;
    };

    explicit GuideModell(Teile teile, QObject* eltern = nullptr);
    ~GuideModell() override;

    const QList<GuideNachricht>& nachrichten() const;
    GuideNachrichtenListe& liste() { return m_liste; }
    std::optional<QUuid> gespraechID() const;
    qsizetype gespeichert() const;
    bool betitelt() const;
    bool laeuft() const { return m_laeuft; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    Groesse groesse() const { return m_groesse; }
    void setzeGroesse(Groesse g);
    const QList<GuideSeite>& pfad() const { return m_pfad; }
    void setzePfad(QList<GuideSeite> pfad);
    int verlaufStand() const { return m_verlaufStand; }
    AssistentDaten& daten() const { return m_teile.assistent; }
    const KatalogAssistent* katalog() const;
    // The catalog text of the key (the key without an assistant section).
    QString text(const QString& key, const PlatzhalterWerte& werte = {}) const;

    // Sends a question with the page context of this moment; blank text or a send while an
    // answer arrives changes nothing.
    void senden(const QString& text, const QString& intent);
    void stoppen();
    void neuesGespraech();
    void fortsetzen(const Gespraech& gespraech, QList<GuideNachricht> nachrichten);
    // Sign-out: stops, empties the conversation and the page stack, forgets what was stored.
    void zuruecksetzen();

    GuideKontext kontext() const;
    std::optional<KatalogAssistent::Seite> seite() const;

    // Routes and actions.
    static std::optional<KontoSeite> kontoSeiteAusRoute(const QString& route);
    static bool istBasisRoute(const QString& route);
    bool routeZiel(const QString& route);
    bool navigieren(const AssistentAktion& aktion);
    // Makes the change of a data action, records it as done and reloads; throws RivurFehler.
    QCoro::Task<void> ausfuehren(AssistentAktion aktion, GuideNachricht nachricht, Abbruch abbruch);
    // Runs a confirmed data action in the model's scope, so that it is made also when its card
    // goes meanwhile; `fertig` or `fehler` (with the sentence) follow, guarded by the caller.
    void aktionStarten(AssistentAktion aktion, GuideNachricht nachricht, std::function<void()> fertig,
                       std::function<void(const QString&)> fehler);
    bool istErledigt(const GuideNachricht& nachricht, const AssistentAktion& aktion) const;
    // Saves waiting or running (tests).
    int speichertNoch() const { return int(m_schlange.size()) + (m_speichert ? 1 : 0); }

signals:
    void nachrichtenGeaendert();
    void laeuftGeaendert();
    void fehlerZaehlerGeaendert();
    void groesseGeaendert();
    void pfadGeaendert();
    void verlaufStandGeaendert();
    void gespraechGeaendert();
    void erledigtGeaendert();
    // The place in the application changed (the greeting names it).
    void ortGeaendert();
    // A data action changed appointments (the calendar reloads).
    void termineGeaendert();

private:
    // One conversation's bookkeeping.
    struct Stand {
        QList<GuideNachricht> nachrichten;
        std::optional<QUuid> id;
        qsizetype gespeichert = 0;
        bool betitelt = false;
    };
    struct Auftrag {
        std::shared_ptr<Stand> stand;
        AssistentDaten* daten;
    };

    void nachrichtenSetzen(QList<GuideNachricht> neu);
    void inhaltSetzen(const QUuid& id, const QString& text);
    void setzeLaeuft(bool wert);
    void antwortEnde(const QUuid& platzhalter, bool gelungen, const std::shared_ptr<Stand>& stand);
    void neuerStand(std::shared_ptr<Stand> stand);
    void einreihen(Auftrag auftrag);
    void naechsteSpeicherung();
    QCoro::Task<void> speichern(Auftrag auftrag, Abbruch abbruch);
    void verlaufStandErhoehen();

    Teile m_teile;
    GuideNachrichtenListe m_liste;
    std::shared_ptr<Stand> m_stand;
    bool m_laeuft = false;
    int m_fehlerZaehler = 0;
    Groesse m_groesse = Groesse::gross;
    QList<GuideSeite> m_pfad;
    int m_verlaufStand = 0;
    GuideErledigt m_erledigt;
    std::shared_ptr<AbbruchQuelle> m_antwortStopp;
    QList<Auftrag> m_schlange;
    bool m_speichert = false;
    AufgabenBereich m_aufgaben{this};
};
