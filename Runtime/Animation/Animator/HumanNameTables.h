#pragma once

#include <string>
#include <vector>

// The humanoid muscle and bone names with the fingers' spelt out: the 52
// body muscles then 20 per hand ("Left Thumb 1 Stretched"), the 24 body
// bones then 15 per hand ("Left Thumb Proximal"). Built by the state-machine
// animation's class set-up and freed by its clean-up.
void BuildHumanNameTables();
void ClearHumanNameTables();
const std::vector<std::string>& GetHumanMuscleNameTable();
const std::vector<std::string>& GetHumanBoneNameTable();

// The name of hand entry i (0-19 muscles, 0-14 bones) of one side; past the
// hand's entries, the side's prefix alone.
std::string HandMuscleName(bool left, int index);
std::string HandBoneName(bool left, int index);
