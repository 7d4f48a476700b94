/*
 * Feeds the team views with the reporting tree, the members and the invitations, all answering
 * through the roles in TeamListen. The tree model copies the nodes it is given and flattens them
 * into a vector of entries, whose positions serve as the internal ids of its indexes. The two
 * lists get a key function and a display function, and their data() combines the stored entry with
 * the prepared display texts.
 */
#include "bereiche/team/TeamListenModell.h"

#include "katalog/Katalog.h"

// A version 5 UUID is computed from namespace and name, so the same userId gives the same key in
// each run. Changing the namespace would change all keys.
QUuid TeamListen::schluessel(const QString& userId) {
    static const QUuid raum = QUuid::fromString(QStringLiteral("{5d0c4b1e-7a2f-4c86-9e53-1f0b6a8d2c71}"));
    return QUuid::createUuidV5(raum, userId);
}

namespace {
// Compares members and their order on every level, so two reports that swap places count as a
// change.
bool gleich(const QList<TeamKnoten>& a, const QList<TeamKnoten>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!(a[i].mitglied == b[i].mitglied) || !gleich(a[i].kinder, b[i].kinder)) return false;
    return true;
}
}  // namespace

void TeamBaumModell::setzen(const QList<TeamKnoten>& wurzeln) {
    if (gleich(wurzeln, m_wurzeln)) return;
    // The entries point into m_wurzeln, so replacing the tree leaves them dangling until they are
    // rebuilt. Both steps must stay within the reset.
    beginResetModel();
    m_wurzeln = wurzeln;
    m_eintraege.clear();
    m_wurzelEintraege.clear();
    // Const access keeps the list from detaching, which would move the nodes the entries point to.
    const QList<TeamKnoten>& w = std::as_const(m_wurzeln);
    for (int i = 0; i < int(w.size()); ++i) {
        m_wurzelEintraege << int(m_eintraege.size());
        aufnehmen(w[i], -1, i, 0);
    }
    endResetModel();
}

// Adds a node and then its subtree, depth first. For a root A with reports B and C, and D below B,
// the order is A 0, B 1, D 2, C 3, and the children of A are {1, 3}.
void TeamBaumModell::aufnehmen(const TeamKnoten& k, int eltern, int zeile, int tiefe) {
    const int hier = int(m_eintraege.size());
    m_eintraege.push_back(Eintrag{&k, eltern, zeile, tiefe, {}});
    for (int i = 0; i < int(k.kinder.size()); ++i) {
        const int kind = int(m_eintraege.size());
        // The parent is addressed by position each time, because the recursion grows the vector
        // and may move its entries. The child's position is the current size, noted just before it
        // is added.
        m_eintraege[size_t(hier)].kinder << kind;
        aufnehmen(std::as_const(k.kinder)[i], hier, i, tiefe + 1);
    }
}

const TeamKnoten* TeamBaumModell::knoten(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() >= m_eintraege.size()) return nullptr;
    return m_eintraege[index.internalId()].knoten;
}

QModelIndex TeamBaumModell::index(int zeile, int spalte, const QModelIndex& eltern) const {
    if (spalte != 0 || zeile < 0) return {};
    const QList<int>& liste = eltern.isValid() ? m_eintraege[eltern.internalId()].kinder : m_wurzelEintraege;
    if (zeile >= liste.size()) return {};
    return createIndex(zeile, 0, quintptr(liste[zeile]));
}

// An index needs the parent's row among its own siblings, which the entry has stored, so no search
// is needed.
QModelIndex TeamBaumModell::parent(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    const int e = m_eintraege[index.internalId()].eltern;
    if (e < 0) return {};
    return createIndex(m_eintraege[size_t(e)].zeile, 0, quintptr(e));
}

int TeamBaumModell::rowCount(const QModelIndex& eltern) const {
    if (!eltern.isValid()) return int(m_wurzelEintraege.size());
    // By Qt's convention children hang on column 0.
    if (eltern.column() != 0) return 0;
    return int(m_eintraege[eltern.internalId()].kinder.size());
}

QVariant TeamBaumModell::data(const QModelIndex& index, int rolle) const {
    const TeamKnoten* k = knoten(index);
    if (!k) return {};
    switch (rolle) {
    case Qt::DisplayRole: return k->mitglied.name;
    case TeamListen::MitgliedRolle: return k->mitglied.userId;
    case TeamListen::ZweitzeileRolle: return TeamTexte::knotenZeile(k->mitglied);
    case TeamListen::TiefeRolle: return m_eintraege[index.internalId()].tiefe;
    case TeamListen::AvatarRolle: return k->mitglied.avatarPath ? QVariant(*k->mitglied.avatarPath) : QVariant();
    default: return {};
    }
}

// The display function holds the catalog by reference, so the catalog must outlive the list.
MitgliederListe::MitgliederListe(const Katalog& katalog, QObject* eltern)
    : SchluesselListe([](const TeamMitglied& m) { return TeamListen::schluessel(m.userId); },
                      [&katalog](const TeamMitglied& m) {
                          return MitgliedAnzeige{m.name, TeamTexte::unterzeile(m, katalog)};
                      },
                      eltern) {}

QVariant MitgliederListe::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    const TeamMitglied& m = eintrag(index.row());
    switch (rolle) {
    case Qt::DisplayRole: return anzeige(index.row()).name;
    case TeamListen::MitgliedRolle: return m.userId;
    case TeamListen::ZweitzeileRolle: return anzeige(index.row()).unterzeile;
    case TeamListen::AvatarRolle: return m.avatarPath ? QVariant(*m.avatarPath) : QVariant();
    case TeamListen::SelbstRolle: return m.istSelbst();
    default: return {};
    }
}

EinladungenListe::EinladungenListe(const Katalog& katalog, QObject* eltern)
    : SchluesselListe([](const TeamEinladung& e) { return e.id; },
                      [&katalog](const TeamEinladung& e) { return TeamTexte::einladung(e, katalog); }, eltern) {}

QVariant EinladungenListe::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    const TeamTexte::EinladungAnzeige& a = anzeige(index.row());
    switch (rolle) {
    case Qt::DisplayRole: return a.email;
    case TeamListen::ZweitzeileRolle: return a.zweitzeile;
    case TeamListen::SymbolRolle: return a.symbol;
    // Resolved at each call instead of being stored with the row, so a view that asks again gets
    // the colour of the current appearance.
    case TeamListen::FarbeRolle: return a.farbe.jetzt();
    case TeamListen::ZurueckziehbarRolle: return a.zurueckziehbar;
    default: return {};
    }
}
