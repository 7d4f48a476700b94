#include "design/DokumentVorschau.h"

#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QHBoxLayout>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

DokumentVorschau::DokumentVorschau(const QString& pfad, const QString& titel, QWidget* eltern)
    : QDialog(eltern), m_dokument(new QPdfDocument(this)) {
    setObjectName(QStringLiteral("dokumentVorschau"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(titel);
    setMinimumSize(520, 620);
    setAutoFillBackground(true);
    farbeBinden(this, RivurFarbe::grund, {QPalette::Window});
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(16, 10, 16, 10);
    auto* zu = new BlattSchliessen(
        QStringLiteral("Schließen"), [this] { reject(); }, this);
    zu->setObjectName(QStringLiteral("vorschauSchliessen"));
    leiste->addWidget(zu);
    leiste->addStretch();
    auto* kopf = new Beschriftung(titel, RivurSchrift::ueberschrift, RivurFarbe::text, this);
    kopf->setTextFormat(Qt::PlainText);
    leiste->addWidget(kopf);
    leiste->addStretch();
    leiste->addSpacing(zu->sizeHint().width());
    l->addLayout(leiste);
    l->addWidget(new Haarlinie(Qt::Horizontal, this));

    m_dokument->load(pfad);
    if (geladen()) {
        auto* ansicht = new QPdfView(this);
        ansicht->setObjectName(QStringLiteral("vorschauSeiten"));
        ansicht->setPageMode(QPdfView::PageMode::MultiPage);
        ansicht->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        ansicht->setDocument(m_dokument);
        l->addWidget(ansicht, 1);
    } else {
        auto* satz = new Beschriftung(nichtLesbar, RivurSchrift::text, RivurFarbe::textLeise, this);
        satz->setObjectName(QStringLiteral("vorschauFehler"));
        satz->setAlignment(Qt::AlignCenter);
        l->addWidget(satz, 1);
    }
}

bool DokumentVorschau::geladen() const {
    return m_dokument->status() == QPdfDocument::Status::Ready && m_dokument->pageCount() > 0;
}
