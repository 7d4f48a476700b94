#pragma once

#include "backend/client/ClientTransport.h"
#include "kern/Versprechen.h"
#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "kern/Strom.h"
#include "kern/Uhr.h"
#include "kern/json/JSONWert.h"

#include <QObject>
#include <QString>
#include <QWebSocket>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// Times and limits of the realtime client.
struct EchtzeitEinstellungen {
    std::chrono::milliseconds herzschlag{25000};
    std::chrono::milliseconds beitrittsFrist{10000};
    // Waits before each new attempt after a lost connection or an unanswered join; the last
    // one repeats, there is no last attempt.
    std::vector<std::chrono::milliseconds> wartezeiten{std::chrono::seconds(1), std::chrono::seconds(2),
                                                       std::chrono::seconds(5), std::chrono::seconds(10)};
    std::chrono::milliseconds trennenNachLetztemKanal{50000};
    quint64 hoechsteNachricht = 8 * 1024 * 1024;  // bytes of one incoming message; larger ones close the connection
    // Changes a stream of a channel holds unread; past it they collapse into one `neuLaden`.
    qsizetype hoechsteUngelesene = 256;
};

// One frame of the server, [join_ref, ref, topic, event, payload], read strictly: refs are
// texts or null, topic and event texts, the payload an object. Numbers are read only where
// they fit exactly; a frame with anything else is not read at all.
struct EchtzeitNachricht {
    QString joinRef;  // empty for null
    QString ref;
    QString thema;
    QString ereignis;
    JSONWert nutzlast;
    // The subscriptions of a join reply ("response.postgres_changes").
    struct Abo {
        QString ereignis, schema, tabelle, filter;
        std::optional<qint64> id;
    };
    QString status;     // phx_reply
    JSONWert antwort;   // phx_reply: "response"
    QList<Abo> abos;    // phx_reply
    QList<qint64> ids;  // postgres_changes: the subscriptions the change is for

    static std::optional<EchtzeitNachricht> lesen(const QString& text);
};

// Which row changes a channel listens to.
struct EchtzeitFilter {
    QString ereignis = QStringLiteral("*");  // "*", "INSERT", "UPDATE", "DELETE"
    QString schema = QStringLiteral("public");
    QString tabelle;
    QString filter;  // "organization_id=eq.<id>"; empty: none
};

// One row change as the server pushed it.
struct EchtzeitAenderung {
    QString typ;  // INSERT, UPDATE, DELETE
    QString schema;
    QString tabelle;
    JSONWert daten;  // the whole "data" member (record, old_record, columns, commit_timestamp)
    // Changes were dropped because nobody read them: the reader loads its rows again. Stands in
    // for every change until the reader takes it.
    bool neuLaden = false;
};

class EchtzeitClient;

// A channel ("realtime:<name>"). Listeners are registered before subscribing.
class EchtzeitKanal {
public:
    enum class Zustand { geschlossen, beitretend, beigetreten, gescheitert };

    const QString& name() const { return m_name; }
    QString thema() const { return QStringLiteral("realtime:") + m_name; }
    Zustand zustand() const { return m_zustand; }

    // The changes matching `filter`. The stream ends when the channel is removed or closed and
    // fails when the channel fails. Unread changes are bounded (`hoechsteUngelesene`).
    Strom<EchtzeitAenderung> aenderungen(EchtzeitFilter filter);

private:
    friend class EchtzeitClient;
    explicit EchtzeitKanal(QString name) : m_name(std::move(name)) {}
    struct Bindung {
        EchtzeitFilter filter;
        std::optional<qint64> serverId;
        Strom<EchtzeitAenderung>::Sender sender;
        bool zusammengefasst = false;  // the unread value is a `neuLaden`
    };
    void beenden(std::exception_ptr fehler);

    QString m_name;
    Zustand m_zustand = Zustand::geschlossen;
    QString m_beitrittsRef;
    int m_versuche = 0;  // unanswered joins in a row
    std::optional<Versprechen<bool>> m_beitritt;
    std::vector<Bindung> m_bindungen;
    AbbruchQuelle m_frist;
};

// The realtime service (/realtime/v1/websocket, Phoenix protocol v2). Connects on the first
// subscribe, keeps the connection alive with heartbeats, reconnects after a lost connection
// for as long as channels want it (waiting 1, 2, 5, then 10 s between attempts) and rejoins
// its channels, asks again for a join the server does not answer, sends the access token with
// every join and after every change, drops frames of an earlier join, and disconnects some
// time after its last channel was removed.
class EchtzeitClient : public QObject {
    Q_OBJECT
public:
    EchtzeitClient(ClientTransport& transport, TraegerQuelle traeger, EchtzeitEinstellungen einstellungen = {},
                   Uhr& uhr = Uhr::system());
    ~EchtzeitClient() override;

    std::shared_ptr<EchtzeitKanal> kanal(const QString& name);
    // Joins the channel and waits for the server's confirmation. A refusal throws
    // EchtzeitFehler; through lost connections and unanswered joins it keeps trying (the token
    // ends the wait, not the channel).
    QCoro::Task<void> abonnieren(std::shared_ptr<EchtzeitKanal> kanal, Abbruch abbruch = {});
    // Leaves the channel and drops it; its streams end.
    void entfernen(const std::shared_ptr<EchtzeitKanal>& kanal);
    // A new access token: sent to every joined channel.
    void tokenSetzen(const QString& token);
    // Closes the connection and ends every channel (session lost).
    void trennen();
    // Connects at once when channels wait for a connection (the network came back): the
    // pending wait is cut short and the waits start again from the first.
    void jetztVerbinden();

    bool verbunden() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    const std::vector<std::shared_ptr<EchtzeitKanal>>& kanaele() const { return m_kanaele; }
    QUrl adresse() const;

Q_SIGNALS:
    void verbindungGeaendert(bool verbunden);

private:
    void oeffnen();
    void verbunden_();
    void verloren();
    void nachrichtErhalten(const QString& text);
    std::chrono::milliseconds wartezeit(int versuch) const;
    void wiederverbindenAbbrechen();
    void senden(const JSONWert& joinRef, const QString& thema, const QString& ereignis, const JSONWert& nutzlast,
                const QString& ref);
    QString naechsterRef() { return QString::number(++m_ref); }
    void beitreten(const std::shared_ptr<EchtzeitKanal>& kanal);
    void beitrittsAntwort(const std::shared_ptr<EchtzeitKanal>& kanal, const EchtzeitNachricht& nachricht);
    void scheitern(const std::shared_ptr<EchtzeitKanal>& kanal, std::exception_ptr fehler);
    std::shared_ptr<EchtzeitKanal> kanalZu(const QString& thema) const;
    QCoro::Task<void> herzschlagSchleife(Abbruch abbruch);
    QCoro::Task<void> wiederverbinden(std::chrono::milliseconds dauer, Abbruch abbruch);
    QCoro::Task<void> spaeterTrennen(Abbruch abbruch);
    void fristStarten(const std::shared_ptr<EchtzeitKanal>& kanal);
    QCoro::Task<void> beitrittsFrist(std::weak_ptr<EchtzeitKanal> kanal, Abbruch abbruch);
    QCoro::Task<void> erneutBeitreten(std::weak_ptr<EchtzeitKanal> kanal, std::chrono::milliseconds dauer,
                                      Abbruch abbruch);

    ClientTransport& m_transport;
    TraegerQuelle m_traeger;
    EchtzeitEinstellungen m_einstellungen;
    Uhr& m_uhr;
    QWebSocket m_socket;
    std::vector<std::shared_ptr<EchtzeitKanal>> m_kanaele;
    QString m_token;
    qint64 m_ref = 0;
    std::optional<QString> m_offenerHerzschlag;
    int m_versuche = 0;
    bool m_absichtlich = false;
    bool m_wartetAufWiederverbindung = false;
    std::unique_ptr<AbbruchQuelle> m_verbindungsQuelle;  // heartbeat of the current connection
    std::unique_ptr<AbbruchQuelle> m_wiederQuelle;
    std::unique_ptr<AbbruchQuelle> m_trennQuelle;
    AufgabenBereich m_aufgaben{this};  // heartbeat, reconnect, delayed close, join time-outs and rejoins
};
