#pragma once

#include "model/Objekt.h"

#include <QAbstractButton>

#include <functional>
#include <memory>

class BildDaten;
class BildLadeDaten;
class Uhr;
class QPainter;

// The one-line card of a listing: its photo (56 × 56, corners 10), the title (the trimmed
// title, else the address, else "Objekt ohne Titel") over the price line, and the chevron, on
// a card with a hairline. A button over its whole card; the listing picker paints its rows
// with the same `malen`.
class ObjektKurzzeile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int hoehe = 56 + 2 * 8;

    ObjektKurzzeile(const Objekt& objekt, QString preisZeile, BildDaten& bilder, BildLadeDaten& lader, Uhr& uhr,
                    QWidget* eltern = nullptr);
    ~ObjektKurzzeile() override;

    static QString titel(const Objekt& objekt);
    // Paints the card into `karte`; `foto` draws the photo into the frame it is given.
    static void malen(QPainter& maler, const QRectF& karte, const QString& titel, const QString& preis, bool drueber,
                      const std::function<void(QPainter&, const QRectF&)>& foto);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    class FotoMaler;
    QString m_titel, m_preis, m_bild;
    std::unique_ptr<FotoMaler> m_foto;
};
