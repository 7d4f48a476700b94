#pragma once

#include <QWidget>

class BewertungBlattModell;
class Beschriftung;
class QScrollArea;
class Uhr;

// The progress view of a running valuation: header, the catalog's thinking steps with the
// current one running (its subtitle with the input's values put in), a note and the cancel
// button. It only shows the sheet's step.
class BewertungDenken : public QWidget {
    Q_OBJECT
public:
    BewertungDenken(BewertungBlattModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    // "erledigt", "läuft" or "offen" for the step at `index`.
    static QString zustandText(int index, int schritt);

private:
    void zeigen();

    BewertungBlattModell& m_modell;
    Uhr& m_uhr;
    struct Zeile {
        QWidget* zeile;
        class SchrittMarke* marke;
        Beschriftung* titel;
        Beschriftung* untertitel;
    };
    QList<Zeile> m_zeilen;
};
