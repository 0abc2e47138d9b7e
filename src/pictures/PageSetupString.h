#pragma once

#include <QPageLayout>
#include <QString>

// The page setup as the document and the preferences keep it: paper size,
// orientation and margins in points, as text such as
// "size=595.276x841.89;orientation=portrait;margins=0,0,0,0".
class PageSetupString {
public:
    static QString text(const QPageLayout &layout);
    // The layout a page-setup text describes; an invalid layout, which
    // leaves the printer its own paper and margins, for an empty text and
    // for one that is not of this form (the text may come from an older
    // document or another platform).
    static QPageLayout layout(const QString &text);
};
