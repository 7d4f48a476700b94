#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Calling and texting a person from their telephone number (inquiries, contacts).
struct Waehlen {
    // The telephone number's digits and "+" in their order; none without a number.
    static std::optional<QString> text(const std::optional<QString>& telefon);
    // "tel:" or "sms:" and the dial string; none when there is none or it is empty.
    static std::optional<QUrl> adresse(const QString& schema, const std::optional<QString>& waehlText);
};
