#pragma once

#include <QString>

#include <stdexcept>

// A file the chosen format cannot read at all. The import session reports
// it with the file's name and the format, as a failed conversion.
class ConversionRefused : public std::runtime_error {
public:
    explicit ConversionRefused(const QString &why) : std::runtime_error(why.toStdString()) {}
};
