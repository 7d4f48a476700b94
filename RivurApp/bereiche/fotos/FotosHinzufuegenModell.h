#pragma once

#include "kern/Aufgaben.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

class UploadWarteschlange;

// The add-photos menu's work for one listing: reads picked or dropped files, and hands their
// bytes to the upload queue, as photos, or in floor-plan mode with every PDF replaced by the
// pictures of its first twelve pages (rendered off the main thread). In floor-plan mode the
// caller hears the hint about a PDF that did not open or was cut short; in both modes it hears
// the sentences of refused files. A run goes on in the
// scope it is given when the menu goes away; `liest` is true while one runs.
class FotosHinzufuegenModell : public QObject {
    Q_OBJECT
public:
    static constexpr int hoechstAusFotos = 50;
    static inline const QString nichtGeoeffnet =
        QStringLiteral("Ein PDF ließ sich nicht öffnen. Ist es mit einem Passwort geschützt?");
    static QString gekuerzt();

    FotosHinzufuegenModell(QUuid objekt, bool grundriss, UploadWarteschlange& uploads, AufgabenBereich& bereich,
                           std::function<void(const QString&)> hinweis = {}, QObject* eltern = nullptr);

    QUuid objekt() const { return m_objekt; }
    bool grundriss() const { return m_grundriss; }
    bool liest() const { return m_liest; }

    // The largest file read for the queue.
    static constexpr qint64 grenze = 100 * 1024 * 1024;
    struct Gelesen {
        QList<QByteArray> daten;
        QStringList abgelehnt;  // a sentence per file refused
        // The refusals as one hint; none when there was none.
        std::optional<QString> hinweis() const;
    };
    // The bytes of the local files among `adressen`, in their order, read off the main thread by
    // the reader of files from outside; every file refused (no regular file, larger than
    // `grenze`, unreadable) gives its sentence; missing files and addresses that are not local
    // files are left out.
    static QCoro::Task<Gelesen> datenAusDateien(QList<QUrl> adressen, Abbruch abbruch);
    // Replaces each PDF by its page pictures (in a worker), files all pictures as floor plans
    // of `objekt` (also none) and answers the hint, if any.
    static QCoro::Task<std::optional<QString>> bilderAusDaten(QList<QByteArray> daten, QUuid objekt,
                                                              UploadWarteschlange& uploads, Abbruch abbruch);

    // The file choice of either way in; nothing while a run is under way.
    void dateienLesen(const QStringList& pfade);
    // Reads the chosen files in place of `datenAusDateien` (the screen tour holds a read open).
    using Leser = std::function<QCoro::Task<Gelesen>(QList<QUrl>, Abbruch)>;
    void setzeLeser(Leser leser) { m_leser = std::move(leser); }

signals:
    void liestGeaendert();

private:
    QUuid m_objekt;
    bool m_grundriss;
    UploadWarteschlange& m_uploads;
    AufgabenBereich& m_aufgaben;
    std::function<void(const QString&)> m_hinweis;
    bool m_liest = false;
    Leser m_leser;
};
