// The picture writers alone: one title picture written as PackBits TIFF with
// alpha and as PNG, at PAL and at 1920 x 1080.
#include "pictures/TIFFExport.h"
#include "platform/Picture.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A typical title: two lines of white text with a black outline near the
// bottom of an otherwise empty (transparent) frame.
struct Title {
    Picture frame;
    Picture mask;

    Title(int width, int height) : frame(width, height), mask(width, height, Picture::Kind::Grey)
    {
        frame.fill(Color::rgb(0, 0, 0));
        mask.fill(Color::rgb(255, 255, 255));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(height / 14);
        const QRect area(width / 10, height * 3 / 4, width * 8 / 10, height / 5);
        const QString text = QStringLiteral("The quick brown fox jumps\nover the lazy dog");
        for (QImage *image : {&frame.image(), &mask.image()}) {
            QPainter painter(image);
            painter.setFont(font);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(image == &frame.image() ? Qt::white : Qt::black);
            painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, text);
        }
    }
};

void writeTIFFRLE(benchmark::State &state)
{
    const Title title(int(state.range(0)), int(state.range(1)));
    QTemporaryDir dir;
    for (auto _ : state) {
        TIFFExport writer(dir.filePath(QStringLiteral("title.tif")));
        writer.compression = 32773;
        benchmark::DoNotOptimize(writer.SaveAsTIFF(title.frame, title.mask));
    }
}

void writePNG(benchmark::State &state)
{
    const Title title(int(state.range(0)), int(state.range(1)));
    QTemporaryDir dir;
    for (auto _ : state) {
        TIFFExport writer(dir.filePath(QStringLiteral("title.png")));
        benchmark::DoNotOptimize(writer.SaveAsPNG(title.frame, title.mask));
    }
}

} // namespace

BENCHMARK(writeTIFFRLE)->Args({720, 576})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(writePNG)->Args({720, 576})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
