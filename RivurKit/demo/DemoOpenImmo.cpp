/*
 * Answers the preview and the takeover from pattern matches on the XML text, without parsing its
 * structure. Both count listings with the same function, so the same text gives the same number in
 * each. The takeover builds its answer as JSON and passes it through BestandErgebnis::lesen
 * instead of filling the result directly. The store serves only for waiting.
 */
#include "demo/DemoOpenImmo.h"

#include "kern/Muster.h"

#include <QRegularExpression>

using Pause = DemoBestand::Pause;

qsizetype DemoOpenImmo::objektAnzahl(const QString& xml) {
    static const QRegularExpression immobilie =
        Muster::bauen(QStringLiteral("<immobilie\\b"), QRegularExpression::CaseInsensitiveOption);
    qsizetype n = 0;
    // The matches themselves are not needed; next() in the loop head moves the iterator on, and
    // without it the loop would not end.
    for (auto it = immobilie.globalMatch(Muster::suchbar(xml)); it.hasNext(); it.next()) ++n;
    return n;
}

QList<BestandVorschau::Anhang> DemoOpenImmo::anhaenge(const QString& xml) {
    // At least one character is required, so an empty element yields no attachment.
    static const QRegularExpression pfad = Muster::bauen(QStringLiteral("<pfad>([^<]+)</pfad>"));
    const QString suchbar = Muster::suchbar(xml);
    QList<BestandVorschau::Anhang> liste;
    for (auto it = pfad.globalMatch(suchbar); it.hasNext();) {
        const auto m = it.next();
        // Positions of the searchable copy are positions of the text.
        const QString p = xml.mid(m.capturedStart(1), m.capturedLength(1));
        liste.append(
            {p, p.toLower().endsWith(QLatin1String(".pdf")) ? QStringLiteral("dokument") : QStringLiteral("bild")});
    }
    return liste;
}

JSONSchreiber DemoOpenImmo::bestandZeile(qsizetype i, qsizetype n) {
    // Of three listings the third, OBJ-3, is refused; a single listing is accepted.
    const bool abgelehnt = n > 1 && i == n - 1;
    JSONSchreiber z;
    z.setzen(u"externalId", QStringLiteral("OBJ-%1").arg(i + 1));
    z.null(u"listingId");
    z.setzen(u"decision", abgelehnt ? QStringLiteral("REJECTED") : QStringLiteral("ACCEPTED"));
    z.setzen(u"warnings", QStringList());
    z.setzen(u"errors", abgelehnt ? QStringList{QStringLiteral("Adresse fehlt")} : QStringList());
    return z;
}

QCoro::Task<BestandVorschau> DemoOpenImmo::vorschau(QString xml, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("vorschau"), abbruch);
    BestandVorschau v;
    v.objekte = objektAnzahl(xml);
    v.anhaenge = anhaenge(xml);
    co_return v;
}

QCoro::Task<void> DemoOpenImmo::hochladen(QString, QByteArray, QString, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::viertel, QStringLiteral("hochladen"), abbruch);
}

QCoro::Task<BestandErgebnis> DemoOpenImmo::uebernehmen(QString xml, HochgeladeneDateien dateien, Abbruch abbruch) {
    abbruch.pruefen();
    co_await m_bestand.uhr().warten(uebernahmeDauer, abbruch);
    co_await m_bestand.warten(Pause::keine, QStringLiteral("uebernehmen"), abbruch);
    const qsizetype n = objektAnzahl(xml);
    // Must follow the same rule as bestandZeile, or the totals would not fit the rows: three
    // listings give 2 accepted and 1 refused, one gives 1 and 0, none gives zeros and no rows.
    const qsizetype abgelehnt = n > 1 ? 1 : 0;
    QList<QByteArray> zeilen;
    for (qsizetype i = 0; i < n; ++i) zeilen.append(bestandZeile(i, n).bytes());
    JSONSchreiber antwort;
    antwort.setzen(u"status", QStringLiteral("completed"));
    antwort.setzen(u"totalParsed", qint64(n));
    antwort.setzen(u"accepted", qint64(n - abgelehnt));
    antwort.setzen(u"rejected", qint64(abgelehnt));
    antwort.setzen(u"bilder", qint64(dateien.size()));
    antwort.roh(u"results", jsonListe(zeilen));
    co_return BestandErgebnis::lesen(antwort.wert());
}
