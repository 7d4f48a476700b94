#pragma once

#include "model/MailZiel.h"

#include <QString>

#include <optional>

// The reply the mail sheet opens with (from an inquiry or a contact).
struct MailAuftrag {
    MailZiel ziel;
    QString empfaenger;
    std::optional<QString> empfaengerName;
    MailEntwurf vorschlag;
};
