#pragma once

#include "platform/Labels.h"
#include "support/LabelTable.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// While it lives, the program speaks language as the shipped language table
// (resources/langxml.txt) words it; then it speaks without a table again.
class ShippedLanguage {
public:
    explicit ShippedLanguage(const QString &language)
    {
        QFile resource(QStringLiteral(CORANTINE_RESOURCES "/langxml.txt"));
        EXPECT_TRUE(resource.open(QIODevice::ReadOnly)) << resource.fileName().toStdString();
        LabelTable::install(LabelTable::load(QString::fromUtf8(resource.readAll()), language));
    }
    ~ShippedLanguage() { Labels::setLookup({}); }
    ShippedLanguage(const ShippedLanguage &) = delete;
    ShippedLanguage &operator=(const ShippedLanguage &) = delete;
};
