#pragma once

#include "katalog/Katalog.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <limits>
#include <optional>

class Einstellungen;
class Uhr;
class WiderrufModell;

// What the legal texts list opens on top of itself: a legal text, or (without one) the
// withdrawal form.
struct RechtlichesZiel {
    std::optional<Katalog::Rechtstext> text;

    static RechtlichesZiel widerruf() { return {}; }
    static RechtlichesZiel zuText(Katalog::Rechtstext t) { return {std::move(t)}; }
    bool istWiderruf() const { return !text.has_value(); }
    friend bool operator==(const RechtlichesZiel&, const RechtlichesZiel&) = default;
};

// What the legal texts sheet is built from; the start-up code names the public site's host.
struct RechtlichesQuellen {
    // A new withdrawal form's view model.
    std::function<WiderrufModell*()> widerruf;
    std::optional<RechtlichesZiel> start;
    QString seitenHost;
    Uhr& uhr;
};

namespace Rechtstexte {
// The start destination named by the setting "RivurRechtliches": "widerruf" first, else the
// first catalog text with exactly that slug; none otherwise.
std::optional<RechtlichesZiel> startZiel(const Einstellungen& einstellungen, const Katalog& katalog);

// The archive hint's lines: split at line feeds, each trimmed of blanks and tabs, empty ones
// dropped.
QStringList hinweisZeilen(const QString& hinweis);

// A callback line: "Rückruf" or "Callback", a colon, any white space and at least one more
// character. Gives the keyword, or none.
std::optional<QString> rueckruf(const QString& zeile);

// The public site's callback form (https, the site's host, "/impressum", fragment "rueckruf") and
// the label of the link to it ("Formular auf " and the host without its "www.").
QUrl rueckrufAdresse(const QString& seitenHost);
QString rueckrufLabel(const QString& seitenHost);

// Characters as a person counts them (grapheme clusters), counted up to `bis` at most.
int zeichen(const QString& text, int bis = std::numeric_limits<int>::max());

// Opens an address with the system's handler, only when it is https.
bool oeffnen(const QUrl& adresse);
}  // namespace Rechtstexte
