/*
 * Checks the fixed-size callback arrays and the process-wide table made of them. Test callbacks
 * append a letter to a shared string, so the string shows which slots ran and in what order. The
 * array tests use a fresh array each, while the table tests share one table and must leave it
 * empty.
 */
#include "Runtime/foundation/startup/GlobalCallbacks.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string g_Calls;

// Each letter makes a separate function with its own address, which is what Register and
// Unregister go by.
template <char kName> void Callback()
{
    g_Calls += kName;
}

// Callbacks take no arguments, so one that changes the array during Invoke has to reach it through
// this pointer.
CallbackArray* g_InvokedArray = nullptr;

void UnregisterLaterSlot()
{
    g_Calls += 'u';
    g_InvokedArray->Unregister(Callback<'z'>);
}

class CallbackArrayTest : public testing::Test
{
protected:
    void SetUp() override { g_Calls.clear(); }

    CallbackArray m_Array;
};
} // namespace

TEST_F(CallbackArrayTest, InvokeCallsSlotsInOrder)
{
    m_Array.Register(Callback<'a'>);
    m_Array.Register(Callback<'b'>);
    m_Array.Register(Callback<'c'>);
    m_Array.Invoke();
    EXPECT_EQ(g_Calls, "abc");
}

TEST_F(CallbackArrayTest, SeventhRegistrationHasNoEffect)
{
    m_Array.Register(Callback<'1'>);
    m_Array.Register(Callback<'2'>);
    m_Array.Register(Callback<'3'>);
    m_Array.Register(Callback<'4'>);
    m_Array.Register(Callback<'5'>);
    m_Array.Register(Callback<'6'>);
    m_Array.Register(Callback<'7'>);
    m_Array.Invoke();
    // The array has six slots. The seventh registration is dropped silently and overwrites none of
    // the earlier ones.
    EXPECT_EQ(g_Calls, "123456");
    for (int i = 0; i < CallbackArray::kSlotCount; ++i)
        EXPECT_NE(m_Array.GetSlot(i), &Callback<'7'>);
}

TEST_F(CallbackArrayTest, SameFunctionTakesTwoSlotsAndUnregisterClearsBoth)
{
    m_Array.Register(Callback<'a'>);
    m_Array.Register(Callback<'b'>);
    m_Array.Register(Callback<'a'>);
    m_Array.Invoke();
    EXPECT_EQ(g_Calls, "aba");

    g_Calls.clear();
    // Clears every slot that holds the function, here 0 and 2. The rest do not move up: the other
    // callback stays in slot 1.
    m_Array.Unregister(Callback<'a'>);
    m_Array.Invoke();
    EXPECT_EQ(g_Calls, "b");
    EXPECT_EQ(m_Array.GetSlot(0), nullptr);
    EXPECT_EQ(m_Array.GetSlot(2), nullptr);
}

TEST_F(CallbackArrayTest, FreedSlotIsTakenByTheNextRegistration)
{
    m_Array.Register(Callback<'a'>);
    m_Array.Register(Callback<'b'>);
    m_Array.Register(Callback<'c'>);
    m_Array.Unregister(Callback<'b'>);
    // Takes the first free slot, which is slot 1, so it runs between the two older callbacks. Call
    // order follows slots, not time of registration.
    m_Array.Register(Callback<'d'>);
    m_Array.Invoke();
    EXPECT_EQ(g_Calls, "adc");
}

TEST_F(CallbackArrayTest, CallbackUnregisteringALaterSlotStopsItsCall)
{
    g_InvokedArray = &m_Array;
    m_Array.Register(UnregisterLaterSlot);
    m_Array.Register(Callback<'z'>);
    // Slots are read as the call reaches them, not copied beforehand, so a slot cleared by an
    // earlier callback is skipped.
    m_Array.Invoke();
    EXPECT_EQ(g_Calls, "u");
    // The array belongs to the fixture and is destroyed with it, so the pointer must not be left
    // behind.
    g_InvokedArray = nullptr;
}

TEST(GlobalCallbacksTest, ProcessTableStartsWithEveryListEmpty)
{
    const GlobalCallbacks fresh;
    GlobalCallbacks& lists = GlobalCallbacks::Get();
    EXPECT_EQ(&lists, &GlobalCallbacks::Get());
    for (int list = 0; list < kGlobalCallbackListCount; ++list)
    {
        for (int slot = 0; slot < CallbackArray::kSlotCount; ++slot)
        {
            // Holds as long as nothing in the process has left a callback registered; the test
            // below removes its own for that reason.
            EXPECT_EQ(lists[list].GetSlot(slot), nullptr);
            EXPECT_EQ(fresh[list].GetSlot(slot), nullptr);
        }
    }
}

TEST(GlobalCallbacksTest, ListsAreIndependent)
{
    g_Calls.clear();
    GlobalCallbacks& lists = GlobalCallbacks::Get();
    lists[kGlobalCallbackDidLoadLevel].Register(Callback<'l'>);
    lists[kGlobalCallbackDidInitializeEngine].Register(Callback<'e'>);

    lists[kGlobalCallbackDidLoadLevel].Invoke();
    EXPECT_EQ(g_Calls, "l");
    // Invoking a list with no callbacks is allowed and does nothing, so the string stays as it
    // was.
    lists[kGlobalCallbackDidDestroySceneObjects].Invoke();
    EXPECT_EQ(g_Calls, "l");
    lists[kGlobalCallbackDidInitializeEngine].Invoke();
    EXPECT_EQ(g_Calls, "le");

    // The table lives as long as the process, so callbacks left here would run or be found in
    // other tests.
    lists[kGlobalCallbackDidLoadLevel].Unregister(Callback<'l'>);
    lists[kGlobalCallbackDidInitializeEngine].Unregister(Callback<'e'>);
}
