// How high a question stands on the test screen, measured as the screen lays it out.
#pragma once

#include "packer/TestWarnings.h"

// The height of the test screen's client area, of that width, showing a question: as the
// screen lays it out, in the screen's fonts and this system's metrics.
QuestionHeightRule ClientHeightRule(int clientWidth);

// The window's height around a question, as wide as Examdesk opens it on the smallest
// screen: its client area with the caption, the menu bar and the frame.
QuestionHeightRule WindowHeightRule();
