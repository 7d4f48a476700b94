#pragma once

#include "teile/Fliesstext.h"
#include "katalog/Katalog.h"

#include <QAbstractScrollArea>

#include <vector>

// The reader of one legal text: the archive hint card and the paragraphs (headings and running
// text) in one column of at most 720, centred, on the plain background. One widget paints all
// of it and only what is in view, however long the text; callback links open over https.
class RechtstextAnsicht : public QAbstractScrollArea {
    Q_OBJECT
public:
    // `seitenHost`: the public site of the callback links.
    RechtstextAnsicht(Katalog::Rechtstext text, const QString& seitenHost, QWidget* eltern = nullptr);

    const Katalog::Rechtstext& text() const { return m_text; }
    // The archive hint's lines (empty without a hint).
    const QStringList& hinweis() const { return m_hinweis; }
    // One accessible element per line in reading order: the hint's lines, the headings, and each
    // line of running text (a line set word by word is one element named by the whole line).
    struct Zugangszeile {
        QString text;
        bool ueberschrift = false;
        QRectF rechteck;  // in the viewport at the present scroll position
    };
    QList<Zugangszeile> zugang();
    QStringList zugangsZeilen();
    // The address a click at `punkt` of the viewport opens, if any.
    std::optional<QUrl> verweisBei(QPoint punkt);
    // Height of the content at the viewport's width.
    qreal inhaltsHoehe();

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Block {
        enum class Art { karte, ueberschrift, fliess } art;
        int absatz = -1;
        qreal y = 0, hoehe = 0;
    };
    void setzen();
    QRectF spalte() const;

    Katalog::Rechtstext m_text;
    QStringList m_hinweis;
    std::vector<Fliesstext> m_fliess;  // one per paragraph; headings keep an empty one
    QList<Block> m_bloecke;
    qreal m_breite = -1;
    qreal m_hoehe = 0;
};
