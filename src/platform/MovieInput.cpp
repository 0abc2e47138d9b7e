/*
 * Opens a media file with libavformat and picks its best stream of a type; after a failed open
 * context_ is null and stream() finds nothing.
 */
#include "platform/MovieInput.h"

#include <QFile>

MovieInput::MovieInput(const QString &absolutePath)
{
    AVDictionary *options = nullptr;
    // Keeps a file that refers to network addresses from making libavformat open them.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const QByteArray name = QFile::encodeName(absolutePath);
    if (avformat_open_input(&context_, name.constData(), nullptr, &options) < 0)
        context_ = nullptr;
    av_dict_free(&options);
    if (context_ && avformat_find_stream_info(context_, nullptr) < 0)
        avformat_close_input(&context_);
}

MovieInput::~MovieInput()
{
    avformat_close_input(&context_);
}

AVStream *MovieInput::stream(AVMediaType type) const
{
    if (!context_)
        return nullptr;
    const int index = av_find_best_stream(context_, type, -1, -1, nullptr, 0);
    if (index < 0)
        return nullptr;
    AVStream *found = context_->streams[index];
    // Cover art counts as a video stream, yet is only a still picture.
    if (type == AVMEDIA_TYPE_VIDEO && (found->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return nullptr;
    return found;
}
