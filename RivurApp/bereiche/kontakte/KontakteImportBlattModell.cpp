/*
 * Takes a contact list from a file or from dropped bytes, keeps it with its column mapping, and
 * has the contacts created. A chosen file is first read in the background and then goes through
 * lesen, as dropped data and each new choice of column do. Every reading gets a number in
 * m_lesung, and an answer whose number is no longer the latest is dropped. Creation runs apart
 * from that, on copies, and goes on when the model is gone. The state is changed before its signal
 * goes out, because listeners read the model while they handle it.
 */
#include "bereiche/kontakte/KontakteImportBlattModell.h"

#include "kern/FremdeDatei.h"
#include "kern/MitAbbruch.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace {
// The limit itself is hoechstGroesse, so this text must change together with it. Chosen files and
// dropped data share the message.
const QString zuGross = QStringLiteral("Die Datei ist zu groß (höchstens 20 MB).");
const QString nichtOffen = QStringLiteral("Die Datei ließ sich nicht öffnen.");
}  // namespace

KontakteImportBlattModell::KontakteImportBlattModell(Teile teile, QObject* eltern) : QObject(eltern), m_teile(teile) {}

void KontakteImportBlattModell::setzePhase(Phase phase) {
    setzeWennAnders(m_phase, std::move(phase), this, &KontakteImportBlattModell::phaseGeaendert);
}

void KontakteImportBlattModell::setzeFortschritt(double wert) {
    setzeWennAnders(m_fortschritt, wert, this, &KontakteImportBlattModell::fortschrittGeaendert);
}

void KontakteImportBlattModell::setzeDublettenWeglassen(bool an) {
    setzeWennAnders(m_dublettenWeglassen, an, this, &KontakteImportBlattModell::weglassenGeaendert);
}

void KontakteImportBlattModell::setzeListe(std::optional<GeleseneKontaktListe> liste) {
    m_liste = std::move(liste);
    // Counted once per list, so the texts and the button's number needn't go through the contacts
    // again. The signal comes last, as the preview reads both the list and the count.
    m_dubletten = m_liste ? int(std::count_if(m_liste->kontakte.cbegin(), m_liste->kontakte.cend(),
                                              [](const GelesenerKontakt& k) { return k.dublette; }))
                          : 0;
    emit vorschauGeaendert();
}

// Keeps the order of the list. It must leave out the same contacts as anzahlAnzulegen subtracts,
// or the button would promise another number than is created.
QList<GelesenerKontakt> KontakteImportBlattModell::anzulegen() const {
    QList<GelesenerKontakt> ergebnis;
    if (!m_liste) return ergebnis;
    ergebnis.reserve(anzahlAnzulegen());
    for (const GelesenerKontakt& k : m_liste->kontakte)
        if (!(k.dublette && m_dublettenWeglassen)) ergebnis.append(k);
    return ergebnis;
}

qsizetype KontakteImportBlattModell::anzahlAnzulegen() const {
    if (!m_liste) return 0;
    // With 10 contacts and 3 duplicates this is 7 while duplicates are skipped, otherwise 10.
    return m_liste->kontakte.size() - (m_dublettenWeglassen ? m_dubletten : 0);
}

QString KontakteImportBlattModell::detailZeile(const GelesenerKontakt& k) {
    QStringList teile;
    if (k.email) teile.append(*k.email);
    if (k.phone) teile.append(*k.phone);
    if (k.notes) {
        QString notiz = *k.notes;
        // The pair goes first. Replaced singly, "a\r\nb" would get two dots between its lines
        // instead of one.
        notiz.replace(QStringLiteral("\r\n"), QStringLiteral(" · "));
        notiz.replace(u'\n', QStringLiteral(" · "));
        notiz.replace(u'\r', QStringLiteral(" · "));
        teile.append(notiz);
    }
    return teile.join(QStringLiteral(" · "));
}

QString KontakteImportBlattModell::gefundenText() const {
    const qsizetype n = m_liste ? m_liste->kontakte.size() : 0;
    return n == 1 ? QStringLiteral("1 Kontakt gefunden") : QString::number(n) + QStringLiteral(" Kontakte gefunden");
}

QString KontakteImportBlattModell::anlegenText() const {
    const qsizetype n = anzahlAnzulegen();
    return n == 1 ? QStringLiteral("1 Kontakt anlegen") : QString::number(n) + QStringLiteral(" Kontakte anlegen");
}

QString KontakteImportBlattModell::dublettenText() const {
    const int n = dublettenAnzahl();
    return n == 1 ? QStringLiteral("1 Dublette überspringen")
                  : QString::number(n) + QStringLiteral(" Dubletten überspringen");
}

QString KontakteImportBlattModell::angelegtText(qint64 n) {
    return n == 1 ? QStringLiteral("1 Kontakt angelegt") : QString::number(n) + QStringLiteral(" Kontakte angelegt");
}

QString KontakteImportBlattModell::fehlgeschlagenText(qint64 n) {
    return n == 1 ? QStringLiteral("1 Kontakt ließ sich nicht anlegen.")
                  : QString::number(n) + QStringLiteral(" Kontakte ließen sich nicht anlegen.");
}

void KontakteImportBlattModell::lesen(const QString& name, const QByteArray& daten,
                                      const std::optional<KontaktSpalten>& spalten) {
    // Name and bytes are kept so that a new mapping can be read without opening the file again.
    // Both arguments may refer to m_datei itself, as in spalteSetzen: the new value is complete
    // before it is assigned, so they stay valid.
    m_datei = Datei{name, daten};
    setzePhase({Phase::Fall::lesen, {}, {}});
    const quint64 lesung = ++m_lesung;
    KontakteImportDaten* quelle = &m_teile.importDaten;
    // Runs in the state's scope, which outlives this model's screen; what follows is the model's.
    m_teile.aufgaben.starten(
        this,
        [quelle, name, daten, spalten](Abbruch ab) -> QCoro::Task<Versuch<GeleseneKontaktListe>> {
            co_return co_await versucht(quelle->dateiLesen(name, daten, spalten, ab));
        },
        [this, lesung](Versuch<GeleseneKontaktListe> gelesen) {
            // A later reading has begun meanwhile. If 4 answers after 5 was started, its result is
            // dropped and the phase is left to 5.
            if (m_lesung != lesung) return;
            if (!gelesen) {
                setzePhase({Phase::Fall::fehler, {}, gelesen.fehler().meldung()});
                return;
            }
            GeleseneKontaktListe& antwort = gelesen.wert();
            // A table without contacts still goes to the preview, where another choice of columns
            // may bring some. Any other list has nothing to correct there.
            if (antwort.kontakte.isEmpty() && !antwort.istTabelle()) {
                setzePhase({Phase::Fall::fehler, {}, QStringLiteral("In der Datei wurden keine Kontakte gefunden.")});
                return;
            }
            // Comes before setzeListe, for two reasons: its signal makes the preview read the
            // mapping, and the answer is moved away there. The phase follows last, when the list
            // is in place.
            m_spalten = antwort.mapping.value_or(KontaktSpalten{});
            setzeListe(std::move(antwort));
            setzePhase({Phase::Fall::vorschau, {}, {}});
        });
}

void KontakteImportBlattModell::dateiGewaehlt(const QString& pfad) {
    if (pfad.isEmpty()) return;
    // Read off the main thread by the reader of files from outside, within the limit.
    setzePhase({Phase::Fall::lesen, {}, {}});
    // Taken before the file is opened, so an older reading can't answer in between. lesen takes
    // another number once the bytes are there.
    const quint64 lesung = ++m_lesung;
    // Runs in the state's scope, which outlives this model's screen; what follows is the model's.
    m_teile.aufgaben.starten(
        this,
        [pfad](Abbruch ab) -> QCoro::Task<FremdeDatei::Gelesen> {
            co_return co_await mitAbbruch(FremdeDatei::abseits(pfad, hoechstGroesse), ab);
        },
        [this, lesung, pfad](FremdeDatei::Gelesen g) {
            if (m_lesung != lesung) return;
            if (!g.ok()) {
                setzePhase(
                    {Phase::Fall::fehler, {}, g.art == FremdeDatei::Gelesen::Art::zuGross ? zuGross : nichtOffen});
                return;
            }
            // Without a mapping, which leaves it to the reader to assign the columns. Only the
            // name without its folders is kept for display.
            lesen(QFileInfo(pfad).fileName(), g.daten, std::nullopt);
        });
}

void KontakteImportBlattModell::datenAbgelegt(const QByteArray& daten) {
    // These bytes are already in memory, so the size is tested here and not by the file reader.
    // Exactly the limit still passes.
    if (daten.size() > hoechstGroesse) {
        setzePhase({Phase::Fall::fehler, {}, zuGross});
        return;
    }
    // Dropped data has no file name, so it gets one with the ending of its format.
    lesen(QStringLiteral("Kontakte.vcf"), daten, std::nullopt);
}

void KontakteImportBlattModell::spalteSetzen(KontaktSpalten::Feld feld, const std::optional<QString>& titel) {
    m_spalten.*feld = titel;
    // Shows the choice at once, still with the old contacts. The reading that follows replaces
    // them.
    emit vorschauGeaendert();
    if (m_datei) lesen(m_datei->name, m_datei->daten, m_spalten);
}

void KontakteImportBlattModell::anlegen() {
    // A copy: what happens to the list or the switch from now on doesn't touch this creation.
    const QList<GelesenerKontakt> kontakte = anzulegen();
    if (kontakte.isEmpty()) return;
    // Before the phase, because the page it opens reads this value at once and would show the end
    // of an earlier run.
    setzeFortschritt(0);
    setzePhase({Phase::Fall::anlegen, {}, {}});
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    QPointer<KontakteImportBlattModell> selbst(this);
    // The task works on this copy, since the model may be gone before it is done.
    Teile t = m_teile;
    // Reports come on the service's own task, maybe off the main thread: each is carried over
    // to the main thread on its own.
    KontakteImportDaten::Fortschritt melden = [selbst](qint64 fertig, qint64 gesamt) {
        // Posted to the application object, which is there even when the model isn't. `selbst` is
        // then tested on the main thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [selbst, fertig, gesamt] {
                // 3 of 8 gives 0.375. A total of 0 counts as finished and is never divided by.
                if (selbst) selbst->setzeFortschritt(gesamt < 1 ? 1.0 : double(fertig) / double(gesamt));
            },
            Qt::QueuedConnection);
    };
    // Started without `this`, unlike the readings, so the creation isn't tied to the model.
    t.aufgaben.starten(
        [selbst, t, kontakte, melden](Abbruch ab) -> QCoro::Task<void> {
            const KontakteImportErgebnis ergebnis = co_await t.importDaten.kontakteAnlegen(kontakte, melden, ab);
            // The contacts are loaded again before the result is reported, and also when the model
            // no longer exists.
            co_await t.kontakte.ladenAusfuehren(t.kontakteDaten, ab);
            if (selbst) selbst->setzePhase({Phase::Fall::fertig, ergebnis, {}});
        },
        [selbst](const QString& satz) {
            if (selbst) selbst->setzePhase({Phase::Fall::fehler, {}, satz});
        });
}

void KontakteImportBlattModell::andereDatei() {
    // Emptied before the phase changes, so the preview is cleared first. neuBeginnen leaves the
    // list alone and only sets the phase.
    setzeListe(std::nullopt);
    setzePhase({});
}

void KontakteImportBlattModell::neuBeginnen() { setzePhase({}); }
