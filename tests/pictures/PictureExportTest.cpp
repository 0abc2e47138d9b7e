/*
 * Checks how titles become picture files: which format a name selects, how far a crop box reaches,
 * what the files are called, what they hold and what stays on disk when a write fails. The first
 * two tests use PictureFormat and CropBox alone; the others share a fixture that builds a
 * PictureExport on a temporary folder. There, paths() gives the planned files, or an empty list
 * for a refused name, while write() and exportTitle() give a PictureResult with the outcome and
 * message. Written pictures are decoded again and compared with expected pixels or with another
 * format's output. A write that is handed a SaveBatch replaces its files only at commit().
 */
#include "FileSizeLimit.h"
#include "ImageOracle.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "pictures/CropBox.h"
#include "pictures/PictureExport.h"
#include "pictures/PictureFormat.h"
#include "platform/SaveBatch.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <utility>

using namespace ImageOracle;
using F = PictureFormat;

TEST(PictureFormat, TableOfFormats)
{
    struct Row {
        const char *name;
        bool inMenu;
        F::Renderer renderer;
        F::Writer writer;
        F::Input input;
        bool crop;
        qint32 compression;
        bool defaultwhite;
        const char *extension; // with ".TIF" and ".PCT" as the application's extensions
    };
    // The order of the rows matters: those with inMenu set are collected in turn and must equal
    // menuNames() as a list. A new format needs a row here, and the count of 7 below changes if it
    // is in the menu.
    const Row table[] = {
        {"BMP-DVD", true, F::Renderer::DVD, F::Writer::BMP8, F::Input::ColourOnly, true, 1, false, ".bmp"},
        {"PICT", true, F::Renderer::Normal, F::Writer::PICTPair, F::Input::ColourAndMask, false, 1, false, ".PCT"},
        {"PICT-alpha", true, F::Renderer::Normal, F::Writer::PICT, F::Input::ColourAndMask, true, 1, false, ".PCT"},
        {"PNG", true, F::Renderer::Normal, F::Writer::PNG, F::Input::ColourAndMask, false, 1, false, ".png"},
        {"TIFF-RLE", true, F::Renderer::Normal, F::Writer::TIFF, F::Input::ColourAndMask, true, 32773, false, ".TIF"},
        {"TIFF", true, F::Renderer::Normal, F::Writer::TIFF, F::Input::ColourAndMask, true, 1, false, ".TIF"},
        {"TIFF-DVD", true, F::Renderer::DVD, F::Writer::TIFF, F::Input::ColourOnly, true, 32773, true, ".TIF"},
        {"TIFF-mask", false, F::Renderer::Normal, F::Writer::TIFF, F::Input::MaskOnly, true, 32773, true, ".TIF"},
        {"PNG-DVD", false, F::Renderer::DVD, F::Writer::PNG, F::Input::ColourOnly, false, 1, false, ".png"},
    };
    QStringList menu;
    for (const Row &row : table) {
        SCOPED_TRACE(row.name);
        // Looking up the lower-case form, such as "tiff-rle", and then expecting "TIFF-RLE" as the
        // name shows that case is ignored in the search but the table's own spelling is kept.
        const PictureFormat *format = PictureFormat::find(QString::fromLatin1(row.name).toLower());
        // An ASSERT rather than an EXPECT, because the lines below dereference the pointer.
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->name, QString::fromLatin1(row.name));
        EXPECT_EQ(format->inMenu, row.inMenu);
        EXPECT_EQ(format->renderer, row.renderer);
        EXPECT_EQ(format->writer, row.writer);
        EXPECT_EQ(format->input, row.input);
        EXPECT_EQ(format->crop, row.crop);
        EXPECT_EQ(format->compression, row.compression);
        EXPECT_EQ(format->defaultwhite, row.defaultwhite);
        // Upper-case extensions are passed in so that the result can be told from a fixed ".tif"
        // or ".pct". The PNG and BMP formats keep their own extension whatever is passed.
        EXPECT_EQ(format->extensionWith(QStringLiteral(".TIF"), QStringLiteral(".PCT")),
                  QString::fromLatin1(row.extension));
        if (row.inMenu)
            menu.append(QString::fromLatin1(row.name));
    }
    EXPECT_EQ(PictureFormat::menuNames(), menu);
    EXPECT_EQ(menu.size(), 7);
    // A lookup needs the whole name: a beginning such as "TIFF-" or a space in place of the hyphen
    // finds nothing, and neither does an empty name.
    for (const char *unknown : {"", "JPEG", "TIFF-", "PICT alpha"})
        EXPECT_EQ(PictureFormat::find(QString::fromLatin1(unknown)), nullptr) << unknown;
}

// Each side moves outward by the size plus the shadow's distance, whatever the shadow's sign: 100
// - 40 - 4 = 56 and 620 + 40 + 4 = 664 for a shadow of -4 as well as 4. Top and bottom pass
// through unchanged.
TEST(CropBox, WidensTheTextAreaByShadowAndSize)
{
    struct Case { qint32 left, right, shadowx, size, outLeft, outRight; };
    const qint32 max = std::numeric_limits<qint32>::max();
    const qint32 min = std::numeric_limits<qint32>::min();
    // In the last row the shadow is the smallest qint32, whose absolute value does not fit in a
    // qint32. The sums have to be made in a wider type and then held to the limits, which gives
    // min and max.
    const Case cases[] = {
        {100, 620, -4, 40, 56, 664},
        {100, 620, 4, 40, 56, 664},
        {72, 648, 0, 0, 72, 648},
        {min + 5, max - 5, min, 40, min, max}, // document values cannot overflow
    };
    for (const Case &c : cases) {
        const CropBox box = CropBox::forTitle(30, 500, c.left, c.right, c.shadowx, c.size);
        EXPECT_EQ(box.top, 30);
        EXPECT_EQ(box.bottom, 500);
        EXPECT_EQ(box.left, c.outLeft) << c.left << " " << c.shadowx;
        EXPECT_EQ(box.right, c.outRight) << c.right << " " << c.shadowx;
    }
}

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with an empty folder, and
// QTemporaryDir deletes it with its contents afterwards.
class PictureExportTest : public ::testing::Test {
protected:
    // The result of find() is dereferenced unchecked, so pass only names that exist in the format
    // table.
    PictureExport exporter(const char *format, const QString &prefix = QString()) const
    {
        return PictureExport(*PictureFormat::find(QString::fromLatin1(format)), folder(), prefix,
                             QStringLiteral(".tif"), QStringLiteral(".pct"));
    }
    FileRef folder() const { return FileRef(dir.path()); }
    QString file(const QString &name) const
    {
        // The canonical path resolves links in the temporary folder's own path. The expected
        // strings then equal those from paths() even where the system's temporary folder is
        // reached through a link.
        return QFileInfo(dir.path()).canonicalFilePath() + QLatin1Char('/') + name;
    }
    // Sorted by name, so that tests can compare it with a fixed list. Hidden files are left out;
    // the test of the PICT pair lists the folder itself with QDir::Hidden to see those too.
    QStringList written() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PictureExportTest, FilesAreNamedFromPrefixNameAndExtension)
{
    struct Case { const char *format, *prefix, *name; QStringList files; };
    const Case cases[] = {
        {"TIFF-RLE", "ep1_", "0003", {QStringLiteral("ep1_0003.tif")}},
        {"TIFF-mask", "", "scene12", {QStringLiteral("scene12.tif")}},
        {"PICT", "ep1_", "0004",
         {QStringLiteral("ep1_0004.pct"), QStringLiteral("ep1_0004mask.pct")}},
        {"PICT-alpha", "", "0005", {QStringLiteral("0005.pct")}},
        {"BMP-DVD", "x", "0001", {QStringLiteral("x0001.bmp")}},
        {"PNG-DVD", "", "a b", {QStringLiteral("a b.png")}},
    };
    // The lists are compared in order, so for PICT the colour file comes first and the mask
    // second. The word "mask" goes between name and extension: "ep1_" and "0004" give ep1_0004.pct
    // and ep1_0004mask.pct.
    for (const Case &c : cases) {
        QStringList paths;
        for (const FileRef &ref :
             exporter(c.format, QString::fromLatin1(c.prefix)).paths(QString::fromLatin1(c.name)))
            paths.append(ref.path());
        QStringList want;
        for (const QString &name : c.files)
            want.append(file(name));
        EXPECT_EQ(paths, want) << c.format;
    }
}

TEST_F(PictureExportTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    // An empty list is how paths() reports a refusal. The line break is refused although it leads
    // to no other folder.
    for (const char *name : {"../up", "sub/dir", "line\nbreak"}) {
        const PictureExport e = exporter("TIFF", QString());
        EXPECT_TRUE(e.paths(QString::fromLatin1(name)).isEmpty()) << name;
    }
    // A link in the folder that leads out of it.
    QTemporaryDir elsewhere;
    // The name "out" is harmless as text, so this passes only if the exporter looks at what
    // already stands at out.tif. The link's target is never created, so the refusal must not
    // depend on the target existing.
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("x.tif")),
                            dir.filePath(QStringLiteral("out.tif"))));
    EXPECT_TRUE(exporter("TIFF").paths(QStringLiteral("out")).isEmpty());
    QFile::remove(dir.filePath(QStringLiteral("out.tif")));
    // The prefix is held to the same rule as the name: here the name is a plain "x" and the prefix
    // alone leads out of the folder.
    EXPECT_TRUE(exporter("TIFF", QStringLiteral("../")).paths(QStringLiteral("x")).isEmpty());
    const PictureResult result =
        exporter("TIFF-RLE", QStringLiteral("a/")).write(QStringLiteral("0001"), colour(4, 4),
                                                         mask(4, 4), {});
    EXPECT_EQ(result.outcome, PictureResult::Outcome::Failed);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Could not create file a/0001.tif\n\n")));
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(PictureExportTest, NamesThatWouldMakeHiddenFilesAreRefusedSayingWhy)
{
    // "/file .", "/file .." and an empty "/file" would write "..tif", "...tif" and ".tif".
    struct Case { const char *prefix, *name, *message; };
    // Prefix and name are joined before they are judged, so the prefix "." with an empty name gets
    // the same message as the name "." without a prefix. For "../up" the slash is the reason
    // given, not the leading dots.
    const Case cases[] = {
        {"", ".", "Could not create file ..tif\n\nThe name was refused: the title's file name is \".\", "
                  "which would make a hidden file."},
        {"", "..", "Could not create file ...tif\n\nThe name was refused: the title's file name is \"..\", "
                   "which would make a hidden file."},
        {"", "", "Could not create file .tif\n\nThe name was refused: the title's file name is empty, "
                 "which would make a hidden file."},
        {".", "", "Could not create file ..tif\n\nThe name was refused: the title's file name is \".\", "
                  "which would make a hidden file."},
        {"", "../up", "Could not create file ../up.tif\n\nThe name was refused: the name holds a \"/\", "
                      "which would lead into another folder."},
    };
    for (const Case &c : cases) {
        const PictureExport e = exporter("TIFF-RLE", QString::fromLatin1(c.prefix));
        EXPECT_TRUE(e.paths(QString::fromLatin1(c.name)).isEmpty()) << c.name;
        const PictureResult result = e.write(QString::fromLatin1(c.name), colour(4, 4), mask(4, 4), {});
        EXPECT_EQ(result.outcome, PictureResult::Outcome::Failed) << c.name;
        EXPECT_EQ(result.message, QString::fromLatin1(c.message)) << c.name;
    }
    // A dot inside or after a proper name is fine.
    EXPECT_EQ(exporter("TIFF").paths(QStringLiteral(".a")).size(), 1);
    // The same "." that is refused on its own is accepted here, because the joined name is "x.".
    EXPECT_EQ(exporter("TIFF", QStringLiteral("x")).paths(QStringLiteral(".")).size(), 1);
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(PictureExportTest, EachFormatWritesItsPicturesAsTheTableSays)
{
    SKIP_WITHOUT("Pillow");
    const int w = 12, h = 4;
    const Picture frame = colour(w, h);
    const Picture alpha = mask(w, h);
    // Columns 3 to 8 are inside the box, both ends included. Row 1 is inside and row 0 outside, so
    // the checks below read row 1 to see kept content and row 0 to see whether cropping took
    // place.
    const CropBox crop{1, 2, 3, 8};

    ASSERT_TRUE(exporter("TIFF-mask").write(QStringLiteral("m"), frame, alpha, crop).isWritten());
    Decoded d = pillow(file(QStringLiteral("m.tif")));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.mode, QStringLiteral("RGB"));
    for (int x = 0; x < w; ++x) {
        // The mask as the image; white outside the box's columns.
        const quint8 want = x < 3 || x > 8 ? 255 : quint8(255 - expectedAlpha(x, 1));
        // Four bytes a pixel, so row 1 begins at 4 * 12 = 48, and the byte read is the red one.
        EXPECT_EQ(quint8(d.rgba[4 * (w + x)]), want) << x;
    }

    ASSERT_TRUE(exporter("PNG").write(QStringLiteral("p"), frame, alpha, crop).isWritten());
    d = pillow(file(QStringLiteral("p.png")));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    // Pixel (0, 0) lies outside the crop box, so it keeps the frame's colour only if the box is
    // ignored.
    EXPECT_EQ(Color::rgb(quint8(d.rgba[0]), quint8(d.rgba[1]), quint8(d.rgba[2])),
              frame.pixel(0, 0)); // no crop

    ASSERT_TRUE(exporter("TIFF-DVD").write(QStringLiteral("d"), frame, alpha, crop).isWritten());
    d = pillow(file(QStringLiteral("d.tif")));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.mode, QStringLiteral("RGB")); // no alpha
    // The same corner pixel, now in a format that crops and has defaultwhite set: it must be white
    // instead of the frame's colour.
    EXPECT_EQ(d.rgba.left(3), QByteArray(3, char(0xFF)));

    ASSERT_TRUE(exporter("PICT").write(QStringLiteral("c"), frame, alpha, crop).isWritten());
    const QByteArray colourFile = readAll(file(QStringLiteral("c.pct")));
    const QByteArray maskFile = readAll(file(QStringLiteral("cmask.pct")));
    EXPECT_EQ(be16(colourFile, 600), 3);
    EXPECT_EQ(be16(maskFile, 600), 3);
    // Uncropped: the first row of the mask file codes the mask's grey levels.
    const QByteArray maskRow = unpackBits(maskFile.mid(636, be16(maskFile, 634)));
    ASSERT_EQ(maskRow.size(), 3 * w);
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(quint8(maskRow[x]), quint8(255 - expectedAlpha(x, 0))) << x;

    EXPECT_EQ(written(), (QStringList{QStringLiteral("c.pct"), QStringLiteral("cmask.pct"),
                                      QStringLiteral("d.tif"), QStringLiteral("m.tif"),
                                      QStringLiteral("p.png")}));
}

TEST_F(PictureExportTest, FailureIsShownThroughInteraction)
{
    ScriptedInteraction &script = TestEnvironment::interaction();
    const PictureExport missing(*PictureFormat::find(QStringLiteral("TIFF")),
                                FileRef(dir.filePath(QStringLiteral("gone"))), QString(),
                                QStringLiteral(".tif"), QStringLiteral(".pct"));
    const PictureResult result = missing.write(QStringLiteral("0001"), colour(4, 4), mask(4, 4), {});
    // The expected message must be scripted before report() shows it. That no answer is pending
    // afterwards proves that it was shown.
    script.expectMessage(QStringLiteral("Could not create file 0001.tif\n\nThe folder ")
                         + dir.filePath(QStringLiteral("gone")) + QStringLiteral(" does not exist."));
    result.report();
    EXPECT_EQ(script.pendingAnswers(), 0);

    PictureResult::written().report(); // nothing to show
    EXPECT_EQ(script.shown().size(), 1);
}

// A PICT title is a colour picture and its mask. When the mask cannot be
// written (the disk full), the colour picture is no more replaced than the
// mask: a title's files are replaced together or not at all, with or without
// a batch.
TEST_F(PictureExportTest, APictPairWhoseMaskCannotBeWrittenReplacesNeitherFile)
{
    const int w = 96, h = 40;
    const Picture plain(w, h); // one colour: a short file
    const Picture varied = mask(w, h);
    // A separate folder for an unhindered export of the same pictures. It supplies the two file
    // sizes now and the expected contents at the end of each round.
    QTemporaryDir scratch;
    const PictureExport sizing(*PictureFormat::find(QStringLiteral("PICT")), FileRef(scratch.path()), QString(),
                               QStringLiteral(".tif"), QStringLiteral(".pct"));
    ASSERT_TRUE(sizing.write(QStringLiteral("s"), plain, varied, {}).isWritten());
    const qint64 colourSize = QFileInfo(scratch.filePath(QStringLiteral("s.pct"))).size();
    const qint64 maskSize = QFileInfo(scratch.filePath(QStringLiteral("smask.pct"))).size();
    ASSERT_LT(colourSize + 64, maskSize) << "the fixture's mask file must be the longer";

    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "in a batch" : "on its own");
        TestFiles::writeFile(file(QStringLiteral("t.pct")), "old colour");
        TestFiles::writeFile(file(QStringLiteral("tmask.pct")), "old mask");
        SaveBatch batch;
        PictureResult result;
        {
            // The limit lies midway between the two sizes, so the colour file fits and the mask
            // does not: with 1000 and 1100 bytes it would be 1050. The gap of 64 asserted above
            // keeps it at least 32 from either size. The block ends the limit before the later
            // write, which needs the room.
            const FileSizeLimit full(rlim_t(colourSize + maskSize) / 2);
            result = exporter("PICT").write(QStringLiteral("t"), plain, varied, {}, batched ? &batch : nullptr);
        }
        EXPECT_EQ(result.outcome, PictureResult::Outcome::Failed);
        EXPECT_EQ(result.file, QStringLiteral("tmask.pct"));
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("Could not write file tmask.pct\n\n")))
            << result.message.toStdString();
        // Committing after the failure must neither report an error nor touch the old files, so
        // the colour picture that did fit may not stay queued in the batch.
        EXPECT_TRUE(batch.commit().isEmpty());
        EXPECT_EQ(TestFiles::readAll(file(QStringLiteral("t.pct"))), "old colour");
        EXPECT_EQ(TestFiles::readAll(file(QStringLiteral("tmask.pct"))), "old mask");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("t.pct"), QStringLiteral("tmask.pct")}))
            << "no temporary file stays";

        // With room, both are replaced: on their own at once, in a batch at its commit.
        ASSERT_TRUE(exporter("PICT").write(QStringLiteral("t"), plain, varied, {}, batched ? &batch : nullptr).isWritten());
        // The expected value is batched itself: with a batch the old colour file is still there
        // before commit(), and without one it has already been replaced.
        EXPECT_EQ(TestFiles::readAll(file(QStringLiteral("t.pct"))) == "old colour", batched);
        EXPECT_TRUE(batch.commit().isEmpty());
        EXPECT_EQ(TestFiles::readAll(file(QStringLiteral("t.pct"))),
                  TestFiles::readAll(scratch.filePath(QStringLiteral("s.pct"))));
        EXPECT_EQ(TestFiles::readAll(file(QStringLiteral("tmask.pct"))),
                  TestFiles::readAll(scratch.filePath(QStringLiteral("smask.pct"))));
    }
}

namespace {

// The columns of a decoded picture whose pixels differ from the background:
// alpha above 0, or for an opaque picture a colour other than background's.
std::pair<int, int> drawnColumns(const Decoded &d, bool byAlpha, QRgb background)
{
    // These starting values mark a picture with nothing drawn: the result is then {width, -1},
    // with first greater than last.
    int first = d.width, last = -1;
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            // The row offset is widened to qsizetype before multiplying, so that a large picture
            // cannot overflow int.
            const auto *p = reinterpret_cast<const uchar *>(d.rgba.constData()) + 4 * (qsizetype(y) * d.width + x);
            const bool drawn = byAlpha ? p[3] != 0 : qRgb(p[0], p[1], p[2]) != background;
            if (drawn) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

TEST_F(PictureExportTest, ACroppedPictureKeepsALineLongerThanTheTextArea)
{
    SKIP_WITHOUT("Pillow");
    // Lines wider than the text area run past its edges, to the frame's
    // edge for the longest: the cropped formats keep what the uncropped ones show.
    const struct {
        // The reference is the extension of the uncropped format's file. Background is the colour
        // that counts as empty, and drawnColumns() ignores it when it goes by alpha.
        const char *format, *uncropped, *extension, *reference;
        bool byAlpha;
        QRgb background;
    } cases[] = {
        {"TIFF", "PNG", ".tif", ".png", true, qRgb(0, 0, 0)},
        {"TIFF-DVD", "BMP-DVD", ".tif", ".bmp", false, qRgb(255, 255, 255)},
    };
    const QString texts[] = {
        QStringLiteral("This line is a good deal longer than the text area, so long that it runs on past both edges"),
        QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
        QStringLiteral("Short"),
    };
    for (const auto &c : cases) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.format) + " " + std::to_string(i));
            const QString name = QStringLiteral("t%1").arg(i);
            // Both exports use the same name and differ only in extension, such as t0.tif and
            // t0.png, so neither overwrites the other. The second case does replace the .tif files
            // of the first, which have been read by then.
            for (const char *format : {c.format, c.uncropped}) {
                Subtitle style;
                // Each export gets new pictures, so nothing drawn for one format can show up in
                // the other. The local mask hides the helper function of that name used in the
                // tests above.
                Picture frame(style.width, style.height), mask(style.width, style.height, Picture::Kind::Grey);
                ASSERT_TRUE(exporter(format).exportTitle(style, texts[i], name, frame, mask, nullptr).isWritten());
            }
            const Decoded cropped = pillow(file(name + QString::fromLatin1(c.extension)));
            const Decoded whole = pillow(file(name + QString::fromLatin1(c.reference)));
            ASSERT_TRUE(cropped.ok && whole.ok) << cropped.error.toStdString() << whole.error.toStdString();
            // The uncropped picture is measured by colour in both cases; only the cropped TIFF is
            // measured by alpha.
            const std::pair<int, int> shown = drawnColumns(whole, false, c.background);
            // Without this check two blank pictures would both give {width, -1} and pass as equal.
            ASSERT_LE(shown.first, shown.second);
            EXPECT_EQ(drawnColumns(cropped, c.byAlpha, c.background), shown);
        }
    }
}
