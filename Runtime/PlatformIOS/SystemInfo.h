#pragma once

#include "Runtime/foundation/jobs/ProcessorCount.h"
#include "Runtime/foundation/strings/VersionString.h"

#include <string>

// The small system queries the engine and the script bindings ask of the platform.

// System name, one blank, system version ("Linux 6.1.0").
std::string GetOSVersionString();
// The machine's architecture name as the system reports it, or "UNKNOWN".
std::string GetProcessorType();
// The processor count is the foundation's GetProcessorCount (ProcessorCount.h),
// the one the job scheduler sizes its workers by.
// Physical memory in MB, computed once and kept once non-zero; 0 when unknown.
int GetPhysicalMemoryMB();

// True when the running system's version is at or above low and below high.
bool IsSystemVersionInRange(const std::string& low, const std::string& high);
bool IsOSVersionInRange(const std::string& low, const std::string& high);
// The running system's version ("6.1.0-18-amd64").
std::string GetSystemVersion();
