/*
 * Keeps the demo account's notification choices, second factors and deletion request in one state
 * that is created on first use. The operations reach that state through mitStand, which holds its
 * lock for the length of one callback. The password is the exception: it lives in the demo store's
 * sign-in data, so a change made here is seen there as well. Setting up a factor takes two calls,
 * faktorEinrichten and then faktorBestaetigen.
 */
#include "demo/DemoKontoEinstellungen.h"

#include "demo/DemoBestand.h"

namespace {

using P = DemoBestand::Pause;

// The code travels with the error and also selects its text; a code without a text of its own is
// shown as it is.
RivurFehler passwortAbgelehnt(const QString& code) {
    return RivurFehler::server(code, KontoRegeln::passwortFehlerText(code).value_or(code));
}

}  // namespace

// Built at the first call and the same object at each later one, so the state outlives a single
// settings object.
DemoKontoEinstellungen::Speicher& DemoKontoEinstellungen::kontoSpeicher() {
    static Speicher s("konto");
    return s;
}

// A new account already has one factor, enrolled 3456000 seconds, that is 40 days, before `jetzt`.
DemoKontoEinstellungen::KontoStand DemoKontoEinstellungen::anfang(const QDateTime& jetzt) {
    KontoStand k;
    k.faktoren.append(
        ZweiFaktor{QStringLiteral("demo-faktor"), QStringLiteral("Authenticator"), jetzt.addSecs(-3456000)});
    return k;
}

QString DemoKontoEinstellungen::einrichtungsAdresse() {
    return QStringLiteral("otpauth://totp/Rivur%20Immobilien:demo.konto@rivur.example?secret=") + demoGeheimnis +
           QStringLiteral("&issuer=Rivur%20Immobilien");
}

// Fills the state on first access, so no caller has to check for it. Callbacks must return values:
// decltype(auto) would pass a reference on, and it would then be used outside the lock. The
// lambdas here return copies.
template <class F>
decltype(auto) DemoKontoEinstellungen::mitStand(F&& f) {
    const QDateTime jetzt = m_bestand.jetzt();
    return m_speicher.mit([&](std::optional<KontoStand>& stand) -> decltype(auto) {
        if (!stand) stand = anfang(jetzt);
        return std::forward<F>(f)(*stand);
    });
}

QCoro::Task<QHash<QString, bool>> DemoKontoEinstellungen::mitteilungenLaden(Abbruch abbruch) {
    co_await m_bestand.warten(P::halb, QStringLiteral("mitteilungenLaden"), abbruch);
    co_return mitStand(
        [](KontoStand& k) { return k.mitteilungen.value_or(KontoRegeln::mitteilungsWahl(std::nullopt)); });
}

QCoro::Task<QHash<QString, bool>> DemoKontoEinstellungen::mitteilungSetzen(QString schluessel, bool an,
                                                                           Abbruch abbruch) {
    co_await m_bestand.warten(P::halb, QStringLiteral("mitteilungSetzen"), abbruch);
    co_return mitStand([&](KontoStand& k) {
        // The first change stores the full set of defaults with this one switch altered. Merely
        // loading the choices stores nothing.
        QHash<QString, bool> werte = k.mitteilungen.value_or(KontoRegeln::mitteilungsWahl(std::nullopt));
        werte.insert(schluessel, an);
        k.mitteilungen = werte;
        return werte;
    });
}

// Answers at once, without the pause. False fits passwortAendern, which insists on the current
// password.
QCoro::Task<bool> DemoKontoEinstellungen::ohnePasswort(Abbruch) { co_return false; }

QCoro::Task<void> DemoKontoEinstellungen::passwortAendern(QString neu, std::optional<QString> aktuell,
                                                          Abbruch abbruch) {
    co_await m_bestand.warten(P::ganz, QStringLiteral("passwortAendern"), abbruch);
    // The order decides which refusal appears: missing, then wrong, then unchanged. That the new
    // password equals the old one is said only after the current one was right.
    if (!aktuell || aktuell->isEmpty()) throw passwortAbgelehnt(QStringLiteral("aktuell_fehlt"));
    // The password typed at sign-in, else the demo's own; a change is the new one from then on.
    const QString bisher =
        m_bestand.zugang.mit([](const DemoBestand::Zugang& z) { return z.passwort.value_or(demoPasswort); });
    if (*aktuell != bisher) throw passwortAbgelehnt(QStringLiteral("aktuell_falsch"));
    if (neu == bisher) throw passwortAbgelehnt(QStringLiteral("gleich"));
    m_bestand.zugang.mit([&](DemoBestand::Zugang& z) { z.passwort = neu; });
}

QCoro::Task<QList<ZweiFaktor>> DemoKontoEinstellungen::faktorenLaden(Abbruch abbruch) {
    co_await m_bestand.warten(P::halb, QStringLiteral("faktorenLaden"), abbruch);
    co_return mitStand([](KontoStand& k) { return k.faktoren; });
}

QCoro::Task<ZweiFaktorEinrichtung> DemoKontoEinstellungen::faktorEinrichten(Abbruch abbruch) {
    co_await m_bestand.warten(P::ganz, QStringLiteral("faktorEinrichten"), abbruch);
    // Nothing is stored yet; the factor joins the list only once faktorBestaetigen accepts the
    // code.
    co_return ZweiFaktorEinrichtung{neueFaktorID, demoGeheimnis, einrichtungsAdresse()};
}

QCoro::Task<void> DemoKontoEinstellungen::faktorBestaetigen(QString faktorID, QString code, Abbruch abbruch) {
    co_await m_bestand.warten(P::ganz, QStringLiteral("faktorBestaetigen"), abbruch);
    if (code != demoCode) throw RivurFehler::anmeldung(RivurFehler::Anmeldung::codeFalsch);
    const QDateTime jetzt = m_bestand.jetzt();
    // Replaces the whole list, so after a confirmation exactly one factor remains, under the id
    // handed in.
    mitStand([&](KontoStand& k) { k.faktoren = {ZweiFaktor{faktorID, QStringLiteral("Authenticator"), jetzt}}; });
}

QCoro::Task<void> DemoKontoEinstellungen::faktorEntfernen(QString faktorID, Abbruch abbruch) {
    co_await m_bestand.warten(P::ganz, QStringLiteral("faktorEntfernen"), abbruch);
    // An unknown id removes nothing and raises no error.
    mitStand([&](KontoStand& k) { k.faktoren.removeIf([&](const ZweiFaktor& f) { return f.id == faktorID; }); });
}

QCoro::Task<LoeschAntragStand> DemoKontoEinstellungen::loeschAntragLaden(Abbruch abbruch) {
    co_await m_bestand.warten(P::halb, QStringLiteral("loeschAntragLaden"), abbruch);
    const std::optional<QDateTime> antrag = mitStand([](KontoStand& k) { return k.antrag; });
    co_return antrag ? LoeschAntragStand::offen(*antrag) : LoeschAntragStand::keiner();
}

QCoro::Task<void> DemoKontoEinstellungen::loeschungBeantragen(std::optional<QString>, Abbruch abbruch) {
    co_await m_bestand.warten(P::ganz, QStringLiteral("loeschungBeantragen"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    // A repeated request overwrites the time of the earlier one. The optional text argument is not
    // kept.
    mitStand([&](KontoStand& k) { k.antrag = jetzt; });
}

QCoro::Task<void> DemoKontoEinstellungen::loeschAntragZurueckziehen(Abbruch abbruch) {
    co_await m_bestand.warten(P::ganz, QStringLiteral("loeschAntragZurueckziehen"), abbruch);
    mitStand([](KontoStand& k) { k.antrag.reset(); });
}
