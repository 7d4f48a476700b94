/*
 * Mirrors appointments into a calendar store and implements that store as one iCalendar file.
 * DateiKalender finds or creates the calendar, compares wanted with existing entries and carries
 * out the plan. In IcsKalenderspeicher, speichern and entfernen change only the parsed file in
 * memory; festschreiben puts it on disk, and zuruecksetzen drops unsaved changes. After either of
 * these, the next access reads the file anew.
 */
#include "services/DateiKalender.h"

#include "kern/FremdeDatei.h"
#include "kern/PrivateDatei.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RivurFehler schreibFehler(const QString& was) {
    return RivurFehler::unbekannt(QStringLiteral("Die Kalenderdatei ließ sich nicht schreiben: ") + was);
}

}  // namespace

IcsKalenderspeicher::IcsKalenderspeicher(QString ordner, std::function<QDateTime()> jetzt)
    : m_ordner(std::move(ordner)), m_jetzt(std::move(jetzt)) {}

// Resolves links only in the system part; darunter is appended as given. A system folder that does
// not exist has no canonical path and is used unchanged.
QString IcsKalenderspeicher::ordnerUnter(const QString& system, const QString& darunter) {
    const QString aufgeloest = QFileInfo(system).canonicalFilePath();
    return (aufgeloest.isEmpty() ? system : aufgeloest) + u'/' + darunter;
}

QString IcsKalenderspeicher::pfad() const { return QDir(m_ordner).absoluteFilePath(dateiName); }

// Two levels of optional: an empty outer one means not read yet, an empty inner one means read but
// no calendar there. The reference returned ends with the next reset of m_datei.
std::optional<ICalendar::Datei>& IcsKalenderspeicher::datei() {
    if (!m_datei) {
        // Our own path: a link there is never followed, a pipe never waited for, a huge file
        // never read. Whatever is refused counts as no calendar and is moved aside for a new one.
        const FremdeDatei::Gelesen g = FremdeDatei::lesen(pfad(), hoechstGroesse, FremdeDatei::Verweis::nichtFolgen);
        if (g.ok())
            m_datei = ICalendar::lesen(g.daten);
        else
            m_datei = std::optional<ICalendar::Datei>();
    }
    return *m_datei;
}

QList<Kalenderspeicher::Kalender> IcsKalenderspeicher::kalender() {
    const auto& d = datei();
    if (!d) return {};
    // The path serves as the calendar's kennung, so there is at most one calendar per folder.
    return {Kalender{pfad(), d->name, QFileInfo(pfad()).isWritable()}};
}

std::optional<Kalenderspeicher::Kalender> IcsKalenderspeicher::kalender(const QString& kennung) {
    for (const Kalender& k : kalender())
        if (k.kennung == kennung) return k;
    return std::nullopt;
}

Kalenderspeicher::Kalender IcsKalenderspeicher::kalenderAnlegen(const QString& titel, const QString& farbe) {
    if (!PrivateDatei::eigenerOrdner(m_ordner)) throw schreibFehler(m_ordner);
    // Whatever stands under the name (not a calendar, one not to be written, a link) is kept aside.
    beiseite();
    m_datei = std::optional(ICalendar::neu(titel, farbe));
    festschreiben();
    return {pfad(), titel, true};
}

void IcsKalenderspeicher::kalenderEntfernen(const QString& kennung) {
    if (kennung != pfad()) return;
    if (QFileInfo::exists(pfad()) && !QFile::remove(pfad())) throw schreibFehler(pfad());
    // Marks the file as read and absent, so the next access does not go to the disk.
    m_datei = std::optional<ICalendar::Datei>();
}

bool IcsKalenderspeicher::pruefen(const QString& kennung) { return kennung == pfad() && datei().has_value(); }

QList<Kalenderereignis> IcsKalenderspeicher::ereignisse(const QString& kalender, const QDateTime& von,
                                                        const QDateTime& bis) {
    QList<Kalenderereignis> liste;
    if (!pruefen(kalender)) return liste;
    for (const ICalendar::Teil& t : datei()->teile) {
        if (!t.ereignis) continue;
        const Kalenderereignis& e = *t.ereignis;
        // The end is exclusive, but an event without duration counts at its start: with von at
        // 10:00, 9:00 to 10:00 is out and 10:00 to 10:00 is in.
        const bool ueberlappt = e.beginn < bis && (e.ende > von || (e.ende == e.beginn && e.beginn >= von));
        if (ueberlappt) liste.append(e);
    }
    return liste;
}

// Changes the caller's event as well: its texts are normalized and an empty kennung is filled. A
// known kennung is replaced in place; one not found in the file is kept and appended. Nothing
// reaches the disk before festschreiben.
void IcsKalenderspeicher::speichern(const QString& kalender, Kalenderereignis& ereignis) {
    if (!pruefen(kalender)) throw schreibFehler(kalender);
    // Kept as the file will hold it, so that reading it back finds the same event.
    ereignis.titel = ICalendar::textNormal(ereignis.titel);
    for (std::optional<QString>* t : {&ereignis.ort, &ereignis.notiz, &ereignis.adresse})
        if (*t) **t = ICalendar::textNormal(**t);
    auto& teile = datei()->teile;
    if (!ereignis.kennung.isEmpty())
        for (ICalendar::Teil& t : teile)
            if (t.ereignis && t.ereignis->kennung == ereignis.kennung) {
                t.ereignis = ereignis;
                t.eigen = true;
                return;
            }
    if (ereignis.kennung.isEmpty()) ereignis.kennung = QUuid::createUuid().toString(QUuid::WithoutBraces);
    teile.append({{}, ereignis, true});
}

// A kennung that is not found is passed over silently.
void IcsKalenderspeicher::entfernen(const QString& kalender, const Kalenderereignis& ereignis) {
    if (!pruefen(kalender)) throw schreibFehler(kalender);
    auto& teile = datei()->teile;
    for (qsizetype i = 0; i < teile.size(); ++i)
        if (teile[i].ereignis && teile[i].ereignis->kennung == ereignis.kennung) {
            teile.removeAt(i);
            return;
        }
}

void IcsKalenderspeicher::beiseite() {
    struct stat info {};
    const QByteArray name = QFile::encodeName(pfad());
    // lstat looks at the link itself, so even a link without a target is noticed and moved.
    if (::lstat(name.constData(), &info) != 0) return;
    const QString stamm = QDir(m_ordner).absoluteFilePath(QStringLiteral("Rivur Zovadadove (alt"));
    QString ziel;
    struct stat belegt {};
    // Tries "(alt).ics", then "(alt 2).ics", "(alt 3).ics" and so on until a name is free, because
    // rename would replace a file already standing there.
    for (int n = 1; ziel.isEmpty() || ::lstat(QFile::encodeName(ziel).constData(), &belegt) == 0; ++n)
        ziel = stamm + (n == 1 ? QString() : QStringLiteral(" %1").arg(n)) + QStringLiteral(").ics");
    // rename(2) moves a link itself, never what it points to.
    if (::rename(name.constData(), QFile::encodeName(ziel).constData()) != 0) throw schreibFehler(pfad());
}

void IcsKalenderspeicher::festschreiben() {
    const auto& d = datei();
    if (!d) return;
    if (!PrivateDatei::eigenerOrdner(m_ordner)) throw schreibFehler(m_ordner);
    // d points into m_datei, which the failure paths reset; the bytes are therefore complete
    // before the first of them.
    const QByteArray bytes = ICalendar::schreiben(*d, m_jetzt());
    // Written inside our own folder, opened without following links: a temporary file made
    // exclusively, then moved over the name with renameat. A link planted at the name is moved
    // aside first, so its target is never written and the link is not lost.
    const int ordner = ::open(QFile::encodeName(m_ordner).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (ordner < 0) {
        zuruecksetzen();
        throw schreibFehler(m_ordner);
    }
    // Gives up the folder handle and the unsaved changes, then returns the error for the caller to
    // throw. From here on, each failure must go through it or the handle stays open.
    const auto scheitern = [&](const QString& was) {
        ::close(ordner);
        zuruecksetzen();
        return schreibFehler(was);
    };
    const QByteArray name = QFile::encodeName(dateiName);
    struct stat info {};
    // A regular file stays where it is, as renameat replaces it in one step.
    if (::fstatat(ordner, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode)) {
        try {
            beiseite();
        } catch (const RivurFehler&) {
            throw scheitern(pfad());
        }
    }
    const QByteArray temp = QFile::encodeName(
        QStringLiteral(".%1.%2.tmp").arg(dateiName, QUuid::createUuid().toString(QUuid::WithoutBraces)));
    const int fd =
        ::openat(ordner, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) throw scheitern(pfad());
    bool gut = true;
    // write may take only part of the bytes, so it goes on from where it stopped. An interrupted
    // call is repeated; zero bytes written count as failure.
    for (qsizetype geschrieben = 0; gut && geschrieben < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + geschrieben, size_t(bytes.size() - geschrieben));
        if (n < 0 && errno == EINTR) continue;
        gut = n > 0;
        if (gut) geschrieben += n;
    }
    // The data must be on disk before the rename, or a crash could leave the name pointing to an
    // incomplete file.
    gut = gut && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failed write.
    gut = ::close(fd) == 0 && gut;
    // Lets one write fail on request and clears itself, so the following one works again.
    if (std::exchange(naechstesSchreibenScheitert, false)) gut = false;
    if (!gut || ::renameat(ordner, temp.constData(), ordner, name.constData()) != 0) {
        ::unlinkat(ordner, temp.constData(), 0);
        throw scheitern(pfad());
    }
    ::close(ordner);
    // What was written is read back as it now stands.
    m_datei.reset();
}

void IcsKalenderspeicher::zuruecksetzen() { m_datei.reset(); }

DateiKalender::DateiKalender(Kalenderspeicher& speicher, Kennungsablage ablage)
    : m_speicher(speicher), m_ablage(std::move(ablage)) {}

// The remembered kennung goes first, so a renamed calendar is still found. The search by title
// accepts only a writable one.
std::optional<Kalenderspeicher::Kalender> DateiKalender::kalenderFinden() {
    if (const auto kennung = m_ablage.lesen ? m_ablage.lesen() : std::nullopt)
        if (const auto k = m_speicher.kalender(*kennung)) return k;
    for (const Kalenderspeicher::Kalender& k : m_speicher.kalender())
        if (k.titel == titel && k.beschreibbar) return k;
    return std::nullopt;
}

Kalenderspeicher::Kalender DateiKalender::kalenderHolen() {
    if (const auto k = kalenderFinden()) {
        // Stored again on each hit, so a calendar found by its title is remembered by kennung from
        // then on.
        if (m_ablage.schreiben) m_ablage.schreiben(k->kennung);
        return *k;
    }
    const Kalenderspeicher::Kalender k = m_speicher.kalenderAnlegen(titel, farbe);
    if (m_ablage.schreiben) m_ablage.schreiben(k.kennung);
    return k;
}

// Returns the number of changes carried out: two new, one changed and one deleted entry give 4. An
// empty plan returns before anything is saved.
QCoro::Task<int> DateiKalender::abgleichen(QList<KalenderAbgleich::Eintrag> gewuenscht, QDateTime von, QDateTime bis) {
    if (erlaubnis() != Erlaubnis::erteilt) co_return 0;
    // Compared in the store's form: an event unchanged since the last run plans nothing.
    for (KalenderAbgleich::Eintrag& e : gewuenscht) {
        e.titel = m_speicher.textWieGespeichert(e.titel);
        e.ort = m_speicher.textWieGespeichert(e.ort);
        e.notiz = m_speicher.textWieGespeichert(e.notiz);
    }
    const Kalenderspeicher::Kalender kalender = kalenderHolen();
    QList<Kalenderereignis> ereignisse;
    QList<KalenderAbgleich::Eintrag> bestehend;
    for (const Kalenderereignis& e : m_speicher.ereignisse(kalender.kennung, von, bis)) {
        const auto eintrag = KalenderAbgleich::eintragAus(e);
        // The store also returns events that merely reach into the span. Those beginning before
        // von, and those eintragAus does not recognize, stay out of the plan and are neither
        // changed nor deleted.
        if (!eintrag || eintrag->beginn < von || eintrag->beginn >= bis) continue;
        // Both lists grow together, because the plan's positions refer to bestehend but are used
        // on ereignisse.
        ereignisse.append(e);
        bestehend.append(*eintrag);
    }
    const KalenderAbgleich::Plan plan = KalenderAbgleich::planen(gewuenscht, bestehend);
    if (plan.leer()) co_return 0;
    try {
        for (const KalenderAbgleich::Eintrag& e : plan.anlegen) {
            Kalenderereignis neu;
            neu.kennung = e.id.toString(QUuid::WithoutBraces).toLower();
            KalenderAbgleich::uebertragen(e, neu);
            m_speicher.speichern(kalender.kennung, neu);
        }
        for (const KalenderAbgleich::Plan::Aenderung& a : plan.aendern) {
            // Starts from the event as read, so whatever uebertragen does not set is kept.
            Kalenderereignis e = ereignisse[a.stelle];
            KalenderAbgleich::uebertragen(a.neu, e);
            m_speicher.speichern(kalender.kennung, e);
        }
        for (int p : plan.loeschen) m_speicher.entfernen(kalender.kennung, ereignisse[p]);
        m_speicher.festschreiben();
    } catch (...) {
        // Without this, a half-done plan would stay in memory and go to disk with the next
        // festschreiben.
        m_speicher.zuruecksetzen();
        throw;
    }
    co_return int(plan.anlegen.size() + plan.aendern.size() + plan.loeschen.size());
}

// Removes the mirrored events around um. Failures of the store's removing and writing calls are
// logged, not thrown, so one stubborn event does not stop the rest.
QCoro::Task<void> DateiKalender::spiegelEntfernen(QDateTime um) {
    if (erlaubnis() != Erlaubnis::erteilt) co_return;
    // Looks only, unlike kalenderHolen, so that removing never creates a calendar.
    const auto kalender = kalenderFinden();
    if (!kalender) co_return;
    // 730 days of 86,400 seconds to either side of um.
    const QDateTime von = um.addSecs(-63072000), bis = um.addSecs(63072000);
    for (const Kalenderereignis& e : m_speicher.ereignisse(kalender->kennung, von, bis)) {
        if (!KalenderAbgleich::eintragAus(e)) continue;
        try {
            m_speicher.entfernen(kalender->kennung, e);
        } catch (...) {
            qCWarning(fehlerProtokoll, "Kalender: ein gespiegelter Termin ließ sich nicht entfernen: %s",
                      qPrintable(protokollText(std::current_exception())));
        }
    }
    try {
        // With the file store, a failed write also drops the removals from memory, so the query
        // below sees the events still in the file and the calendar is kept.
        m_speicher.festschreiben();
    } catch (...) {
        qCWarning(fehlerProtokoll, "Kalender: die Datei ließ sich nicht schreiben: %s",
                  qPrintable(protokollText(std::current_exception())));
    }
    if (m_speicher.ereignisse(kalender->kennung, von, bis).isEmpty()) try {
            m_speicher.kalenderEntfernen(kalender->kennung);
        } catch (...) {
            qCWarning(fehlerProtokoll, "Kalender: der leere Kalender ließ sich nicht entfernen: %s",
                      qPrintable(protokollText(std::current_exception())));
        }
    if (m_ablage.entfernen) m_ablage.entfernen();
}
