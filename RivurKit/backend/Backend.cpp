/*
 * Builds the client for the server and answers questions about the session, the active office,
 * preferences, uploads and stored data. The user's id comes from the stored session; the office is
 * chosen from it, and the local store files its entries under it. Reads that go through the store
 * pass a loader for the server's bytes and a function that reads them, so fresh and stored data
 * take the same parsing path. Preference changes run one after another through a chain of
 * promises. Background work lives in task scopes, and the destructor cancels the main one.
 */
#include "backend/Backend.h"

#include "kern/Abgefangen.h"
#include "backend/BackendSaetze.h"
#include "backend/BackendSaetzeKonto.h"
#include "backend/client/ClientFehler.h"
#include "backend/client/DatenClient.h"
#include "backend/client/FunktionenClient.h"
#include "backend/client/SitzungsSpeicher.h"
#include "backend/client/SpeicherClient.h"
#include "backend/offline/BildAblage.h"
#include "backend/offline/Netzwaechter.h"
#include "backend/offline/OfflineStatus.h"
#include "kern/Text.h"
#include "model/Anfrage.h"
#include "model/Objekt.h"
#include "model/Termin.h"

#include <QCollator>
#include <QStringDecoder>

#include <algorithm>

namespace {

ClientOptionen clientOptionen(const Konfiguration& k, const BackendTeile& teile) {
    ClientOptionen o;
    o.adresse = k.supabaseURL;
    o.schluessel = k.veroeffentlichterSchluessel;
    o.kopf = {{"x-app-version", k.appVersion.toUtf8()}, {"x-client-platform", "macos"}};
    // The name under which the session is kept. A different value here means a session saved
    // earlier is no longer found.
    o.speicherSchluessel =
        teile.authSchluessel.isEmpty() ? Backend::anwendungsKennung + QStringLiteral(".auth") : teile.authSchluessel;
    o.automatischErneuern = true;
    o.netz = teile.netz;
    EchtzeitEinstellungen e;
    e.herzschlag = std::chrono::seconds(25);
    e.beitrittsFrist = std::chrono::seconds(10);
    // Reconnection waits 1, 2, 5, then every 10 s, without a last attempt (the defaults).
    e.trennenNachLetztemKanal = std::chrono::seconds(50);
    o.echtzeit = e;
    return o;
}

}  // namespace

// Parts that are not supplied fall back to the shared instances, or to a new OfflineAblage. The
// store and the session storage are moved in and owned here; the clock, status, image store and
// network watcher are held by address only and must outlive this object.
Backend::Backend(Konfiguration konfiguration, BackendTeile teile)
    : m_konfiguration(std::move(konfiguration)),
      m_bildQuelle(m_konfiguration.supabaseURL),
      m_signierSpeicher(teile.uhr),
      m_ablage(teile.ablage ? std::move(teile.ablage) : std::make_unique<OfflineAblage>()),
      m_offline(teile.offline ? std::move(teile.offline)
                              : std::function<bool()>([] { return Netzwaechter::geteilt().offline(); })),
      m_uhr(&teile.uhr),
      m_status(teile.status ? teile.status : &OfflineStatus::geteilt()),
      m_bildAblage(teile.bildAblage ? teile.bildAblage : &BildAblage::geteilt()),
      m_zeitgrenzen(teile.zeitgrenzen) {
    // Built before sitzungsSpeicher is moved out of teile. The members moved earlier, ablage and
    // offline, are not read by clientOptionen.
    const ClientOptionen optionen = clientOptionen(m_konfiguration, teile);
    m_client = std::make_unique<BackendClient>(optionen, std::move(teile.sitzungsSpeicher), *m_uhr);
    // Without a watcher no task is started, and change feeds reconnect on their own schedule
    // alone. The offline test does not depend on this watcher.
    if (auto* waechter = teile.netzwaechter)
        m_aufgaben.starten([this, waechter](Abbruch abbruch) { return netzBeobachten(*waechter, abbruch); });
}

Backend::~Backend() { m_aufgaben.abbrechen(); }

// Runs until the stream yields nothing more. Each value is the new offline state, so false is the
// moment to reconnect and true needs no action.
QCoro::Task<void> Backend::netzBeobachten(Netzwaechter& waechter, Abbruch abbruch) {
    Strom<bool> aenderungen = waechter.aenderungen();
    // Back online: the change feeds need not wait for their next attempt.
    while (const auto offline = co_await aenderungen.naechster(abbruch))
        if (!*offline) m_client->echtzeit().jetztVerbinden();
}

std::unique_ptr<Backend> Backend::standard(const Konfiguration& konfiguration, std::optional<QString> zugriffsGruppe) {
    BackendTeile teile(Uhr::system());
    teile.zugriffsGruppe = std::move(zugriffsGruppe);
    teile.netzwaechter = &Netzwaechter::geteilt();
    return std::make_unique<Backend>(konfiguration, std::move(teile));
}

// ---- session ----

QCoro::Task<std::optional<QUuid>> Backend::nutzerID(Abbruch abbruch) {
    // A session whose user id is null counts as no user, so callers can use the id as an account
    // key without testing it again.
    const auto sitzung = co_await m_client->auth().gespeicherteSitzung(abbruch);
    if (!sitzung || sitzung->nutzer.id.isNull()) co_return std::nullopt;
    co_return std::optional<QUuid>(sitzung->nutzer.id);
}

// Takes the "aal" claim from the middle of a token's three parts. Empty parts are dropped before
// counting, so "a..c" has two and yields nothing. Wrong Base64, wrong JSON, a missing claim or one
// that is no text yield nothing too, and no exception leaves the method.
std::optional<QString> Backend::aalAusToken(const QString& token) {
    const QStringList teile = token.split(u'.', Qt::SkipEmptyParts);
    if (teile.size() != 3) return std::nullopt;
    QString mitte = teile[1];
    // Tokens use the URL alphabet without padding, while the decoder below expects the standard
    // one. A part of 10 characters gets two "=" to reach 12.
    mitte.replace(u'-', u'+').replace(u'_', u'/');
    while (mitte.size() % 4 != 0) mitte += u'=';
    const auto dekodiert = QByteArray::fromBase64Encoding(mitte.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!dekodiert) return std::nullopt;
    try {
        const auto objekt = JSONWert::lesen(*dekodiert).objektWert();
        if (!objekt) return std::nullopt;
        const auto aal = objekt->wert(QStringLiteral("aal"));
        if (!aal) return std::nullopt;
        return aal->textWert();
    } catch (...) {
        return std::nullopt;
    }
}

const QStringList& Backend::sitzungsEndeCodes() {
    static const QStringList codes = {
        QStringLiteral("session_not_found"),
        QStringLiteral("session_expired"),
        QStringLiteral("refresh_token_not_found"),
        QStringLiteral("refresh_token_already_used"),
        QStringLiteral("bad_jwt"),
        QStringLiteral("user_not_found"),
        QStringLiteral("user_banned"),
        QStringLiteral("no_authorization"),
    };
    return codes;
}

// Tells whether a failure means the session is over, as opposed to a passing fault. A listed code
// decides whatever the status; after that 401 is enough, and 400 needs "invalid_grant" in its
// body. A 500 without a listed code, or any other exception type, gives false. The pointer must
// hold an exception, since rethrowing a null one is undefined.
bool Backend::sitzungVorbei(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const AuthAntwortFehler& f) {
        if (f.fehlerCode && sitzungsEndeCodes().contains(*f.fehlerCode)) return true;
        if (f.status == 401) return true;
        if (f.status == 400) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            // The decoder works lazily: storing the result as a QString runs it, so hasError must
            // be asked afterwards. A body that is not valid UTF-8 does not end the session.
            const QString text = utf8.decode(f.koerper);
            if (utf8.hasError()) return false;
            return text.contains(u"invalid_grant");
        }
        return false;
    } catch (const KeineSitzungFehler&) {
        return true;
    } catch (...) {
        return false;
    }
}

// ---- active office ----

void Backend::organisationSetzen(std::optional<QUuid> id) {
    // Setting nothing clears the choice, and the next organisationsID call works it out again. The
    // lock covers just the assignment and is never held across a co_await.
    std::lock_guard sperre(m_organisationSperre);
    m_organisation = id;
}

std::optional<QUuid> Backend::gemerkteOrganisation() const {
    std::lock_guard sperre(m_organisationSperre);
    return m_organisation;
}

// Answers from memory when an office is remembered, without looking at the user. Otherwise
// bueroWaehlen makes the choice through the store, so an earlier choice can serve when the server
// is out of reach. No user gives nothing.
QCoro::Task<std::optional<QUuid>> Backend::organisationsID(Abbruch abbruch) {
    if (auto gemerkt = gemerkteOrganisation()) co_return gemerkt;
    const auto nutzer = co_await nutzerID(abbruch);
    if (!nutzer) co_return std::nullopt;
    const QUuid id = *nutzer;
    Lader laden = [this, id](Abbruch ab) -> QCoro::Task<QByteArray> {
        const auto wahl = co_await bueroWaehlen(id, ab);
        co_return BackendSatz::Wahl{wahl}.json();
    };
    const BackendSatz::Wahl wahl = co_await mitAblage<BackendSatz::Wahl>(QStringLiteral("organisation"), laden,
                                                                         &BackendSatz::Wahl::lesen, abbruch);
    // A choice obtained while offline is returned but not remembered, so a later call tries again
    // instead of keeping a stored answer for the whole run.
    if (!offline()) organisationSetzen(wahl.id);
    co_return wahl.id;
}

// Picks the office from three sources: the active memberships, the profile and the saved
// preference. Only the membership query may fail the call, because the other two merely refine the
// choice.
QCoro::Task<std::optional<QUuid>> Backend::bueroWaehlen(QUuid nutzer, Abbruch abbruch) {
    const QString nutzerText = Kennung::gross(nutzer);
    const DatenAntwort mitglieder = co_await m_client->daten()
                                        .auswaehlen(QStringLiteral("org_members"), QStringLiteral("organization_id"))
                                        .gleich(QStringLiteral("user_id"), nutzerText)
                                        .gleich(QStringLiteral("status"), QStringLiteral("active"))
                                        .ordnen(QStringLiteral("created_at"), true, false)
                                        .ausfuehren(abbruch);
    QList<QUuid> m;
    for (const auto& z :
         BackendSatz::listeLesen<BackendSatz::MitgliedZeile>(mitglieder.json(), &BackendSatz::MitgliedZeile::lesen))
        m.append(z.organization_id);

    std::optional<QUuid> profil;
    try {
        const DatenAntwort a = co_await m_client->daten()
                                   .auswaehlen(QStringLiteral("broker_profiles"), QStringLiteral("organization_id"))
                                   .gleich(QStringLiteral("user_id"), nutzerText)
                                   .grenze(1)
                                   .ausfuehren(abbruch);
        const auto zeilen =
            BackendSatz::listeLesen<BackendSatz::ProfilZeile>(a.json(), &BackendSatz::ProfilZeile::lesen);
        if (!zeilen.isEmpty()) profil = zeilen.first().organization_id;
    } catch (const Abgebrochen&) {
        // Cancellation has to get through. Swallowed here, it would look like a missing profile
        // and the choice would carry on.
        throw;
    } catch (...) {
        // The profile never fails the choice.
    }

    std::optional<QUuid> bevorzugt;
    try {
        const JSONWert::Objekt einstellungen = co_await nutzerEinstellungen(abbruch);
        if (const auto w = einstellungen.wert(QStringLiteral("active_organization_id"))) {
            if (const auto t = w->textWert()) bevorzugt = Kennung::lesen(*t);
        }
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // Nor do the preferences.
    }

    // The preference counts only for an active membership, while the profile also counts when
    // there are no memberships at all. With memberships A and B, preference C and profile B, C is
    // passed over and B is chosen. With no usable preference or profile, the first row in
    // created_at order wins.
    if (bevorzugt && m.contains(*bevorzugt)) co_return bevorzugt;
    if (profil && (m.isEmpty() || m.contains(*profil))) co_return profil;
    if (!m.isEmpty()) co_return std::optional<QUuid>(m.first());
    co_return std::nullopt;
}

// No user, no row and an empty column all give an empty object, but a failed query throws. That
// difference matters to nutzerEinstellungenAendern, which writes the whole object back: a failure
// disguised as empty would wipe the saved preferences.
QCoro::Task<JSONWert::Objekt> Backend::nutzerEinstellungen(Abbruch abbruch) {
    const auto nutzer = co_await nutzerID(abbruch);
    if (!nutzer) co_return JSONWert::Objekt();
    const DatenAntwort a = co_await m_client->daten()
                               .auswaehlen(QStringLiteral("user_preferences"), QStringLiteral("preferences"))
                               .gleich(QStringLiteral("user_id"), Kennung::gross(*nutzer))
                               .grenze(1)
                               .ausfuehren(abbruch);
    const auto zeilen =
        BackendSatz::listeLesen<BackendSatz::EinstellungenZeile>(a.json(), &BackendSatz::EinstellungenZeile::lesen);
    if (zeilen.isEmpty() || !zeilen.first().preferences) co_return JSONWert::Objekt();
    co_return JSONWert::Objekt(*zeilen.first().preferences);
}

QCoro::Task<JSONWert::Objekt> Backend::nutzerEinstellungenAendern(std::function<void(JSONWert::Objekt&)> aendern,
                                                                  Abbruch abbruch) {
    // Wait for the change before this one, then read, change and write.
    const std::optional<Versprechen<bool>> vorher = m_letzteEinstellung;
    // Each call puts its own promise at the end of the chain before its first co_await, so later
    // calls queue behind it in the order they were made.
    const Versprechen<bool> meine;
    m_letzteEinstellung = meine;
    struct Freigabe {
        AufgabenBereich& bereich;
        std::optional<Versprechen<bool>> vorher;
        Versprechen<bool> v;
        // Runs on every way out, including a throw from aendern or a cancelled wait, so a failed
        // change cannot block the chain. Suppose A is writing, B waits for A and C waits for B. If
        // B is cancelled, releasing C at once would let it read before A has written, so B's
        // promise is handed to a task that waits for A.
        ~Freigabe() {
            if (!vorher || vorher->fertig()) {
                v.erfuellen(true);
                return;
            }
            // Cancelled while the change before still runs: the next one waits for that one too.
            bereich.starten([vorher = *vorher, v = v](Abbruch ab) -> QCoro::Task<void> {
                try {
                    co_await vorher.warten(ab);
                } catch (...) {
                    // Only waited for: the change before reports its failure to its own caller.
                }
                // Reached even when the wait itself was cancelled, so nobody stays waiting on this
                // promise.
                v.erfuellen(true);
            });
        }
    } freigabe{m_einstellungsAufgaben, vorher, meine};
    if (vorher) co_await vorher->warten(abbruch);

    const auto nutzer = co_await nutzerID(abbruch);
    if (!nutzer) throw RivurFehler::keinZugriff();
    // Read only after the wait, so the change before is included. If that one added x and this one
    // adds y, the object written holds both; reading earlier would lose x.
    JSONWert::Objekt einstellungen = co_await nutzerEinstellungen(abbruch);
    aendern(einstellungen);
    const JSONWert zeile =
        JSONWert::lesen(BackendSatz::EinstellungenSchreiben{Kennung::gross(*nutzer), einstellungen}.json());
    // Writes the complete object as the user's one row, matched on user_id, so the first change
    // creates the row and later ones replace its preferences.
    co_await m_client->daten()
        .upsert(QStringLiteral("user_preferences"), zeile, QStringLiteral("user_id"))
        .ausfuehren(abbruch);
    co_return einstellungen;
}

// Orders by name as a reader expects: digits compare as numbers, so "Team 2" comes before "Team
// 10", and case is ignored. Names that compare equal may end up in either order.
void Backend::maklerSortieren(QList<Makler>& makler) {
    QCollator vergleich;
    vergleich.setNumericMode(true);
    vergleich.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(makler.begin(), makler.end(),
              [&](const Makler& a, const Makler& b) { return vergleich.compare(a.name, b.name) < 0; });
}

// ---- storage ----

namespace {

// The object path as percent-encoded segments; nothing in it may leave the bucket.
QStringList objektSegmente(const QString& pfad) {
    // Splitting keeps empty parts, so an empty path, a leading or trailing slash and "a//b" are
    // all refused, just like "a/../b". The check looks at the raw text, before encoding.
    QStringList segmente;
    for (const QString& teil : pfad.split(u'/')) {
        if (teil.isEmpty() || teil == u"." || teil == u"..")
            throw RivurFehler::unbekannt(QStringLiteral("Der Dateipfad „%1“ ist ungültig.").arg(pfad));
        segmente.append(QString::fromLatin1(prozentKodiert(teil)));
    }
    return segmente;
}

}  // namespace

// Prepares the upload request but does not send it. The path is checked before any waiting. The
// stored session is the fallback: when online, a current or renewed one is fetched within a time
// limit, and any failure except cancellation leaves the stored one in place.
QCoro::Task<QNetworkRequest> Backend::hochladen(QString objektPfad, QString inhaltsTyp, bool erneuern,
                                                Abbruch abbruch) {
    const QStringList segmente = objektSegmente(objektPfad);
    // The core's own scope ends these waits when it is destroyed: nothing resumes into it.
    const VerbundenerAbbruch beide(abbruch, m_aufgaben.abbruch());
    const Abbruch beiderAbbruch = beide.abbruch();

    std::optional<Sitzung> sitzung = co_await m_client->auth().gespeicherteSitzung(beiderAbbruch);
    beiderAbbruch.pruefen();
    if (!offline()) {
        AuthClient* auth = &m_client->auth();
        try {
            // With erneuern set, a new session is requested outright; otherwise the client
            // supplies its current one.
            auto holen = [auth, erneuern](Abbruch ab) -> QCoro::Task<Sitzung> {
                if (erneuern) co_return co_await auth->erneuern(ab);
                co_return co_await auth->sitzung(ab);
            };
            Sitzung frisch = co_await mitZeitgrenze(*m_uhr, m_zeitgrenzen.sitzung, holen, beiderAbbruch);
            // Replaced only once the fetch has succeeded, so a failure cannot leave the fallback
            // empty.
            sitzung = std::move(frisch);
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            // The stored session stays in use.
        }
        beiderAbbruch.pruefen();
    }
    // Reached without a session when none was stored and either the device is offline or the fetch
    // failed.
    if (!sitzung) throw RivurFehler::keinZugriff();

    QString basis = m_konfiguration.supabaseURL.toString(QUrl::FullyEncoded);
    if (!basis.endsWith(u'/')) basis += u'/';
    // The segments are already percent-encoded. Strict mode takes the text as it stands, where
    // tolerant parsing would try to repair it.
    QNetworkRequest anfrage(
        QUrl(basis + QStringLiteral("storage/v1/object/expose-uploads/") + segmente.join(u'/'), QUrl::StrictMode));
    // In milliseconds. Qt aborts when no bytes move for this long, so a slow upload that keeps
    // progressing may take longer in total.
    anfrage.setTransferTimeout(60000);
    anfrage.setRawHeader("apikey", m_konfiguration.veroeffentlichterSchluessel.toUtf8());
    anfrage.setRawHeader("Authorization", "Bearer " + sitzung->zugangsToken.toUtf8());
    anfrage.setRawHeader("Content-Type", inhaltsTyp.toUtf8());
    anfrage.setRawHeader("Cache-Control", "max-age=3600");
    // An object already at this path is not overwritten; the service answers with an error
    // instead.
    anfrage.setRawHeader("x-upsert", "false");
    anfrage.setRawHeader("x-app-version", m_konfiguration.appVersion.toUtf8());
    co_return anfrage;
}

QCoro::Task<void> Backend::dateiAblegen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) {
    // Called only for its exception; the segments are not used. It stands outside the try block,
    // so its message reaches the caller without passing through the translation below.
    objektSegmente(pfad);
    try {
        co_await m_client->speicher().hochladen(QStringLiteral("expose-uploads"), pfad, daten, typ.toUtf8(), 3600,
                                                false, {}, abbruch);
    } catch (const SpeicherFehler& f) {
        // A path already taken counts as done, so repeating an upload whose answer was lost
        // succeeds. The stored object stays as it is, so new contents need a new path.
        if (f.statusCode == u"409" || f.fehler == u"Duplicate") co_return;
        throw abgefangen(Backend::fehler);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

// ---- read-through cache ----

QCoro::Task<QByteArray> Backend::funktionLaden(FunktionsAnfrage anfrage, Abbruch abbruch) {
    // Returns the body unparsed, because mitAblage is given the loader and the reading function
    // separately.
    const FunktionsAntwort antwort =
        co_await m_client->funktionen().aufrufen(QStringLiteral("listings-crud"), anfrage, abbruch);
    co_return antwort.koerper;
}

QCoro::Task<ObjektSeite> Backend::objekteMitAblage(QString schluessel, FunktionsAnfrage anfrage, Abbruch abbruch) {
    // The request is captured by value, so the loader stays usable after this function's own
    // parameters are gone. The lambda is no coroutine itself: it passes the request on to
    // funktionLaden, which keeps its own copy.
    Lader laden = [this, anfrage](Abbruch ab) { return funktionLaden(anfrage, ab); };
    co_return co_await mitAblage<ObjektSeite>(
        schluessel, laden, [](const JSONWert& w) { return ObjektSeite::lesen(w); }, abbruch);
}

// The single-object counterpart of objekteMitAblage. gespeichertesObjekt looks under "objekt-"
// plus the id, so an entry meant to be found there needs that same key.
QCoro::Task<Objekt> Backend::objektMitAblage(QString schluessel, FunktionsAnfrage anfrage, Abbruch abbruch) {
    Lader laden = [this, anfrage](Abbruch ab) { return funktionLaden(anfrage, ab); };
    co_return co_await mitAblage<Objekt>(
        schluessel, laden, [](const JSONWert& w) { return Objekt::lesen(w); }, abbruch);
}

namespace {

QList<Termin> termineLesen(const JSONWert& wert) {
    return BackendSatz::listeLesen<Termin>(wert, [](const JSONWert& e) { return Termin::lesen(e); });
}

}  // namespace

// Reads appointments through the store by time window instead of as one opaque answer. One
// function files a fresh answer together with the window it covers, the other reads a window back,
// and holen is given both along with the loader.
QCoro::Task<QList<Termin>> Backend::termineMitAblage(QString schluessel, TerminAusschnitt ausschnitt, int anzahl,
                                                     bool ohneGrenze, Lader laden, Abbruch abbruch) {
    const auto nutzer = co_await nutzerID(abbruch);
    // Stored entries belong to an account, so without a user the answer is read directly and
    // nothing is filed.
    if (!nutzer) {
        const QByteArray bytes = co_await laden(abbruch);
        co_return termineLesen(JSONWert::lesen(bytes));
    }
    const QUuid konto = *nutzer;
    // Taken before loading starts and handed over when filing. Read only at that point, it would
    // hide a change of generation that happened during the load.
    const qint64 generation = m_ablage->generation();
    const bool vorhanden = m_ablage->dateiZeit(schluessel, konto).has_value();
    // The lambdas copy this plain pointer, not the owning member. The store belongs to this
    // object, so they must not run after it is gone.
    OfflineAblage* ablage = m_ablage.get();

    std::function<QList<Termin>(const QByteArray&)> verarbeiten = [=](const QByteArray& bytes) {
        // Parsing comes before filing, so bytes that are not valid JSON throw here and never reach
        // the store.
        const JSONWert wert = JSONWert::lesen(bytes);
        QList<Termin> termine = termineLesen(wert);
        QList<JSONWert::Objekt> zeilen;
        if (const auto liste = wert.listenWert()) {
            for (const JSONWert& e : *liste) {
                if (const auto o = e.objektWert()) zeilen.append(*o);
            }
        }
        // For an open window from 1 May with a limit of 50, fifty rows whose last begins on 20 May
        // are filed as 1 to 20 May; forty-nine rows keep the window open. This needs rows in
        // ascending order of start. If the last start cannot be read, the window shrinks to its
        // first moment, which claims no more than is known.
        TerminAusschnitt fenster = ausschnitt;
        if (const auto* z = std::get_if<TerminAusschnitt::Zeitraum>(&ausschnitt.art)) {
            // An answer cut by the row limit covers the window only up to its last row.
            if (!z->bis && !ohneGrenze && zeilen.size() >= anzahl) {
                std::optional<QDateTime> b;
                if (!zeilen.isEmpty()) b = OfflineAblage::zeilenBeginn(zeilen.last());
                fenster = TerminAusschnitt::zeitraum(z->von, b ? *b : z->von);
            }
        }
        // Files the original bytes under the possibly shortened window, not the requested one, so
        // a later read does not take missing rows for free time.
        ablage->fensterAblegen(bytes, fenster, schluessel, konto, generation);
        return termine;
    };
    std::function<std::optional<std::pair<QList<Termin>, QDateTime>>()> lesen =
        [=]() -> std::optional<std::pair<QList<Termin>, QDateTime>> {
        const auto eintrag = ablage->fensterLesen(ausschnitt, schluessel, konto);
        if (!eintrag) return std::nullopt;
        try {
            QList<Termin> termine = termineLesen(JSONWert::lesen(eintrag->daten));
            // Stored rows are put in order of start here, while a fresh answer keeps the server's
            // order. The stable sort keeps appointments with the same start in their stored order.
            std::stable_sort(termine.begin(), termine.end(),
                             [](const Termin& a, const Termin& b) { return a.beginn < b.beginn; });
            return std::pair<QList<Termin>, QDateTime>(termine, eintrag->zeit);
        } catch (...) {
            // An entry that can no longer be read counts as absent instead of failing the call.
            return std::nullopt;
        }
    };
    co_return co_await holen<QList<Termin>>(vorhanden, std::move(laden), std::move(verarbeiten), std::move(lesen),
                                            abbruch);
}

// Removes the object's entries for the current user only. Without a user there is no account to
// clear, and the call ends quietly.
QCoro::Task<void> Backend::ablageAufraeumen(QUuid id, Abbruch abbruch) {
    const auto nutzer = co_await nutzerID(abbruch);
    if (!nutzer) co_return;
    m_ablage->entfernen(id, *nutzer);
}

// Gives the time of the stored file for this object under the current user's account, or nothing
// when there is no file or no user. The contents are not read, so a time does not prove that the
// entry can still be parsed.
QCoro::Task<std::optional<QDateTime>> Backend::gespeichertesObjekt(QUuid id, Abbruch abbruch) {
    const auto nutzer = co_await nutzerID(abbruch);
    if (!nutzer) co_return std::nullopt;
    co_return m_ablage->dateiZeit(QStringLiteral("objekt-") + Kennung::gross(id), *nutzer);
}
