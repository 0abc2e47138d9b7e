/*
 * Renders a title through TitleRender's static render, passing this style, default switches and
 * the caller's two pictures.
 */
#include "style/Subtitle.h"

#include "style/RenderedBlock.h"
#include "style/TitleRender.h"

RenderedBlock Subtitle::render(const QString &text, Picture &picture, Picture &mask,
                               EventReceiver *receiver, const CancelToken *cancel) const
{
    return TitleRender::render(*this, {}, text, picture, mask, receiver, cancel);
}
