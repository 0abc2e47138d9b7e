#pragma once

#include "tools/JobFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

// A scratch folder for jobs: files put in and read back, and night.job
// written from keys ("true"/"false" values become Boolean elements, a value
// that begins with "<" stands as the markup it is).
class JobFolder {
public:
    using Keys = QList<std::pair<QString, QString>>;

    QString path(const QString &name) const { return dir_.filePath(name); }

    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    JobFile job(const Keys &keys) const
    {
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict>\n";
        for (const auto &[key, value] : keys) {
            text += "\t<key>" + key.toUtf8() + "</key>";
            if (value == QLatin1String("true") || value == QLatin1String("false"))
                text += "<" + value.toUtf8() + "/>\n";
            else if (value.startsWith(u'<'))
                text += value.toUtf8() + "\n";
            else
                text += "<string>" + value.toUtf8() + "</string>\n";
        }
        put(QStringLiteral("night.job"), text + "</xmldict>\n");
        return JobFile::open(FileRef(path(QStringLiteral("night.job"))));
    }

private:
    QTemporaryDir dir_;
};
