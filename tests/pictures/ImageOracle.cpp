/*
 * Runs outside programs on picture files and turns their output into values tests can compare, so
 * that a writer is judged by code other than its own. Each reader goes through one helper that
 * starts the process, waits for it and hands back its exit code and both output streams. The
 * sample pictures depend on nothing but the pixel's position, so a test can work out any pixel
 * again instead of keeping a reference picture. The number readers check no bounds: the caller
 * must know that the bytes lie inside the buffer.
 */
#include "ImageOracle.h"
#include "OutsideTools.h"

#include <QProcess>
#include <QtEndian>

namespace ImageOracle {

namespace {

// Two lines come back: four words about the file, then the pixels in hex, which keeps raw bytes
// out of a text stream.
const char *pillowScript = R"(import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.load()
print(im.format, im.mode, im.size[0], im.size[1])
print(im.convert('RGBA').tobytes().hex())
)";

struct Run {
    // Stays -1 until a process has ended normally, so a tool that never ran cannot pass for status
    // 0.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    // The wait also fails when the program could not be started, so a tool that is not installed
    // ends here, as does one running over 60 seconds.
    if (!process.waitForFinished(60000)) {
        result.err = "could not run " + program.toUtf8();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace

Decoded pillow(const QString &path)
{
    const Run r = run(OutsideTools::systemPython(), {QStringLiteral("-c"), QString::fromUtf8(pillowScript), path});
    Decoded d;
    if (r.exitCode != 0) {
        d.error = QString::fromUtf8(r.err);
        return d;
    }
    const QList<QByteArray> lines = r.out.split('\n');
    const QList<QByteArray> head = lines.value(0).split(' ');
    // The four indexed reads below rely on this check; 200 bytes are enough for a message without
    // the whole hex dump.
    if (head.size() != 4) {
        d.error = QString::fromUtf8(r.out.left(200));
        return d;
    }
    d.ok = true;
    d.format = QString::fromUtf8(head[0]);
    d.mode = QString::fromUtf8(head[1]);
    d.width = head[2].toInt();
    d.height = head[3].toInt();
    d.rgba = QByteArray::fromHex(lines.value(1));
    return d;
}

QString tiffdump(const QString &path)
{
    return QString::fromUtf8(run(QStringLiteral("tiffdump"), {path}).out);
}

bool tiffinfoDecodesCleanly(const QString &path, QString *diagnostics)
{
    const Run r = run(QStringLiteral("tiffinfo"), {QStringLiteral("-D"), path});
    if (diagnostics)
        *diagnostics = QString::fromUtf8(r.err + r.out);
    // Text on the error stream counts as a failure even with status 0; that is how a mere warning
    // is caught.
    return r.exitCode == 0 && r.err.trimmed().isEmpty();
}

Picture colour(int width, int height)
{
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The left third is one colour per row: long repeats.
            picture.setPixel(x, y, x < width / 3
                                       ? Color::rgb(200, 10 * y, 30)
                                       : Color::rgb(x * 37 + y * 11, x * 5, y * 60 + x));
        }
    }
    return picture;
}

// The grey level is the opposite of the alpha: at (1, 1) the expected alpha is 31 + 7 = 38, so the
// mask holds 217.
Picture mask(int width, int height)
{
    Picture picture(width, height, Picture::Kind::Grey);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.greyLine(y)[x] = uchar(255 - expectedAlpha(x, y));
    }
    return picture;
}

quint8 expectedAlpha(int x, int y)
{
    return quint8((x * 31 + y * 7) & 255);
}

quint16 be16(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

quint32 be32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

QByteArray fromHex(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

QByteArray unpackBits(const QByteArray &code, bool *wellFormed)
{
    QByteArray out;
    bool ok = true;
    qsizetype i = 0;
    while (i < code.size()) {
        const int control = quint8(code[i++]);
        if (control < 128) {
            // A literal that runs past the end stops the decoding; the bytes decoded before it are
            // still returned.
            if (i + control + 1 > code.size()) {
                ok = false;
                break;
            }
            out.append(code.mid(i, control + 1));
            i += control + 1;
        } else if (control > 128) {
            if (i >= code.size()) {
                ok = false;
                break;
            }
            // A control byte of 0xFE (254) gives 3 copies and 0x81 (129) gives 128, the longest
            // run.
            out.append(QByteArray(257 - control, code[i++]));
        } else {
            ok = false; // 128 is never written
            ++i;
        }
    }
    if (wellFormed)
        *wellFormed = ok;
    return out;
}

} // namespace ImageOracle
