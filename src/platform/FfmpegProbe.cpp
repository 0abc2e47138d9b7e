/*
 * Fills a MovieInfo from a file's headers without decoding a picture. The path is checked first,
 * by existence and then for SMIL text, and only then does MovieInput open it through libavformat.
 * A file passes only with a video stream of positive size; otherwise refused() returns a MovieInfo
 * holding just the problem text.
 */
#include "platform/FfmpegProbe.h"

#include "platform/MovieInput.h"

#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

// A SMIL presentation is an XML text naming other media; nothing here plays it.
bool isSmil(const QString &path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("smil"), Qt::CaseInsensitive) == 0)
        return true;
    // A file under another suffix is still caught by its content: the tag is looked for, in any
    // letter case, in the first 1024 bytes.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(1024).toLower().contains("<smil");
}

MovieInfo refused(const QString &problem)
{
    MovieInfo info;
    info.problem = problem;
    return info;
}

} // namespace

MovieInfo FfmpegProbe::probe(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return refused(QStringLiteral("The movie file could not be found."));
    if (isSmil(path))
        return refused(QStringLiteral("SMIL presentations cannot be attached: only movie files can be played."));

    MovieInput input(file.absoluteFilePath());
    const AVStream *video = input.ok() ? input.stream(AVMEDIA_TYPE_VIDEO) : nullptr;
    if (!video || video->codecpar->width <= 0 || video->codecpar->height <= 0)
        return refused(QStringLiteral("The file is not a movie that can be played."));

    MovieInfo info;
    info.ok = true;
    const AVCodecParameters *par = video->codecpar;
    double width = par->width;
    // Pixels need not be square: 720x480 with a sample aspect of 8:9 gives 720 * 8 / 9 = 640, so
    // the natural size is 640x480. An unknown aspect has a zero numerator and leaves the width
    // alone.
    AVRational aspect = av_guess_sample_aspect_ratio(input.context(), const_cast<AVStream *>(video), nullptr);
    if (aspect.num > 0 && aspect.den > 0)
        width = width * aspect.num / aspect.den;
    info.naturalSize = QSize(int(width + 0.5), par->height);

    AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    // The denominator is tested as well, since av_q2d divides by it; without a usable rate, 25
    // stands in.
    info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    // Times count from the file's start, as the player's do.
    if (video->start_time != AV_NOPTS_VALUE) {
        info.startTime = video->start_time * av_q2d(video->time_base);
        if (input.context()->start_time != AV_NOPTS_VALUE)
            info.startTime -= double(input.context()->start_time) / AV_TIME_BASE;
    }
    // The stream's own duration counts in its time base, the container's in AV_TIME_BASE units, so
    // each needs its own conversion.
    if (video->duration != AV_NOPTS_VALUE && video->duration > 0)
        info.duration = video->duration * av_q2d(video->time_base);
    else if (input.context()->duration > 0)
        info.duration = double(input.context()->duration) / AV_TIME_BASE;
    info.hasSound = input.stream(AVMEDIA_TYPE_AUDIO) != nullptr;
    return info;
}
