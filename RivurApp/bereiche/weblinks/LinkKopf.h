#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class Beschriftung;

// The header of every page of the web-link sheet: a gold symbol, the title in the serif face
// and, only when given, one sentence below it.
class LinkKopf : public QWidget {
    Q_OBJECT
public:
    LinkKopf(QString symbol, const QString& titel, const std::optional<QString>& satz, QWidget* eltern = nullptr);

    const QString& symbol() const { return m_symbol; }
    // Symbol, title and sentence change together (a page moves to its next state).
    void setzen(QString symbol, const QString& titel, const std::optional<QString>& satz);

private:
    class Zeichen;

    QString m_symbol;
    Zeichen* m_zeichen;
    Beschriftung* m_titel;
    Beschriftung* m_satz = nullptr;
};
