#pragma once

#include <QString>

// The movie panel's one-line status: "Stop", or the play speed in frames
// per second with a marker for its direction ("< -25", "25 >").
namespace PlayerStatus {

QString text(bool hasMovie, double rate, double framerate);

} // namespace PlayerStatus
