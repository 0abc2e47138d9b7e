/*
 * Runs a binary caption import around the subclass's ReadRecords: it tests the magic, lets the
 * records fill the title list, closes the last title and makes the edit list.
 */
#include "import/CaptionMakerConverter.h"

#include "import/BinaryImport.h"
#include "import/CaptionMakerTitles.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "timecode/TimeCodeOld.h"

CaptionMakerConverter::CaptionMakerConverter(const ImportFormat &format, const QByteArray &magic, const QString &name)
    : cTitlelistConverter(format), magic_(magic), format_(name)
{
}

void CaptionMakerConverter::DoConvertBinary(const QByteArray &bytes)
{
    if (!bytes.toLower().contains(magic_.toLower()))
        Refuse(Labels::text("importwrongmagic", "^1 Import\n\nWrong file format (magic)", {format_}));
    CaptionMakerTitles titles(titlelist, Tc().Fps(), splitdistance);
    bool cutShort = false;
    ReadRecords(bytes, titles, cutShort);
    // Has to follow the last record: the title still open gets its out point here.
    titles.finish();
    // A cut record is reported only when no title came out at all.
    if (titlelist.titles.isEmpty() && cutShort)
        ShowMessage(BinaryImport::damagedMessage(documentname));
    CreateEDL(documentname, 0, qint32(titlelist.titles.size()) - 1);
}

bool CaptionMakerConverter::StepDone(qsizetype p, qsizetype size)
{
    // Runs from 33 to 99: position 500 of 1000 gives 66 * 0.5 + 33 = 66.
    if (p > 0 && Numbers::mod64(p, 10) == 0)
        Progress(Numbers::toInt32(66.0 * double(p) / double(size) + 33));
    return UserCancelled();
}

QString CaptionMakerConverter::CaptionText(const QByteArray &bytes) const
{
    const TextEncoding encoding = userencoding.isNull() ? TextEncoding::isoLatin1() : userencoding;
    return Text::toCR(encoding.decode(bytes));
}
