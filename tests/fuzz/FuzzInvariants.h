#pragma once

#include "platform/FileRef.h"

#include <QString>

class Subtitle;
struct DocumentState;

// What every read must keep, whatever its input. Each check gives "" or the
// invariant that broke.
namespace FuzzInvariants {

// A document saved and opened again has the same title list, and a second
// save and open gives the same file.
QString documentReopens(const DocumentState &state);

// Title-list text as exporters and converters read it: its blocks join back
// into it, every block that is not blank is a title, cutting a title in two
// and joining the parts loses no title and none of its words, and the list,
// as the editor holds it, survives a document's save and open.
QString titleList(const QString &text);

// Every style value within InputLimits; "" or the first field outside.
QString styleOutsideLimits(const Subtitle &style);

// A file of the process's own, for readers that take a file; the same one
// for the same name during a run.
FileRef scratchFile(const QString &name);

} // namespace FuzzInvariants
