#include "import/ImportSession.h"

#include "import/ConversionRefused.h"
#include "import/ConvertedTitles.h"
#include "import/ConverterText.h"
#include "import/ImportEncodings.h"
#include "import/ImportFormats.h"
#include "import/ImportProgress.h"
#include "import/ImportRate.h"
#include "import/ImportReader.h"
#include "import/ImportReading.h"
#include "import/ImportStyleSource.h"
#include "import/PiecewiseInput.h"
#include "import/TabsAsBlanks.h"
#include "import/UnusableTimes.h"
#include "import/cTitlelistConverter.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Progress.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "rtf/RTFtext.h"
#include "rtf/RtfParser.h"
#include "style/Subtitle.h"

#include <QScopeGuard>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

// One registered format's object, made with the session and reused.
struct ImportSession::Row {
    std::unique_ptr<cTitlelistConverter> converter;
    std::unique_ptr<ImportReader> reader;
};

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Why a file is not read in the encoding its declaration names; empty
// when it is, or names none.
QString passedMessage(const FileRef &file, const ImportReading::Start &start)
{
    using Passed = ImportReading::Start::Passed;
    const QString name = quoted(file.name());
    const QString declared = quoted(start.passedName);
    const QString row = ImportEncodings::nameOf(start.encoding);
    const QString used = quoted(row.isEmpty() ? start.encoding.name() : row);
    switch (start.passed) {
    case Passed::No:
        break;
    case Passed::Unreadable:
        return Labels::text("importdeclaredunavailable", "The file ^1 declares the text encoding ^2, which cannot be "
                                                         "read on this system: it is read in the chosen encoding ^3.",
                            {name, declared, used});
    case Passed::NotItsBytes:
        return Labels::text("importdeclarednotitsbytes", "The file ^1 declares the text encoding ^2, in which its "
                                                         "declaration cannot stand as it is written: it is read in the "
                                                         "chosen encoding ^3.",
                            {name, declared, used});
    case Passed::Marked:
        return Labels::text("importdeclaredmarked", "The file ^1 begins with the byte order mark of ^3 and declares "
                                                    "the text encoding ^2: it is read in ^3, as its mark says.",
                            {name, declared, used});
    case Passed::NotUtf8:
        return Labels::text("importundeclarednotutf8", "The file ^1 declares no text encoding and is not UTF-8: it is "
                                                       "read in the chosen encoding ^2.",
                            {name, used});
    }
    return {};
}

// What the user is told of the bytes the encoding could not read: where
// the chosen one read them, so that another can be chosen; where the file
// named its own, which no choice overrides, only that they were replaced.
QString replacedMessage(const QString &documentname, qsizetype count, const QString &encoding, bool chosen)
{
    if (!chosen && count == 1)
        return Labels::text("importreplacedownone",
                            "^1: 1 byte of this file is not valid in the text encoding \u201c^2\u201d that the file "
                            "names and was replaced.",
                            {documentname, encoding});
    if (!chosen)
        return Labels::text("importreplacedownmany",
                            "^1: ^2 bytes of this file are not valid in the text encoding \u201c^3\u201d that the file "
                            "names and were replaced.",
                            {documentname, QString::number(count), encoding});
    if (count == 1)
        return Labels::text("importreplacedone",
                            "^1: 1 byte of this file is not valid in the text encoding \u201c^2\u201d and was "
                            "replaced; choose another encoding to read it.",
                            {documentname, encoding});
    return Labels::text("importreplacedmany",
                        "^1: ^2 bytes of this file are not valid in the text encoding \u201c^3\u201d and were "
                        "replaced; choose another encoding to read them.",
                        {documentname, QString::number(count), encoding});
}

// A run's titles went past the bound of the session: the run stops.
struct PastBound : std::exception {
    const char *what() const noexcept override { return "more titles than the bound"; }
};

// Whether a converted title has both points and a text line that shows a
// character. A title that has is one that an export counts among those with
// times and text, whatever the import drops on the way.
bool hasTimesAndText(const cTitle &title)
{
    if (title.start.isEmpty() || title.ende.isEmpty())
        return false;
    for (qsizetype i = 0; i < title.lines.size(); ++i) {
        const QString &line = title.lines[i];
        if (!title.isBlockLine(i) && std::any_of(line.begin(), line.end(), [](QChar c) { return c.isPrint() && !c.isSpace(); }))
            return true;
    }
    return false;
}

// A converter's own progress over its records, shown inside the run's step
// from 50 to 90; only a change of the shown value is passed on.
class ConverterProgress : public Progress {
public:
    explicit ConverterProgress(ImportProgress &bar) : bar_(bar) {}
    void report(int value, int maximum, const QString &) override
    {
        const int shown = 50 + int(qint64(qBound(0, value, maximum)) * 40 / qMax(1, maximum));
        if (shown != std::exchange(shown_, shown))
            bar_.SetProgress(shown, true);
    }

private:
    ImportProgress &bar_;
    int shown_ = 50;
};

} // namespace

ImportSession::ImportSession(std::span<const ImportFormat *const> formats) : formats_(formats.begin(), formats.end())
{
    for (const ImportFormat *format : formats_) {
        Row row;
        if (format->converter)
            row.converter = format->converter();
        if (format->reader)
            row.reader = format->reader();
        rows_.push_back(std::move(row));
    }
}

ImportSession::~ImportSession() = default;

bool ImportSession::setFormat(const QString &label)
{
    for (size_t i = 0; i < formats_.size(); ++i) {
        if (Text::equalsIgnoreCase(QString::fromUtf8(formats_[i]->label), label)) {
            format_ = formats_[i];
            row_ = &rows_[i];
            return true;
        }
    }
    return false;
}

QString ImportSession::format() const
{
    return format_ ? QString::fromUtf8(format_->label) : QString();
}

bool ImportSession::setEncoding(const QString &name)
{
    for (const QString &row : ImportEncodings::names()) {
        if (Text::equalsIgnoreCase(row, name)) {
            encoding_ = row;
            encodingChosen_ = true;
            return true;
        }
    }
    return false;
}

bool ImportSession::setFrameRate(const QString &text)
{
    for (const ImportRate &rate : ImportRate::all()) {
        if (Text::equalsIgnoreCase(QLatin1String(rate.menuName), text)) {
            frameRate_ = QString::fromLatin1(rate.menuName);
            tc_.Constructor(rate.number);
            return true;
        }
    }
    return false;
}

QStringList ImportSession::frameRates()
{
    return ImportRate::menuNames();
}

QString ImportSession::rateNameOf(const QString &frameRate)
{
    const ImportRate *rate = ImportRate::find(frameRate);
    return rate ? QString::fromLatin1(rate->rateName) : frameRate;
}

cTitlelistConverter *ImportSession::CurrentConverter() const
{
    return row_ ? row_->converter.get() : nullptr;
}

ImportReader *ImportSession::CurrentExporter() const
{
    return row_ ? row_->reader.get() : nullptr;
}

QString ImportSession::encoding() const
{
    if (!encodingChosen_ && format_ && format_->encoding)
        return QString::fromUtf8(format_->encoding);
    return encoding_;
}

bool ImportSession::readsItsOwnCodes() const
{
    const cTitlelistConverter *converter = CurrentConverter();
    return converter && converter->binaryfile && !format_->xml;
}

TextEncoding ImportSession::CurrentEncoding() const
{
    return ImportEncodings::find(encoding());
}

void ImportSession::CurrentEncoding(const TextEncoding &encoding)
{
    const QString name = ImportEncodings::nameOf(encoding);
    if (!name.isEmpty()) {
        encoding_ = name;
        encodingChosen_ = true;
    }
}

QString ImportSession::documentTitle() const
{
    return documentname_ + QStringLiteral(" titles");
}

ImportStatus ImportSession::importFile(const FileRef &file)
{
    ImportStatus status = read(file);
    if (status.outcome == ImportOutcome::Failed)
        return status;
    if (!CurrentConverter() && !CurrentExporter()) {
        SetProgress(0, false);
        return {ImportOutcome::NoFormat, {}};
    }
    status = convert();
    SetProgress(0, false);
    return status;
}

ImportStatus ImportSession::clear()
{
    forget();
    return convert();
}

// Reading: the file's bytes, chosen and labelled as the format and the
// chosen encoding say; a byte order mark chooses its encoding's row, and an
// XML file's declaration names the encoding that file alone is read in.
ImportStatus ImportSession::read(const FileRef &file)
{
    SetProgress(0, true);
    importfile_ = file;
    const cTitlelistConverter *converter = CurrentConverter();
    const bool rawBytes = converter && converter->binaryfile;
    const bool xml = format_ && format_->xml;
    // Without a text converter the file is read as the platform's text,
    // UTF-8, but for XML, which every reader decodes in the chosen encoding
    // where the file names none it can follow and its bytes are not UTF-8.
    const TextEncoding chosen = converter || xml ? CurrentEncoding() : TextEncoding::utf8();
    // Every import reads through here: a file beyond the input limit is
    // refused before a byte of it is read.
    ImportReading::Start start;
    if (once_ && !converter && CurrentExporter()) {
        forget();
        input_ = std::make_unique<PiecewiseInput>(file, InputLimits::maxImportBytes, chosen, xml);
        if (!input_->result().ok())
            return readFailed(file, input_->result().error);
        start = input_->start();
        content_ = ImportContent{QByteArray(), QString(), start.encoding};
    } else {
        const Files::ReadResult input = Files::read(file, InputLimits::maxImportBytes);
        if (!input.ok())
            return readFailed(file, input.error);
        fileBytes_ = input.bytes;
        start = xml ? ImportReading::xmlStartOf(fileBytes_, chosen) : ImportReading::startOf(fileBytes_, chosen, rawBytes);
        if (start.undeclared)
            start = ImportReading::undeclaredStart(start, ImportReading::isUtf8(fileBytes_));
        content_ = ImportContent{ImportReading::ReadUnicode(fileBytes_, start).bytes, QString(), start.encoding};
    }
    if (start.markFound)
        CurrentEncoding(start.encoding);
    // A file's own declaration serves it alone: the choice stays for the files that name none.
    declared_ = start.declared ? start.encoding : TextEncoding();
    namesOwn_ = start.declared || start.markFound;
    readAsXmlUtf8_ = start.declared && start.undeclared;
    passedDeclaration_ = passedMessage(file, start);
    contentIsRtf_ = start.rtf;
    prepared_ = false;
    documentname_ = file.name();
    italicstring_.clear();
    SetProgress(10, true);
    return {ImportOutcome::Empty, {}};
}

// Preparing, once per file read and for the format chosen then: the content
// decoded (or the RTF's plain text with its italic map) and shown.
ImportStatus ImportSession::prepare(const cTitlelistConverter *converter, const ImportReader *reader)
{
    SetProgress(20, true);
    replacedBytes_ = 0;
    const bool rawBytes = converter && converter->binaryfile;
    // An XML file is read in an encoding whatever its format's converter takes.
    const TextEncoding label = contentIsRtf_ ? TextEncoding::isoLatin1() : readIn();
    if ((!rawBytes || format_->xml) && !label.isAvailable()) {
        const QString name = documentname_;
        forget();
        return fail(Labels::text("importencodingunavailable",
                                 "The text encoding ^1 cannot be read on this system; "
                                 "choose another encoding for ^2.",
                                 {quoted(encoding()), quoted(name)}));
    }
    if (rawBytes) {
        content_ = ImportContent::fromBytes(content_.bytes);
        if (!once_)
            importText_ = ImportReading::binaryfilter(content_.bytes);
    } else {
        content_.encoding = contentIsRtf_ ? TextEncoding() : label;
        if (input_)
            input_->decodeIn(label);
        else
            content_.text = label.decode(content_.bytes, &replacedBytes_);
        replacedIn_ = readInName();
        readAsRtf_ = false;
        if (converter && ImportReading::isRtf(fileBytes_)) {
            RtfParser parser;
            parser.SetCancelToken(cancel_);
            RTFtext plain;
            parser.Parse(fileBytes_, plain);
            if (!plain.text.isEmpty()) {
                // The RTF's own text, which the parser decodes, replaces the one read.
                content_.text = plain.text;
                italicstring_ = plain.italictext;
                replacedBytes_ = 0;
                readAsRtf_ = true;
            }
        }
        if (once_) {
            // The text is all that is converted.
            if (!content_.text.isEmpty())
                content_.bytes = QByteArray();
        } else {
            importText_ = reader && format_->binary ? ImportReading::binaryfilter(content_.bytes)
                                                       : content_.text;
        }
    }
    if (once_)
        fileBytes_ = QByteArray();
    prepared_ = true;
    preparedRaw_ = converter && converter->binaryfile;
    SetProgress(33, true);
    return {ImportOutcome::Empty, {}};
}

ImportStatus ImportSession::convert()
{
    cTitlelistConverter *converter = CurrentConverter();
    ImportReader *reader = converter ? nullptr : CurrentExporter();
    // Content read for a text format and now given to a binary one (or the
    // reverse) is prepared again from the bytes already read.
    const bool rawBytes = converter && converter->binaryfile;
    if ((converter || reader) && hasContent() && (!prepared_ || rawBytes != preparedRaw_)) {
        const ImportStatus status = prepare(converter, reader);
        if (status.outcome == ImportOutcome::Failed)
            return status;
    }
    if (!hasContent()) {
        input_.reset();
        titlelist_.clear();
        titles_.reset();
        return {ImportOutcome::Empty, {}};
    }
    SetProgress(50, true);
    converter_ = converter;
    ImportStatus status;
    if (converter)
        status = runConverter(*converter);
    else if (reader)
        status = runExporter(*reader);
    else
        status = {ImportOutcome::NoFormat, {}};
    // The bytes the encoding could not read are told also when the run then
    // fails: they are what tells the user to choose another encoding.
    if (replacedBytes_ > 0 && status.outcome == ImportOutcome::Failed)
        status.messages.append(replacedMessage(documentname_, replacedBytes_, replacedIn_, !namesOwn_));
    if (status.outcome == ImportOutcome::Failed && !passedDeclaration_.isEmpty())
        status.messages.append(passedDeclaration_);
    if (status.outcome == ImportOutcome::Converted) {
        if (replacedBytes_ > 0)
            status.messages.prepend(replacedMessage(documentname_, replacedBytes_, replacedIn_, !namesOwn_));
        if (!passedDeclaration_.isEmpty())
            status.messages.prepend(passedDeclaration_);
        SetProgress(100, true);
    }
    SetProgress(0, false);
    return status;
}

ImportStatus ImportSession::runConverter(cTitlelistConverter &converter)
{
    const std::shared_ptr<const Subtitle> style = styleSource_ ? styleSource_->chosenStyle() : nullptr;
    converter.charactercount = style ? style->CalculateCharactersPerLine() : 72;
    converter.documentname = documentname_;
    // frameRate_ is always a menu row's name.
    converter.framerate = ImportRate::find(frameRate_)->number;
    converter.tc = &tc_;
    converter.clipnames = true;
    converter.makesedls = edls_;
    converter.userencoding = CurrentEncoding();
    converter.splitdistance = splitdistance_;
    converter.cancel = cancel_;
    std::optional<ConverterProgress> shown;
    if (progress_)
        converter.myprogress = &shown.emplace(*progress_);
    // Handed over, the titles are packed as the run settles them.
    ConvertedTitles::Packer packer;
    qsizetype counted = 0;
    if (handOver_)
        converter.settle = [this, &packer, &counted](cTitleList &titles) {
            if (mostTitles_ > 0) {
                counted += std::count_if(titles.titles.begin(), titles.titles.end(), hasTimesAndText);
                if (counted > mostTitles_)
                    throw PastBound();
            }
            packer.take(titles);
        };
    const auto detach = qScopeGuard([&converter] {
        converter.myprogress = nullptr;
        converter.settle = nullptr;
    });
    try {
        // Handed over whole, the text is changed where it stands.
        ImportContent given = once_ ? std::exchange(content_, ImportContent()) : content_;
        // A binary converter of XML takes the file's text as UTF-8, read in
        // the encoding the file or the choice names.
        if (converter.binaryfile && format_->xml) {
            given = ImportContent::fromBytes(readIn().toUtf8(std::move(given.bytes), &replacedBytes_));
            replacedIn_ = readInName();
        }
        converter.Convert(std::move(given), italicstring_);
    } catch (const ConversionRefused &error) {
        ImportStatus refused = failedConversion(error);
        refused.refused = true;
        return refused;
    } catch (const PastBound &) {
        titlelist_.clear();
        titles_.reset();
        ImportStatus past{ImportOutcome::Failed, {}};
        past.pastBound = true;
        return past;
    } catch (const std::exception &error) {
        return failedConversion(error);
    }
    SetProgress(90, true);
    QStringList messages = converter.messages;
    if (!converter.unusabletimes.isEmpty())
        messages << converter.unusabletimes;
    titles_ = handOver_ ? packer.titles() : nullptr;
    titlelist_ = titles_ ? QString()
                         : ConverterText::withoutControls(handOver_ ? packer.text() : converter.titlelist.dump(true));
    messages << givenForDocument();
    return {ImportOutcome::Converted, messages};
}

ImportStatus ImportSession::runExporter(ImportReader &reader)
{
    ImportReaderSetup setup;
    setup.dict.setValue(QStringLiteral("textencoding"), encoding());
    setup.dict.setValue(QStringLiteral("framerate"), frameRate_);
    setup.style = std::make_shared<Subtitle>();
    if (const std::shared_ptr<const Subtitle> chosen = styleSource_ ? styleSource_->chosenStyle() : nullptr)
        setup.style->clone(*chosen);
    setup.tc.SetFps(rateNameOf(frameRate_), false);
    setup.splitdistance = splitdistance_;
    // Read in pieces, the file is read to its end whatever the reader takes,
    // so that every byte the encoding cannot read is told; a file that
    // fails to be read on the way fails as one that cannot be read at all.
    const std::unique_ptr<PiecewiseInput> input = std::move(input_);
    const auto readToEnd = [this, &input] {
        if (!input)
            return true;
        input->drain();
        replacedBytes_ = input->replacedBytes();
        return input->result().ok();
    };
    try {
        const QString list = input ? reader.ImportPieces([&input] { return input->next(); }, setup)
                                   : reader.Import(once_ ? std::exchange(content_, ImportContent()).text
                                                         : content_.text,
                                                   setup);
        if (!readToEnd())
            return readFailed(importfile_, input->result().error);
        titlelist_ = ConverterText::withoutControls(list);
        titles_.reset();
    } catch (const std::exception &error) {
        if (!readToEnd())
            return readFailed(importfile_, input->result().error);
        return failedConversion(error);
    }
    QStringList messages;
    for (const QString &message : reader.Messages())
        messages << documentname_ + QStringLiteral(": ") + message;
    messages << UnusableTimes::ranOn(documentname_, reader.RanOn());
    messages << UnusableTimes::skipped(documentname_, reader.UnreadableTimes(), titlelist_, tc_);
    messages << givenForDocument();
    return {ImportOutcome::Converted, messages};
}

QStringList ImportSession::givenForDocument()
{
    return forDocument_ ? TabsAsBlanks::give(titlelist_, documentname_) : QStringList();
}

TextEncoding ImportSession::readIn() const
{
    return declared_.isNull() ? CurrentEncoding() : declared_;
}

QString ImportSession::readInName() const
{
    if (declared_.isNull())
        return encoding();
    const QString row = ImportEncodings::nameOf(declared_);
    return row.isEmpty() ? declared_.name() : row;
}

void ImportSession::forget()
{
    declared_ = TextEncoding();
    namesOwn_ = false;
    readAsXmlUtf8_ = false;
    passedDeclaration_.clear();
    fileBytes_.clear();
    input_.reset();
    replacedBytes_ = 0;
    content_ = ImportContent();
    contentIsRtf_ = false;
    readAsRtf_ = false;
    prepared_ = true;
    italicstring_.clear();
    importText_.clear();
}

bool ImportSession::hasContent() const
{
    return !content_.isEmpty() || (input_ && !input_->isEmpty());
}

ImportStatus ImportSession::readFailed(const FileRef &file, QString error)
{
    forget();
    documentname_.clear();
    return fail(!format_ ? Labels::text("importreadfailed", "The file ^1 could not be read: ^2.",
                                        {quoted(file.name()), error})
                         : Labels::text("importreadfailedas", "The file ^1 could not be read as ^2: ^3.",
                                        {quoted(file.name()), quoted(format()), error}));
}

ImportStatus ImportSession::failedConversion(const std::exception &error)
{
    return fail(Labels::text("importconversionfailed", "The file ^1 could not be converted as ^2: ^3.",
                             {quoted(documentname_), quoted(format()), QString::fromUtf8(error.what())}));
}

// A failure leaves no result of an earlier file or run behind.
ImportStatus ImportSession::fail(const QString &message)
{
    titlelist_.clear();
    titles_.reset();
    SetProgress(0, false);
    return {ImportOutcome::Failed, {message}};
}

void ImportSession::SetProgress(int value, bool show)
{
    if (progress_)
        progress_->SetProgress(value, show);
}
