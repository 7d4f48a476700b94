#pragma once

#include <QDialog>

class AppZustand;
class RechtstexteListe;

// The legal texts sheet of the sign-in screen: a window-modal dialog of at least 520 × 620
// holding the list with its own navigation and "Fertig". Builds the list from the catalog's
// texts and the start setting, and each withdrawal form over the application's data source.
class RechtlichesBlatt : public QDialog {
    Q_OBJECT
public:
    explicit RechtlichesBlatt(AppZustand& zustand, QWidget* eltern = nullptr);

    RechtstexteListe* liste() const { return m_liste; }

private:
    RechtstexteListe* m_liste;
};
