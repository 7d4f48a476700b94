// The recorder's encoder: the file it writes is an M4A with one AAC-LC stream at 22,050 Hz mono
// whose duration matches the samples given.

#include "support/Test.h"

#include "services/AacKodierer.h"

#include <QFile>

#include <cmath>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// The defaults match none of the values the test expects, so a file that can't be opened or read
// fails each check instead of passing by accident.
struct Probe {
    int stroeme = 0;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int profil = -1;
    int rate = 0;
    int kanaele = 0;
    double dauer = 0;
    QString format;
};

Probe pruefen(const QString& datei) {
    Probe p;
    AVFormatContext* f = nullptr;
    // On failure FFmpeg frees the context itself and leaves the pointer null, so this return has
    // nothing to close.
    if (avformat_open_input(&f, QFile::encodeName(datei).constData(), nullptr, nullptr) < 0) return p;
    if (avformat_find_stream_info(f, nullptr) >= 0) {
        p.stroeme = int(f->nb_streams);
        p.format = QString::fromLatin1(f->iformat->name);
        if (f->nb_streams > 0) {
            const AVStream* s = f->streams[0];
            p.codec = s->codecpar->codec_id;
            p.profil = s->codecpar->profile;
            p.rate = s->codecpar->sample_rate;
            p.kanaele = s->codecpar->ch_layout.nb_channels;
            // A stream's duration counts ticks of its time base: 70,560 ticks of 1/22,050 s are
            // 3.2 s. Where the stream states none, the container's duration in units of
            // AV_TIME_BASE is taken.
            p.dauer = s->duration > 0 ? double(s->duration) * av_q2d(s->time_base) : double(f->duration) / AV_TIME_BASE;
        }
    }
    avformat_close_input(&f);
    return p;
}

TEST(AacKodierer, SchreibtAacLcInM4a) {
    const QString datei = testOrdner() + QStringLiteral("/kodiert.m4a");
    auto k = AacKodierer::oeffnen(datei);
    ASSERT_TRUE(k);
    // 3.2 s of speech-like bursts in uneven pieces.
    std::vector<float> proben(size_t(3.2 * AacKodierer::rate));
    for (size_t i = 0; i < proben.size(); ++i)
        proben[i] = float(0.3 * std::sin(2 * M_PI * 220.0 * double(i) / AacKodierer::rate) *
                          (std::fmod(double(i) / AacKodierer::rate, 0.5) < 0.3 ? 1.0 : 0.05));
    size_t da = 0;
    // The sizes run 700, 2100, 501, 1503, 1610 and so on. The + 1 keeps a piece from being 0,
    // which would stop `da` from growing; the min cuts the last piece to what is left.
    for (size_t stueck = 700; da < proben.size(); stueck = stueck * 3 % 2900 + 1) {
        const size_t n = std::min(stueck, proben.size() - da);
        ASSERT_TRUE(k->schreiben(proben.data() + da, qsizetype(n)));
        da += n;
    }
    ASSERT_TRUE(k->abschliessen());
    EXPECT_EQ(k->proben(), qint64(proben.size()));
    const Probe p = pruefen(datei);
    EXPECT_EQ(p.stroeme, 1);
    EXPECT_TRUE(p.format.contains(QStringLiteral("mp4"))) << p.format.toStdString();
    EXPECT_EQ(p.codec, AV_CODEC_ID_AAC);
    EXPECT_EQ(p.profil, FF_PROFILE_AAC_LOW);
    EXPECT_EQ(p.rate, 22050);
    EXPECT_EQ(p.kanaele, 1);
    // A tenth of a second is 2,205 samples, about two AAC frames of 1,024, which leaves room for
    // priming and padding.
    EXPECT_NEAR(p.dauer, 3.2, 0.1);
}

TEST(AacKodierer, OrdnerFehltGibtNichts) {
    EXPECT_FALSE(AacKodierer::oeffnen(testOrdner() + QStringLiteral("/fehlt/da.m4a")));
}

}  // namespace
