#pragma once

#include <QDialog>

class BausteinFormularModell;
class Uhr;

// The text-block form as a sheet of its own (window-modal, at least 460 × 440): the name with
// its hint, the field's text as a read-only preview (storing a field's text) or a formatted text
// field (a new or an existing block), the failure sentence. Escape and the window's close are
// refused while a save runs or the entries differ from the start; "Abbrechen" always closes.
class BausteinFormular : public QDialog {
    Q_OBJECT
public:
    // The model is its maker's and outlives the view.
    BausteinFormular(BausteinFormularModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    BausteinFormularModell& modell() { return *m_modell; }
    void reject() override;

private:
    BausteinFormularModell* m_modell;
    std::function<void()> m_folgen;
};
