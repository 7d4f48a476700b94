/*
 * Turns the shared notification model into the rows, counts, texts and actions of the bell's
 * popover. The shared model's list signal leads to zeigen, which either hands over the tab's whole
 * set of rows or updates a single one, and then emits geaendert for what stands around the rows.
 * The tabs split the shared list by whether a notification is handled, and the rows keep that
 * list's order, on which the search for a single row rests. Marks and deletes go the other way:
 * they start a task on the shared model and touch no row here, so the rows follow through its
 * signals.
 */
#include "bereiche/mitteilungen/GlockeListeModell.h"

#include "kern/Zeigbar.h"

#include "katalog/Katalog.h"
#include "kern/MitAbbruch.h"
#include "push/PushDienst.h"
#include "zustand/MitteilungenModell.h"

// A key that is present with an empty text gives that empty text; only a missing entry leads to
// the fallback.
QString glockeText(const Katalog& katalog, const QString& schluessel, const QString& ersatz) {
    if (!katalog.glocke) return ersatz;
    const auto t = katalog.glocke->find(schluessel);
    return t == katalog.glocke->end() ? ersatz : *t;
}

QString glockeText(const QString& schluessel, const QString& ersatz) {
    return glockeText(Katalog::standard(), schluessel, ersatz);
}

GlockeZeilen::GlockeZeilen(QObject* eltern)
    : SchluesselListe([](const Mitteilung& m) { return m.id; },
                      [](const Mitteilung& m) {
                          // Built from the record alone. The relative time is left out, since it
                          // moves on while the record stays the same; the row hands out the
                          // creation time instead.
                          GlockeZeileAnzeige a;
                          a.titel = Text::zeigbarerAnfang(m.titel, GlockeZeileAnzeige::textGrenze, true);
                          bool gekuerzt = false;
                          // The ellipsis is added after the cut, so it does not count towards
                          // textGrenze. The title is cut at the same limit but gets no sign of it.
                          a.text = Text::zeigbarerAnfang(m.text, GlockeZeileAnzeige::textGrenze, true, &gekuerzt);
                          if (gekuerzt) a.text += QChar(0x2026);
                          a.symbol = GlockeListeModell::symbol(m);
                          a.hervorgehoben = !m.gelesen && !m.erledigt;
                          // Red builds on the highlight, so an urgent notification loses its red
                          // as soon as it is read or handled.
                          a.rot = a.hervorgehoben && m.istDringend();
                          a.ziel = MitteilungsZiel::aus(m.typ, m.bezug, m.bezugID);
                          return a;
                      },
                      eltern) {}

QVariant GlockeZeilen::data(const QModelIndex& index, int rolle) const {
    // The record and its display values are fetched by row number, so the row has to be checked
    // before either is touched.
    if (!index.isValid() || !gueltig(index.row())) return {};
    const Mitteilung& m = eintrag(index.row());
    const GlockeZeileAnzeige& a = anzeige(index.row());
    switch (rolle) {
    case Qt::DisplayRole:
    case titelRolle: return a.titel;
    case textRolle: return a.text;
    case symbolRolle: return a.symbol;
    case hervorgehobenRolle: return a.hervorgehoben;
    case rotRolle: return a.rot;
    // Tells only whether there is a target; the target itself is given by oeffnen.
    case zielRolle: return a.ziel.has_value();
    case erledigtRolle: return m.erledigt.has_value();
    case erstelltRolle: return m.erstellt;
    case Qt::AccessibleTextRole: return a.text.isEmpty() ? a.titel : a.titel + QStringLiteral(", ") + a.text;
    default: return {};
    }
}

GlockeListeModell::GlockeListeModell(MitteilungenModell& modell, MitteilungsDaten& daten, PushDienst* push,
                                     AufgabenBereich& aktionen, const Katalog& katalog, QObject* eltern)
    : QObject(eltern), m_modell(modell), m_daten(daten), m_push(push), m_aktionen(aktionen), m_katalog(katalog) {
    // The id names the one notification that changed; a null id stands for the whole list and
    // takes the full path in zeigen.
    connect(&m_modell, &MitteilungenModell::listeGeaendert, this, [this](const QUuid& nur) { zeigen(nur); });
    connect(&m_modell, &MitteilungenModell::ladenGeaendert, this, &GlockeListeModell::geaendert);
    connect(&m_modell, &MitteilungenModell::meldungGeaendert, this, &GlockeListeModell::geaendert);
    // The push service may be null. Then nothing is connected here and karteZeigen stays false.
    if (push) {
        connect(push, &PushDienst::erlaubnisGeaendert, this, &GlockeListeModell::geaendert);
        connect(push, &PushDienst::erklaerungWegGeaendert, this, &GlockeListeModell::geaendert);
    }
    // The shared list may already be filled when this model is made, and the signals tell only of
    // later changes.
    zeigen();
}

QString GlockeListeModell::symbol(const Mitteilung& m) {
    if (!m.bezug) return QStringLiteral("bell");
    const QString& b = *m.bezug;
    if (b == QStringLiteral("listing_inquiry")) return QStringLiteral("tray");
    if (b == QStringLiteral("appointment")) return QStringLiteral("calendar");
    if (b == QStringLiteral("contact") || b == QStringLiteral("contact_import")) return QStringLiteral("person");
    // The one kind where the type counts too. A kind not named in this function ends at the bell,
    // like a notification without any reference.
    if (b == QStringLiteral("listing"))
        return m.typ == QStringLiteral("LISTING_INCOMPLETE") ? QStringLiteral("exclamationmark.circle")
                                                             : QStringLiteral("house");
    if (b == QStringLiteral("import_job")) return QStringLiteral("house");
    return QStringLiteral("bell");
}

QString GlockeListeModell::text(const QString& schluessel, const QString& ersatz) const {
    return glockeText(m_katalog, schluessel, ersatz);
}

void GlockeListeModell::setzeReiter(Reiter reiter) {
    // Choosing the shown tab again leaves the rows alone and emits nothing.
    if (reiter == m_reiter) return;
    m_reiter = reiter;
    zeigen();
}

bool GlockeListeModell::gezeigt(const Mitteilung& m) const {
    // On the active tab an open notification compares false with false and is shown, a handled one
    // true with false and is not; on the other tab it is the reverse.
    return m.erledigt.has_value() == (m_reiter == Reiter::erledigt);
}

void GlockeListeModell::zeigen(const QUuid& nur) {
    if (!nur.isNull()) {
        einzelnZeigen(nur);
    } else {
        // The tab's rows are those of the shared list, in its order: handed over without a copy.
        QList<const Mitteilung*> zeilen;
        // The count only sizes the buffer; gezeigt decides what goes in. The pointers lead into
        // the shared list and hold only until it changes, so they are handed over at once.
        zeilen.reserve(m_reiter == Reiter::aktiv ? m_modell.aktivAnzahl() : m_modell.erledigtAnzahl());
        for (const Mitteilung& m : m_modell.liste())
            if (gezeigt(m)) zeilen.append(&m);
        m_zeilen.setzen(zeilen);
    }
    // Emitted after the rows are set, so that a receiver asking leer() sees the new rows. It is
    // also emitted when the shown tab keeps its rows, because the counts of either tab may have
    // changed.
    emit geaendert();
}

// The rows are those of the shared list in its order, so the place of a row is found by halving
// over the rows' places in the list: one row changes, comes or goes, the others are not read.
void GlockeListeModell::einzelnZeigen(const QUuid& id) {
    // Null when the notification has left the shared list; the search is then skipped and the row
    // removed by its id.
    const Mitteilung* m = m_modell.mitteilung(id);
    const qsizetype stelle = m ? m_modell.stelle(id) : -1;
    int zeile = 0;
    if (m) {
        // Finds the first shown row whose place is not before `stelle`. With shown rows at places
        // 0, 3 and 7, a notification at place 5 passes 3, stops at 7 and gets row 2, between them;
        // one at place 3 ends at row 1, its own. This needs the shown rows to stand in the shared
        // list's order.
        int bis = m_zeilen.anzahl();
        while (zeile < bis) {
            const int mitte = zeile + (bis - zeile) / 2;
            if (m_modell.stelle(m_zeilen.schluessel(mitte)) < stelle)
                zeile = mitte + 1;
            else
                bis = mitte;
        }
    }
    const bool da = m && zeile < m_zeilen.anzahl() && m_zeilen.schluessel(zeile) == id;
    // Four cases: it belongs to the tab and is set at the found row; it was shown but no longer
    // belongs, such as one just handled on the active tab, and goes; it left the shared list and
    // goes; or it belongs to the other tab and no row is touched.
    if (m && gezeigt(*m))
        m_zeilen.eintragSetzen(*m, zeile);
    else if (da || !m)
        m_zeilen.entfernen(id);
}

QString GlockeListeModell::titel() const { return text(QStringLiteral("title"), QStringLiteral("Benachrichtigungen")); }

QString GlockeListeModell::reiterTitel(Reiter reiter) const {
    // Gives "Aktiv (3)" for three active notifications. The counts come from the shared model and
    // not from the rows, so the tab that is not shown has its right number too.
    if (reiter == Reiter::aktiv)
        return text(QStringLiteral("tabActive"), QStringLiteral("Aktiv")) + QStringLiteral(" (") +
               QString::number(m_modell.aktivAnzahl()) + QStringLiteral(")");
    return text(QStringLiteral("tabDone"), QStringLiteral("Erledigt")) + QStringLiteral(" (") +
           QString::number(m_modell.erledigtAnzahl()) + QStringLiteral(")");
}

GlockeListeModell::Leer GlockeListeModell::leer() const {
    // Rows win over the load state: while a reload runs or after it failed, the rows already there
    // stay in view.
    if (m_zeilen.anzahl() > 0) return Leer::keiner;
    switch (m_modell.laden().art()) {
    case Ladestand::Art::fehler: return Leer::fehler;
    // Before the first load the tab counts as loading, so that it does not claim to be empty.
    case Ladestand::Art::nochNicht:
    case Ladestand::Art::laedt: return Leer::laedt;
    case Ladestand::Art::fertig: return Leer::leer;
    }
    return Leer::leer;
}

QString GlockeListeModell::leerText() const {
    switch (leer()) {
    case Leer::laedt: return QStringLiteral("Mitteilungen werden geladen");
    case Leer::fehler: return fehlerText();
    case Leer::leer:
        return m_reiter == Reiter::aktiv
                   ? text(QStringLiteral("noNotifications"), QStringLiteral("Keine Benachrichtigungen"))
                   : text(QStringLiteral("noDismissed"), QStringLiteral("Nichts erledigt"));
    case Leer::keiner: return {};
    }
    return {};
}

QString GlockeListeModell::fehlerText() const { return m_modell.laden().meldung(); }

std::optional<QString> GlockeListeModell::meldung() const { return m_modell.meldung(); }

bool GlockeListeModell::karteZeigen() const {
    // m_push is a QPointer and turns null when the service is destroyed, hence the test before
    // each use of it.
    return m_reiter == Reiter::aktiv && m_push && m_push->erlaubnis() == PushDienst::Erlaubnis::offen &&
           !m_push->erklaerungWeg();
}

// These two only answer whether a bulk action has anything to do; alleGelesen and alleErledigen do
// not ask them.
bool GlockeListeModell::kannAlleGelesen() const { return m_modell.ungelesen() > 0; }
bool GlockeListeModell::kannAlleErledigen() const { return m_modell.aktivAnzahl() > 0; }

void GlockeListeModell::erscheinen() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        if (m_push) {
            // The check is called without the abort here; mitAbbruch brings the two together. The
            // list is loaded only after this wait.
            auto pruefen = m_push->erlaubnisPruefen();
            co_await mitAbbruch(std::move(pruefen), ab);
        }
        co_await m_modell.ladenAusfuehren(m_daten, ab);
    });
}

void GlockeListeModell::erneutLaden() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_modell.ladenAusfuehren(m_daten, ab); });
}

std::optional<MitteilungsZiel> GlockeListeModell::oeffnen(const QUuid& id) {
    const Mitteilung* m = m_modell.mitteilung(id);
    if (!m) return std::nullopt;
    // Taken before the mark, which changes the list.
    auto ziel = MitteilungsZiel::aus(m->typ, m->bezug, m->bezugID);
    // The task runs in m_aktionen and may outlive this object, so it captures the shared model,
    // the data source and the id, but neither `this` nor the record's pointer. The other actions
    // below do the same.
    MitteilungenModell* modell = &m_modell;
    MitteilungsDaten* daten = &m_daten;
    m_aktionen.starten(
        [modell, daten, id](Abbruch ab) -> QCoro::Task<void> { co_await modell->alsGelesen(id, *daten, ab); });
    return ziel;
}

void GlockeListeModell::erledigenUmschalten(const QUuid& id) {
    const Mitteilung* m = m_modell.mitteilung(id);
    if (!m) return;
    // The wanted state is settled at the click and carried into the task: an open notification
    // gives true, a handled one false.
    const bool erledigt = !m->erledigt.has_value();
    MitteilungenModell* modell = &m_modell;
    MitteilungsDaten* daten = &m_daten;
    m_aktionen.starten([modell, daten, id, erledigt](Abbruch ab) -> QCoro::Task<void> {
        co_await modell->erledigen(id, erledigt, *daten, ab);
    });
}

void GlockeListeModell::loeschen(const QUuid& id) {
    // The id is passed on without a lookup, unlike in the two methods above.
    MitteilungenModell* modell = &m_modell;
    MitteilungsDaten* daten = &m_daten;
    m_aktionen.starten(
        [modell, daten, id](Abbruch ab) -> QCoro::Task<void> { co_await modell->loeschen(id, *daten, ab); });
}

void GlockeListeModell::alleGelesen() {
    // No ids are passed, so the bulk actions are not bound to the tab or the rows shown here.
    MitteilungenModell* modell = &m_modell;
    MitteilungsDaten* daten = &m_daten;
    m_aktionen.starten([modell, daten](Abbruch ab) -> QCoro::Task<void> { co_await modell->alleGelesen(*daten, ab); });
}

void GlockeListeModell::alleErledigen() {
    MitteilungenModell* modell = &m_modell;
    MitteilungsDaten* daten = &m_daten;
    m_aktionen.starten(
        [modell, daten](Abbruch ab) -> QCoro::Task<void> { co_await modell->alleErledigen(*daten, ab); });
}
