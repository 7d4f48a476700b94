#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

class QAction;

class AuswahlPille;
class Beschriftung;
class GuideGespraechModell;
class GuideModell;
class GuideVerlaufModell;
class QLineEdit;
class QListView;
class QVBoxLayout;
class RivurKnopf;
class Uhr;

// Paints a history line: a group heading, or a conversation with its topic dot, title, date
// and the topic with the first two tags.
class GuideVerlaufZeile : public QStyledItemDelegate {
    Q_OBJECT
public:
    GuideVerlaufZeile(GuideVerlaufModell& modell, Uhr& uhr, QObject* eltern = nullptr);
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The detail line: the topic's title and "#tag" for the first two tags.
    static QString detailText(const std::optional<QString>& thema, const QStringList& tags);

private:
    GuideVerlaufModell& m_modell;
    Uhr& m_uhr;
};

// The history page in the guide column. The row actions are its context menu and the Delete
// key; a delete always asks first.
class GuideVerlauf : public QWidget {
    Q_OBJECT
public:
    GuideVerlauf(GuideVerlaufModell& modell, GuideModell& guide, Uhr& uhr, QWidget* eltern = nullptr);

    // The row's conversation is deleted after the question.
    void loeschenFragen(int zeile);

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    void zeigen();
    void menue(const QPoint& wo);

    GuideVerlaufModell& m_modell;
    GuideModell& m_guide;
    Uhr& m_uhr;
    AuswahlPille* m_art = nullptr;
    QLineEdit* m_suche = nullptr;
    QWidget* m_themen = nullptr;
    class QScrollArea* m_themenRollen = nullptr;
    Beschriftung* m_meldung = nullptr;
    class Sinnbild* m_leerSymbol = nullptr;
    Beschriftung* m_leerTitel = nullptr;
    Beschriftung* m_leerText = nullptr;
    QWidget* m_laedt = nullptr;
    QListView* m_liste = nullptr;
};

// A stored conversation read-only, with rename, archive, delete and continue.
class GuideGespraechAnsicht : public QWidget {
    Q_OBJECT
public:
    GuideGespraechAnsicht(GuideGespraechModell& modell, GuideModell& guide, Uhr& uhr, QWidget* eltern = nullptr);

private:
    void zeigen();

    GuideGespraechModell& m_modell;
    GuideModell& m_guide;
    Uhr& m_uhr;
    Beschriftung* m_titel = nullptr;
    Beschriftung* m_kopfzeile = nullptr;
    // The topic's colour dot before the header line.
    QWidget* m_themaPunkt = nullptr;
    Beschriftung* m_meldung = nullptr;
    QWidget* m_umbenennen = nullptr;
    QLineEdit* m_neuerTitel = nullptr;
    QAction* m_archivKnopf = nullptr;
    RivurKnopf* m_weiter = nullptr;
    QVBoxLayout* m_spalte = nullptr;
    QList<QWidget*> m_blasen;
};
