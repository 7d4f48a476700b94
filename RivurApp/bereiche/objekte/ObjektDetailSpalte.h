#pragma once

#include "bereiche/objekte/ObjektDetail.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

class QVBoxLayout;

// The detail column of the listings list: the page of the listing whose id is last on
// Navigation::objektPfad, built anew when that id changes; while the path is empty the house
// symbol with "Kein Objekt gewählt" and its hint.
class ObjektDetailSpalte : public QWidget {
    Q_OBJECT
public:
    explicit ObjektDetailSpalte(ObjektDetailTeile teile, QWidget* eltern = nullptr);

    ObjektDetail* seite() const { return m_seite; }

signals:
    // A new page was put up (the section editor and the sheets connect to it).
    void seiteGewechselt(ObjektDetail* seite);

private:
    void folgen();

    ObjektDetailTeile m_teile;
    QVBoxLayout* m_layout;
    QWidget* m_leer;
    QPointer<ObjektDetail> m_seite;
};
