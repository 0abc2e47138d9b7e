#include "export/UncodedCharacters.h"

#include "titles/OneTitle.h"

namespace {

QString counted(qint64 count, const char *one, const char *many)
{
    return QString::number(count) + u' ' + QLatin1String(count == 1 ? one : many);
}

} // namespace

void UncodedCharacters::add(char32_t character)
{
    characters_.insert(character);
    ++count_;
}

void UncodedCharacters::add(const QList<char32_t> &characters)
{
    for (const char32_t c : characters)
        add(c);
}

void UncodedCharacters::clear()
{
    characters_.clear();
    count_ = 0;
}

bool UncodedCharacters::isIn(const QString &text) const
{
    if (characters_.isEmpty())
        return false;
    for (const char32_t c : text.toUcs4())
        if (characters_.contains(c))
            return true;
    return false;
}

QString UncodedCharacters::summary(const QList<std::shared_ptr<OneTitle>> &titles) const
{
    if (isEmpty())
        return {};
    qint32 holding = 0;
    qint32 first = 0;
    for (qint32 index = 0; index < qint32(titles.size()); ++index) {
        if (!isIn(titles[index]->GetTextWithStyle()))
            continue;
        if (++holding == 1)
            first = index + 1;
    }
    QString text = counted(count_, "character", "characters");
    if (holding > 0) {
        text += QStringLiteral(" in ") + counted(holding, "title", "titles");
        text += holding == 1 ? QStringLiteral(" (title ") : QStringLiteral(" (the first is title ");
        text += QString::number(first) + u')';
    }
    return text;
}
