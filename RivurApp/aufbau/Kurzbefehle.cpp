/*
 * Carries out the application's shortcuts: a summary of the day, adding photos to a listing, jumps
 * into the window and listing lookups. Those that need data are coroutines which first make sure a
 * user is signed in and then load through the shared models; a missing sign-in ends them with an
 * exception. The jumps are merely handed to the state.
 */
#include "aufbau/Kurzbefehle.h"

#include "zustand/AppZustand.h"
#include "zustand/DesktopSuchePflege.h"

QString KurzbefehlFehler::text() const {
    // There is no default branch, so a compiler can warn when a new kind has no sentence; the
    // empty return below covers values outside the enumeration.
    switch (art) {
    case Art::abgemeldet: return QStringLiteral("Melde dich zuerst in Rivur an.");
    case Art::keinFoto: return QStringLiteral("In der Auswahl ist kein Foto.");
    }
    return {};
}

ObjektAuswahl ObjektAuswahl::aus(const Objekt& objekt) {
    return {objekt.id(), objekt.titel, suchEintrag(objekt).zeile};
}

QCoro::Task<void> Kurzbefehle::angemeldetSicherstellen(Abbruch abbruch) {
    // A known user skips the session start. Otherwise the id is checked again afterwards, so code
    // behind an await of this function can rely on a user.
    if (m_zustand.nutzerID()) co_return;
    co_await m_zustand.sitzungStarten(abbruch);
    if (!m_zustand.nutzerID()) throw KurzbefehlFehler(KurzbefehlFehler::Art::abgemeldet);
}

QCoro::Task<QString> Kurzbefehle::heute(Abbruch abbruch) {
    co_await angemeldetSicherstellen(abbruch);
    // Both always load; a failed load leaves its model as it is.
    auto objekte = m_zustand.objekte().ladenAusfuehren(abbruch);
    // QCoro tasks start when they are created, so both loads overlap. Both are awaited before the
    // snapshot is read, because the summary is drawn from it.
    auto anfragen = m_zustand.anfragen().ladenAusfuehren(m_zustand.dienste().anfragen, abbruch);
    co_await std::move(objekte);
    co_await std::move(anfragen);
    const QDateTime jetzt = m_zustand.uhr().jetzt();
    co_return m_zustand.widget().schnappschuss().zusammenfassung(jetzt, jetzt.timeZone());
}

QString Kurzbefehle::fotosText(int anzahl, const QString& titel) {
    if (anzahl == 1) return QStringLiteral("Das Foto wird zu ") + titel + QStringLiteral(" hochgeladen.");
    // The title is appended after `arg` has run, so a "%1" inside a title stays plain text.
    return QStringLiteral("%1 Fotos werden zu ").arg(anzahl) + titel + QStringLiteral(" hochgeladen.");
}

QCoro::Task<QString> Kurzbefehle::fotosHinzufuegen(QList<QByteArray> fotos, ObjektAuswahl objekt, Abbruch abbruch) {
    co_await angemeldetSicherstellen(abbruch);
    // Empty entries go before the count: three entries with one empty are reported as 2 photos. If
    // nothing is left, the call fails before the upload queue is touched.
    fotos.removeIf([](const QByteArray& f) { return f.isEmpty(); });
    if (fotos.isEmpty()) throw KurzbefehlFehler(KurzbefehlFehler::Art::keinFoto);
    // Counted before the list is moved into the queue.
    const int anzahl = int(fotos.size());
    co_await m_zustand.uploads().einreihen(std::move(fotos), objekt.id, false, abbruch);
    co_return fotosText(anzahl, objekt.titel);
}

void Kurzbefehle::objektOeffnen(const QUuid& id) {
    m_zustand.spruenge().springen(Sprung::ziel(MitteilungsZiel::objekt(id, false)));
}

void Kurzbefehle::neuesObjekt() { m_zustand.spruenge().springen(Sprung::neuesObjekt()); }

QCoro::Task<void> Kurzbefehle::objekteGeladen(Abbruch abbruch) {
    co_await angemeldetSicherstellen(abbruch);
    co_await m_zustand.objekte().ladenWennNoetig(abbruch);
}

QCoro::Task<QList<ObjektAuswahl>> Kurzbefehle::fuerIds(QList<QUuid> ids, Abbruch abbruch) {
    co_await objekteGeladen(abbruch);
    QList<ObjektAuswahl> aus;
    // The result follows the order of `ids`. Unknown ids are skipped, so it can be shorter, and an
    // id given twice appears twice.
    for (const QUuid& id : ids)
        if (auto o = m_zustand.objekte().objekt(id)) aus << ObjektAuswahl::aus(*o);
    co_return aus;
}

QCoro::Task<QList<ObjektAuswahl>> Kurzbefehle::passend(QString text, Abbruch abbruch) {
    co_await objekteGeladen(abbruch);
    QList<ObjektAuswahl> aus;
    for (const Objekt& o : m_zustand.objekte().suchen(text)) aus << ObjektAuswahl::aus(o);
    co_return aus;
}

QCoro::Task<QList<ObjektAuswahl>> Kurzbefehle::vorschlaege(Abbruch abbruch) {
    co_await objekteGeladen(abbruch);
    QList<ObjektAuswahl> aus;
    // Offers the first 20 listings in the model's order; `mid` simply returns fewer when there are
    // not that many.
    for (const Objekt& o : m_zustand.objekte().liste().mid(0, 20)) aus << ObjektAuswahl::aus(o);
    co_return aus;
}
