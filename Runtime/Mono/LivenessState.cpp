#include "Runtime/Mono/LivenessState.h"

#include "Runtime/foundation/threads/Mutex.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/profiler.h>
#include <mono/metadata/tokentype.h>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Exported by the runtime but absent from its public headers.
extern "C" void* mono_vtable_get_static_field_data(MonoVTable* vtable);

namespace
{
constexpr int kMinimumExpectedCount = 1000;
constexpr uint32_t kFieldAttributeStatic = 0x10;
constexpr uint32_t kFieldAttributeLiteral = 0x40;
constexpr int kFirstTypeDefinitionRow = 2; // row 1 is the module's own pseudo-class

// A growable array of plain values in memory taken straight from the system.
// The heap copy is made inside the collector's callbacks while every other
// thread is stopped, possibly holding the C allocator's lock, so nothing there
// may call malloc.
template <class T> class MappedArray
{
public:
    MappedArray() = default;
    ~MappedArray() { Release(); }
    MappedArray(const MappedArray&) = delete;
    MappedArray& operator=(const MappedArray&) = delete;

    bool PushBack(const T& value)
    {
        if (m_Size == m_Capacity && !Grow())
            return false;
        m_Data[m_Size++] = value;
        return true;
    }
    void Clear() { m_Size = 0; }
    size_t Size() const { return m_Size; }
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
    T* Data() { return m_Data; }

private:
    static constexpr size_t kInitialBytes = 1 << 20;

    bool Grow()
    {
        const size_t oldBytes = m_Capacity * sizeof(T);
        const size_t newBytes = oldBytes == 0 ? kInitialBytes : oldBytes * 2;
        void* block = oldBytes == 0 ? mmap(nullptr, newBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                    : mremap(m_Data, oldBytes, newBytes, MREMAP_MAYMOVE);
        if (block == MAP_FAILED)
            return false;
        m_Data = static_cast<T*>(block);
        m_Capacity = newBytes / sizeof(T);
        return true;
    }
    void Release()
    {
        if (m_Data != nullptr)
            munmap(m_Data, m_Capacity * sizeof(T));
        m_Data = nullptr;
        m_Size = m_Capacity = 0;
    }

    T* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

struct HeapObject
{
    uintptr_t address;
    MonoClass* klass;
    uint64_t firstReference;
    uint32_t referenceCount;
};

struct HeapReference
{
    uintptr_t target;
    uintptr_t offset;
};

struct AddressRange
{
    uintptr_t begin;
    uintptr_t end;
};

// The copy of the stopped world, filled by the collector's callbacks.
struct HeapCopy
{
    MappedArray<HeapObject> objects;
    MappedArray<HeapReference> references;
    // What the classes' static fields held as the world stopped: the walk's roots.
    MappedArray<uintptr_t> staticValues;
    // The static storage to read, found before the collection (its lookup allocates).
    const AddressRange* staticRanges = nullptr;
    size_t staticRangeCount = 0;
    bool overflowed = false;
};

// Set only while liveness_begin's forced collection runs; read by the
// collector's callbacks on the collecting thread.
std::atomic<HeapCopy*> s_Capture{nullptr};
MonoProfilerHandle s_Profiler = nullptr;

// Guards s_MarkedClasses.
Mutex s_MarkedClassesLock;
std::unordered_set<MonoClass*> s_MarkedClasses;

int CopyHeapObject(MonoObject* object, MonoClass* klass, uintptr_t, uintptr_t count, MonoObject** references,
                   uintptr_t* offsets, void* data)
{
    HeapCopy& copy = *static_cast<HeapCopy*>(data);
    const uintptr_t address = reinterpret_cast<uintptr_t>(object);
    // An object with many references arrives in several consecutive calls.
    const bool continued = copy.objects.Size() != 0 && copy.objects[copy.objects.Size() - 1].address == address;
    if (!continued &&
        !copy.objects.PushBack(HeapObject{address, klass, uint64_t(copy.references.Size()), 0}))
    {
        copy.overflowed = true;
        return 1;
    }
    HeapObject& record = copy.objects[copy.objects.Size() - 1];
    for (uintptr_t i = 0; i < count; ++i)
    {
        if (references[i] == nullptr)
            continue;
        if (!copy.references.PushBack(HeapReference{reinterpret_cast<uintptr_t>(references[i]), offsets[i]}))
        {
            copy.overflowed = true;
            return 1;
        }
        ++record.referenceCount;
    }
    return 0;
}

// Every pointer-sized word of the static storage that is not null. A field
// of a struct type is read whole, its plain values too: the walk only follows
// a word that is the address of an object of the copy, and such a value
// keeps what it seems to reach, which errs on the side of keeping.
void CopyStaticSlots(HeapCopy& copy)
{
    constexpr uintptr_t kWord = sizeof(void*);
    for (size_t i = 0; i < copy.staticRangeCount; ++i)
    {
        const AddressRange& range = copy.staticRanges[i];
        for (uintptr_t slot = (range.begin + kWord - 1) & ~(kWord - 1); slot + kWord <= range.end; slot += kWord)
        {
            uintptr_t value = 0;
            std::memcpy(&value, reinterpret_cast<const void*>(slot), kWord);
            if (value != 0 && !copy.staticValues.PushBack(value))
            {
                copy.overflowed = true;
                return;
            }
        }
    }
}

void OnCollectorEvent(MonoProfiler*, MonoProfilerGCEvent event, uint32_t, mono_bool)
{
    HeapCopy* copy = s_Capture.load(std::memory_order_acquire);
    if (copy == nullptr)
        return;
    // Only the last collection's heap describes the world afterwards.
    if (event != MONO_GC_EVENT_PRE_START_WORLD)
        return;
    copy->objects.Clear();
    copy->references.Clear();
    copy->staticValues.Clear();
    copy->overflowed = false;
    mono_gc_walk_heap(0, &CopyHeapObject, copy);
    if (!copy->overflowed)
        CopyStaticSlots(*copy);
}

bool IsGenericDefinition(MonoClass* klass)
{
    for (MonoClass* k = klass; k != nullptr; k = mono_class_get_nesting_type(k))
        if (std::strchr(mono_class_get_name(k), '`') != nullptr)
            return true;
    return false;
}

// Whether a field of the type can hold a reference to a managed object that
// may lead to engine objects: strings, enums and primitives cannot.
bool TypeCanContainReferences(MonoType* type)
{
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_CLASS:
    case MONO_TYPE_OBJECT:
    case MONO_TYPE_SZARRAY:
    case MONO_TYPE_ARRAY:
    case MONO_TYPE_TYPEDBYREF:
        return true;
    case MONO_TYPE_VALUETYPE:
    case MONO_TYPE_GENERICINST:
    {
        MonoClass* klass = mono_class_from_mono_type(type);
        return klass != nullptr && !mono_class_is_enum(klass);
    }
    default:
        return false;
    }
}

struct StaticRangeCollector
{
    MonoDomain* domain;
    MonoImage* corlib;
    std::vector<AddressRange>* ranges;
};

void CollectStaticRangesOfClass(MonoClass* klass, const StaticRangeCollector& collector)
{
    MonoVTable* vtable = nullptr;
    char* staticData = nullptr;
    void* iterator = nullptr;
    // A class whose fields name a type the runtime cannot load has no
    // static storage to walk.
    if (!mono_class_init(klass))
        return;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        const uint32_t flags = mono_field_get_flags(field);
        if ((flags & kFieldAttributeStatic) == 0 || (flags & kFieldAttributeLiteral) != 0)
            continue;
        MonoType* type = mono_field_get_type(field);
        if (type == nullptr || !TypeCanContainReferences(type))
            continue;
        if (vtable == nullptr)
        {
            // Makes the class's static storage when it has none yet (all null
            // then); it runs no static constructor.
            vtable = mono_class_vtable(collector.domain, klass);
            if (vtable == nullptr)
                return;
            staticData = static_cast<char*>(mono_vtable_get_static_field_data(vtable));
            if (staticData == nullptr)
                return;
        }
        const int offset = int(mono_field_get_offset(field));
        if (offset < 0)
            continue; // thread-static: kept elsewhere, per thread
        const uintptr_t begin = reinterpret_cast<uintptr_t>(staticData) + uintptr_t(offset);
        uintptr_t size = sizeof(void*);
        if (mono_type_get_type(type) == MONO_TYPE_VALUETYPE || mono_type_get_type(type) == MONO_TYPE_GENERICINST)
        {
            MonoClass* fieldClass = mono_class_from_mono_type(type);
            if (mono_class_is_valuetype(fieldClass))
                size = uintptr_t(mono_class_value_size(fieldClass, nullptr));
        }
        collector.ranges->push_back(AddressRange{begin, begin + size});
    }
}

// The name the runtime finds a type definition by: "Namespace", "Outer/Inner"
// for a nested type (the namespace is the outermost type's).
void TypeDefinitionName(MonoImage* image, uint32_t row, const std::unordered_map<uint32_t, uint32_t>& enclosing,
                        std::string& nameSpace, std::string& name)
{
    const MonoTableInfo* types = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
    name.clear();
    // Nesting in well-formed metadata is shallow; the bound guards a circle.
    for (int depth = 0; depth < 64; ++depth)
    {
        uint32_t columns[MONO_TYPEDEF_SIZE];
        mono_metadata_decode_row(types, int(row) - 1, columns, MONO_TYPEDEF_SIZE);
        const char* own = mono_metadata_string_heap(image, columns[MONO_TYPEDEF_NAME]);
        name = name.empty() ? std::string(own) : std::string(own) + "/" + name;
        const auto outer = enclosing.find(row);
        if (outer == enclosing.end())
        {
            nameSpace = mono_metadata_string_heap(image, columns[MONO_TYPEDEF_NAMESPACE]);
            return;
        }
        row = outer->second;
    }
    name.clear();
}

// The static ranges of each assembly, kept for the domain they were found in:
// a class's static storage stays where it is for the domain's life, and the
// walk over every type of every assembly that finds them (loading each
// class) took up to 17 ms of each liveness step, 180 ms the first time. An
// assembly loaded since is walked at its first step. Guarded by its lock.
// An assembly's walk begun ahead of its first liveness step
// (liveness_prepare_statics): the next type to look at and what was found.
struct ImageWalk
{
    std::unordered_map<uint32_t, uint32_t> enclosing;
    int nextRow = 0; // 0: the nesting table not read yet
    std::vector<AddressRange> ranges;
};

struct StaticRangeCache
{
    int32_t domainID = -1;
    std::unordered_map<MonoImage*, std::vector<AddressRange>> rangesOfImage;
    std::unordered_map<MonoImage*, ImageWalk> walks;
};
Mutex s_StaticRangeCacheLock;
StaticRangeCache s_StaticRangeCache;

using WalkClock = std::chrono::steady_clock;

bool ContinueImageWalk(MonoImage* image, MonoDomain* domain, ImageWalk& walk, WalkClock::time_point deadline);

void CollectStaticRangesOfAssembly(MonoAssembly* assembly, void* data)
{
    const StaticRangeCollector& collector = *static_cast<StaticRangeCollector*>(data);
    MonoImage* image = mono_assembly_get_image(assembly);
    if (image == nullptr || image == collector.corlib)
        return;
    auto cached = s_StaticRangeCache.rangesOfImage.find(image);
    if (cached == s_StaticRangeCache.rangesOfImage.end())
    {
        // A walk begun ahead goes on where it stopped.
        ImageWalk& walk = s_StaticRangeCache.walks[image];
        ContinueImageWalk(image, collector.domain, walk, WalkClock::time_point::max());
        cached = s_StaticRangeCache.rangesOfImage.emplace(image, std::move(walk.ranges)).first;
        s_StaticRangeCache.walks.erase(image);
    }
    collector.ranges->insert(collector.ranges->end(), cached->second.begin(), cached->second.end());
}

// Walks the image's types from where the walk stopped until the deadline (at
// least one type); true once every type was looked at.
bool ContinueImageWalk(MonoImage* image, MonoDomain* domain, ImageWalk& walk, WalkClock::time_point deadline)
{
    if (walk.nextRow == 0)
    {
        const MonoTableInfo* nesting = mono_image_get_table_info(image, MONO_TABLE_NESTEDCLASS);
        const int nestingRows = mono_image_get_table_rows(image, MONO_TABLE_NESTEDCLASS);
        for (int i = 0; i < nestingRows; ++i)
        {
            uint32_t columns[MONO_NESTED_CLASS_SIZE];
            mono_metadata_decode_row(nesting, i, columns, MONO_NESTED_CLASS_SIZE);
            walk.enclosing[columns[MONO_NESTED_CLASS_NESTED]] = columns[MONO_NESTED_CLASS_ENCLOSING];
        }
        walk.nextRow = kFirstTypeDefinitionRow;
    }
    // By name, not by token: the token lookup aborts the runtime on a type
    // whose base lies in an assembly that cannot be loaded (a class library's
    // optional reference), where the name lookup answers null and the type is
    // passed over; nothing of it can be alive.
    StaticRangeCollector collector{domain, nullptr, &walk.ranges};
    std::string nameSpace;
    std::string name;
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    while (walk.nextRow <= rows)
    {
        const int row = walk.nextRow++;
        TypeDefinitionName(image, uint32_t(row), walk.enclosing, nameSpace, name);
        if (!name.empty())
        {
            MonoClass* klass = mono_class_from_name(image, nameSpace.c_str(), name.c_str());
            if (klass != nullptr && !IsGenericDefinition(klass))
                CollectStaticRangesOfClass(klass, collector);
        }
        if (walk.nextRow <= rows && WalkClock::now() >= deadline)
            return false;
    }
    return true;
}

void CollectImageOfAssembly(MonoAssembly* assembly, void* data)
{
    if (MonoImage* image = mono_assembly_get_image(assembly))
        static_cast<std::vector<MonoImage*>*>(data)->push_back(image);
}

// Another domain (the scripts loaded again) has storage of its own. Under the
// cache's lock.
void ForgetOtherDomains(MonoDomain* domain)
{
    const int32_t domainID = mono_domain_get_id(domain);
    if (s_StaticRangeCache.domainID == domainID)
        return;
    s_StaticRangeCache.rangesOfImage.clear();
    s_StaticRangeCache.walks.clear();
    s_StaticRangeCache.domainID = domainID;
}

void EnsureProfiler()
{
    if (s_Profiler != nullptr)
        return;
    s_Profiler = mono_profiler_create(nullptr);
}

// The copy's objects by address. The walk looks an address up for every
// reference it follows; halving a sorted list of 40,000 objects took some 15
// probes, each a cache miss, and sorting it a millisecond of its own, where a
// table at most half full answers in one or two. Filled once, read only.
class AddressIndex
{
public:
    void Build(const MappedArray<HeapObject>& objects)
    {
        size_t capacity = kMinimumSlots;
        while (capacity < objects.Size() * 2)
            capacity *= 2;
        m_Shift = 64;
        for (size_t bits = capacity; bits > 1; bits >>= 1)
            --m_Shift;
        m_Mask = capacity - 1;
        m_Slots.assign(capacity, Slot{0, 0});
        for (size_t i = 0; i < objects.Size(); ++i)
        {
            // The first of two records at one address is the one found, as
            // the search of the sorted list found it.
            Slot& slot = m_Slots[FindSlot(objects[i].address)];
            if (slot.address == 0)
                slot = Slot{objects[i].address, uint32_t(i)};
        }
    }

    // False when the address is no object of the copy.
    bool Find(uintptr_t address, uint32_t& index) const
    {
        if (m_Slots.empty())
            return false;
        const Slot& slot = m_Slots[FindSlot(address)];
        if (slot.address != address)
            return false;
        index = slot.index;
        return true;
    }

private:
    static constexpr size_t kMinimumSlots = 1024;
    static constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;

    struct Slot
    {
        uintptr_t address; // 0: empty (no object lives at 0)
        uint32_t index;
    };

    // The address's slot, or the empty one where it would go.
    size_t FindSlot(uintptr_t address) const
    {
        size_t at = size_t((uint64_t(address) * kGoldenRatio) >> m_Shift);
        while (m_Slots[at].address != 0 && m_Slots[at].address != address)
            at = (at + 1) & m_Mask;
        return at;
    }

    std::vector<Slot> m_Slots;
    size_t m_Mask = 0;
    int m_Shift = 64;
};

int ArrayDataOffset(MonoDomain* domain)
{
    MonoArray* probe = mono_array_new(domain, mono_get_byte_class(), 1);
    return int(reinterpret_cast<char*>(mono_array_addr_with_size(probe, 1, 0)) - reinterpret_cast<char*>(probe));
}
} // namespace

struct LivenessState
{
    MonoClass* filter = nullptr;
    LivenessCallback callback = nullptr;
    void* userData = nullptr;

    HeapCopy copy;
    AddressIndex indexOfAddress;
    std::vector<uint8_t> found;          // per heap object: reached in an earlier step or this one
    std::vector<uint32_t> foundList;     // heap object indices in the order found
    size_t firstIndex = 0;
    std::vector<uint32_t> pending;
    std::unordered_map<MonoClass*, int> reportOfClass;
    std::vector<AddressRange> staticRanges;
    int arrayDataOffset = 0;
    int collectionCountAfterCopy = 0;
    bool usable = false;
};

namespace
{
int ShouldReport(LivenessState& state, MonoClass* klass)
{
    auto cached = state.reportOfClass.find(klass);
    if (cached != state.reportOfClass.end())
        return cached->second;
    int answer;
    {
        MutexLock lock(s_MarkedClassesLock);
        answer = s_MarkedClasses.count(klass) != 0 ? 2 : -1;
    }
    if (answer < 0)
        answer = state.filter == nullptr || klass == state.filter || mono_class_is_subclass_of(klass, state.filter, false)
                     ? 1
                     : 0;
    state.reportOfClass.emplace(klass, answer);
    return answer;
}

// The object's index in the copy; false when it is not in it (allocated after
// the copy, so nothing older depends on it).
bool FindInCopy(const LivenessState& state, uintptr_t address, uint32_t& index)
{
    return state.indexOfAddress.Find(address, index);
}

void AddObject(LivenessState& state, uintptr_t address)
{
    uint32_t index = 0;
    if (address == 0 || !FindInCopy(state, address, index))
        return;
    if (state.found[index] != 0)
        return;
    const HeapObject& object = state.copy.objects[index];
    if (object.referenceCount == 0 && ShouldReport(state, object.klass) == 0)
        return;
    state.found[index] = 1;
    state.foundList.push_back(index);
    if (object.referenceCount != 0)
        state.pending.push_back(index);
}

void Traverse(LivenessState& state)
{
    while (!state.pending.empty())
    {
        const uint32_t index = state.pending.back();
        state.pending.pop_back();
        const HeapObject object = state.copy.objects[index];
        const HeapReference* references = &state.copy.references[size_t(object.firstReference)];
        if (mono_class_get_rank(object.klass) == 0)
        {
            for (uint32_t i = 0; i < object.referenceCount; ++i)
                AddObject(state, references[i].target);
            continue;
        }
        MonoClass* elementClass = mono_class_get_element_class(object.klass);
        const uintptr_t elementSize = uintptr_t(std::max(mono_class_array_element_size(elementClass), 1));
        // An array's references come in element order as a rule: only one
        // that does not is copied and sorted.
        const auto byOffset = [](const HeapReference& a, const HeapReference& b) { return a.offset < b.offset; };
        std::vector<HeapReference> sorted;
        const HeapReference* ordered = references;
        if (!std::is_sorted(references, references + object.referenceCount, byOffset))
        {
            sorted.assign(references, references + object.referenceCount);
            std::stable_sort(sorted.begin(), sorted.end(), byOffset);
            ordered = sorted.data();
        }
        uintptr_t nextDrain = kLivenessArrayDrainInterval;
        for (uint32_t i = 0; i < object.referenceCount; ++i)
        {
            const HeapReference& reference = ordered[i];
            const uintptr_t element =
                reference.offset >= uintptr_t(state.arrayDataOffset)
                    ? (reference.offset - uintptr_t(state.arrayDataOffset)) / elementSize
                    : 0;
            while (element >= nextDrain)
            {
                Traverse(state);
                nextDrain += kLivenessArrayDrainInterval;
            }
            AddObject(state, reference.target);
        }
    }
}

void Report(LivenessState& state)
{
    void* batch[kLivenessBatchSize];
    int count = 0;
    for (size_t i = state.firstIndex; i < state.foundList.size(); ++i)
    {
        const HeapObject& object = state.copy.objects[state.foundList[i]];
        const int report = ShouldReport(state, object.klass);
        if (report == 0)
            continue;
        uintptr_t value = object.address;
        if (report == 2)
            value |= kLivenessMarkedClassBit;
        batch[count++] = reinterpret_cast<void*>(value);
        if (count == kLivenessBatchSize)
        {
            state.callback(batch, count, state.userData);
            count = 0;
        }
    }
    if (count != 0)
        state.callback(batch, count, state.userData);
}

bool StartStep(LivenessState& state)
{
    state.firstIndex = state.foundList.size();
    state.pending.clear();
    return !liveness_is_stale(&state);
}

int CollectionCount()
{
    int total = 0;
    for (int generation = 0; generation <= mono_gc_max_generation(); ++generation)
        total += mono_gc_collection_count(generation);
    return total;
}
} // namespace

LivenessState* liveness_begin(ScriptingClassPtr filter, int expectedCount, LivenessCallback callback,
                              void* userData)
{
    auto* state = new LivenessState();
    state->filter = filter;
    state->callback = callback;
    state->userData = userData;
    const size_t expected = size_t(std::max(expectedCount, kMinimumExpectedCount));
    state->foundList.reserve(expected * 4);
    state->pending.reserve(expected);
    MonoDomain* domain = mono_domain_get();
    state->arrayDataOffset = ArrayDataOffset(domain);

    // The statics' storage is looked up before the collection: the lookup
    // allocates, which the stopped world forbids.
    StaticRangeCollector collector{domain, mono_get_corlib(), &state->staticRanges};
    {
        MutexLock lock(s_StaticRangeCacheLock);
        ForgetOtherDomains(domain);
        mono_assembly_foreach(reinterpret_cast<MonoFunc>(&CollectStaticRangesOfAssembly), &collector);
    }
    state->copy.staticRanges = state->staticRanges.data();
    state->copy.staticRangeCount = state->staticRanges.size();

    // A nursery collection is enough to stop the world with every object in
    // place: the copy then holds the older objects that died since the last
    // full collection too, which nothing live reaches, so no walk from the
    // statics or a live root finds them. What the old scene left is the
    // caller's to collect, in a frame of its own.
    EnsureProfiler();
    s_Capture.store(&state->copy, std::memory_order_release);
    mono_profiler_set_gc_event_callback(s_Profiler, &OnCollectorEvent);
    mono_gc_collect(0);
    mono_profiler_set_gc_event_callback(s_Profiler, nullptr);
    s_Capture.store(nullptr, std::memory_order_release);
    state->collectionCountAfterCopy = CollectionCount();

    state->usable = !state->copy.overflowed && state->copy.objects.Size() != 0;
    if (state->usable)
    {
        const size_t count = state->copy.objects.Size();
        state->indexOfAddress.Build(state->copy.objects);
        state->found.assign(count, 0);
    }
    return state;
}

void liveness_from_statics(LivenessState* state)
{
    if (state == nullptr || !StartStep(*state))
        return;
    for (size_t i = 0; i < state->copy.staticValues.Size(); ++i)
        AddObject(*state, state->copy.staticValues[i]);
    Traverse(*state);
    Report(*state);
}

bool liveness_prepare_statics(double seconds)
{
    MonoDomain* domain = mono_domain_get();
    if (domain == nullptr)
        return true;
    const WalkClock::time_point deadline =
        WalkClock::now() + std::chrono::duration_cast<WalkClock::duration>(std::chrono::duration<double>(seconds));
    MutexLock lock(s_StaticRangeCacheLock);
    ForgetOtherDomains(domain);
    MonoImage* corlib = mono_get_corlib();
    // Every call moves on by one type at least, however short its time. A
    // class looked at may load another assembly: the list is read again until
    // a reading finds nothing left.
    bool walked = false;
    for (;;)
    {
        std::vector<MonoImage*> images;
        mono_assembly_foreach(reinterpret_cast<MonoFunc>(&CollectImageOfAssembly), &images);
        bool found = false;
        for (MonoImage* image : images)
        {
            if (image == corlib || s_StaticRangeCache.rangesOfImage.count(image) != 0)
                continue;
            found = true;
            if (walked && WalkClock::now() >= deadline)
                return false;
            walked = true;
            ImageWalk& walk = s_StaticRangeCache.walks[image];
            if (!ContinueImageWalk(image, domain, walk, deadline))
                return false;
            s_StaticRangeCache.rangesOfImage.emplace(image, std::move(walk.ranges));
            s_StaticRangeCache.walks.erase(image);
        }
        if (!found)
            return true;
    }
}

void liveness_from_root(MonoObject* root, LivenessState* state)
{
    if (state == nullptr || root == nullptr || !StartStep(*state))
        return;
    uint32_t index = 0;
    if (!FindInCopy(*state, reinterpret_cast<uintptr_t>(root), index))
        return;
    if (state->copy.objects[index].referenceCount != 0)
        state->pending.push_back(index);
    Traverse(*state);
    Report(*state);
}

void liveness_end(LivenessState* state)
{
    delete state;
}

void liveness_mark_class(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return;
    MutexLock lock(s_MarkedClassesLock);
    s_MarkedClasses.insert(klass);
}

bool liveness_is_stale(const LivenessState* state)
{
    return state == nullptr || !state->usable || CollectionCount() != state->collectionCountAfterCopy;
}

