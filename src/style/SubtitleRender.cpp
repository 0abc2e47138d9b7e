#include "style/Subtitle.h"

#include "platform/NilObjectError.h"
#include "style/RenderedBlock.h"
#include "style/TitleRender.h"

RenderedBlock Subtitle::render(const QString &text, Picture &picture, Picture &mask,
                               EventReceiver *receiver, const CancelToken *cancel) const
{
    RenderedBlock found;
    try {
        TitleRender(*this, picture, mask, receiver, cancel, found).run(text);
    } catch (const NilObjectError &) {
        found.fail(QStringLiteral("Error Subtitle:Render Nil Object Exception"));
        found.brokeOff = true;
    }
    return found;
}
