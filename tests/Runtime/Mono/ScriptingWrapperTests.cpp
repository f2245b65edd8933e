/*
 * Checks the tie between native objects and the managed wrappers that stand for them. A wrapper
 * carries the object's instance ID and a cached pointer; the object in turn leads back to its one
 * wrapper. The tests follow that tie through creation, a late second wrapper, destruction,
 * comparison and two threads asking at once. The last one covers ScriptingObjectHandle, which ties
 * a managed object to a plain native record. The fixture deletes the objects and frees the GC
 * handles that a test leaves behind.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

#include <thread>

namespace
{
class ScriptingWrapperTest : public MonoBridgeTest
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DeleteObjectLocked(object);
        for (uint32_t handle : m_Handles)
            FreeScriptingGCHandle(handle);
    }

    Component* NewComponent()
    {
        Object* object = Object::Produce(Component::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        m_Objects.push_back(object);
        return static_cast<Component*>(object);
    }

    // Takes the object off the list first, so TearDown does not delete it a second time. The
    // object must come from NewComponent and still be listed, since the result of the search is
    // erased unchecked.
    void Destroy(Object* object)
    {
        m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), object));
        DeleteObjectLocked(object);
    }

    // Keeps a managed object alive and in place for the test.
    MonoObject* Keep(MonoObject* object)
    {
        m_Handles.push_back(NewScriptingGCHandle(object));
        return object;
    }

    // Asks a script method to compare the two, so the answer seen by scripts can be held against
    // the native comparison.
    static bool ManagedEquals(MonoObject* a, MonoObject* b)
    {
        ScriptingInvocation invocation(MonoTestRuntime::ScriptMethod("InvocationTargets", "AreEqual"));
        invocation.AddObject(a);
        invocation.AddObject(b);
        return invocation.InvokeReturnBool();
    }

    std::vector<Object*> m_Objects;
    std::vector<uint32_t> m_Handles;
};
} // namespace

TEST_F(ScriptingWrapperTest, GetScriptingWrapper_CreatesOneBoundWrapperPerObject)
{
    Component* component = NewComponent();
    MonoObject* wrapper = GetScriptingWrapper(component);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(mono_object_get_class(wrapper), MonoTestRuntime::Manager().GetEngineClass("Component"));
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(wrapper), component->GetInstanceID());
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(wrapper), component);
    // From here on, each way of asking, by object, for a binding, by instance ID or through the
    // cached reference, must lead to the wrapper made above and not to a new one.
    EXPECT_EQ(GetScriptingWrapper(component), wrapper);
    EXPECT_EQ(GetScriptingWrapperForBinding(component, 0, 0), wrapper);
    EXPECT_EQ(GetScriptingWrapperForInstanceID(component->GetInstanceID()), wrapper);
    EXPECT_EQ(ToMonoObject(component->GetCachedScriptingObject()), wrapper);
    EXPECT_NE(component->GetScriptingGCHandle(), 0u);
    EXPECT_EQ(GetScriptingWrapper(nullptr), nullptr);
    EXPECT_EQ(ScriptingObjectToObject<Component>(wrapper), component);
}

TEST_F(ScriptingWrapperTest, ConnectToAnObjectWithAWrapper_AnswersTheExistingOne)
{
    Component* component = NewComponent();
    MonoObject* first = GetScriptingWrapper(component);
    // Made by hand and not yet tied to any native object, as a rival to the wrapper that exists.
    MonoObject* late = Keep(NewScriptingObjectForClassID(Component::kClassID));
    EXPECT_EQ(ConnectScriptingWrapperToObject(late, component), first);
    // The rival was turned down without being given the pointer, so two managed objects never both
    // claim the component.
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(late), nullptr);
}

TEST_F(ScriptingWrapperTest, DestroyedObject_LeavesItsWrapperWithoutPointer)
{
    Component* component = NewComponent();
    // The handle keeps the wrapper usable after the native object is gone.
    MonoObject* wrapper = Keep(GetScriptingWrapper(component));
    // Read now, because the component cannot be asked after Destroy.
    const int32_t instanceID = component->GetInstanceID();
    Destroy(component);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(wrapper), nullptr);
    // The ID outlives the pointer, so a dead wrapper can still tell which object it stood for.
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(wrapper), instanceID);
    EXPECT_FALSE(IsScriptingWrapperAlive(wrapper));
    EXPECT_TRUE(CompareScriptingWrappers(nullptr, wrapper));
    // Scripts see the wrapper as equal to null although the managed object itself still exists.
    EXPECT_TRUE(ManagedEquals(wrapper, nullptr));
}

TEST_F(ScriptingWrapperTest, CompareScriptingWrappers_TreatsDeadAsNullAndMatchesInstanceIDs)
{
    Component* first = NewComponent();
    Component* second = NewComponent();
    MonoObject* a = GetScriptingWrapper(first);
    MonoObject* b = GetScriptingWrapper(second);
    // A second managed object naming the first object, without its pointer: alive through the ID.
    MonoObject* twin = Keep(NewScriptingObjectForClassID(Component::kClassID));
    SetInstanceIDOnScriptingWrapper(twin, first->GetInstanceID());
    EXPECT_TRUE(IsScriptingWrapperAlive(twin));
    MonoObject* stranger = Keep(NewScriptingObjectForClassID(Component::kClassID));
    // An ID that belongs to no live object here makes the stranger count as dead, just as if its
    // object had been destroyed.
    SetInstanceIDOnScriptingWrapper(stranger, 987654);

    struct Case
    {
        const char* name;
        MonoObject* left;
        MonoObject* right;
        bool equal;
    };
    const Case cases[] = {
        {"itself", a, a, true},          {"same instance ID", a, twin, true},  {"different objects", a, b, false},
        {"live and null", a, nullptr, false}, {"both null", nullptr, nullptr, true}, {"dead and null", stranger, nullptr, true},
        {"dead and live", stranger, b, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Each pair is compared in both orders, because a dead or null wrapper may stand on either
        // side, and then once more through the scripts' own equality.
        EXPECT_EQ(CompareScriptingWrappers(test.left, test.right), test.equal);
        EXPECT_EQ(CompareScriptingWrappers(test.right, test.left), test.equal);
        EXPECT_EQ(ManagedEquals(test.left, test.right), test.equal);
    }
}

TEST_F(ScriptingWrapperTest, TwoThreadsAskingAtOnce_GetTheSameWrapper)
{
    Component* component = NewComponent();
    MonoObject* answers[2] = {};
    std::thread threads[2];
    for (int i = 0; i < 2; ++i)
    {
        // The index is captured by value since the loop goes on changing it. The rest is captured
        // by reference, which holds because both threads are joined before the test ends.
        threads[i] = std::thread([&, i] {
            // The thread must be attached to the runtime before it touches managed objects, and it
            // stays so until the lambda returns.
            ScriptingThreadAttachScope attach;
            answers[i] = GetScriptingWrapper(component);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0], answers[1]);
    // Asking again rules out that both threads shared a wrapper which the component then did not
    // keep.
    EXPECT_EQ(answers[0], GetScriptingWrapper(component));
}

TEST_F(ScriptingWrapperTest, ObjectHandle_HoldsOneObjectThatPointsAtTheRecord)
{
    struct Record
    {
        ScriptingObjectHandle holder;
    } record;
    ScriptingClassPtr holderClass = MonoTestRuntime::ScriptClass("NativeRecordHolder");
    // Without a record there is nothing to point at, so no object is made and the holder stays
    // empty for the next call.
    EXPECT_EQ(record.holder.GetOrCreate(nullptr, holderClass), nullptr);
    MonoObject* object = record.holder.GetOrCreate(&record, holderClass);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(record.holder.GetOrCreate(&record, holderClass), object);

    ScriptingInvocationNoArgs address(MonoTestRuntime::ScriptMethod("NativeRecordHolder", "RecordAddress"));
    address.object = object;
    MonoObject* result = address.InvokeNoException();
    ASSERT_NE(result, nullptr);
    // The script returns its stored address as a boxed 64-bit integer; unboxing gives a pointer to
    // the value, which must be the address of the record itself.
    EXPECT_EQ(*static_cast<int64_t*>(mono_object_unbox(result)), reinterpret_cast<int64_t>(&record));

    record.holder.Release();
    EXPECT_EQ(record.holder.GetHandle(), 0u);
    // A released holder is not used up: the next request makes an object again.
    EXPECT_NE(record.holder.GetOrCreate(&record, holderClass), nullptr);
}
