#pragma once

#include <QString>

extern "C" {
#include <libavformat/avformat.h>
}

// A movie file opened with FFmpeg's demuxers, for local files only (the
// protocol whitelist is "file"), with its stream information read.
// Owns the context; one per thread.
class MovieInput {
public:
    explicit MovieInput(const QString &absolutePath);
    ~MovieInput();
    MovieInput(const MovieInput &) = delete;
    MovieInput &operator=(const MovieInput &) = delete;

    bool ok() const { return context_ != nullptr; }
    AVFormatContext *context() const { return context_; }
    // The best stream of the kind, or nullptr; pictures attached as cover
    // art do not count as video.
    AVStream *stream(AVMediaType type) const;

private:
    AVFormatContext *context_ = nullptr;
};
