#pragma once

#include <QByteArray>
#include <QWidget>

class QBuffer;
class QPdfDocument;
class QPdfView;

// The preview of a PDF: continuous vertical pages fitted to the width, 12 points between
// pages. The document is loaded again only when the bytes differ from those shown, so a
// redraw never reloads it; pages further down render when they are scrolled to.
class PDFVorschau : public QWidget {
    Q_OBJECT
public:
    explicit PDFVorschau(QWidget* eltern = nullptr);
    ~PDFVorschau() override;

    // Brings the view in line with `daten`.
    void anwenden(const QByteArray& daten);
    QPdfDocument* dokument() const { return m_dokument; }
    QPdfView* ansicht() const { return m_ansicht; }
    // How often a document was loaded.
    int ladungen() const { return m_ladungen; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void farbenSetzen();

    QPdfView* m_ansicht;
    QPdfDocument* m_dokument;
    QBuffer* m_puffer;
    QByteArray m_daten;
    int m_ladungen = 0;
};
