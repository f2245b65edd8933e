/*
 * Holds the engine's class table and answers questions about class IDs, names and inheritance.
 * Classes first enter their callbacks with RegisterClassCallbacks; RegisterAllClasses then runs
 * the register callbacks, which add records through RegisterClass, and afterwards works out the
 * ancestor table. InitializeAllClasses and PostInitializeAllClasses run the later stages. At the
 * end CleanupAllClasses has to come before CleanupClassRegistry, which frees the callback table
 * without calling anything.
 */
#include "Runtime/objects/ClassRegistry.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/STLAllocator.h"
#include "Runtime/objects/DynamicBitset.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
// Orders keys by their characters. The default comparison would order the pointers, and a name
// held in a caller's own buffer would never be found.
struct CStringLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

using ClassMap = std::map<int, Object::ClassInfo, std::less<int>,
                          stl_allocator<std::pair<const int, Object::ClassInfo>, kMemPermanent>>;
// Keys point at the names held by the ClassMap's records.
using NameMap =
    std::map<const char*, int, CStringLess, stl_allocator<std::pair<const char* const, int>, kMemPermanent>>;
using ClassCallbackTable = std::vector<Object::ClassCallbacks, stl_allocator<Object::ClassCallbacks, kMemPermanent>>;

// The class tables are written only at start-up and shut-down on the main
// thread and read without a lock in between.
ClassMap* s_ClassMap = nullptr;
NameMap* s_NameMap = nullptr;
// A square bit table with one row per derived class and one column per base class, ClassIDCount of
// each.
DynamicBitset* s_DerivedFromTable = nullptr;
// Indexed by class ID, with unused IDs left as empty entries.
ClassCallbackTable* s_ClassCallbacks = nullptr;
// The ClassMap's records by class ID (null for an unregistered ID): every
// production looks its class up, and the map's nodes never move.
const Object::ClassInfo* s_ClassInfoByID[ClassIDCount] = {};

constexpr int kClassIDAlreadyRegisteredMode = 0x8011;

bool IsClassIDInTable(int classID)
{
    return classID >= 0 && classID < ClassIDCount;
}

// Creates only the tables that are still null, so repeated calls keep what is already registered.
void EnsureClassTables()
{
    if (s_ClassMap == nullptr)
        s_ClassMap = new ClassMap();
    if (s_NameMap == nullptr)
        s_NameMap = new NameMap();
    if (s_DerivedFromTable == nullptr)
        s_DerivedFromTable = new DynamicBitset();
}

// Calls one callback of every entry in ascending class-ID order. The table may
// grow while a callback runs, so its size is read again after every call.
void CallClassCallbacks(Object::ClassCallback Object::ClassCallbacks::*which)
{
    for (size_t i = 0; s_ClassCallbacks != nullptr && i < s_ClassCallbacks->size(); ++i)
    {
        // Copied out before the call, since a callback that registers another class can make the
        // vector reallocate. A null callback means the class has nothing to do at this stage.
        const Object::ClassCallback callback = (*s_ClassCallbacks)[i].*which;
        if (callback != nullptr)
            callback();
    }
}
} // namespace

void InitializeClassRegistry()
{
    EnsureClassTables();
}

void CleanupClassRegistry()
{
    // The name map goes first because its keys point into strings owned by the class map's
    // records.
    delete s_NameMap;
    s_NameMap = nullptr;
    delete s_ClassMap;
    s_ClassMap = nullptr;
    // These pointers led into the deleted map. With them cleared, GetClassInfo answers null
    // instead of returning a dangling record.
    std::fill(std::begin(s_ClassInfoByID), std::end(s_ClassInfoByID), nullptr);
    delete s_DerivedFromTable;
    s_DerivedFromTable = nullptr;
    delete s_ClassCallbacks;
    s_ClassCallbacks = nullptr;
}

void Object::RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initializeClass,
                                    ClassCallback postInitializeClass, ClassCallback cleanupClass)
{
    if (!IsClassIDInTable(classID))
    {
        char message[128];
        std::snprintf(message, sizeof(message), "ClassID: %d is outside the class table (0 to %d)", classID,
                      ClassIDCount - 1);
        LogString(message, 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    if (s_ClassCallbacks == nullptr)
        s_ClassCallbacks = new ClassCallbackTable();
    // Grows just far enough for this ID: registering 8 in an empty table gives nine entries, 0 to
    // 8.
    if (s_ClassCallbacks->size() < size_t(classID) + 1)
        s_ClassCallbacks->resize(size_t(classID) + 1);

    ClassCallbacks& entry = (*s_ClassCallbacks)[size_t(classID)];
    // Logs a duplicate but carries on, so the later registration replaces all four callbacks. An
    // entry whose callbacks are all null does not count as taken.
    if (entry.registerClass != nullptr || entry.initializeClass != nullptr || entry.postInitializeClass != nullptr ||
        entry.cleanupClass != nullptr)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "ClassID: %d is already registered. ClassID's have to be unique",
                      classID);
        LogString(message, 0, __FILE__, __LINE__, kClassIDAlreadyRegisteredMode);
    }
    entry.registerClass = registerClass;
    entry.initializeClass = initializeClass;
    entry.postInitializeClass = postInitializeClass;
    entry.cleanupClass = cleanupClass;
}

void Object::RegisterClass(int classID, int baseClassID, const char* name, int instanceSize, FactoryFunction factory,
                           bool isAbstract, int awakeBucket, AdditiveLoadStep additiveLoadStep)
{
    if (!IsClassIDInTable(classID))
    {
        char message[160];
        std::snprintf(message, sizeof(message), "Class '%s' has the ClassID %d, outside the class table (0 to %d)",
                      name, classID, ClassIDCount - 1);
        LogString(message, 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    EnsureClassTables();
    // A second registration of an ID is ignored without a message, and the first record stays.
    if (s_ClassMap->count(classID) != 0)
        return;

    // The base has to be registered before the derived class. Otherwise base stays null, and the
    // ancestor chain ends at this class.
    ClassInfo* base = nullptr;
    const auto baseIt = s_ClassMap->find(baseClassID);
    if (baseIt != s_ClassMap->end())
        base = &baseIt->second;

    ClassInfo& info = (*s_ClassMap)[classID];
    info.base = base;
    info.factory = factory;
    info.name = name;
    info.classID = classID;
    info.isAbstract = isAbstract;
    info.awakeBucket = awakeBucket;
    info.additiveLoadStep = additiveLoadStep;
    info.size = instanceSize;
    // The key must be the record's own string, not the name argument, whose lifetime belongs to
    // the caller. If two classes share a name, emplace keeps the first ID.
    s_NameMap->emplace(info.name.c_str(), classID);
    s_ClassInfoByID[classID] = &info;
}

void Object::RegisterClass()
{
    // The root of the hierarchy: no record has the ID -1, so its base stays null and ends every
    // ancestor walk that reaches it.
    RegisterClass(kClassID, -1, GetClassStringStatic(), int(sizeof(Object)), nullptr, kIsAbstract);
}

const Object::ClassInfo* Object::GetClassInfo(int classID)
{
    return IsClassIDInTable(classID) ? s_ClassInfoByID[classID] : nullptr;
}

const std::string& Object::ClassIDToString(int classID)
{
    const ClassInfo* info = GetClassInfo(classID);
    if (info != nullptr)
        return info->name;
    // Allocated once and never deleted, so the returned reference stays valid during shut-down
    // too.
    static const std::string* const s_Empty = new std::string();
    return *s_Empty;
}

// Gives -1 for a null or unknown name, and also before the tables exist.
int Object::StringToClassID(const char* name)
{
    if (s_NameMap == nullptr || name == nullptr)
        return -1;
    const auto it = s_NameMap->find(name);
    return it != s_NameMap->end() ? it->second : -1;
}

int Object::StringToClassIDFromString(const std::string& name)
{
    return StringToClassID(name.c_str());
}

// Returns 0 both for an unknown ID and for a class without a base, so the result alone cannot tell
// them apart.
int Object::GetSuperClassID(int classID)
{
    const ClassInfo* info = GetClassInfo(classID);
    return info != nullptr && info->base != nullptr ? info->base->classID : 0;
}

bool Object::IsDerivedFromClassID(int classID, int baseClassID)
{
    // IDs from files reach this test, so they are bounded before they index the table.
    if (!IsClassIDInTable(classID) || !IsClassIDInTable(baseClassID) || s_DerivedFromTable == nullptr ||
        s_DerivedFromTable->size() == 0)
        return false;
    // Row times width plus column: if ClassIDCount were 100, class 8 and base 2 would test bit
    // 802.
    return s_DerivedFromTable->Test(size_t(classID) * ClassIDCount + size_t(baseClassID));
}

// Appends in ascending ID order without clearing out. The base class itself is included, unless it
// is abstract and onlyNonAbstract is set.
void Object::FindAllDerivedClasses(int baseClassID, std::vector<int>& out, bool onlyNonAbstract)
{
    if (s_ClassMap == nullptr)
        return;
    for (const auto& [classID, info] : *s_ClassMap)
    {
        if (IsDerivedFromClassID(classID, baseClassID) && !(onlyNonAbstract && info.isAbstract))
            out.push_back(classID);
    }
}

void Object::RegisterAllClasses()
{
    EnsureClassTables();
    CallClassCallbacks(&ClassCallbacks::registerClass);

    // Emptied before it is sized, so no bit from an earlier run survives.
    s_DerivedFromTable->Resize(0, 0);
    s_DerivedFromTable->Resize(size_t(ClassIDCount) * ClassIDCount, 0);
    for (auto& [derivedID, derived] : *s_ClassMap)
    {
        // Starts at the class itself, which is why IsDerivedFromClassID is true for a class and
        // itself.
        for (const ClassInfo* ancestor = &derived; ancestor != nullptr; ancestor = ancestor->base)
            BitsetReference{s_DerivedFromTable, size_t(derivedID) * ClassIDCount + size_t(ancestor->classID)}.Assign(1);
    }
}

void Object::InitializeAllClasses()
{
    CallClassCallbacks(&ClassCallbacks::initializeClass);
}

void Object::PostInitializeAllClasses()
{
    CallClassCallbacks(&ClassCallbacks::postInitializeClass);
}

void Object::CleanupAllClasses()
{
    // Cleanup runs in the same ascending order as initialisation, not in reverse.
    CallClassCallbacks(&ClassCallbacks::cleanupClass);
    // Only the callbacks go here. The class records and names can still be looked up until
    // CleanupClassRegistry.
    delete s_ClassCallbacks;
    s_ClassCallbacks = nullptr;
}
