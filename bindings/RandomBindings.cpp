// Natives of NexilEngine.Random: draws from the process's one generator.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/RandomGenerator.h"

namespace
{
float Random_Range(float min, float max)
{
    // The draw u weighs min and 1 - u weighs max, so a low draw lands near max: Range(2, 6) with u
    // = 0.25 gives 5.
    return GetScriptRandom().Range(min, max);
}

int Random_RandomRangeInt(int min, int max)
{
    // Equal bounds take no draw and leave the generator where it was.
    return GetScriptRandom().RangeInt(min, max);
}

float Random_get_value()
{
    return GetScriptRandom().GetFloat();
}

Vector3f Random_get_insideUnitSphere()
{
    // Takes three draws, which shifts the numbers later calls get.
    return GetScriptRandom().InsideUnitSphere();
}

NEXIL_REGISTER_INTERNAL_CALL(Random, Range)
NEXIL_REGISTER_INTERNAL_CALL(Random, RandomRangeInt)
NEXIL_REGISTER_INTERNAL_CALL(Random, get_value)
NEXIL_REGISTER_INTERNAL_CALL(Random, get_insideUnitSphere)
} // namespace

void RegisterRandomBindings()
{
    Register_Random_Range();
    Register_Random_RandomRangeInt();
    Register_Random_get_value();
    Register_Random_get_insideUnitSphere();
}
