#pragma once

#include <QObject>

class QWidget;

// Marks the start-up trace's step "erstes Bild" once the window has been painted the first time.
class ErstesBild : public QObject {
public:
    explicit ErstesBild(QWidget& fenster);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool m_gemeldet = false;
};
