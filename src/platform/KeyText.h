#pragma once

#include <QString>

// The text a key-down event hands to the handlers: what the key types, and
// for the special keys the control characters the handlers compare with:
// Escape 27, Home 1, End 4, left arrow 28, right 29, up 30, down 31.
namespace KeyText {

// key: a Qt::Key; typed: the text the key produced.
QString of(int key, const QString &typed);

} // namespace KeyText
