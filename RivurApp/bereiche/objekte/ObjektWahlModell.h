#pragma once

#include "kern/Aufgaben.h"
#include "model/Objekt.h"

#include <QAbstractListModel>
#include <QSet>
#include <QUuid>

class ObjekteModell;

// What the listing picker searches in: the display name, street, postcode and place, joined by
// single blanks, lower-cased.
QString wahlSuchtext(const Objekt& objekt);

// The listing picker's state: the search text and, as rows, the listings of the listings model
// that are not excluded and contain the trimmed, lower-cased query, in the model's order. A
// change of the query inserts and removes runs of rows; a change of the listings reconciles
// them by id (and makes the search texts again, so a keystroke only compares).
class ObjektWahlModell : public QAbstractListModel {
    Q_OBJECT
public:
    ObjektWahlModell(ObjekteModell& objekte, QSet<QUuid> ausgeschlossen, QObject* eltern = nullptr);

    int rowCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;

    const QString& suche() const { return m_suche; }
    void setzeSuche(const QString& suche);
    // The hits, pointing into the listings model's list (valid until that list changes).
    const QList<const Objekt*>& treffer() const { return m_treffer; }
    // The listings model holds no listing yet (or its load failed): the picker waits.
    bool wartet() const;
    // "Keine Ergebnisse für „<suche>“".
    QString keineTrefferText() const;
    // Loads the listings once when they were never loaded.
    void laden();

signals:
    void geaendert();

private:
    bool passt(qsizetype stelle, const QString& anfrage) const;
    QString anfrage() const;
    void neuAufbauen(QUuid ersetzt = {});
    void neuFiltern();

    ObjekteModell& m_objekte;
    QSet<QUuid> m_ausgeschlossen;
    QString m_suche;
    QList<const Objekt*> m_treffer;
    QList<QUuid> m_trefferIds;  // the hits' ids, row by row
    // Per listing of the model's list: its search text, empty when it is excluded.
    QStringList m_suchtexte;
    AufgabenBereich m_aufgaben{this};
};
