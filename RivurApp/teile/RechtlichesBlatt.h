#pragma once

#include "teile/Rechtstexte.h"

#include <QDialog>

class RechtstexteListe;

// The legal texts sheet of the sign-in screen: a window-modal dialog of at least 520 × 620
// holding the list with its own navigation and "Fertig", over the catalog's texts.
class RechtlichesBlatt : public QDialog {
    Q_OBJECT
public:
    explicit RechtlichesBlatt(RechtlichesQuellen quellen, QWidget* eltern = nullptr);

    RechtstexteListe* liste() const { return m_liste; }

private:
    RechtstexteListe* m_liste;
};
