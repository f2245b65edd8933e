/*
 * Shares box, sphere and capsule collision shapes between users with equal keys and deletes a
 * shape when its last user lets go. Hash and comparison read the same kind and bit patterns, so
 * equal keys land on one entry. Acquire and Release must be paired with an unchanged key, since
 * the key is what leads back to the user count.
 */
#include "Runtime/Physics/Kit/BulletKit.h"

#include <cstdint>
#include <cstring>

namespace
{
// Dimensions and margin as bit patterns, so that every value (NaN too) finds its own entry again.
void KeyWords(const BulletShapeKey& key, uint32_t (&words)[4])
{
    const float values[4] = {key.dimensions.x, key.dimensions.y, key.dimensions.z, key.margin};
    std::memcpy(words, values, sizeof(words));
}

btCollisionShape* MakeShape(const BulletShapeKey& key)
{
    switch (key.type)
    {
    case kKitShapeBox:
    {
        auto* box = new btBoxShape(ToBt(key.dimensions));
        box->setMargin(key.margin);
        return box;
    }
    case kKitShapeSphere:
        return new btSphereShape(key.dimensions.x);
    case kKitShapeCapsule:
        return new btCapsuleShape(key.dimensions.x, key.dimensions.y);
    // Other kinds have no shared shape; Acquire hands the null on and stores no entry for it.
    default:
        return nullptr;
    }
}
} // namespace

unsigned int BulletShapeKey::getHash() const
{
    uint32_t words[4];
    KeyWords(*this, words);
    // FNV-1a over the kind and the four words.
    uint32_t hash = (2166136261u ^ uint32_t(type)) * 16777619u;
    for (uint32_t word : words)
        hash = (hash ^ word) * 16777619u;
    return hash;
}

bool BulletShapeKey::equals(const BulletShapeKey& other) const
{
    uint32_t words[4];
    uint32_t otherWords[4];
    KeyWords(*this, words);
    KeyWords(other, otherWords);
    return type == other.type && std::memcmp(words, otherWords, sizeof(words)) == 0;
}

BulletShapeCache::~BulletShapeCache()
{
    for (int i = 0; i < entries.size(); ++i)
        delete entries.getAtIndex(i)->shape;
}

btCollisionShape* BulletShapeCache::Acquire(const BulletShapeKey& key)
{
    if (Entry* entry = entries.find(key))
    {
        ++entry->users;
        return entry->shape;
    }
    btCollisionShape* shape = MakeShape(key);
    if (shape != nullptr)
        entries.insert(key, Entry{shape, 1});
    return shape;
}

void BulletShapeCache::Release(const BulletShapeKey& key)
{
    Entry* entry = entries.find(key);
    // With two users the count drops to 1 and the shape stays; with one it reaches 0 and the shape
    // goes.
    if (entry == nullptr || --entry->users > 0)
        return;
    // The SDK is told while the pointer is still valid.
    sdk.ForgetShape(entry->shape);
    delete entry->shape;
    entries.remove(key);
}
