/*
 * Turns a press of the publish button into one coroutine, and the result back into the state a
 * card reads: button, message, missing entries and a success counter. absenden() sets the busy
 * state before the coroutine starts. The request then ends in one of three outcomes, each of which
 * writes its state first and emits geaendert() once afterwards. Only an accepted request goes on
 * to reload the listing and hand it to `gespeichert`.
 */
#include "bereiche/portale/VeroeffentlichenModell.h"

#include "daten/ObjektPortalDaten.h"
#include "daten/ObjekteDaten.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/RivurDatum.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"
#include "portale/ObjektPortalRegeln.h"

#include <QLocale>
#include <QTimeZone>

VeroeffentlichenModell::VeroeffentlichenModell(Teile teile, Objekt objekt, Art art, QObject* eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_objekt(std::move(objekt)), m_art(art) {}

// Replaces the listing alone; button, message and m_fehlend keep what the last release left in
// them.
void VeroeffentlichenModell::setzeObjekt(const Objekt& objekt) {
    m_objekt = objekt;
    emit geaendert();
}

QString VeroeffentlichenModell::text(const QString& schluessel) const {
    return m_teile.katalog.veroeffentlichen ? m_teile.katalog.veroeffentlichen->text(schluessel) : QString();
}

QString VeroeffentlichenModell::gesperrtZeile() const {
    QString z = QStringLiteral("Dieses Objekt ist offline");
    // The day is taken after the change to local time: 23:30 UTC on 1 March reads as 02.03.2026 in
    // a zone one hour ahead.
    if (m_objekt.gesperrtSeit)
        z += QStringLiteral(" (seit ") +
             QLocale(QLocale::German, QLocale::Germany)
                 .toString(m_objekt.gesperrtSeit->toTimeZone(QTimeZone::systemTimeZone()).date(),
                           QStringLiteral("dd.MM.yyyy")) +
             QStringLiteral(")");
    return z + u'.';
}

QList<PortalLuecke> VeroeffentlichenModell::luecken() const {
    if (m_art == Art::gesperrt) return {};
    // The listing's own list wins even when it is empty. Without one, the names from the last
    // refusal stand in, with an empty first member because a refusal brings names only.
    if (m_objekt.einreichen) return *m_objekt.einreichen;
    QList<PortalLuecke> l;
    for (const QString& name : m_fehlend.value_or(QStringList())) l.append({QString(), name});
    return l;
}

void VeroeffentlichenModell::absenden() {
    if (m_knopf.laeuft() || m_art != Art::entwurf) return;
    m_meldung.reset();
    m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird veröffentlicht"));
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_teile.aktionen.starten(
        this,
        [portale = &m_teile.objektPortale, objekte = &m_teile.objekte, id = m_objekt.id()](
            Empfaenger<VeroeffentlichenModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            // One of the three is filled by the try block, and the branches below test them in
            // turn; `antwort` may be dereferenced only after the other two have returned.
            std::optional<Objekt> antwort;
            std::optional<QStringList> fehlend;
            std::optional<RivurFehler> fehler;
            try {
                if (auto v = co_await versuchtAusser<PflichtangabenFehlen>(portale->freigeben(id, ab)))
                    antwort = std::move(v.wert());
                else
                    fehler = v.fehler();
            } catch (const PflichtangabenFehlen& f) {
                // Not a task's failure: the refusal, with the entries still missing.
                fehlend = f.fehlend;
            }
            if (!selbst.lebt()) co_return;
            if (fehlend) {
                VeroeffentlichenModell& m = *selbst;
                m.m_fehlend = fehlend;
                m.m_knopf = Knopfzustand::fehler(m.text(QStringLiteral("blockedToast")));
                m.m_meldung =
                    Meldung{m.text(QStringLiteral("missingBeforeSubmit")) + u' ' + fehlend->join(QStringLiteral(", ")),
                            Ton::warnung};
                emit m.geaendert();
                co_return;
            }
            if (fehler) {
                selbst->m_knopf = Knopfzustand::fehler(QStringLiteral("Erneut versuchen"));
                selbst->m_meldung = Meldung{fehler->meldung(), Ton::fehler};
                emit selbst->geaendert();
                co_return;
            }
            {
                VeroeffentlichenModell& m = *selbst;
                const std::optional<QString> gesperrt =
                    antwort->gesperrtSeit ? std::optional(RivurDatum::iso(*antwort->gesperrtSeit)) : std::nullopt;
                const ObjektPortalRegeln::OnlineStand urteil =
                    ObjektPortalRegeln::onlineStand(antwort->verifizierung, antwort->sichtbarkeitRoh, gesperrt, true);
                // A sentence here means the request was accepted but the listing is not online.
                // The button still ends as done, with a warning beside it, and m_erfolg does not
                // rise.
                if (urteil.satz) {
                    const QString nicht = m.text(QStringLiteral("notOnlineToast"));
                    m.m_meldung = Meldung{nicht + QStringLiteral(". ") + *urteil.satz, Ton::warnung};
                    m.m_knopf = Knopfzustand::fertig(nicht);
                } else {
                    m.m_knopf = Knopfzustand::fertig(m.text(QStringLiteral("submittedToast")));
                    ++m.m_erfolg;
                }
                emit m.geaendert();
            }
            Objekt neu = *antwort;
            // The publication stands; without a reload the saved state is its answer.
            if (auto versuch = co_await versucht(objekte->objektLaden(id, ab))) neu = std::move(versuch.wert());
            // The reload was another suspension, so the model may have gone since the first check;
            // it is asked again before its callback is touched.
            if (selbst.lebt() && selbst->m_teile.gespeichert) selbst->m_teile.gespeichert(neu);
        });
}
