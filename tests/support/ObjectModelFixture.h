#pragma once

#include "Runtime/objects/Object.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A fresh registry for each test: the stand-in classes registered and their
// derived-from table built. Objects still alive at the end are deleted, and
// an installed persistent store and scripting hooks are removed.
class ObjectModelFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // SetUp with the stand-ins of these class IDs left out, for tests that
    // register the real classes themselves.
    void SetUpWithout(std::initializer_list<int> realClassIDs);

    // Produces a runtime object of the class; fails the test when it cannot.
    template <class T> T* NewObject()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        EXPECT_NE(object, nullptr);
        return static_cast<T*>(object);
    }
};

// Deletes every object left in the instance-ID map, components first.
void DeleteAllLiveObjects();

// Registers the real classes every scene stands on: game object, editor
// extension, named object, component, transform and the behaviour classes.
void RegisterSceneBaseClassCallbacks();
