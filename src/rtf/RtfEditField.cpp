/*
 * Shows RTF text in a Qt text editor and replays the editor's content to another target. As a
 * target it gathers Write calls in a buffer, which the next SetState or Postprocess inserts, so
 * that each stretch gets the style set before it. Export moves the insertion point through the
 * text, reads the style there with GetState and sends a new state only when StyleChanged finds a
 * difference. Both directions therefore depend on the insertion point and move it.
 */
#include "rtf/RtfEditField.h"

#include "platform/CancelToken.h"
#include "platform/Progress.h"
#include "platform/Text.h"

#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

// An application-defined property number; Qt stores it with the text but draws nothing for it.
constexpr int shadowProperty = QTextFormat::UserProperty + 1;
constexpr double spacingStep = 1.0; // letter spacing that marks extended or condensed text

int spacingOf(const QTextCharFormat &f)
{
    // Percentage spacing is Qt's default type, and a positive figure there does not mean extended
    // text, so only absolute spacing counts.
    if (f.fontLetterSpacingType() != QFont::AbsoluteSpacing)
        return 0;
    const double s = f.fontLetterSpacing();
    return s > 0 ? 1 : (s < 0 ? -1 : 0);
}

int alignmentNumber(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return 3;
    if (a & (Qt::AlignLeft | Qt::AlignLeading | Qt::AlignJustify))
        return 1;
    return 0;
}

} // namespace

RtfEditField::RtfEditField(QWidget *parent) : QTextEdit(parent)
{
}

bool RtfEditField::Preprocess()
{
    oldtop = y();
    // Filled below the window's content, so that the insertions are not drawn.
    move(x(), window()->height() + 1);
    clear();
    currentstate = RtfState();
    return true;
}

void RtfEditField::SetState(const RtfState &state)
{
    // Must come before the style changes: the waiting text belongs to the previous state, and its
    // line breaks decide which paragraph setAlignment acts on.
    WriteBuffer();
    currentstate = state;
    QTextCharFormat f = currentCharFormat();
    f.setFontFamilies({state.font});
    // Qt wants a size above zero, so 0 or less becomes 1 point.
    f.setFontPointSize(state.textsize > 0 ? state.textsize : 1);
    const Color c = state.foregroundcolor;
    f.setForeground(QColor(c.red(), c.green(), c.blue()));
    f.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(state.italic);
    f.setFontUnderline(state.underline);
    f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    f.setFontLetterSpacing(state.expanded > 0 ? spacingStep : (state.expanded < 0 ? -spacingStep : 0));
    f.setTextOutline(state.outline ? QPen(f.foreground().color(), 0.5) : QPen(Qt::NoPen));
    f.setProperty(shadowProperty, state.shadow);
    setCurrentCharFormat(f);
    const qint32 a = state.alignment < 4 ? state.alignment : 1;
    setAlignment(a == 2 ? Qt::AlignHCenter : (a == 3 ? Qt::AlignRight : Qt::AlignLeft));
}

void RtfEditField::Write(const QString &s)
{
    buffer += s;
}

void RtfEditField::insert(const QString &text, const QTextCharFormat &format)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(text, format);
    setTextCursor(cursor);
}

void RtfEditField::WriteBuffer()
{
    if (buffer.isEmpty())
        return;
    const QTextCharFormat format = currentCharFormat();
    // Line breaks arrive as carriage returns; the document's own break is a paragraph.
    const QString text = QString(buffer).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    buffer.clear();
    if (currentstate.smallcapitals) {
        QTextCharFormat small = format;
        // The size is rounded up: 12 points give 9.6, hence 10. Only characters that change in
        // upper case use it; digits, punctuation and capitals keep the full size. Going by code
        // point keeps surrogate pairs whole.
        small.setFontPointSize(std::ceil(format.fontPointSize() * 0.8));
        for (char32_t cp : text.toUcs4()) {
            const QString ch = QString::fromUcs4(&cp, 1);
            const QString upper = ch.toUpper();
            if (upper != ch)
                insert(upper, small);
            else
                insert(ch, format);
        }
        // The last insertion may have left the small format at the insertion point, where GetState
        // would read it.
        setCurrentCharFormat(format);
    } else if (currentstate.capitals) {
        insert(text.toUpper(), format);
    } else {
        insert(text, format);
    }
}

bool RtfEditField::Postprocess()
{
    WriteBuffer();
    move(x(), oldtop);
    moveCursor(QTextCursor::Start);
    return true;
}

RtfState RtfEditField::GetState() const
{
    // Capitals and small capitals are not reported, since WriteBuffer has already turned them into
    // upper-case letters in the text.
    RtfState s;
    const QTextCharFormat f = currentCharFormat();
    const QFont font = currentFont();
    s.font = font.family();
    s.textsize = font.pointSizeF();
    const QColor c = f.foreground().color();
    s.foregroundcolor = Color::rgb(c.red(), c.green(), c.blue());
    s.bold = font.bold();
    s.italic = font.italic();
    s.underline = font.underline();
    const int spacing = spacingOf(f);
    s.expanded = spacing > 0 ? 3 : (spacing < 0 ? -3 : 0);
    s.outline = f.textOutline().style() != Qt::NoPen;
    s.shadow = f.property(shadowProperty).toBool();
    s.alignment = alignmentNumber(alignment());
    return s;
}

bool RtfEditField::StyleChanged(const RtfState &state) const
{
    const RtfState now = GetState();
    if (!Text::equalsIgnoreCase(now.font, state.font))
        return true;
    if (now.textsize != state.textsize || now.foregroundcolor != state.foregroundcolor)
        return true;
    if (now.bold != state.bold || now.italic != state.italic || now.underline != state.underline)
        return true;
    if (now.outline != state.outline || now.shadow != state.shadow)
        return true;
    const bool extended = now.expanded > 0, condensed = now.expanded < 0;
    if ((state.expanded == 3 && !extended) || (state.expanded == 0 && (extended || condensed))
        || (state.expanded == -3 && !condensed))
        return true;
    // SetState shows alignment 4 as left, which GetState reports as 1, so 1 satisfies a wanted 4.
    if (state.alignment == 4)
        return now.alignment != 1;
    return now.alignment != state.alignment;
}

void RtfEditField::Export(RtfTarget &target)
{
    if (!target.Preprocess())
        return;
    QTextDocument *doc = document();
    // Characters of the text: a surrogate pair is one, a paragraph end is a carriage return.
    QList<int> starts;
    // Each entry of starts is the position where a character begins. For "a", a surrogate pair and
    // "b", end is 4 and starts holds 0, 1, 3, so character 1 covers positions 1 and 2.
    const int end = doc->characterCount() - 1; // the last paragraph end is not text
    for (int pos = 0; pos < end; ++pos)
        if (!doc->characterAt(pos).isLowSurrogate())
            starts.append(pos);
    auto characterAt = [&](int i) {
        const int from = starts.at(i);
        const int to = i + 1 < starts.size() ? starts.at(i + 1) : end;
        QString ch;
        for (int p = from; p < to; ++p)
            ch += doc->characterAt(p);
        if (ch == QChar(QChar::ParagraphSeparator) || ch == QChar(QChar::LineSeparator))
            ch = QStringLiteral("\r");
        return ch;
    };
    auto placeAfter = [&](int i) {
        // Within a paragraph Qt takes the insertion-point format from the character before it, so
        // the point goes behind character i to read that character's style.
        QTextCursor cursor = textCursor();
        cursor.setPosition(i + 1 < starts.size() ? starts.at(i + 1) : end);
        setTextCursor(cursor);
    };
    const int length = int(starts.size());
    if (length > 0)
        placeAfter(0);
    // An empty field still sends one state and one empty Write.
    RtfState sent = GetState();
    target.SetState(sent);
    target.Write(length > 0 ? characterAt(0) : QString());
    for (int i = 1; i < length; ++i) {
        // Cancelling ends only the loop; Postprocess still runs, so the target can finish what it
        // has received.
        if (cancel_ && cancel_->isCancelled())
            break;
        const int n = i + 1; // characters are counted from 1
        if (progress && n % 100 == 0)
            progress->report(n * 100 / length, 100, QString());
        placeAfter(i);
        if (StyleChanged(sent)) {
            sent = GetState();
            target.SetState(sent);
        }
        target.Write(characterAt(i));
    }
    target.Postprocess();
}
