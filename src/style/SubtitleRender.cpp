#include "style/Subtitle.h"

#include "platform/NilObjectError.h"
#include "style/TitleRender.h"

void Subtitle::render(const QString &text, Picture &picture, Picture &mask,
                      EventReceiver *receiver, const CancelToken *cancel)
{
    try {
        TitleRender(*this, picture, mask, receiver, cancel).run(text);
    } catch (const NilObjectError &) {
        TitleRender::reportFailure(*this, QStringLiteral("Error Subtitle:Render Nil Object Exception"));
        error = true;
    }
}
