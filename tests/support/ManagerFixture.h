#pragma once

#include "Runtime/objects/Object.h"
#include "tests/support/FakePersistentStore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A persistent store whose files also list their objects, as a loaded main
// data file does for the manager loaders.
class FakeMainDataStore : public FakePersistentStore
{
public:
    // Adds a loadable object under the instance ID and lists it in the file of the path.
    void AddListedObject(const std::string& path, int32_t instanceID, int classID);

    void GetObjectsOfLoadedFile(const char* path, std::vector<StoredObjectInfo>& out) override;
    void ReserveLowInstanceIDs() override;

    int reserveCount = 0;

private:
    std::map<std::string, std::vector<StoredObjectInfo>> m_Files;
};

// A fresh registry with the recording classes and managers registered, the
// manager table initialised and emptied, the tag tables created and the awake
// log cleared; everything is removed again afterwards.
class ManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* NewObject()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        EXPECT_NE(object, nullptr);
        return static_cast<T*>(object);
    }
};
