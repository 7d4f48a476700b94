#pragma once

#include <QDialog>

class QPdfDocument;

// The in-app preview of a PDF file: a window-modal dialog with the pages in a scrolling view
// and "Schließen". A file that does not open shows a sentence instead of the pages.
class DokumentVorschau : public QDialog {
    Q_OBJECT
public:
    DokumentVorschau(const QString& pfad, const QString& titel, QWidget* eltern = nullptr);

    QPdfDocument* dokument() const { return m_dokument; }
    bool geladen() const;

    static inline const QString nichtLesbar = QStringLiteral("Das Dokument kann nicht angezeigt werden.");

private:
    QPdfDocument* m_dokument;
};
