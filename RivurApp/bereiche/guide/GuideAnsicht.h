#pragma once

#include <QHash>
#include <QPlainTextEdit>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class BlasenSpalte;
class Beschriftung;
class GuideBlase;
class GuideModell;
class QStackedWidget;
class QVBoxLayout;
class RivurKnopf;
class Scheibenknopf;
class Uhr;

// The input field: Return sends, Shift+Return breaks the line; grows from 1 to 5 lines.
class GuideEingabe : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GuideEingabe(QWidget* eltern = nullptr);
    QSize sizeHint() const override;

signals:
    void absenden();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The guide column: a header with title and the new-conversation button, the conversation as a
// column of bubbles anchored at the bottom (the greeting while it is empty), and the input bar
// whose round button sends or, while an answer arrives, stops it.
class GuideAnsicht : public QWidget {
    Q_OBJECT
public:
    GuideAnsicht(GuideModell& modell, Uhr& uhr, std::function<void()> schliessen, QWidget* eltern = nullptr);

    // Sends through the model; the field is emptied only when the text is its own.
    void senden(const QString& text, const QString& intent);
    bool entwurfLeer() const;

private:
    void blasenAbgleichen();
    void zeileGeaendert(int zeile);
    void begruessungBauen();
    void knopfZeigen();
    void seiteZeigen();

    GuideModell& m_modell;
    Uhr& m_uhr;
    QStackedWidget* m_stapel = nullptr;
    QWidget* m_seite = nullptr;
    BlasenSpalte* m_spalte = nullptr;
    QWidget* m_begruessung = nullptr;
    GuideEingabe* m_eingabe = nullptr;
    Scheibenknopf* m_senden = nullptr;
    Scheibenknopf* m_stopp = nullptr;
    RivurKnopf* m_neu = nullptr;
};
