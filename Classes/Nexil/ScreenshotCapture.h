#pragma once

#include <string>

// Screenshots requested by scripts: a request is queued, captured while the
// next frame is prepared for presentation (on a surface that allows read-back)
// and written as a PNG file in the Documents folder by a writer thread.
//
// Queueing and capture run on the main thread. The writer thread touches only
// its own job (the path and the image); the main thread waits for it before
// handing it the next job.

// Largest super-size factor; a factor of n renders the scene n² times.
constexpr int kMaxScreenshotSuperSize = 16;

// Queues the file name (a plain name inside the Documents folder) with the
// factor clamped to 0..kMaxScreenshotSuperSize; a pending request is replaced.
// A name that is empty, "." or "..", or holds a path separator, is refused
// with an error and leaves any pending request as it was.
void QueueScreenshot(const std::string& fileName, int superSize);

// Queues a capture of the next frame to the file at `path`, which the player
// itself names (its screenshot option and key, its play-through's steps),
// not a script: any folder, no super-sizing. A pending request is replaced.
void QueueScreenshotToPath(const std::string& path);

bool IsScreenshotPending();

// Captures the pending request from the bound framebuffer and hands the image
// to the writer thread; does nothing without one. The request is dropped
// either way.
void CaptureScreenshotNow();

// Waits until the writer thread has finished its job (at engine shut-down).
void WaitForScreenshotWriter();

// The pending request's full path ("" when none) and factor.
std::string GetPendingScreenshotPath();
int GetPendingScreenshotSuperSize();
