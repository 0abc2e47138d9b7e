// Output text encodings and line endings of TitleExporterQV: the options
// "textencoding" and "lineending", the name lists the export window offers,
// the ASCII simplification and the final conversion of a text file.
#include "export/TitleExporterQV.h"

#include "export/ExportError.h"
#include "platform/Files.h"
#include "platform/Labels.h"
#include "platform/Text.h"
#include "rtf/RTFtext.h"
#include "rtf/RtfWriter.h"
#include "support/DictionaryExtensions.h"

#include <algorithm>
#include <iterator>

namespace {

const QString unicodeRtf = QStringLiteral("Unicode RTF");

// The default list, in menu order. Each name is also a name of the platform
// encoding it stands for ("Unicode RTF" is UTF-8 there).
const QStringList &defaultEncodings()
{
    static const QStringList names = {
        QStringLiteral("DOS Chinese Simplified"), QStringLiteral("DOS Chinese Traditional"),
        QStringLiteral("DOS Latin1"),             QStringLiteral("ISO Latin1"),
        QStringLiteral("Mac Chinese Simplified"), QStringLiteral("Mac Chinese Traditional"),
        QStringLiteral("MacRoman"),               QStringLiteral("UTF-8"),
        QStringLiteral("UTF-16"),                 unicodeRtf,
        QStringLiteral("Windows Latin1"),
    };
    return names;
}

struct Simplification {
    char16_t from;
    const char *to;
};

const Simplification simplifications[] = {
    {u'\u2026', "..."}, {u'\u2013', "-"},  {u'\u2014', "-"},  {u'\u201C', "\""},
    {u'\u201D', "\""},  {u'\u00AB', "\""}, {u'\u00BB', "\""}, {u'\u201E', "\""},
    {u'\u201A', "'"},   {u'\u201B', "'"},  {u'\u201F', "\""}, {u'\u00B4', "'"},
    {u'\u2032', "'"},   {u'\u2033', "\""}, {u'\u2018', "'"},  {u'\u2019', "'"},
};

// The RTF document of text, written in memory.
QByteArray rtfDocument(const QString &text)
{
    RTFtext source;
    source.text = text;
    RtfWriter writer;
    writer.memoryonly = true;
    source.Export(writer);
    return writer.Dump().toLatin1(); // the document is 7-bit ASCII
}

// What a file of the encoding begins with: UTF-16 a byte order mark, so
// that every reader knows the order its units are written in.
QByteArray fileStart(const TextEncoding &encoding)
{
    return encoding.isUtf16() ? encoding.encode(QString(), TextEncoding::Bom::Write) : QByteArray();
}

} // namespace

QString TitleExporterQV::GetLineEnding() const
{
    QString name;
    if (!DictionaryExtensions::GetString(dict, QStringLiteral("lineending"), name))
        return {};
    if (Text::equalsIgnoreCase(name, QStringLiteral("Macintosh")))
        return QStringLiteral("\r");
    if (Text::equalsIgnoreCase(name, QStringLiteral("Windows")))
        return QStringLiteral("\r\n");
    if (Text::equalsIgnoreCase(name, QStringLiteral("Unix")))
        return QStringLiteral("\n");
    return {};
}

TextEncoding TitleExporterQV::GetTextEncoding() const
{
    const QString name = GetTextEncodingName();
    return name.isEmpty() ? TextEncoding() : TextEncoding::named(name);
}

QString TitleExporterQV::GetTextEncodingName() const
{
    QString name;
    if (!DictionaryExtensions::GetString(dict, QStringLiteral("textencoding"), name))
        return {};
    for (const QString &known : defaultEncodings()) {
        if (Text::equalsIgnoreCase(name, known))
            return known;
    }
    return {};
}

QStringList TitleExporterQV::GetTextEncodingList() const
{
    if (format_ && format_->encoding)
        return {QString::fromLatin1(format_->encoding)};
    const QString own = GetTextEncodingListEvent();
    return own.isEmpty() ? defaultEncodings() : own.split(u';');
}

QStringList TitleExporterQV::GetLineEncodingList()
{
    return {QStringLiteral("Macintosh"), QStringLiteral("Unix"), QStringLiteral("Windows")};
}

QStringList TitleExporterQV::GetFrameRateList()
{
    return {QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("29.97 DF"),
            QStringLiteral("29.97 NDF"), QStringLiteral("30")};
}

QString TitleExporterQV::SimplifyText(const QString &text)
{
    const auto simplificationOf = [](QChar c) {
        return c.unicode() < 0x80 ? std::end(simplifications)
                                  : std::find_if(std::begin(simplifications), std::end(simplifications),
                                                 [c](const Simplification &s) { return s.from == c.unicode(); });
    };
    // Most texts have nothing to simplify: they are shared, not copied.
    if (std::all_of(text.begin(), text.end(), [&](QChar c) { return simplificationOf(c) == std::end(simplifications); }))
        return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const auto simple = simplificationOf(c);
        if (simple == std::end(simplifications))
            result += c;
        else
            result += QLatin1String(simple->to);
    }
    return result;
}

bool TitleExporterQV::IsUnicodeRtf() const
{
    QString name;
    return DictionaryExtensions::GetString(dict, QStringLiteral("textencoding"), name)
        && Text::equalsIgnoreCase(name, unicodeRtf);
}

void TitleExporterQV::Encode(const TextEncoding &encoding, const QString &text, QByteArray &bytes) const
{
    if (encoding.isNull()) {
        TextOutput::appendUtf8(bytes, text);
        return;
    }
    QList<char32_t> unencodable;
    int failure = 0;
    const QByteArray encoded = encoding.encode(text, TextEncoding::Bom::None, &unencodable, &failure);
    // Without its converter the file would be all "?": no file at all.
    if (failure != 0)
        throw ExportError(Labels::text("exportencoderfailed", "the text encoding \"^1\" could not be opened: ^2",
                                       {encoding.name(), Files::systemReason(failure)}));
    bytes += encoded;
    uncoded_.add(unencodable);
}

QByteArray TitleExporterQV::ConvertText(const QString &text) const
{
    if (IsUnicodeRtf())
        return rtfDocument(text);
    const TextEncoding encoding = GetTextEncoding();
    // A long text is encoded a piece at a time, each cut after a line end,
    // so that the encoder's working copies of it stay small. The encodings
    // keep no state from one character to the next line.
    constexpr qsizetype piece = 1 << 16;
    QByteArray bytes = fileStart(encoding);
    if (encoding.isNull() || text.size() <= piece) {
        Encode(encoding, text, bytes);
        return bytes;
    }
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = text.size();
        for (qsizetype at = from + piece; at + 1 < to; ++at) {
            if (text[at] == u'\r' || text[at] == u'\n') {
                to = at + 1;
                break;
            }
        }
        Encode(encoding, text.mid(from, to - from), bytes);
        from = to;
    }
    return bytes;
}

TextOutput TitleExporterQV::TextFile(const QString &lineEnd) const
{
    TextOutput file = IsUnicodeRtf()
        ? TextOutput(lineEnd, [](const QString &text, QByteArray &bytes) { bytes = rtfDocument(text); },
                     TextOutput::Pieces::Whole)
        : TextOutput(
              lineEnd, [this, encoding = GetTextEncoding()](const QString &text, QByteArray &bytes) {
                  Encode(encoding, text, bytes);
              },
              TextOutput::Pieces::Lines, fileStart(GetTextEncoding()));
    file.streamTo(stream);
    return file;
}

TextOutput TitleExporterQV::Utf8File(const QString &lineEnd) const
{
    TextOutput file = TextOutput::utf8(lineEnd);
    file.streamTo(stream);
    return file;
}

QByteArray TitleExporterQV::WriteLines(const QStringList &lines) const
{
    return ConvertText(lines.join(GetLineEnding()));
}

QStringList TitleExporterQV::SplitLines(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(u'\r');
}
