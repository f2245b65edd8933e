#pragma once

#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/serialize/GenerateIDFunctor.h"

#include <cstdint>
#include <utility>
#include <vector>

class Object;
class GameObject;
class Transform;

// Source instance ID to clone instance ID for one clone operation, kept sorted
// by the source ID and searched by bisection. A pair filled by the production
// step also holds the two objects, so the copy and the awake need not look them
// up again; those pointers are used only while no object has left the registry
// since the table was made or last cleared.
class TempRemapTable
{
public:
    using Pair = std::pair<int32_t, int32_t>;
    struct Entry : Pair
    {
        Entry(const Pair& ids, Object* source = nullptr, Object* clone = nullptr)
            : Pair(ids), sourceObject(source), cloneObject(clone)
        {
        }
        Object* sourceObject;
        Object* cloneObject;
    };
    using Container = std::vector<Entry>;
    static constexpr size_t kReservedPairs = 64;

    TempRemapTable();

    // A source already present is not inserted again.
    std::pair<Container::iterator, bool> Insert(const Pair& pair);
    // For filling in bulk: Append adds without keeping the order, then Sort
    // restores it once. Of pairs appended for the same source, the first stays.
    void Append(const Entry& entry) { m_Pairs.push_back(entry); }
    void Sort();
    Container::const_iterator Find(int32_t sourceID) const;
    Container::const_iterator begin() const { return m_Pairs.begin(); }
    Container::const_iterator end() const { return m_Pairs.end(); }
    size_t size() const { return m_Pairs.size(); }
    void clear();

    // The live objects of an entry (null where the ID names none), as
    // Object::FindLoadedObject would answer for its IDs.
    Object* SourceOf(const Entry& entry) const;
    Object* CloneOf(const Entry& entry) const;

    // Noted by the production step when every clone is a game object or a
    // transform of the plain factories, linked only by its walk, and given its
    // source's values by it. While no structure change is noted and no object
    // leaves the registry, the clones stay so: their father links form a tree,
    // every child list names exactly the children that name it, and no other
    // component is among them.
    void NotePlainHierarchy();
    bool HoldsPlainHierarchy() const { return m_PlainHierarchy; }
    bool HoldsUntouchedPlainHierarchy() const;

private:
    bool PointersAreCurrent() const;

    Container m_Pairs;
    // The registry's departure count when the table was made or last cleared.
    uint32_t m_RegistryDepartures;
    bool m_PlainHierarchy = false;
    // The structure change count when the plain hierarchy was noted.
    uint64_t m_PlainHierarchyStructure = 0;
};

// Redirects references to sources onto their clones; any other reference
// (assets, objects outside the cloned set) is kept.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    SInt32 RemapID(SInt32 instanceID, int metaFlags) override;

private:
    const TempRemapTable& m_Table;
};

// Gives a script behaviour's clone its source's script before the copy, so the
// two serialized layouts match. Installed by the scripting bridge; null until then.
using PrepareCloneFunction = void (*)(Object& clone, Object& source);
void SetPrepareCloneFunction(PrepareCloneFunction function);

// Deep copies, main thread only. A game object is cloned with its components
// and descendants; a component clones its game object's hierarchy and answers
// the copy of itself; any other object is copied alone. Null, with an error in
// the log and nothing left behind, when some part cannot be produced.
Object* CloneObject(Object& source);
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation);

// The same without the awake step, which the caller runs on the table.
Object* CloneObjectImpl(Object& source, TempRemapTable& table);
Object* InstantiateObjectImpl(Object& source, const Vector3f& position, const Quaternionf& rotation,
                              TempRemapTable& table);
void AwakeAndActivateClonedObjects(const TempRemapTable& table);

// The production step: fresh objects of the sources' classes, hierarchy links
// built directly, nothing copied yet but the values of a plain hierarchy (see
// TempRemapTable::NotePlainHierarchy). False when some part could not be made;
// what was made is then still in the table.
bool CollectAndProduceClones(Object& source, TempRemapTable& table);
bool CollectAndProduceGameObjectHierarchy(GameObject& source, Transform* transform, TempRemapTable& table,
                                          Transform** cloneTransform);
Object* ProduceClone(Object& source);
