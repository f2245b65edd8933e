#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <string>

// The test binary's one managed runtime with the fixture platform class
// loaded, the bridge's internal calls registered and textures made as
// FakeTexture objects. Started on first use; never stopped.
namespace GameCenterTestRuntime
{
void Start();
ScriptingClassPtr FixtureClass(const char* name);
// Calls a static method of the fixture's GameCenterPlatform without arguments; its string result, or "".
std::string CallFixture(const char* method);
} // namespace GameCenterTestRuntime
