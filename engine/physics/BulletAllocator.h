#pragma once

#include <cstdint>

// Bullet's memory comes from a pool of size classes (core/BlockPool.h), so bodies, broad-phase proxies and tree
// nodes made again after others were removed reuse their memory. Installed once, before anything of Bullet is made.

// Makes Bullet allocate through the pool; only the first call does anything. Returns true.
bool InstallBulletAllocator();
// Blocks the pool has taken from the system for Bullet so far.
int64_t GetBulletSystemAllocations();
