#pragma once

#include "kern/Aufgaben.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class Uhr;

// A confirmation line that shows for a while: `melden` sets the text, which goes again after
// `dauer` on the clock unless a newer confirmation came meanwhile.
class BestaetigungModell : public QObject {
    Q_OBJECT
public:
    explicit BestaetigungModell(Uhr& uhr, std::chrono::milliseconds dauer = std::chrono::milliseconds(2400),
                                QObject* eltern = nullptr);

    const std::optional<QString>& text() const { return m_text; }
    void melden(const QString& text);

signals:
    void geaendert();

private:
    Uhr& m_uhr;
    std::chrono::milliseconds m_dauer;
    std::optional<QString> m_text;
    int m_nummer = 0;
    AufgabenBereich m_aufgaben{this};
};
