#include "bereiche/team/TeamBild.h"

#include "bereiche/team/TeamBildQuelle.h"
#include "bereiche/team/TeamTexte.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"

#include <QPainter>
#include <QPainterPath>

TeamBild::TeamBild(TeamBildQuelle* quelle, std::optional<QString> pfad, QString name, int groesse, QWidget* eltern)
    : QWidget(eltern),
      m_quelle(quelle),
      m_pfad(std::move(pfad)),
      m_initialen(TeamTexte::initialen(name)),
      m_groesse(groesse) {
    setFixedSize(groesse, groesse);
    setFocusPolicy(Qt::NoFocus);
    if (m_quelle && m_pfad)
        connect(m_quelle, &TeamBildQuelle::geladen, this, [this](const QString& p) {
            if (p == m_pfad) update();
        });
}

bool TeamBild::zeigtFoto() const { return m_quelle && m_quelle->bild(m_pfad).has_value(); }

void TeamBild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(0, 0, m_groesse, m_groesse);
    QPainterPath kreis;
    kreis.addEllipse(r);
    p.setClipPath(kreis);
    if (const std::optional<QImage> bild = m_quelle ? m_quelle->bild(m_pfad) : std::nullopt) {
        // Filling the square, overflow cut off.
        const QSizeF g = QSizeF(bild->size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF((r.width() - g.width()) / 2, (r.height() - g.height()) / 2, g.width(), g.height()), *bild);
        return;
    }
    p.fillRect(r, RivurFarbe::flaeche.jetzt());
    QFont f = font();
    f.setPixelSize(std::max(1, qRound(m_groesse * 0.38)));
    f.setWeight(QFont::Medium);
    p.setFont(f);
    p.setPen(RivurFarbe::textLeise.jetzt());
    p.drawText(r, Qt::AlignCenter, m_initialen);
}

void TeamBild::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}
