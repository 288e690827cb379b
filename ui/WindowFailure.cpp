/*
 * Keeps one failure in a process-wide slot, which stays filled until ForgetWindowFailure empties
 * it.
 */
#include "ui/WindowFailure.h"

#include <optional>

namespace {

std::optional<CError> g_windowFailure;

}  // namespace

void RecordWindowFailure(const CError& error)
{
    if (!g_windowFailure)
        g_windowFailure = error;
}

bool HasWindowFailure() { return g_windowFailure.has_value(); }

// Points into the slot itself, not at a copy: valid only until ForgetWindowFailure runs.
const CError* RecordedWindowFailure() { return g_windowFailure ? &*g_windowFailure : nullptr; }

void ForgetWindowFailure() { g_windowFailure.reset(); }
