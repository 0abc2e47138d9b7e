/*
 * Binds each harness name to the function that runs it and to the seed files that start it off,
 * and turns those seeds into inputs. The driver and the regression test look a row up by name,
 * pass it to seedFiles for paths, then pass each path to seedInputs for bytes. Two rows add a
 * variants function, because their harnesses expect a header in front of the file's bytes. The
 * table is built once and never changes, so pointers to its rows stay valid.
 */
#include "FuzzTarget.h"

#include "Harnesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A seed once under the label of each text format.
QList<QByteArray> everyTextFormat(const QByteArray &seed)
{
    QList<QByteArray> inputs;
    // Only labels from this list get past importText, which returns early on any other first line.
    for (const QString &label : FuzzHarness::textImportFormats())
        inputs << FuzzHarness::labelledInput(label, seed);
    return inputs;
}

// A seed once in each encoding but UTF-8, read as SubRip, the format every
// encoded seed is.
QList<QByteArray> everyOtherEncoding(const QByteArray &seed)
{
    QList<QByteArray> inputs;
    // importEncodedText takes the first byte after the label line, modulo the list's size, as the
    // index of the encoding. With i = 2 the input is the label line, the byte 2, then the seed,
    // and the third encoding reads it.
    for (int i = 0; i < FuzzHarness::otherImportEncodings().size(); ++i)
        inputs << FuzzHarness::labelledInput(QStringLiteral("Subrip (.srt)"), char(i) + seed);
    return inputs;
}

} // namespace

// To fuzz a new reader, add its row. A reader that gives title-list text
// (every import converter) needs no harness of its own:
//   {"subrip", [](QByteArrayView in) { return FuzzInvariants::titleList(<reader>(in)); },
//    {"import/subrip/*"}},
const QList<FuzzTarget> &fuzzTargets()
{
    // A name is also the regressions folder, so renaming a row means renaming that folder, or its
    // inputs no longer run. A label given to importFormat must be one ImportFormats::find knows,
    // otherwise every input fails.
    static const QList<FuzzTarget> targets = {
        {"document-xml", FuzzHarness::documentXml, {"document-golden.crn", "xmldict-example.xml"}},
        {"legacy-document", FuzzHarness::legacyDocument, {"fuzz/legacy-document/*"}},
        {"rtf", FuzzHarness::rtf, {"rtf/*.rtf"}},
        {"style-block", FuzzHarness::styleBlock, {"fuzz/style-block/*"}},
        {"title-list", FuzzHarness::titleList, {"fuzz/title-list/*"}},
        {"timecode", FuzzHarness::timecode, {"fuzz/timecode/*"}},
        {"import-pac", [](QByteArrayView in) { return FuzzHarness::importFormat("PAC", in); },
         {"import/binary/sample.pac*"}},
        {"import-cavena-890", [](QByteArrayView in) { return FuzzHarness::importFormat("Cavena (.890)", in); },
         {"import/binary/sample.890*"}},
        {"import-captionmaker",
         [](QByteArrayView in) { return FuzzHarness::importFormat("Online CaptionMaker (.onl)", in); },
         {"import/binary/sample.onl*"}},
        {"import-capmaker-plus", [](QByteArrayView in) { return FuzzHarness::importFormat("CapMaker Plus (.cap)", in); },
         {"import/binary/sample.cap*"}},
        {"import-ebu-stl", [](QByteArrayView in) { return FuzzHarness::importFormat("EBU (STL Binary)", in); },
         {"import/ebu/*.stl"}},
        {"import-ebu-teletext",
         [](QByteArrayView in) { return FuzzHarness::importFormat("EBU (STL Binary) Teletext", in); },
         {"import/ebu/*.stl"}},
        {"import-subrip", [](QByteArrayView in) { return FuzzHarness::importFormat("Subrip (.srt)", in); },
         {"import/subrip/*"}},
        {"import-text", FuzzHarness::importText,
         {"import/bsplayer/*", "import/encoreimage/*", "import/producer/*", "import/scenarist/*",
          "import/ssa/*", "import/stl/*", "import/subrip/*", "export/dcdm/*", "export/dlp-cinema/*", "export/text/*", "fuzz/title-list/*"},
         everyTextFormat},
        {"import-text-encoded", FuzzHarness::importEncodedText,
         {"fuzz/import-encoded/*", "import/subrip/*"}, everyOtherEncoding},
        {"import-fcp-text-effect",
         [](QByteArrayView in) { return FuzzHarness::importFormat("FinalCutPro Text Effect XML", in); },
         {"fuzz/fcp-text-effect/*"}},
        {"preferences", FuzzHarness::preferences, {"fuzz/preferences/*", "xmldict-example.xml"}},
        {"job-file", FuzzHarness::jobFile, {"fuzz/job-file/*"}},
    };
    return targets;
}

// Null when no row has exactly this name.
const FuzzTarget *findFuzzTarget(const QString &name)
{
    for (const FuzzTarget &target : fuzzTargets()) {
        if (name == QLatin1String(target.name))
            return &target;
    }
    return nullptr;
}

QStringList seedFiles(const FuzzTarget &target, const QString &fixtures)
{
    QStringList files;
    for (const QString &pattern : target.seeds) {
        const QFileInfo where(QDir(fixtures).filePath(pattern));
        const QDir folder = where.dir();
        // Sorting by name keeps the order, and so the numbers copySeeds puts before the names, the
        // same between runs.
        for (const QString &name : folder.entryList({where.fileName()}, QDir::Files, QDir::Name))
            files << folder.filePath(name);
    }
    return files;
}

QList<QByteArray> seedInputs(const FuzzTarget &target, const QString &file)
{
    QFile in(file);
    // A file that does not open counts as empty bytes and still gives inputs.
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    return target.variants ? target.variants(bytes) : QList<QByteArray>{bytes};
}
