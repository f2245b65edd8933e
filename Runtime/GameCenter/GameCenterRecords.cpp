/*
 * Turns native Game Center data into managed records and arrays of them. ManagedRecord boxes one
 * object and fills its instance fields in declaration order, so the order of the Add calls in each
 * Make function has to mirror the managed class. The array builders make one record per entry and
 * pass it to StoreRecord, which copies a struct's contents or stores a class reference.
 */
#include "Runtime/GameCenter/GameCenterRecords.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

// If no object could be made, the Add calls do nothing and AsArgument returns null.
ManagedRecord::ManagedRecord(ScriptingClassPtr klass) : m_Class(klass), m_Object(NewScriptingObjectOrNull(klass)) {}

// Sets the next instance field. The value is the object pointer itself for a reference field, and
// the address of the data for a value field, as mono_field_set_value expects.
void ManagedRecord::AddRaw(void* value)
{
    if (m_Object == nullptr)
        return;
    // The iterator is a member, so each call resumes where the last one stopped. With the fields
    // string, static int, int, the first call fills the string and the second skips the static and
    // fills the last int.
    while (MonoClassField* field = mono_class_get_fields(m_Class, &m_FieldIterator))
    {
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0)
            continue;
        mono_field_set_value(m_Object, field, value);
        return;
    }
}

void ManagedRecord::AddString(const std::string& text)
{
    AddRaw(CreateScriptingStringFromStdString(text));
}

void ManagedRecord::AddObject(MonoObject* value)
{
    AddRaw(value);
}

void ManagedRecord::AddInt(int32_t value)
{
    AddRaw(&value);
}

void ManagedRecord::AddLong(int64_t value)
{
    if (m_Object == nullptr)
        return;
    // A record may keep a 64-bit value as two 32-bit fields, the low half first.
    void* iterator = m_FieldIterator;
    // Peeks with a copy of the iterator, so the field looked at here is still the next one for the
    // Add calls below.
    while (MonoClassField* field = mono_class_get_fields(m_Class, &iterator))
    {
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0)
            continue;
        const int type = mono_type_get_type(mono_field_get_type(field));
        if (type == MONO_TYPE_I4 || type == MONO_TYPE_U4)
        {
            // Unsigned bits make the split well defined for negative values too. For example
            // 4294967298 is 0x100000002 and gives a low half of 2 and a high half of 1, while -1
            // gives -1 in both.
            const uint64_t bits = uint64_t(value);
            AddInt(int32_t(uint32_t(bits & 0xFFFFFFFFu)));
            AddInt(int32_t(uint32_t(bits >> 32)));
            return;
        }
        // Only the next instance field matters; if it is not a 32-bit integer, the value is
        // written whole.
        break;
    }
    AddRaw(&value);
}

void ManagedRecord::AddDouble(double value)
{
    AddRaw(&value);
}

void* ManagedRecord::AsArgument() const
{
    if (m_Object == nullptr)
        return nullptr;
    // Unboxing gives an address inside the boxed object, not a copy, so the record's object must
    // stay alive during the call.
    return mono_class_is_valuetype(m_Class) ? mono_object_unbox(m_Object) : m_Object;
}

ManagedRecord MakeUserProfileRecord(ScriptingClassPtr klass, const GameCenterPlayer& player, MonoObject* image)
{
    ManagedRecord record(klass);
    record.AddString(player.alias);
    record.AddString(player.playerID);
    record.AddInt(player.isFriend ? 1 : 0);
    record.AddObject(image);
    return record;
}

ManagedRecord MakeAchievementDescriptionRecord(ScriptingClassPtr klass,
                                               const GameCenterAchievementDescription& description)
{
    ManagedRecord record(klass);
    record.AddString(description.identifier);
    record.AddString(description.title);
    // Holds the place of the third field, which stays null. Without it the two descriptions would
    // each land one field too early.
    record.AddObject(nullptr);
    record.AddString(description.achievedDescription);
    record.AddString(description.unachievedDescription);
    record.AddInt(description.hidden ? 1 : 0);
    record.AddInt(description.points);
    return record;
}

namespace
{
// Dates go to scripts as whole seconds since 1970.
int32_t TruncatedSeconds(double seconds)
{
    // The fraction is cut toward zero, so 1700000000.9 becomes 1700000000. The value must fit in
    // 32 bits, at most 2147483647.
    return int32_t(seconds);
}

// Copies the boxed value into the array's element with the write barrier, or
// stores the reference when the element class is a class.
void StoreRecord(MonoArray* array, int index, ScriptingClassPtr klass, const ManagedRecord& record)
{
    // The element keeps the zero or null it had when the array was created.
    if (record.Boxed() == nullptr)
        return;
    if (!mono_class_is_valuetype(klass))
    {
        SetScriptingArrayElementPtr(array, index, record.Boxed());
        return;
    }
    const int size = mono_class_array_element_size(klass);
    // Elements of a struct array lie inline, so the address is the array's start plus index times
    // the element size.
    void* element = mono_array_addr_with_size(array, size, uintptr_t(index));
    // Copies the contents without the object header. A plain memory copy would hide the string
    // references inside the struct from the collector.
    mono_gc_wbarrier_value_copy(element, mono_object_unbox(record.Boxed()), 1, klass);
}
} // namespace

ManagedRecord MakeScoreRecord(ScriptingClassPtr klass, const GameCenterScore& score)
{
    ManagedRecord record(klass);
    record.AddString(score.category);
    // Goes through AddLong because the score may occupy one 64-bit field or two 32-bit ones; the
    // fields after it line up either way.
    record.AddLong(score.value);
    record.AddInt(TruncatedSeconds(score.date));
    record.AddString(score.formattedValue);
    record.AddString(score.playerID);
    record.AddInt(score.rank);
    return record;
}

MonoArray* MakeAchievementArray(ScriptingClassPtr klass, const std::vector<GameCenterAchievement>& achievements)
{
    // The array has the length of the input, and entry i goes to element i even if an earlier
    // record could not be made.
    MonoArray* array = CreateScriptingArray(klass, int(achievements.size()));
    for (size_t i = 0; i < achievements.size(); ++i)
    {
        const GameCenterAchievement& a = achievements[i];
        ManagedRecord record(klass);
        record.AddString(a.identifier);
        record.AddDouble(a.percentComplete);
        record.AddInt(a.completed ? 1 : 0);
        record.AddInt(a.hidden ? 1 : 0);
        // The banner flag of the achievement is not passed on to the record.
        record.AddInt(TruncatedSeconds(a.lastReportedDate));
        StoreRecord(array, int(i), klass, record);
    }
    return array;
}

MonoArray* MakeScoreArray(ScriptingClassPtr klass, const std::vector<GameCenterScore>& scores)
{
    MonoArray* array = CreateScriptingArray(klass, int(scores.size()));
    for (size_t i = 0; i < scores.size(); ++i)
        StoreRecord(array, int(i), klass, MakeScoreRecord(klass, scores[i]));
    return array;
}
