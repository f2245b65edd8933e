#pragma once

#include <string>

// The process's copy buffer (empty at start). It stays inside the process:
// nothing reaches the platform's clipboard. Safe to call from any thread.
std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);
