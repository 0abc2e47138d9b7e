// Build tool: reads the language file (resources/langxml.txt) and writes a
// C++ source holding its records as CompiledLanguageTable.h declares them,
// so that the program's start reads no text to parse. It reads the plain
// form of the file as LocalizationDictClass::LoadPlain does
// (PlainLanguageFile) and keeps what that reading keeps: per record the
// last text of each field, names compared ignoring case. Any other form
// fails the build, naming the file, the line and the problem.
//
// Usage: corantine_language_table_compiler LANGFILE OUTPUT
#include "support/PlainLanguageFile.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

struct Record {
    QString key;
    QHash<QString, QString> texts; // by folded field name
};

struct Table {
    QStringList languages; // folded names, in the order first met; "key" is none
    QList<Record> records;
};

[[noreturn]] void fail(const QString &file, qint64 line, const QString &problem)
{
    std::fprintf(stderr, "%s:%lld: %s\n", qPrintable(file), static_cast<long long>(line), qPrintable(problem));
    std::exit(1);
}

Table read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, 0, QStringLiteral("cannot be read: ") + file.errorString());
    Table table;
    Record record;
    const PlainLanguageFile::Visitor visitor{
        [&] { record = Record(); },
        [&](QStringView name, const QString &text) {
            const QString field = name.toString().toCaseFolded();
            if (field == u"key") {
                record.key = text;
                return;
            }
            record.texts.insert(field, text);
            if (!table.languages.contains(field))
                table.languages.append(field);
        },
        [&] {
            if (!record.key.isEmpty())
                table.records.append(record);
        },
    };
    PlainLanguageFile::Stop stop;
    if (!PlainLanguageFile::read(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE lang>")
                                     + QString::fromUtf8(file.readAll()),
                                 visitor, &stop))
        fail(path, stop.line, stop.reason);
    return table;
}

// A UTF-16 literal of the text, with its length in code units.
QByteArray literal(const QString &text)
{
    QByteArray out = "{u\"";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\\' || c == u'"') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else if (c < 0x80) {
            out += QByteArray::number(c, 8).rightJustified(3, '0').prepend('\\');
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t full = QChar::surrogateToUcs4(c, text.at(i + 1).unicode());
            out += "\\U" + QByteArray::number(full, 16).rightJustified(8, '0');
            ++i;
        } else {
            out += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
        }
    }
    return out + "\", " + QByteArray::number(text.size()) + "}";
}

QByteArray source(const Table &table)
{
    QByteArray out = "// Made by corantine_language_table_compiler from the language file; not edited by hand.\n"
                     "#include \"support/CompiledLanguageTable.h\"\n\n"
                     "namespace CompiledLanguageTable {\n\n";
    out += "const int languageCount = " + QByteArray::number(table.languages.size()) + ";\n";
    out += "const String languages[] = {\n";
    for (const QString &language : table.languages)
        out += "    " + literal(language) + ",\n";
    out += "    {u\"\", 0}};\n\n";
    out += "const int recordCount = " + QByteArray::number(table.records.size()) + ";\n";
    out += "const String fields[] = {\n";
    for (const Record &record : table.records) {
        out += "    " + literal(record.key) + ",\n";
        for (const QString &language : table.languages) {
            const auto text = record.texts.constFind(language);
            out += "        " + (text == record.texts.cend() ? QByteArray("{nullptr, 0}") : literal(*text)) + ",\n";
        }
    }
    out += "    {u\"\", 0}};\n\n} // namespace CompiledLanguageTable\n";
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: corantine_language_table_compiler LANGFILE OUTPUT\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QByteArray table = source(read(QString::fromLocal8Bit(argv[1])));
    QSaveFile out(output);
    // A write cut short (a full disk) comes back short, not failed.
    if (!out.open(QIODevice::WriteOnly) || out.write(table) != table.size() || !out.commit())
        fail(output, 0, QStringLiteral("cannot be written: ") + out.errorString());
    return 0;
}
