/*
 * Measures the throughput of writing a dictionary as XML, of loading it back, and of parsing input
 * crowded with attributes. The export and load cases work on the same generated list of titles,
 * made before the timed loop so that only the conversion is timed. The two crowded inputs are
 * likewise built beforehand, one as a single huge element and one as many full ones. Each case
 * hands its total of bytes to the library, which turns it into a rate.
 */
#include "platform/Color.h"
#include "platform/InputLimits.h"
#include "platform/ConsoleInteraction.h"
#include "platform/Xml.h"
#include "support/XMLDictionary.h"

#include <benchmark/benchmark.h>

namespace {

// A document's worth of titles: each an entry dictionary as documents hold them.
Dictionary titlesDocument(int titles)
{
    Collection list;
    for (int i = 0; i < titles; ++i) {
        Dictionary title;
        title.setValue(QStringLiteral("number"), i + 1);
        // Minutes and seconds are padded to two digits and wrap after 3600 titles: i = 3725 gives
        // 62 % 60 = 2 and 3725 % 60 = 5, so "10:02:05:05", with the out time 15 frames later.
        title.setValue(QStringLiteral("in"), QStringLiteral("10:%1:%2:05").arg(i / 60 % 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')));
        title.setValue(QStringLiteral("out"), QStringLiteral("10:%1:%2:20").arg(i / 60 % 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')));
        // The ampersand and the angle brackets cannot stand as they are in XML text, so each title
        // makes the writer escape and the reader unescape.
        title.setValue(QStringLiteral("text"),
                       QStringLiteral("Title number %1 with <i>some</i> words & more\rand a second line").arg(i));
        title.setValue(QStringLiteral("duration"), 3.25 + i * 0.001);
        title.setValue(QStringLiteral("forced"), i % 7 == 0);
        title.setValue(QStringLiteral("color"), Color::rgb(255, 255, i % 256));
        list.append(title);
    }
    Dictionary document;
    document.setValue(QStringLiteral("version"), 3);
    document.setValue(QStringLiteral("titles"), list);
    return document;
}

void BM_ExportXMLString(benchmark::State &state)
{
    const Dictionary document = titlesDocument(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        // The conversion to UTF-8 is timed along with the export, and the bytes counted are those
        // of the encoded text.
        const QByteArray text = XMLDictionary::ExportXMLString(document).toUtf8();
        bytes += text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(bytes);
}

void BM_LoadXML(benchmark::State &state)
{
    const QString text = XMLDictionary::ExportXMLString(titlesDocument(int(state.range(0))));
    // Taken once ahead of the loop, so that encoding the text just to learn its size is not timed.
    const qint64 size = text.toUtf8().size();
    qint64 bytes = 0;
    for (auto _ : state) {
        Dictionary back;
        benchmark::DoNotOptimize(XMLDictionary::LoadXML(back, text));
        bytes += size;
    }
    state.SetBytesProcessed(bytes);
}

// One line: a root element with range(0) attributes, 1.1 MB at 100,000.
// Refused with the parse-error message, which nobody sees here, in time that
// grows with the size only.
void BM_LoadXMLCrowdedRoot(benchmark::State &state)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmldict");
    // The number makes each attribute name different, as XML forbids repeating a name within one
    // element.
    for (int i = 0; i < state.range(0); ++i)
        text += QStringLiteral(" a%1=\"x\"").arg(i);
    text += QStringLiteral("/>");
    const qint64 size = text.toUtf8().size();
    ConsoleInteraction silent(QString(), nullptr); // the message goes nowhere
    Interaction *before = Interaction::setCurrent(&silent);
    for (auto _ : state) {
        Dictionary back;
        benchmark::DoNotOptimize(XMLDictionary::LoadXML(back, text));
    }
    // Must come before silent goes out of scope, or the current interaction would be left pointing
    // at a destroyed object.
    Interaction::setCurrent(before);
    state.SetBytesProcessed(state.iterations() * size);
}

// The worst the other XML readers can be given: 1 MB of elements with as
// many attributes as they take.
void BM_ParseXmlFullestElements(benchmark::State &state)
{
    QString element = QStringLiteral("<e");
    for (int i = 0; i < InputLimits::maxXmlAttributes; ++i)
        element += QStringLiteral(" a%1=\"x\"").arg(i);
    element += QStringLiteral("/>");
    QString text = QStringLiteral("<?xml version=\"1.0\"?><r>");
    // Whole elements are added until the limit is reached, so the text may run past 1,048,576
    // characters by up to one element. It is plain ASCII, so its size in characters is also its
    // size in UTF-8 bytes.
    while (text.size() < 1024 * 1024)
        text += element;
    text += QStringLiteral("</r>");
    for (auto _ : state)
        benchmark::DoNotOptimize(Xml::parse(text).isNull());
    state.SetBytesProcessed(state.iterations() * text.size());
}

} // namespace

// The second input has ten times the attributes of the first, so time growing faster than the size
// shows up when the two results are compared.
BENCHMARK(BM_LoadXMLCrowdedRoot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseXmlFullestElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXMLString)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadXML)->Arg(10000)->Unit(benchmark::kMillisecond);
