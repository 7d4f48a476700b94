#pragma once

#include "model/BewertungsEingabe.h"

#include <QLineEdit>

// A number field in German notation whatever the system's region: it reports the number on
// every edit (empty for a text that does not read or reads as a non-finite number) and shows
// it formatted again only when it loses focus, so typing is never disturbed.
class DeutscheZahl : public QLineEdit {
    Q_OBJECT
public:
    DeutscheZahl(int nachkommaStellen, bool gruppieren, QWidget* eltern = nullptr);

    const LeereZahl& wert() const { return m_wert; }
    // From outside: the text changes only when it does not already read as this number.
    void setzeWert(const LeereZahl& wert);

    static LeereZahl lesen(const QString& text);
    // At most `nachkommaStellen` fraction digits, trailing zeros dropped.
    static QString formatiert(const LeereZahl& wert, int nachkommaStellen, bool gruppieren);

signals:
    void wertGeaendert(const LeereZahl& wert);

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int m_nachkomma;
    bool m_gruppieren;
    LeereZahl m_wert;
};

// The look of the form's one-line fields: `flaeche` on a rounded rectangle, at least 44 high.
void bewertungsFeld(QLineEdit* feld);
