/*
 * Flattens the shared inquiries into section titles and inquiry rows for a list model that
 * announces changes as row steps instead of a reset. Signals from the inquiries, listings, agents
 * and loading state lead to aufbauen(), which picks placeholder, error, empty or list content and
 * builds the entries. Those entries hold raw pointers into data owned by m_vorbereitet or
 * m_platzhalter, so data being replaced is kept until the rows point elsewhere. Handlers whose
 * signal alters that data must clear m_vorbereitetGueltig before they rebuild. A tapped inquiry
 * goes to Navigation, or stays local in m_geoeffnet when the list is embedded.
 */
#include "bereiche/anfragen/AnfragenListeModell.h"

#include "teile/AnfrageZeile.h"
#include "kern/Text.h"
#include "kern/WennAnders.h"
#include "modell/ListenAbgleich.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

namespace {

// Fixed keys for the two section titles. Since setzen() matches rows by key, a title whose text
// goes from "2 neu eingegangen" to "3 neu eingegangen" stays the same row and only emits
// dataChanged.
const QUuid titelNeu = QUuid::fromString(QStringLiteral("6b1b3a52-4c7e-4a11-9d55-0000000000a1"));
const QUuid titelFrueher = QUuid::fromString(QStringLiteral("6b1b3a52-4c7e-4a11-9d55-0000000000a2"));

}  // namespace

AnfrageZeilenModell::AnfrageZeilenModell(std::function<bool(const QUuid&)> ausgewaehlt, bool pfeil, QObject* eltern)
    : QAbstractListModel(eltern), m_ausgewaehlt(std::move(ausgewaehlt)), m_pfeil(pfeil) {}

int AnfrageZeilenModell::rowCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : anzahl(); }

int AnfrageZeilenModell::zeileVon(const QUuid& id) const {
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (m_zeilen[i].schluessel() == id) return int(i);
    return -1;
}

// Each half is skipped when it has no rows, because Qt's row ranges are inclusive: zero rows would
// give the invalid range 0 to -1.
void AnfrageZeilenModell::ersetzen(std::vector<AnfrageZeilenEintrag> neu) {
    if (!m_zeilen.empty()) {
        beginRemoveRows({}, 0, anzahl() - 1);
        m_zeilen.clear();
        endRemoveRows();
    }
    if (neu.empty()) return;
    beginInsertRows({}, 0, int(neu.size()) - 1);
    m_zeilen = std::move(neu);
    endInsertRows();
}

// Applies the plan step by step, so the indexes of each step refer to the rows as the steps before
// left them. Afterwards the rows stand in the order of neu, position by position, which the
// comparison at the end relies on.
void AnfrageZeilenModell::setzen(std::vector<AnfrageZeilenEintrag> neu) {
    if (m_zeilen.empty() || neu.empty()) {
        ersetzen(std::move(neu));
        return;
    }
    QList<QUuid> alt, jetzt;
    alt.reserve(anzahl());
    for (const auto& z : m_zeilen) alt.append(z.schluessel());
    jetzt.reserve(qsizetype(neu.size()));
    for (const auto& z : neu) jetzt.append(z.schluessel());
    const ListenAbgleich plan = ListenAbgleich::planen(alt, jetzt);
    using A = ListenAbgleich::Schritt::Art;
    for (const auto& s : plan.schritte) {
        switch (s.art) {
        case A::entfernen:
            beginRemoveRows({}, s.von, s.bis);
            m_zeilen.erase(m_zeilen.begin() + s.von, m_zeilen.begin() + s.bis + 1);
            endRemoveRows();
            break;
        case A::verschieben: {
            beginMoveRows({}, s.von, s.von, {}, s.ziel);
            AnfrageZeilenEintrag zeile = std::move(m_zeilen[size_t(s.von)]);
            m_zeilen.erase(m_zeilen.begin() + s.von);
            // Erasing first shifts the later rows up by one, so a move down lands at ziel - 1.
            // With A B C D E, von 1 and ziel 4, erasing B leaves A C D E and inserting at 3 gives
            // A C D B E.
            m_zeilen.insert(m_zeilen.begin() + (s.von < s.ziel ? s.ziel - 1 : s.ziel), std::move(zeile));
            endMoveRows();
            break;
        }
        case A::einfuegen:
            beginInsertRows({}, s.von, s.bis);
            // The same indexes address m_zeilen and neu, so an insertion has to name its final
            // position. The entries are copied, not moved, as neu is read again below.
            m_zeilen.insert(m_zeilen.begin() + s.von, neu.begin() + s.von, neu.begin() + s.bis + 1);
            endInsertRows();
            break;
        }
    }
    // The rows that were there already: changed ones in runs of dataChanged.
    int lauf = -1;
    // Runs one step past the last row so that a run reaching the end is closed too: with four rows
    // and changes in 2 and 3, i = 4 emits dataChanged for 2 to 3.
    for (int i = 0; i <= int(plan.warDa.size()); ++i) {
        bool geaendert = false;
        // An equal row keeps its old entry and with it the old daten pointer. This relies on
        // vorbereitet() reusing the data object of an unchanged inquiry; a fresh but equal object
        // would leave the row pointing at data released after the rebuild.
        if (i < int(plan.warDa.size()) && plan.warDa[size_t(i)] && !(m_zeilen[size_t(i)] == neu[size_t(i)])) {
            m_zeilen[size_t(i)] = neu[size_t(i)];
            geaendert = true;
        }
        if (geaendert && lauf < 0) lauf = i;
        if (!geaendert && lauf >= 0) {
            emit dataChanged(index(lauf), index(i - 1));
            lauf = -1;
        }
    }
}

void AnfrageZeilenModell::rollenGeaendert(const QList<int>& rollen) {
    if (!m_zeilen.empty()) emit dataChanged(index(0), index(anzahl() - 1), rollen);
}

QVariant AnfrageZeilenModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    const AnfrageZeilenEintrag& e = eintrag(index.row());
    const bool anfrage = e.art() == AnfrageZeilenEintrag::Art::anfrage;
    using M = AnfrageZeileMaler;
    switch (rolle) {
    case Qt::DisplayRole: return anfrage ? e.daten->texte().name : e.titel;
    case Qt::AccessibleTextRole: {
        if (!anfrage) return e.titel;
        if (!m_jetzt || e.platzhalter) return e.daten->texte().name;
        const AnfrageZeile z{e.anfrage(), e.daten->objektTitel, e.daten->zustaendig, false, m_pfeil, e.daten->texte()};
        return z.zugaenglich(m_jetzt());
    }
    case M::nameRolle: return anfrage ? QVariant(e.daten->texte().name) : QVariant();
    case M::nachrichtRolle: return anfrage ? QVariant(e.daten->texte().nachricht) : QVariant();
    case M::artRolle: return anfrage ? 1 : 0;
    case M::anfrageRolle: return anfrage ? QVariant::fromValue(e.anfrage()) : QVariant();
    case M::objektTitelRolle: return anfrage && e.daten->objektTitel ? QVariant(*e.daten->objektTitel) : QVariant();
    case M::zustaendigRolle: return anfrage && e.daten->zustaendig ? QVariant(*e.daten->zustaendig) : QVariant();
    case M::ersteRolle: return e.erste;
    case M::letzteRolle: return e.letzte;
    case M::hervorhebenRolle: return e.hervorheben;
    case M::platzhalterRolle: return e.platzhalter;
    case M::pfeilRolle: return anfrage && m_pfeil;
    // Asked anew on each call and stored nowhere, so a changed selection needs rollenGeaendert()
    // to be seen. The checks before it keep titles, which have no data, and placeholders from
    // reaching the callback.
    case M::ausgewaehltRolle: return anfrage && !e.platzhalter && m_ausgewaehlt(e.anfrage().id);
    default: return {};
    }
}

// The callback given to m_zeilen reads m_navigation and m_mitAuswahl, both declared before it. An
// embedded list reports no row as selected and sets the pfeil flag instead. The closing aufbauen()
// fills the rows for the state found, as no signal has come yet.
AnfragenListeModell::AnfragenListeModell(AnfragenModell& anfragen, AnfragenDaten& daten, ObjekteModell& objekte,
                                         Navigation& navigation, bool mitAuswahl, QList<Anfrage> platzhalter,
                                         QObject* eltern)
    : QObject(eltern),
      m_anfragen(anfragen),
      m_daten(daten),
      m_objekte(objekte),
      m_navigation(navigation),
      m_mitAuswahl(mitAuswahl),
      m_zeilen([this](const QUuid& id) { return m_mitAuswahl && auswahl() == id; }, !mitAuswahl, this) {
    for (const Anfrage& a : platzhalter.mid(0, platzhalterGrenze))
        m_platzhalter.append(std::make_shared<const AnfrageZeilenDaten>(AnfrageZeilenDaten{a, {}, {}}));
    connect(&m_anfragen, &AnfragenModell::listeGeaendert, this, [this] {
        // Cleared first, or aufbauen() would show the old inquiries again. The counts are
        // announced last, once the rows are in place.
        m_vorbereitetGueltig = false;
        aufbauen();
        emit anzahlenGeaendert();
    });
    // The loading state decides which content is shown but changes no row data, so the prepared
    // data stays valid.
    connect(&m_anfragen, &AnfragenModell::ladenGeaendert, this, [this] { aufbauen(); });
    const auto maklerMerken = [this] {
        m_maklerNamen.clear();
        for (const Makler& m : m_anfragen.makler())
            if (!m_maklerNamen.contains(m.id)) m_maklerNamen.insert(m.id, m.name);
    };
    maklerMerken();
    connect(&m_anfragen, &AnfragenModell::maklerGeaendert, this, [this, maklerMerken] {
        maklerMerken();
        m_vorbereitetGueltig = false;
        aufbauen();
        emit maklerGeaendert();
    });
    const auto objekteNeu = [this] {
        // Labels cached for the old listings go, including the cached absence of a listing that
        // may be known now.
        m_titel.clear();
        m_vorbereitetGueltig = false;
        aufbauen();
    };
    connect(&m_objekte, &ObjekteModell::listeGeaendert, this, objekteNeu);
    connect(&m_objekte, &ObjekteModell::wohnungenGeaendert, this, objekteNeu);
    connect(&m_navigation, &Navigation::anfrageAuswahlGeaendert, this, [this] {
        m_zeilen.rollenGeaendert({AnfrageZeileMaler::ausgewaehltRolle});
        auswahlUebernehmen();
    });
    connect(&m_navigation, &Navigation::anfragenOffenGeaendert, this, &AnfragenListeModell::auswahlUebernehmen);
    aufbauen();
}

std::optional<QString> AnfragenListeModell::objektTitel(const ObjekteModell& objekte, const QUuid& objekt) {
    const std::optional<Objekt> o = objekte.objekt(objekt);
    if (!o) return std::nullopt;
    if (auto titel = nilWennLeer(o->titel)) return titel;
    if (auto adresse = o->adresse()) return adresse;
    return QStringLiteral("Objekt ohne Titel");
}

// Caches a missing listing as nullopt too, so it is looked up once until the listings change. The
// reference points into the hash and may go stale with the next insertion; vorbereitet() copies
// the label at once.
const std::optional<QString>& AnfragenListeModell::titelVon(const QUuid& objekt) const {
    auto it = m_titel.find(objekt);
    if (it == m_titel.end()) it = m_titel.insert(objekt, objektTitel(m_objekte, objekt));
    return *it;
}

std::optional<QString> AnfragenListeModell::maklerVon(const std::optional<QUuid>& id) const {
    if (!id) return std::nullopt;
    const auto it = m_maklerNamen.constFind(*id);
    if (it != m_maklerNamen.constEnd()) return *it;
    return m_anfragen.maklerName(id);
}

const QList<std::shared_ptr<const AnfrageZeilenDaten>>& AnfragenListeModell::vorbereitet() {
    if (m_vorbereitetGueltig) return m_vorbereitet;
    QHash<QUuid, std::shared_ptr<const AnfrageZeilenDaten>> alt;
    alt.reserve(m_vorbereitet.size());
    for (const auto& d : m_vorbereitet) alt.insert(d->anfrage.id, d);
    QList<std::shared_ptr<const AnfrageZeilenDaten>> neu;
    neu.reserve(m_anfragen.liste().size());
    for (const Anfrage& a : m_anfragen.liste()) {
        AnfrageZeilenDaten d{a, titelVon(a.objektID), maklerVon(a.zustaendig)};
        // An unchanged row keeps its data, so that matching it costs one pointer comparison.
        const auto it = alt.constFind(a.id);
        if (it != alt.constEnd() && **it == d)
            neu.append(*it);
        else
            neu.append(std::make_shared<const AnfrageZeilenDaten>(std::move(d)));
    }
    // The rows still hold raw pointers into the old list. If an inquiry is gone from the new one,
    // its data lives on in m_vorbereitetVorher until aufbauen() has changed the rows; releasing it
    // here would break a view that reads the row meanwhile.
    m_vorbereitetVorher = std::exchange(m_vorbereitet, std::move(neu));
    m_vorbereitetGueltig = true;
    return m_vorbereitet;
}

void AnfragenListeModell::aufbauen(bool ersetzen) {
    const Ladestand& laden = m_anfragen.laden();
    std::vector<AnfrageZeilenEintrag> zeilen;
    Inhalt inhalt;
    const auto abschnitt = [&](const QUuid& titelId, const QString& titel,
                               const std::vector<const AnfrageZeilenDaten*>& anfragen, bool hervorheben,
                               bool platzhalter) {
        if (!titel.isEmpty()) {
            AnfrageZeilenEintrag t;
            t.titelID = titelId;
            t.titel = titel;
            zeilen.push_back(std::move(t));
        }
        for (size_t i = 0; i < anfragen.size(); ++i) {
            AnfrageZeilenEintrag& z = zeilen.emplace_back();
            z.daten = anfragen[i];
            z.hervorheben = hervorheben;
            z.erste = i == 0;
            z.letzte = i + 1 == anfragen.size();
            z.platzhalter = platzhalter;
        }
    };
    if (laden.istNochNicht() || laden.istLaedt()) {
        inhalt = Inhalt::platzhalter;
        std::vector<const AnfrageZeilenDaten*> muster;
        for (const auto& d : m_platzhalter) muster.push_back(d.get());
        abschnitt(titelFrueher, {}, muster, false, true);
    } else if (laden.istFehler() && m_anfragen.liste().isEmpty()) {
        // Reached only with nothing loaded; after a failed load with inquiries at hand, the branch
        // below goes on showing them.
        inhalt = Inhalt::fehler;
    } else {
        const auto& alle = vorbereitet();
        std::vector<const AnfrageZeilenDaten*> neu, frueher;
        frueher.reserve(size_t(alle.size()));
        for (const auto& d : alle) {
            if (!AnfragenModell::passt(d->anfrage, m_filter, m_zustaendig)) continue;
            // Only "Alle" splits off the unread. Five matching inquiries with two unread give
            // seven rows: "2 neu eingegangen", two inquiries, "Frühere Anfragen" and three
            // inquiries. Under another filter all matches go to frueher and stand without a title,
            // as neu is empty.
            if (m_filter == Filter::alle && d->anfrage.ungelesen())
                neu.push_back(d.get());
            else
                frueher.push_back(d.get());
        }
        zeilen.reserve(neu.size() + frueher.size() + 2);
        if (!neu.empty())
            abschnitt(titelNeu,
                      neu.size() == 1 ? QStringLiteral("Neu eingegangen")
                                      : QString::number(neu.size()) + QStringLiteral(" neu eingegangen"),
                      neu, true, false);
        if (!frueher.empty())
            abschnitt(titelFrueher, neu.empty() ? QString() : QStringLiteral("Frühere Anfragen"), frueher, false,
                      false);
        inhalt = neu.empty() && frueher.empty() ? Inhalt::leer : Inhalt::liste;
    }
    if (ersetzen)
        m_zeilen.ersetzen(std::move(zeilen));
    else
        m_zeilen.setzen(std::move(zeilen));
    m_vorbereitetVorher.clear();
    // Set after the rows, so that a listener to inhaltGeaendert finds them matching the new
    // content.
    setzeWennAnders(m_inhalt, inhalt, this, &AnfragenListeModell::inhaltGeaendert);
}

QString AnfragenListeModell::leerTitel() const {
    if (m_anfragen.liste().isEmpty()) return QStringLiteral("Noch keine Anfragen");
    return QStringLiteral("Keine Anfragen in dieser Ansicht");
}

QString AnfragenListeModell::leerText() const {
    if (m_anfragen.liste().isEmpty())
        return QStringLiteral(
            "Sobald ein Interessent eine deiner öffentlichen Anzeigen anfragt, landet die Anfrage hier, lesbar, "
            "zuordenbar und als Kontakt übernehmbar.");
    return QStringLiteral("Wechsle den Filter, um andere Anfragen zu sehen.");
}

// The same filter again changes nothing and keeps the rows. A new one replaces them wholesale,
// while the prepared data stays valid, so no label is resolved again.
void AnfragenListeModell::setzeFilter(Filter filter) {
    if (!setzeWennAnders(m_filter, filter, this, &AnfragenListeModell::filterGeaendert)) return;
    aufbauen(true);
}

void AnfragenListeModell::setzeZustaendig(const Zustaendigkeit& zustaendig) {
    if (!setzeWennAnders(m_zustaendig, zustaendig, this, &AnfragenListeModell::zustaendigGeaendert)) return;
    aufbauen(true);
}

QString AnfragenListeModell::filterTitel(Filter filter) {
    switch (filter) {
    case Filter::alle: return QStringLiteral("Alle");
    case Filter::neu: return QStringLiteral("Neu");
    case Filter::kontaktiert: return QStringLiteral("Kontaktiert");
    case Filter::erledigt: return QStringLiteral("Geschlossen");
    }
    return {};
}

QString AnfragenListeModell::zustaendigSymbol() const {
    return m_zustaendig == Zustaendigkeit::alle() ? QStringLiteral("person.crop.circle")
                                                  : QStringLiteral("person.crop.circle.fill");
}

std::optional<QUuid> AnfragenListeModell::auswahl() const { return m_navigation.anfrageAuswahl(); }

void AnfragenListeModell::setzeGeoeffnet(std::optional<QUuid> id) {
    setzeWennAnders(m_geoeffnet, std::move(id), this, &AnfragenListeModell::geoeffnetGeaendert);
}

void AnfragenListeModell::oeffnen(const QUuid& id) {
    if (m_mitAuswahl)
        m_navigation.setzeAnfrageAuswahl(id);
    else
        setzeGeoeffnet(id);
}

// The checks build on each other: the index is tested before eintrag() reads it, and the kind
// before anfrage(), which dereferences a pointer that is null for titles. Taps on titles and
// placeholders do nothing.
void AnfragenListeModell::zeileGetippt(int zeile) {
    if (!m_zeilen.gueltig(zeile)) return;
    const AnfrageZeilenEintrag& e = m_zeilen.eintrag(zeile);
    if (e.art() != AnfrageZeilenEintrag::Art::anfrage || e.platzhalter) return;
    oeffnen(e.anfrage().id);
}

void AnfragenListeModell::auswahlUebernehmen() {
    // The embedded list stays built while the contacts show their own list; it takes a choice
    // over only while it is the one shown, never one meant for the inquiries section.
    if (m_mitAuswahl || !m_navigation.anfragenOffen()) return;
    // A copy, since the choice is cleared below. If that clearing signals again and leads back
    // here, the empty choice ends the second pass.
    const std::optional<QUuid> id = m_navigation.anfrageAuswahl();
    if (!id) return;
    setzeGeoeffnet(*id);
    m_navigation.setzeAnfrageAuswahl(std::nullopt);
}

void AnfragenListeModell::schliessen() { setzeGeoeffnet(std::nullopt); }

// The take-over after loading picks up a choice made before this object was connected, for which
// no signal arrived.
void AnfragenListeModell::ersteLaden() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        co_await m_anfragen.ladenFallsNoetig(m_daten, ab);
        auswahlUebernehmen();
    });
}

void AnfragenListeModell::neuLaden() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_anfragen.ladenAusfuehren(m_daten, ab); });
}

QCoro::Task<void> AnfragenListeModell::aktualisieren(Abbruch abbruch) {
    co_await m_anfragen.ladenAusfuehren(m_daten, abbruch);
}
