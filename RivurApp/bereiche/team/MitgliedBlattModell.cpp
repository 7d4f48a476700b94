/*
 * Holds an editable copy of one member's fields and turns it into the change that a save sends.
 * The setters all pass through feld, which signals only real changes, while the choice lists are
 * worked out anew on each call from the catalog and the member list. A save takes a snapshot with
 * aenderung, moves the button state to running and then to failed or done, and asks for the sheet
 * to close only after success.
 */
#include "bereiche/team/MitgliedBlattModell.h"

#include "bereiche/team/TeamTexte.h"
#include "katalog/Katalog.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"

#include <QCollator>

#include <algorithm>

namespace {
// Without spaces and tabs at both ends.
QString ohneRand(const QString& s) {
    // The two indexes close in on each other. For " \tAb " with its 5 characters a ends at 2 and e
    // at 4, so mid(2, 2) gives "Ab". A text of blanks alone ends with a equal to e and gives an
    // empty string.
    qsizetype a = 0, e = s.size();
    const auto rand = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (a < e && rand(s.at(a))) ++a;
    while (e > a && rand(s.at(e - 1))) --e;
    return s.mid(a, e - a);
}

// A cleared field travels as no value instead of an empty text. The constructor does the reverse
// with value_or.
std::optional<QString> nullWennLeer(const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); }
}  // namespace

MitgliedBlattModell::MitgliedBlattModell(TeamMitglied mitglied, QList<TeamMitglied> alle, Sichern sichern,
                                         const Katalog& katalog, AufgabenBereich& app, QObject* eltern)
    : QObject(eltern),
      m_mitglied(std::move(mitglied)),
      m_alle(std::move(alle)),
      m_sichern(std::move(sichern)),
      m_katalog(katalog),
      m_app(app) {
    m_rolle = m_mitglied.role;
    // An absent value becomes the empty string, which is also the value of the "none" entry in
    // abteilungenWahl and vorgesetzteWahl.
    m_titel = m_mitglied.title.value_or(QString());
    m_abteilung = m_mitglied.department.value_or(QString());
    m_vorgesetzt = m_mitglied.reportsTo.value_or(QString());
}

QString MitgliedBlattModell::text(const QString& schluessel, const QString& ersatz) const {
    return TeamTexte::text(m_katalog, schluessel, ersatz);
}

QStringList MitgliedBlattModell::rollen() const {
    QStringList l;
    if (m_katalog.team)
        for (const KatalogWahl& w : m_katalog.team->rollen) l << w.wert;
    else
        l = {QStringLiteral("owner"), QStringLiteral("broker")};
    if (!l.contains(m_rolle)) l << m_rolle;
    return l;
}

QList<MitgliedBlattModell::Wahl> MitgliedBlattModell::rollenWahl() const {
    QList<Wahl> l;
    for (const QString& r : rollen()) l << Wahl{r, TeamRegeln::rollenName(r, m_katalog)};
    return l;
}

QStringList MitgliedBlattModell::abteilungen() const {
    QStringList l;
    // Trimming serves the blank test alone. The name is kept as stored, so the value of a choice
    // equals the department text of the member it came from.
    for (const TeamMitglied& m : m_alle)
        if (m.department && !ohneRand(*m.department).isEmpty() && !l.contains(*m.department)) l << *m.department;
    // By code point "Ärzte" would come after "Zentrale"; the German collator puts it among the
    // names with A.
    QCollator c{QLocale(QStringLiteral("de"))};
    std::stable_sort(l.begin(), l.end(), [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    return l;
}

QList<MitgliedBlattModell::Wahl> MitgliedBlattModell::abteilungenWahl() const {
    QList<Wahl> l{{QString(), text(QStringLiteral("noDepartment"), QStringLiteral("Keine Abteilung"))}};
    const QStringList a = abteilungen();
    for (const QString& name : a) l << Wahl{name, name};
    return l;
}

QList<MitgliedBlattModell::Wahl> MitgliedBlattModell::vorgesetzteWahl() const {
    QList<Wahl> l{{QString(), text(QStringLiteral("noManager"), QStringLiteral("Niemanden (Spitze)"))}};
    for (const QString& id : TeamRegeln::moeglicheVorgesetzte(m_mitglied.userId, m_alle)) {
        // The id stays as the label if no member in the list carries it.
        QString name = id;
        for (const TeamMitglied& m : m_alle)
            if (m.userId == id) {
                name = m.name;
                break;
            }
        l << Wahl{id, name};
    }
    return l;
}

QString MitgliedBlattModell::neueAbteilungTitel() const {
    return text(QStringLiteral("addDepartment"), QStringLiteral("+ Neue Abteilung")).remove(QStringLiteral("+ "));
}

template <class T>
void MitgliedBlattModell::feld(T& ziel, const T& wert) {
    // Setting the value already held emits nothing, so a listener that writes the same value back
    // on geaendert does not start a loop.
    if (ziel == wert) return;
    ziel = wert;
    emit geaendert();
}

void MitgliedBlattModell::setzeRolle(const QString& wert) { feld(m_rolle, wert); }
void MitgliedBlattModell::setzeTitel(const QString& wert) { feld(m_titel, wert); }
void MitgliedBlattModell::setzeAbteilung(const QString& wert) { feld(m_abteilung, wert); }
void MitgliedBlattModell::setzeNeueAbteilung(bool an) { feld(m_neueAbteilung, an); }
void MitgliedBlattModell::setzeNeueAbteilungText(const QString& wert) { feld(m_neueAbteilungText, wert); }
void MitgliedBlattModell::setzeVorgesetzt(const QString& wert) { feld(m_vorgesetzt, wert); }

TeamAenderung MitgliedBlattModell::aenderung() const {
    TeamAenderung a;
    a.role = m_rolle;
    a.title = nullWennLeer(ohneRand(m_titel));
    // The toggle decides which source counts. While it is on, the chosen department is ignored,
    // and a blank typed name sends no department.
    a.department = nullWennLeer(m_neueAbteilung ? ohneRand(m_neueAbteilungText) : m_abteilung);
    a.reports_to = nullWennLeer(m_vorgesetzt);
    return a;
}

void MitgliedBlattModell::speichern() {
    // One save at a time: a second call during a running one does nothing.
    if (m_knopf.laeuft()) return;
    const TeamAenderung a = aenderung();
    m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird gespeichert"));
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_app.starten(this,
                  [sichern = m_sichern, a](Empfaenger<MitgliedBlattModell> selbst, Abbruch ab) -> QCoro::Task<void> {
                      // The task works on its own copies of the save function and the change,
                      // because the members may be gone by now. Edits made while the save runs do
                      // not reach it.
                      const Versuch<void> versuch = co_await versucht([&] { return sichern(a, ab); });
                      if (!versuch) {
                          const RivurFehler& f = versuch.fehler();
                          // The model can vanish during the co_await, so this test has to come
                          // before the first access through selbst.
                          if (!selbst.lebt()) co_return;
                          selbst->m_knopf = Knopfzustand::fehler(QStringLiteral("Erneut versuchen"));
                          selbst->m_meldung = f.meldung();
                          emit selbst->geaendert();
                          co_return;
                      }
                      if (!selbst.lebt()) co_return;
                      // The done state is signalled before the request to close, so listeners see
                      // it while the sheet still stands. Nothing touches the model after
                      // schliessen.
                      selbst->m_knopf = Knopfzustand::fertig(QStringLiteral("Gespeichert"));
                      emit selbst->geaendert();
                      emit selbst->schliessen();
                  });
}
