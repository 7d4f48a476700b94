#pragma once

#include "bereiche/pdfseiten/PDFSeitenWerk.h"

#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class Uebergang;
class Uhr;
class UnterlagenPDFSeitenModell;

// The thumbnails of one sheet's pages. A cell asks for its page when it is painted; the pages
// are made on the PDF thread, and a page whose cell has left the screen before it is drawn is
// dropped (asked for again when its cell is painted again). Each page is made once per sheet.
// A thumbnail made fades in over the field colour with the gentle motion (at once under reduce
// motion), on `uhr`.
class SeitenBilder : public QObject {
    Q_OBJECT
public:
    SeitenBilder(std::shared_ptr<PDFSeitenWerk> werk, std::function<bool(int)> sichtbar, Uhr& uhr,
                 QObject* eltern = nullptr);

    // The page's thumbnail; none while it is not made (or could not be drawn).
    const QImage* bild(int seite) const;
    // The thumbnail drawn down to `pixel` on the PDF thread; none when it came at another size.
    const QImage* zelle(int seite, QSize pixel) const;
    // The size in device pixels at which the cells show a page: thumbnails drawn from now on
    // come drawn down to it as well.
    void setzeZellgroesse(QSize pixel);
    // How far the page's thumbnail has faded in, 0 to 1.
    double einblendung(int seite) const;
    void anfordern(int seite);
    // The pages drawn so far, in the order they were drawn.
    const QList<int>& gezeichnet() const { return m_gezeichnet; }
    // While held, no thumbnail is asked for and every cell keeps the field colour (the screen
    // tour's loading state); letting go asks for the pages waiting.
    void halten(bool an);

signals:
    void fertig(int seite);
    // The page's fade moved.
    void bewegt(int seite);

private:
    void weiter();

    std::shared_ptr<PDFSeitenWerk> m_werk;
    std::function<bool(int)> m_sichtbar;
    Uhr* m_uhr;
    QHash<int, QImage> m_bilder;
    QHash<int, QImage> m_zellen;
    QSize m_zellgroesse;
    QHash<int, Uebergang*> m_blenden;
    QList<int> m_warten;
    QHash<int, QFutureWatcher<PDFSeitenWerk::Miniatur>*> m_unterwegs;
    QList<int> m_gezeichnet;
    bool m_halten = false;
};

// Paints one cell of the page grid: the thumbnail on white (or the field colour until it is
// made) with rounded corners, its outline and its mark in the top trailing corner, and
// "Seite N" below; a page that cannot be chosen any more at 0.45 opacity.
class SeitenBild : public QStyledItemDelegate {
public:
    static constexpr double seitenVerhaeltnis = 0.72;
    static constexpr int abstand = 4;

    SeitenBild(const UnterlagenPDFSeitenModell& modell, SeitenBilder& bilder, QObject* eltern = nullptr);

    // The height of a cell of `breite`.
    static int hoehe(int breite);

    // The width of a cell; its height follows.
    void setzeBreite(int breite) { m_breite = breite; }

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The cell's picture (the thumbnail, or the field colour without one) in its rounded shape
    // with its outline; from `zelle` when the thumbnail came drawn down to the picture's pixels.
    QImage bildMalen(const QImage* bild, const QImage* zelle, bool gewaehlt, const QSizeF& groesse, qreal pixel) const;

    // A part of the cells' pictures kept under `schluessel`: drawn once by `malen` (antialiased,
    // on transparent, over the picture's rectangle).
    const QImage& teil(const QString& schluessel, const QSizeF& groesse, qreal pixel,
                       const std::function<void(QPainter&, const QRectF&)>& malen) const;

    // The mark of a cell, drawn once per appearance (a symbol is an SVG to render).
    const QImage& marke(bool gewaehlt, qreal pixel) const;

    const UnterlagenPDFSeitenModell& m_modell;
    SeitenBilder& m_bilder;
    int m_breite = 130;
    mutable QHash<QString, QImage> m_gemalt;
    mutable QHash<int, QString> m_seitenSchluessel;
};
