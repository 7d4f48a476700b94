#pragma once

#include <QWidget>

class BildDaten;
class BildLadeDaten;
class QLabel;
class QLineEdit;
class QListView;
class SuchModell;

// The listing search of the main window: the title "Suche", one field, live results painted as
// listing cards in a column of at most 760 pixels; a click opens the listing in the listings area.
class SuchAnsicht : public QWidget {
    Q_OBJECT
public:
    static constexpr int spalteBreit = 760;

    SuchAnsicht(SuchModell& modell, BildDaten& bilder, BildLadeDaten& lader, QWidget* eltern = nullptr);

    // The hint line for what is typed: the empty-query hint, the no-match line, or nothing.
    static QString hinweis(const QString& eingabe, bool treffer);

protected:
    // The field takes the keyboard when the search comes on screen: typing alone searches.
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();

    SuchModell& m_modell;
    QLineEdit* m_feld;
    QLabel* m_hinweis;
    QListView* m_liste;
};
