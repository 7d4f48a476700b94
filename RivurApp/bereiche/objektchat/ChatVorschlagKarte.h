#pragma once

#include "katalog/KatalogObjekt.h"
#include "objektchat/ObjektChat.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class ChatSaeule;
class Katalog;
class RivurKnopf;
class Uhr;

// The proposal under an answer: its decision line, the proposed fields to tick, the take-over
// and discard buttons, the missing fields with their inputs, or the no-change line; a discarded
// proposal is one line. The card calls no data source: it hands the chosen values to
// `uebernehmen` and waits for its answer. Its own state (ticks, entries, a running action) stays
// while a reload brings the message anew (`setzeNachricht`).
class ChatVorschlagKarte : public QWidget {
    Q_OBJECT
public:
    // The values to take over; `fertig` gets whether the listing was saved.
    using Uebernehmen = std::function<void(JSONWert::Objekt felder, std::function<void(bool)> fertig)>;
    using Verwerfen = std::function<void(std::function<void()> fertig)>;
    using Feld = KatalogObjektAbschnitt::Feld;

    ChatVorschlagKarte(ChatNachricht nachricht, const Katalog& katalog, Uebernehmen uebernehmen, Verwerfen verwerfen,
                       Uhr& uhr, QWidget* eltern = nullptr);

    void setzeNachricht(const ChatNachricht& nachricht);
    // The sheet sends: the card is disabled.
    void setzeLaeuft(bool laeuft);
    bool arbeitet() const { return m_arbeitet; }
    const QSet<QString>& gewaehlt() const { return m_gewaehlt; }
    // Ticked keys not decided before, sorted.
    QStringList auswahl() const;
    QString uebernehmenText() const;

    // The catalog field of a proposal key ("price_amount" as "purchasePrice", aliases applied).
    static std::optional<Feld> katalogFeld(const QString& key, const Katalog& katalog);
    static QString beschriftung(const QString& key, const Katalog& katalog);
    // The proposed fields by label, in plain character order.
    static QList<std::pair<QString, JSONWert>> sortierteFelder(const ChatVorschlag& vorschlag, const Katalog& katalog);
    static QString wertText(const QString& key, const JSONWert& wert, const Katalog& katalog);
    // " · " and the decision's date, or nothing when it is absent or unreadable.
    static QString datumZusatz(const std::optional<QString>& entschiedenAm);
    // A missing field's entry as a value: a "number" read with German separators in the C
    // locale, anything else the trimmed text; nothing for an empty or unreadable entry.
    static std::optional<JSONWert> eingabeWert(const ChatFehlendesFeld& feld, const QString& roh);
    static QString optionsText(const QString& key, const QString& option, const Katalog& katalog);

private:
    void bauen();
    void feldListeBauen(ChatSaeule* l, QWidget* eltern);
    void fehltBauen(ChatSaeule* l, QWidget* eltern);
    // Symbols are replaced with a fade on a tick, at once on a reload.
    void knopfZeigen(bool blenden = true);
    // A reload that keeps the card's blocks changes its rows in place (true), else nothing.
    bool anOrtAendern(const ChatNachricht& neu);
    // The decision line at the top of the card, made, renewed or removed.
    void entscheidungZeigen();
    void aktivZeigen();
    bool entschieden(const QString& key) const;
    QString text(const QString& key, const QHash<QString, QString>& werte = {}) const;
    void umschalten(const QString& key);
    void fehltUebernehmen(const ChatFehlendesFeld& feld);

    ChatNachricht m_nachricht;
    const Katalog& m_katalog;
    Uebernehmen m_uebernehmen;
    Verwerfen m_verwerfen;
    Uhr* m_uhr;
    QSet<QString> m_gewaehlt;
    QHash<QString, QString> m_werte;
    bool m_arbeitet = false;
    bool m_laeuft = false;
    ChatSaeule* m_aussen = nullptr;
    QPointer<QWidget> m_inhalt;
    QPointer<ChatSaeule> m_tafelLayout;
    QPointer<QWidget> m_entscheidung;
    QPointer<RivurKnopf> m_uebernehmenKnopf;
    QHash<QString, QWidget*> m_zeilen;
    QHash<QString, RivurKnopf*> m_pruefKnopf;
};
