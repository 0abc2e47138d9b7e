/*
 * Packs three colour components into one integer and unpacks them by shifts and masks; the
 * constructors keep the top byte zero, so equality compares colour alone.
 */
#pragma once

#include <QtGlobal>

// A 24-bit colour in a 32-bit value: red in bits 16-23, green 8-15, blue 0-7.
struct Color {
    quint32 value = 0;

    constexpr Color() = default;
    constexpr explicit Color(quint32 v) : value(v & 0xFFFFFFu) {}
    static constexpr Color rgb(int r, int g, int b)
    {
        // Components wrap to their low 8 bits instead of clamping: 256 becomes 0 and -1 becomes
        // 255.
        return Color((quint32(r & 0xFF) << 16) | (quint32(g & 0xFF) << 8) | quint32(b & 0xFF));
    }

    constexpr int red() const { return int((value >> 16) & 0xFF); }
    constexpr int green() const { return int((value >> 8) & 0xFF); }
    constexpr int blue() const { return int(value & 0xFF); }

    constexpr bool operator==(const Color &other) const { return value == other.value; }
    constexpr bool operator!=(const Color &other) const { return value != other.value; }
};
