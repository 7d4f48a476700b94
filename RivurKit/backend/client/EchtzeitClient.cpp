#include "backend/client/EchtzeitClient.h"

#include "backend/client/ClientFehler.h"
#include "kern/MitAbbruch.h"
#include "kern/json/JSONKit.h"

#include <QNetworkRequest>

Strom<EchtzeitAenderung> EchtzeitKanal::aenderungen(EchtzeitFilter filter) {
    auto [strom, sender] = Strom<EchtzeitAenderung>::paar();
    m_bindungen.push_back(Bindung{std::move(filter), std::nullopt, sender});
    return std::move(strom);
}

void EchtzeitKanal::beenden(std::exception_ptr fehler) {
    for (Bindung& b : m_bindungen) {
        if (fehler)
            b.sender.scheitern(fehler);
        else
            b.sender.schliessen();
    }
}

EchtzeitClient::EchtzeitClient(ClientTransport& transport, TraegerQuelle traeger, EchtzeitEinstellungen einstellungen,
                               Uhr& uhr)
    : m_transport(transport), m_traeger(std::move(traeger)), m_einstellungen(std::move(einstellungen)), m_uhr(uhr) {
    m_socket.setMaxAllowedIncomingMessageSize(m_einstellungen.hoechsteNachricht);
    connect(&m_socket, &QWebSocket::connected, this, [this] { verbunden_(); });
    connect(&m_socket, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
        if (s == QAbstractSocket::UnconnectedState) verloren();
    });
    connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& t) { nachrichtErhalten(t); });
}

EchtzeitClient::~EchtzeitClient() {
    QObject::disconnect(&m_socket, nullptr, this, nullptr);
    m_aufgaben.abbrechen();
    for (const auto& k : m_kanaele) {
        k->m_frist.abbrechen();
        if (k->m_beitritt) k->m_beitritt->scheitern(std::make_exception_ptr(Abgebrochen{}));
        k->beenden(nullptr);
    }
    m_socket.abort();
}

QUrl EchtzeitClient::adresse() const {
    const QByteArray query = "apikey=" + prozentKodiert(m_transport.schluessel()) + "&vsn=2.0.0";
    QUrl u = m_transport.url(QStringLiteral("/realtime/v1/websocket"), query);
    u.setScheme(u.scheme() == u"https" ? QStringLiteral("wss") : QStringLiteral("ws"));
    return u;
}

std::shared_ptr<EchtzeitKanal> EchtzeitClient::kanal(const QString& name) {
    auto k = std::shared_ptr<EchtzeitKanal>(new EchtzeitKanal(name));
    m_kanaele.push_back(k);
    if (m_trennQuelle) m_trennQuelle->abbrechen();
    return k;
}

void EchtzeitClient::oeffnen() {
    m_absichtlich = false;
    const QUrl ziel = adresse();
    // wss for an https project; ws only for 127.0.0.1 and localhost.
    if (!ClientTransport::adresseErlaubt(m_transport.adresse()) || !ClientTransport::adresseErlaubt(ziel)) {
        const auto fehler = std::make_exception_ptr(TransportFehler(
            QNetworkReply::ProtocolUnknownError, QStringLiteral("Die Serveradresse ist nicht erlaubt (nur https).")));
        for (const auto& k : std::vector(m_kanaele)) scheitern(k, fehler);
        return;
    }
    try {
        m_transport.tlsPruefen(ziel);
    } catch (const TransportFehler&) {
        // No retry can help: every waiting channel hears it.
        const auto fehler = std::current_exception();
        for (const auto& k : std::vector(m_kanaele))
            if (k->m_zustand == EchtzeitKanal::Zustand::beitretend) scheitern(k, fehler);
        return;
    }
    QNetworkRequest r(ziel);
    for (const auto& [k, w] : m_transport.globaleKoepfe()) r.setRawHeader(k, w);
    m_socket.open(r);
}

void EchtzeitClient::verbunden_() {
    m_versuche = 0;
    m_offenerHerzschlag.reset();
    m_verbindungsQuelle = std::make_unique<AbbruchQuelle>();
    m_aufgaben.starten(m_verbindungsQuelle->abbruch(), [this](Abbruch abbruch) { return herzschlagSchleife(abbruch); });
    for (const auto& k : m_kanaele)
        if (k->m_zustand == EchtzeitKanal::Zustand::beitretend || k->m_zustand == EchtzeitKanal::Zustand::beigetreten)
            beitreten(k);
    Q_EMIT verbindungGeaendert(true);
}

void EchtzeitClient::verloren() {
    const bool warVerbunden = m_verbindungsQuelle != nullptr;
    if (m_verbindungsQuelle) {
        m_verbindungsQuelle->abbrechen();
        m_verbindungsQuelle.reset();
    }
    m_offenerHerzschlag.reset();
    bool offen = false;
    for (const auto& k : m_kanaele) {
        if (k->m_zustand == EchtzeitKanal::Zustand::beigetreten) k->m_zustand = EchtzeitKanal::Zustand::beitretend;
        if (k->m_zustand != EchtzeitKanal::Zustand::beitretend) continue;
        offen = true;
        // The join starts again with the next connection.
        k->m_frist.abbrechen();
        k->m_versuche = 0;
    }
    if (warVerbunden) Q_EMIT verbindungGeaendert(false);
    if (m_absichtlich || !offen || m_wartetAufWiederverbindung) return;
    m_wartetAufWiederverbindung = true;
    m_wiederQuelle = std::make_unique<AbbruchQuelle>();
    m_aufgaben.starten(m_wiederQuelle->abbruch(), [this, dauer = wartezeit(m_versuche++)](Abbruch abbruch) {
        return wiederverbinden(dauer, abbruch);
    });
}

std::chrono::milliseconds EchtzeitClient::wartezeit(int versuch) const {
    const auto& w = m_einstellungen.wartezeiten;
    if (w.empty()) return std::chrono::seconds(1);
    return w[static_cast<size_t>(std::clamp(versuch, 0, static_cast<int>(w.size()) - 1))];
}

// The tasks below run in m_aufgaben: each wait throws Abgebrochen once its own source or the
// client's scope is cancelled, so none of them resumes into a client that is gone. Whoever
// cancels a wait has taken over its state.

QCoro::Task<void> EchtzeitClient::wiederverbinden(std::chrono::milliseconds dauer, Abbruch abbruch) {
    co_await m_uhr.warten(dauer, abbruch);
    m_wartetAufWiederverbindung = false;
    if (!m_absichtlich && !m_kanaele.empty()) oeffnen();
}

void EchtzeitClient::jetztVerbinden() {
    if (m_socket.state() != QAbstractSocket::UnconnectedState) return;
    const bool offen = std::any_of(m_kanaele.begin(), m_kanaele.end(),
                                   [](const auto& k) { return k->m_zustand == EchtzeitKanal::Zustand::beitretend; });
    if (!offen) return;
    wiederverbindenAbbrechen();
    m_versuche = 0;
    oeffnen();
}

QCoro::Task<void> EchtzeitClient::herzschlagSchleife(Abbruch abbruch) {
    for (;;) {
        co_await m_uhr.warten(m_einstellungen.herzschlag, abbruch);
        if (m_offenerHerzschlag) {
            // The last heartbeat went unanswered: the connection is dead.
            m_offenerHerzschlag.reset();
            m_socket.abort();
            co_return;
        }
        const QString ref = naechsterRef();
        m_offenerHerzschlag = ref;
        senden(JSONWert(), QStringLiteral("phoenix"), QStringLiteral("heartbeat"), JSONWert(JSONWert::Objekt{}), ref);
    }
}

QCoro::Task<void> EchtzeitClient::spaeterTrennen(Abbruch abbruch) {
    co_await m_uhr.warten(m_einstellungen.trennenNachLetztemKanal, abbruch);
    if (!m_kanaele.empty()) co_return;
    m_absichtlich = true;
    wiederverbindenAbbrechen();
    m_socket.close();
}

void EchtzeitClient::fristStarten(const std::shared_ptr<EchtzeitKanal>& kanal) {
    kanal->m_frist.abbrechen();
    kanal->m_frist = AbbruchQuelle();
    m_aufgaben.starten(kanal->m_frist.abbruch(), [this, schwach = std::weak_ptr<EchtzeitKanal>(kanal)](Abbruch ab) {
        return beitrittsFrist(schwach, ab);
    });
}

QCoro::Task<void> EchtzeitClient::beitrittsFrist(std::weak_ptr<EchtzeitKanal> kanal, Abbruch abbruch) {
    co_await m_uhr.warten(m_einstellungen.beitrittsFrist, abbruch);
    int versuch = 0;
    {
        auto k = kanal.lock();
        if (!k || k->m_zustand != EchtzeitKanal::Zustand::beitretend) co_return;
        versuch = k->m_versuche++;
    }
    // No answer in time: ask again after the next wait, as after a lost connection.
    co_await erneutBeitreten(std::move(kanal), wartezeit(versuch), std::move(abbruch));
}

QCoro::Task<void> EchtzeitClient::erneutBeitreten(std::weak_ptr<EchtzeitKanal> kanal, std::chrono::milliseconds dauer,
                                                  Abbruch abbruch) {
    co_await m_uhr.warten(dauer, abbruch);
    if (!verbunden()) co_return;
    auto k = kanal.lock();
    if (k && k->m_zustand == EchtzeitKanal::Zustand::beitretend) beitreten(k);
}

void EchtzeitClient::senden(const JSONWert& joinRef, const QString& thema, const QString& ereignis,
                            const JSONWert& nutzlast, const QString& ref) {
    const JSONWert rahmen(JSONWert::Liste{joinRef, JSONWert(ref), JSONWert(thema), JSONWert(ereignis), nutzlast});
    m_socket.sendTextMessage(QString::fromUtf8(rahmen.alsJSON()));
}

void EchtzeitClient::beitreten(const std::shared_ptr<EchtzeitKanal>& kanal) {
    JSONWert::Liste aenderungen;
    for (const auto& b : kanal->m_bindungen) {
        JSONWert::Objekt o{{QStringLiteral("event"), b.filter.ereignis},
                           {QStringLiteral("schema"), b.filter.schema},
                           {QStringLiteral("table"), b.filter.tabelle}};
        if (!b.filter.filter.isEmpty()) o.setzen(QStringLiteral("filter"), b.filter.filter);
        aenderungen.append(o);
    }
    const JSONWert::Objekt konfig{
        {QStringLiteral("broadcast"),
         JSONWert::Objekt{{QStringLiteral("ack"), false}, {QStringLiteral("self"), false}}},
        {QStringLiteral("presence"),
         JSONWert::Objekt{{QStringLiteral("key"), QString()}, {QStringLiteral("enabled"), false}}},
        {QStringLiteral("postgres_changes"), aenderungen},
        {QStringLiteral("private"), false},
    };
    const JSONWert::Objekt nutzlast{{QStringLiteral("config"), konfig}, {QStringLiteral("access_token"), m_token}};
    // A new join ref: frames of the earlier join are dropped from now on.
    kanal->m_beitrittsRef = naechsterRef();
    senden(kanal->m_beitrittsRef, kanal->thema(), QStringLiteral("phx_join"), nutzlast, kanal->m_beitrittsRef);
    fristStarten(kanal);
}

void EchtzeitClient::scheitern(const std::shared_ptr<EchtzeitKanal>& kanal, std::exception_ptr fehler) {
    kanal->m_zustand = EchtzeitKanal::Zustand::gescheitert;
    kanal->m_frist.abbrechen();
    if (kanal->m_beitritt) kanal->m_beitritt->scheitern(fehler);
    kanal->beenden(fehler);
}

void EchtzeitClient::beitrittsAntwort(const std::shared_ptr<EchtzeitKanal>& kanal, const EchtzeitNachricht& n) {
    if (n.status != u"ok") {
        const QString grund = n.antwort.wert(QStringLiteral("reason"))
                                  .value_or(JSONWert())
                                  .textWert()
                                  .value_or(QStringLiteral("Beitritt abgelehnt"));
        scheitern(kanal, std::make_exception_ptr(EchtzeitFehler(grund)));
        return;
    }
    for (size_t i = 0; i < kanal->m_bindungen.size(); ++i) {
        auto& b = kanal->m_bindungen[i];
        const auto s =
            static_cast<qsizetype>(i) < n.abos.size() ? n.abos.at(static_cast<qsizetype>(i)) : EchtzeitNachricht::Abo{};
        if (s.ereignis != b.filter.ereignis || s.schema != b.filter.schema || s.tabelle != b.filter.tabelle ||
            s.filter != b.filter.filter) {
            scheitern(kanal, std::make_exception_ptr(EchtzeitFehler(
                                 QStringLiteral("Die Abonnements des Servers passen nicht zum Kanal."))));
            return;
        }
        b.serverId = s.id;
    }
    kanal->m_zustand = EchtzeitKanal::Zustand::beigetreten;
    kanal->m_versuche = 0;
    kanal->m_frist.abbrechen();
    if (kanal->m_beitritt) kanal->m_beitritt->erfuellen(true);
}

std::shared_ptr<EchtzeitKanal> EchtzeitClient::kanalZu(const QString& thema) const {
    for (const auto& k : m_kanaele)
        if (k->thema() == thema) return k;
    return nullptr;
}

namespace {

QString textOderLeer(const JSONWert& w) { return w.textWert().value_or(QString()); }

// A ref: text, or null for none.
std::optional<QString> refLesen(const JSONWert& w) {
    if (w.istNull()) return QString();
    return w.textWert();
}

}  // namespace

std::optional<EchtzeitNachricht> EchtzeitNachricht::lesen(const QString& text) {
    JSONWert::Liste rahmen;
    try {
        const auto l = JSONWert::lesen(text.toUtf8()).listenWert();
        if (!l || l->size() != 5) return std::nullopt;
        rahmen = *l;
    } catch (const Dekodierfehler&) {
        return std::nullopt;
    }
    EchtzeitNachricht n;
    const auto joinRef = refLesen(rahmen.at(0));
    const auto ref = refLesen(rahmen.at(1));
    const auto thema = rahmen.at(2).textWert();
    const auto ereignis = rahmen.at(3).textWert();
    if (!joinRef || !ref || !thema || !ereignis || !rahmen.at(4).objektWert()) return std::nullopt;
    n.joinRef = *joinRef;
    n.ref = *ref;
    n.thema = *thema;
    n.ereignis = *ereignis;
    n.nutzlast = rahmen.at(4);
    if (n.ereignis == u"phx_reply") {
        n.status = textOderLeer(n.nutzlast.wert(QStringLiteral("status")).value_or(JSONWert()));
        n.antwort = n.nutzlast.wert(QStringLiteral("response")).value_or(JSONWert());
        const JSONWert abos = n.antwort.wert(QStringLiteral("postgres_changes")).value_or(JSONWert());
        for (const JSONWert& a : abos.listenWert().value_or(JSONWert::Liste{})) {
            Abo abo{textOderLeer(a.wert(QStringLiteral("event")).value_or(JSONWert())),
                    textOderLeer(a.wert(QStringLiteral("schema")).value_or(JSONWert())),
                    textOderLeer(a.wert(QStringLiteral("table")).value_or(JSONWert())),
                    textOderLeer(a.wert(QStringLiteral("filter")).value_or(JSONWert())), std::nullopt};
            if (const auto id = a.wert(QStringLiteral("id")); id && !id->istNull()) {
                abo.id = ganzeZahl(*id);
                if (!abo.id) return std::nullopt;  // an id that no subscription can have
            }
            n.abos.append(abo);
        }
    } else if (n.ereignis == u"postgres_changes") {
        const auto ids = n.nutzlast.wert(QStringLiteral("ids")).value_or(JSONWert()).listenWert();
        if (!ids) return std::nullopt;
        for (const JSONWert& id : *ids) {
            const auto g = ganzeZahl(id);
            if (!g) return std::nullopt;
            n.ids.append(*g);
        }
        if (!n.nutzlast.wert(QStringLiteral("data")).value_or(JSONWert()).objektWert()) return std::nullopt;
    }
    return n;
}

void EchtzeitClient::nachrichtErhalten(const QString& text) {
    const auto gelesen = EchtzeitNachricht::lesen(text);
    if (!gelesen) return;  // a frame that does not fit is ignored
    const EchtzeitNachricht& n = *gelesen;

    if (n.thema == u"phoenix") {
        if (n.ereignis == u"phx_reply" && m_offenerHerzschlag && n.ref == *m_offenerHerzschlag)
            m_offenerHerzschlag.reset();
        return;
    }
    const auto kanal = kanalZu(n.thema);
    if (!kanal) return;
    // A frame of an earlier join of this channel (before a rejoin) is outdated.
    if (!n.joinRef.isEmpty() && n.joinRef != kanal->m_beitrittsRef) return;
    if (n.ereignis == u"phx_reply") {
        if (n.ref == kanal->m_beitrittsRef && kanal->m_zustand == EchtzeitKanal::Zustand::beitretend)
            beitrittsAntwort(kanal, n);
    } else if (n.ereignis == u"postgres_changes") {
        const JSONWert daten = n.nutzlast.wert(QStringLiteral("data")).value_or(JSONWert());
        EchtzeitAenderung a{textOderLeer(daten.wert(QStringLiteral("type")).value_or(JSONWert())),
                            textOderLeer(daten.wert(QStringLiteral("schema")).value_or(JSONWert())),
                            textOderLeer(daten.wert(QStringLiteral("table")).value_or(JSONWert())), daten};
        for (auto& b : kanal->m_bindungen) {
            const bool passt = b.serverId && n.ids.contains(*b.serverId);
            if (!passt || (b.filter.ereignis != u"*" && b.filter.ereignis != a.typ)) continue;
            const auto ungelesen = static_cast<qsizetype>(b.sender.ausstehend());
            if (b.zusammengefasst && ungelesen > 0) continue;  // the pending reload covers it
            b.zusammengefasst = false;
            if (ungelesen >= m_einstellungen.hoechsteUngelesene) {
                EchtzeitAenderung neu{{}, a.schema, a.tabelle, JSONWert(), true};
                b.sender.sendenNeuester(std::move(neu));
                b.zusammengefasst = true;
                continue;
            }
            b.sender.senden(a);
        }
    } else if (n.ereignis == u"system") {
        if (textOderLeer(n.nutzlast.wert(QStringLiteral("status")).value_or(JSONWert())) == u"error")
            scheitern(kanal, std::make_exception_ptr(EchtzeitFehler(
                                 textOderLeer(n.nutzlast.wert(QStringLiteral("message")).value_or(JSONWert())))));
    } else if (n.ereignis == u"phx_close") {
        if (n.joinRef == kanal->m_beitrittsRef) {
            kanal->m_zustand = EchtzeitKanal::Zustand::geschlossen;
            kanal->m_frist.abbrechen();
            kanal->beenden(nullptr);
        }
    } else if (n.ereignis == u"phx_error") {
        if (n.joinRef == kanal->m_beitrittsRef && kanal->m_zustand == EchtzeitKanal::Zustand::beigetreten) {
            // The server lost the channel: join again on this connection after the next wait.
            kanal->m_zustand = EchtzeitKanal::Zustand::beitretend;
            kanal->m_frist.abbrechen();
            kanal->m_frist = AbbruchQuelle();
            m_aufgaben.starten(kanal->m_frist.abbruch(), [this, schwach = std::weak_ptr<EchtzeitKanal>(kanal),
                                                          dauer = wartezeit(kanal->m_versuche++)](Abbruch ab) {
                return erneutBeitreten(schwach, dauer, ab);
            });
        }
    }
}

QCoro::Task<void> EchtzeitClient::abonnieren(std::shared_ptr<EchtzeitKanal> kanal, Abbruch abbruch) {
    // The token source may not know the client: its wait also ends when the client is gone.
    const VerbundenerAbbruch auchClient(abbruch, m_aufgaben.abbruch());
    const QString token = co_await mitAbbruch(m_traeger(abbruch), auchClient.abbruch());
    if (token != m_token) tokenSetzen(token);
    if (m_trennQuelle) m_trennQuelle->abbrechen();
    if (std::find(m_kanaele.begin(), m_kanaele.end(), kanal) == m_kanaele.end()) m_kanaele.push_back(kanal);
    kanal->m_zustand = EchtzeitKanal::Zustand::beitretend;
    Versprechen<bool> beitritt;
    kanal->m_beitritt = beitritt;
    kanal->m_versuche = 0;
    if (verbunden()) {
        beitreten(kanal);
    } else if (m_socket.state() == QAbstractSocket::UnconnectedState && !m_wartetAufWiederverbindung) {
        m_versuche = 0;
        oeffnen();
    }
    co_await beitritt.warten(abbruch);
}

void EchtzeitClient::entfernen(const std::shared_ptr<EchtzeitKanal>& kanal) {
    auto it = std::find(m_kanaele.begin(), m_kanaele.end(), kanal);
    if (it == m_kanaele.end()) return;
    if (verbunden() && (kanal->m_zustand == EchtzeitKanal::Zustand::beigetreten ||
                        kanal->m_zustand == EchtzeitKanal::Zustand::beitretend))
        senden(kanal->m_beitrittsRef, kanal->thema(), QStringLiteral("phx_leave"), JSONWert(JSONWert::Objekt{}),
               naechsterRef());
    m_kanaele.erase(it);
    kanal->m_zustand = EchtzeitKanal::Zustand::geschlossen;
    kanal->m_frist.abbrechen();
    if (kanal->m_beitritt) kanal->m_beitritt->scheitern(std::make_exception_ptr(Abgebrochen{}));
    kanal->beenden(nullptr);
    if (m_kanaele.empty()) {
        m_trennQuelle = std::make_unique<AbbruchQuelle>();
        m_aufgaben.starten(m_trennQuelle->abbruch(), [this](Abbruch abbruch) { return spaeterTrennen(abbruch); });
    }
}

void EchtzeitClient::tokenSetzen(const QString& token) {
    if (token == m_token) return;
    m_token = token;
    if (!verbunden()) return;
    for (const auto& k : m_kanaele)
        if (k->m_zustand == EchtzeitKanal::Zustand::beigetreten)
            senden(k->m_beitrittsRef, k->thema(), QStringLiteral("access_token"),
                   JSONWert(JSONWert::Objekt{{QStringLiteral("access_token"), token}}), naechsterRef());
}

void EchtzeitClient::trennen() {
    m_absichtlich = true;
    wiederverbindenAbbrechen();
    if (m_trennQuelle) m_trennQuelle->abbrechen();
    for (const auto& k : std::exchange(m_kanaele, {})) {
        k->m_zustand = EchtzeitKanal::Zustand::geschlossen;
        k->m_frist.abbrechen();
        if (k->m_beitritt) k->m_beitritt->scheitern(std::make_exception_ptr(KeineSitzungFehler()));
        k->beenden(nullptr);
    }
    m_socket.close();
}

void EchtzeitClient::wiederverbindenAbbrechen() {
    if (m_wiederQuelle) m_wiederQuelle->abbrechen();
    m_wartetAufWiederverbindung = false;
}
