/*
 * Forwards each call to the Main window it holds by reference and keeps no other state, so the
 * window must outlive it. The style is returned as a shared pointer, while the editor and its text
 * control are references into the window's own title list.
 */
#include "document/MainTitleListDocument.h"

#include "document/Main.h"
#include "titles/EditTitle.h"

std::shared_ptr<Subtitle> MainTitleListDocument::documentStyle() const
{
    return window_.style;
}

TitleListEditor &MainTitleListDocument::titleList()
{
    return *window_.Titlelist();
}

TitleTextControl &MainTitleListDocument::titleTextControl()
{
    return window_.Titlelist()->textControl();
}

void MainTitleListDocument::find(const QString &text, qint32 start, qint32 last, bool casesensitive)
{
    window_.find(text, start, last, casesensitive);
}

void MainTitleListDocument::Replace(const QString &find, qint32 start, qint32 last, bool casesensitive,
                                    const QString &replacement, bool all)
{
    window_.Replace(find, start, last, casesensitive, replacement, all);
}

bool MainTitleListDocument::ReplaceLastHit(const QString &replacement)
{
    return window_.ReplaceLastHit(replacement);
}
