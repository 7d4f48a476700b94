#pragma once

#include <QDialog>

class BausteineVerwaltenModell;
class QListWidget;
class Uhr;

// The management sheet of one field group's text blocks (window-modal, at least 460 × 440): the
// list of blocks (name, the text on one line beneath) or the "leer" line, the hint, the sentence
// of a failed deletion; "Fertig" and the add button. A row opens the block form; its context
// menu and the Delete key ask before deleting. The list loads again each time the sheet shows.
class BausteineVerwalten : public QDialog {
    Q_OBJECT
public:
    // The model is its maker's and outlives the view.
    BausteineVerwalten(BausteineVerwaltenModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    BausteineVerwaltenModell& modell() { return *m_modell; }
    QListWidget* liste() const { return m_liste; }
    // Asks before deleting the row's block.
    void loeschenFragen(int zeile);
    void bearbeiten(int zeile);
    void neu();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeigen();

    BausteineVerwaltenModell* m_modell;
    Uhr& m_uhr;
    QListWidget* m_liste = nullptr;
    std::function<void()> m_folgen;
};
