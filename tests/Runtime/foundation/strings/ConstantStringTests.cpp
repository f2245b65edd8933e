#include "Runtime/foundation/strings/ConstantString.h"

#include "Runtime/foundation/strings/CommonStringTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

TEST(ConstantStringTest, NewStringHoldsTheSharedEmptyText)
{
    const ConstantString name;
    EXPECT_STREQ(name.c_str(), "");
    EXPECT_EQ(name.c_str(), GetCommonEmptyString());
    EXPECT_FALSE(name.owns_string());
}

TEST(ConstantStringTest, TableTextIsSharedWithoutACopy)
{
    ConstantString name;
    name.assign("TextMesh", kMemBaseObject);
    // Sharing means pointing at the table's own text; only a copy would set the
    // owned bit and carry a count.
    EXPECT_EQ(name.c_str(), FindCommonString("TextMesh"));
    EXPECT_FALSE(name.owns_string());
    EXPECT_EQ(name.GetReferenceCount(), 0);

    name.assign("", kMemBaseObject);
    EXPECT_EQ(name.c_str(), GetCommonEmptyString());
}

TEST(ConstantStringTest, TableLookupIsExact)
{
    EXPECT_EQ(FindCommonString("textmesh"), nullptr);
    EXPECT_EQ(FindCommonString("TextMesh "), nullptr);
    ConstantString name("textmesh", kMemBaseObject);
    EXPECT_TRUE(name.owns_string());
    EXPECT_STREQ(name.c_str(), "textmesh");
}

TEST(ConstantStringTest, OtherTextGetsOneOwnedCopyUnderTheLabel)
{
    const std::string source = "Cube";
    ConstantString name;
    name.assign(source.c_str(), kMemBaseObject);
    EXPECT_TRUE(name.owns_string());
    EXPECT_STREQ(name.c_str(), "Cube");
    EXPECT_NE(name.c_str(), source.c_str());
    EXPECT_EQ(name.GetReferenceCount(), 1);
    EXPECT_EQ(name.GetMemoryLabel(), kMemBaseObject);
}

TEST(ConstantStringTest, CopiesShareOneCopyUntilTheLastRelease)
{
    auto a = std::make_unique<ConstantString>("Cube", kMemBaseObject);
    auto b = std::make_unique<ConstantString>(*a);
    ConstantString c;
    c = *a;
    const char* text = a->c_str();
    EXPECT_EQ(b->c_str(), text);
    EXPECT_EQ(c.c_str(), text);
    EXPECT_EQ(c.GetReferenceCount(), 3);

    a.reset();
    EXPECT_EQ(c.GetReferenceCount(), 2);
    b.reset();
    EXPECT_EQ(c.GetReferenceCount(), 1);
    // Still readable: two releases did not free the copy (the sanitizer build
    // would report a use after free here, or a double free at the last release).
    EXPECT_STREQ(c.c_str(), "Cube");
    c.clear();
    EXPECT_EQ(c.c_str(), GetCommonEmptyString());
}

TEST(ConstantStringTest, AssigningReleasesThePreviousCopy)
{
    ConstantString a("Sphere", kMemBaseObject);
    ConstantString b(a);
    a.assign("Plane", kMemResource);
    EXPECT_EQ(b.GetReferenceCount(), 1);
    EXPECT_STREQ(b.c_str(), "Sphere");
    EXPECT_STREQ(a.c_str(), "Plane");
    EXPECT_EQ(a.GetMemoryLabel(), kMemResource);

    b.assign(a);
    EXPECT_EQ(a.GetReferenceCount(), 2);
    EXPECT_EQ(b.c_str(), a.c_str());
}

TEST(ConstantStringTest, AssigningItsOwnTextKeepsIt)
{
    ConstantString name("Capsule", kMemBaseObject);
    name.assign(name.c_str(), kMemBaseObject);
    EXPECT_STREQ(name.c_str(), "Capsule");
    EXPECT_EQ(name.GetReferenceCount(), 1);

    name.assign(name);
    EXPECT_STREQ(name.c_str(), "Capsule");
    EXPECT_EQ(name.GetReferenceCount(), 1);

    ConstantString& alias = name;
    name = alias;
    EXPECT_STREQ(name.c_str(), "Capsule");
    EXPECT_EQ(name.GetReferenceCount(), 1);
}

TEST(ConstantStringTest, ShareIfUnder_SharesWhatAssigningWouldShare_AndLeavesACopyUnderAnotherLabelAlone)
{
    struct Case
    {
        const char* text;
        MemoryLabel label;
        MemoryLabel asked;
        bool shared;
    };
    // A table text whatever the label, a copy under the asked label, a copy under another.
    const Case cases[] = {{"TextMesh", kMemBaseObject, kMemSerialization, true},
                          {"Cube", kMemBaseObject, kMemBaseObject, true},
                          {"Cube", kMemSerialization, kMemBaseObject, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.shared ? " shared" : " kept"));
        const ConstantString source(c.text, c.label);
        ConstantString target("Sphere", kMemBaseObject);
        const ConstantString heldTarget(target);
        EXPECT_EQ(target.ShareIfUnder(source, c.asked), c.shared);
        EXPECT_EQ(target.c_str() == source.c_str(), c.shared);
        EXPECT_STREQ(target.c_str(), c.shared ? c.text : "Sphere");
        // A share takes a reference and lets the old text go; a refusal touches neither.
        EXPECT_EQ(source.GetReferenceCount(), source.owns_string() ? (c.shared ? 2 : 1) : 0);
        EXPECT_EQ(heldTarget.GetReferenceCount(), c.shared ? 1 : 2);
        EXPECT_EQ(source.GetMemoryLabel(), source.owns_string() ? c.label : kMemStaticString);
    }

    // Its own copy, and a saturated one, which never counts further.
    ConstantString name("Capsule", kMemBaseObject);
    EXPECT_TRUE(name.ShareIfUnder(name, kMemBaseObject));
    EXPECT_STREQ(name.c_str(), "Capsule");
    EXPECT_EQ(name.GetReferenceCount(), 1);
    static ConstantString* const pinned = new ConstantString("Pinned by sharing", kMemBaseObject);
    std::vector<ConstantString> copies(ConstantString::kMaxReferenceCount, *pinned);
    ConstantString another;
    EXPECT_TRUE(another.ShareIfUnder(*pinned, kMemBaseObject));
    EXPECT_EQ(pinned->GetReferenceCount(), int(ConstantString::kMaxReferenceCount));
    EXPECT_EQ(another.GetMemoryLabel(), kMemBaseObject);
}

TEST(ConstantStringTest, CountSaturatesWithoutTouchingTheLabel)
{
    // Kept alive on purpose: a saturated copy is never freed.
    static ConstantString* const original = new ConstantString("Pinned", kMemBaseObject);
    {
        std::vector<ConstantString> copies(ConstantString::kMaxReferenceCount + 10, *original);
        EXPECT_EQ(original->GetReferenceCount(), int(ConstantString::kMaxReferenceCount));
        EXPECT_EQ(original->GetMemoryLabel(), kMemBaseObject);
    }
    // The releases could not know how many references are left, so none of
    // them counts down.
    EXPECT_EQ(original->GetReferenceCount(), int(ConstantString::kMaxReferenceCount));
    EXPECT_EQ(original->GetMemoryLabel(), kMemBaseObject);
    EXPECT_STREQ(original->c_str(), "Pinned");
}

TEST(ConstantStringTest, CountIsExactBelowSaturation)
{
    ConstantString original("Counted", kMemBaseObject);
    {
        std::vector<ConstantString> copies(ConstantString::kMaxReferenceCount - 2, original);
        EXPECT_EQ(original.GetReferenceCount(), int(ConstantString::kMaxReferenceCount) - 1);
    }
    EXPECT_EQ(original.GetReferenceCount(), 1);
}

TEST(ConstantStringTest, CopiesMayBeSharedAndReleasedOnManyThreads)
{
    const ConstantString original("Shared", kMemBaseObject);
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&original]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    ConstantString copy(original);
                    ConstantString other;
                    other = copy;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(original.GetReferenceCount(), 1);
    EXPECT_STREQ(original.c_str(), "Shared");
}
