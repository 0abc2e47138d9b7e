#pragma once

#include "platform/Color.h"

#include <QString>

// Text and colours for HTML-like subtitle files.
namespace HTMLModule {

// The text in ISO 8859-1 with "&", "<", ">" and every character from 160 up
// written as named entity references ("&amp;", "&nbsp;" ... "&yuml;");
// everything else, quotation marks and control characters included, stays.
// Characters outside ISO 8859-1 become "?" first.
QString Latin2HTML(const QString &text);

// "#" and two upper-case hexadecimal digits each for red, green and blue.
QString HTMLValue(const Color &colour);

// Fills the table of what each ISO 8859-1 code becomes. Latin2HTML fills it
// on first use.
void InitLatinTable();

} // namespace HTMLModule
