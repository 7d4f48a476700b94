#pragma once

#include "model/Termin.h"

#include <QWidget>

class Beschriftung;

// One appointment as a row with a gold accent bar: the title, then the start ("Heute, 09:05",
// "Morgen, 18:30", else the weekday form) and the place joined by " · ".
class TerminZeile : public QWidget {
    Q_OBJECT
public:
    TerminZeile(const Termin& termin, const QDateTime& jetzt, QWidget* eltern = nullptr);

    // Redacted: neutral shapes in place of the texts, the accent bar kept.
    void setzePlatzhalter(bool platzhalter);
    bool platzhalter() const { return m_platzhalter; }

    // The second line, measured against `jetzt` in the device's time zone.
    static QString zeitUndOrt(const Termin& termin, const QDateTime& jetzt);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    bool m_platzhalter = false;
};
