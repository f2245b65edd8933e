#include "Runtime/Mono/ScriptingTypeCache.h"

#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include <gtest/gtest.h>

#include <mono/metadata/class.h>

namespace
{
// Lookups by runtime type never ask the provider.
class NoTypesProvider : public IScriptingTypeProvider
{
public:
    ScriptingClassPtr LookupNativeType(const char*, const char*, const char*) override { return nullptr; }
    ScriptingClassPtr TypeFromNativeType(ScriptingClassPtr nativeType) override { return nativeType; }
    void ReleaseProvidedType(ScriptingClassPtr) override {}
};

class ScriptingTypeCacheTests : public BehaviourTestFixture
{
};
} // namespace

// The cache answers the last type asked before its map: types asked in turn,
// the same one twice, none and the first after a clear must each still get
// their own class.
TEST_F(ScriptingTypeCacheTests, ByRuntimeType_EachTypeGetsItsClass_InAnyOrderAndAfterAClear)
{
    NoTypesProvider provider;
    ScriptingTypeCache cache(provider);
    ScriptingClassPtr first = FixtureClass("PlainStart");
    ScriptingClassPtr second = FixtureClass("DerivedWithPing");
    ScriptingTypePtr firstType = mono_class_get_type(first);
    ScriptingTypePtr secondType = mono_class_get_type(second);

    EXPECT_EQ(cache.GetTypeFromRuntimeType(firstType), first);
    EXPECT_EQ(cache.GetTypeFromRuntimeType(firstType), first);
    EXPECT_EQ(cache.GetTypeFromRuntimeType(secondType), second);
    EXPECT_EQ(cache.GetTypeFromRuntimeType(nullptr), nullptr);
    EXPECT_EQ(cache.GetTypeFromRuntimeType(secondType), second);
    EXPECT_EQ(cache.GetTypeFromRuntimeType(firstType), first);
    cache.ClearTypeCache();
    EXPECT_EQ(cache.GetTypeFromRuntimeType(secondType), second);
    EXPECT_EQ(cache.GetTypeFromRuntimeType(firstType), first);
}
