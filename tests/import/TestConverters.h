#pragma once

#include "import/cTitlelistConverter.h"
#include "platform/NilObjectError.h"
#include "platform/OutOfBoundsError.h"

#include <QByteArray>
#include <QString>

// Converters the import tests share.
namespace TestConverters {

// Rows of no registered format, for converters made by hand.
inline constexpr ImportFormat linesRow{.label = "Lines"};
inline constexpr ImportFormat binaryLinesRow{.label = "Lines", .binary = true};

// One title per line; a line "nil" or "bounds" fails there. Keeps what it
// was given; the protected helpers are open for tests.
class LineConverter : public cTitlelistConverter {
public:
    explicit LineConverter(const ImportFormat &format = linesRow) : cTitlelistConverter(format) {}
    QString received;
    QByteArray receivedBytes;
    using cTitlelistConverter::MakeItalic;
    using cTitlelistConverter::ProgressStep;

protected:
    void DoConvert(const QString &text) override
    {
        received = text;
        for (const QString &line : text.split(QLatin1Char('\r'))) {
            if (line == QStringLiteral("nil"))
                throw NilObjectError();
            if (line == QStringLiteral("bounds"))
                throw OutOfBoundsError("index 9 out of range");
            cTitle title;
            title.lines << line;
            titlelist.titles << title;
        }
        CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
    }
    void DoConvertBinary(const QByteArray &bytes) override { receivedBytes = bytes; }
};

} // namespace TestConverters
