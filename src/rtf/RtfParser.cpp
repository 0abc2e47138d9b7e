/*
 * Runs an RTF document through one byte loop: braces push and pop character states, a backslash
 * leads through RtfParseCommand to DoCommand, and other bytes become text. Text passes through the
 * decoder into pendingText_ and waits there until SendState or the end of the parse hands it to
 * the target, so the target gets text before the state change that follows it. Words that open a
 * table or a skipped group read ahead on the same stream and then close their group themselves.
 * Styles are gathered from the style sheet first and resolved on use, replaying their words
 * through the same SetStateWord that serves the document body.
 */
#include "rtf/RtfParser.h"

#include "platform/CancelToken.h"
#include "platform/InputLimits.h"
#include "platform/NilObjectError.h"
#include "platform/Progress.h"
#include "platform/Text.h"
#include "rtf/RtfControlWords.h"
#include "rtf/RtfModule.h"
#include "rtf/RtfTarget.h"
#include "support/Hexformat.h"
#include "support/RAMstream.h"

#include <QDate>
#include <QIODevice>
#include <QLocale>
#include <QSet>
#include <QTime>

using RtfControlWords::Action;

RtfParser::RtfParser()
{
    // This bottom state lies outside every group; Parse and GroupEnd test for a size above 1 so
    // that it is never removed.
    state.prepend(RtfState());
}

RtfParser::~RtfParser() = default;

void RtfParser::Parse(const QByteArray &source, RtfTarget &target)
{
    RAMstream stream(qint32(qMin<qsizetype>(source.size(), 0x7FFFFFFF)), 1);
    stream.Write(source);
    stream.Position(0);
    Parse(stream, target);
}

void RtfParser::Parse(const QString &source, RtfTarget &target)
{
    QByteArray bytes;
    bytes.reserve(source.size());
    for (char32_t cp : source.toUcs4()) {
        if (cp < 256)
            bytes.append(char(cp));
        else // a group, so that the one fallback "?" is skipped whatever "uc" says
            bytes.append(QStringLiteral("{\\uc1%1}").arg(RtfModule::RtfEscape(cp)).toLatin1());
    }
    Parse(bytes, target);
}

void RtfParser::Parse(QIODevice &file, RtfTarget &target)
{
    Parse(file.readAll(), target);
}

void RtfParser::Parse(RAMstream &stream, RtfTarget &target)
{
    // Both pointers are borrowed and stay set after the parse, so a method that uses them needs
    // the stream and the target to be still alive.
    input = &stream;
    currenttarget = &target;
    const qint32 step = stream.Length() / 100;
    // A target that declines here gets neither text nor Postprocess.
    if (!target.Preprocess())
        return;
    // Kept outside the loop because a control symbol leaves the number as it was; DoCommand then
    // sees the one from the word before.
    qint32 number = 0;
    QString word;
    while (!stream.EOF_()) {
        const char c = char(stream.ReadByte());
        // Cancelling leaves only the loop: the text gathered so far is still flushed and
        // Postprocess still runs.
        if (cancel_ && cancel_->isCancelled())
            break;
        if (progress) {
            const qint32 pos = stream.Position();
            // Inputs shorter than 100 bytes never move the bar.
            if (step != 0 && pos % step == 0)
                progress->report(pos / step, 100, QString());
        }
        switch (c) {
        case '{':
            GroupStart();
            break;
        case '}':
            if (state.size() > 1) {
                GroupEnd();
            } else {
                // One brace too many: the document is over, unfinished.
                pendingText_ += decoder_.Flush();
                FlushText();
                return;
            }
            break;
        case '\\':
            RtfModule::RtfParseCommand(stream, word, number);
            // Binary data has to be skipped before the loop goes on, or its bytes would be taken
            // for braces, commands and text.
            if (Text::equalsIgnoreCase(word, QLatin1String("bin")))
                RtfModule::SkipBinary(stream, number);
            else
                DoCommand(word, number);
            break;
        case '\r':
        case '\n':
        case '\x03':
            break;
        default:
            // While the decoder holds an unfinished character, even an ASCII byte goes to it: in a
            // double-byte code page such as CP932 the second byte can be a plain letter.
            if (uchar(c) >= 0x80 || decoder_.HasPendingBytes())
                WriteEncodedByte(uchar(c));
            else if (decoder_.IsEmpty())
                pendingText_ += QLatin1Char(c);
            else
                Write(QString(QLatin1Char(c)));
            break;
        }
    }
    pendingText_ += decoder_.Flush();
    FlushText();
    target.Postprocess();
}

void RtfParser::FlushText()
{
    // Without a target the text is kept, not dropped.
    if (!pendingText_.isEmpty() && currenttarget) {
        currenttarget->Write(pendingText_);
        pendingText_.clear();
    }
}

void RtfParser::Write(const QString &text)
{
    pendingText_ += decoder_.Flush();
    pendingText_ += text;
}

void RtfParser::WriteEncodedByte(uchar byte)
{
    pendingText_ += decoder_.AddByte(byte, state.first());
}

// The pending text goes out first because it was written under the previous state. The decoder is
// left alone, so a character whose bytes come from two hex escapes survives the SendState between
// them.
void RtfParser::SendState()
{
    FlushText();
    if (currenttarget)
        currenttarget->SetState(state.first().Clone());
}

void RtfParser::GroupStart()
{
    // An unfinished character does not continue across a brace.
    pendingText_ += decoder_.Flush();
    // Groups beyond the nesting limit share the innermost state, so that
    // their number cannot decide the memory a parse takes.
    if (state.size() >= InputLimits::maxNestingDepth)
        ++sharedGroups_;
    else
        state.prepend(state.first().Clone());
}

void RtfParser::GroupEnd()
{
    if (state.size() <= 1)
        return;
    pendingText_ += decoder_.Flush();
    // The groups without a state are the innermost ones, so they close first. Nothing is popped,
    // and a change made inside such a group stays in the shared state.
    if (sharedGroups_ > 0) {
        --sharedGroups_;
        return;
    }
    state.removeFirst();
    SendState();
}

void RtfParser::ParseInfo()
{
    RtfModule::RtfIgnoreGroup(*input);
}

void RtfParser::ParseStylesheet()
{
    // The count never rises, because each entry's Parse consumes its own closing brace; the first
    // closing brace seen here ends the style sheet.
    int depth = 1;
    while (!input->EOF_()) {
        const char c = char(input->ReadByte());
        if (c == '{') {
            RtfStylesheet sheet;
            sheet.Parse(*input);
            // The index is taken before the append, so it is the place the entry is about to get.
            // When a number is repeated, the first entry keeps it.
            if (!firstStyle_.contains(sheet.id))
                firstStyle_.insert(sheet.id, stylesheets.size());
            stylesheets.append(sheet);
        } else if (c == '}') {
            if (--depth == 0)
                return;
        }
    }
}

void RtfParser::ApplyStyle(qint32 number)
{
    auto resolved = resolvedStyles_.constFind(number);
    // An unknown number is cached as well. Its chain is empty, so its effect sets no field and the
    // state stays as it is.
    if (resolved == resolvedStyles_.cend())
        resolved = resolvedStyles_.insert(number, ResolveStyle(number));
    resolved->applyTo(state.first());
}

RtfStyleEffect RtfParser::ResolveStyle(qint32 number) const
{
    // The chain of based-on styles, nearest first, gathered with a loop: a
    // file may chain tens of thousands. It ends at a style based on none, on
    // itself or on one already in the chain, and after maxNestingDepth styles.
    QList<const RtfStylesheet *> chain;
    QSet<qint32> visited;
    for (qint32 n = number; chain.size() < InputLimits::maxNestingDepth && !visited.contains(n);) {
        const auto found = firstStyle_.constFind(n);
        if (found == firstStyle_.cend())
            break;
        visited.insert(n);
        const RtfStylesheet &style = stylesheets.at(*found);
        chain.append(&style);
        if (style.sbasedon == RtfStylesheet::none || style.sbasedon == style.id)
            break;
        n = style.sbasedon;
    }
    // The farthest base first, the style itself last.
    QList<RtfStyleEffect::Word> words;
    // If style 3 is based on 2 and 2 on 1, the chain is 3, 2, 1 and the words are replayed from 1
    // to 3, so the style's own words win.
    for (auto style = chain.crbegin(); style != chain.crend(); ++style) {
        for (qsizetype i = 0; i < (*style)->commands.size(); ++i)
            words.append({&(*style)->commands.at(i), (*style)->parameters.at(i)});
    }
    return RtfStyleEffect::resolve(words, [this](RtfState &target, const QString &word, qint32 n) {
        return SetStateWord(target, RtfControlWords::lookup(word), word, n);
    });
}

// Only target is changed, which lets ResolveStyle replay words on scratch states. Each case must
// set a value that does not depend on what target held before, or RtfStyleEffect can no longer
// tell which fields a style sets.
bool RtfParser::SetStateWord(RtfState &target, const RtfControlWords::Entry &entry,
                             const QString &word, qint32 number) const
{
    switch (entry.action) {
    case Action::CharacterSet: target.SetEncoding(word, 0); return true;
    case Action::CodePage: target.SetEncoding(word, number); return true;
    case Action::UnicodeSkip: target.unicodeskip = qMax(number, 0); return true;
    case Action::Alignment: target.alignment = entry.value; return true;
    case Action::Plain: target.SetPlain(); return true;
    // Only 1 switches an attribute on. A word without digits arrives as 1, while 0 and any other
    // number switch it off.
    case Action::Bold: target.bold = number == 1; return true;
    case Action::Italic: target.italic = number == 1; return true;
    case Action::Underline: target.underline = number == 1; return true;
    case Action::Outline: target.outline = number == 1; return true;
    case Action::Shadow: target.shadow = number == 1; return true;
    case Action::Capitals: target.capitals = number == 1; return true;
    case Action::SmallCapitals: target.smallcapitals = number == 1; return true;
    case Action::UnderlineOn: target.underline = true; return true;
    case Action::UnderlineOff: target.underline = false; return true;
    // The number counts half points: 24 gives 12 points.
    case Action::FontSize: target.textsize = number / 2.0; return true;
    case Action::Expand: target.expanded = number / 4.0; return true;
    case Action::Font:
        // The charset follows the font, so that later bytes are decoded to suit it. Without a
        // table the word changes nothing but still counts as a state word.
        if (fonttable) {
            target.font = fonttable->getfont(number);
            target.SetEncoding(QStringLiteral("fcharset"), fonttable->getcharset(number));
        }
        return true;
    case Action::ForegroundColor:
        if (colortable)
            target.foregroundcolor = colortable->getcolor(number);
        return true;
    case Action::BackgroundColor:
        if (colortable)
            target.backgroundcolor = colortable->getcolor(number);
        return true;
    default:
        return false;
    }
}

void RtfParser::SkipUnicodeFallback()
{
    RAMstream &in = *input;
    QString word;
    for (qint32 left = state.first().unicodeskip; left > 0 && !in.EOF_();) {
        const qint32 start = in.Position();
        const char c = char(in.ReadByte());
        if (c == '{' || c == '}') {
            // The brace goes back so that Parse opens or closes the group; a fallback never
            // reaches past it.
            in.Position(start);
            return;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (c == '\\') {
            // An escape or a control word counts as one fallback character.
            qint32 number = 0;
            // The word is read only to get past it and is not carried out. An escape such as
            // "\'97" uses up one of the count.
            RtfModule::RtfParseCommand(in, word, number);
            if (Text::equalsIgnoreCase(word, QLatin1String("bin")))
                RtfModule::SkipBinary(in, number);
        }
        --left;
    }
}

void RtfParser::DoCommand(const QString &word, qint32 number)
{
    const RtfControlWords::Entry entry = RtfControlWords::lookup(word);
    // State words are settled here; the switch below handles what reads ahead, writes text or sets
    // a parser field.
    if (SetStateWord(state.first(), entry, word, number)) {
        SendState();
        return;
    }
    switch (entry.action) {
    case Action::Version:
        rtfversion = number;
        break;
    case Action::DefaultFont:
        defaultfontid = number;
        break;
    case Action::FontTable: {
        auto table = std::make_unique<RtfFont>(installedFonts_);
        const bool ok = table->parse(*input);
        // The reader has gone past the closing brace, so Parse will not see it; GroupEnd drops the
        // state that GroupStart pushed for this group. The other destinations below do the same.
        GroupEnd();
        resolvedStyles_.clear(); // a style's font words name other fonts now
        if (!ok) {
            fonttable.reset();
            break;
        }
        fonttable = std::move(table);
        // This has to follow GroupEnd, or the font would go into the table group's state and be
        // lost with it. The default font number counts only if it was read before the table.
        const QString name = fonttable->getfont(defaultfontid);
        if (!name.isEmpty())
            state.first().font = name;
        break;
    }
    case Action::ColorTable:
        colortable = std::make_unique<RtfColor>();
        colortable->parse(*input);
        GroupEnd();
        resolvedStyles_.clear();
        break;
    case Action::StyleSheet:
        ParseStylesheet();
        GroupEnd();
        resolvedStyles_.clear();
        break;
    case Action::Style:
        ApplyStyle(number);
        break;
    case Action::Info:
        ParseInfo();
        GroupEnd();
        break;
    case Action::SkipGroup:
        RtfModule::RtfIgnoreGroup(*input);
        GroupEnd();
        break;
    case Action::Text:
        Write(QString::fromUtf16(entry.text));
        break;
    case Action::HexEscape:
        WriteEncodedByte(uchar(number & 0xFF));
        break;
    case Action::LongDate:
        Write(QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
        break;
    case Action::ShortDate:
        Write(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        break;
    case Action::ShortTime:
        Write(QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
        break;
    case Action::Unicode:
        // A surrogate pair arrives as two separate words, each giving the decoder one half.
        pendingText_ += decoder_.AddUnicode(state.first().DecodeUnicode(number));
        SkipUnicodeFallback();
        return; // the one word after which no state is sent
    default: // the state words, and words without an effect
        break;
    }
    SendState();
}

// The listing is written like document text and reaches the target of the last Parse; before any
// Parse it stays pending.
void RtfParser::Test()
{
    const QString cr = QStringLiteral("\r");
    if (fonttable) {
        Write(cr + cr + QStringLiteral("Fonttable") + cr);
        for (qint32 i = 1; i <= fonttable->count(); ++i)
            Write(QStringLiteral("%1 %2 %3").arg(fonttable->id.at(i)).arg(fonttable->family.at(i),
                                                                        fonttable->name.at(i)) + cr);
    }
    if (colortable) {
        Write(cr + cr + QStringLiteral("Colortable") + cr);
        for (qint32 i = 1; i <= colortable->count(); ++i) {
            const Color c = colortable->c.at(i);
            Write(Hexformat::Hex2(c.red()) + Hexformat::Hex2(c.green()) + Hexformat::Hex2(c.blue()) + cr);
        }
    }
    Write(cr + cr + QStringLiteral("Stylesheets") + cr);
    for (const RtfStylesheet &sheet : stylesheets) {
        Write(QString::number(sheet.id) + QLatin1Char(' ') + sheet.label
              + QString::number(sheet.commands.size() - 1) + cr);
        for (const QString &command : sheet.commands)
            Write(command + cr);
    }
    Write(cr + cr + QStringLiteral("Encoding ") + encoding);
    FlushText();
}
