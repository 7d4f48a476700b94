#pragma once

#include "bereiche/termine/TerminBlock.h"
#include "model/Kalenderrechnung.h"
#include "model/Termin.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QScrollArea;
class Uebergang;
class Uhr;
class ZeitrasterFlaeche;
class ZeitrasterKopf;

// The day and week views: the given days side by side on one 24-hour axis (52 points an hour),
// each appointment a block at its start, as tall as it lasts, beside those it overlaps. A click
// into free space asks for a new appointment at that quarter hour; a block dragged moves in
// whole columns and 15-minute steps, an edge dragged changes its start or end. The grid holds no
// model: every change leaves it through the callbacks, and it shows the result when the host
// hands it the next list. A drag that loses its grab (Escape, focus lost) changes nothing.
class Zeitraster : public QWidget {
    Q_OBJECT
public:
    struct Rueckrufe {
        std::function<bool(const Termin&)> darfAendern;
        std::function<void(const Termin&)> oeffnen;
        std::function<void(const QDateTime&)> neu;
        std::function<void(const Termin&, const QDateTime&)> verschieben;
        std::function<void(const Termin&, const QDateTime&, const QDateTime&)> dauer;
        // A double click whose first click fell elsewhere (a month day, which opened this day):
        // no hour was aimed at, so a new appointment at the toolbar's start.
        std::function<void()> neuOhneZeit;
    };

    static constexpr double stunde = 52;
    static constexpr double leinwandHoehe = 24 * stunde;
    static constexpr double schritt = 13;
    static constexpr double rinne = 52;
    static constexpr double obenRand = 12;
    static constexpr double untenRand = 24;

    // A dragged block's snapping moves on `uhr`.
    explicit Zeitraster(Uhr& uhr, QWidget* eltern = nullptr);
    ~Zeitraster() override;

    void setzeRueckrufe(Rueckrufe rueckrufe) { m_rueckrufe = std::move(rueckrufe); }
    void setzen(QList<QDateTime> tage, const QList<Termin>& termine, const Kalenderrechnung& rechnung);
    // The moment the current-time line shows; the host moves it every 60 s.
    void setzeJetzt(const QDateTime& jetzt);
    // While the first load runs: the grid drawn as a placeholder.
    void setzeLaedt(bool laedt);

    const QList<QDateTime>& tage() const { return m_tage; }
    QScrollArea& scroll() const { return *m_scroll; }
    QWidget& flaeche() const;
    bool ziehtGerade() const { return m_gezogen || m_kantenZug; }
    bool gesprungen() const { return m_gesprungen; }
    // Where the block stands on the canvas: a dragged one at its snapped place.
    std::optional<QRectF> blockRechteck(const QUuid& id) const;
    // The block's rectangle as drawn now: a dragged block or edge follows each snapped step
    // with the snapping motion.
    std::optional<QRectF> gezeichnetesRechteck(const QUuid& id) const;
    // Whether the current-time line is drawn, and at which canvas y.
    std::optional<double> jetztLinie() const;
    // The block of an appointment as drawn now.
    std::optional<TerminBlock> block(const QUuid& id) const;

    // The three actions of a block for assistive technologies: "Öffnen", "15 Minuten länger",
    // "15 Minuten kürzer".
    void barrierefreiAktion(const QUuid& id, const QString& aktion);

    // Geometry, in points.
    static double spaltenBreite(double breite, int tage);
    // The block's frame in its column: x from the column's left edge, y from 00:00.
    static QRectF platz(const QDateTime& beginn, const QDateTime& ende, const Rasterplatz& p, double spaltenBreite,
                        const Kalenderrechnung& rechnung);
    // The quarter hour a click at y (from 00:00) chooses.
    static int klickMinuten(double y);
    static int startStunde(const QList<QDateTime>& tage, const QDateTime& jetzt, const Kalenderrechnung& rechnung);
    // The drag's offset in whole columns (kept within the shown days) and 13-point steps.
    static QPointF zugVersatz(const QSizeF& versatz, int spalte, int tage, double spaltenBreite);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    friend class ZeitrasterFlaeche;
    friend struct KalenderZugang;
    // Where an appointment stands in its column: minutes after midnight and its length.
    struct Lage {
        double minuten = 0;
        double sekunden = 0;
    };
    struct Spalte {
        QDateTime tag;
        QList<Termin> termine;
        QHash<QUuid, Rasterplatz> plaetze;
        QHash<QUuid, Lage> lagen;
        bool wochenende = false;
    };
    struct Treffer {
        Termin termin;
        int spalte = 0;
        std::optional<Kalenderrechnung::Kante> kante;
    };
    struct Druck {
        QPointF punkt;
        std::optional<Treffer> treffer;
    };

    double breite() const;
    std::optional<std::pair<QDateTime, QDateTime>> vorschau(const Termin& t) const;
    bool griffe(const Termin& t) const;
    QRectF rechteck(const Termin& t, int spalte) const;
    std::optional<Treffer> treffer(const QPointF& punkt) const;
    int spalteBei(double x) const;
    bool darf(const Termin& t) const { return m_rueckrufe.darfAendern && m_rueckrufe.darfAendern(t); }

    void malen(QPainter& maler, const QRect& bereich) const;
    void druecken(const QPointF& punkt);
    void bewegen(const QPointF& punkt, bool gedrueckt);
    void loslassen(const QPointF& punkt);
    // Clears a running drag without sending anything.
    void abbrechen();
    void ziehenGeaendert();
    QRectF gezeichnet(const Termin& t, int spalte) const;
    void springenWennNoetig();

    Rueckrufe m_rueckrufe;
    QList<QDateTime> m_tage;
    QList<Spalte> m_spalten;
    Kalenderrechnung m_rechnung;
    QDateTime m_jetzt;
    bool m_laedt = false;

    std::optional<QUuid> m_gezogen;
    QSizeF m_versatz;
    int m_rastschritt = 0;
    std::optional<std::pair<QUuid, Kalenderrechnung::Kante>> m_kantenZug;
    double m_kantenVersatz = 0;
    bool m_gesprungen = false;
    // The active block's way from one snapped place to the next.
    Uhr& m_uhr;
    Uebergang* m_rasten = nullptr;
    std::optional<QUuid> m_gezeigtFuer;
    QRectF m_gezeigtVon;
    QRectF m_gezeigtNach;
    std::optional<Druck> m_druck;
    // The blocks' set texts, kept while their width stays.
    mutable QHash<QUuid, TerminBlock::Texte> m_texte;

    ZeitrasterKopf* m_kopf;
    QWidget* m_linie;
    QScrollArea* m_scroll;
    ZeitrasterFlaeche* m_flaeche;
};
