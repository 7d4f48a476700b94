#pragma once

#include "design/Grund.h"

#include <optional>

class CodeModell;
class QLabel;
class Ruetteleffekt;
class Uhr;

// The code entry: one focusable widget that paints the six boxes and takes typing, paste
// (Ctrl+V and the input method's commit) and Backspace itself. It shows `code` and reports
// each edit as the whole text the entry would then hold. For assistive technology it is the
// text field "Bestätigungscode".
class CodeFeld : public QWidget {
    Q_OBJECT
public:
    explicit CodeFeld(QWidget* eltern = nullptr);

    const QString& code() const { return m_code; }
    void setzeCode(const QString& code);
    // The box drawn as current: min(characters, 5) while focused, none without focus.
    std::optional<int> aktuelleBox() const;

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
};

// The second step of signing in: the six-digit code, checked as soon as six digits are in.
// Takes ownership of its model.
class CodeAnsicht : public RivurGrund {
    Q_OBJECT
public:
    CodeAnsicht(CodeModell* modell, Uhr* uhr = nullptr, QWidget* eltern = nullptr);

    CodeModell& modell() const { return *m_modell; }
    CodeFeld* feld() const { return m_feld; }

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();

    CodeModell* m_modell;
    CodeFeld* m_feld;
    Ruetteleffekt* m_ruetteln;
    QWidget* m_pruefung;
    QLabel* m_meldung;
    bool m_gezeigt = false;
};
