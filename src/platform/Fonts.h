#pragma once

// Maps the classic Mac font names that documents and styles carry onto the
// fonts installed here (Liberation, DejaVu).
namespace Fonts {
void installSubstitutions();
}
