#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Reading the SFTP access data out of a portal's mail as the agent pastes it: outside text.
// Every value is checked for its form before it is taken (host name or address, port 1 to
// 65535, no control characters); what does not pass is dropped. Pure, any thread.
namespace ZugangsMail {

struct Lesung {
    QHash<QString, QString> werte;  // field key to the accepted value
    QStringList gefunden;           // the keys of `werte` in the order host, port, username, password, anbieterId
};

// The values a mail names; the first accepted value of a key wins.
Lesung lesen(const QString& mail);
// The field key a label names ("host", "port", "username", "password", "anbieterId"), or none.
std::optional<QString> feld(const QString& label);

struct Wert {
    QString wert;
    std::optional<QString> port;  // the port written with a host ("host:2222")
};
// The accepted value of a raw value for its field key, or none.
std::optional<Wert> pruefen(const QString& roh, const QString& feld);
// Whether the line exists and holds none of ":", "=" and tab.
bool nurWert(qsizetype index, const QStringList& zeilen);
// Without one pair of surrounding quotation marks.
QString ohneAnfuehrung(const QString& text);
// Whether the pattern finds the text (ASCII word characters, simple word boundaries).
bool passt(const QString& text, const QString& muster, bool gross);

// The kind of a failed SFTP test's message: "login", "server", "zeit", "ordner", or none.
std::optional<QString> fehlerArt(const std::optional<QString>& meldung);

}  // namespace ZugangsMail
