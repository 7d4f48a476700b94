#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>

class AnfrageDetail;
class AnfragenListe;
class AnfragenListeModell;
class Navigation;
class QHBoxLayout;
class QStackedWidget;
class Uhr;

// Builds the detail of one inquiry.
using AnfrageDetailBauer = std::function<AnfrageDetail*(const QUuid& id, QWidget* eltern)>;

// The inquiries section: the list column (320 to 420 wide) beside a hairline and the detail
// column, which shows the chosen inquiry or "Keine Anfrage gewählt". Starts the first load each
// time it is shown.
class AnfragenBereich : public QWidget {
    Q_OBJECT
public:
    AnfragenBereich(AnfragenListeModell& liste, Navigation& navigation, Uhr& uhr, AnfrageDetailBauer detail,
                    QWidget* eltern = nullptr);

    AnfragenListe& liste() { return *m_liste; }
    // The window's shared buttons at the end of the detail column's header row, level with the
    // list's title, as in the contacts.
    void setzeKopfKnoepfe(QWidget* knoepfe);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void detailZeigen();
    void spaltenTeilen();

    AnfragenListeModell& m_modell;
    Navigation& m_navigation;
    AnfragenListe* m_liste;
    AnfrageDetailBauer m_detailBauen;
    QStackedWidget* m_detail;
    QHBoxLayout* m_detailKopf;
    QPointer<AnfrageDetail> m_offen;
};

// The list embedded in the contacts section: the list with a way back to the contacts, and an
// opened inquiry in its place.
class AnfragenEingebettet : public QWidget {
    Q_OBJECT
public:
    AnfragenEingebettet(AnfragenListeModell& liste, Navigation& navigation, Uhr& uhr, AnfrageDetailBauer detail,
                        QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();

    AnfragenListeModell& m_modell;
    AnfrageDetailBauer m_detailBauen;
    QStackedWidget* m_seiten;
    QWidget* m_offenSeite;
    QPointer<AnfrageDetail> m_offen;
};

// The placeholder column while no inquiry is chosen.
QWidget* keineAnfrageGewaehlt(QWidget* eltern);
