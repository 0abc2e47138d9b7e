#pragma once

#include "TestEnvironment.h"

#include "import/ConversionRefused.h"
#include "import/ImportSession.h"
#include "import/cTitlelistConverter.h"
#include "platform/CancelToken.h"
#include "platform/Progress.h"
#include "timecode/TimeCodeOld.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// Runs converters as the import session does, for converter tests.
namespace ConverterHarness {

// The settings the session hands a converter, at a frame-rate text.
struct Settings {
    explicit Settings(const QString &rate = QStringLiteral("25"))
        : framerate(rate.toDouble()), tc(framerate) {}
    double framerate;
    TimeCodeOld tc;
    QString documentname = QStringLiteral("film.txt");

    void apply(cTitlelistConverter &converter)
    {
        converter.documentname = documentname;
        converter.framerate = framerate;
        converter.tc = &tc;
        converter.clipnames = true;
        converter.userencoding = TextEncoding::utf8();
        converter.charactercount = 72;
    }
};

// Converts text (any line ends) and returns the title-list text.
inline QString convert(cTitlelistConverter &converter, const QString &text, Settings &settings,
                       const QString &italic = QString())
{
    settings.apply(converter);
    converter.Convert(ImportContent::fromText(text), italic);
    return converter.titlelist.dump(true);
}

// What the converter says when it refuses text; "" when it reads it.
inline QString refusalOf(cTitlelistConverter &converter, const QString &text, Settings &settings)
{
    try {
        convert(converter, text, settings);
    } catch (const ConversionRefused &refusal) {
        return QString::fromUtf8(refusal.what());
    }
    return {};
}

// Converts a binary file's bytes and returns the title-list text.
inline QString convertBytes(cTitlelistConverter &converter, const QByteArray &bytes, Settings &settings)
{
    settings.apply(converter);
    converter.Convert(ImportContent::fromBytes(bytes), QString());
    return converter.titlelist.dump(true);
}

// A row of a converter's case table: the text (CR line ends) and the
// title-list text it gives at 25 frames a second.
struct DumpCase {
    const char *why;
    QString text;
    QString dump;
};

// Runs every row through a fresh converter of the class; each run ends with
// its edit list.
template <class Converter>
void expectDumps(const std::vector<DumpCase> &cases)
{
    for (const DumpCase &c : cases) {
        Converter converter;
        Settings settings;
        EXPECT_EQ(convert(converter, c.text, settings), c.dump) << c.why;
        EXPECT_EQ(converter.edls.size(), 1) << c.why;
    }
}

// A row of a time conversion table: a frame-rate text, a foreign time and
// the timecode text it gives (null: none, a time past the day).
struct TimeCase {
    const char *rate;
    const char *time;
    const char *timecode;
};

// Runs every row through a fresh converter's ConvertTC.
template <class Converter>
void expectConvertTC(const std::vector<TimeCase> &cases)
{
    for (const TimeCase &c : cases) {
        Converter converter;
        Settings settings{QString::fromLatin1(c.rate)};
        settings.apply(converter);
        const std::optional<QString> read = converter.ConvertTC(QString::fromUtf8(c.time));
        const std::optional<QString> due =
            c.timecode ? std::optional<QString>(QString::fromLatin1(c.timecode)) : std::nullopt;
        EXPECT_EQ(read, due) << c.rate << " " << c.time;
    }
}

// Converts text as the session does while the user cancels with progress
// report `at` (from 1; 0: never): the run stops at that record, keeping what
// it read. Returns the progress values the run reported.
inline QList<int> convertCancellingAt(cTitlelistConverter &converter, const ImportContent &content, int at)
{
    class Watch : public Progress {
    public:
        explicit Watch(int at) : at_(at) {}
        void report(int value, int, const QString &) override
        {
            values << value;
            if (values.size() == at_)
                token.cancel();
        }
        QList<int> values;
        CancelToken token;

    private:
        int at_;
    };
    Settings settings;
    settings.apply(converter);
    Watch watch(at);
    converter.myprogress = &watch;
    converter.cancel = &watch.token;
    converter.Convert(content, QString());
    converter.myprogress = nullptr;
    converter.cancel = nullptr;
    converter.tc = nullptr;
    return watch.values;
}

// What one run of a new Converter made of text at a frame-rate text.
struct Outcome {
    QString dump;         // the title-list text
    QStringList messages; // what the run asks to tell the user
};

template <class Converter>
Outcome read(const QString &text, const char *rate = "25", const QString &italic = QString())
{
    Converter converter;
    Settings settings{QString::fromLatin1(rate)};
    const QString dump = convert(converter, text, settings, italic);
    return {dump, converter.messages};
}

inline QList<int> convertCancellingAt(cTitlelistConverter &converter, const QString &text, int at)
{
    return convertCancellingAt(converter, ImportContent::fromText(text), at);
}

// Imports a fixture of tests/fixtures/import/binary in a format at 25
// frames a second, as the converter window does.
inline ImportStatus importBinaryFixture(ImportSession &session, const QString &format, const char *name)
{
    session.setFormat(format);
    session.setEncoding(QStringLiteral("UTF-8"));
    session.setFrameRate(QStringLiteral("25"));
    return session.importFile(FileRef(TestEnvironment::fixture(QStringLiteral("import/binary/") + QLatin1String(name))));
}

// A file of its own for each test, with the given bytes.
class TempFile {
public:
    TempFile(const QString &name, const QByteArray &bytes)
    {
        path_ = dir_.filePath(name);
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    FileRef ref() const { return FileRef(path_); }

private:
    QTemporaryDir dir_;
    QString path_;
};

// Imports bytes as a file of that name in a format and an encoding, as the
// converter window does; the session's frame rate stays as it is.
inline ImportStatus importBytes(ImportSession &session, const QString &format, const QString &encoding,
                                const QString &name, const QByteArray &bytes)
{
    EXPECT_TRUE(session.setFormat(format)) << format.toStdString();
    EXPECT_TRUE(session.setEncoding(encoding)) << encoding.toStdString();
    const TempFile file(name, bytes);
    return session.importFile(file.ref());
}

// What a file of these bytes gives as the converter window imports it, in
// UTF-8 at a frame rate: its list and what the import told.
inline Outcome imported(const char *format, const QByteArray &bytes, const char *rate = "25")
{
    ImportSession session;
    EXPECT_TRUE(session.setFrameRate(QString::fromLatin1(rate))) << rate;
    const ImportStatus status = importBytes(session, QString::fromUtf8(format), QStringLiteral("UTF-8"),
                                            QStringLiteral("film.txt"), bytes);
    EXPECT_EQ(status.outcome, ImportOutcome::Converted) << format;
    return {session.titlelist(), status.messages};
}

} // namespace ConverterHarness
