/*
 * Reads chat messages and the listing changes proposed in them from JSON, writes proposals back,
 * and decides which chosen values may enter the listing. ChatNachricht::lesen insists on id and
 * role and hands the proposal to the lenient aus readers, so a malformed proposal does not cost
 * the whole message. In ChatRegeln, uebernahme translates chosen proposal keys into listing keys,
 * entscheidung classifies the outcome and wertText renders a value as German text. No state is
 * kept between calls.
 */
#include "objektchat/ObjektChat.h"

#include "katalog/Katalog.h"
#include "kern/Text.h"
#include "kern/json/Dekodierfehler.h"
#include "kern/json/JSONKit.h"

#include <QRegularExpression>
#include <QSet>

#include <charconv>
#include <cmath>

QList<ChatModus> alleChatModi() { return {ChatModus::ask, ChatModus::extend, ChatModus::audit, ChatModus::improve}; }

QString rohwert(ChatModus m) {
    switch (m) {
    case ChatModus::ask: return QStringLiteral("ask");
    case ChatModus::extend: return QStringLiteral("extend");
    case ChatModus::audit: return QStringLiteral("audit");
    case ChatModus::improve: return QStringLiteral("improve");
    }
    return {};
}

// Compares exactly, so "Ask" gives nothing. A mode missing from alleChatModi would be written by
// rohwert but never read back here.
std::optional<ChatModus> chatModusAus(const QString& text) {
    for (const ChatModus m : alleChatModi())
        if (rohwert(m) == text) return m;
    return std::nullopt;
}

QString rohwert(ChatEntscheidung e) {
    switch (e) {
    case ChatEntscheidung::pending: return QStringLiteral("pending");
    case ChatEntscheidung::applied: return QStringLiteral("applied");
    case ChatEntscheidung::rejected: return QStringLiteral("rejected");
    case ChatEntscheidung::partial: return QStringLiteral("partial");
    }
    return {};
}

ChatEntscheidung chatEntscheidungAus(const std::optional<QString>& text) {
    // "pending" needs no place in this list because the fallback below returns it, also for an
    // absent text.
    for (const ChatEntscheidung e : {ChatEntscheidung::applied, ChatEntscheidung::rejected, ChatEntscheidung::partial})
        if (text == rohwert(e)) return e;
    return ChatEntscheidung::pending;
}

ChatFehlendesFeld ChatFehlendesFeld::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    ChatFehlendesFeld f;
    f.field = l.text(QStringLiteral("field"));
    f.severity = l.text(QStringLiteral("severity"));
    f.hint = l.optText(QStringLiteral("hint"));
    f.suggestion = l.optText(QStringLiteral("suggestion"));
    f.inputType = l.optText(QStringLiteral("inputType"));
    f.options = l.optTexte(QStringLiteral("options"));
    return f;
}

std::optional<ChatFehlendesFeld> ChatFehlendesFeld::aus(const JSONWert& wert) {
    const auto o = wert.objektWert();
    if (!o || o->schluessel().isEmpty()) return std::nullopt;
    const auto text = [&](const char* k) -> std::optional<QString> {
        const auto w = o->wert(QLatin1StringView(k));
        return w ? w->textWert() : std::nullopt;
    };
    ChatFehlendesFeld f;
    const auto feld = text("field");
    if (!feld || feld->isEmpty()) return std::nullopt;
    f.field = *feld;
    // Only an absent or non-text severity becomes "nice"; an empty or unknown text is kept as it
    // came.
    f.severity = text("severity").value_or(QStringLiteral("nice"));
    f.hint = text("hint");
    f.suggestion = text("suggestion");
    f.inputType = text("inputType");
    if (const auto w = o->wert(QLatin1StringView("options"))) {
        if (const auto liste = w->listenWert()) {
            // Entries that are not texts are skipped, so ["a", 3, "b"] gives "a" and "b". A list
            // without texts gives an empty list, which is still different from absent options.
            QStringList l;
            for (const JSONWert& e : *liste)
                if (const auto t = e.textWert()) l << *t;
            f.options = l;
        }
    }
    return f;
}

JSONWert ChatFehlendesFeld::json() const {
    JSONSchreiber s;
    s.setzen(u"field", field).setzen(u"severity", severity).optional(u"hint", hint).optional(u"suggestion", suggestion);
    s.optional(u"inputType", inputType).optional(u"options", options);
    return s.wert();
}

std::optional<ChatVorschlag> ChatVorschlag::aus(const JSONWert& wert) {
    const auto o = wert.objektWert();
    if (!o) return std::nullopt;
    ChatVorschlag v;
    if (const auto f = o->wert(QLatin1StringView("fields")))
        if (const auto fo = f->objektWert()) v.fields = *fo;
    if (const auto e = o->wert(QLatin1StringView("explanations")))
        if (const auto eo = e->objektWert()) {
            QHash<QString, QString> karte;
            // Explanations are taken all or not at all: {"a": "x", "b": 1} leaves them absent,
            // because of the number under "b".
            bool alleTexte = true;
            for (const auto& [k, w] : *eo) {
                const auto t = w.textWert();
                if (!t) {
                    alleTexte = false;
                    break;
                }
                karte.insert(k, *t);
            }
            if (alleTexte) v.explanations = karte;
        }
    QList<ChatFehlendesFeld> fehlend;
    if (const auto m = o->wert(QLatin1StringView("missingFields")))
        if (const auto ml = m->listenWert())
            for (const JSONWert& e : *ml)
                if (auto f = ChatFehlendesFeld::aus(e)) fehlend << *f;
    // Set even when the key was absent, so a proposal read here and written by json() carries
    // "missingFields", if only as an empty list.
    v.missingFields = fehlend;
    return v;
}

JSONWert ChatVorschlag::json() const {
    // "fields" is written even when empty, unlike the two optional parts below.
    JSONWert::Objekt o{{QStringLiteral("fields"), JSONWert(fields)}};
    if (explanations) {
        JSONWert::Objekt e;
        for (auto it = explanations->cbegin(); it != explanations->cend(); ++it)
            e.setzen(it.key(), JSONWert(it.value()));
        o.setzen(QStringLiteral("explanations"), JSONWert(e));
    }
    if (missingFields) {
        JSONWert::Liste l;
        for (const ChatFehlendesFeld& f : *missingFields) l.append(f.json());
        o.setzen(QStringLiteral("missingFields"), JSONWert(l));
    }
    return JSONWert(o);
}

ChatNachricht ChatNachricht::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    ChatNachricht n;
    n.id = l.kennung(QStringLiteral("id"));
    n.role = l.text(QStringLiteral("role"));
    n.content = l.lockerText(QStringLiteral("content")).value_or(QString());
    // An unknown mode text leaves the mode absent and does not reject the message.
    if (const auto m = l.lockerText(QStringLiteral("mode"))) n.mode = chatModusAus(*m);
    if (l.hat(QStringLiteral("proposed_patch")))
        n.proposedPatch = ChatVorschlag::aus(l.wert(QStringLiteral("proposed_patch")));
    n.patchDecision = chatEntscheidungAus(l.lockerText(QStringLiteral("patch_decision")));
    n.patchDecidedAt = l.lockerText(QStringLiteral("patch_decided_at"));
    if (l.hat(QStringLiteral("patch_decided_fields")))
        n.patchDecidedFields = l.wert(QStringLiteral("patch_decided_fields")).objektWert();
    n.createdAt = l.lockerText(QStringLiteral("created_at")).value_or(QString());
    return n;
}

namespace ChatRegeln {

Uebernahme uebernahme(const JSONWert::Objekt& gewaehlt, const std::optional<QString>& vermarktungsart,
                      const KatalogChat* chat) {
    // Without a chat block nothing is allowed, so every chosen key ends up in verworfen.
    const QSet<QString> erlaubt =
        chat ? QSet<QString>(chat->schluessel.begin(), chat->schluessel.end()) : QSet<QString>{};
    // An absent marketing type is matched as the word "undefined", so the catalogue's pattern
    // decides that case as well.
    const QString art = vermarktungsart.value_or(QStringLiteral("undefined"));
    bool miete = false;
    if (chat) {
        const QRegularExpression muster(
            chat->miete, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        // The pattern may match anywhere in the text unless it anchors itself. An invalid pattern
        // counts as no rental, which sends the price to "purchasePrice".
        miete = muster.isValid() && muster.match(art).hasMatch();
    }
    Uebernahme u;
    QStringList schluessel = gewaehlt.schluessel();
    // Sorting makes the result independent of the input order when two keys share a target: for a
    // rental, "coldRent" is handled before "price_amount", which leads to the same listing key.
    std::sort(schluessel.begin(), schluessel.end());
    for (const QString& k : schluessel) {
        QString ziel;
        // The price is decided before the alias table is asked, so an alias for "price_amount" has
        // no effect.
        if (k == u"price_amount")
            ziel = miete ? QStringLiteral("coldRent") : QStringLiteral("purchasePrice");
        else
            ziel = chat ? chat->alias.value(k, k) : k;
        // The permission is checked on the translated key, while a refusal records the proposal's
        // own key, so that callers can find it in the proposal again.
        if (erlaubt.contains(ziel))
            u.patch.setzen(ziel, *gewaehlt.wert(k));
        else
            u.verworfen << k;
    }
    return u;
}

JSONWert::Objekt ohne(const JSONWert::Objekt& felder, const QStringList& schluessel) {
    JSONWert::Objekt o = felder;
    for (const QString& k : schluessel) o.entfernen(k);
    return o;
}

// Sets remove duplicates, and decided keys that were not under consideration do not count. With a,
// b, c considered and a, a, x decided, one of three remains and the result is partial. With
// nothing considered the result is applied; rejected and pending never come from here.
ChatEntscheidung entscheidung(const QStringList& betrachtet, const QStringList& entschieden) {
    const QSet<QString> b(betrachtet.begin(), betrachtet.end());
    QSet<QString> d;
    for (const QString& k : entschieden)
        if (b.contains(k)) d.insert(k);
    return !b.isEmpty() && d.size() < b.size() ? ChatEntscheidung::partial : ChatEntscheidung::applied;
}

QString wertText(const JSONWert& w) {
    switch (w.art()) {
    case JSONWert::Art::wahr: return *w.wahrWert() ? QStringLiteral("ja") : QStringLiteral("nein");
    case JSONWert::Art::zahl: {
        const double z = *w.zahlWert();
        // The bound keeps the cast within qint64 and prints whole numbers without a decimal part:
        // 1200.0 becomes "1200".
        if (std::isfinite(z) && std::round(z) == z && std::fabs(z) < 1e15)
            return QString::number(static_cast<qint64>(z));
        char puffer[64];
        // to_chars ignores the locale and writes the shortest digits that read back as the same
        // double, so the decimal point can be replaced reliably: 2.5 becomes "2,5".
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, z);
        return QString::fromLatin1(puffer, r.ptr - puffer).replace(u'.', u',');
    }
    case JSONWert::Art::text: return *w.textWert();
    case JSONWert::Art::liste: {
        QStringList teile;
        for (const JSONWert& e : w.alsListe()) teile << wertText(e);
        return teile.join(QStringLiteral(", "));
    }
    case JSONWert::Art::objekt: {
        const JSONWert::Objekt o = *w.objektWert();
        QStringList k = o.schluessel();
        // Sorted keys give a stable text. Nested values get no brackets, so {"b": 1, "a": [2, 3]}
        // reads "a: 2, 3, b: 1".
        std::sort(k.begin(), k.end());
        QStringList teile;
        for (const QString& s : k) teile << s + QStringLiteral(": ") + wertText(*o.wert(s));
        return teile.join(QStringLiteral(", "));
    }
    case JSONWert::Art::null: break;
    }
    // Null is shown as a dash, also inside a list, whereas an empty list gives an empty text.
    return QStringLiteral("–");
}

}  // namespace ChatRegeln
