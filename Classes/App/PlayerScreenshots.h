#pragma once

#include <string>

// The screenshots a person asks the player for: "-screenshot <file>" saves
// the last frame of a run that "-frames N" ends; the F12 key saves the frame
// on screen as nexil-screenshot-<n>.png in the folder the player was started
// from (the working folder when the option was read). Both print
// where the file goes. Main thread only.

// Reads the option of the command line.
void ConfigurePlayerScreenshots();

// After each frame of the run: the frame before the last queues the option's
// capture, so that the last frame is the one saved.
void PlayerScreenshotsAfterFrame(int framesRun, int frameLimit);

// The key's screenshot of the next frame; answers the file's path.
std::string SaveScreenshotOnRequest();
