/*
 * Runs the owner report's requests and turns their outcomes into state that the card can draw.
 * Setters and toggles change that state and emit `geaendert`; `senden` and `sperren` first mark
 * the model as busy, then start a coroutine in `aktionen`. Coming back from its request, a
 * coroutine checks that the model still lives, writes the link, message and button states, and
 * emits again. `senden` and `kopiertMerken` also wait `ruecksetzen` on the shared clock before
 * they take their passing states back.
 */
#include "bereiche/objektlinks/EinblickKarteModell.h"

#include "kern/Abgefangen.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

// `Teile` mostly holds references, so the services, the clock and the catalog's optional must
// outlive the model. The catalog is read afresh through its reference on each call, so one that is
// filled in later is picked up without setting it here.
EinblickKarteModell::EinblickKarteModell(Teile teile, Objekt objekt, QObject* eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_objekt(std::move(objekt)) {}

QString EinblickKarteModell::text(const QString& schluessel, const PlatzhalterWerte& werte) const {
    return m_teile.katalog ? m_teile.katalog->text(schluessel, werte) : schluessel;
}

const QList<KatalogEinblick::Abschnitt>& EinblickKarteModell::abschnitte() const {
    // The function returns a reference, so the empty list has to outlive the call; a local one
    // would dangle.
    static const QList<KatalogEinblick::Abschnitt> keine;
    return m_teile.katalog ? m_teile.katalog->abschnitte : keine;
}

void EinblickKarteModell::auswahlLaden() {
    // A choice that is not empty wins over the stored one. If every section was unticked the set
    // is empty, and the next call fills it again.
    if (!m_gewaehlt.isEmpty()) return;
    QSet<QString> gefunden;
    if (const auto o = m_objekt.daten.objektWert())
        if (const auto bericht = o->wert(QStringLiteral("eigentuemerBericht")))
            if (const auto b = bericht->objektWert())
                if (const auto liste = b->wert(QStringLiteral("abschnitte")))
                    if (const auto l = liste->listenWert()) {
                        const JSONWert::Liste eintraege = *l;
                        for (const JSONWert& e : eintraege)
                            if (const auto t = e.textWert()) gefunden.insert(*t);
                    }
    // A missing key, a value of the wrong type and a list without any text all end here with
    // nothing found, and all get the catalog's standard. Without a catalog the choice stays empty,
    // so `kannSenden` is false.
    if (gefunden.isEmpty() && m_teile.katalog)
        for (const QString& s : m_teile.katalog->standard) gefunden.insert(s);
    setzeWennAnders(m_gewaehlt, gefunden, this, &EinblickKarteModell::geaendert);
}

void EinblickKarteModell::abschnittUmschalten(const QString& schluessel) {
    if (beschaeftigt()) return;
    // `remove` reports whether the key was in the set, so one call tests and unticks. With {a, b}
    // chosen, toggling b leaves {a}; toggling it again finds nothing to remove and inserts b.
    if (!m_gewaehlt.remove(schluessel)) m_gewaehlt.insert(schluessel);
    emit geaendert();
}

void EinblickKarteModell::setzeEmpfaenger(const QString& text) {
    const bool vorher = mitEmpfaenger();
    m_empfaenger = text;
    // Typing signals only when the field turns from blank to filled or back: "" to "a" emits, "a"
    // to "ab" does not. The raw text is kept; trimming happens where it is read.
    if (vorher != mitEmpfaenger()) emit geaendert();
}

bool EinblickKarteModell::mitEmpfaenger() const { return !Text::getrimmt(m_empfaenger).isEmpty(); }

// The set has no order, so the catalog is walked and the set only asked. With the catalog order a,
// b, c and {c, a, x} chosen the result is a, c; the unknown x drops out.
QStringList EinblickKarteModell::gesendeteAbschnitte() const {
    QStringList l;
    for (const auto& a : abschnitte())
        if (m_gewaehlt.contains(a.schluessel)) l.append(a.schluessel);
    return l;
}

// Emits nothing itself: callers go on to change the buttons or flags and then emit once for the
// whole change. The counter only grows, so a second failure with the same text can still be told
// from the first.
void EinblickKarteModell::melden(Meldung m, bool fehler) {
    m_meldung = std::move(m);
    if (fehler) ++m_fehlerZaehler;
}

void EinblickKarteModell::senden(bool mitMail) {
    if (!kannSenden()) return;
    m_meldung.reset();
    const std::optional<QString> empfaenger =
        mitMail ? std::optional(Text::getrimmt(m_empfaenger)) : std::optional<QString>();
    if (mitMail)
        m_sendenKnopf = Knopfzustand::arbeitet(QStringLiteral("Wird gesendet"));
    else
        m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird erstellt"));
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_teile.aktionen.starten(
        this,
        [teile = m_teile, id = m_objekt.id(), abschnitte = gesendeteAbschnitte(), empfaenger, mitMail](
            Empfaenger<EinblickKarteModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            // After the request exactly one of these two is set, which is why the failure branch
            // may use `fehler` without testing it. The sections were captured when the work
            // started, so a later toggle does not change what is sent.
            std::optional<EinblickLink> link;
            std::optional<RivurFehler> fehler;
            if (auto versuch = co_await versucht(teile.links.einblickErstellen(id, abschnitte, empfaenger, ab)))
                link = std::move(versuch.wert());
            else
                fehler = versuch.fehler();
            if (!selbst.lebt()) co_return;
            // This reference is good only up to the next `co_await`; after that the model may be
            // gone and `selbst` is asked again.
            EinblickKarteModell& m = *selbst;
            if (link) {
                m.m_link = link;
                // The copied mark belonged to the address before this one.
                m.m_kopiert = false;
                const QString tage = QString::number(link->gueltigTage);
                // The wording follows what the answer says about mailing, while the button that
                // changes below is the one set to working at the start.
                const bool versandt = link->versandt;
                const QString kopf = m.text(versandt ? QStringLiteral("verschickt") : QStringLiteral("erstellt"));
                QString rest = versandt ? m.text(QStringLiteral("verschicktAn"),
                                                 {{QStringLiteral("empfaenger"), Text::getrimmt(m.m_empfaenger)},
                                                  {QStringLiteral("tage"), tage}})
                                        : m.text(QStringLiteral("gueltig"), {{QStringLiteral("tage"), tage}});
                // The number stays on one line with the word after it.
                rest.replace(tage + u' ', tage + QChar(0x00A0));
                m.melden({kopf + QStringLiteral(" · ") + rest, RivurFarbe::erfolg}, false);
                if (mitMail)
                    m.m_sendenKnopf = Knopfzustand::fertig(m.text(QStringLiteral("verschickt")));
                else
                    m.m_knopf = Knopfzustand::fertig(m.text(QStringLiteral("erstellt")));
                // Emitted before the reload, so the link and the success line show without waiting
                // for a second request.
                emit m.geaendert();
                // A failed reload leaves the success line as it is.
                (void)co_await versucht([&]() -> QCoro::Task<void> {
                    const Objekt neu = co_await teile.objekte.objektLaden(id, ab);
                    if (selbst.lebt() && teile.gespeichert) teile.gespeichert(neu);
                });
            } else {
                const QString kopf =
                    m.text(mitMail ? QStringLiteral("nichtVerschickt") : QStringLiteral("nichtErstellt"));
                m.melden({kopf + QStringLiteral(": ") + fehler->meldung(), RivurFarbe::fehler}, true);
                if (mitMail)
                    m.m_sendenKnopf = Knopfzustand::fehler(kopf);
                else
                    m.m_knopf = Knopfzustand::fehler(kopf);
                emit m.geaendert();
            }
            // After a success this wait begins once the reload has ended, so the button keeps its
            // result for the reload plus 2000 ms.
            co_await abkuerzbar(teile.uhr.warten(ruecksetzen, ab));
            if (!selbst.lebt()) co_return;
            // Both buttons go back to ready, whichever one was used; the message line stays until
            // the next one or the next `senden`.
            selbst->m_knopf = Knopfzustand::bereit();
            selbst->m_sendenKnopf = Knopfzustand::bereit();
            emit selbst->geaendert();
        });
}

void EinblickKarteModell::kopiertMerken() {
    m_kopiert = true;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_teile.aktionen.starten(
        this, [uhr = &m_teile.uhr](Empfaenger<EinblickKarteModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            co_await abkuerzbar(uhr->warten(ruecksetzen, ab));
            if (!selbst.lebt()) co_return;
            selbst->m_kopiert = false;
            emit selbst->geaendert();
        });
}

void EinblickKarteModell::sperren() {
    // Makes `beschaeftigt` true, so until the answer is in `senden` returns at once and sections
    // cannot be toggled.
    m_sperrt = true;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_teile.aktionen.starten(
        this,
        [links = &m_teile.links, id = m_objekt.id()](Empfaenger<EinblickKarteModell> selbst,
                                                     Abbruch ab) -> QCoro::Task<void> {
            std::optional<RivurFehler> fehler;
            if (const auto versuch = co_await versucht(links->einblickSperren(id, ab)); !versuch)
                fehler = versuch.fehler();
            if (!selbst.lebt()) co_return;
            EinblickKarteModell& m = *selbst;
            // A failure keeps the link on show, because the report was not locked; only a success
            // drops it.
            if (fehler) {
                m.melden({m.text(QStringLiteral("nichtGesperrt")) + QStringLiteral(": ") + fehler->meldung(),
                          RivurFarbe::fehler},
                         true);
            } else {
                m.m_link.reset();
                m.melden(
                    {m.text(QStringLiteral("gesperrt")) + QStringLiteral(". ") + m.text(QStringLiteral("gesperrtText")),
                     RivurFarbe::erfolg},
                    false);
            }
            // Cleared on both paths; otherwise a failed lock would leave the model busy for good.
            m.m_sperrt = false;
            emit m.geaendert();
        });
}
