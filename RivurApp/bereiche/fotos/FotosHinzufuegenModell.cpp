/*
 * Reads chosen files on a worker thread and queues their bytes for upload. dateienLesen drives a
 * run: it marks the model as reading, starts a task in the given scope, reads through
 * datenAusDateien or a replacement reader, and then either queues the bytes directly or sends them
 * through bilderAusDaten for floor plans. The task may outlive the model, so it works on copies
 * and looks at the model only through a QPointer.
 */
#include "bereiche/fotos/FotosHinzufuegenModell.h"

#include "daten/UploadWarteschlange.h"
#include "hochladen/PDFRaster.h"
#include "kern/Dateiname.h"
#include "kern/FremdeDatei.h"
#include "kiimport/ImportDateien.h"
#include "kern/MitAbbruch.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QPointer>
#include <QtConcurrent>

QString FotosHinzufuegenModell::gekuerzt() {
    return QStringLiteral("Aus langen PDFs wurden die ersten ") + QString::number(PDFRaster::hoechstSeiten) +
           QStringLiteral(" Seiten übernommen. Ein ganzes Exposé gehört in die Unterlagen.");
}

FotosHinzufuegenModell::FotosHinzufuegenModell(QUuid objekt, bool grundriss, UploadWarteschlange& uploads,
                                               AufgabenBereich& bereich, std::function<void(const QString&)> hinweis,
                                               QObject* eltern)
    : QObject(eltern),
      m_objekt(objekt),
      m_grundriss(grundriss),
      m_uploads(uploads),
      m_aufgaben(bereich),
      m_hinweis(std::move(hinweis)) {}

std::optional<QString> FotosHinzufuegenModell::Gelesen::hinweis() const {
    if (abgelehnt.isEmpty()) return std::nullopt;
    // Two refused files give both sentences in one line, separated by a blank.
    return abgelehnt.join(u' ');
}

QCoro::Task<FotosHinzufuegenModell::Gelesen> FotosHinzufuegenModell::datenAusDateien(QList<QUrl> adressen,
                                                                                     Abbruch abbruch) {
    QStringList pfade;
    for (const QUrl& a : adressen)
        if (a.isLocalFile()) pfade.append(Dateiname::ausUrl(a));
    // The lambda owns its copy of the paths because it runs on another thread.
    auto lesen = [pfade] {
        Gelesen g;
        // Dropped or picked together: all of them within the limit of files handed over together.
        ImportDateien::Zusammen zusammen;
        for (const QString& p : pfade) {
            FremdeDatei::Gelesen d = zusammen.lesen(p, grenze);
            if (d.ok())
                g.daten.append(std::move(d.daten));
            else if (d.art != FremdeDatei::Gelesen::Art::fehlt)
                g.abgelehnt.append(d.fehler);
        }
        return g;
    };
    auto ergebnis = co_await mitAbbruch(QtConcurrent::run(lesen), abbruch);
    co_return ergebnis;
}

QCoro::Task<std::optional<QString>> FotosHinzufuegenModell::bilderAusDaten(QList<QByteArray> daten, QUuid objekt,
                                                                           UploadWarteschlange& uploads,
                                                                           Abbruch abbruch) {
    struct Umgesetzt {
        QList<QByteArray> bilder;
        bool keinBild = false;
        bool gekuerzt = false;
        QString fehler;  // no PDF could be read at all (the media module is missing)
    };
    auto umsetzen = [daten = std::move(daten)] {
        Umgesetzt u;
        for (const QByteArray& d : daten) {
            if (!PDFRaster::istPDF(d)) {
                // Anything that is not a PDF goes on unchanged and keeps its place among the
                // pages: picture, PDF of three pages, picture gives five entries in that order.
                u.bilder.append(d);
                continue;
            }
            PDFRaster::Seiten s = PDFRaster::seiten(d);
            // These flags cover the whole batch: one PDF cut short or without pages is enough to
            // set them.
            u.gekuerzt = u.gekuerzt || s.mehr;
            u.keinBild = u.keinBild || s.bilder.isEmpty();
            if (!s.fehler.isEmpty()) u.fehler = s.fehler;
            u.bilder.append(s.bilder);
        }
        return u;
    };
    Umgesetzt u = co_await mitAbbruch(QtConcurrent::run(umsetzen), abbruch);
    // Queued before any hint is returned, so one unreadable PDF does not hold back the other
    // pictures.
    co_await uploads.einreihen(std::move(u.bilder), objekt, true, abbruch);
    // Only one hint is returned, the gravest first: a reading error, then a PDF without pictures,
    // then one cut short.
    if (!u.fehler.isEmpty()) co_return u.fehler;
    if (u.keinBild) co_return nichtGeoeffnet;
    if (u.gekuerzt) co_return gekuerzt();
    co_return std::nullopt;
}

void FotosHinzufuegenModell::dateienLesen(const QStringList& pfade) {
    if (m_liest || pfade.isEmpty()) return;
    // Set before the task starts, so a second call in the meantime returns at the check above.
    m_liest = true;
    emit liestGeaendert();
    QList<QUrl> adressen;
    for (const QString& p : pfade) adressen.append(QUrl::fromLocalFile(p));
    QPointer<FotosHinzufuegenModell> ich(this);
    // Everything the run needs is captured here, since the model may be gone by the time it is
    // used. The upload queue is held by reference and must outlive the run.
    m_aufgaben.starten([ich, adressen, objekt = m_objekt, grundriss = m_grundriss, &uploads = m_uploads,
                        hinweis = m_hinweis, leser = m_leser](Abbruch ab) -> QCoro::Task<void> {
        // Ends the reading state on every way out, including the early return and an exception,
        // provided the model still exists.
        struct Ende {
            QPointer<FotosHinzufuegenModell> ich;
            ~Ende() {
                if (ich) {
                    ich->m_liest = false;
                    emit ich->liestGeaendert();
                }
            }
        } ende{ich};
        QCoro::Task<Gelesen> lesen = leser ? leser(adressen, ab) : datenAusDateien(adressen, ab);
        Gelesen g = co_await std::move(lesen);
        const std::optional<QString> abgelehnt = g.hinweis();
        // Hints are dropped once the model is gone, but the upload below still goes ahead.
        if (abgelehnt && hinweis && ich) hinweis(*abgelehnt);
        if (g.daten.isEmpty()) co_return;
        if (grundriss) {
            const std::optional<QString> text = co_await bilderAusDaten(std::move(g.daten), objekt, uploads, ab);
            // The refusals were already reported above; they are repeated in front so that this
            // later hint carries both texts.
            if (text && hinweis && ich) hinweis(abgelehnt ? *abgelehnt + u' ' + *text : *text);
        } else {
            co_await uploads.einreihen(std::move(g.daten), objekt, false, ab);
        }
    });
}
