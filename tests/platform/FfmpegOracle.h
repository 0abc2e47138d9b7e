#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// What the ffmpeg program itself decodes from a file: the independent
// answer that the engine's pictures and sound are compared with.
namespace FfmpegOracle {

inline QByteArray run(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-nostdin"} + arguments);
    ffmpeg.waitForFinished(60000);
    return ffmpeg.readAllStandardOutput();
}

// Every frame of the movie at the given size.
inline QList<QImage> frames(const QString &path, QSize size)
{
    const QByteArray raw = run({"-i", path, "-f", "rawvideo", "-pix_fmt", "bgra", "-"});
    const qsizetype frameBytes = qsizetype(size.width()) * size.height() * 4;
    QList<QImage> result;
    for (qsizetype at = 0; at + frameBytes <= raw.size(); at += frameBytes) {
        QImage image(reinterpret_cast<const uchar *>(raw.constData() + at), size.width(), size.height(),
                     size.width() * 4, QImage::Format_RGB32);
        result.append(image.copy());
    }
    return result;
}

// The sound as signed 16-bit stereo at 44100 Hz, decoded from the start
// and cut at whole sample frames from start for seconds.
inline QByteArray sound(const QString &path, double start, double seconds)
{
    const QByteArray all = run({"-i", path, "-vn", "-f", "s16le", "-ac", "2", "-ar", "44100", "-"});
    return all.mid(qsizetype(start * 44100) * 4, qsizetype(seconds * 44100) * 4);
}

// Mean difference per colour channel, 0 to 255.
inline double difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(la[x]) - qRed(lb[x])) + std::abs(qGreen(la[x]) - qGreen(lb[x]))
                 + std::abs(qBlue(la[x]) - qBlue(lb[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}

// The index of the oracle frame most like the picture.
inline int closest(const QList<QImage> &frames, const QImage &picture)
{
    int best = -1;
    double bestDifference = 1e9;
    for (int i = 0; i < frames.size(); ++i) {
        const double d = difference(frames[i], picture);
        if (d < bestDifference) {
            bestDifference = d;
            best = i;
        }
    }
    return best;
}

} // namespace FfmpegOracle
