#pragma once

#include <QString>
#include <QStringList>

// The lines both QuickTime SMIL presentations start with and play their
// movie by, as their readers expect them.
namespace SmilLines {

// From the XML declaration to "<layout>", titled content.
inline QStringList head(const QString &content)
{
    return {
        "<?xml version=\"1.0\"?>",
        "<?quicktime type=\"application/smil\"?>",
        "<smil xmlns:qt=\"http://www.apple.com/quicktime/resources/smilextensions\" qt:autoplay=\"false\" "
        "qt:time-slider=\"true\">",
        "<head>",
        "<meta name=\"title\" content=\"" + content + "\"/>",
        "<layout>",
    };
}

// From "</layout>" to the video element playing src.
inline QStringList video(const QString &src)
{
    return {"</layout>", "</head>", "<body>", "<par>", "<!-- VIDEO -->",
            "<video src=\"" + src + "\" region=\"videoregion\"/>"};
}

} // namespace SmilLines
