// The pictures that a paint could not show (missing, locked, not a bitmap), kept for the
// box that the main window shows once the paint is done, and the text of that box.
#pragma once

#include <string>
#include <vector>

#include "common/Error.h"

struct PictureFailure {
    std::wstring path;
    CError error;
};

void NotePictureFailure(const std::wstring& path, const CError& error);

// The failures noted since the last call, in the order they came.
std::vector<PictureFailure> TakePictureFailures();

// One sentence for each picture, naming the question, the file and the system's text,
// and then what the screen shows instead.
std::wstring ComposePictureFailureText(const std::wstring& question, const std::vector<PictureFailure>& failures);
