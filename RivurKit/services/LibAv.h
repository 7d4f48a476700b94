#pragma once

// libavcodec, libavformat, libavutil and libswresample, opened when the voice recorder first
// needs them rather than linked: they bring a hundred libraries of their own, whose loading and
// symbol binding would otherwise delay every start by tens of milliseconds.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#define RIVUR_LIBAV_FUNKTIONEN(X)      \
    X(av_channel_layout_copy)          \
    X(av_channel_layout_default)       \
    X(av_frame_alloc)                  \
    X(av_frame_free)                   \
    X(av_frame_get_buffer)             \
    X(av_frame_make_writable)          \
    X(av_guess_format)                 \
    X(av_interleaved_write_frame)      \
    X(av_packet_alloc)                 \
    X(av_packet_free)                  \
    X(av_packet_rescale_ts)            \
    X(av_write_trailer)                \
    X(avcodec_alloc_context3)          \
    X(avcodec_find_encoder_by_name)    \
    X(avcodec_free_context)            \
    X(avcodec_open2)                   \
    X(avcodec_parameters_from_context) \
    X(avcodec_receive_packet)          \
    X(avcodec_send_frame)              \
    X(avformat_alloc_output_context2)  \
    X(avformat_free_context)           \
    X(avformat_new_stream)             \
    X(avformat_write_header)           \
    X(avio_closep)                     \
    X(avio_open)                       \
    X(swr_alloc_set_opts2)             \
    X(swr_convert)                     \
    X(swr_free)                        \
    X(swr_get_out_samples)             \
    X(swr_init)

// The functions the recorder calls, each with the library's own declaration.
struct LibAv {
#define RIVUR_LIBAV_ZEIGER(name) decltype(&::name) name = nullptr;
    RIVUR_LIBAV_FUNKTIONEN(RIVUR_LIBAV_ZEIGER)
#undef RIVUR_LIBAV_ZEIGER

    // Opened once, on any thread; null when a library or one of the functions is missing
    // (the recorder then cannot start, as with an encoder it cannot set up).
    static const LibAv* laden();
};
