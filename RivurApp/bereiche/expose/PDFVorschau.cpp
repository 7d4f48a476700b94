#include "bereiche/expose/PDFVorschau.h"

#include "design/Farbe.h"

#include <QBuffer>
#include <QEvent>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

PDFVorschau::PDFVorschau(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("pdfVorschau"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_ansicht = new QPdfView(this);
    m_ansicht->setObjectName(QStringLiteral("pdfAnsicht"));
    m_ansicht->setPageMode(QPdfView::PageMode::MultiPage);
    m_ansicht->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_ansicht->setPageSpacing(12);
    m_ansicht->setDocumentMargins(QMargins(12, 12, 12, 12));
    m_ansicht->setFrameShape(QFrame::NoFrame);
    farbenSetzen();
    m_dokument = new QPdfDocument(this);
    m_puffer = new QBuffer(this);
    l->addWidget(m_ansicht);
}

void PDFVorschau::farbenSetzen() {
    // The view paints around the pages with the palette's dark role: the sheet's background.
    QPalette p = m_ansicht->palette();
    p.setColor(QPalette::Dark, RivurFarbe::flaeche.jetzt());
    m_ansicht->setPalette(p);
}

void PDFVorschau::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::StyleChange) farbenSetzen();
}

PDFVorschau::~PDFVorschau() { m_ansicht->setDocument(nullptr); }

void PDFVorschau::anwenden(const QByteArray& daten) {
    if (m_ladungen > 0 && daten == m_daten) return;
    m_ansicht->setDocument(nullptr);
    m_dokument->close();
    m_puffer->close();
    m_daten = daten;
    m_puffer->setData(m_daten);
    m_puffer->open(QIODevice::ReadOnly);
    m_dokument->load(m_puffer);
    ++m_ladungen;
    m_ansicht->setDocument(m_dokument);
}
