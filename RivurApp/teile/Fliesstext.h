#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QPainter;
class QTextLayout;

// The running text of one paragraph. Its lines are the raw text split at line feeds (empty
// ones kept). A callback line, and any line of at most 39 characters, is one text (a callback
// line with its link to the public site's callback form); a longer line is set word by word in
// the flow layout with a gap of 4. No widgets: the layout is computed here (cached per width)
// and painted by the reader.
class Fliesstext {
public:
    // A run of attributed text; a link run is underlined.
    struct Lauf {
        QString text;
        std::optional<QUrl> link;
        friend bool operator==(const Lauf&, const Lauf&) = default;
    };
    // The raw text with each callback line as its keyword, ": " and the link label.
    static QList<Lauf> attributiert(const QString& roh, const QString& seitenHost);

    struct Zeile {
        QString text;               // as written
        bool wortweise = false;     // set word by word
        QStringList woerter;        // the words of a line set word by word
        QList<qsizetype> anfaenge;  // where each word starts in the line
    };

    // A line's place at the last width: its rectangle and text, one accessible element each.
    struct Platz {
        QRectF rechteck;
        QString text;
    };
    struct Verweis {
        QRectF rechteck;
        QUrl adresse;
    };

    static constexpr qreal wortAbstand = 4;
    static constexpr int laengsteZeile = 39;

    // `seitenHost`: the public site of the callback links.
    Fliesstext(QString roh, QString seitenHost);
    ~Fliesstext();
    Fliesstext(Fliesstext&&) noexcept;
    Fliesstext& operator=(Fliesstext&&) noexcept;

    const QString& roh() const { return m_roh; }
    const QList<Zeile>& zeilen() const { return m_zeilen; }

    // Lays the paragraph out at `breite` in `schrift`; returns its height. Cached: the same width
    // and font cost nothing.
    qreal setzen(qreal breite, const QFont& schrift);
    qreal hoehe() const;
    const QList<Platz>& plaetze() const;
    const QList<Verweis>& verweise() const;
    // Paints the last layout with its top-left corner at `ursprung`.
    void malen(QPainter& maler, QPointF ursprung, const QColor& text, const QColor& gold) const;

private:
    struct Satz;
    QString m_roh;
    QString m_seitenHost;
    QList<Zeile> m_zeilen;
    std::unique_ptr<Satz> m_satz;
};
