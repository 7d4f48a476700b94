/*
 * Keeps a listing's checklist, shows each edit at once and saves it in the background. An edit is
 * a function from list to list: speichern applies it to the shown list and again to the stored
 * list of the listing it saves, so it can be repeated on a fresh copy after a conflict. Saves are
 * numbered, and only the latest one may replace the shown list. The office's template is loaded
 * separately by erscheinen and decides the button texts and what vorlageLaden adds.
 */
#include "bereiche/objekte/ObjektChecklisteModell.h"

#include "daten/ExposeEinstellungenDaten.h"
#include "daten/ObjekteDaten.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"

namespace {
// Spaces and tabs only: line breaks stay.
QString ohneRandLeer(const QString& text) {
    // Marks a half-open range that shrinks from both ends: "  a b " ends with 2 and 5 and yields
    // "a b". A text of blanks only ends with both equal and yields an empty one.
    qsizetype a = 0, e = text.size();
    while (a < e && (text[a] == u' ' || text[a] == u'\t')) ++a;
    while (e > a && (text[e - 1] == u' ' || text[e - 1] == u'\t')) --e;
    return text.mid(a, e - a);
}

QStringList texte(const QList<CheckEintrag>& liste) {
    QStringList t;
    for (const CheckEintrag& e : liste) t << e.text;
    return t;
}
}  // namespace

// The data objects and the catalog are kept by reference and must outlive the model.
ObjektChecklisteModell::ObjektChecklisteModell(Objekt objekt, ObjekteDaten& daten,
                                               ExposeEinstellungenDaten& einstellungen, const Katalog& katalog,
                                               QObject* eltern)
    : QObject(eltern), m_objekt(std::move(objekt)), m_daten(daten), m_einstellungen(einstellungen), m_katalog(katalog) {
    m_aufgaben = gespeicherteListe(m_objekt);
}

QList<CheckEintrag> ObjektChecklisteModell::gespeicherteListe(const Objekt& objekt) {
    const QString schluessel = QStringLiteral("checklist");
    // The form wins as soon as it has the key, even with an empty list; the listing's other data
    // is consulted only without it.
    if (objekt.formular && objekt.formular->enthaelt(schluessel))
        return Checkliste::lesen(*objekt.formular->wert(schluessel));
    if (auto wert = objekt.daten.wert(schluessel)) return Checkliste::lesen(*wert);
    return {};
}

QList<CheckEintrag> ObjektChecklisteModell::mitVorlage(const QList<CheckEintrag>& liste,
                                                       const QList<CheckEintrag>& neue) {
    // Checked again against the list at hand, which may be a newer one than at the click. If A and
    // B were to be added and A has arrived in the meantime, only B is appended.
    const QStringList fehlend = Checkliste::fehlendeTexte(texte(liste), texte(neue));
    QList<CheckEintrag> ergebnis = liste;
    for (const CheckEintrag& n : neue)
        if (fehlend.contains(n.text)) ergebnis.append(n);
    return ergebnis;
}

int ObjektChecklisteModell::erledigtAnzahl() const {
    return int(std::count_if(m_aufgaben.begin(), m_aufgaben.end(), [](const CheckEintrag& e) { return e.done; }));
}

QString ObjektChecklisteModell::zaehlerText() const {
    // No counter for an empty list, instead of "0/0 erledigt".
    if (m_aufgaben.isEmpty()) return {};
    return QStringLiteral("%1/%2 erledigt").arg(erledigtAnzahl()).arg(m_aufgaben.size());
}

QString ObjektChecklisteModell::vorlageKnopf() const {
    // Until the template has loaded, or if loading fails, the wording for the standard list
    // applies.
    return m_bueroVorlage.isEmpty() ? QStringLiteral("Standard-Checkliste laden")
                                    : QStringLiteral("Eigene Vorlage laden");
}

QString ObjektChecklisteModell::ergaenzenKnopf() const {
    return m_bueroVorlage.isEmpty() ? QStringLiteral("Standard-Aufgaben ergänzen") : QStringLiteral("Vorlage ergänzen");
}

QString ObjektChecklisteModell::ersetzenFrage() const {
    return QStringLiteral(
               "Die Büro-Vorlage gilt für alle im Team. Sie hat jetzt %1 Aufgaben und wird durch diese %2 ersetzt.")
        .arg(m_bueroVorlage.size())
        .arg(m_aufgaben.size());
}

// Emits nothing itself; the methods here that set a message emit geaendert afterwards.
void ObjektChecklisteModell::setzeMeldung(std::optional<Meldung> meldung) { m_meldung = std::move(meldung); }

void ObjektChecklisteModell::setzeObjekt(const Objekt& objekt) {
    // Has to be compared before the next line overwrites the old listing.
    const bool neuerStand = objekt.standRoh != m_objekt.standRoh;
    m_objekt = objekt;
    // While a save is running the shown list already holds edits the new listing may lack, so it
    // is left alone; the end of the save sets it.
    if (neuerStand && !m_laeuft) {
        m_aufgaben = gespeicherteListe(m_objekt);
        emit geaendert();
    }
}

void ObjektChecklisteModell::erscheinen() {
    m_aufgaben = gespeicherteListe(m_objekt);
    emit geaendert();
    // Drops a load still running from an earlier call, so that its late result cannot overwrite
    // the newer one.
    m_vorlageBereich.abbrechen();
    m_vorlageBereich.starten([this](Abbruch ab) -> QCoro::Task<void> {
        // Without the office's settings the list goes on without their template.
        const Versuch<ExposeEinstellungen> e = co_await versucht(m_einstellungen.exposeEinstellungenLaden(ab));
        const QStringList vorlage = e ? Checkliste::vorlage(e.wert().werte) : QStringList();
        m_bueroVorlage = vorlage;
        emit geaendert();
    });
}

bool ObjektChecklisteModell::hinzufuegen(const QString& text) {
    const QString t = ohneRandLeer(text);
    if (t.isEmpty()) return false;
    // Made once outside the edit, because the edit runs several times and each run has to add the
    // same entry.
    const CheckEintrag neu = CheckEintrag::neu(t);
    speichern([neu](const QList<CheckEintrag>& l) { return l + QList<CheckEintrag>{neu}; });
    return true;
}

void ObjektChecklisteModell::umschalten(const QString& id, bool warErledigt) {
    if (!warErledigt) ++m_erledigtZaehler;
    // The target is fixed at the click instead of flipping the stored state. If a colleague has
    // ticked the task meanwhile, flipping on the fresh copy would untick it again.
    const bool ziel = !warErledigt;
    speichern([id, ziel](QList<CheckEintrag> l) {
        // An id that is no longer in the list changes nothing.
        for (CheckEintrag& e : l)
            if (e.id == id) e.done = ziel;
        return l;
    });
}

void ObjektChecklisteModell::entfernen(const QString& id) {
    speichern([id](QList<CheckEintrag> l) {
        // Finds nothing to remove if the task is already gone, so repeating the edit does no harm.
        l.removeIf([&](const CheckEintrag& e) { return e.id == id; });
        return l;
    });
}

void ObjektChecklisteModell::vorlageLaden() {
    const QStringList standard = m_katalog.checkliste ? m_katalog.checkliste->standard : QStringList();
    const QStringList vorlage = Checkliste::vorlageOderStandard(m_bueroVorlage, standard);
    const QStringList fehlend = Checkliste::fehlendeTexte(texte(m_aufgaben), vorlage);
    // Nothing to add, so only the message changes and no save is started.
    if (fehlend.isEmpty()) {
        setzeMeldung(
            Meldung{m_katalog.checkliste ? m_katalog.checkliste->meldung(QStringLiteral("alleEnthalten")) : QString(),
                    RivurFarbe::textLeise});
        emit geaendert();
        return;
    }
    QList<CheckEintrag> neue;
    // The entries are created before the edit for the same reason as in hinzufuegen: every run
    // adds these very ones.
    for (const QString& t : fehlend) neue.append(CheckEintrag::neu(t));
    const int anzahl = int(neue.size());
    speichern([neue](const QList<CheckEintrag>& l) { return mitVorlage(l, neue); },
              [this, anzahl] {
                  // speichern cleared the message at its start, so one present now was set in the
                  // meantime and is kept.
                  if (m_meldung) return;
                  setzeMeldung(Meldung{QStringLiteral("%1 %2 aus der Vorlage übernommen.")
                                           .arg(anzahl)
                                           .arg(anzahl == 1 ? QStringLiteral("Aufgabe") : QStringLiteral("Aufgaben")),
                                       RivurFarbe::erfolg});
              });
}

// True means a template already exists and nothing has been saved: the caller asks with
// ersetzenFrage and then calls alsVorlageSpeichern. False means saving has begun.
bool ObjektChecklisteModell::alsVorlage() {
    if (!m_bueroVorlage.isEmpty()) return true;
    alsVorlageSpeichern();
    return false;
}

void ObjektChecklisteModell::alsVorlageSpeichern() {
    m_laeuft = true;
    emit geaendert();
    // A snapshot, so the template remembered after the save is exactly the list that was sent,
    // even if tasks change while it runs.
    const QList<CheckEintrag> liste = m_aufgaben;
    m_aufgabenBereich.starten([this, liste](Abbruch ab) -> QCoro::Task<void> {
        if (const Versuch<void> v = co_await versucht(m_einstellungen.checklistenVorlageSpeichern(liste, ab))) {
            m_bueroVorlage = texte(liste);
            setzeMeldung(
                Meldung{m_katalog.checkliste ? m_katalog.checkliste->meldung(QStringLiteral("alsVorlage")) : QString(),
                        RivurFarbe::erfolg});
        } else {
            setzeMeldung(Meldung{QStringLiteral("Fehler: ") + v.fehler().meldung(), RivurFarbe::fehler});
        }
        m_laeuft = false;
        emit geaendert();
    });
}

void ObjektChecklisteModell::speichern(Bearbeitung bearbeitung, std::function<void()> danach) {
    // The edit shows before anything is saved; a failure below takes it back.
    m_aufgaben = bearbeitung(m_aufgaben);
    setzeMeldung(std::nullopt);
    m_laeuft = true;
    emit geaendert();
    // Lets a save recognise at its end whether a later one has begun. Only the latest may touch
    // the list, the message and the running flag.
    const quint64 nummer = ++m_speicherung;
    const Objekt start = m_objekt;
    // Texts made outside the coroutine frame.
    const QString schluessel = QStringLiteral("checklist");
    const RivurFehler ohneStand =
        RivurFehler::server(std::nullopt, QStringLiteral("Der Stand des Objekts fehlt. Lade es neu."));
    const QString nichtGespeichert = QStringLiteral("Nicht gespeichert: ");
    m_aufgabenBereich.starten([this, bearbeitung, danach, nummer, start, schluessel, ohneStand,
                               nichtGespeichert](Abbruch ab) -> QCoro::Task<void> {
        Objekt basis = start;
        // Allows a single retry, so repeated conflicts cannot keep the loop going.
        bool nochmal = true;
        std::optional<RivurFehler> erster;
        std::optional<Objekt> gespeichertes;
        for (;;) {
            std::optional<RivurFehler> fehler;
            // No request goes out without a stamp, since the save has to name the version it is
            // based on.
            if (!basis.standRoh) {
                fehler = ohneStand;
            } else {
                Versuch<Objekt> gespeichert = co_await versucht([&]() -> QCoro::Task<Objekt> {
                    DatenPatch patch;
                    // Works on the stored list of the base, not on the shown one, so other
                    // people's changes survive. If A is stored, B is being added and the fresh
                    // copy holds A and C, the retry saves A, C and B.
                    patch.insert(schluessel, Checkliste::json(bearbeitung(gespeicherteListe(basis))));
                    co_return co_await m_daten.formularAendern(basis.id(), patch, *basis.standRoh, ab);
                });
                if (gespeichert) {
                    gespeichertes = std::move(gespeichert.wert());
                    break;
                }
                fehler = gespeichert.fehler();
            }
            // Remembers the original conflict for the case that reloading fails; that later error
            // would hide why the save did not succeed.
            if (!erster) erster = fehler;
            if (fehler->istStandVeraltet() && nochmal) {
                nochmal = false;
                std::optional<Objekt> frisch;
                // No fresh copy: the first failure is the one reported (below).
                if (auto versuch = co_await versucht(m_daten.objektLaden(basis.id(), ab)))
                    frisch = std::move(versuch.wert());
                if (frisch) {
                    // Brings the new stamp and the new stored list together; the next round
                    // applies the edit to both.
                    basis = *frisch;
                    continue;
                }
                fehler = erster;
            }
            // Failed: the stored list of the base listing, and the sentence.
            if (nummer == m_speicherung) {
                // After a reload this is the fresh listing, so the list falls back to the newest
                // known state and not to the one before the click.
                m_aufgaben = gespeicherteListe(basis);
                setzeMeldung(Meldung{nichtGespeichert + fehler->meldung(), RivurFarbe::fehler});
                m_laeuft = false;
                emit geaendert();
            }
            co_return;
        }
        // Sent for every successful save, even one overtaken by a later edit. The running flag is
        // still set here, so a receiver that directly calls setzeObjekt does not reset the list.
        emit gespeichert(*gespeichertes);
        // When overtaken, the shown list contains a later edit this result lacks; taking it over
        // would make that edit vanish for a moment.
        if (nummer == m_speicherung) {
            m_aufgaben = gespeicherteListe(*gespeichertes);
            m_laeuft = false;
            // Runs before the signal, so a message it sets appears together with the saved list.
            if (danach) danach();
            emit geaendert();
        }
    });
}
