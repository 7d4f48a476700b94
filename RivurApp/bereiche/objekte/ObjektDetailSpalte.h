#pragma once

#include "bereiche/objekte/ObjektDetail.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

// The detail column of the listings list: the page of the listing whose id is last on
// Navigation::objektPfad, built anew when that id changes; while the path is empty the house
// symbol with "Kein Objekt gewählt" and its hint.
class ObjektDetailSpalte : public QWidget {
    Q_OBJECT
public:
    explicit ObjektDetailSpalte(ObjektDetailTeile teile, QWidget* eltern = nullptr);

    ObjektDetail* seite() const { return m_seite; }
    // The window's shared buttons at the end of the page's toolbar (with no page: at the top
    // right), kept across pages; none: the column gives back nothing and holds none.
    void setzeKopfKnoepfe(QWidget* knoepfe);
    // "Zurück" at the start of the page's toolbar, kept across pages; none: the one given before
    // is hidden (the column holds it).
    void setzeZurueck(QWidget* zurueck);

signals:
    // A new page was put up (the section editor and the sheets connect to it).
    void seiteGewechselt(ObjektDetail* seite);

private:
    void folgen();

    ObjektDetailTeile m_teile;
    QVBoxLayout* m_layout;
    void knoepfeEinsetzen();

    QWidget* m_leer;
    QHBoxLayout* m_leerKopf;
    QPointer<ObjektDetail> m_seite;
    QPointer<QWidget> m_knoepfe;
    QPointer<QWidget> m_zurueck;
    bool m_zurueckZeigen = false;
};
