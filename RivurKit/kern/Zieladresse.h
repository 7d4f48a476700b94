#pragma once

#include <QUrl>

#include <optional>

// The rule for an address from outside (the backend, a portal, a mail, an answer of the guide)
// that may leave this program for the desktop: only https with a host (and no user name or
// password before it, which would make the address read as another host), or a mail, telephone or
// one-time-password address where the caller asks for that kind; nothing that runs, reads or
// mounts anything on this machine (file:, smb:, javascript:, a bare path) and no plain http.
// The desktop's gate `design/Oeffner` and every code that decides whether to offer an address
// as a link ask here.
namespace Zieladresse {

enum Art : unsigned {
    web = 1u << 0,         // https://host/…
    mail = 1u << 1,        // mailto:
    telefon = 1u << 2,     // tel:
    einmalCode = 1u << 3,  // otpauth: for the authenticator app
};
inline constexpr unsigned webUndPost = web | mail | telefon;

// The address when it may go to the desktop as one of `arten`; nothing otherwise.
std::optional<QUrl> zulaessig(const QUrl& adresse, unsigned arten);

}  // namespace Zieladresse
