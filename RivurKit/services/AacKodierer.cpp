/*
 * Collects float samples of any block length, cuts them into frames of the encoder's size and
 * writes the packets to an M4A file. oeffnen sets everything up or gives null, schreiben fills the
 * buffer and lets senden encode the full frames, and abschliessen sends the rest, drains the
 * encoder and closes the file. A failure while encoding sets kaputt, after which schreiben refuses
 * further samples.
 */
#include "services/AacKodierer.h"
#include "services/LibAv.h"

#include <QFile>

#include <cstring>
#include <vector>

// Owns the libav objects, so an early return from oeffnen frees whatever was already made.
struct AacKodierer::Teile {
    AVFormatContext* format = nullptr;
    AVCodecContext* kodierer = nullptr;
    AVStream* strom = nullptr;
    AVFrame* rahmen = nullptr;
    AVPacket* paket = nullptr;
    std::vector<float> puffer;
    int64_t pts = 0;
    qint64 proben = 0;
    bool kleinerLetzter = false;
    bool kopfGeschrieben = false;
    bool kaputt = false;
    bool fertig = false;

    // The trailer goes out through pb and needs a written header, so it comes first and only when
    // abschliessen has not run. pb is closed before format is freed, because avformat_free_context
    // does not close it.
    ~Teile() {
        // Parts exist only once the libraries are open.
        const LibAv* av = LibAv::laden();
        if (format && kopfGeschrieben && !fertig) av->av_write_trailer(format);
        if (format && format->pb) av->avio_closep(&format->pb);
        av->av_packet_free(&paket);
        av->av_frame_free(&rahmen);
        av->avcodec_free_context(&kodierer);
        av->avformat_free_context(format);
    }
};

AacKodierer::AacKodierer(std::unique_ptr<Teile> teile) : m(std::move(teile)) {}
AacKodierer::~AacKodierer() = default;

std::unique_ptr<AacKodierer> AacKodierer::oeffnen(const QString& datei) {
    const LibAv* av = LibAv::laden();
    if (!av) return nullptr;
    auto t = std::make_unique<Teile>();
    const QByteArray pfad = QFile::encodeName(datei);
    const AVCodec* codec = av->avcodec_find_encoder_by_name("aac");
    const AVOutputFormat* ipod = av->av_guess_format("ipod", nullptr, nullptr);
    if (!codec || !ipod) return nullptr;
    if (av->avformat_alloc_output_context2(&t->format, ipod, nullptr, pfad.constData()) < 0 || !t->format)
        return nullptr;
    t->strom = av->avformat_new_stream(t->format, nullptr);
    t->kodierer = av->avcodec_alloc_context3(codec);
    if (!t->strom || !t->kodierer) return nullptr;
    AVCodecContext* k = t->kodierer;
    k->sample_fmt = AV_SAMPLE_FMT_FLTP;
    k->sample_rate = rate;
    av->av_channel_layout_default(&k->ch_layout, 1);
    k->bit_rate = bitrate;
    k->profile = FF_PROFILE_AAC_LOW;
    k->time_base = AVRational{1, rate};
    // Must be set before avcodec_open2: the encoder then puts its configuration into extradata,
    // which the next step copies to the stream instead of into the packets.
    if (t->format->oformat->flags & AVFMT_GLOBALHEADER) k->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (av->avcodec_open2(k, codec, nullptr) < 0) return nullptr;
    if (av->avcodec_parameters_from_context(t->strom->codecpar, k) < 0) return nullptr;
    // Only a wish: avformat_write_header may choose another time base, which is why packets are
    // rescaled before writing.
    t->strom->time_base = k->time_base;
    t->kleinerLetzter = (codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) != 0;
    if (av->avio_open(&t->format->pb, pfad.constData(), AVIO_FLAG_WRITE) < 0) return nullptr;
    if (av->avformat_write_header(t->format, nullptr) < 0) return nullptr;
    t->kopfGeschrieben = true;
    t->rahmen = av->av_frame_alloc();
    t->paket = av->av_packet_alloc();
    if (!t->rahmen || !t->paket) return nullptr;
    // Format, layout and sample count must stand before av_frame_get_buffer, which sizes the
    // buffer by them.
    t->rahmen->nb_samples = k->frame_size;
    t->rahmen->format = k->sample_fmt;
    t->rahmen->sample_rate = rate;
    if (av->av_channel_layout_copy(&t->rahmen->ch_layout, &k->ch_layout) < 0) return nullptr;
    if (av->av_frame_get_buffer(t->rahmen, 0) < 0) return nullptr;
    return std::unique_ptr<AacKodierer>(new AacKodierer(std::move(t)));
}

qint64 AacKodierer::proben() const { return m->proben; }

// Encodes full frames and, with letztes, the remainder too. With a frame_size of 1024, 2500
// samples give two frames and leave 452 in puffer; the last call sends those 452, or pads them
// with 572 zeros when the encoder takes no short frame.
bool AacKodierer::senden(bool letztes) {
    const LibAv* av = LibAv::laden();
    AVCodecContext* k = m->kodierer;
    const int groesse = k->frame_size;
    while (!m->kaputt && (m->puffer.size() >= size_t(groesse) || (letztes && !m->puffer.empty()))) {
        int n = std::min<int>(groesse, int(m->puffer.size()));
        // The encoder may still hold a reference to the last frame's buffer; this gives the frame
        // its own copy before it is overwritten.
        if (av->av_frame_make_writable(m->rahmen) < 0) return !(m->kaputt = true);
        auto* ziel = reinterpret_cast<float*>(m->rahmen->data[0]);
        std::memcpy(ziel, m->puffer.data(), size_t(n) * sizeof(float));
        if (n < groesse && !m->kleinerLetzter) {
            std::memset(ziel + n, 0, size_t(groesse - n) * sizeof(float));
            n = groesse;
        }
        m->rahmen->nb_samples = n;
        m->rahmen->pts = m->pts;
        m->pts += n;
        // After padding, n is larger than what puffer holds, hence the limit.
        m->puffer.erase(m->puffer.begin(), m->puffer.begin() + std::min<size_t>(size_t(n), m->puffer.size()));
        if (av->avcodec_send_frame(k, m->rahmen) < 0) return !(m->kaputt = true);
        // A frame may yield no packet yet or several, so packets are fetched until the encoder has
        // none ready.
        while (av->avcodec_receive_packet(k, m->paket) == 0) {
            av->av_packet_rescale_ts(m->paket, k->time_base, m->strom->time_base);
            m->paket->stream_index = m->strom->index;
            if (av->av_interleaved_write_frame(m->format, m->paket) < 0) return !(m->kaputt = true);
        }
    }
    return !m->kaputt;
}

bool AacKodierer::schreiben(const float* proben, qsizetype anzahl) {
    if (m->kaputt || m->fertig) return false;
    m->puffer.insert(m->puffer.end(), proben, proben + anzahl);
    // Counts what was handed in, including samples still waiting in puffer, but no padding.
    m->proben += anzahl;
    return senden(false);
}

bool AacKodierer::abschliessen() {
    // A second call writes nothing and repeats the first result.
    if (m->fertig) return !m->kaputt;
    bool gut = senden(true);
    const LibAv* av = LibAv::laden();
    AVCodecContext* k = m->kodierer;
    // A null frame starts draining: the encoder gives out the packets it held back and takes no
    // more frames.
    if (gut && av->avcodec_send_frame(k, nullptr) >= 0) {
        while (av->avcodec_receive_packet(k, m->paket) == 0) {
            av->av_packet_rescale_ts(m->paket, k->time_base, m->strom->time_base);
            m->paket->stream_index = m->strom->index;
            if (av->av_interleaved_write_frame(m->format, m->paket) < 0) gut = false;
        }
    } else {
        gut = false;
    }
    if (av->av_write_trailer(m->format) < 0) gut = false;
    m->fertig = true;
    if (av->avio_closep(&m->format->pb) < 0) gut = false;
    m->kaputt = m->kaputt || !gut;
    return gut;
}
