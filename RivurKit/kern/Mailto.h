#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// "mailto:" addresses built from outside input. Only one plain address is taken: trimmed of
// white space and line breaks, exactly one "@" with text on both sides, no white space, no
// control characters and none of ? & % # , ; < > (which would add recipients, headers or a
// body). The address travels percent-encoded as the path of the address; nothing is
// concatenated into the address text.
namespace Mailto {

// The address to write to, or nothing when the text is not one plain address.
std::optional<QUrl> an(const QString& adresse);

}  // namespace Mailto
