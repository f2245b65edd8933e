#pragma once

#include <cstddef>
#include <cstdint>

// Two-level segregated fit: constant-time allocation and release inside one
// pool of memory. The control structure (3,188 bytes) sits at the start of the
// memory given to tlsf_create and the pool follows it. Every link inside is a
// 32-bit offset from the start of the control structure, so the layout is the
// same on every platform: 4-byte alignment, a 4-byte size word of overhead per
// block, blocks of at least 12 bytes, and pools of 3,208 to 1,073,745,020 bytes.
// No lock: the caller serialises the operations on one instance.
using tlsf_t = void*;
using tlsf_walker = void (*)(void* memory, size_t size, int used, void* user);

constexpr size_t kTlsfControlSize = 3188;
constexpr size_t kTlsfMinimumPoolBytes = 3208;
constexpr size_t kTlsfMaximumPoolBytes = 1073745020;
constexpr size_t kTlsfMaximumBlockSize = size_t(1) << 30;

// Answers null, after printing "tlsf_create: Pool size must be between %u and
// %u bytes.\n", when bytes (rounded down to a multiple of 4) is outside the
// limits. The memory must be 4-byte aligned.
tlsf_t tlsf_create(void* memory, size_t bytes);
void tlsf_destroy(tlsf_t tlsf);
void* tlsf_malloc(tlsf_t tlsf, size_t size);
void tlsf_free(tlsf_t tlsf, void* p);
void* tlsf_realloc(tlsf_t tlsf, void* p, size_t size);
// 0 when the pool and the free lists are consistent, otherwise minus the number of failed checks.
int tlsf_check(tlsf_t tlsf);
// Calls walker for every block of the pool in address order; without a walker
// each block is printed.
void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user);
// The usable size of a block handed out by tlsf_malloc.
size_t tlsf_block_size(const void* p);
