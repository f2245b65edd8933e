/*
 * Builds two name lists in index order, body first, then the left hand, then the right, and hands
 * them out by reference. The lists are shared state: empty before BuildHumanNameTables and after
 * ClearHumanNameTables, and a rebuild replaces their strings, so a reference to a single name must
 * not be kept across either call.
 */
#include "Runtime/Animation/Animator/HumanNameTables.h"

#include "Runtime/Animation/motive/Hand.h"
#include "Runtime/Animation/motive/Human.h"

namespace
{
std::vector<std::string> s_MuscleNames;
std::vector<std::string> s_BoneNames;

const char* SidePrefix(bool left)
{
    return left ? "Left " : "Right ";
}
} // namespace

std::string HandMuscleName(bool left, int index)
{
    std::string name = SidePrefix(left);
    if (index < 0 || index >= motive::kFingerCount * motive::kMusclesPerFinger)
        return name;
    // Entries run finger by finger: with 4 muscles a finger, index 6 is finger 1, muscle 2.
    return name + motive::GetFingerName(index / motive::kMusclesPerFinger) + " " +
           motive::GetFingerMuscleName(index % motive::kMusclesPerFinger);
}

std::string HandBoneName(bool left, int index)
{
    std::string name = SidePrefix(left);
    if (index < 0 || index >= motive::kHandBoneCount)
        return name;
    return name + motive::GetFingerName(index / motive::kPhalangesPerFinger) + " " +
           motive::GetPhalangeName(index % motive::kPhalangesPerFinger);
}

void BuildHumanNameTables()
{
    // Clearing first keeps a second build from appending every name again.
    ClearHumanNameTables();
    for (int muscle = 0; muscle < int(motive::kHumanDoFCount); ++muscle)
        s_MuscleNames.emplace_back(motive::GetMuscleName(muscle));
    // The left hand's muscles start at index 52 and the right hand's at 72, giving 92 names in
    // all.
    for (const bool left : {true, false})
        for (int i = 0; i < int(motive::kHandDoFCount); ++i)
            s_MuscleNames.push_back(HandMuscleName(left, i));
    for (int bone = 0; bone < motive::kHumanBoneCount; ++bone)
        s_BoneNames.emplace_back(motive::GetHumanBoneName(bone));
    // Body bones take 0 to 23, so the left hand starts at 24 and the right at 39.
    for (const bool left : {true, false})
        for (int i = 0; i < motive::kHandBoneCount; ++i)
            s_BoneNames.push_back(HandBoneName(left, i));
}

void ClearHumanNameTables()
{
    s_MuscleNames.clear();
    s_MuscleNames.shrink_to_fit();
    s_BoneNames.clear();
    s_BoneNames.shrink_to_fit();
}

const std::vector<std::string>& GetHumanMuscleNameTable()
{
    return s_MuscleNames;
}

const std::vector<std::string>& GetHumanBoneNameTable()
{
    return s_BoneNames;
}
