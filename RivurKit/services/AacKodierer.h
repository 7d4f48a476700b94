#pragma once

#include <QString>

#include <memory>

// Encodes mono samples at 22,050 Hz with libavcodec's native "aac" encoder (AAC-LC, 64 kb/s)
// into an M4A file written by libavformat's "ipod" muxer. Not thread-safe: one thread feeds it.
class AacKodierer {
public:
    static constexpr int rate = 22050;
    static constexpr int bitrate = 64000;

    // Null when the file or the encoder cannot be set up.
    static std::unique_ptr<AacKodierer> oeffnen(const QString& datei);
    ~AacKodierer();
    AacKodierer(const AacKodierer&) = delete;
    AacKodierer& operator=(const AacKodierer&) = delete;

    // Samples in -1…1; false once encoding or writing failed.
    bool schreiben(const float* proben, qsizetype anzahl);
    // Flushes the encoder and writes the trailer; false when that failed.
    bool abschliessen();
    qint64 proben() const;

private:
    struct Teile;
    explicit AacKodierer(std::unique_ptr<Teile> teile);
    bool senden(bool letztes);
    std::unique_ptr<Teile> m;
};
