#pragma once

// What RenderSettings.fog reaches: the scene's render settings, which store
// the fog switch and apply the fog parameters to drawing at once. The render
// settings are not part of this build yet; until they install their switch
// here, the scripts' fog switch changes nothing. Null restores that.
using RenderSettingsFogSwitch = void (*)(bool useFog);
void SetRenderSettingsFogSwitch(RenderSettingsFogSwitch fogSwitch);
