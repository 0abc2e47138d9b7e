#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// The window's one control of that name and type, found as the window's own
// layout names it. A name that finds none, or more than one, fails the test.
template <typename Control>
Control *namedControl(const QObject *window, const char *name)
{
    const QList<Control *> found = window->findChildren<Control *>(QString::fromLatin1(name));
    if (found.size() != 1)
        throw std::logic_error("the window has " + std::to_string(found.size()) + " controls named "
                               + name + " of that type, not one");
    return found.front();
}

// Control index of a control array, whose controls share one name, in the
// order the window made them. An index past the array fails the test.
template <typename Control>
Control *namedControl(const QObject *window, const char *name, qsizetype index)
{
    const QList<Control *> found = window->findChildren<Control *>(QString::fromLatin1(name));
    if (index < 0 || index >= found.size())
        throw std::logic_error("the window has " + std::to_string(found.size()) + " controls named " + name
                               + " of that type, no control " + std::to_string(index));
    return found.at(index);
}
