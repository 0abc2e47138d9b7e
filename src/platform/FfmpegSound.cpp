/*
 * Decodes a stretch of a file's first-choice audio stream into interleaved 16-bit stereo at 44100
 * Hz. Packets go from MovieInput to the decoder, decoded frames through the resampler, and the
 * results into a Collector, which drops what lies before the wanted start and tells when enough
 * has come. Setup runs in a fixed order, because the resampler takes its input format from the
 * opened decoder.
 */
#include "platform/FfmpegSound.h"

#include "platform/MovieInput.h"

#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswresample/swresample.h>
}

namespace {

constexpr int kRate = 44100;
constexpr int kFrameBytes = 4; // two channels of 2 bytes

// The FFmpeg free functions take the address of a pointer so as to null it; these deleters pass
// their own copy, which lets unique_ptr release the object on every early return.
struct CodecFree {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct SwrFree {
    void operator()(SwrContext *s) const { swr_free(&s); }
};
struct PacketFree {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct FrameFree {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};

// Collects converted sample frames from a given first sample index on.
class Collector {
public:
    Collector(qint64 first, qint64 wanted) : first_(first), wanted_(wanted) {}

    // Positions are in sample frames but out_ is in bytes, hence the factor of 4: one second is
    // full at 44100 * 4 = 176400 bytes.
    bool full() const { return qint64(out_.size()) >= wanted_ * kFrameBytes; }
    QByteArray take() { return out_.left(int(wanted_ * kFrameBytes)); }

    // Converts one decoded frame whose first sample has the given index.
    bool add(SwrContext *swr, const AVFrame *frame, qint64 index)
    {
        // Only the first frame's timestamp is used. After that the position advances by the
        // samples really produced, so rounding in later timestamps cannot make gaps or overlaps.
        if (next_ < 0)
            next_ = index;
        // This is an upper bound that includes samples the resampler still holds; swr_convert may
        // return fewer, so count rather than capacity is used below.
        const int capacity = swr_get_out_samples(swr, frame->nb_samples);
        if (capacity < 0)
            return false;
        QByteArray buffer(capacity * kFrameBytes, Qt::Uninitialized);
        auto *data = reinterpret_cast<uint8_t *>(buffer.data());
        const int count = swr_convert(swr, &data, capacity,
                                      const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
        if (count < 0)
            return false;
        // With first_ at 44100 and next_ at 43472, a count of 1024 gives a skip of 628 and keeps
        // 396. A block wholly before first_ is skipped entire, and one past it loses nothing.
        const qint64 skip = std::clamp<qint64>(first_ - next_, 0, count);
        out_.append(buffer.constData() + skip * kFrameBytes, int((count - skip) * kFrameBytes));
        next_ += count;
        return true;
    }

private:
    qint64 first_;
    qint64 wanted_;
    qint64 next_ = -1;
    QByteArray out_;
};

} // namespace

std::optional<QByteArray> FfmpegSound::read(const QString &absolutePath, double start, double seconds)
{
    MovieInput input(absolutePath);
    AVStream *audio = input.stream(AVMEDIA_TYPE_AUDIO);
    // Written as a negation so that a NaN length is refused too.
    if (!audio || !(seconds > 0) || !std::isfinite(start))
        return std::nullopt;
    const AVCodec *codec = avcodec_find_decoder(audio->codecpar->codec_id);
    if (!codec)
        return std::nullopt;
    std::unique_ptr<AVCodecContext, CodecFree> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), audio->codecpar) < 0)
        return std::nullopt;
    decoder->pkt_timebase = audio->time_base;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return std::nullopt;

    SwrContext *rawSwr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&rawSwr, &stereo, AV_SAMPLE_FMT_S16, kRate, &decoder->ch_layout,
                            decoder->sample_fmt, decoder->sample_rate, 0, nullptr) < 0)
        return std::nullopt;
    std::unique_ptr<SwrContext, SwrFree> swr(rawSwr);
    if (swr_init(swr.get()) < 0)
        return std::nullopt;

    start = std::max(start, 0.0);
    const double timeBase = av_q2d(audio->time_base);
    // Decoding starts a little early: a sound decoder's first frame after a
    // jump lacks the overlap of the frame before it.
    const double preroll = 0.2;
    // The backward flag lands at or before the target, and the Collector discards the surplus. A
    // start within the first 0.2 seconds needs no jump, as the input was just opened.
    if (start > preroll)
        av_seek_frame(input.context(), audio->index, qint64((start - preroll) / timeBase), AVSEEK_FLAG_BACKWARD);

    Collector collector(std::llround(start * kRate), qint64(seconds * kRate));
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    bool decodedAny = false;

    auto drain = [&]() {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            const qint64 stamp = frame->best_effort_timestamp;
            const qint64 index = stamp == AV_NOPTS_VALUE ? 0 : std::llround(stamp * timeBase * kRate);
            // add() must stand on the left: with decodedAny first, the short circuit would stop
            // converting after one good frame.
            decodedAny = collector.add(swr.get(), frame.get(), index) || decodedAny;
            av_frame_unref(frame.get());
            if (collector.full())
                return;
        }
    };

    while (!collector.full() && av_read_frame(input.context(), packet.get()) >= 0) {
        if (packet->stream_index == audio->index && avcodec_send_packet(decoder.get(), packet.get()) >= 0)
            drain();
        // The packet is reused, so its data is released on each pass, also for packets of other
        // streams.
        av_packet_unref(packet.get());
    }
    if (!collector.full()) {
        // A null packet tells the decoder that the input has ended, so that it gives out the
        // frames it held back.
        avcodec_send_packet(decoder.get(), nullptr);
        drain();
    }
    // Sound that decoded but ended before the start gives an empty array, not nullopt.
    if (!decodedAny)
        return std::nullopt;
    return collector.take();
}
