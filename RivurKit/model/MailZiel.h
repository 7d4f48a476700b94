#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUuid>

// What a mail written in the application belongs to: an inquiry or a contact, with its id.
struct MailZiel {
    enum class Art { anfrage, kontakt };

    Art art = Art::anfrage;
    QUuid id;

    static MailZiel anfrage(const QUuid& id) { return {Art::anfrage, id}; }
    static MailZiel kontakt(const QUuid& id) { return {Art::kontakt, id}; }

    // "inquiry" or "contact", the target's type on the wire.
    QString typText() const { return art == Art::anfrage ? QStringLiteral("inquiry") : QStringLiteral("contact"); }

    friend bool operator==(const MailZiel&, const MailZiel&) = default;
};

// The case's position first, then the id.
inline size_t qHash(const MailZiel& ziel, size_t seed = 0) noexcept {
    return qHashMulti(seed, static_cast<int>(ziel.art), ziel.id);
}
