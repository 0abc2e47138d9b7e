#pragma once

#include "platform/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

// The option keys of the export window and the controls that show them: a
// format declares its options only by the keys of its default dictionary,
// and the panel shows exactly the controls whose keys are present with a
// value of their type.
namespace ExportOptions {

struct Option {
    QString key;
    Value::Kind kind;    // String or Bool
    QString control;     // the control set from the key
    QString companion;   // the control shown with it ("" for none)
};

// The options that show and hide controls, in the order the panel sets them
// up ("listformat", the format popup, is always shown). "applyoffsetvalue"
// has no control of its own: it fills ApplyOffsetField, which "applyoffset"
// shows.
const QList<Option> &options();

// Whether dict holds key with a value of the option's type.
bool isPresent(const Dictionary &dict, const QString &key);
// The option keys present in dict, in panel order.
QStringList presentKeys(const Dictionary &dict);
// The controls the panel shows for dict, in panel order.
QStringList shownControls(const Dictionary &dict);

} // namespace ExportOptions
