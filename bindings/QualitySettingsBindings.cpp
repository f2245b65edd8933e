// Natives of NexilEngine.QualitySettings: the current quality level.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Player/QualitySettings.h"

namespace
{
// 0 before the quality settings are loaded.
int QualitySettings_GetQualityLevel()
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    return settings != nullptr ? settings->GetCurrentIndex() : 0;
}

NEXIL_REGISTER_INTERNAL_CALL(QualitySettings, GetQualityLevel)
} // namespace

void RegisterQualitySettingsBindings()
{
    Register_QualitySettings_GetQualityLevel();
}
