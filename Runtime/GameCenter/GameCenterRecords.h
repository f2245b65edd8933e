#pragma once

#include "Runtime/GameCenter/GameCenterService.h"
#include "Runtime/Mono/ScriptingTypes.h"

#include <vector>

// The records GameCenterPlatform receives, built in the current domain. Every
// reference is stored with the collector's write barrier: records are boxed,
// filled field by field by name, then copied into arrays as values. The
// calling thread must be attached to the runtime.

// A boxed record of the class whose instance fields are set one after the
// other in declaration order; values beyond the last field are dropped.
class ManagedRecord
{
public:
    explicit ManagedRecord(ScriptingClassPtr klass);

    void AddString(const std::string& text);
    void AddObject(MonoObject* value);
    void AddInt(int32_t value);
    void AddLong(int64_t value);
    void AddDouble(double value);

    MonoObject* Boxed() const { return m_Object; }
    // What a managed method's parameter of the record's type takes: the value's
    // address for a struct, the object for a class.
    void* AsArgument() const;

private:
    void AddRaw(void* value);

    ScriptingClassPtr m_Class;
    MonoObject* m_Object;
    // The runtime's iterator over the class's fields.
    void* m_FieldIterator = nullptr;
};

ManagedRecord MakeUserProfileRecord(ScriptingClassPtr klass, const GameCenterPlayer& player, MonoObject* image);
ManagedRecord MakeAchievementDescriptionRecord(ScriptingClassPtr klass,
                                               const GameCenterAchievementDescription& description);
MonoArray* MakeAchievementArray(ScriptingClassPtr klass, const std::vector<GameCenterAchievement>& achievements);
MonoArray* MakeScoreArray(ScriptingClassPtr klass, const std::vector<GameCenterScore>& scores);
ManagedRecord MakeScoreRecord(ScriptingClassPtr klass, const GameCenterScore& score);
