#pragma once

#include <QUuid>

#include <cstddef>

// What a mail written in the application belongs to: an inquiry or a contact, each by id.
// Usable as a hash key (the demo mail store is keyed by it).
struct MailZiel {
    enum class Art { anfrage = 0, kontakt = 1 };

    Art art;
    QUuid id;

    static MailZiel anfrage(const QUuid& id) { return {Art::anfrage, id}; }
    static MailZiel kontakt(const QUuid& id) { return {Art::kontakt, id}; }

    friend bool operator==(const MailZiel&, const MailZiel&) = default;
};

// The case's position (0 inquiry, 1 contact), then the id.
size_t qHash(const MailZiel& ziel, size_t seed = 0) noexcept;
