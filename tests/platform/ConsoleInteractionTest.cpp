#include "platform/ConsoleInteraction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What a console interaction printed for one message.
std::string printed(const QString &message)
{
    std::FILE *stream = std::tmpfile();
    EXPECT_NE(stream, nullptr);
    if (!stream)
        return {};
    ConsoleInteraction console(QStringLiteral("corantine: job: "), stream);
    console.message(message);
    std::rewind(stream);
    std::string out;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream))
        out += char(c);
    std::fclose(stream);
    return out;
}

} // namespace

// Each line of a message after the prefix; the control characters a quoted
// file line brings are escapes, so a NUL does not cut the rest of the line.
TEST(ConsoleInteraction, EachLineAfterThePrefixWithControlsEscaped)
{
    const struct {
        QString message;
        std::string printed;
    } cases[] = {
        {QStringLiteral("one\rtwo\n\nthree"), "corantine: job: one\ncorantine: job: two\ncorantine: job: three\n"},
        {QStringLiteral("Its time \u201c") + QChar(0) + QStringLiteral("\u201d cannot be read."),
         "corantine: job: Its time \xE2\x80\x9C\\x00\xE2\x80\x9D cannot be read.\n"},
        {QStringLiteral("\x1B[2Jcleared\ta"), "corantine: job: \\x1B[2Jcleared\\ta\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printed(c.message), c.printed) << c.message.toStdString();
}
