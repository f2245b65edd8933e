#pragma once

#include "Runtime/Animation/motive/ClipConstant.h"

#include <string>

// Compiled clips come from files and downloads and are evaluated in place on
// worker threads, so every index and count they hold is checked once, when
// the clip is read. Answers an empty text when the constant holds together,
// else what is wrong with it.
//
// Checked: the streamed key stream parses frame by frame exactly to its end
// (each frame a finite time no earlier than the one before, at least one key,
// every curve index below the streamed curve count) and its last frame lies
// after the clip's stop, so that a scan always ends inside the stream; the
// dense samples are frames times curves, with a frame when there are curves;
// the humanoid channel table names curves of the clip or none; there is one
// start and stop value per curve; each bound value's index lies within the
// values of its kind; no kind has more values than a 16-bit table holds.
std::string ValidateClipMuscleConstant(const motive::ClipMuscleConstant& constant);

