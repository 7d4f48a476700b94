#pragma once

#include "expose/ExposeEinstellungen.h"
#include "fotostudio/FotoVorbereitung.h"
#include "kern/json/JSONWert.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The office watermark: a logo, a text, or both, as "watermark_config" of the exposé settings
// describes it. Values hold what was put in; the ranges are enforced when reading.
struct Wasserzeichen {
    struct Text {
        bool an = false;
        QString inhalt;
        QString anker = QStringLiteral("bottom-left");
        double groesse = 5;
        double deckkraft = 0.9;
        double rand = 4;
        QString farbe = QStringLiteral("#ffffff");
        QString schrift = QStringLiteral("sans");
        bool fett = true;
        bool hinterlegt = false;
        bool gekachelt = false;
        bool operator==(const Text&) const = default;
    };

    bool logoAn = true;
    QString anker = QStringLiteral("bottom-right");
    bool gekachelt = false;
    double groesse = 16;
    double deckkraft = 0.85;
    double rand = 4;
    bool hinterlegt = false;
    double kachelAbstand = 24;
    Text text;
    bool operator==(const Wasserzeichen&) const = default;

    static const Wasserzeichen& standard();
    static const QStringList& alleAnker();
    static const QStringList& schriften();

    // Never fails: a missing or unusable member takes its default, numbers are clamped.
    static Wasserzeichen ausKonfiguration(const std::optional<JSONWert>& wert);
    JSONWert json() const;
    bool zeichnetEtwas(const std::optional<QString>& logoPfad) const;
    static bool istHexFarbe(const QString& text);

    // The shared conversions of the reader: number (NaN when it is none) and truth.
    static double alsZahl(const JSONWert& wert);
    static bool alsWahr(const JSONWert& wert);

    // ---- drawing ----

    // The stamped JPEG (0.9) of the image bytes and its preview (640, 0.82); nothing when the
    // bytes hold no image or encoding fails.
    std::optional<VorbereitetesFoto> stempeln(const QByteArray& daten, const std::optional<QImage>& logo) const;
    // A part's tile from what does not change with its opacity: the backdrop (a rounded box in
    // black at 0.55, painted at half the opacity) and the images laid over it at the opacity.
    class Kachelbau {
    public:
        struct Grund {
            QRectF box;
            double wachsen = 0, radiusGrenze = 0;
        };
        struct Lage {
            QImage bild;  // ARGB32 premultiplied
            QPoint ort;
        };
        Kachelbau() = default;
        // `rahmen`, the backdrop and the places are in the same coordinates; the tile covers `rahmen`.
        Kachelbau(QRect rahmen, std::optional<Grund> grund, QList<Lage> lagen, QPainter::RenderHints hinweise);
        bool istLeer() const { return m_rahmen.isEmpty(); }
        QRect rahmen() const { return m_rahmen; }
        // The tile painted at `deckkraft`.
        QImage malen(double deckkraft) const;
        // The same pixels as `malen`, composed from the backdrop's coverage kept at construction
        // with the raster engine's integer arithmetic, without painting; into `frei` when it
        // is a tile of the right size that is no longer needed.
        QImage mischen(double deckkraft, QImage frei = {}) const;

    private:
        QRect m_rahmen;
        std::optional<Grund> m_grund;
        QList<Lage> m_lagen;
        QPainter::RenderHints m_hinweise;
        QByteArray m_deckung;  // the backdrop's coverage, one byte a pixel of `m_rahmen`
    };

    // The pieces a drawing renders once and then places on every tile: the logo scaled to its
    // box, the text and its shadow, and each part composed with its backdrop into one tile.
    // Kept by a caller that draws again and again (the preview), so that a change that leaves a
    // piece as it was does not render it anew.
    class Stuecke {
    public:
        struct Text {
            QString inhalt, schrift, farbe;
            bool fett = false;
            int groesse = 0;
            double breite = 0;  // the advance, in whole pixels
            QImage glyphen, schatten;
            QPoint versatz;  // of the images' top-left from the box's
        };
        struct Logo {
            qint64 bild = 0;
            QSize box;
            QImage skaliert;
        };
        // A composed tile and, for each of its rows, the columns [anfang, ende) that are not transparent.
        struct Kachel {
            QImage bild;
            QList<std::pair<int, int>> zeilen;
        };
        const Text& text(const QString& inhalt, const QFont& schrift, const QString& schriftName, bool fett,
                         int groesse, const QString& farbe, const QColor& fuellung, double grundlinie);
        const QImage& logo(const QImage& bild, QSize box);
        // The tile of a part (0 logo, 1 text) at `deckkraft`; its parts are built anew when
        // `schluessel` changed, and only composed anew when the opacity changed.
        template <class F>
        const Kachel& kachel(int teil, const QByteArray& schluessel, double deckkraft, F bauen) {
            Teil& t = m_teile[teil];
            if (t.schluessel != schluessel || t.bau.istLeer()) t = {schluessel, bauen(), std::nullopt, {}};
            if (t.deckkraft != deckkraft) {
                t.kachel = fertig(t.bau.mischen(deckkraft, std::move(t.kachel.bild)));
                t.deckkraft = deckkraft;
            }
            return t.kachel;
        }

        // What the last composite of `zeichnenUeber` holds: its image (by its cache key after the
        // writing), its ground, and the columns each placed tile covered, row by row.
        struct Gesetzt {
            QPoint ort;
            QList<std::pair<int, int>> zeilen;
        };
        struct Letztes {
            qint64 ziel = 0, grund = 0;
            QList<Gesetzt> plaetze;
        };
        Letztes letztes;

    private:
        struct Teil {
            QByteArray schluessel;
            Kachelbau bau;
            std::optional<double> deckkraft;
            Kachel kachel;
        };
        static Kachel fertig(QImage bild);
        QList<Text> m_texte;  // newest first
        Logo m_logo;
        Teil m_teile[2];
    };

    // Draws into a painter with top-left coordinates for an image of `breite` × `hoehe`.
    void zeichnen(QPainter& maler, const std::optional<QImage>& logo, double breite, double hoehe,
                  Stuecke* stuecke = nullptr) const;
    // `grund` with the watermark into `ziel` (ARGB32 premultiplied, of `grund`'s size; made so
    // when it is not): the same pixels as copying `grund` and calling `zeichnen` with
    // antialiasing. Row by row, so that each row is still in the cache when the tiles are
    // blended onto it. When `ziel` is the last composite made with `stuecke` on the same ground,
    // untouched since, only the columns the tiles covered there or cover now are made again.
    void zeichnenUeber(QImage& ziel, const QImage& grund, const std::optional<QImage>& logo,
                       Stuecke* stuecke = nullptr) const;
    static QSizeF logoGroesse(double breite, double hoehe, double logoBreite, double logoHoehe, double groesse,
                              double rand);
    static QPointF ankerLage(const QString& anker, double breite, double hoehe, double w, double h, double rand);
    static QColor farbe(const QString& text);

private:
    struct Platz {
        const Stuecke::Kachel* kachel;
        QPoint ort;
    };
    QList<Platz> plaetze(const std::optional<QImage>& logo, double breite, double hoehe, Stuecke& stuecke,
                         QPainter::RenderHints hinweise) const;
};

// Whether and how a listing's photos are stamped.
struct Stempelplan {
    Wasserzeichen wasserzeichen;
    std::optional<QString> logoPfad;
    bool operator==(const Stempelplan&) const = default;

    // None when stamping is off (forced wins, then the listing's switch, then the office's)
    // or the watermark would draw nothing.
    static std::optional<Stempelplan> aus(const ExposeEinstellungen& einstellungen, std::optional<bool> objektSchalter,
                                          bool erzwingen);
};
