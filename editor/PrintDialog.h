// «Печать»: how many variants the page for paper holds.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

// The count the dialog over owner was given, none when it was cancelled. A count that is
// no whole number from 1 to the most Testpack prints keeps the dialog open.
std::optional<std::size_t> AskVariants(HWND owner);
