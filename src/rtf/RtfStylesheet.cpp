/*
 * Reads one style-sheet entry, starting after its opening brace and ending with its closing one,
 * and keeps words it does not interpret for later replay.
 */
#include "rtf/RtfStylesheet.h"

#include "platform/Text.h"
#include "rtf/RtfModule.h"
#include "support/RAMstream.h"

void RtfStylesheet::Parse(RAMstream &stream)
{
    int depth = 1;
    QString word;
    qint32 number = 0;
    while (!stream.EOF_()) {
        const char c = char(stream.ReadByte());
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            RtfModule::RtfParseCommand(stream, word, number);
            if (Text::equalsIgnoreCase(word, QLatin1String("s"))) {
                id = number;
            } else if (Text::equalsIgnoreCase(word, QLatin1String("sbasedon"))) {
                sbasedon = number;
            } else if (Text::equalsIgnoreCase(word, QLatin1String("snext"))) {
                snext = number;
            } else if (word == QLatin1String("*")) {
                RtfModule::RtfIgnoreGroup(stream);
                // RtfIgnoreGroup has consumed the brace that closes this group, so the count must
                // drop here; at the outer level that ends the entry.
                --depth;
            } else {
                // The two lists grow together, so one index finds a word and its number.
                commands.append(word);
                parameters.append(number);
            }
        } else if (c != ' ' && c != '\r' && c != '\n') {
            stream.Position(stream.Position() - 1);
            label = RtfModule::RtfParseLabel(stream);
        }
        if (depth == 0)
            return;
    }
}
