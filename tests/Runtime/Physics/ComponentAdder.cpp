// Adding components by class ID, for tests whose files include the scripting
// bridge, which names script classes differently from the object model's rules.
#include "Runtime/objects/ComponentRequirements.h"

#include <gtest/gtest.h>

#include <string>

Component* AddComponentByClassID(GameObject& gameObject, int classID)
{
    std::string error;
    Component* component = AddComponent(gameObject, classID, nullptr, &error);
    EXPECT_NE(component, nullptr) << error;
    return component;
}
