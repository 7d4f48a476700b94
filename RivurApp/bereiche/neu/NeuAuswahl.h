#pragma once

#include "bereiche/neu/NeuesObjektBlattModell.h"

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

class Druckeffekt;
class QGridLayout;
class Uhr;

// A way-in tile: symbol, title and subtitle on a card.
class WegKachel : public QAbstractButton {
    Q_OBJECT
public:
    WegKachel(const QString& titel, const QString& text, const QString& symbol, QWidget* eltern = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    QString m_symbol;
};

// The drop zone: takes local files dropped on it and opens the file picker when pressed. While
// files hover over it, it grows a little (not under reduce motion) and its edge turns gold.
class AblageZone : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double angehoben = 1.01;
    explicit AblageZone(Uhr& uhr, QWidget* eltern = nullptr);
    bool ziehtDarueber() const { return m_ziehtDarueber; }
    Druckeffekt* effekt() const { return m_effekt; }
    QSize sizeHint() const override;
    // The local file paths of a drop; empty when it carries anything else.
    static QStringList lokalePfade(const QList<QUrl>& adressen);

signals:
    void abgelegt(const QStringList& pfade);

protected:
    void paintEvent(QPaintEvent*) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void setzeZiehtDarueber(bool an);
    bool m_ziehtDarueber = false;
    Druckeffekt* m_effekt;
};

// The root of the new-listing sheet while no import is shown: the drop zone and the tiles of
// the other ways in (only those whose page is built).
class NeuAuswahl : public QWidget {
    Q_OBJECT
public:
    NeuAuswahl(const NeuesObjektBlattModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

signals:
    void dateienGewuenscht();
    void fotosGewuenscht();
    void seiteGewuenscht(NeuSeite seite);
    void abgelegt(const QStringList& pfade);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void anordnen();
    QGridLayout* m_gitter;
    QList<WegKachel*> m_kacheln;
    int m_spalten = 0;
};
