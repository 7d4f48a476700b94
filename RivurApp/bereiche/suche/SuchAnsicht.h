#pragma once

#include <QWidget>

class AppZustand;
class ObjektZeilenModell;
class QLabel;
class QLineEdit;
class QListView;

// The listing search of the main window: one field, live results over the listings model's
// list (title and address, one phrase), a click opens the listing in the listings area.
class SuchAnsicht : public QWidget {
    Q_OBJECT
public:
    explicit SuchAnsicht(AppZustand& zustand, QWidget* eltern = nullptr);

    // The hint line for what is typed: the empty-query hint, the no-match line, or nothing.
    static QString hinweis(const QString& eingabe, bool treffer);

private:
    void zeigen();
    void waehlen(int zeile);

    AppZustand& m_zustand;
    QLineEdit* m_feld;
    QLabel* m_hinweis;
    QListView* m_liste;
    ObjektZeilenModell* m_zeilen;
};
