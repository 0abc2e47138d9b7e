// The style's two stored forms: the 320-byte big-endian block and the
// dictionary of 36 settings.
#include "style/Subtitle.h"

#include "platform/InputLimits.h"
#include "platform/Interaction.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Xml.h"
#include "style/avxNumber.h"
#include "support/ByteReader.h"
#include "support/Constants.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"

#include <cmath>

namespace {

constexpr int version2Length = 320;
constexpr int version1Length = 300;

// Rooms of the two length-prefixed strings: up to the next field.
constexpr int standardOffset = 16;
constexpr int standardChars = 32;
// The length byte takes offset 16 and the text bytes 17 to 63, which makes 47. The font likewise
// has 127 bytes, so both lengths fit in one byte.
constexpr int standardRoom = 64 - standardOffset - 1;
constexpr int fontOffset = 64;
constexpr int fontChars = 96;
constexpr int fontRoom = 192 - fontOffset - 1;

// Integer fields keep their low 16 bits.
void put16(QByteArray &block, int offset, qint32 value)
{
    // The cast wraps larger values: 70000 is stored as 4464.
    ByteOrder::put16(block.data() + offset, quint16(value));
}

// Reads the field as signed, so a negative offset such as -5 survives the round trip, while a
// stored 40000 would come back as -25536.
qint32 get16(const QByteArray &block, int offset)
{
    return ByteReader(block, offset).i16be();
}

void putByte(QByteArray &block, int offset, qint32 value)
{
    block[offset] = char(value & 0xFF);
}

qint32 getByte(const QByteArray &block, int offset)
{
    // Without the unsigned cast, a byte such as 200 would come back negative where char is signed.
    return quint8(block.at(offset));
}

void putBoolean(QByteArray &block, int offset, bool value)
{
    putByte(block, offset, Constants::booleantoint(value));
}

void putColor(QByteArray &block, int offset, const Color &colour)
{
    putByte(block, offset, colour.red());
    putByte(block, offset + 1, colour.green());
    putByte(block, offset + 2, colour.blue());
}

Color getColor(const QByteArray &block, int offset)
{
    return Color::rgb(getByte(block, offset), getByte(block, offset + 1), getByte(block, offset + 2));
}

// Opacities travel as whole hundredths, the fraction dropped. An opacity
// that is a whole hundredth keeps it, although its double times 100 may
// fall just short (0.29 x 100 is 28.999...).
qint32 hundredths(double opacity)
{
    const double scaled = opacity * 100;
    const double nearest = std::round(scaled);
    // The tolerance catches floating-point error only: 0.296 gives 29.6, which is not close to a
    // whole number and is cut to 29.
    return Numbers::toInt32(std::fabs(scaled - nearest) < 1e-6 ? nearest : scaled);
}

// The first maxChars characters of text, further cut at a character
// boundary so that its UTF-8 form fits room bytes and cannot run into the
// field behind it.
QByteArray fittedUtf8(const QString &text, int maxChars, int room)
{
    QByteArray fitted;
    for (char32_t codePoint : Text::left(text, maxChars).toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&codePoint, 1).toUtf8();
        // Stops at the first character that does not fit, so the stored text is a true beginning
        // of the original. In 47 bytes, 15 characters of three bytes fit, even though 32
        // characters are allowed.
        if (fitted.size() + bytes.size() > room)
            break;
        fitted += bytes;
    }
    return fitted;
}

void putString(QByteArray &block, int offset, const QString &text, int maxChars, int room)
{
    const QByteArray bytes = fittedUtf8(text, maxChars, room);
    // The prefix counts UTF-8 bytes, not characters, as getString() expects.
    putByte(block, offset, qint32(bytes.size()));
    // Replaces exactly as many bytes as it inserts, so the block keeps its length and no later
    // field moves.
    block.replace(offset + 1, bytes.size(), bytes);
}

// The whole stored string, as many bytes as its length byte says, but never
// beyond the end of the block; cleaned as the dictionary's strings are (CR
// line ends), without what a document cannot store.
QString getString(const QByteArray &block, int offset)
{
    // In a 300-byte block, the font at offset 64 has 300 - 64 - 1 = 235 bytes at most, whatever
    // its length byte says.
    const qsizetype available = block.size() - offset - 1;
    const qsizetype length = qMin<qsizetype>(getByte(block, offset), available);
    return Text::toCR(Xml::legalCharacters(QString::fromUtf8(block.constData() + offset + 1, length)));
}

// The 36 settings of the dictionary form, in their stored order, handed to
// visit(key, field) one by one. The one list serves writing and reading.
template <typename Style, typename Visit>
void forEachSetting(Style &style, Visit &&visit)
{
    // The keys are part of the stored form: after a change of spelling, existing dictionaries no
    // longer deliver that setting. A new setting needs one line here, and a field type that
    // RestoreFromDict can read.
    visit("font", style.font);
    visit("size", style.size);
    visit("spacing", style.spacing);
    visit("leading", style.leading);
    visit("bold", style.bold);
    visit("italic", style.italic);
    visit("underline", style.underline);
    // The number inside the shared object is visited, not the pointer, so reading writes into the
    // existing avxNumber. ver, left and right must therefore be set.
    visit("vertical", style.ver->value);
    visit("halin", style.halign); // the stored files spell it so
    visit("valign", style.valign);
    visit("standard", style.standard);
    visit("height", style.height);
    visit("width", style.width);
    visit("widthreal", style.widthreal);
    visit("antialiasing", style.antialiasing);
    visit("left", style.left->value);
    visit("right", style.right->value);
    visit("wrapmethod", style.wrapmethod);
    visit("interlaced", style.interlaced);
    visit("textcolor", style.textc);
    visit("textalpha", style.textalpha);
    visit("textsoft", style.textsoft);
    visit("bordercolor", style.borderc);
    visit("borderalpha", style.borderalpha);
    visit("bordersoft", style.bordersoft);
    visit("borderwidth", style.borderwidth);
    visit("rectcolor", style.rectc);
    visit("rectalpha", style.rectalpha);
    visit("rectsoft", style.rectsoft);
    visit("rectform", style.rectform);
    visit("shadowcolor", style.shadowc);
    visit("shadowalpha", style.shadowalpha);
    visit("shadowsoft", style.shadowsoft);
    visit("shadowx", style.shadowx);
    visit("shadowy", style.shadowy);
    visit("framerate", style.framerate);
}

} // namespace

// Writes fixed offsets that restoreVersion2() reads back one for one, so change both together. The
// frame rate and box form have no field here; only the dictionary carries them.
QByteArray Subtitle::backup() const
{
    // Filled with zeros, so the gaps between fields and the unused ends of the strings have a
    // defined content.
    QByteArray block(version2Length, '\0');
    put16(block, 0, version2Length);
    put16(block, 2, 2);
    putString(block, standardOffset, standard, standardChars, standardRoom);
    putString(block, fontOffset, font, fontChars, fontRoom);
    put16(block, 192, size);
    // Only whole numbers fit here: a leading of 2.7 is stored as 2. The dictionary form keeps the
    // fraction.
    put16(block, 194, Numbers::toInt32(leading));
    put16(block, 196, Numbers::toInt32(spacing));
    putBoolean(block, 200, bold);
    putBoolean(block, 201, italic);
    putBoolean(block, 202, underline);
    put16(block, 224, ver->value);
    put16(block, 226, halign);
    put16(block, 228, valign);
    put16(block, 230, height);
    put16(block, 232, width);
    put16(block, 234, widthreal);
    put16(block, 236, antialiasing);
    put16(block, 238, left->value);
    put16(block, 240, right->value);
    put16(block, 242, wrapmethod);
    putBoolean(block, 244, interlaced);
    putColor(block, 256, textc);
    // An opacity takes one byte, as a count from 0 to 100 for values from 0 to 1.
    putByte(block, 259, hundredths(textalpha));
    put16(block, 260, textsoft);
    putColor(block, 272, borderc);
    putByte(block, 275, hundredths(borderalpha));
    put16(block, 276, borderwidth);
    put16(block, 278, bordersoft);
    putColor(block, 288, rectc);
    putByte(block, 291, hundredths(rectalpha));
    put16(block, 292, rectsoft);
    putColor(block, 304, shadowc);
    putByte(block, 307, hundredths(shadowalpha));
    put16(block, 308, shadowx);
    put16(block, 310, shadowy);
    put16(block, 312, shadowsoft);
    return block;
}

// Decides from the header and the real size before any field is written, so a refused block leaves
// the style untouched. An accepted one is read completely and then clamped, since stored numbers
// may be out of range.
void Subtitle::restore(const QByteArray &block)
{
    // A block shorter than its layout is refused like an unknown one, so no
    // field is read beyond the end.
    if (block.size() >= 4) {
        const qint32 length = get16(block, 0);
        const qint32 version = get16(block, 2);
        // Layout 1 must also state its own length. For layout 2 the stated length is not compared;
        // the size of the block decides.
        if (version == 1 && length == version1Length) {
            if (block.size() >= version1Length) {
                restoreVersion1(block);
                keepWithinLimits();
                return;
            }
        } else if (version == 2) {
            if (block.size() >= version2Length) {
                restoreVersion2(block);
                keepWithinLimits();
                return;
            }
        }
    }
    // Every refusal ends here: too few bytes for a header, an unknown version, or a block shorter
    // than its layout.
    Interaction::current().message(Labels::text("stylenotread", "Error Style could not be read (Style,Restore)"));
}

// This layout has no fields for leading, spacing, interlace, border, box or the softness values,
// so they keep what the style held before. The on/off settings take two bytes here, against one in
// layout 2.
void Subtitle::restoreVersion1(const QByteArray &block)
{
    standard = getString(block, standardOffset);
    font = getString(block, fontOffset);
    size = get16(block, 196);
    bold = Constants::inttoboolean(get16(block, 198));
    italic = Constants::inttoboolean(get16(block, 200));
    underline = Constants::inttoboolean(get16(block, 202));
    ver->value = get16(block, 218);
    halign = get16(block, 220);
    valign = get16(block, 222);
    height = get16(block, 240);
    width = get16(block, 242);
    widthreal = get16(block, 244);
    textc = getColor(block, 256);
    // Opacities are two bytes wide in this layout, which puts the shadow fields after them at odd
    // offsets: 275, 277, 279.
    textalpha = get16(block, 259) / 100.0;
    shadowc = getColor(block, 272);
    shadowalpha = get16(block, 275) / 100.0;
    shadowx = get16(block, 277);
    shadowy = get16(block, 279);
    antialiasing = get16(block, 281);
    left->value = get16(block, 283);
    right->value = get16(block, 285);
    // Byte 287 holds a shadow kind that no renderer draws.
    wrapmethod = getByte(block, 288);
}

// The counterpart of backup(). The frame rate and box form are not in the block and keep their
// present values.
void Subtitle::restoreVersion2(const QByteArray &block)
{
    standard = getString(block, standardOffset);
    font = getString(block, fontOffset);
    size = get16(block, 192);
    leading = get16(block, 194);
    spacing = get16(block, 196);
    bold = Constants::inttoboolean(getByte(block, 200));
    italic = Constants::inttoboolean(getByte(block, 201));
    underline = Constants::inttoboolean(getByte(block, 202));
    ver->value = get16(block, 224);
    halign = get16(block, 226);
    valign = get16(block, 228);
    height = get16(block, 230);
    width = get16(block, 232);
    widthreal = get16(block, 234);
    antialiasing = get16(block, 236);
    left->value = get16(block, 238);
    right->value = get16(block, 240);
    wrapmethod = get16(block, 242);
    interlaced = Constants::inttoboolean(getByte(block, 244));
    textc = getColor(block, 256);
    // A byte can hold up to 255, which would give 2.55; restore() brings such values back into
    // range afterwards.
    textalpha = getByte(block, 259) / 100.0;
    textsoft = get16(block, 260);
    borderc = getColor(block, 272);
    borderalpha = getByte(block, 275) / 100.0;
    borderwidth = get16(block, 276);
    bordersoft = get16(block, 278);
    rectc = getColor(block, 288);
    rectalpha = getByte(block, 291) / 100.0;
    rectsoft = get16(block, 292);
    shadowc = getColor(block, 304);
    shadowalpha = getByte(block, 307) / 100.0;
    shadowx = get16(block, 308);
    shadowy = get16(block, 310);
    shadowsoft = get16(block, 312);
}

Dictionary Subtitle::BackupToDict() const
{
    Dictionary dictionary;
    // The object is const here, so the visitor receives const fields, and the list that fills them
    // in RestoreFromDict can serve for reading them out.
    forEachSetting(*this, [&dictionary](const char *key, const auto &field) {
        dictionary.setValue(QLatin1String(key), Value(field));
    });
    return dictionary;
}

// Takes fields by reference and chooses the reader by field type at compile time. The types are
// matched exactly, and whatever is not a qint32, double, bool or QString is read as a colour.
void Subtitle::RestoreFromDict(const Dictionary &dictionary)
{
    forEachSetting(*this, [&dictionary](const char *key, auto &field) {
        const QString name = QLatin1String(key);
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, qint32>)
            DictionaryExtensions::GetInteger(dictionary, name, field);
        else if constexpr (std::is_same_v<Field, double>)
            DictionaryExtensions::GetDouble(dictionary, name, field);
        else if constexpr (std::is_same_v<Field, bool>)
            DictionaryExtensions::GetBoolean(dictionary, name, field);
        else if constexpr (std::is_same_v<Field, QString>)
            DictionaryExtensions::GetString(dictionary, name, field);
        else
            DictionaryExtensions::GetColor(dictionary, name, field);
    });
    // Must follow the whole pass: the limits for left, right and ver depend on the width and
    // height just read.
    keepWithinLimits();
}

// The order matters at one point: width and height are clamped first, because the position ranges
// at the end are built from them.
void Subtitle::keepWithinLimits()
{
    using namespace InputLimits;
    width = frameWidth.clamp(width);
    widthreal = frameWidth.clamp(widthreal);
    height = frameHeight.clamp(height);
    size = fontSize.clamp(size);
    // The qualified name is needed because the member of the same name hides the limit, as with
    // leading and spacing below.
    antialiasing = InputLimits::antialiasing.clamp(antialiasing);
    // Loops over addresses so that the clamped value reaches the field itself and not a copy.
    for (qint32 *soft : {&textsoft, &bordersoft, &rectsoft, &shadowsoft})
        *soft = softness.clamp(*soft);
    borderwidth = borderWidth.clamp(borderwidth);
    shadowx = shadowOffset.clamp(shadowx);
    shadowy = shadowOffset.clamp(shadowy);
    for (double *alpha : {&textalpha, &borderalpha, &rectalpha, &shadowalpha})
        *alpha = opacity.clamp(*alpha);
    leading = InputLimits::leading.clamp(leading);
    spacing = InputLimits::spacing.clamp(spacing);
    // Earlier versions stored 0 for a new style, which draws no box, while the
    // panel showed it as the first form.
    if (rectform < 1 || rectform > 4)
        rectform = 1;
    // Both ends are included: at width 720, a left edge of 900 becomes 720 and one of -10 becomes
    // 0. Each edge is clamped by itself, and their order is not checked.
    const Range across{0, width};
    const Range down{0, height};
    // Unlike the stored forms, this accepts missing numbers. The value is changed in place, so
    // whoever shares the object sees the clamped position.
    if (left)
        left->value = across.clamp(left->value);
    if (right)
        right->value = across.clamp(right->value);
    if (ver)
        ver->value = down.clamp(ver->value);
}
