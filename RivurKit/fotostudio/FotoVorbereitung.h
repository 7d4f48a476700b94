#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUuid>

#include <exception>
#include <optional>

// The upload JPEG of a prepared image and its preview.
struct VorbereitetesFoto {
    QByteArray jpeg;
    QByteArray vorschau;
    int breite = 0;  // upright size of `jpeg`
    int hoehe = 0;
    bool operator==(const VorbereitetesFoto&) const = default;
};

// Preparing picked, dropped and rendered images for the listing storage: decoding straight at
// the target size with the orientation applied, and JPEG encoding. Safe on any thread.
namespace FotoVorbereitung {

inline constexpr int kante = 2560;           // longest edge of an upload JPEG
inline constexpr int grundrissKante = 4096;  // of a floor plan's upload JPEG
inline constexpr int vorschauKante = 640;
inline constexpr double qualitaet = 0.85;
inline constexpr double vorschauQualitaet = 0.82;
inline constexpr int verkleinertKante = 1600;
inline constexpr double verkleinertQualitaet = 0.78;
inline constexpr int miniaturKante = 240;
inline constexpr double miniaturQualitaet = 0.7;
// The largest decode, in megabytes, that a full-size read may allocate (Qt's own limit is lower).
inline constexpr int vollLimitMB = 512;

// The bytes hold no image that can be decoded and encoded. No text of its own: callers say
// what it means to them (see `keinBildMeldung`).
class Fehler : public std::exception {
public:
    enum class Art { keinBild };
    explicit Fehler(Art art = Art::keinBild) : art(art) {}
    const char* what() const noexcept override { return "keinBild"; }
    Art art;
    bool operator==(const Fehler& o) const { return art == o.art; }
};

// What the upload pipeline shows for an image it cannot prepare.
inline const QString keinBildMeldung =
    QStringLiteral("Dieses Bildformat lässt sich nicht öffnen. Bitte als JPG oder PNG speichern.");

// The upload JPEG (longest edge 2560, floor plans 4096, quality 0.85) and its preview (640,
// 0.82). Throws Fehler when either cannot be made.
VorbereitetesFoto vorbereiten(const QByteArray& daten, bool grundriss);
// At most 1600 px, JPEG at 0.78.
std::optional<QByteArray> verkleinern(const QByteArray& daten);
// The tile image of a queued upload: at most 240 px, and as JPEG at 0.7.
std::optional<QImage> miniatur(const QByteArray& daten);
std::optional<QByteArray> miniaturDaten(const QImage& bild);
// "listings/<listing id>/<image id>.jpg", lowercase, relative to the bucket "expose-uploads".
QString speicherPfad(const QUuid& objekt, const QUuid& bild);

// JPEG bytes of the image; transparent areas become white; no metadata of the source.
std::optional<QByteArray> jpegDaten(const QImage& bild, double qualitaet);
// The first image of the bytes, upright, at most `maxKante` on its longest edge (never
// enlarged), decoded directly at that size where the format allows it.
std::optional<QImage> herunterrechnen(const QByteArray& daten, int maxKante);
// The first image at full size, upright; the read may allocate up to `vollLimitMB`.
std::optional<QImage> vollDekodieren(const QByteArray& daten);
// The upright pixel size from the file's header, without decoding; nothing when unreadable.
std::optional<QSize> groesse(const QByteArray& daten);

}  // namespace FotoVorbereitung
