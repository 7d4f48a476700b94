/*
 * Keeps a listing's share links in one process-wide store and their PINs in another, keyed by link
 * id, so a returned ObjektLink does not carry its PIN. eintrag seeds a listing on first access
 * with two sample links and a PIN, and loading and creating both go through it. Where both locks
 * are needed together, the link lock is taken first and the PIN lock inside it. Reports for owners
 * work differently: their settings go into the listing's data and the link itself is not stored.
 */
#include "demo/DemoObjektLinks.h"

#include "demo/DemoBestand.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"

using Pause = DemoBestand::Pause;

namespace {

QString zeit(const QDateTime& d) { return ObjektLinkRegeln::zeitText(d); }

// The 32 hex digits of the id without braces or hyphens, which makes it usable inside a web
// address.
QString ziffern(const QUuid& id) { return id.toString(QUuid::Id128); }

}  // namespace

Gesperrt<QHash<QUuid, QList<ObjektLink>>>& DemoObjektLinks::linkSpeicher() {
    static Gesperrt<QHash<QUuid, QList<ObjektLink>>> s("objektLinks");
    return s;
}

Gesperrt<QHash<QUuid, QString>>& DemoObjektLinks::pinSpeicher() {
    static Gesperrt<QHash<QUuid, QString>> s("objektLinkPins");
    return s;
}

// The private link must stay first, because eintrag files the demo PIN under the first link's id.
// Times are set in seconds: made 4 and 9 days ago, the first last opened 2 hours ago, the second
// expiring in 20 days.
QList<ObjektLink> DemoObjektLinks::beispielLinks(const QDateTime& t) {
    ObjektLink privat;
    privat.id = QUuid::createUuid();
    privat.art = ObjektLink::Art::privat;
    privat.bezeichnung = QStringLiteral("Familie Brandtner");
    privat.url = webBasis + QStringLiteral("/o/k7Qm2xR9vLp4Tn8sWc3Hd6Yf1Bz5Gj0a");
    privat.aktiv = true;
    privat.aufrufe = 3;
    privat.zuletztGeoeffnetAm = zeit(t.addSecs(-7200));
    privat.erstelltAm = zeit(t.addSecs(-345600));

    ObjektLink oeffentlich;
    oeffentlich.id = QUuid::createUuid();
    oeffentlich.art = ObjektLink::Art::oeffentlich;
    oeffentlich.bezeichnung = QStringLiteral("Aushang Bäckerei");
    oeffentlich.url = webBasis + QStringLiteral("/o/P3wXe8Nq1Ks6Ua9Lm4Vr7Ht2Cy5Db0Fg3J");
    oeffentlich.ablaufAm = zeit(t.addSecs(1728000));
    oeffentlich.aktiv = true;
    oeffentlich.aufrufe = 1;
    oeffentlich.erstelltAm = zeit(t.addSecs(-777600));
    return {privat, oeffentlich};
}

QList<ObjektLink> DemoObjektLinks::eintrag(QUuid objekt) {
    const QDateTime jetzt = m_bestand.jetzt();
    return linkSpeicher().mit([&](QHash<QUuid, QList<ObjektLink>>& s) {
        // A listing counts as seeded once it has an entry, even an empty one, so deleted samples
        // do not return.
        if (const auto it = s.constFind(objekt); it != s.constEnd()) return *it;
        const QList<ObjektLink> neu = beispielLinks(jetzt);
        s.insert(objekt, neu);
        // The PIN lock is taken while the link lock is held; taking them in the opposite order
        // elsewhere could make two threads wait for each other.
        pinSpeicher().mit([&](QHash<QUuid, QString>& p) { p.insert(neu.first().id, demoPin); });
        return neu;
    });
}

QCoro::Task<QList<ObjektLink>> DemoObjektLinks::linksLaden(QUuid objekt, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("linksLaden"), abbruch);
    co_return eintrag(objekt);
}

QCoro::Task<ObjektLink> DemoObjektLinks::linkErstellen(QUuid objekt, ObjektLink::Art art, QString bezeichnung,
                                                       std::optional<QString> pin, std::optional<QDateTime> ablauf,
                                                       Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("linkErstellen"), abbruch);
    // A private link needs a valid password, and a missing one is tested as empty text. This comes
    // before any store is touched, so a refusal leaves nothing behind.
    if (art == ObjektLink::Art::privat)
        if (const auto f = ObjektLinkRegeln::passwortFehler(pin.value_or(QString())))
            throw RivurFehler::server(QStringLiteral("PIN"), *f);
    ObjektLink k;
    k.id = QUuid::createUuid();
    k.art = art;
    k.bezeichnung = bezeichnung;
    // Two ids give 64 hex digits, which are cut to the first 43.
    k.url = webBasis + QStringLiteral("/o/") +
            (ziffern(QUuid::createUuid()) + ziffern(QUuid::createUuid())).toUpper().left(43);
    if (ablauf) k.ablaufAm = zeit(ObjektLinkRegeln::tagesende(*ablauf));
    k.aktiv = true;
    k.aufrufe = 0;
    k.erstelltAm = zeit(m_bestand.jetzt());
    // Called for its seeding, not its result: without it, operator[] below would create the entry
    // with the new link alone and the samples would never appear. It stands outside the lock
    // because eintrag takes that lock itself.
    eintrag(objekt);
    linkSpeicher().mit([&](QHash<QUuid, QList<ObjektLink>>& s) { s[objekt].prepend(k); });
    if (pin) pinSpeicher().mit([&](QHash<QUuid, QString>& p) { p.insert(k.id, *pin); });
    co_return k;
}

QCoro::Task<ObjektLink> DemoObjektLinks::linkAendern(QUuid link, LinkAenderung a, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("linkAendern"), abbruch);
    // Checked before the link is looked up, so a refused password leaves the name, state and
    // expiry unchanged too.
    if (a.pin)
        if (const auto f = ObjektLinkRegeln::passwortFehler(*a.pin))
            throw RivurFehler::server(QStringLiteral("PIN"), *f);
    const auto geaendert = linkSpeicher().mit([&](QHash<QUuid, QList<ObjektLink>>& s) -> std::optional<ObjektLink> {
        // Only the link's id is known, not its listing, so the lists of all listings are searched.
        for (QList<ObjektLink>& liste : s)
            for (ObjektLink& k : liste) {
                if (k.id != link) continue;
                if (a.bezeichnung) k.bezeichnung = *a.bezeichnung;
                if (a.aktiv) k.aktiv = *a.aktiv;
                // Two optionals are nested here: an unset outer one leaves the expiry alone, a set
                // outer one with nothing inside removes it, and a date inside replaces it.
                if (a.ablauf)
                    k.ablaufAm =
                        *a.ablauf ? std::optional(zeit(ObjektLinkRegeln::tagesende(**a.ablauf))) : std::nullopt;
                if (a.pin) pinSpeicher().mit([&](QHash<QUuid, QString>& p) { p.insert(link, *a.pin); });
                return k;
            }
        return std::nullopt;
    });
    // Thrown after the lock is released; an empty result means that no list held the id.
    if (!geaendert) throw RivurFehler::server(QStringLiteral("404"), QStringLiteral("Link nicht gefunden."));
    co_return *geaendert;
}

QCoro::Task<QString> DemoObjektLinks::pinZeigen(QUuid link, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("pinZeigen"), abbruch);
    co_return pinSpeicher().mit([&](QHash<QUuid, QString>& p) { return p.value(link, demoPin); });
}

QCoro::Task<void> DemoObjektLinks::linkLoeschen(QUuid link, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("linkLoeschen"), abbruch);
    linkSpeicher().mit([&](QHash<QUuid, QList<ObjektLink>>& s) {
        // The listing's entry stays even when its last link goes, which keeps eintrag from seeding
        // it again. An unknown id removes nothing.
        for (QList<ObjektLink>& liste : s) liste.removeIf([&](const ObjektLink& k) { return k.id == link; });
    });
}

QCoro::Task<EinblickLink> DemoObjektLinks::einblickErstellen(QUuid objekt, QStringList abschnitte,
                                                             std::optional<QString> empfaenger, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("einblickErstellen"), abbruch);
    if (abschnitte.isEmpty())
        throw RivurFehler::server(QStringLiteral("400"), QStringLiteral("Bitte mindestens einen Abschnitt wählen."));
    // Blank input counts as no recipient, so it passes the check below and the link is made
    // without being marked as sent.
    const QString an = Text::getrimmt(empfaenger.value_or(QString()));
    if (!an.isEmpty() && !an.contains(u'@'))
        throw RivurFehler::server(QStringLiteral("EMPFAENGER_UNGUELTIG"),
                                  QStringLiteral("Bitte gib genau eine gültige E-Mail-Adresse ein."));
    const QDateTime jetzt = m_bestand.jetzt();
    m_bestand.objekte.mit([&](QList<Objekt>& liste) {
        for (Objekt& o : liste) {
            // Listings whose data is not a JSON object are skipped. In that case, or if the id is
            // unknown, nothing is recorded but the caller still gets a link.
            if (o.id() != objekt || !o.daten.objektWert()) continue;
            // The object is copied, extended and written back whole in `o.daten` below, all under
            // the listings' lock, so no other change can slip in between.
            JSONWert::Objekt d = *o.daten.objektWert();
            JSONWert::Liste keys;
            for (const QString& a : abschnitte) keys.append(JSONWert(a));
            d.setzen(QStringLiteral("eigentuemerBericht"),
                     JSONWert(JSONWert::Objekt{{QStringLiteral("abschnitte"), JSONWert(keys)},
                                               {QStringLiteral("zuletztErstellt"), JSONWert(zeit(jetzt))}}));
            o.daten = JSONWert(d);
            o.geaendertAm = jetzt;
        }
    });
    EinblickLink e;
    e.url = webBasis + QStringLiteral("/bericht?t=") + ziffern(QUuid::createUuid()).toLower();
    // Says only whether an address was given; no mail is sent here.
    e.versandt = !an.isEmpty();
    e.gueltigTage = 90;
    co_return e;
}

// Only pauses: einblickErstellen stores no report link, so there is none to withdraw.
QCoro::Task<void> DemoObjektLinks::einblickSperren(QUuid, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("einblickSperren"), abbruch);
}
