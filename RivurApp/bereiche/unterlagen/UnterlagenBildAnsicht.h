#pragma once

#include <QDialog>

class Uhr;
class ZoomFlaeche;

// The in-app viewer of a document image: window-modal, the close button and title above the
// zoomable picture; a file that does not decode shows the viewer's sentence instead.
class UnterlagenBildAnsicht : public QDialog {
    Q_OBJECT
public:
    UnterlagenBildAnsicht(const QString& pfad, const QString& titel, Uhr& uhr, QWidget* eltern = nullptr);

    bool geladen() const { return m_flaeche != nullptr; }

private:
    ZoomFlaeche* m_flaeche = nullptr;
};
