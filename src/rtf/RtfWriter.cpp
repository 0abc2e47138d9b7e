/*
 * Builds an RTF document in memory and, unless memoryonly is set, saves it to a file at the end.
 * PreProcess clears the previous document and must come first, as SetState refuses to work before
 * it. SetState and Write append to body, and SetState also fills the font and colour tables; Dump
 * puts those tables in front of the body, and PostProcess saves that text.
 */
#include "rtf/RtfWriter.h"

#include "platform/Files.h"
#include "platform/Interaction.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "rtf/RtfModule.h"

RtfWriter::RtfWriter() = default;
RtfWriter::~RtfWriter() = default;

bool RtfWriter::PreProcess()
{
    if (!memoryonly) {
        if (exportfolderitem.isNull()) {
            Interaction::current().message(QStringLiteral("nil exportfolderitem"));
            return false;
        }
        // A pipe or a device is never opened: it could block, and the
        // document would not be a file.
        auto file = std::make_unique<QFile>(exportfolderitem.path());
        // ReadWrite creates a missing file but does not truncate an existing one, so its content
        // stays until PostProcess replaces it.
        if (!Files::nonFileKind(exportfolderitem).isEmpty() || !file->open(QIODevice::ReadWrite)) {
            Interaction::current().message(QStringLiteral("nil outpustream"));
            return false;
        }
        outputstream = std::move(file);
    }
    body.clear();
    fonts = RtfFont();
    colors = RtfColor();
    oldState.reset();
    started_ = true;
    afterCarriageReturn_ = false;
    return true;
}

bool RtfWriter::PostProcess()
{
    // Without a file there is nothing to save, so the result only tells whether PreProcess has
    // run.
    if (memoryonly)
        return started_;
    if (!outputstream)
        return false;
    outputstream->close();
    outputstream.reset();
    // Replaced as a whole, so that a failed write leaves the file as it was.
    return Files::save(exportfolderitem, Dump().toLatin1()).ok; // the document is 7-bit ASCII
}

void RtfWriter::SetState(const RtfState &state)
{
    if (!started_) {
        Interaction::current().message(QStringLiteral("nil fonts"));
        return;
    }
    // With no old state each comparison below counts as a change, so the first call after
    // PreProcess writes the full set of properties.
    const RtfState *old = oldState ? &*oldState : nullptr;
    QString words;
    auto flag = [&words](bool on, const char *set, const char *cleared) {
        words += QLatin1String(on ? set : cleared);
    };
    if (!old || old->alignment != state.alignment) {
        switch (state.alignment) {
        case 0:
        case 1: words += QStringLiteral("\\ql"); break;
        case 2: words += QStringLiteral("\\qc"); break;
        case 3: words += QStringLiteral("\\qr"); break;
        case 4: words += QStringLiteral("\\qj"); break;
        default: break;
        }
    }
    if (!old || !Text::equalsIgnoreCase(old->font, state.font)) {
        // An id of 0 means the font is not in the table yet; it is added first, so that \f refers
        // to an existing entry. Colours work the same way.
        if (fonts.getid(state.font) == 0)
            fonts.addfont(state.font);
        words += QStringLiteral("\\f") + QString::number(fonts.getid(state.font));
    }
    // \fs counts half points: a size of 12 gives \fs24.
    if (!old || old->textsize != state.textsize)
        words += QStringLiteral("\\fs") + QString::number(Numbers::roundToInt32(state.textsize * 2));
    if (!old || old->foregroundcolor != state.foregroundcolor) {
        if (colors.getid(state.foregroundcolor) == 0)
            colors.addcolor(state.foregroundcolor);
        words += QStringLiteral("\\cf") + QString::number(colors.getid(state.foregroundcolor));
    }
    if (!old || old->bold != state.bold)
        flag(state.bold, "\\b", "\\b0");
    if (!old || old->italic != state.italic)
        flag(state.italic, "\\i", "\\i0");
    if (!old || old->underline != state.underline)
        flag(state.underline, "\\ul", "\\ulnone");
    // \expnd counts quarter points: 1.5 gives \expnd6.
    if (!old || old->expanded != state.expanded)
        words += QStringLiteral("\\expnd") + QString::number(Numbers::roundToInt32(state.expanded * 4));
    if (!old || old->outline != state.outline)
        flag(state.outline, "\\outl", "\\outl0");
    if (!old || old->shadow != state.shadow)
        flag(state.shadow, "\\shad", "\\shad0");
    // The space ends the last control word; without it, the text 5 after \fs24 would read as
    // \fs245.
    if (!words.isEmpty())
        body += words + QLatin1Char(' ');
    oldState = state;
}

void RtfWriter::Write(const QString &s)
{
    for (char32_t cp : s.toUcs4()) {
        // afterCarriageReturn_ outlives the call, so a return that ends one string and a line feed
        // that starts the next still give a single \par. Two line feeds in a row give two.
        const bool lineFeedAfterReturn = cp == '\n' && afterCarriageReturn_;
        afterCarriageReturn_ = cp == '\r';
        if (lineFeedAfterReturn)
            continue;
        if (cp == '\t')
            body += QStringLiteral("\\tab ");
        else if (cp == '\r' || cp == '\n') // a lone line feed is a line end too
            body += QStringLiteral("\\par ");
        else
            body += RtfModule::RtfEscape(cp);
    }
}

QString RtfWriter::Dump() const
{
    return QStringLiteral("{\\rtf1\\uc1") + fonts.getstring() + colors.getstring() + body
        + QLatin1Char('}');
}
