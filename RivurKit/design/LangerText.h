#pragma once

#include "design/Beschriftung.h"

#include <QWidget>

class RivurKnopf;
class Uhr;
class QVBoxLayout;

// A text from outside of any length (an inquiry's message, a mail), shown within a moment: a
// word-wrapped label lays its whole text out at every width a layout asks for, several times per
// show, so a message of some megabytes froze the window for minutes. The text is shown in parts
// of at most `teilGroesse` characters, each its own label, cut at a line break or a blank near a
// part's end (else between two characters, never inside one); the first part is laid out at once
// and "Weiterlesen" adds the next. The first part's label carries the name given, so a short text
// is one label as before.
class LangerText : public QWidget {
    Q_OBJECT
public:
    LangerText(const QString& text, Beschriftung::Schrift schrift, std::optional<Farbe> farbe, Uhr& uhr,
               QWidget* eltern = nullptr);

    static constexpr qsizetype teilGroesse = 4000;
    static inline const QString weiterText = QStringLiteral("Weiterlesen");

    // The name of the first part's label (the objectName a short text's label had).
    LangerText* benannt(const QString& name);
    void setzeTextInteraktion(Qt::TextInteractionFlags flags);

    const QString& text() const { return m_text; }
    // How many characters the parts shown hold.
    qsizetype gezeigt() const { return m_gezeigt; }
    // Adds the next part.
    void weiter();

    // The first `hoechstens` characters of `text` for a line or an accessible name, cut between
    // two characters and ended with "…" when there is more.
    static QString anfang(const QString& text, qsizetype hoechstens = 300);
    // Where a part that begins at `ab` ends.
    static qsizetype schnitt(const QString& text, qsizetype ab, qsizetype hoechstens = teilGroesse);

private:
    Beschriftung* teil(qsizetype bis);

    QString m_text;
    Beschriftung::Schrift m_schrift;
    std::optional<Farbe> m_farbe;
    Uhr* m_uhr;  // the press of "Weiterlesen" runs on it
    Qt::TextInteractionFlags m_interaktion = Qt::NoTextInteraction;
    qsizetype m_gezeigt = 0;
    QList<Beschriftung*> m_teile;
    QVBoxLayout* m_spalte;
    RivurKnopf* m_weiter = nullptr;
};
