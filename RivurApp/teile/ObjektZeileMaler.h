#pragma once

#include "modell/BildKachelModell.h"

#include <QCache>
#include <QPixmap>
#include <QSet>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QUrl>

class BildDaten;
class BildLadeDaten;

// Paints a listing row as a card: the photo with its state dot (and the marking circle in the
// selection mode), the title, the address, the price and the facts. The photo is drawn only
// from memory; a missing one is asked of the painter's image tiles at the photo's pixel size
// (a failed preview falls back to the full image once) and the row is repainted.
// Painting lays nothing out twice: the texts of a row are kept as laid-out static texts per
// width and font, the card and each rounded photo as pixmaps.
class ObjektZeileMaler : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The card is at least 112 high (the photo and its insets); `luecke` lies below it, between rows.
    static constexpr int foto = 88, innen = 12, mindestHoehe = 112, luecke = 12;

    ObjektZeileMaler(BildDaten& bilder, BildLadeDaten& lader, QObject* eltern = nullptr);

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The title as the row shows it: at most two lines of `breite`, broken between words, the
    // second cut with "…" when the rest does not fit.
    static QStringList titelZeilen(const QString& titel, const QFont& schrift, qreal breite);

    // The address the row's photo is drawn from (the preview until it failed).
    std::optional<QUrl> bildAdresse(const QString& eintrag) const;

signals:
    void bildGeladen();

protected:
    // The photo of `eintrag` in a rounded frame at a colour saturation (1 as it is), or the
    // house symbol when there is none.
    void fotoMalen(QPainter& maler, const QRectF& rahmen, qreal radius, const QString& eintrag, const QWidget* widget,
                   double saettigung = 1.0) const;

private:
    struct Texte {
        QStaticText titel[2], adresse, preis, fakten;
        int titelZeilen = 0;
        qreal titelHoehe = 0, preisBreite = 0;
        bool mitAdresse = false, nebeneinander = true;
    };
    const Texte& texte(const QModelIndex& index, qreal breite) const;
    QPixmap karte(QSize groesse, bool ausgewaehlt) const;

    mutable BildKachelModell m_kacheln;
    mutable QCache<QString, Texte> m_texte{400};
    mutable QCache<QString, QPixmap> m_karten{8};
    mutable QCache<QString, QPixmap> m_fotos{200};
};
