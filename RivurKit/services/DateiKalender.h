#pragma once

#include "services/ICalendar.h"
#include "services/KalenderDienst.h"
#include "services/Kalenderspeicher.h"

#include <functional>
#include <optional>

// The calendar store over one iCalendar file that calendar programs can subscribe to: the file
// "Rivur Zovadadove.ics" in a folder "Kalender" (0700, the file 0600). Its identity is the
// file's absolute path. Changes wait in memory until the commit writes the whole file once,
// atomically, inside the folder and never through a link; a failed write leaves the old file.
// A file that is no calendar, and a link, a pipe or a file larger than `hoechstGroesse` at the
// name, is moved aside under a new name and a fresh one is started. Texts are stored in the
// file's form (`ICalendar::textNormal`), so an unchanged event reads back equal.
class IcsKalenderspeicher final : public Kalenderspeicher {
public:
    // `jetzt` stamps the written events.
    IcsKalenderspeicher(QString ordner, std::function<QDateTime()> jetzt);

    static inline const QString dateiName = QStringLiteral("Rivur Zovadadove.ics");
    // The folder `darunter` inside the system's folder `system` (the user's data folder): links
    // in the system's part are the machine's layout and resolved once here; below it, in the
    // folders of our own, none is ever followed.
    static QString ordnerUnter(const QString& system, const QString& darunter);
    static constexpr qint64 hoechstGroesse = 16 * 1024 * 1024;
    QString pfad() const;

    QList<Kalender> kalender() override;
    std::optional<Kalender> kalender(const QString& kennung) override;
    Kalender kalenderAnlegen(const QString& titel, const QString& farbe) override;
    void kalenderEntfernen(const QString& kennung) override;
    QList<Kalenderereignis> ereignisse(const QString& kalender, const QDateTime& von, const QDateTime& bis) override;
    void speichern(const QString& kalender, Kalenderereignis& ereignis) override;
    void entfernen(const QString& kalender, const Kalenderereignis& ereignis) override;
    void festschreiben() override;
    void zuruecksetzen() override;
    QString textWieGespeichert(const QString& text) const override { return ICalendar::textNormal(text); }

    // Lets the next commit fail as a full disk would (tests).
    bool naechstesSchreibenScheitert = false;

private:
    // The file as read, or with the pending changes; none when there is no calendar file.
    std::optional<ICalendar::Datei>& datei();
    bool pruefen(const QString& kennung);
    // Moves whatever stands at the name (a link as a link) to a free "(alt …)" name.
    void beiseite();

    QString m_ordner;
    std::function<QDateTime()> m_jetzt;
    std::optional<std::optional<ICalendar::Datei>> m_datei;
};

// The calendar service over a store: the mirror into the calendar "Rivur Zovadadove" (its
// identity kept under "RivurKalenderKennung"), its removal, and the busy times of the other
// calendars. A file of one's own needs no permission. Its work runs on the main thread, one
// call at a time, without suspending inside a run.
class DateiKalender final : public KalenderDienst {
public:
    struct Kennungsablage {
        std::function<std::optional<QString>()> lesen;
        std::function<void(const QString&)> schreiben;
        std::function<void()> entfernen;
    };
    DateiKalender(Kalenderspeicher& speicher, Kennungsablage ablage);

    static inline const QString titel = QStringLiteral("Rivur Zovadadove");
    static inline const QString farbe = QStringLiteral("#F9D71C");

    Erlaubnis erlaubnis() const override { return Erlaubnis::erteilt; }
    QCoro::Task<bool> zugriffAnfragen() override { co_return true; }
    QCoro::Task<int> abgleichen(QList<KalenderAbgleich::Eintrag> gewuenscht, QDateTime von, QDateTime bis) override;
    QCoro::Task<void> spiegelEntfernen(QDateTime um) override;
    // The file knows no other calendar of the user.
    QCoro::Task<QList<Belegt>> belegteZeiten(QDateTime, QDateTime) override { co_return QList<Belegt>(); }

    std::optional<Kalenderspeicher::Kalender> kalenderFinden();
    Kalenderspeicher::Kalender kalenderHolen();

private:
    Kalenderspeicher& m_speicher;
    Kennungsablage m_ablage;
};
