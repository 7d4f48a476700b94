/*
 * Paints a member's round picture: the photo from the tile model when it has one, the initials
 * otherwise. Painting also drives the loading, because paintEvent calls foto(), which asks the
 * model for a missing tile; the model's change signal for the same path then causes the repaint
 * that finds it.
 */
#include "bereiche/team/TeamBild.h"

#include "bereiche/team/TeamTexte.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "modell/BildKachelModell.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

namespace {
// The picture stands beside the member's name: assistive technology skips it.
class VerborgenesBild : public QAccessibleWidget {
public:
    explicit VerborgenesBild(QWidget* bild) : QAccessibleWidget(bild, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

// Returning null leaves the object to other factories and to Qt's default.
QAccessibleInterface* bildFabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("TeamBild") && objekt && objekt->isWidgetType())
        return new VerborgenesBild(static_cast<QWidget*>(objekt));
    return nullptr;
}
}  // namespace

TeamBild::TeamBild(BildKachelModell* kacheln, std::optional<QString> pfad, QString name, int groesse, QWidget* eltern)
    : QWidget(eltern),
      m_kacheln(kacheln),
      m_pfad(std::move(pfad)),
      m_initialen(TeamTexte::initialen(name)),
      m_groesse(groesse) {
    // The static initialiser runs once per process, before the first picture can be asked for its
    // interface.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(bildFabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    setFixedSize(groesse, groesse);
    setFocusPolicy(Qt::NoFocus);
    if (m_kacheln && m_pfad)
        connect(m_kacheln, &BildKachelModell::geaendert, this, [this](const QString& eintrag) {
            if (eintrag == m_pfad) update();
        });
}

bool TeamBild::zeigtFoto() const {
    // Device pixels: 40 at a ratio of 1.5 asks for 60. Size and flag must match those in foto(),
    // or this answer would differ from what is drawn.
    const double seite = m_groesse * devicePixelRatioF();
    return m_kacheln && m_pfad && m_kacheln->bild(*m_pfad, false, seite, seite).has_value();
}

std::optional<QImage> TeamBild::foto() {
    if (!m_kacheln || !m_pfad) return std::nullopt;
    const double seite = m_groesse * devicePixelRatioF();
    if (std::optional<QImage> b = m_kacheln->bild(*m_pfad, false, seite, seite)) return b;
    // Each repaint without a photo gets here, so a tile that is loading or has failed must not be
    // requested again.
    if (!m_kacheln->gescheitert(*m_pfad, false, seite, seite) && !m_kacheln->laeuft(*m_pfad, false, seite, seite))
        m_kacheln->anfordern(*m_pfad, false, seite, seite);
    return std::nullopt;
}

void TeamBild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(0, 0, m_groesse, m_groesse);
    QPainterPath kreis;
    kreis.addEllipse(r);
    p.setClipPath(kreis);
    if (const std::optional<QImage> bild = foto()) {
        // Filling the square, overflow cut off.
        const QSizeF g = QSizeF(bild->size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        // An 80 x 40 image in a square of 40 keeps its size and starts at x = -20, so its middle
        // shows.
        p.drawImage(QRectF((r.width() - g.width()) / 2, (r.height() - g.height()) / 2, g.width(), g.height()), *bild);
        return;
    }
    p.fillRect(r, RivurFarbe::flaeche.jetzt());
    QFont f = font();
    // A size of 40 gives 15.2, rounded to 15. The lower bound is there because Qt rejects a pixel
    // size of 0.
    f.setPixelSize(std::max(1, qRound(m_groesse * 0.38)));
    f.setWeight(RivurSchrift::gewicht(QFont::Medium));
    p.setFont(f);
    p.setPen(RivurFarbe::textLeise.jetzt());
    p.drawText(r, Qt::AlignCenter, m_initialen);
}

void TeamBild::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The colours are looked up while painting, so a repaint is enough to follow the new
    // appearance.
    if (Darstellung::istWechsel(e)) update();
}
