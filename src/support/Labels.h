#pragma once

// The language table's lookup lives in platform/, so that the lowest code
// can word its reasons in the user's language too.
#include "platform/Labels.h"
