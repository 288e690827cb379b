/*
 * Prints a place on the screen, then blocks until one input line comes.
 */
#include "tests/support/TourShot.h"

#include <cstdio>
#include <iostream>
#include <string>

void Shot(const char* name, RECT bounds)
{
    std::printf("SHOT %s %ld %ld %ld %ld\n", name, bounds.left, bounds.top, bounds.right - bounds.left,
                bounds.bottom - bounds.top);
    // Unflushed, the line could stay in the buffer while both sides wait.
    std::fflush(stdout);
    std::string reply;
    std::getline(std::cin, reply);
}

void Shot(const char* name, HWND window)
{
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    Shot(name, bounds);
}
