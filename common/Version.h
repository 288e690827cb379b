// The version of the programs, in one place: the resource scripts, the about box, the
// console programs' --version and the release's file names all take it from here. People
// see the major and minor numbers; the file's version resource carries all four.
#pragma once

#define EXAMDESK_VERSION_MAJOR 1
#define EXAMDESK_VERSION_MINOR 0
#define EXAMDESK_VERSION_PATCH 0
#define EXAMDESK_VERSION_BUILD 1

#define EXAMDESK_STRINGIZE_(x) #x
#define EXAMDESK_STRINGIZE(x) EXAMDESK_STRINGIZE_(x)
// "1.0"
#define EXAMDESK_VERSION_TEXT EXAMDESK_STRINGIZE(EXAMDESK_VERSION_MAJOR) "." EXAMDESK_STRINGIZE(EXAMDESK_VERSION_MINOR)
// "1, 0, 0, 1", as the version resource writes its numbers
#define EXAMDESK_VERSION_NUMBERS_TEXT                                                              \
    EXAMDESK_STRINGIZE(EXAMDESK_VERSION_MAJOR) ", " EXAMDESK_STRINGIZE(EXAMDESK_VERSION_MINOR) ", " \
    EXAMDESK_STRINGIZE(EXAMDESK_VERSION_PATCH) ", " EXAMDESK_STRINGIZE(EXAMDESK_VERSION_BUILD)
