#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class AnfragenListeModell;
class Beschriftung;
class FehlerKarte;
class QActionGroup;
class QListView;
class QMenu;
class QScrollArea;
class QStackedWidget;
class Uhr;
class Werkzeugknopf;

// One state pill: title and count on a capsule, filled while it is the current filter.
class FilterPille : public QAbstractButton {
    Q_OBJECT
public:
    explicit FilterPille(const QString& titel, QWidget* eltern = nullptr);
    void setzeAnzahl(int anzahl);
    int anzahl() const { return m_anzahl; }
    // The side inset of title and count: 16, less where a narrow column would cut the row.
    void setzeEinzug(qreal einzug);
    qreal einzug() const { return m_einzug; }
    // As wide as the pill is while chosen, so choosing it moves nothing.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QString m_titel;
    int m_anzahl = 0;
    qreal m_einzug = 16;
};

// The inquiries list: title "Anfragen", the responsibility menu (only while agents are known),
// the state pills, and the rows painted by `AnfrageZeileMaler`, the empty hint or the error
// card. "Aktualisieren" (F5, Ctrl+R) awaits a full load.
class AnfragenListe : public QWidget {
    Q_OBJECT
public:
    AnfragenListe(AnfragenListeModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    // A widget shown at the left of the title (the embedded list's way back).
    void setzeVorTitel(QWidget* widget);
    // Ideally 360 wide, up to 420 where the state pills need it to show whole.
    QSize sizeHint() const override;
    // The least width at which the four pills still show whole, their insets and the gaps
    // between them at their narrowest.
    int engsteBreite() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void inhaltZeigen();
    void pillenZeigen();
    void pillenEinpassen();
    void menueZeigen();

    AnfragenListeModell& m_modell;
    QWidget* m_kopf;
    Werkzeugknopf* m_zustaendig;
    QMenu* m_menue;
    QActionGroup* m_zustaendigkeiten;
    QScrollArea* m_leiste;
    QList<FilterPille*> m_pillen;
    qreal m_rand;
    QStackedWidget* m_seiten;
    QListView* m_liste;
    Beschriftung* m_leerTitel;
    Beschriftung* m_leerText;
    FehlerKarte* m_fehler;
};
