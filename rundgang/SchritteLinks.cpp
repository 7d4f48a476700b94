// The tour's steps of the web-link sheet: each page in each of its states, the question a reset
// or invitation link asks while signed in, the links delivered as a second start delivers them.
#include "Rundgang.h"

#include "RundgangUhr.h"
#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

// Host part of the links opened here. It ends without a slash because the paths appended to it
// begin with one.
const QString web = QStringLiteral("https://rivur-zovadadove.de");

// Ready test for states recognised by one named widget being visible. The name is captured by
// value: the step calls the test after the string passed in here is gone.
std::function<bool(Rundgang&)> da(const QString& name) {
    return [name](Rundgang& r) { return r.sichtbar(name); };
}

// The page's header shows this title.
std::function<bool(Rundgang&)> titel(const QString& text) {
    return [text](Rundgang& r) {
        auto* l = r.finden<QLabel>(QStringLiteral("linkKopfTitel"));
        // A label that is absent or hidden counts as not ready, so the test can be asked while the
        // sheet is still being built. The text must match exactly; a changed wording in the page
        // has to be changed in the steps too.
        return l && l->isVisible() && l->text() == text;
    };
}

// Delivers the link; a reset or invitation link asks first while signed in, and is taken.
std::function<void(Rundgang&)> link(const QString& pfad, bool gehalten = false) {
    return [pfad, gehalten](Rundgang& r) {
        // The clock stops before the link is opened, so the answer the link starts is already held
        // and the loading state stays to be seen.
        if (gehalten) r.uhr().halten(true);
        r.app().linkOeffnen(web + pfad);
        // Looked at once, straight after the link is opened and without waiting. Signed out there
        // is no question, and nothing is pressed.
        if (r.sichtbar(QStringLiteral("linkFrage"))) r.klicken(QStringLiteral("linkOeffnen"));
    };
}

// A reset link whose access token names another account than the demo user's.
QString resetFuerAnderesKonto() {
    // The token has the JWT shape of three parts joined by dots, and only the middle one, which
    // carries the account, is built here. JWT wants it in the URL form of Base64 without the
    // closing equals signs, hence both options.
    const QByteArray nutzdaten = R"({"sub":"tour","email":"jonas.keller@example.de"})";
    return QStringLiteral("/reset-password#access_token=eyWuuKaoJkTMEjF1JxO8.") +
           QString::fromLatin1(nutzdaten.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           QStringLiteral(".c2ln&type=recovery");
}

// The set-password page with both entries typed.
std::function<void(Rundgang&)> passwort(const QString& erstes, const QString& zweites) {
    // Opens the page directly rather than through link(), and only types: pressing save is left to
    // the caller, which runs the returned function at once with (r) and then goes on.
    return [erstes, zweites](Rundgang& r) {
        r.app().linkOeffnen(web + QStringLiteral("/passwort-festlegen"));
        // The fields can be typed into only once the page is up. If it does not come, nothing is
        // typed and the step's own ready test has to tell.
        if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("passwortNeu")); })) return;
        r.tippen(QStringLiteral("passwortNeu"), erstes);
        r.tippen(QStringLiteral("passwortWiederholt"), zweites);
    };
}

// Same rule as titel(), for the hint on the password page, but it answers at once instead of
// returning a function, so steps call it inside their own lambda.
bool hinweis(Rundgang& r, const QString& text) {
    auto* l = r.finden<QLabel>(QStringLiteral("passwortHinweis"));
    return l && l->isVisible() && l->text() == text;
}

// Shared start of the e-mail steps. The steps that set no .sitzung run with the default session.
const Start abgemeldet{.sitzung = Start::Sitzung::abgemeldet};

// Used twice by link-passwort-schwach: as the text the refused call brings and as the hint
// expected on the page. One constant keeps the two equal.
const QString schwach =
    QStringLiteral("Das Passwort ist zu schwach. Nimm mindestens 8 Zeichen mit Buchstaben und Ziffern.");

}  // namespace

// Only builds the list; opening, checking and leaving happen later, when a step's functions are
// called. Those functions must therefore hold no reference to locals of this function: what they
// need is copied in.
QList<Schritt> linkSchritte() {
    QList<Schritt> s;
    // Asks first whether the close button is there, as a step may end with the sheet already gone.
    const auto schliessen = [](Rundgang& r) {
        if (r.sichtbar(QStringLiteral("linkBlattSchliessen"))) r.klicken(QStringLiteral("linkBlattSchliessen"));
    };

    // E-mail confirmation, over the sign-in screen.
    s.append({.name = QStringLiteral("link-email-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = abgemeldet,
              .hin = link(QStringLiteral("/verify-email?v=abc"), true),
              .bereit = da(QStringLiteral("emailKreisel"))});
    // The same link as in the loading step, but with the clock left running, so the answer arrives
    // and the title replaces the spinner.
    s.append({.name = QStringLiteral("link-email-bestaetigt"),
              .zustand = QStringLiteral("bestätigt"),
              .start = abgemeldet,
              .hin = link(QStringLiteral("/verify-email?v=abc")),
              .bereit = titel(QStringLiteral("E-Mail bestätigt"))});
    s.append({.name = QStringLiteral("link-email-abgelaufen"),
              .zustand = QStringLiteral("Fehler"),
              .start = abgemeldet,
              .hin = link(QStringLiteral("/verify-email?v=abgelaufen")),
              .bereit = titel(QStringLiteral("Das hat nicht geklappt"))});
    // The link is the good one, v=abc; here the call itself is set to fail. The title equals that
    // of the expired link, so the ready test alone does not tell these two steps apart.
    s.append(
        {.name = QStringLiteral("link-email-keinnetz"),
         .zustand = QStringLiteral("keine Verbindung"),
         .start = {.sitzung = Start::Sitzung::abgemeldet, .daten = {.scheitert = QStringLiteral("emailBestaetigen")}},
         .hin = link(QStringLiteral("/verify-email?v=abc")),
         .bereit = titel(QStringLiteral("Das hat nicht geklappt"))});

    // Signed in, a reset or an invitation link asks before it acts.
    const auto frageWeg = [](Rundgang& r) {
        // Leaves by cancelling, so the link is not acted on and the next step does not find the
        // question still open.
        if (r.sichtbar(QStringLiteral("linkFrage"))) r.klicken(QStringLiteral("abbrechen"));
    };
    // Opens the link without link(), which would press the question away at once, and the question
    // is the state to show.
    s.append({.name = QStringLiteral("link-frage-passwort"),
              .zustand = QStringLiteral("Frage, angemeldet"),
              .hin = [](Rundgang& r) { r.app().linkOeffnen(web + resetFuerAnderesKonto()); },
              .bereit = da(QStringLiteral("linkFrage")),
              .weg = frageWeg});
    s.append({.name = QStringLiteral("link-frage-einladung"),
              .zustand = QStringLiteral("Frage, angemeldet"),
              .hin = [](Rundgang& r) { r.app().linkOeffnen(web + QStringLiteral("/einladung?token=t1")); },
              .bereit = da(QStringLiteral("linkFrage")),
              .weg = frageWeg});

    // New and first password.
    s.append({.name = QStringLiteral("link-passwort-neu"),
              .zustand = QStringLiteral("leer"),
              .hin = link(QStringLiteral("/reset-password#access_token=demo")),
              .bereit = titel(QStringLiteral("Neues Passwort")),
              .weg = schliessen});
    // Seven characters, one below the minimum of eight, and both entries alike, so the length is
    // the only thing to complain about. The hint is expected from typing alone, with no press on
    // save.
    s.append({.name = QStringLiteral("link-passwort-kurz"),
              .zustand = QStringLiteral("zu kurz"),
              .hin = passwort(QStringLiteral("abcdefg"), QStringLiteral("abcdefg")),
              .bereit = [](Rundgang& r) { return hinweis(r, QStringLiteral("Mindestens 8 Zeichen.")); },
              .weg = schliessen});
    // Eight characters each, so the length rule is met; the entries differ only in the last one, h
    // against X.
    s.append(
        {.name = QStringLiteral("link-passwort-ungleich"),
         .zustand = QStringLiteral("ungleich"),
         .hin = passwort(QStringLiteral("abcdefgh"), QStringLiteral("abcdefgX")),
         .bereit =
             [](Rundgang& r) { return hinweis(r, QStringLiteral("Die beiden Passwörter stimmen nicht überein.")); },
         .weg = schliessen});
    s.append({.name = QStringLiteral("link-passwort-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      // The function passwort() returns is run on the spot; the press below needs
                      // the fields filled first.
                      passwort(QStringLiteral("geheim123"), QStringLiteral("geheim123"))(r);
                      r.klicken(QStringLiteral("passwortSpeichern"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QAbstractButton>(QStringLiteral("passwortSpeichern"));
                      // While the held answer is outstanding the save button is visible but
                      // disabled, which sets this state apart from the filled form before the
                      // press.
                      return k && k->isVisible() && !k->isEnabled();
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("link-passwort-gespeichert"),
              .zustand = QStringLiteral("gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      // "Gespeichert" stays while the demo's shorter answers come.
                      r.uhr().haltenAb(std::chrono::milliseconds(1000));
                      // The clock is set before this, so the wait that begins with the press
                      // already falls under it.
                      passwort(QStringLiteral("geheim123"), QStringLiteral("geheim123"))(r);
                      r.klicken(QStringLiteral("passwortSpeichern"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("passwortSpeichern"));
                      // Being visible or enabled would not prove the save went through; the
                      // button's own state does, hence the lookup as Zustandsknopf.
                      return k && k->isVisible() && k->zustand().fall() == Knopfzustand::Fall::fertig;
                  },
              .weg = schliessen});
    // The server refuses a password the form let pass (the demo checks only its length).
    s.append({.name = QStringLiteral("link-passwort-schwach"),
              .zustand = QStringLiteral("zu schwach"),
              .hin =
                  [](Rundgang& r) {
                      passwort(QStringLiteral("geheim123"), QStringLiteral("geheim123"))(r);
                      // Armed after the form is filled and just before the press, so the save is
                      // the call it meets. The quoted "schwach" is the error's code, the variable
                      // schwach its sentence.
                      r.app().naechsterAufrufScheitert(QStringLiteral("passwortSetzen"), QStringLiteral("schwach"),
                                                       schwach);
                      r.klicken(QStringLiteral("passwortSpeichern"));
                  },
              .bereit = [](Rundgang& r) { return hinweis(r, schwach); },
              .weg = schliessen});
    // Here the failure comes from the start data and carries no sentence of its own; the page is
    // expected to show its connection message.
    s.append({.name = QStringLiteral("link-passwort-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("passwortSetzen")}},
              .hin =
                  [](Rundgang& r) {
                      passwort(QStringLiteral("geheim123"), QStringLiteral("geheim123"))(r);
                      r.klicken(QStringLiteral("passwortSpeichern"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The two literals join into one sentence; the space closing the first half
                      // is needed for the exact comparison.
                      return hinweis(r, QStringLiteral("Keine Verbindung. Prüfe dein Internet und versuch es noch "
                                                       "einmal."));
                  },
              .weg = schliessen});

    // Team invitation.
    s.append({.name = QStringLiteral("link-einladung-laeuft"),
              .zustand = QStringLiteral("läuft"),
              .start = {.gehalten = true},
              .hin = link(QStringLiteral("/einladung?token=t1")),
              .bereit = titel(QStringLiteral("Team-Einladung"))});
    // The default session brings up the question, which link() confirms; without that press this
    // title would not be reached.
    s.append({.name = QStringLiteral("link-einladung-angenommen"),
              .zustand = QStringLiteral("angenommen"),
              .start = {.daten = {.leer = true}},
              .hin = link(QStringLiteral("/einladung?token=t1")),
              .bereit = titel(QStringLiteral("Du bist im Team"))});
    // The link differs from the accepted one only in its token value, and no call is set to fail.
    s.append({.name = QStringLiteral("link-einladung-abgelaufen"),
              .zustand = QStringLiteral("Fehler"),
              .hin = link(QStringLiteral("/einladung?token=abgelaufen")),
              .bereit = titel(QStringLiteral("Einladung nicht angenommen")),
              .weg = schliessen});

    // ImmoScout24 return.
    const auto is24Titel = [](const QString& text) {
        // Works like titel(), but on the label is24Titel, as these pages carry their result there.
        // The text is copied into the inner function, which outlives this call.
        return [text](Rundgang& r) {
            auto* l = r.finden<QLabel>(QStringLiteral("is24Titel"));
            return l && l->isVisible() && l->text() == text;
        };
    };
    // A return counts as complete with both oauth_token and oauth_verifier, the pair OAuth 1.0a
    // hands back after consent.
    s.append({.name = QStringLiteral("link-is24-verbunden"),
              .zustand = QStringLiteral("verbunden"),
              .hin = link(QStringLiteral("/portale/immoscout-verbinden?oauth_token=o1&oauth_verifier=v1")),
              .bereit = is24Titel(QStringLiteral("Verbunden")),
              .weg = schliessen});
    // Carries denied in place of the token and verifier: the refusal comes with the link itself.
    s.append({.name = QStringLiteral("link-is24-abgelehnt"),
              .zustand = QStringLiteral("abgelehnt"),
              .hin = link(QStringLiteral("/portale/immoscout-verbinden?denied=o2")),
              .bereit = is24Titel(QStringLiteral("Nicht verbunden")),
              .weg = schliessen});
    // Token without verifier, so the connection cannot be completed.
    s.append({.name = QStringLiteral("link-is24-unvollstaendig"),
              .zustand = QStringLiteral("unvollständig"),
              .hin = link(QStringLiteral("/portale/immoscout-verbinden?oauth_token=o3")),
              .bereit = is24Titel(QStringLiteral("Nicht verbunden")),
              .weg = schliessen});
    // Both values are present as in the connected step, but the closing call fails. This title is
    // shared with the two steps above; only the route to it differs.
    s.append({.name = QStringLiteral("link-is24-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("is24Abschliessen")}},
              .hin = link(QStringLiteral("/portale/immoscout-verbinden?oauth_token=o4&oauth_verifier=v4")),
              .bereit = is24Titel(QStringLiteral("Nicht verbunden")),
              .weg = schliessen});
    return s;
}
