/*
 * Pairs each built-in name with its CRC-32 and serves the pairs by index. The names are hashed
 * together on the first request for the table, and both lookups go through that one shared table,
 * which callers get by const reference.
 */
#include "Runtime/Animation/motive/ValueNames.h"

#include "Runtime/Animation/motive/CRC32.h"

namespace motive
{
namespace
{
// The position in this list is the index callers use, so inserting or reordering names changes
// what existing indices mean; kGravityWeightValueName, for one, counts on "GravityWeight" standing
// at 43. The list must also fill kValueNameCount, since a missing name would leave a null pointer
// to be hashed.
constexpr const char* kValueNames[kValueNameCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y",
    "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax", "MaxMin", "MaxMax",
    "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB", "WeightC",
    "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem",
    "DampTime", "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX",
    "RefWeight", "PivotWeight",
    "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition", "NextStateStartTime",
    "TransitionDuration", "TransitionOffset",
    "TransitionStartTime", "StateMachineWeight", "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet",
    "RootX", "LeftFoot.WeightT", "LeftFoot.WeightR", "RightFoot.WeightT",
    "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX", "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ",
    "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT",
    "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet",
    "LeftFootSafeX", "RightFootSafeX", "PositionX", "PositionY", "PositionZ", "QuaternionX", "QuaternionY",
    "QuaternionZ", "QuaternionW", "ScaleX",
    "ScaleY", "ScaleZ", "DynamicCurve"};

ValueNameTable BuildValueNameTable()
{
    // The entries keep pointers to string literals, which live as long as the program, so nothing
    // is copied or freed.
    ValueNameTable table{};
    for (size_t i = 0; i < kValueNameCount; ++i)
        table.entries[i] = {ComputeCRC32(kValueNames[i]), kValueNames[i]};
    return table;
}
} // namespace

const ValueNameTable& GetValueNameTable()
{
    // A function-local static: its initialisation runs once, other first callers wait for it.
    static const ValueNameTable s_Table = BuildValueNameTable();
    return s_Table;
}

// Valid indices run from 0 to kValueNameCount - 1, that is 102. The first call also pays for
// building the table.
uint32_t GetValueNameID(size_t index)
{
    return GetValueNameTable().entries[index].id;
}
} // namespace motive
