#pragma once

#include "teile/ObjektListeModell.h"

#include <QObject>

class Navigation;
class ObjekteModell;

// The listing search's state: the query, its hits as rows over the listings model's list (title
// and address, one phrase, reconciled on each change of query or list), the hint line, and
// opening a hit in the listings area.
class SuchModell : public QObject {
    Q_OBJECT
public:
    SuchModell(ObjekteModell& objekte, Navigation& navigation, QObject* eltern = nullptr);

    ObjektZeilenModell& zeilen() { return m_zeilen; }
    const QString& eingabe() const { return m_eingabe; }
    // The empty-query hint, the no-match line, or nothing.
    QString hinweis() const { return hinweis(m_eingabe, m_zeilen.anzahl() > 0); }
    static QString hinweis(const QString& eingabe, bool treffer);

    void setzeEingabe(const QString& eingabe);
    // The hit in this row opened in the listings area.
    void oeffnen(int zeile);

signals:
    void geaendert();

private:
    void suchen();

    ObjekteModell& m_objekte;
    Navigation& m_navigation;
    ObjektZeilenModell m_zeilen;
    QString m_eingabe;
};
