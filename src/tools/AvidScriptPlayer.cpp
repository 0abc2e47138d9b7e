/*
 * Steps through a script on outside ticks, keeping a state, a period and an echo text for its
 * owner to read back after each call. Starting resets all of these; each tick then either ends the
 * run or carries out one line, which changes the period, the echo or posts a keystroke. A stop is
 * only noted and takes effect at the next tick.
 */
#include "tools/AvidScriptPlayer.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "tools/KeyConverter.h"

#include <algorithm>

namespace {

constexpr qint32 waitForClick = 2000;
constexpr qint32 escapeCharacter = 27;

// Takes every occurrence of prefix out of line; true when there was one.
bool takePrefix(QString &line, const QString &prefix)
{
    // Found positions count from 1 here, so 0 means the prefix is absent.
    if (Text::indexOfIgnoreCase(line, prefix) == 0)
        return false;
    line = Text::replaceAllIgnoreCase(line, prefix, {});
    return true;
}

} // namespace

void AvidScriptPlayer::start(const QString &numberOfTitles, const QString &pause)
{
    askforstop_ = false;
    state_ = State::Waiting;
    printlist_ = AvidScript(numberOfTitles, pause);
    next_ = 0;
    period_ = waitForClick;
    echo_ = Labels::text("avidclicktimeline", "Click on Timeline now");
    timerOn_ = true;
}

void AvidScriptPlayer::stop()
{
    if (state_ == State::Waiting || state_ == State::Playing) {
        state_ = State::Stopping;
        askforstop_ = true;
    }
}

void AvidScriptPlayer::tick(KeyPoster *poster)
{
    // The check comes before the next line is taken, so no further key is posted once a stop was
    // asked for, and the period set last still runs out before the player turns idle.
    if (next_ >= printlist_.size() || askforstop_) {
        timerOn_ = false;
        state_ = State::Idle;
        echo_.clear();
        return;
    }
    state_ = State::Playing;
    carryOut(printlist_.line(next_++), poster);
}

void AvidScriptPlayer::carryOut(const QString &line, KeyPoster *poster)
{
    if (Text::startsWithIgnoreCase(line, QStringLiteral("period"))) {
        // A negative number becomes 0, as the period serves as a timer interval.
        period_ = std::max(0, Numbers::toInt32(Text::leadingNumber(Text::mid(line, 7))));
    } else if (Text::startsWithIgnoreCase(line, QStringLiteral("echo"))) {
        echo_ = Text::mid(line, 6);
    } else {
        const KeyLine key = keyLine(line);
        echo_ = key.name;
        if (poster)
            poster->post(key.stroke);
    }
}

AvidScriptPlayer::KeyLine AvidScriptPlayer::keyLine(const QString &line)
{
    KeyLine key{line, {}};
    KeyStroke &stroke = key.stroke;
    // Each prefix is looked for in the line as the earlier ones left it.
    const bool option = takePrefix(key.name, QStringLiteral("option-"));
    // Both prefixes are taken out before they are combined: inside one || expression a found
    // "option-" would leave "alt-" in the key name.
    const bool alt = takePrefix(key.name, QStringLiteral("alt-"));
    stroke.option = option || alt;
    stroke.command = takePrefix(key.name, QStringLiteral("command-"));
    stroke.shift = takePrefix(key.name, QStringLiteral("shift-"));
    stroke.control = takePrefix(key.name, QStringLiteral("control-"));
    stroke.keycode = KeyConverter::NameToKey(key.name);
    // The first character of "esc" would be an e, so the escape character is set by hand.
    stroke.charcode = Text::equalsIgnoreCase(key.name, QStringLiteral("esc"))
                          ? escapeCharacter
                          : qint32(Text::firstCodePoint(key.name));
    return key;
}
