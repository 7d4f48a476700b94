#pragma once

#include "design/Farbe.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>

class Beschriftung;
class Knopfzustand;
class QLabel;
class QVBoxLayout;
class QWidget;
class Uhr;
class Zustandsknopf;

// The two states of a page before its form: a spinner centred in all the space (`name` +
// "Laedt"), and "Nicht geladen" with the triangle and the sentence (`name` + "Fehler", the
// sentence `name` + "FehlerText", plain text).
struct LadeSeiten {
    QWidget* laedt;
    QWidget* fehler;
    Beschriftung* satz;

    static LadeSeiten bauen(const QString& name, Uhr& uhr, QWidget* eltern);
};

// A grouped form section: the quiet header (left out when empty), the rows on a card with
// hairlines between them, and a footer (hidden while empty) named `name` + "Fuss".
struct FormKarte {
    QWidget* aussen;
    QWidget* karte;
    QVBoxLayout* zeilen;
    Beschriftung* fuss;

    static FormKarte bauen(const QString& name, const QString& titel, const QString& fuss, QWidget* eltern);
    // Adds a row, with a hairline above it when it is not the first; gives that line (none for
    // the first row), which a row that hides itself hides with it.
    QWidget* anfuegen(QWidget* zeile) const;
};

// The save bar of a settings page on glass: the status symbol and text (at most two lines),
// then "Speichern" as a state button. Named `praefix` + "Leiste", "StatusSymbol", "Status"
// and "Speichern".
struct SpeicherLeiste {
    QWidget* aussen;
    QLabel* symbol;
    Beschriftung* text;
    Zustandsknopf* knopf;

    static SpeicherLeiste bauen(const QString& praefix, const Knopfzustand& zustand, std::function<void()> speichern,
                                Uhr& uhr, QWidget* eltern);
    void zeigen(const QString& status, const QString& statusSymbol, const Farbe& farbe, const Knopfzustand& zustand,
                bool aktiv) const;
};

// The colour well: a filled rounded square with the hairline outline; a press opens the
// owner's colour dialog.
class FarbFeld : public QAbstractButton {
public:
    explicit FarbFeld(QWidget* eltern);
    void setzeFarbe(const QColor& f);
    const QColor& farbe() const { return m_farbe; }
    QSize sizeHint() const override { return {44, 28}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_farbe;
};
