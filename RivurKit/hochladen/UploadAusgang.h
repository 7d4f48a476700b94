#pragma once

#include "kern/RivurFehler.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

// The outcome of one storage upload of the upload queue.
class UploadAusgang {
public:
    enum class Art { abgelehnt, spaeter, fertig, anmelden };

    static UploadAusgang abgelehnt(RivurFehler f) { return UploadAusgang(Art::abgelehnt, std::move(f)); }
    static UploadAusgang spaeter(RivurFehler f) { return UploadAusgang(Art::spaeter, std::move(f)); }
    static UploadAusgang fertig() { return UploadAusgang(Art::fertig, std::nullopt); }
    static UploadAusgang anmelden() { return UploadAusgang(Art::anmelden, std::nullopt); }

    // Classifies a finished transfer: its HTTP status (none without a response), the answer
    // body, its transport error, already mapped (none when the transfer completed), and the
    // object key the storage names for this upload ("bucket/path"). Stored is only a 2xx whose
    // JSON body names exactly that object ("Key"), or the storage's duplicate refusal (a 4xx
    // whose code is 409 with the error "Duplicate"). Otherwise a code inside the storage's JSON
    // body wins over the HTTP status.
    static UploadAusgang aus(std::optional<int> status, const QByteArray& daten,
                             const std::optional<RivurFehler>& fehler, const QString& objekt);

    Art art() const { return m_art; }
    // The error of abgelehnt and spaeter.
    const std::optional<RivurFehler>& fehler() const { return m_fehler; }
    bool operator==(const UploadAusgang&) const = default;

private:
    UploadAusgang(Art art, std::optional<RivurFehler> f) : m_art(art), m_fehler(std::move(f)) {}
    Art m_art;
    std::optional<RivurFehler> m_fehler;
};
