#pragma once

#include "design/Grund.h"

#include <optional>

class CodeModell;
class QLabel;
class Ruetteleffekt;
class Uebergang;
class Uhr;

// The code entry: one focusable widget that paints the six boxes and takes typing, paste
// (Ctrl+V and the input method's commit) and Backspace itself. It shows `code` and reports
// each edit as the whole text the entry would then hold. For assistive technology it is the
// text field "Bestätigungscode".
class CodeFeld : public QWidget {
    Q_OBJECT
public:
    // `uhr` times the digits' transition.
    explicit CodeFeld(Uhr& uhr, QWidget* eltern = nullptr);

    const QString& code() const { return m_code; }
    void setzeCode(const QString& code);
    // The box drawn as current: min(characters, 5) while focused, none without focus.
    std::optional<int> aktuelleBox() const;
    // How far the newest digit has come in (0 just typed, 1 in place).
    double zifferAnteil() const;

    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery abfrage) const override;

    static constexpr int boxBreite = 46, boxHoehe = 58, boxAbstand = 8;

signals:
    void bearbeitet(const QString& neu);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void inputMethodEvent(QInputMethodEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    void changeEvent(QEvent* e) override;

private:
    QList<QString> zeichen() const;
    QString m_code;
    // A digit added comes up into its box and fades in.
    Uebergang* m_ziffer;
};

// The second step of signing in: the six-digit code, checked as soon as six digits are in.
// Takes ownership of its model.
class CodeAnsicht : public RivurGrund {
    Q_OBJECT
public:
    CodeAnsicht(CodeModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    CodeModell& modell() const { return *m_modell; }
    CodeFeld* feld() const { return m_feld; }

    // How far the screen starts from its place towards the trailing edge.
    static constexpr int eintrittsVersatz = 48;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();
    // Shows or hides `teil` with a fade; `da` is whether it is meant to be there.
    void einblenden(QWidget& teil, bool& da, bool soll);

    CodeModell* m_modell;
    CodeFeld* m_feld;
    Ruetteleffekt* m_ruetteln;
    QWidget* m_pruefung;
    QLabel* m_meldung;
    QWidget* m_spalte;
    Uhr& m_uhr;
    bool m_gezeigt = false;
    bool m_pruefungDa = false;
    bool m_meldungDa = false;
};
