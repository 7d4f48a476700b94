#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

class QDialog;
class QWidget;

// Keeps a sheet at its ideal size, but never larger than the window it covers (never below its
// minimum), also when that window is resized later: the sheet's end stays on screen.
class BlattGroesse : public QObject {
    Q_OBJECT
public:
    // Sizes `blatt` now and follows the window of `fenster`; belongs to the sheet.
    static void folgen(QDialog* blatt, QWidget* fenster, QSize ideal);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    BlattGroesse(QDialog* blatt, QWidget* fenster, QSize ideal);
    void anpassen();

    QDialog* m_blatt;
    QPointer<QWidget> m_fenster;
    QSize m_ideal;
};
