#pragma once

#include "kern/Medien.h"

#include <QDialog>

#include <memory>

class QAbstractScrollArea;

// The in-app preview of a PDF file: a window-modal dialog with the pages in a scrolling view,
// "Schließen" and the caller's actions. A file that does not open, or the media module missing, shows a sentence
// instead of the pages.
class DokumentVorschau : public QDialog {
    Q_OBJECT
public:
    DokumentVorschau(const QString& pfad, const QString& titel, QWidget* eltern = nullptr);
    ~DokumentVorschau() override;

    // Puts `knopf` at the toolbar's trailing end (the title stays centred): what the caller
    // offers to do with the file, as printing or sharing.
    void aktionAnfuegen(QWidget* knopf);

    // The document shown (none without the media module).
    PdfDokument* dokument() const { return m_dokument.get(); }
    bool geladen() const;

    static inline const QString nichtLesbar = QStringLiteral("Das Dokument kann nicht angezeigt werden.");

protected:
    void changeEvent(QEvent* e) override;

private:
    void farbenSetzen();
    std::unique_ptr<PdfDokument> m_dokument;
    QAbstractScrollArea* m_ansicht = nullptr;
    QWidget* m_vorn = nullptr;
    QWidget* m_hinten = nullptr;
};
