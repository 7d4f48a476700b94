/*
 * Keeps the state of one link card and carries out its changes as asynchronous requests. Reads go
 * through `link`, which asks the sheet's list afresh, while two signals of the sheet refresh the
 * fallback copy and are passed on as `geaendert`. The setters for state, expiry and password end
 * in `aendern`; showing the password and deleting start requests of their own. `beginnen` and
 * `enden` frame each request, and an answer that alters the list goes to the sheet before the
 * model is touched.
 */
#include "bereiche/objektlinks/LinkKarteModell.h"

#include "bereiche/objektlinks/ObjektLinksModell.h"
#include "kern/Abgefangen.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"

LinkKarteModell::LinkKarteModell(ObjektLinksModell& blatt, QUuid id, QObject* eltern)
    : QObject(eltern), m_blatt(&blatt), m_id(id), m_zuletzt(blatt.link(id).value_or(ObjektLink{})) {
    const auto neu = [this] {
        // A link that has left the list yields nothing here, so `m_zuletzt` keeps its last version
        // and the card can still be drawn; the signal goes out either way.
        if (m_blatt)
            if (auto l = m_blatt->link(m_id)) m_zuletzt = *l;
        emit geaendert();
    };
    connect(&blatt, &ObjektLinksModell::kartenGeaendert, this, neu);
    connect(&blatt, &ObjektLinksModell::eintragGeaendert, this, [this, neu](const QUuid& id) {
        if (id == m_id) neu();
    });
}

ObjektLink LinkKarteModell::link() const {
    if (m_blatt)
        if (auto l = m_blatt->link(m_id)) return *l;
    return m_zuletzt;
}

QString LinkKarteModell::titel() const { return m_blatt ? m_blatt->titel() : QString(); }

QString LinkKarteModell::name() const {
    const QString b = link().bezeichnung;
    return b.isEmpty() ? QStringLiteral("Ohne Namen") : b;
}

QString LinkKarteModell::artText() const {
    return link().art == ObjektLink::Art::privat ? QStringLiteral("Privat") : QStringLiteral("Öffentlich");
}

std::optional<QString> LinkKarteModell::standText(const QDateTime& jetzt) const {
    const ObjektLink l = link();
    // The order matters: a link that is both switched off and past its day reads "Aus", not
    // "Abgelaufen".
    if (!l.aktiv) return QStringLiteral("Aus");
    if (l.abgelaufen(jetzt)) return QStringLiteral("Abgelaufen");
    return std::nullopt;
}

bool LinkKarteModell::wirksam(const QDateTime& jetzt) const { return link().gueltig(jetzt); }

QString LinkKarteModell::teilenName(const QDateTime& jetzt) const {
    return wirksam(jetzt) ? QStringLiteral("Teilen") : QStringLiteral("Teilen (der Link ist gerade aus)");
}

std::optional<QString> LinkKarteModell::sperrHinweis(const QDateTime& jetzt) const {
    const auto bis = link().gesperrtDatum();
    if (!bis || *bis <= jetzt) return std::nullopt;
    return QStringLiteral("Nach zu vielen falschen Passwörtern bis %1 gesperrt.")
        .arg(ObjektLinkRegeln::datumUhrzeit(*bis));
}

QUrl LinkKarteModell::teilAdresse() const {
    const QUrl u(link().url, QUrl::StrictMode);
    // A relative address such as "/o/12" parses as valid but has neither scheme nor host, so it
    // falls through to the sheet's `webBasis`; with the sheet gone the result is an empty QUrl.
    if (u.isValid() && (u.scheme() == u"https" || u.scheme() == u"http") && !u.host().isEmpty()) return u;
    return m_blatt ? m_blatt->webBasis() : QUrl();
}

QString LinkKarteModell::loeschenText() const {
    const QString b = link().bezeichnung;
    return QStringLiteral(
               "Wer den Link „%1“ schon hat, kann das Objekt danach nicht mehr öffnen. Das lässt sich "
               "nicht rückgängig machen. Zum vorübergehenden Sperren reicht der Schalter.")
        .arg(b.isEmpty() ? QStringLiteral("ohne Namen") : b);
}

void LinkKarteModell::beginnen() {
    // A counter rather than a flag, as requests overlap: two at once go 1, 2, 1, 0, and only the 0
    // ends the working state.
    ++m_laufend;
    emit geaendert();
}

void LinkKarteModell::enden() {
    if (m_laufend > 0) --m_laufend;
    emit geaendert();
}

void LinkKarteModell::aendern(const LinkAenderung& aenderung, std::function<void()> danach) {
    if (!m_blatt) return;
    m_meldung.reset();
    // Say two changes start as 1 and 2 while the card stays open. When answer 1 arrives,
    // `m_generation` is already 2, so neither its link nor its error is reported; answer 2 is.
    const quint64 generation = ++m_generation;
    beginnen();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_blatt->aktionen().starten(
        this,
        [blatt = m_blatt, daten = &m_blatt->daten(), id = m_id, aenderung, generation, danach = std::move(danach)](
            Empfaenger<LinkKarteModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            std::optional<ObjektLink> neu;
            std::optional<RivurFehler> fehler;
            if (auto versuch = co_await versucht(daten->linkAendern(id, aenderung, ab)))
                neu = std::move(versuch.wert());
            else
                fehler = versuch.fehler();
            // Of overlapping changes only the newest answer counts; the sheet gets it also when
            // the card is gone.
            const bool neuestes = !selbst.lebt() || selbst->m_generation == generation;
            if (neu && neuestes && blatt) blatt->geaendert(id, *neu);
            // From here on the model itself is used. `danach` may hold a bare `this`, as the one
            // from `speichern` does, so it must not run before this check.
            if (!selbst.lebt()) co_return;
            if (fehler && neuestes) selbst->m_meldung = fehler->meldung();
            if (!fehler && danach) danach();
            selbst->enden();
        });
}

void LinkKarteModell::aktivSetzen(bool an) { aendern(LinkAenderung({}, an, {}, {})); }

void LinkKarteModell::ablaufSchalten(bool an) {
    if (!m_blatt) return;
    if (!an) {
        // Keep the type spelled out: this passes an empty date, not the bare {} that `aktivSetzen`
        // gives in the same place.
        aendern(LinkAenderung({}, {}, std::optional<QDateTime>(), {}));
        return;
    }
    // Counted in local time, so the time of day stays: 10 March 15:20 gives 9 April 15:20.
    const QDateTime ziel = m_blatt->uhr().jetzt().toLocalTime().addDays(30);
    aendern(LinkAenderung({}, {}, ziel.isValid() ? std::optional(ziel) : std::optional<QDateTime>(), {}));
}

void LinkKarteModell::ablaufSetzen(const QDate& tag) {
    if (!tag.isValid()) return;
    aendern(LinkAenderung({}, {}, std::optional(QDateTime(tag, QTime(12, 0))), {}));
}

void LinkKarteModell::aendernBeginnen() {
    // A present but empty value means the password is being edited; no value means it is not, and
    // then `setzeNeuePin` and `speichern` do nothing.
    m_neuePin = QString();
    emit geaendert();
}

void LinkKarteModell::setzeNeuePin(const QString& text) {
    if (m_neuePin) m_neuePin = text;
}

void LinkKarteModell::aendernAbbrechen() {
    m_neuePin.reset();
    emit geaendert();
}

void LinkKarteModell::speichern() {
    if (!m_neuePin) return;
    if (const auto f = ObjektLinkRegeln::passwortFehler(*m_neuePin)) {
        m_meldung = *f;
        emit geaendert();
        return;
    }
    const QString pin = *m_neuePin;
    // The follow-up runs on success only, so after an error the typed text stays in the field. It
    // emits nothing itself, since `enden` comes right after it.
    aendern(LinkAenderung({}, {}, {}, pin), [this, pin] {
        m_pin = Text::getrimmt(pin);
        m_neuePin.reset();
    });
}

void LinkKarteModell::pinUmschalten() {
    if (m_pin) {
        m_pin.reset();
        emit geaendert();
        return;
    }
    if (!m_blatt) return;
    beginnen();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_blatt->aktionen().starten(
        this,
        [daten = &m_blatt->daten(), id = m_id](Empfaenger<LinkKarteModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            std::optional<QString> pin;
            std::optional<RivurFehler> fehler;
            if (auto versuch = co_await versucht(daten->pinZeigen(id, ab)))
                pin = std::move(versuch.wert());
            else
                fehler = versuch.fehler();
            if (!selbst.lebt()) co_return;
            if (fehler)
                selbst->m_meldung = fehler->meldung();
            else
                selbst->m_pin = pin;
            selbst->enden();
        });
}

void LinkKarteModell::loeschen() {
    if (!m_blatt) return;
    beginnen();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_blatt->aktionen().starten(this,
                                [blatt = m_blatt, daten = &m_blatt->daten(), id = m_id](
                                    Empfaenger<LinkKarteModell> selbst, Abbruch ab) -> QCoro::Task<void> {
                                    std::optional<RivurFehler> fehler;
                                    if (const auto versuch = co_await versucht(daten->linkLoeschen(id, ab)); !versuch)
                                        fehler = versuch.fehler();
                                    // No value tells the sheet that the link is gone. This happens
                                    // even if the card was closed meanwhile, so it stands before
                                    // the check on `selbst`.
                                    if (!fehler && blatt) blatt->geaendert(id, std::nullopt);
                                    if (!selbst.lebt()) co_return;
                                    if (fehler) selbst->m_meldung = fehler->meldung();
                                    selbst->enden();
                                });
}
