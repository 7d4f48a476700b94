/*
 * Keeps the listing chats in memory and writes the assistant's side itself. verlauf creates a
 * conversation on first reading, senden appends a question together with its answer, and
 * entscheiden records the user's decision on a stored message. Answers come from antwort, which
 * looks at the mode and the listing's facts, except for one special check result chosen in senden.
 * All instances share one store; its lock may be held while the listings' lock is taken, but not
 * the other way round.
 */
#include "demo/DemoObjektChat.h"

#include "demo/DemoBestand.h"

#include <QLocale>

#include <cmath>

using Pause = DemoBestand::Pause;

namespace {

// The Z is written as a plain letter, so the time must be converted to UTC first: 14:05:07.250 at
// two hours ahead of UTC becomes 12:05:07.250Z.
QString zeit(const QDateTime& d) { return d.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")); }

// Gives every message a new random id. entscheiden finds messages by that id, so a message has to
// be stored once and not built again for each reading.
ChatNachricht neu(QString rolle, std::optional<ChatModus> modus, QString inhalt, std::optional<ChatVorschlag> vorschlag,
                  const QDateTime& am) {
    ChatNachricht n;
    n.id = QUuid::createUuid();
    n.role = std::move(rolle);
    n.content = std::move(inhalt);
    n.mode = modus;
    n.proposedPatch = std::move(vorschlag);
    n.createdAt = zeit(am);
    return n;
}

// The key must be spelled as in the listing's data, because nurFehlende looks the value up by it.
// This holds for the other field builders too.
ChatFehlendesFeld gebaeudeArt() {
    return {QStringLiteral("energyBuildingType"),
            QStringLiteral("must"),
            QStringLiteral("Für die Portale Pflicht."),
            std::nullopt,
            QStringLiteral("enum"),
            QStringList{QStringLiteral("residential"), QStringLiteral("nonResidential")}};
}

ChatFehlendesFeld heizungsJahr() {
    return {QStringLiteral("heatingYear"), QStringLiteral("should"), QStringLiteral("Hilft der Bewertung."),
            QStringLiteral("z. B. 2015"),  QStringLiteral("number"), std::nullopt};
}

ChatFehlendesFeld energie() {
    return {QStringLiteral("energyCertType"),
            QStringLiteral("must"),
            QStringLiteral("Für die Portale Pflicht."),
            std::nullopt,
            QStringLiteral("enum"),
            QStringList{QStringLiteral("demand"), QStringLiteral("consumption")}};
}

// The fields a listing has no value for yet, of those given: what the demo names as missing
// is what the listing lacks, the same facts its answers read.
QList<ChatFehlendesFeld> nurFehlende(QList<ChatFehlendesFeld> felder, const Objekt* objekt) {
    // Without a listing there is nothing to compare with, so every given field counts as missing.
    if (!objekt) return felder;
    // Returning true removes the field, so true means that the listing has a value for it.
    felder.removeIf([&](const ChatFehlendesFeld& f) {
        const std::optional<JSONWert> w = objekt->feldWert(f.field);
        if (!w || w->istNull()) return false;
        // Text is decided here and never reaches the number test; blank text such as two spaces
        // still counts as missing.
        if (const auto t = w->textWert()) return !t->trimmed().isEmpty();
        // Zero, negative and non-finite numbers count as missing, by the same test that
        // frageAntwort uses, so a check and a spoken answer agree about a field.
        if (const auto z = w->alsZahl()) return std::isfinite(*z) && *z > 0;
        // Values that are neither text nor number, such as lists or true and false, count as
        // present whatever they hold.
        return true;
    });
    return felder;
}

}  // namespace

// A static inside the function is created on the first call, and the language makes that start
// safe when several threads arrive at once.
Gesperrt<QHash<QUuid, QList<ChatNachricht>>>& DemoObjektChat::chatSpeicher() {
    static Gesperrt<QHash<QUuid, QList<ChatNachricht>>> s("objektChat");
    return s;
}

// The question is dated one hour back and the answer ten seconds after it. The proposal is still
// undecided, so the user can try entscheiden on it straight away.
QList<ChatNachricht> DemoObjektChat::beispiel(const QDateTime& jetzt, const Objekt* objekt) {
    ChatVorschlag v;
    v.fields =
        JSONWert::lesen(R"({"hasBasement":true,"parkingTypes":["underground"],"parkingPrice":25000})").alsObjekt();
    v.explanations = QHash<QString, QString>{
        {QStringLiteral("parkingPrice"), QStringLiteral("Üblicher Preis für einen Tiefgaragenplatz in dieser Lage.")}};
    v.missingFields = nurFehlende({gebaeudeArt(), heizungsJahr()}, objekt);
    return {
        neu(QStringLiteral("user"), ChatModus::extend,
            QStringLiteral("Der Keller ist 12 m² und trocken, Stellplatz ist Tiefgarage."), std::nullopt,
            jetzt.addSecs(-3600)),
        neu(QStringLiteral("assistant"), ChatModus::extend,
            QStringLiteral(
                "Danke! Ich trage den Keller und den Tiefgaragenplatz ein. Prüf die Werte und übernimm, was passt."),
            v, jetzt.addSecs(-3590))};
}

// Builds one sentence from the facts that exist. With 3 rooms, 82.5 m² and the year 1998 it reads
// "Laut den Angaben hat das Objekt 3 Zimmer auf 82,5 m², Baujahr 1998. Frag gern weiter."
QString DemoObjektChat::frageAntwort(const Objekt* objekt) {
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // Gives the number in German spelling, or nothing if the listing, the field or a positive
    // finite number is missing, so the code below has only present and absent to tell apart.
    auto zahl = [&](const QString& schluessel) -> std::optional<QString> {
        if (!objekt) return std::nullopt;
        const std::optional<JSONWert> w = objekt->feldWert(schluessel);
        const std::optional<double> z = w ? w->alsZahl() : std::nullopt;
        if (!z || !std::isfinite(*z) || *z <= 0) return std::nullopt;
        return deutsch.toString(*z, 'f', QLocale::FloatingPointShortest);
    };
    const auto zimmer = zahl(QStringLiteral("rooms"));
    const auto flaeche = zahl(QStringLiteral("livingArea"));
    // A year has no thousands separator.
    std::optional<QString> baujahr = zahl(QStringLiteral("yearBuilt"));
    // The German locale writes 1998 as "1.998"; removing the dot restores the year.
    if (baujahr) baujahr->remove(u'.');
    const QString weiter = QStringLiteral(" Frag gern weiter.");
    // Leaving here when all three are absent means that a missing year further down implies rooms
    // or living area, so the sentence always has a first half.
    if (!zimmer && !flaeche && !baujahr)
        return QStringLiteral("In den Angaben stehen noch keine Zimmer, keine Wohnfläche und kein Baujahr.") + weiter;
    QString satz = QStringLiteral("Laut den Angaben ");
    if (zimmer && flaeche)
        satz += QStringLiteral("hat das Objekt %1 Zimmer auf %2 m²").arg(*zimmer, *flaeche);
    else if (zimmer)
        satz += QStringLiteral("hat das Objekt %1 Zimmer").arg(*zimmer);
    else if (flaeche)
        satz += QStringLiteral("hat das Objekt %1 m² Wohnfläche").arg(*flaeche);
    // The year continues the sentence after a comma if rooms or area came before. Alone it must
    // bring its own verb: "Laut den Angaben ist das Objekt von 1998."
    if (baujahr)
        satz += zimmer || flaeche ? QStringLiteral(", Baujahr %1.").arg(*baujahr)
                                  : QStringLiteral("ist das Objekt von %1.").arg(*baujahr);
    else
        satz += QStringLiteral(". Ein Baujahr steht noch nicht in den Angaben.");
    return satz + weiter;
}

ChatNachricht DemoObjektChat::antwort(ChatModus modus, const QDateTime& jetzt, const Objekt* objekt) {
    const QString a = QStringLiteral("assistant");
    switch (modus) {
    case ChatModus::ask: return neu(a, modus, frageAntwort(objekt), std::nullopt, jetzt);
    case ChatModus::extend: {
        ChatVorschlag v;
        v.fields = JSONWert::lesen(R"({"flooring":["parquet"],"modernizedIn":2019})").alsObjekt();
        v.explanations =
            QHash<QString, QString>{{QStringLiteral("modernizedIn"), QStringLiteral("Die Küche wurde 2019 erneuert.")}};
        return neu(a, modus, QStringLiteral("Verstanden. Diese Angaben kann ich eintragen:"), v, jetzt);
    }
    case ChatModus::audit: {
        ChatVorschlag v;
        // Four candidates are filtered by what the listing holds; without a listing all four stay.
        v.missingFields = nurFehlende({energie(),
                                       gebaeudeArt(),
                                       heizungsJahr(),
                                       {QStringLiteral("utilityCosts"), QStringLiteral("nice"), std::nullopt,
                                        QStringLiteral("z. B. 250"), QStringLiteral("number"), std::nullopt}},
                                      objekt);
        // The count is taken before the list may be cleared below, and the sentence follows it: a
        // listing with only energyCertType and heatingYear filled leaves two fields, hence "Zwei
        // Dinge fehlen noch".
        const qsizetype n = v.missingFields->size();
        const QString satz = n == 0   ? QStringLiteral("Für die Portale fehlt nichts mehr.")
                             : n == 1 ? QStringLiteral("Eine Angabe fehlt noch für die Portale.")
                             : n == 2 ? QStringLiteral("Zwei Dinge fehlen noch für die Portale.")
                                      : QStringLiteral("%1 Angaben fehlen noch für die Portale.").arg(n);
        // With nothing missing the list is unset rather than empty; the message still carries a
        // proposal, just one without content.
        if (n == 0) v.missingFields = std::nullopt;
        return neu(a, modus, satz, v, jetzt);
    }
    case ChatModus::improve: {
        ChatVorschlag v;
        v.fields = JSONWert::Objekt{
            {QStringLiteral("objectTitle"), JSONWert(QStringLiteral("Helle Dreizimmerwohnung mit Südbalkon"))}};
        return neu(a, modus, QStringLiteral("Hier ein Vorschlag für einen ruhigeren Titel:"), v, jetzt);
    }
    }
    // Reached only if the mode matches none of the cases above; the answer then has no text and no
    // proposal.
    return neu(a, modus, {}, std::nullopt, jetzt);
}

QCoro::Task<QList<ChatNachricht>> DemoObjektChat::verlauf(QUuid objekt, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("verlauf"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    // The listings' lock is taken inside the chat lock here, so code holding the listings must not
    // ask for the chats, or the two could wait for each other for ever.
    co_return chatSpeicher().mit([&](QHash<QUuid, QList<ChatNachricht>>& s) {
        if (const auto it = s.constFind(objekt); it != s.constEnd()) return *it;
        // Only the listing that is first in the store at this moment gets the sample exchange; a
        // copy of it is taken out so that it can be read after its lock is released.
        const std::optional<Objekt> erstes = m_bestand.objekte.mit([&](QList<Objekt>& l) -> std::optional<Objekt> {
            if (!l.isEmpty() && l.first().id() == objekt) return l.first();
            return std::nullopt;
        });
        const QList<ChatNachricht> start = erstes ? beispiel(jetzt, &*erstes) : QList<ChatNachricht>{};
        // An empty conversation is stored too, so a listing that moves to the front later does not
        // suddenly gain the sample. Storing also keeps the message ids the same between readings.
        s.insert(objekt, start);
        return start;
    });
}

QCoro::Task<void> DemoObjektChat::senden(QUuid objekt, ChatModus modus, QString text,
                                         std::optional<ChatAufnahme> aufnahme, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::doppelt, QStringLiteral("senden"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    // The listing is read before the chat store's lock is taken.
    const std::optional<Objekt> objektJetzt = m_bestand.objekte.mit([&](QList<Objekt>& l) -> std::optional<Objekt> {
        for (const Objekt& o : l)
            if (o.id() == objekt) return o;
        return std::nullopt;
    });
    // The pointer leads into the local copy, or is null if the listing no longer exists; antwort
    // copes with both.
    ChatNachricht a = antwort(modus, jetzt, objektJetzt ? &*objektJetzt : nullptr);
    // The rare answer of a check: nothing to change, a proposal without fields.
    if (modus == ChatModus::audit && m_bestand.besonders(QStringLiteral("senden")))
        a = neu(QStringLiteral("assistant"), modus, QStringLiteral("Für die Portale fehlt nichts mehr."),
                ChatVorschlag{}, jetzt);
    // A recording is not transcribed: the fixed `abschrift` stands in for the typed text. The
    // question is dated one second before the answer, so sorting by time keeps the pair in order.
    const ChatNachricht frage =
        neu(QStringLiteral("user"), modus, aufnahme ? abschrift : text, std::nullopt, jetzt.addSecs(-1));
    // Both messages go in under one lock, so no reader sees a question without its answer.
    // operator[] starts the conversation if it was never loaded.
    chatSpeicher().mit([&](QHash<QUuid, QList<ChatNachricht>>& s) { s[objekt] << frage << a; });
}

// Records the decision on the message alone; the listing's own data is not changed here. The
// unnamed parameters have no effect in demo mode.
QCoro::Task<void> DemoObjektChat::entscheiden(QUuid objekt, QUuid nachricht, std::optional<ChatModus>,
                                              ChatEntscheidung entscheidung, JSONWert::Objekt entschieden,
                                              JSONWert::Objekt, QStringList, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("entscheiden"), abbruch);
    const QString am = zeit(m_bestand.jetzt());
    chatSpeicher().mit([&](QHash<QUuid, QList<ChatNachricht>>& s) {
        const auto it = s.find(objekt);
        // An unknown conversation is left out silently, as is an unknown message id below.
        if (it == s.end()) return;
        for (ChatNachricht& n : *it)
            if (n.id == nachricht) {
                n.patchDecision = entscheidung;
                n.patchDecidedAt = am;
                // A rejected proposal gets a decision and a time but no decided fields.
                if (entscheidung != ChatEntscheidung::rejected) n.patchDecidedFields = entschieden;
                return;
            }
    });
}
