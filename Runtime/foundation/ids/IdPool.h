#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

// A pool of small positive ids, reused most-recently-released first. Entry i
// of a free id holds the next free id; index 0 is never handed out. Not
// locked: the pool's owner calls it from one thread.
class IdPool
{
public:
    IdPool();

    std::int32_t Allocate();
    // Ids the pool never handed out (0, negative, or beyond the ids made so
    // far) are ignored.
    void Release(std::int32_t id);

private:
    dynamic_array<std::int32_t> m_Entries;
    std::int32_t m_NextFree;
};

// The pool meshes take their ids from: a mesh takes one when it is woken after
// loading without one, and gives it back when destroyed, both on the main
// thread.
IdPool& GetMeshIdPool();
