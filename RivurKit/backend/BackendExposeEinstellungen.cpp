/*
 * Loads and saves the exposé settings of an office and uploads files that belong to them. Loading
 * goes through Backend::mitAblage, which gets a loader for the raw answer and a function that
 * decodes it. The three save methods each build a set of columns and hand it to ablegen, which
 * updates the office's row or inserts the first one. An upload only returns the path of the file;
 * writing that path into the settings takes a separate save.
 */
#include "backend/BackendExposeEinstellungen.h"

#include "backend/BackendAufruf.h"
#include "backend/Backend.h"
#include "backend/BackendAblage.h"
#include "backend/BackendUebernahme.h"
#include "backend/client/BackendClient.h"
#include "backend/client/DatenClient.h"
#include "kern/Text.h"
#include "kern/json/Dekodierfehler.h"

#include <QRandomGenerator>

namespace {

const QString tabelle = QStringLiteral("expose_settings");

// A coroutine of its own (not a capturing lambda), so the loader's copies may go at any time.
QCoro::Task<QByteArray> zeileLaden(Backend* b, QUuid buero, Abbruch ab) {
    // Returns the undecoded body, because decoding is the job of the function given to mitAblage.
    // With the limit of 1 the body is a list of no or one row.
    const DatenAntwort a = co_await b->client()
                               .daten()
                               .auswaehlen(tabelle)
                               .gleich(QStringLiteral("organization_id"), Kennung::klein(buero))
                               .grenze(1)
                               .ausfuehren(ab);
    co_return a.koerper;
}

}  // namespace

QCoro::Task<ExposeEinstellungen> BackendExposeEinstellungen::exposeEinstellungenLaden(Abbruch abbruch) {
    // Runs before the mapped block, so a failure to find the office reaches the caller as the
    // helper throws it.
    const QUuid buero = co_await BackendUebernahme::buero(m_backend, abbruch);
    co_return co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<ExposeEinstellungen> {
        Backend* b = &m_backend;
        // Captures the pointer and the id by value, so the loader borrows nothing from this frame.
        Backend::Lader laden = [b, buero](Abbruch ab) { return zeileLaden(b, buero, ab); };
        const std::optional<JSONWert::Objekt> zeile = co_await m_backend.mitAblage<std::optional<JSONWert::Objekt>>(
            QStringLiteral("expose-einstellungen"), laden,
            [](const JSONWert& w) -> std::optional<JSONWert::Objekt> {
                // An empty list gives no value, a list with an object gives that object, and a
                // bare object or a list with another kind of value throws.
                const auto liste = w.listenWert();
                if (!liste) throw Dekodierfehler(QString(), QStringLiteral("Liste erwartet"));
                if (liste->empty()) return std::nullopt;
                const auto o = liste->at(0).objektWert();
                if (!o) throw Dekodierfehler(QStringLiteral("[0]"), QStringLiteral("Objekt erwartet"));
                return o;
            },
            abbruch);
        // An office without a row is no error: aus then gets no value and has only the catalogue
        // to work from.
        co_return ExposeEinstellungen::aus(zeile, Katalog::standard());
    });
}

// Writes just the columns in werte, so saving the watermark leaves the checklist template of an
// existing row alone. werte is a copy, which lets the insert branch add to it.
QCoro::Task<void> BackendExposeEinstellungen::ablegen(JSONWert::Objekt werte, Abbruch abbruch) {
    const QUuid buero = co_await BackendUebernahme::buero(m_backend, abbruch);
    const QString id = Kennung::klein(buero);
    co_await BackendAufruf::mitAbbildung([&]() -> QCoro::Task<void> {
        DatenClient& d = m_backend.client().daten();
        // Asking first separates two cases that an update alone would answer alike with an empty
        // list: no row yet, and a row the user may not change.
        const DatenAntwort vorhanden = co_await d.auswaehlen(tabelle, QStringLiteral("id"))
                                           .gleich(QStringLiteral("organization_id"), id)
                                           .grenze(1)
                                           .ausfuehren(abbruch);
        const auto zeilen = vorhanden.json().listenWert();
        if (!zeilen) throw Dekodierfehler(QString(), QStringLiteral("Liste erwartet"));
        if (!zeilen->empty()) {
            // Requests the id of each changed row back; that list is the only sign here of whether
            // the update took effect.
            const DatenAntwort geaendert = co_await d.aktualisieren(tabelle, JSONWert(werte), Rueckgabe::darstellung)
                                               .gleich(QStringLiteral("organization_id"), id)
                                               .auswahl(QStringLiteral("id"))
                                               .ausfuehren(abbruch);
            const auto liste = geaendert.json().listenWert();
            if (!liste) throw Dekodierfehler(QString(), QStringLiteral("Liste erwartet"));
            // The row was there a moment ago but none was changed, which is reported as a missing
            // right.
            if (liste->empty()) throw RivurFehler::server(QStringLiteral("kein_recht"), keinRecht);
        } else {
            // The office is set only on insert; an update finds the row by it and leaves it as it
            // is.
            werte.setzen(QStringLiteral("organization_id"), JSONWert(id));
            co_await d.einfuegen(tabelle, JSONWert(werte)).ausfuehren(abbruch);
        }
    });
}

QCoro::Task<void> BackendExposeEinstellungen::exposeEinstellungenSpeichern(ExposeEinstellungen einstellungen,
                                                                           Abbruch abbruch) {
    co_await ablegen(einstellungen.bereinigt(), abbruch);
}

QCoro::Task<void> BackendExposeEinstellungen::wasserzeichenSpeichern(bool an, std::optional<QString> logoPfad,
                                                                     JSONWert konfiguration, Abbruch abbruch) {
    JSONWert::Objekt w;
    w.setzen(QStringLiteral("watermark_enabled"), JSONWert(an));
    // Without a logo the column is written as null, which clears an earlier path; leaving the key
    // out would keep it.
    w.setzen(QStringLiteral("watermark_logo_path"), logoPfad ? JSONWert(*logoPfad) : JSONWert());
    w.setzen(QStringLiteral("watermark_config"), konfiguration);
    co_await ablegen(w, abbruch);
}

QCoro::Task<void> BackendExposeEinstellungen::checklistenVorlageSpeichern(QList<CheckEintrag> eintraege,
                                                                          Abbruch abbruch) {
    // The whole template is replaced, in the order given. Without entries an empty list is stored,
    // not null.
    JSONWert::Liste liste;
    for (const CheckEintrag& e : eintraege)
        liste.append(JSONWert(
            JSONWert::Objekt{{QStringLiteral("id"), JSONWert(e.id)}, {QStringLiteral("text"), JSONWert(e.text)}}));
    JSONWert::Objekt w;
    w.setzen(QStringLiteral("checklist_template"), JSONWert(liste));
    co_await ablegen(w, abbruch);
}

QString BackendExposeEinstellungen::dateiPfad(const QString& ordner, QUuid buero, qint64 millisekunden,
                                              const QString& endung) {
    // Padded with zeros to 16 hex digits, so the part has a fixed width: 255 becomes
    // "00000000000000ff".
    const QString zufall = QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
    // Each call of arg fills the lowest numbers still open, so the calls have to follow the order
    // of the marks. Folder "logos", time 1700000000000, random value 255 and ending "png" give
    // "logos/", the office id and "/1700000000000-00000000000000ff.png".
    return QStringLiteral("%1/%2/%3-%4.%5").arg(ordner, Kennung::klein(buero)).arg(millisekunden).arg(zufall, endung);
}

QCoro::Task<QString> BackendExposeEinstellungen::exposeDateiHochladen(QByteArray daten, QString ordner, QString endung,
                                                                      QString typ, Abbruch abbruch) {
    const QUuid buero = co_await BackendUebernahme::buero(m_backend, abbruch);
    // The time comes from the Backend's clock; the random part keeps two uploads in the same
    // millisecond apart.
    const QString pfad = dateiPfad(ordner, buero, m_backend.uhr().jetzt().toMSecsSinceEpoch(), endung);
    co_await m_backend.dateiAblegen(pfad, daten, typ, abbruch);
    // Reached only when the upload did not throw, so the caller does not get the path of a failed
    // upload.
    co_return pfad;
}
