#pragma once

#include <QSize>

class Subtitle;

// The monitor's view size for a size mode: 0 a quarter and 1 half of the
// display size, 2 the display size, 3 the stored picture size; any other
// mode 0 x 0. Fractions of a pixel are dropped.
QSize monitorSize(int mode, const Subtitle &style);
