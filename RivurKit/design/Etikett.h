#pragma once

#include "design/Farbe.h"

#include <QPainterPath>
#include <QWidget>

// The dark capsule behind labels and controls that lie on a photo: black glass at 0.5, or
// opaque black at 0.72 under reduce transparency or increased contrast.
struct FotoEtikett {
    static void malen(QPainter& maler, const QPainterPath& form);
};

// Background of a badge: on a photo the photo capsule, otherwise `flaeche` in a capsule
// with a 1 pixel `linie` outline.
struct EtikettGrund {
    static void malen(QPainter& maler, const QRectF& rechteck, bool aufBild);
};

// The state badge of a listing: a 6 pixel dot in the state's colour and a one-word label.
class StandEtikett : public QWidget {
    Q_OBJECT
public:
    StandEtikett(const QString& text, const Farbe& farbe, bool aufBild, QWidget* eltern = nullptr);

    // The badge of a listing state (an enumeration with the cases online, entwurf,
    // offMarket, archiviert, gesperrt).
    template <class Stand>
    static StandEtikett* fuer(Stand stand, bool aufBild, QWidget* eltern = nullptr) {
        return new StandEtikett(standText(stand), standFarbe(stand), aufBild, eltern);
    }
    template <class Stand>
    static QString standText(Stand stand) {
        switch (stand) {
        case Stand::online: return QStringLiteral("Online");
        case Stand::entwurf: return QStringLiteral("Entwurf");
        case Stand::offMarket: return QStringLiteral("Off-Market");
        case Stand::archiviert: return QStringLiteral("Archiviert");
        case Stand::gesperrt: return QStringLiteral("Offline");
        }
        return {};
    }

    const QString& text() const { return m_text; }
    const Farbe& farbe() const { return m_farbe; }
    bool aufBild() const { return m_aufBild; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The badge painted into `feld` (for delegates and painted rows), and its natural size.
    static void malen(QPainter& maler, const QRectF& feld, const QString& text, const QColor& farbe, bool aufBild);
    static QSizeF groesse(const QString& text);

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    Farbe m_farbe;
    bool m_aufBild;
};
