#pragma once

#include <QWidget>

class AppRahmenModell;
class FensterFabrik;
class QListWidget;
class QSplitter;
class QVBoxLayout;

// What the main window shows while a user is signed in: the sidebar with the six sections, the
// detail column with the chosen area and the open sheet, and the guide as an inspector column
// at the right edge. Its work (jump, first loads, realtime, upkeep) is its view model's and
// starts when it first shows.
class AppRahmen : public QWidget {
    Q_OBJECT
public:
    // The count a sidebar row shows as its badge (the unread inquiries on "Anfragen").
    static constexpr int zaehlerRolle = Qt::UserRole + 1;
    // The row's symbol name.
    static constexpr int symbolRolle = Qt::UserRole + 2;
    // The sidebar's row height.
    static constexpr int zeilenHoehe = 32;

    explicit AppRahmen(FensterFabrik& fabrik, QWidget* eltern = nullptr);

    AppRahmenModell& modell() const { return *m_modell; }

    // The room a section keeps beside the guide while the window allows: a list column and a
    // detail column at their minimum widths (the listings' 320 and 340 with the line between),
    // so a window of 1280 gives the guide its ideal 400.
    static constexpr int bereichPlatz = 661;
    // The guide column's width beside a section of `rest` pixels (section and guide together):
    // 400 while the section keeps at least `bereichPlatz`, then less, down to the column's 340.
    static int guideBreite(int rest);
    // The sidebar's width where nobody dragged it.
    static constexpr int seitenBreite = 220;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void guideAnpassen(bool oeffnen);
    void bereichZeigen();
    void blattZeigen();
    void guideZeigen();
    void zaehlerZeigen();

    FensterFabrik& m_fabrik;
    AppRahmenModell* m_modell;
    QListWidget* m_seitenleiste;
    QWidget* m_detail;
    QVBoxLayout* m_detailLayout;
    QWidget* m_bereich = nullptr;
    QWidget* m_blatt = nullptr;
    QWidget* m_guide;
    QWidget* m_guideAnsicht = nullptr;
    QSplitter* m_teiler;
    // The sidebar's own width: its ideal, or where the user dragged it.
    int m_seitenBreite = seitenBreite;
};
