#include "bereiche/expose/PDFVorschau.h"

#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QVBoxLayout>

PDFVorschau::PDFVorschau(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("pdfVorschau"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (Medien* medien = Medien::modul()) {
        m_ansicht = medien->pdfAnsicht(this, 12, QMargins(12, 12, 12, 12));
        m_ansicht->setObjectName(QStringLiteral("pdfAnsicht"));
        m_ansicht->setFrameShape(QFrame::NoFrame);
        farbenSetzen();
        l->addWidget(m_ansicht);
    } else {
        // Without the media module the preview says so; saving and sharing still work.
        auto* satz = new Beschriftung(Medien::fehler(), RivurSchrift::text, RivurFarbe::textLeise, this);
        satz->setObjectName(QStringLiteral("pdfVorschauFehler"));
        satz->setAlignment(Qt::AlignCenter);
        satz->setWordWrap(true);
        l->addWidget(satz);
    }
}

void PDFVorschau::farbenSetzen() {
    if (!m_ansicht) return;
    // The view paints around the pages with the palette's dark role: the sheet's background.
    QPalette p = m_ansicht->palette();
    p.setColor(QPalette::Dark, RivurFarbe::flaeche.jetzt());
    m_ansicht->setPalette(p);
}

void PDFVorschau::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::StyleChange) farbenSetzen();
}

// The view goes before the document it shows.
PDFVorschau::~PDFVorschau() { delete m_ansicht; }

void PDFVorschau::anwenden(const QByteArray& daten) {
    Medien* medien = Medien::modul();
    if (!medien || (m_ladungen > 0 && daten == m_daten)) return;
    medien->pdfZeigen(m_ansicht, nullptr);
    m_daten = daten;
    m_dokument = medien->pdf(m_daten);
    ++m_ladungen;
    medien->pdfZeigen(m_ansicht, m_dokument.get());
}
