#pragma once

#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <functional>

class Beschriftung;
struct Farbe;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class Uhr;

// A form section: a quiet header (the title as plain text in the footnote type and `textLeise`,
// also when empty, at the inset of a card's rows) above its content.
QWidget* formAbschnitt(const QString& titel, QWidget* inhalt, QWidget* eltern = nullptr);

// A form section with a footer, in the header's type, colour and inset, below its content; the
// header's type, colour, inset and gap are those above. The header is left out while `titel` is
// empty and there is no `kopfRechts`, the footer while `fuss` is empty (a caller that gives it a
// text later shows it). `kopfRechts` stands at the header's trailing end, where the card's rows
// end, so it lines up with what the rows have there (the eye of a row).
struct FormAbschnitt {
    QWidget* abschnitt;
    Beschriftung* kopf;  // the title ("formAbschnittKopf")
    Beschriftung* fuss;  // the footer ("formAbschnittFuss")
};
FormAbschnitt formAbschnitt(const QString& titel, QWidget* inhalt, const QString& fuss, QWidget* eltern,
                            QWidget* kopfRechts = nullptr);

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
