// Live counts of what the project's owner types hold, so that tests and benchmarks can
// see a leak where the system's own counters (GetGuiResources, GetProcessHandleCount)
// answer nothing.
#pragma once

enum class Owned { KernelHandle, ComReference, GdiObject, Window, Menu };

void CountAcquired(Owned kind);
void CountReleased(Owned kind);
long LiveCount(Owned kind);
