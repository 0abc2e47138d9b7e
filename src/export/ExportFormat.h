#pragma once

#include <memory>
#include <optional>
#include <span>

class TitleExporterQV;

// One option a new export of a format starts with: a text or a switch.
struct ExportOption {
    constexpr ExportOption(const char *key, const char *text) : key(key), text(text) {}
    constexpr ExportOption(const char *key, bool on) : key(key), on(on) {}

    const char *key;
    const char *text = nullptr; // null for a switch
    bool on = false;
};

// A format's row: the facts that need no code, which the base class answers
// its label, name and options hooks from, and the factory of its exporter.
// Each format defines its row in its own file; ExportRegistry.cpp declares
// the rows and lists them in the menu's order.
struct ExportFormat {
    // The menu label, exactly.
    const char *label;
    // Makes the format's exporter: makeExporter<Class> or
    // makeExporter<Class, arguments...>.
    std::unique_ptr<TitleExporterQV> (*make)() = nullptr;
    // What the suggested file name adds to the document's name (".srt");
    // null suggests the document's name, a blank and the label.
    const char *extension = nullptr;
    // The options a new export starts with, in order. None shows no option
    // control; an empty list is options all the same.
    std::optional<std::span<const ExportOption>> options = std::nullopt;
    // The most titles with times and text a file of the format can hold; a
    // job's import stops as soon as it gives more. 0: no bound.
    int mostTitles = 0;
    // The one text encoding the format's files are in, whatever
    // "textencoding" says: the whole of its encoding list. Null: the
    // encoding "textencoding" names.
    const char *encoding = nullptr;
};

template <class Format, auto... arguments>
std::unique_ptr<TitleExporterQV> makeExporter()
{
    return std::make_unique<Format>(arguments...);
}
