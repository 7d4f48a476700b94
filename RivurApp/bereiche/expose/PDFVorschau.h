#pragma once

#include "kern/Medien.h"

#include <QByteArray>
#include <QWidget>

#include <memory>

class QAbstractScrollArea;

// The preview of a PDF: continuous vertical pages fitted to the width, 12 points between
// pages. The document is loaded again only when the bytes differ from those shown, so a
// redraw never reloads it; pages further down render when they are scrolled to. Without the
// media module it shows the module's failure sentence instead.
class PDFVorschau : public QWidget {
    Q_OBJECT
public:
    explicit PDFVorschau(QWidget* eltern = nullptr);
    ~PDFVorschau() override;

    // Brings the view in line with `daten`.
    void anwenden(const QByteArray& daten);
    PdfDokument* dokument() const { return m_dokument.get(); }
    // The page view; null without the media module.
    QAbstractScrollArea* ansicht() const { return m_ansicht; }
    // How often a document was loaded.
    int ladungen() const { return m_ladungen; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void farbenSetzen();

    QAbstractScrollArea* m_ansicht = nullptr;
    std::unique_ptr<PdfDokument> m_dokument;
    QByteArray m_daten;
    int m_ladungen = 0;
};
