#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/foundation/threads/Semaphore.h"

#include <atomic>
#include <cstdint>

// A job: called with its user data on whichever thread takes it; the return
// value is a pointer-size word.
using JobFunc = void* (*)(void* userData);

// One queued job.
struct JobInfo
{
    JobFunc function;
    void* userData;
    // Receives the function's return value; null when the result is not wanted.
    void** result;
};

// Far above any batch, so the count of a group before its wait never
// reaches 0 however many jobs finish.
constexpr int32_t kUnfinishedBias = 1 << 30;

// One job group. A group is free while its active count is -1; its owner
// reserves it, fills it and waits for it, all on one thread.
struct JobGroup
{
    JobGroup() = default;
    JobGroup(const JobGroup&) = delete;
    JobGroup& operator=(const JobGroup&) = delete;

    // -1 when free. From the reservation to the wait, kUnfinishedBias less the
    // jobs finished (a submission does not touch it); the wait adds the jobs
    // submitted and takes the bias off, leaving the jobs unfinished, and the
    // thread whose finished run brings it to 0 signals done.
    // Each counter on a cache line of its own: the workers take and finish
    // jobs while the owner publishes more, and counters sharing a line would
    // make every one of those steps wait for the line to move.
    alignas(64) std::atomic<int32_t> activeCount{-1};
    // Workers whose current group this is and which may therefore still read
    // the job array without the lock. Guarded by the scheduler's group lock.
    int32_t attachedWorkers = 0;
    // Index of the first job nobody has taken; never above jobCount. Taken by
    // compare-and-swap.
    alignas(64) std::atomic<int32_t> nextJob{0};
    // Jobs published so far. Only the owner adds to it, after writing the jobs,
    // with release order, so a reader that sees index i < jobCount sees job i.
    alignas(64) std::atomic<int32_t> jobCount{0};
    // How many jobs the owner publishes before it announces them: the run
    // length learnt for the function of the batch's first job. Owner only.
    int32_t announceStep = 1;
    // Written by the owner only, between reservation and the wait. Resized only
    // while no worker is attached; its capacity only grows, so a group's storage
    // is allocated once for the largest batch it has seen. On the job count's
    // line, which the owner writes for every job anyway.
    dynamic_array<JobInfo> jobs{kMemDynamicArray};
    // The jobs published as the workers see them while the owner submits:
    // the job count, stored again once it has grown by announceStep (see
    // JobScheduler::SubmitJob) and in full when the owner waits. Workers
    // waiting for a run watch this line, not the job count's, so the owner's
    // store of every job does not have to fetch back a line they all read.
    alignas(64) std::atomic<int32_t> announced{0};
    // Set by the owner when it starts to wait: no more jobs come, so a worker
    // takes what is left however few, up to the job count.
    std::atomic<bool> waiting{false};
    // announceStep as the workers read it: a worker waits for no more than
    // this many announced jobs. Stored with the batch's first job.
    std::atomic<int32_t> runStep{1};
    // Signalled once per batch when the last unfinished job finishes after the
    // owner has dropped the reservation.
    Semaphore doneSemaphore;
};
