#include "ExportFixture.h"

#include "export/ExportRegistry.h"
#include "export/ExportSession.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne\rline two\r\r"
                                    "/tc 00:00:03:00 00:00:04:00\r<i>Two</i>");
const char *const endings[][2] = {{"Macintosh", "\r"}, {"Unix", "\n"}, {"Windows", "\r\n"}};

// Formats that cannot run without a movie or an export folder.
const QSet<QString> needMovieOrFolder = {
    "Final Cut Pro XML", "QuickTime SMIL", "QuickTime SMIL Text (under)", "QuickTime SMIL Text (over)",
};

QByteArray exported(const QString &label, const char *ending)
{
    ExportFixture::Options options;
    if (ending)
        options.append({QStringLiteral("lineending"), QString::fromLatin1(ending)});
    return ExportFixture::exportBytes(label, ExportFixture::document(list), options, ExportFixture::application());
}

// The line ends of the bytes in order, each as "r", "n" or "rn".
QByteArrayList lineEndsOf(const QByteArray &bytes)
{
    QByteArrayList ends;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ends << "rn";
            ++i;
        } else if (bytes[i] == '\r') {
            ends << "r";
        } else if (bytes[i] == '\n') {
            ends << "n";
        }
    }
    return ends;
}

// The bytes with every `ending` taken out still hold a CR or an LF.
bool holdsOtherLineEnds(QByteArray bytes, const char *ending)
{
    bytes.replace(ending, "");
    return bytes.contains('\r') || bytes.contains('\n');
}

} // namespace

// A text format that takes the chosen line ending ends every line of its
// file with it; one whose own rules fix its line ends writes them whatever
// is chosen, and says so.
TEST(LineEndings, TheChosenLineEndHoldsForTheWholeFileOrTheFormatFixesIt)
{
    for (const QString &label : ExportRegistry::rowLabels()) {
        ExportSession session;
        session.SetFormat(label);
        if (session.exporter()->IsBinary() || needMovieOrFolder.contains(label))
            continue;
        const QByteArray plain = exported(label, nullptr);
        for (const auto &[name, ending] : endings) {
            const QByteArray bytes = exported(label, name);
            if (session.fixesLineEnds())
                EXPECT_EQ(lineEndsOf(bytes), lineEndsOf(plain)) << label.toStdString() << " with " << name;
            else
                EXPECT_FALSE(holdsOtherLineEnds(bytes, ending)) << label.toStdString() << " with " << name;
        }
    }
}

// The formats whose rules fix their line ends, each with its own: BDN ends
// its lines with CR, and the lines of each event with CR LF.
TEST(LineEndings, FormatsThatFixTheirLineEnds)
{
    const struct {
        const char *label;
        const char *ending; // what every line end is; nullptr: both CR and CR LF
    } cases[] = {
        {"Timed Text", "\r"},
        {"Quicktime Text", "\r"},
        {"SAMI", "\r\n"},
        {"Substation Alpha", "\r\n"},
        {"Adobe Encore Text", "\r\n"},
        {"Adobe Encore Image", "\r\n"},
        {"Avid DS", "\r\n"},
        {"EDL CMX3600", "\r\n"},
        {"EDL Premiere", "\r\n"},
        {"FAB", "\r\n"},
        {"SoftNI SUB", "\r\n"},
        {"Sonic Scenarist", "\r\n"},
        {"DLP Cinema", "\n"},
        {"Digital Cinema Distribution Master Subtitle", "\n"},
        {"Blue Ray BDN", nullptr},
    };
    for (const auto &c : cases) {
        ExportSession session;
        session.SetFormat(QString::fromLatin1(c.label));
        EXPECT_TRUE(session.fixesLineEnds()) << c.label;
        for (const auto &[name, chosen] : endings) {
            const QByteArray bytes = exported(QString::fromLatin1(c.label), name);
            if (c.ending) {
                EXPECT_FALSE(holdsOtherLineEnds(bytes, c.ending)) << c.label << " with " << name;
            } else {
                EXPECT_TRUE(bytes.contains("\r\n")) << c.label << " with " << name;
                EXPECT_FALSE(holdsOtherLineEnds(QByteArray(bytes).replace("\r\n", ""), "\r")) << c.label << " with " << name;
            }
        }
    }
    for (const char *label : {"Subrip", "Text", "EBU (stl binary)"}) {
        ExportSession session;
        session.SetFormat(QString::fromLatin1(label));
        EXPECT_FALSE(session.fixesLineEnds()) << label;
    }
}
