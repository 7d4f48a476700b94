#pragma once

#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <functional>

struct Farbe;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class Uhr;

// A form section: a quiet header (the title as plain text in the footnote type and `textLeise`,
// also when empty, at the inset of a card's rows) above its content.
QWidget* formAbschnitt(const QString& titel, QWidget* inhalt, QWidget* eltern = nullptr);

// Sets the prompt of a text field; prompts are drawn in `textLeise`.
void platzhalter(QLineEdit* feld, const QString& text);

// Makes `feld` carry its label for assistive technology only (as its accessible name) and
// aligns its text to the leading edge.
void eingabeOhneLabel(QWidget* feld, const QString& label);

// A field with a title above it (4 pixels apart). The title is painted text that assistive
// technology does not read; the field keeps `titel` as its own accessible name.
QWidget* feldMitTitel(QWidget* feld, const QString& titel, QWidget* eltern = nullptr);

// Sets each label of `form` on its field's (first) text line: a label beside a taller field
// would otherwise sit near the field's top. Follows changes of the text size; call it once the
// rows are added.
void formZeilenAusrichten(QFormLayout* form);

// Lets a text field grow with its text from `von` to `bis` lines (wrapped lines count): its
// height holds exactly its lines inside the field's frame, and it shows a scroll bar only when
// the text is longer than `bis` lines.
void wachsendeZeilen(QPlainTextEdit* feld, int von, int bis);
// The height of `feld` for `zeilen` lines of its font.
int zeilenHoehe(const QPlainTextEdit* feld, int zeilen);

// Foreground colour `textLeise` or `fehler`, following the scheme.
void leise(QWidget* widget);
void fehlerFarbe(QWidget* widget);

// A text button in the design: no bevel, the pointing hand, its label in `farbe` (`textBlass`
// while disabled), semibold when `betont`.
void textKnopf(QPushButton* knopf, const Farbe& farbe, bool betont = false);
void textKnopf(QPushButton* knopf, bool betont = false);

// The close button of an editing sheet: its title as plain text, no role of its own.
class BlattSchliessen : public QPushButton {
    Q_OBJECT
public:
    BlattSchliessen(const QString& titel, std::function<void()> aktion, QWidget* eltern = nullptr);
};

// The save button of an editing sheet; while `arbeitet` a small spinner stands in its place.
class BlattSichern : public QStackedWidget {
    Q_OBJECT
public:
    BlattSichern(const QString& titel, bool arbeitet, std::function<void()> aktion, Uhr& uhr,
                 QWidget* eltern = nullptr);
    void setzeArbeitet(bool arbeitet);
    bool arbeitet() const { return currentIndex() == 1; }
    QPushButton* knopf() const { return m_knopf; }

private:
    QPushButton* m_knopf;
};
