#include "import/ConverterText.h"

#include "titles/TitleListText.h"

#include <algorithm>

namespace ConverterText {

QString withoutControls(const QString &text)
{
    return TitleListText::filterKeepingLines(text, [](const QString &lines) {
        // The control characters are U+0000 to U+001F and U+007F to U+009F;
        // a range check is much cheaper than the character's category.
        const auto dropped = [](QChar c) { return TitleListText::isDroppedControl(c.unicode()); };
        if (std::none_of(lines.begin(), lines.end(), dropped))
            return lines;
        QString kept;
        kept.reserve(lines.size());
        for (const QChar c : lines) {
            if (!dropped(c))
                kept += c;
        }
        return kept;
    });
}

} // namespace ConverterText
