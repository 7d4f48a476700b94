#pragma once

#include "bereiche/team/TeamTexte.h"
#include "modell/SchluesselListe.h"
#include "team/Team.h"

#include <QAbstractItemModel>

#include <vector>

class Katalog;

namespace TeamListen {
enum Rolle {
    MitgliedRolle = Qt::UserRole + 1,  // userId
    ZweitzeileRolle,
    TiefeRolle,
    AvatarRolle,  // avatarPath, invalid when none
    SelbstRolle,
    SymbolRolle,
    FarbeRolle,  // the symbol's colour now
    ZurueckziehbarRolle,
};
// The key of a member's row: a name-based id over its userId.
QUuid schluessel(const QString& userId);
}  // namespace TeamListen

// The reporting tree as a tree model: one item per node, its reports as children. A new tree
// equal to the shown one changes nothing; another one resets the model.
class TeamBaumModell : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TeamBaumModell(QObject* eltern = nullptr) : QAbstractItemModel(eltern) {}

    void setzen(const QList<TeamKnoten>& wurzeln);
    const QList<TeamKnoten>& wurzeln() const { return m_wurzeln; }
    const TeamKnoten* knoten(const QModelIndex& index) const;

    QModelIndex index(int zeile, int spalte, const QModelIndex& eltern = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;

private:
    struct Eintrag {
        const TeamKnoten* knoten;
        int eltern;  // -1 for a root
        int zeile;
        int tiefe;
        QList<int> kinder;
    };
    void aufnehmen(const TeamKnoten& k, int eltern, int zeile, int tiefe);

    QList<TeamKnoten> m_wurzeln;
    std::vector<Eintrag> m_eintraege;
    QList<int> m_wurzelEintraege;
};

struct MitgliedAnzeige {
    QString name;
    QString unterzeile;
    friend bool operator==(const MitgliedAnzeige&, const MitgliedAnzeige&) = default;
};

// The members in team order, keyed by userId.
class MitgliederListe : public SchluesselListe<TeamMitglied, MitgliedAnzeige> {
public:
    explicit MitgliederListe(const Katalog& katalog, QObject* eltern = nullptr);
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
};

// Invitations keyed by their id.
class EinladungenListe : public SchluesselListe<TeamEinladung, TeamTexte::EinladungAnzeige> {
public:
    explicit EinladungenListe(const Katalog& katalog, QObject* eltern = nullptr);
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
};
