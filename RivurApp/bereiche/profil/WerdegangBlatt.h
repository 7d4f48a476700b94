#pragma once

#include <QDialog>

class BlattSichern;
class Uhr;
class WerdegangBlattModell;

// The career entry sheet over its model: kind, title, organisation, the period with its two
// switches and date fields, the description and the sentence of a failed save. It closes when
// the model says so; "Abbrechen" closes at once, also while a save runs.
class WerdegangBlatt : public QDialog {
    Q_OBJECT
public:
    WerdegangBlatt(WerdegangBlattModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    WerdegangBlattModell& modell() { return m_modell; }

private:
    void zeigen();

    WerdegangBlattModell& m_modell;
    BlattSichern* m_sichern = nullptr;
    std::function<void()> m_folgen;
};
