/*
 * Drives managed script instances through the read, write, type tree, remap, clone and
 * file-writing paths and checks which serialization callbacks run, in what order, and where object
 * references end up. The callbacks report through a journal, and taking the journal also empties
 * it, so a test clears it before the step under test and compares it afterwards. Reference
 * remapping is steered by a table-driven functor that also logs its calls. The clone and file
 * tests use whole game objects, because there a reference must follow its target into a copy or
 * into a file.
 */
#include "ScriptFieldTestFixture.h"

#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/objects/CloneObject.h"
#include "Runtime/serialize/GenerateIDFunctor.h"
#include "Runtime/serialize/ReferenceRemapTransfer.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

#include <mono/metadata/object.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// Maps instance IDs by a table and records every call with its meta flags.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    // The call is logged before the lookup, so IDs missing from the table are logged too. Those
    // come back unchanged, which makes an empty table an identity mapping. The log keeps growing
    // over several passes with the same functor.
    SInt32 RemapID(SInt32 instanceID, int metaFlags) override
    {
        calls.emplace_back(instanceID, metaFlags);
        auto found = table.find(instanceID);
        return found != table.end() ? found->second : instanceID;
    }
    std::map<SInt32, SInt32> table;
    std::vector<std::pair<SInt32, int>> calls;
};

class ScriptFieldCallbackTests : public ScriptFieldTestFixture
{
protected:
    // With writeBack false the functor is still asked about each reference, but the instance keeps
    // its old ones. The depth check afterwards demands that the flag stack is back at its single
    // base entry, so a level pushed for a field and left there fails the test that called this.
    void Remap(MonoObject* instance, GenerateIDFunctor& functor, bool writeBack)
    {
        ReferenceRemapTransfer transfer(0, writeBack);
        transfer.SetGenerateIDFunctor(&functor);
        TransferScriptInstance(transfer, instance, mono_object_get_class(instance), nullptr);
        EXPECT_EQ(transfer.GetMetaFlagDepth(), 1u);
    }
    // Sets value to 3 so the journal can tell the instance's own state from data read later, then
    // throws away anything logged during creation.
    MonoObject* NewCallbackScript()
    {
        MonoObject* script = NewInstance("CallbackScript");
        Set<int32_t>(script, "value", 3);
        TakeJournal();
        return script;
    }
};

TEST_F(ScriptFieldCallbackTests, Read_CallsOnlyAfterDeserialize_NestedFirst)
{
    MonoObject* script = NewCallbackScript();
    // Four little-endian ints: value 9, inner.x 4, then two zeros for the null target reference.
    const std::vector<uint8_t> bytes = Bytes({9, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Read(script, bytes);
    // The nested callback runs once inner is filled and the outer one after all fields, so both
    // lines show the new values 9 and 4 and not the old 3.
    EXPECT_EQ(TakeJournal(), (Lines{"inner after x=4", "outer after value=9"}));
}

TEST_F(ScriptFieldCallbackTests, Write_CallsOnlyBeforeSerialize_BeforeTheFields)
{
    MonoObject* script = NewCallbackScript();
    Write(script);
    // The outer callback has to come first: it may still change fields, inner included, that are
    // about to be written.
    EXPECT_EQ(TakeJournal(), (Lines{"outer before value=3", "inner before"}));
}

TEST_F(ScriptFieldCallbackTests, TypeTree_CallsNeither)
{
    MonoObject* script = NewCallbackScript();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    // The script transfer adds only the fields, so the test opens and closes the root node that
    // they hang from.
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptInstance(transfer, script, mono_object_get_class(script), nullptr);
    transfer.EndTransfer();
    EXPECT_TRUE(TakeJournal().empty());
    // Finding inner.x proves that the nested class was walked, so the empty journal cannot come
    // from a transfer that visited nothing.
    EXPECT_NE(tree.FindChildByPath("inner.x"), nullptr);
}

TEST_F(ScriptFieldCallbackTests, Remap_CallsBeforeAlways_AndAfterOnlyWhenWritingBack)
{
    RecordingFunctor functor;
    MonoObject* script = NewCallbackScript();
    Remap(script, functor, false);
    EXPECT_EQ(TakeJournal(), (Lines{"outer before value=3", "inner before"}));
    Remap(script, functor, true);
    // The functor's table is empty, so nothing is replaced, yet the after callbacks run because
    // this pass writes back. Plain values are untouched: value is still 3 and x still 0.
    EXPECT_EQ(TakeJournal(), (Lines{"outer before value=3", "inner before", "inner after x=0", "outer after value=3"}));
}

TEST_F(ScriptFieldCallbackTests, SerializableStruct_GetsNoCallbacks)
{
    MonoObject* holder = NewInstance("StructCallbackHolder");
    TakeJournal();
    const std::vector<uint8_t> bytes = Write(holder);
    // Writing and then reading gives both the before and the after callback a chance to run.
    Read(holder, bytes);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(ScriptFieldCallbackTests, Remap_ReplacesReferencesWhenWritingBack_UnderTheScriptFieldFlags)
{
    GameObject* gameObject = NewGameObject("targets");
    MonoBehaviour* first = AddScript(*gameObject, *NewScript("FieldTarget"));
    MonoBehaviour* second = AddScript(*gameObject, *NewScript("FieldTarget"));
    MonoObject* holder = NewInstance("ReferenceHolder");
    SetObject(holder, "target", first->GetInstance());
    // Two slots but only one is filled, so the remap also meets a null element.
    MonoArray* targets = mono_array_new(mono_domain_get(), FixtureClass("FieldTarget"), 2);
    mono_array_setref(targets, 0, first->GetInstance());
    SetObject(holder, "targets", targets);

    RecordingFunctor functor;
    functor.table[first->GetInstanceID()] = second->GetInstanceID();
    Remap(holder, functor, false);
    // The functor answered with the second object's ID, but without write-back the answer is not
    // stored.
    EXPECT_EQ(GetObject(holder, "target"), first->GetInstance());
    // One call for target, one for targets[0] and one for the empty targets[1], which is passed on
    // as ID 0 instead of being skipped.
    ASSERT_EQ(functor.calls.size(), 3u);
    EXPECT_EQ(functor.calls[0], std::make_pair(first->GetInstanceID(), 0x800));
    EXPECT_EQ(functor.calls[2], std::make_pair(0, 0x800));

    Remap(holder, functor, true);
    EXPECT_EQ(GetObject(holder, "target"), second->GetInstance());
    // Fetched from the holder again, so the check holds whether the pass edits the array in place
    // or stores another one.
    MonoArray* after = reinterpret_cast<MonoArray*>(GetObject(holder, "targets"));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(mono_array_get(after, MonoObject*, 0), second->GetInstance());
    // ID 0 is not in the table and maps to itself, so the empty slot stays null.
    EXPECT_EQ(mono_array_get(after, MonoObject*, 1), nullptr);
}

TEST_F(ScriptFieldCallbackTests, Clone_CopiesTheScriptFieldsAndPointsInnerReferencesAtTheCopy)
{
    GameObject* gameObject = NewGameObject("original");
    MonoBehaviour* target = AddScript(*gameObject, *NewScript("FieldTarget"));
    MonoBehaviour* behaviour = AddScript(*gameObject, *NewScript("ValueKinds"));
    MonoBehaviour* holder = AddScript(*gameObject, *NewScript("ReferenceHolder"));
    MonoObject* values = behaviour->GetInstance();
    Set<float>(values, "ratio", 0.75f);
    Set<uint8_t>(values, "small", 200);
    SetString(values, "names", nullptr);
    // Target and holder sit on the same game object, so the reference points inside the cloned set
    // and must move to the copy; keeping the original's target would tie the two objects together.
    SetObject(holder->GetInstance(), "target", target->GetInstance());

    Object* clone = CloneObject(*gameObject);
    ASSERT_NE(clone, nullptr);
    GameObject* copy = dynamic_cast<GameObject*>(clone);
    ASSERT_NE(copy, nullptr);
    MonoBehaviour* copiedValues = nullptr;
    MonoBehaviour* copiedHolder = nullptr;
    MonoBehaviour* copiedTarget = nullptr;
    for (int i = 0; i < copy->GetComponentCount(); ++i)
    {
        // Components that are not script behaviours fail the cast and are skipped; the rest are
        // told apart by class name, so the test does not depend on component order.
        auto* component = dynamic_cast<MonoBehaviour*>(copy->GetComponentAtIndex(i));
        if (component == nullptr)
            continue;
        const std::string name = component->GetScriptClassName();
        if (name == "ValueKinds")
            copiedValues = component;
        else if (name == "ReferenceHolder")
            copiedHolder = component;
        else if (name == "FieldTarget")
            copiedTarget = component;
    }
    ASSERT_TRUE(copiedValues && copiedHolder && copiedTarget);
    EXPECT_EQ(Get<float>(copiedValues->GetInstance(), "ratio"), 0.75f);
    EXPECT_EQ(Get<uint8_t>(copiedValues->GetInstance(), "small"), 200);
    EXPECT_EQ(GetObject(copiedHolder->GetInstance(), "target"), copiedTarget->GetInstance());
}
} // namespace

#include "tests/support/serializedfile/SerializedFileWriter.h"

namespace
{
TEST_F(ScriptFieldCallbackTests, SerializedFileWriter_StoresScriptReferencesAsFileAndPathIDs)
{
    GameObject* gameObject = NewGameObject("scene");
    MonoBehaviour* target = AddScript(*gameObject, *NewScript("FieldTarget"));
    MonoBehaviour* holder = AddScript(*gameObject, *NewScript("ReferenceHolder"));
    SetObject(holder->GetInstance(), "target", target->GetInstance());
    MonoArray* targets = mono_array_new(mono_domain_get(), FixtureClass("FieldTarget"), 1);
    mono_array_setref(targets, 0, target->GetInstance());
    SetObject(holder->GetInstance(), "targets", targets);

    SerializedFileWriter writer;
    // From here on the target is known to the writer as file 0, path 7, and that pair replaces its
    // instance ID in the body.
    writer.AddReference(target->GetInstanceID(), 0, 7);
    const std::vector<UInt8>& body = writer.AddObject(5, *holder).bytes;
    // The behaviour's own fields come first; the script's fields end the body.
    const std::vector<UInt8> scriptFields = Bytes({0, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0});
    // The expected tail is 20 bytes: target as (0, 7), array length 1, then the element as (0, 7).
    // This check also keeps the subtraction from body.end() below inside the buffer.
    ASSERT_GT(body.size(), scriptFields.size());
    EXPECT_EQ(std::vector<UInt8>(body.end() - std::ptrdiff_t(scriptFields.size()), body.end()), scriptFields);
    EXPECT_FALSE(writer.Build().empty());
}
} // namespace
