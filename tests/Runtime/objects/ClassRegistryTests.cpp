/*
 * Checks the class registry: lookup by ID and by name, the derived-from table, and the callbacks
 * that register, initialize and clean up classes. Registration stores one set of callbacks per
 * class ID, and the calls for all classes then walk them in ascending ID order. Several
 * expectations rest on the chain of classes 23, 25, 2, 18 and 0, from most derived to root. ID 3
 * lies inside the table but has no class, and 236 lies beyond the table's end.
 */
#include "Runtime/objects/ClassRegistry.h"
#include "Runtime/objects/Object.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <vector>

class ClassRegistryTests : public ObjectModelFixture
{
};

TEST_F(ClassRegistryTests, LookupByID_GivesNameBaseSizeAndAbstractness)
{
    const Object::ClassInfo* transform = Object::GetClassInfo(4);
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->name, "Transform");
    EXPECT_EQ(transform->classID, 4);
    EXPECT_EQ(transform->size, int(sizeof(Transform)));
    EXPECT_FALSE(transform->isAbstract);
    ASSERT_NE(transform->base, nullptr);
    EXPECT_EQ(transform->base->classID, 2);
    EXPECT_TRUE(Object::GetClassInfo(8)->isAbstract);
    EXPECT_EQ(Object::GetClassInfo(0)->base, nullptr);
    EXPECT_EQ(Object::GetClassInfo(3), nullptr);
    EXPECT_EQ(Object::ClassIDToString(20), "Camera");
}

TEST_F(ClassRegistryTests, LookupByName_IsExactAndCaseSensitive)
{
    EXPECT_EQ(Object::StringToClassID("Transform"), 4);
    EXPECT_EQ(Object::StringToClassID("transform"), -1);
    EXPECT_EQ(Object::StringToClassID("Transform "), -1);
    EXPECT_EQ(Object::StringToClassIDFromString("MonoBehaviour"), 114);
    EXPECT_EQ(Object::StringToClassID("NoSuchClass"), -1);
}

TEST_F(ClassRegistryTests, UnknownIDs_GiveTheEmptyAnswers)
{
    for (const int classID : {3, 235, 236, -1, 100000})
    {
        SCOPED_TRACE(classID);
        EXPECT_EQ(Object::GetClassInfo(classID), nullptr);
        EXPECT_EQ(Object::ClassIDToString(classID), "");
        // An unknown class answers 0, the same as the root class below, so 0 alone does not tell
        // the two apart.
        EXPECT_EQ(Object::GetSuperClassID(classID), 0);
    }
    EXPECT_EQ(Object::GetSuperClassID(0), 0);
    EXPECT_EQ(Object::GetSuperClassID(23), 25);
}

TEST_F(ClassRegistryTests, DerivedFromTable_FollowsTheBaseChain)
{
    EXPECT_TRUE(Object::IsDerivedFromClassID(23, 25));
    EXPECT_TRUE(Object::IsDerivedFromClassID(23, 2));
    EXPECT_TRUE(Object::IsDerivedFromClassID(23, 18));
    EXPECT_TRUE(Object::IsDerivedFromClassID(23, 0));
    EXPECT_FALSE(Object::IsDerivedFromClassID(25, 23));
    // 4 and 8 both lie below 2, but sharing a base is not deriving from each other.
    EXPECT_FALSE(Object::IsDerivedFromClassID(4, 8));
    EXPECT_TRUE(Object::IsDerivedFromClassID(28, 130));
}

TEST_F(ClassRegistryTests, DerivedFromTable_EveryClassDerivesFromItself_UnregisteredPairsAreFalse)
{
    std::vector<int> all;
    // Asking for everything under the root, abstract classes included, yields the registered
    // classes without listing their IDs here.
    Object::FindAllDerivedClasses(0, all, false);
    ASSERT_FALSE(all.empty());
    for (const int classID : all)
    {
        SCOPED_TRACE(classID);
        EXPECT_TRUE(Object::IsDerivedFromClassID(classID, classID));
        EXPECT_FALSE(Object::IsDerivedFromClassID(classID, 3));
        EXPECT_FALSE(Object::IsDerivedFromClassID(3, classID));
    }
    EXPECT_FALSE(Object::IsDerivedFromClassID(3, 3));
}

TEST_F(ClassRegistryTests, DerivedFromTable_IDsOutsideTheTableAreFalseNotIndexed)
{
    // Class IDs read from files may be anything.
    for (const int classID : {-1, -2, 236, 4095, 1 << 30})
    {
        SCOPED_TRACE(classID);
        EXPECT_FALSE(Object::IsDerivedFromClassID(classID, 0));
        EXPECT_FALSE(Object::IsDerivedFromClassID(0, classID));
    }
}

TEST_F(ClassRegistryTests, FindAllDerivedClasses_OnlyNonAbstract_ListsConcreteComponentsInIDOrder)
{
    std::vector<int> concrete;
    Object::FindAllDerivedClasses(2, concrete, true);
    // The asked class 2 is itself in the result; 8, 25, 56 and 230 appear only in the full list
    // below, because they are abstract.
    EXPECT_EQ(concrete, (std::vector<int>{2, 4, 20, 23, 64, 65, 114, 137}));

    std::vector<int> all;
    Object::FindAllDerivedClasses(2, all, false);
    EXPECT_EQ(all, (std::vector<int>{2, 4, 8, 20, 23, 25, 56, 64, 65, 114, 137, 230}));
}

TEST_F(ClassRegistryTests, RegisterClass_SecondRegistrationOfAnIDIsIgnored)
{
    Object::RegisterClass(4, 0, "NotTransform", 8, nullptr, true);
    EXPECT_EQ(Object::ClassIDToString(4), "Transform");
    // The ignored name must not be found either, so the refusal covers the name lookup as well as
    // the entry.
    EXPECT_EQ(Object::StringToClassID("NotTransform"), -1);
}

TEST_F(ClassRegistryTests, RegisterClass_IDOutsideTheTableIsRefused)
{
    LogCapture log;
    Object::RegisterClass(236, 0, "TooLarge", 8, nullptr, true);
    EXPECT_EQ(Object::StringToClassID("TooLarge"), -1);
    EXPECT_EQ(log.CountContaining("outside the class table"), 1);
}

namespace
{
// Counters at file scope, as the callbacks are plain functions that cannot capture; the test
// resets them because they outlive it.
int s_FirstCalls = 0;
int s_SecondCalls = 0;
void FirstRegister()
{
    ++s_FirstCalls;
}
void SecondRegister()
{
    ++s_SecondCalls;
}
} // namespace

TEST_F(ClassRegistryTests, RegisterClassCallbacks_Twice_LogsTheUniquenessErrorOnceAndKeepsTheSecond)
{
    s_FirstCalls = 0;
    s_SecondCalls = 0;
    LogCapture log;
    Object::RegisterClassCallbacks(200, &FirstRegister, nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.Entries().empty());
    // The second registration logs the error but still replaces the first, so RegisterAllClasses
    // later runs only SecondRegister.
    Object::RegisterClassCallbacks(200, &SecondRegister, nullptr, nullptr, nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "ClassID: 200 is already registered. ClassID's have to be unique");
    EXPECT_EQ(log.Entries()[0].mode, 0x8011);
    Object::RegisterAllClasses();
    EXPECT_EQ(s_FirstCalls, 0);
    EXPECT_EQ(s_SecondCalls, 1);
}

namespace
{
// Journal of the callbacks: 1 and 4 for initializing, their negatives for cleaning up, 210 for the
// class registered part way.
std::vector<int> s_CallOrder;
void InitializeA()
{
    s_CallOrder.push_back(1);
    // A callback that registers a later class: the table is read again after every call.
    Object::RegisterClassCallbacks(
        210, nullptr, [] { s_CallOrder.push_back(210); }, nullptr, nullptr);
}
void InitializeB()
{
    s_CallOrder.push_back(4);
}
void CleanupA()
{
    s_CallOrder.push_back(-1);
}
void CleanupB()
{
    s_CallOrder.push_back(-4);
}
} // namespace

TEST_F(ClassRegistryTests, ClassCallbacks_RunInAscendingIDOrderAndSeeNewEntries)
{
    s_CallOrder.clear();
    // 205 is registered before 201, so an order of 1, 4, 210 can come only from walking the IDs:
    // 201, 205, then 210, added during the walk.
    Object::RegisterClassCallbacks(205, nullptr, &InitializeB, nullptr, &CleanupB);
    Object::RegisterClassCallbacks(201, nullptr, &InitializeA, nullptr, &CleanupA);
    Object::InitializeAllClasses();
    EXPECT_EQ(s_CallOrder, (std::vector<int>{1, 4, 210}));
    s_CallOrder.clear();
    Object::CleanupAllClasses();
    EXPECT_EQ(s_CallOrder, (std::vector<int>{-1, -4}));
    // The table is gone: nothing runs again.
    s_CallOrder.clear();
    Object::InitializeAllClasses();
    EXPECT_TRUE(s_CallOrder.empty());
}

TEST_F(ClassRegistryTests, RegisterFunctions_RegisterTheirBaseFirst)
{
    // Starts from an empty registry, otherwise base classes that are already registered would hide
    // whether the callback brings them along.
    CleanupObjectRegistry();
    InitializeObjectRegistry();
    // Only the most derived class's callback: its bases come along.
    Object::RegisterClassCallbacks(23, &MeshRenderer::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterAllClasses();
    for (const int classID : {0, 18, 2, 25, 23})
        EXPECT_NE(Object::GetClassInfo(classID), nullptr) << classID;
    EXPECT_TRUE(Object::IsDerivedFromClassID(23, 2));
    EXPECT_EQ(Object::GetClassInfo(4), nullptr);
}
