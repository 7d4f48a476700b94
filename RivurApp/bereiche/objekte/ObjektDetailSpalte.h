#pragma once

#include "bereiche/objekte/ObjektDetail.h"
#include "kern/Uhr.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

class AppZustand;
class QLabel;
class QVBoxLayout;

// The detail column of the listings list: the page of the listing whose id is last on
// AppZustand::objektPfad, built anew when that id changes; a hint while the path is empty.
class ObjektDetailSpalte : public QWidget {
    Q_OBJECT
public:
    explicit ObjektDetailSpalte(AppZustand& zustand, Uhr& uhr = Uhr::system(), QWidget* eltern = nullptr);

    ObjektDetail* seite() const { return m_seite; }

signals:
    // A new page was put up (the section editor and the sheets connect to it).
    void seiteGewechselt(ObjektDetail* seite);

private:
    void folgen();

    AppZustand& m_zustand;
    Uhr& m_uhr;
    QVBoxLayout* m_layout;
    QLabel* m_leer;
    QPointer<ObjektDetail> m_seite;
};
