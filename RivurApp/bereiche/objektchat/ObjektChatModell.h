#pragma once

#include "katalog/KatalogAssistent.h"
#include "kern/Aufgaben.h"
#include "kern/Platzhalter.h"
#include "model/Objekt.h"
#include "modell/SchluesselListe.h"
#include "objektchat/ObjektChat.h"
#include "services/Rekorder.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class Katalog;
class ObjektChatDaten;
class ObjekteDaten;
class Uhr;

// The conversation by message id; a message whose decision changed changes its row.
class ChatNachrichten : public SchluesselListe<ChatNachricht, int> {
public:
    explicit ChatNachrichten(QObject* eltern = nullptr)
        : SchluesselListe([](const ChatNachricht& n) { return n.id; }, [](const ChatNachricht&) { return 0; }, eltern) {
    }
    QVariant data(const QModelIndex& index, int rolle) const override;
};

// The chat on one listing: the mode, the draft, the conversation (absent until the first load
// answered), the running send, the notice, the failure and success counters, the listing as last
// saved here (`basis`) and the voice recorder. Every message reaches the list only through
// `verlaufLaden`; of overlapping loads only the newest answer counts. Its work runs in its own
// scope, so closing the sheet ends every wait; a listing save already under way runs on in the
// scope it is given and still reports the saved listing.
class ObjektChatModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        ObjektChatDaten& chat;
        ObjekteDaten& objekte;
        const Katalog& katalog;
        Uhr& uhr;
        std::unique_ptr<Tonaufnahme> ton;
        // Takes the saved listing after a take-over (the listing detail).
        std::function<void(const Objekt&)> gespeichert = {};
        // Where a listing save runs (none: the model's own scope).
        AufgabenBereich* aussen = nullptr;
    };

    static constexpr std::chrono::milliseconds rollenNach{60};
    static constexpr double mindestens = 1.0;
    static inline const QString zuKurz = QStringLiteral("Das war zu kurz. Sag ruhig einen ganzen Satz.");
    static inline const QString mime = QStringLiteral("audio/mp4");

    ObjektChatModell(Objekt objekt, Teile teile, QObject* eltern = nullptr);
    ~ObjektChatModell() override;

    const Objekt& objekt() const { return m_objekt; }
    ChatModus modus() const { return m_modus; }
    void setzeModus(ChatModus modus);
    const QString& entwurf() const { return m_entwurf; }
    void setzeEntwurf(const QString& entwurf);
    // False until the first load has answered.
    bool geladen() const { return m_geladen; }
    ChatNachrichten& nachrichten() { return m_nachrichten; }
    const ChatNachrichten& nachrichten() const { return m_nachrichten; }
    bool sendet() const { return m_sendet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    // The sheet's notice, else the recorder's.
    std::optional<QString> hinweis() const;
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int erfolgZaehler() const { return m_erfolgZaehler; }
    const std::optional<Objekt>& basis() const { return m_basis; }
    Rekorder& rekorder() { return *m_rekorder; }
    const Katalog& katalog() const { return m_katalog; }
    const KatalogChat* chat() const;
    // The chat text of a key (the key itself without the catalog's chat block).
    QString text(const QString& key, const PlatzhalterWerte& werte = {}) const;
    // The catalog's entry of the selected mode.
    std::optional<KatalogChat::Modus> modusEintrag() const;
    // A segment's label: the catalog's title, else the raw value.
    QString modusTitel(ChatModus modus) const;
    QString platzhalter() const;
    bool leer() const;

    // What the sheet does once shown: the load, then with `mitAufnahme` mode extend and the
    // recorder switched (also after a failed load).
    void oeffnen(bool mitAufnahme);

    QCoro::Task<void> verlaufLaden(Abbruch abbruch);
    // Without `text` the draft is sent. Nothing while a send runs or with nothing to send.
    QCoro::Task<void> senden(std::optional<QString> text, std::optional<ChatAufnahme> aufnahme, Abbruch abbruch);
    QCoro::Task<void> pruefen(Abbruch abbruch);
    QString fehlertext(const RivurFehler& fehler) const;
    // True exactly when the listing was saved.
    QCoro::Task<bool> uebernehmen(ChatNachricht nachricht, JSONWert::Objekt felder, Abbruch abbruch);
    QCoro::Task<void> verwerfen(ChatNachricht nachricht, Abbruch abbruch);
    // Starts a recording, or ends the running one and sends it.
    QCoro::Task<void> aufnahmeUmschalten(Abbruch abbruch);

    // The same started in the model's scope (the buttons and Ctrl+Return).
    void sendenStarten();
    void pruefenStarten();
    void umschaltenStarten();
    // The cross of the recording bar: nothing kept, nothing sent.
    void aufnahmeVerwerfen();
    // `fertig` gets the result while the model lives.
    void uebernehmenStarten(const ChatNachricht& nachricht, JSONWert::Objekt felder, std::function<void(bool)> fertig);
    void verwerfenStarten(const ChatNachricht& nachricht, std::function<void()> fertig);

signals:
    void modusGeaendert();
    void entwurfGeaendert();
    void geladenGeaendert();
    void sendetGeaendert();
    void meldungGeaendert();
    void fehlerZaehlerGeaendert();
    void erfolgZaehlerGeaendert();
    void rekorderGeaendert();
    // The text field gives up the keyboard focus (a recording starts from the microphone).
    void fokusAbgeben();
    // Scroll the conversation to its end (60 ms after the message count or the send changed).
    void nachUntenGewuenscht();

private:
    void setzeSendet(bool sendet);
    void setzeMeldung(std::optional<QString> meldung);
    void fehlerZaehlen();
    void nachrichtenSetzen(const QList<ChatNachricht>& liste);
    void rollenAnstossen();
    QCoro::Task<void> umschalten(Abbruch abbruch);

    Objekt m_objekt;
    ObjektChatDaten& m_chat;
    ObjekteDaten& m_objekte;
    const Katalog& m_katalog;
    Uhr& m_uhr;
    std::function<void(const Objekt&)> m_gespeichert;
    AufgabenBereich* m_aussen;
    ChatModus m_modus = ChatModus::ask;
    QString m_entwurf;
    bool m_geladen = false;
    ChatNachrichten m_nachrichten;
    bool m_sendet = false;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    int m_erfolgZaehler = 0;
    std::optional<Objekt> m_basis;
    std::unique_ptr<Rekorder> m_rekorder;
    quint64 m_generation = 0;
    AufgabenBereich m_aufgaben{this};
};
