#include "Runtime/Mono/ManagedOwnedRecords.h"

#include <mutex>
#include <unordered_set>

namespace
{
struct OwnedRecords
{
    std::mutex lock;
    std::unordered_set<const void*> records; // guarded by lock
};

// Never destroyed: records are released by finalizers until the process ends,
// after every static destructor.
OwnedRecords& Records()
{
    static OwnedRecords* s_Records = new OwnedRecords();
    return *s_Records;
}
} // namespace

void AdoptManagedOwnedRecord(const void* record)
{
    if (record == nullptr)
        return;
    OwnedRecords& owned = Records();
    std::lock_guard<std::mutex> guard(owned.lock);
    owned.records.insert(record);
}

void ReleaseManagedOwnedRecord(const void* record)
{
    if (record == nullptr)
        return;
    OwnedRecords& owned = Records();
    std::lock_guard<std::mutex> guard(owned.lock);
    owned.records.erase(record);
}

size_t GetManagedOwnedRecordCount()
{
    OwnedRecords& owned = Records();
    std::lock_guard<std::mutex> guard(owned.lock);
    return owned.records.size();
}
