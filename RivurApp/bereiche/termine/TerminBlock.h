#pragma once

#include "design/Farbe.h"
#include "model/Termin.h"

#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QStaticText>
#include <QStringList>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

class QPainter;

// One appointment in the time grid, as a value the grid makes anew on every repaint: the state
// bar, the title (one line, two above 44 points), the time line (above 36 points), the card
// with its border, grown and gold-rimmed while dragged. While an edge is dragged the preview's
// times replace the appointment's own in the time text.
struct TerminBlock {
    Termin termin;
    double hoehe = 0;
    bool aktiv = false;
    std::optional<std::pair<QDateTime, QDateTime>> vorschau;

    struct Farben {
        Farbe balken;
        Farbe fuellung;
        Farbe titel;
        Farbe zeit;
        bool durchgestrichen = false;
    };

    // "09:00–10:30" (24-hour, German, the device's zone), or the start alone without an end.
    QString zeitText() const;
    double polsterVertikal() const { return hoehe > 30 ? 4 : 2; }
    bool zeitZeile() const { return hoehe > 36; }
    int titelZeilen() const { return hoehe > 44 ? 2 : 1; }
    Farben farben() const;
    Farbe rahmen() const;
    double skala() const { return aktiv ? 1.02 : 1.0; }
    // Title, time text and state, also when the time line is hidden.
    QString barrierefreiText() const;

    // The fonts of a repaint, made once for all blocks.
    struct Malstil {
        QFont titel;
        QFont zeit;
        double titelHoehe = 0;
        double titelOben = 0;
        double durchHoehe = 0;  // the strike-out's height above the baseline, and its thickness
        double durchDicke = 1;
        double zeitOben = 0;
        static Malstil jetzt();
    };
    // The lines set for a text width; a grid keeps them while the block's width stays.
    struct Texte {
        double breite = -1;
        QStringList titel;
        QString zeit;
        // The end of a span over several days, on a line of its own where one line is too narrow.
        QString zeitEnde;
        // The same lines laid out once, for repeated painting.
        QList<QStaticText> titelGesetzt;
        QStaticText zeitGesetzt;
        QStaticText zeitEndeGesetzt;
    };
    // The width the texts get in a block of that width.
    static double textBreite(double blockBreite) { return std::max(0.0, blockBreite - 18); }
    Texte texte(double breite, const Malstil& stil) const;

    static Farbe standFarbe(Termin::Stand stand);
    // Draws the block into `rechteck`, scaled about its centre while active.
    void malen(QPainter& maler, const QRectF& rechteck) const;
    void malen(QPainter& maler, const QRectF& rechteck, const Malstil& stil, const Texte& texte) const;
};
