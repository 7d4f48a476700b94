#include "bereiche/objekte/ObjektDetailSpalte.h"

#include "bereiche/objekte/ObjektDetail.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "zustand/AppZustand.h"

#include <QLabel>
#include <QVBoxLayout>

ObjektDetailSpalte::ObjektDetailSpalte(AppZustand& zustand, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_zustand(zustand), m_uhr(uhr) {
    setObjectName(QStringLiteral("detailSpalte"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_leer = new QLabel(QStringLiteral("Wähle ein Objekt aus der Liste."), this);
    m_leer->setObjectName(QStringLiteral("detailLeer"));
    m_leer->setAlignment(Qt::AlignCenter);
    m_leer->setFont(RivurSchrift::klein());
    farbeBinden(m_leer, RivurFarbe::textBlass, {QPalette::WindowText});
    m_layout->addWidget(m_leer);
    connect(&m_zustand, &AppZustand::objektPfadGeaendert, this, &ObjektDetailSpalte::folgen);
    folgen();
}

void ObjektDetailSpalte::folgen() {
    const QList<QUuid>& pfad = m_zustand.objektPfad();
    const std::optional<QUuid> id = pfad.isEmpty() ? std::nullopt : std::optional(pfad.last());
    if (m_seite && id && m_seite->id() == *id) return;
    if (m_seite) {
        m_seite->hide();
        m_seite->deleteLater();
        m_seite = nullptr;
    }
    m_leer->setVisible(!id);
    if (!id) return;
    m_seite = new ObjektDetail(m_zustand, *id, m_uhr, this);
    m_layout->addWidget(m_seite, 1);
    m_seite->show();
    emit seiteGewechselt(m_seite);
}
