/*
 * Keeps one atomic counter for each kind of resource, so threads can count without a lock.
 */
#include "common/LiveCounts.h"

#include <atomic>

namespace {

// Sized from the last enumerator; Menu must stay last.
std::atomic<long> g_counts[static_cast<int>(Owned::Menu) + 1];

std::atomic<long>& Counter(Owned kind) { return g_counts[static_cast<int>(kind)]; }

}  // namespace

void CountAcquired(Owned kind) { ++Counter(kind); }
void CountReleased(Owned kind) { --Counter(kind); }
long LiveCount(Owned kind) { return Counter(kind).load(); }
