/*
 * Fills a title style with defaults, looks up the frame geometry of a video standard, copies one
 * style into another and turns settings into text. Both constructors and Corantine go through
 * construct, which creates the position numbers and calls setstandard before it derives the
 * positions from the frame size. The FCP methods later compare the stored standard name, so they
 * follow whatever setstandard was last given or clone copied. Calling setstandard alone changes
 * the frame but leaves positions already computed where they are.
 */
#include "style/Subtitle.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "style/avxNumber.h"
#include "timecode/TimeCode.h"

#include <array>

namespace {

// Height stands before width in each row: {"PAL", 576, 720, 768, true} is a frame 720 pixels wide
// and 576 high, shown 768 wide.
struct VideoStandard {
    const char *name;
    qint32 height;
    qint32 width;
    qint32 widthreal;
    bool interlaced;
};

// In the order of the video-standard menu. widthreal is width times the
// standard's pixel aspect. The DV rows keep the display widths of the
// 486-row rows although they have 480 rows.
constexpr std::array<VideoStandard, 22> videoStandards{{
    {"PAL", 576, 720, 768, true},
    {"PAL 16:9", 576, 720, 1024, true},
    {"PAL DVD", 576, 720, 720, false},
    {"NTSC", 486, 720, 648, true},
    {"NTSC 16:9", 486, 720, 864, true},
    {"NTSC DV", 480, 720, 648, true},
    {"NTSC 16:9 DV", 480, 720, 864, true},
    {"NTSC DVD", 480, 720, 720, false},
    {"VGA", 480, 640, 640, false},
    {"HD 720p", 720, 1280, 1280, false},
    {"HD 720i", 720, 1280, 1280, true},
    {"HD 1080p", 1080, 1920, 1920, false},
    {"HD 1080i", 1080, 1920, 1920, true},
    {"2K", 1080, 2048, 2048, false},
    {"2K 1.85", 1080, 1998, 1998, false},
    {"2K 2.35", 858, 2048, 2048, false},
    {"4K", 2160, 4096, 4096, false},
    {"4K 1.85", 2160, 3996, 3996, false},
    {"4K 2.35", 1716, 4096, 4096, false},
    {"HDV 1080i", 1080, 1440, 1920, true},
    {"iPod", 240, 320, 320, false},
    {"iPod 16:9", 180, 320, 320, false},
}};

// Ignores letter case as the table search in setstandard does, so a standard stored as "pal dvd"
// is recognised by both.
bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (Text::equalsIgnoreCase(name, QLatin1String(candidate)))
            return true;
    }
    return false;
}

// A summary word: the language table's text and a blank, or the fall-back.
QString word(const char *key, const char *fallback)
{
    const std::optional<QString> label = Labels::find(QLatin1String(key));
    // Only a table label gets a blank appended, so each fall-back text must bring its own or the
    // words run together.
    return label ? *label + QLatin1Char(' ') : QLatin1String(fallback);
}

} // namespace

Subtitle::Subtitle() : Subtitle(QStringLiteral("PAL")) {}

Subtitle::Subtitle(const QString &standard)
{
    construct(standard);
}

void Subtitle::Corantine(const QString &standard)
{
    // On a style already in use this puts new number objects into left, right and ver; holders of
    // the former pointers no longer follow this style. Fields that construct does not set, such as
    // spacing and rectalpha, keep their values.
    construct(standard);
}

void Subtitle::construct(const QString &standardName)
{
    left = std::make_shared<avxNumber>();
    right = std::make_shared<avxNumber>();
    ver = std::make_shared<avxNumber>();

    // Must run before the positions below, which are computed from height and width.
    setstandard(standardName);

    font = QStringLiteral("Geneva");
    size = 36;
    bold = false;
    italic = false;
    underline = false;
    textc = Color::rgb(235, 235, 235);
    textalpha = 1.0;
    borderc = Color::rgb(16, 16, 16);
    borderalpha = 0.5;
    borderwidth = 2;
    bordersoft = 0;
    shadowc = Color::rgb(127, 127, 127);
    shadowalpha = 0.0;
    shadowx = 2;
    shadowy = 2;

    // With PAL, 576 * 0.75 gives ver 432, and the width of 720 gives left 72 and right 648. The
    // stored width counts here, not widthreal.
    ver->value = Numbers::toInt32(height * 0.75);
    left->value = Numbers::toInt32(width * 0.1);
    right->value = Numbers::toInt32(width * 0.9);

    halign = 1;
    valign = 1;
    wrapmethod = 2;

    leading = 0.0;
    framerate = QStringLiteral("25");
}

QStringList Subtitle::standardNames()
{
    QStringList names;
    for (const VideoStandard &row : videoStandards)
        names.append(QLatin1String(row.name));
    return names;
}

void Subtitle::setstandard(const QString &name)
{
    // Kept as spelled by the caller, even when no row matches.
    standard = name;
    // A name without a row ends with this width and interlaced, while height and widthreal stay as
    // they were. Antialiasing goes back to 4 for every name, since no row carries it.
    width = 720;
    interlaced = true;
    antialiasing = 4;
    for (const VideoStandard &row : videoStandards) {
        if (Text::equalsIgnoreCase(name, QLatin1String(row.name))) {
            height = row.height;
            width = row.width;
            widthreal = row.widthreal;
            interlaced = row.interlaced;
            return;
        }
    }
}

// Copies field by field, so a new style field has to be added here too.
void Subtitle::clone(const Subtitle &source)
{
    antialiasing = source.antialiasing;
    bold = source.bold;
    borderalpha = source.borderalpha;
    borderc = source.borderc;
    bordersoft = source.bordersoft;
    borderwidth = source.borderwidth;
    font = source.font;
    framerate = source.framerate;
    halign = source.halign;
    height = source.height;
    italic = source.italic;
    leading = source.leading;
    // The numbers are cloned through the pointers instead of sharing them, so each style keeps its
    // own objects. Both styles need non-null left, right and ver, which construct provides.
    left->clone(*source.left);
    rectalpha = source.rectalpha;
    rectc = source.rectc;
    rectform = source.rectform;
    rectsoft = source.rectsoft;
    right->clone(*source.right);
    shadowalpha = source.shadowalpha;
    shadowc = source.shadowc;
    shadowsoft = source.shadowsoft;
    shadowx = source.shadowx;
    shadowy = source.shadowy;
    size = source.size;
    spacing = source.spacing;
    standard = source.standard;
    textalpha = source.textalpha;
    textc = source.textc;
    textsoft = source.textsoft;
    underline = source.underline;
    valign = source.valign;
    ver->clone(*source.ver);
    wrapmethod = source.wrapmethod;
    width = source.width;
    widthreal = source.widthreal;
    interlaced = source.interlaced;
}

// With the defaults and no table labels this yields "Geneva 36 color (235,235,235) center
// smartwrap ", closing blank included, because each part ends in its own separator.
QString Subtitle::stylestring() const
{
    QString text = font + QLatin1Char(' ') + QString::number(size) + QLatin1Char(' ');
    if (bold)
        text += word("bold", "bold ");
    if (italic)
        text += word("italic", "italic ");
    if (underline)
        text += word("underline", "underline ");
    text += word("color", "color ") + color2RGBString(textc);
    switch (halign) {
    case 0: text += word("left", "left "); break;
    case 1: text += word("center", "center "); break;
    case 2: text += word("right", "right "); break;
    case 3: text += word("centerleft", "centerleft "); break;
    default: break;
    }
    switch (wrapmethod) {
    case 0: text += word("nowrap", "no wrap "); break;
    case 1: text += word("simplewrap", "simple wrap "); break;
    case 2: text += word("smartwrap", "smartwrap "); break;
    default: break;
    }
    return text;
}

TimeCode Subtitle::GetTimeCode() const
{
    // An unknown name leaves the default 25 frames a second.
    return TimeCode::atRate(framerate);
}

bool Subtitle::FCPanamorphic() const
{
    // Needed beside FCPpixelaspectratio, which gives "PAL" and "PAL 16:9" the same text although
    // they are shown 768 and 1024 wide.
    return isOneOf(standard, {"PAL 16:9", "NTSC 16:9", "NTSC 16:9 DV"});
}

QString Subtitle::FCPpixelaspectratio() const
{
    if (isOneOf(standard, {"PAL", "PAL 16:9", "PAL DVD"}))
        return QStringLiteral("PAL-CCIR-601");
    if (isOneOf(standard, {"NTSC", "NTSC 16:9", "NTSC DV", "NTSC 16:9 DV", "NTSC DVD"}))
        return QStringLiteral("NTSC-CCIR-601");
    if (isOneOf(standard, {"HDV 1080i"}))
        return QStringLiteral("HD-(1440x1080)");
    // Names outside the lists above, unknown ones included, end here.
    return QStringLiteral("square");
}

QString Subtitle::AlignString() const
{
    switch (halign) {
    case 0: return QStringLiteral("left");
    case 1:
    // Value 3 is reported as plain center, whereas stylestring has a separate word for it.
    case 3: return QStringLiteral("center");
    case 2: return QStringLiteral("right");
    default: return QString();
    }
}

QString Subtitle::color2RGBString(const Color &colour)
{
    return QStringLiteral("(%1,%2,%3) ").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

Color Subtitle::string2RGBColor(const QString &text)
{
    // Reads the form color2RGBString writes: "(16,16,16) " loses its brackets and splits into
    // "16", "16" and "16 ". Fewer than three fields give a default Color; fields after the third
    // are ignored.
    QString rest = text;
    rest.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList parts = Text::fields(rest, QStringLiteral(","));
    if (parts.size() < 3)
        return Color();
    return Color::rgb(Text::leadingInt(parts[0]), Text::leadingInt(parts[1]),
                      Text::leadingInt(parts[2]));
}
