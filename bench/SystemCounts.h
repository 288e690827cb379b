// What the process holds, counted from the system's side: graphics objects, kernel
// handles and the windows of the calling thread. A handle made and lost without any of
// the program's owner types shows here too.
#pragma once

struct SystemCounts {
    long gdiObjects = 0;
    long kernelHandles = 0;
    long windows = 0;

    bool operator==(const SystemCounts&) const = default;
};

// The system's own counts where it gives them; under Wine, which answers 0 for them,
// the handles that answer a query about themselves. Wine's graphics handles are told
// apart by their low word, its kernel handles are multiples of 4 below 0x20000.
SystemCounts CountSystemObjects();
