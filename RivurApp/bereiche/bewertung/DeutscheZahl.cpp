/*
 * A line edit for an optional number in German notation. Typing updates m_wert and reports it but
 * leaves the text alone; setzeWert and losing the focus write formatted text, which reports
 * nothing because textEdited is sent for user edits only.
 */
#include "bereiche/bewertung/DeutscheZahl.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "kern/Text.h"

#include <QEvent>

#include <cmath>

void bewertungsFeld(QLineEdit* feld) {
    // The application style draws the field.
    feld->setMinimumHeight(44);
    feld->setTextMargins(4, 0, 4, 0);
}

DeutscheZahl::DeutscheZahl(int nachkommaStellen, bool gruppieren, QWidget* eltern)
    : QLineEdit(eltern), m_nachkomma(nachkommaStellen), m_gruppieren(gruppieren) {
    bewertungsFeld(this);
    setFont(RivurSchrift::text());
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_wert = lesen(t);
        emit wertGeaendert(m_wert);
    });
}

LeereZahl DeutscheZahl::lesen(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double w = Text::deutsch().toDouble(t, &ok);
    // Unreadable or infinite input counts as no value, just like an empty field.
    if (!ok || !std::isfinite(w)) return std::nullopt;
    return w;
}

QString DeutscheZahl::formatiert(const LeereZahl& wert, int nachkommaStellen, bool gruppieren) {
    if (!wert || !std::isfinite(*wert)) return {};
    QLocale l = Text::deutsch();
    l.setNumberOptions(gruppieren ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString s = l.toString(*wert, 'f', nachkommaStellen);
    if (nachkommaStellen > 0) {
        const QChar komma = l.decimalPoint().at(0);
        // Cuts "12,50" to "12,5" and "3,00" to "3".
        if (s.contains(komma)) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(komma)) s.chop(1);
        }
    }
    // Must follow the trimming: -0.001 with two places becomes "-0,00", then "-0".
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

void DeutscheZahl::setzeWert(const LeereZahl& wert) {
    m_wert = wert;
    // While the user is typing, "1,50" stays as typed for 1.5 instead of shrinking to "1,5".
    if (hasFocus() && lesen(text()) == wert) return;
    const QString neu = formatiert(wert, m_nachkomma, m_gruppieren);
    if (text() != neu) setText(neu);
}

void DeutscheZahl::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Formats the value, not the text, so unreadable input is cleared here.
    setText(formatiert(m_wert, m_nachkomma, m_gruppieren));
}

void DeutscheZahl::changeEvent(QEvent* e) {
    if (Darstellung::istWechsel(e)) setFont(RivurSchrift::text());
    QLineEdit::changeEvent(e);
}
