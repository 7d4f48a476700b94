/*
 * Derives what the details card shows from the current listing and saves single switches straight
 * from it. Sections, sums and texts are computed on each call, so they follow the listing without
 * being refreshed. A save or reload does not replace m_objekt here: the new listing goes out
 * through m_gespeichert, and setzeObjekt() is the way back in. While a save runs,
 * m_schalterArbeitet blocks further ones and m_schalterGesetzt holds the value to show.
 */
#include "bereiche/angaben/AlleAngabenModell.h"

#include "daten/ObjekteDaten.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"

AlleAngabenModell::AlleAngabenModell(Objekt objekt, ObjekteDaten& daten, std::function<void(Objekt)> gespeichert,
                                     std::function<void(KatalogObjektAbschnitt)> bearbeiten, ObjektAngaben angaben,
                                     QObject* eltern)
    : QObject(eltern),
      m_objekt(std::move(objekt)),
      m_daten(daten),
      m_gespeichert(std::move(gespeichert)),
      m_bearbeiten(std::move(bearbeiten)),
      m_angaben(std::move(angaben)) {}

// Replaces the listing only. Opened sections, the message and a switch value still being saved
// stay as they are.
void AlleAngabenModell::setzeObjekt(Objekt objekt) {
    m_objekt = std::move(objekt);
    emit geaendert();
}

QList<AngabenAbschnitt> AlleAngabenModell::abschnitte() const {
    const JSONWert::Objekt w = werte();
    // A currency among the field values wins over the listing's own, which is only the fallback.
    const JSONWert waehrung = w.wert(QStringLiteral("currency")).value_or(JSONWert(m_objekt.waehrung));
    QList<AngabenAbschnitt> gezeigt;
    for (const AngabenAbschnitt& a : m_angaben.abschnitte(w, waehrung))
        if (a.relevant) gezeigt.append(a);
    return gezeigt;
}

QSet<QString> AlleAngabenModell::anfangsOffen(const QList<AngabenAbschnitt>& abschnitte,
                                              const QStringList& zuerstOffen) {
    QSet<QString> offen;
    for (const AngabenAbschnitt& a : abschnitte)
        if (zuerstOffen.contains(a.id) && !a.zeilen.isEmpty()) offen.insert(a.id);
    return offen;
}

QSet<QString> AlleAngabenModell::offen() const {
    // Until the first toggle the open set is worked out anew, so a section listed in zuerstOffen
    // opens by itself when it gets its first row. After a toggle the stored set alone decides.
    if (m_offen) return *m_offen;
    return anfangsOffen(abschnitte(), m_angaben.katalog().objektAnsicht.zuerstOffen);
}

void AlleAngabenModell::umschalten(const QString& id) {
    // Starts from what is open now, not from an empty set. With A and B open at the start,
    // toggling B stores A alone and A stays open.
    QSet<QString> jetzt = offen();
    if (jetzt.contains(id))
        jetzt.remove(id);
    else
        jetzt.insert(id);
    m_offen = jetzt;
    emit geaendert();
}

int AlleAngabenModell::gefuellt() const {
    int n = 0;
    for (const AngabenAbschnitt& a : abschnitte()) n += a.gefuellt;
    return n;
}

int AlleAngabenModell::gesamt() const {
    int n = 0;
    for (const AngabenAbschnitt& a : abschnitte()) n += a.gesamt;
    return n;
}

QString AlleAngabenModell::summenText() const {
    // Counts the relevant sections only, open or closed: 3 of 5 and 2 of 4 give "5 von 9
    // ausgefüllt".
    return QString::number(gefuellt()) + QStringLiteral(" von ") + QString::number(gesamt()) +
           QStringLiteral(" ausgefüllt");
}

std::optional<QString> AlleAngabenModell::einheitHinweis() const {
    if (!m_objekt.istEinheit()) return std::nullopt;
    const auto& p = m_angaben.katalog().projekt;
    // Without the callback, or when it does not know the answer, the unit gets the ordinary
    // project notice.
    const bool ganz = m_gesamtverkauf && m_gesamtverkauf(m_objekt).value_or(false);
    return ganz ? p.anlage.geerbtHinweis : p.texte.geerbtHinweis;
}

std::optional<KatalogObjektAbschnitt> AlleAngabenModell::katalogAbschnitt(const QString& id) const {
    for (const KatalogObjektAbschnitt& a : m_angaben.katalog().objektAbschnitte)
        if (a.id == id) return a;
    return std::nullopt;
}

QList<AlleAngabenModell::Beschreibung> AlleAngabenModell::beschreibungen() const {
    const JSONWert::Objekt w = werte();
    QList<Beschreibung> liste;
    for (const auto& b : m_angaben.katalog().objektAnsicht.beschreibungen) {
        // A missing value, one that is not text and one of blanks only are all skipped, so no
        // title appears without a text.
        const auto wert = w.wert(b.schluessel);
        if (!wert) continue;
        const auto text = wert->textWert();
        if (!text) continue;
        const QString getrimmt = Text::getrimmt(*text);
        if (!getrimmt.isEmpty()) liste.append({b.titel, getrimmt});
    }
    return liste;
}

std::optional<QString> AlleAngabenModell::importRest() const {
    const auto wert = werte().wert(Katalog::importRestSchluessel);
    if (!wert) return std::nullopt;
    const auto text = wert->textWert();
    if (!text) return std::nullopt;
    return nilWennLeer(Text::getrimmt(*text));
}

KatalogObjektAbschnitt AlleAngabenModell::importAbschnitt() const {
    return m_angaben.katalog().texteAbschnittMitImport(werte());
}

bool AlleAngabenModell::schalterZeigt(const AngabenZeile& zeile) const {
    // A value being saved hides the stored one, which keeps the switch where the agent put it
    // until the save ends.
    return m_schalterGesetzt.value(zeile.schluessel, zeile.schalter.value_or(false));
}

bool AlleAngabenModell::schalterGesperrt(const QString& schluessel) const {
    return !kannAendern() || m_objekt.geerbteFelder().contains(schluessel);
}

// Saves one switch at a time, because each save names the version it started from and a second one
// would carry the same version as the first. True means the save was started, not that it
// succeeded.
bool AlleAngabenModell::schalterSpeichern(const AngabenZeile& zeile, bool wert) {
    if (!m_objekt.standRoh || m_schalterArbeitet) {
        emit geaendert();  // the flipped switch shows its value again
        return false;
    }
    const QString schluessel = zeile.schluessel;
    m_schalterArbeitet = schluessel;
    m_schalterGesetzt.insert(schluessel, wert);
    m_meldung.reset();
    m_veraltet = false;
    emit geaendert();
    // Copied, since setzeObjekt() may replace the listing while the save is running.
    const QUuid id = m_objekt.id();
    const QString stand = *m_objekt.standRoh;
    m_aufgaben.starten(
        [this, schluessel, wert, id, stand](Abbruch ab) -> QCoro::Task<void> {
            DatenPatch patch;
            patch.insert(schluessel, JSONWert(wert));
            Objekt neu = co_await m_daten.formularAendern(id, patch, stand, ab);
            // Comes before the held value is dropped. If the callback sets the new listing, the
            // switch moves straight to its new stored value without flashing the old one.
            if (m_gespeichert) m_gespeichert(neu);
            ++m_erfolg;
            m_schalterArbeitet.reset();
            m_schalterGesetzt.remove(schluessel);
            emit erfolgreich();
            emit geaendert();
        },
        [this, schluessel](const RivurFehler& f) {
            // Dropping the held value below puts the switch back to the stored one. A stale
            // version also sets the flag that brings up the reload button.
            m_veraltet = f.istStandVeraltet();
            m_meldung = f.meldung();
            ++m_fehlerZaehler;
            m_schalterArbeitet.reset();
            m_schalterGesetzt.remove(schluessel);
            emit fehlgeschlagen();
            emit geaendert();
        });
    return true;
}

void AlleAngabenModell::neuLaden() {
    const QUuid id = m_objekt.id();
    m_aufgaben.starten(
        [this, id](Abbruch ab) -> QCoro::Task<void> {
            Objekt neu = co_await m_daten.objektLaden(id, ab);
            if (m_gespeichert) m_gespeichert(neu);
            // The message and the stale flag go only after a successful load. If loading fails,
            // the flag stays, and with it the chance to try again.
            m_meldung.reset();
            m_veraltet = false;
            emit geaendert();
        },
        [this](const QString& satz) {
            m_meldung = satz;
            emit geaendert();
        });
}

void AlleAngabenModell::bearbeiten(const QString& id) {
    if (!kannAendern()) return;
    // An unknown id does nothing, just like a missing callback.
    if (auto a = katalogAbschnitt(id); a && m_bearbeiten) m_bearbeiten(*a);
}

void AlleAngabenModell::importBearbeiten() {
    // The import section is put together from the current values instead of being looked up by id,
    // but it takes the same path to the editor as the others.
    if (kannAendern() && m_bearbeiten) m_bearbeiten(importAbschnitt());
}
