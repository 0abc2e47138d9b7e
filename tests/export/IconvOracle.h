#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// glibc's iconv program as the independent encoder of exported text.
namespace IconvOracle {

// What iconv makes of UTF-8 text in the named encoding.
inline QByteArray bytes(const QString &text, const char *encoding)
{
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                          QString::fromLatin1(encoding)});
    iconv.write(text.toUtf8());
    iconv.closeWriteChannel();
    iconv.waitForFinished(10000);
    return iconv.readAllStandardOutput();
}

} // namespace IconvOracle
