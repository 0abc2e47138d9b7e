#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// MovieSound's work, inside the movie module.
namespace FfmpegSound {
std::optional<QByteArray> read(const QString &absolutePath, double start, double seconds);
}
