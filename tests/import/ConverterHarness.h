#pragma once

#include "import/ImportSession.h"
#include "import/cTitlelistConverter.h"
#include "timecode/TimeCodeOld.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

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

} // namespace ConverterHarness
