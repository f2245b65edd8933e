// The input-event queue and the UTF-16 text of the GUI: pushes, reads, pops,
// clearing, and copies that own their command names and characters.
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/Utilities/UTF16String.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
InputEvent Typed(int type, int button = 0)
{
    InputEvent event;
    event.type = type;
    event.button = button;
    return event;
}

TEST(InputEventQueueTest, NoEvents_AreDroppedAndPopLeavesOutAlone)
{
    InputEventQueue queue;
    queue.Push(Typed(InputEvent::kNewEventType));
    EXPECT_EQ(queue.GetCount(), 0);
    // Type 4 and button 77 are marks: if a failed Pop wrote to its argument, at least one of them
    // would change.
    InputEvent out = Typed(4, 77);
    EXPECT_FALSE(queue.Pop(out));
    EXPECT_EQ(out.type, 4);
    EXPECT_EQ(out.button, 77);
}

TEST(InputEventQueueTest, Events_KeepTheirOrderAcrossBlocksAndAClear)
{
    InputEventQueue queue;
    // Buttons 1 to 12 land at indices 0 to 11, so index 11 must hold button 12, and after one Pop
    // index 0 holds button 2.
    for (int i = 0; i < 12; ++i)
        queue.Push(Typed(0, i + 1));
    ASSERT_EQ(queue.GetCount(), 12);
    EXPECT_EQ(queue.Get(11).button, 12);
    InputEvent out;
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out.button, 1);
    EXPECT_EQ(queue.GetCount(), 11);
    EXPECT_EQ(queue.Get(0).button, 2);

    // Many more than a block holds, then cleared and used again.
    for (int i = 0; i < 1000; ++i)
        queue.Push(Typed(1, i));
    // Eleven events were left, so new event i stands at index 11 + i; the last one, 999, is at
    // 1010.
    EXPECT_EQ(queue.Get(11 + 999).button, 999);
    queue.Clear();
    EXPECT_EQ(queue.GetCount(), 0);
    queue.Push(Typed(2, 5));
    ASSERT_EQ(queue.GetCount(), 1);
    EXPECT_EQ(queue.Get(0).type, 2);
}

TEST(InputEventQueueTest, CommandNames_AreCopiedInAndOut)
{
    InputEventQueue queue;
    {
        InputEvent command = Typed(13);
        command.SetCommandName("Copy");
        queue.Push(command);
        // Renaming the source after the push, and destroying it at the end of the block, shows
        // that the queue holds its own characters: it must still read "Copy".
        command.SetCommandName("Paste");
    }
    EXPECT_STREQ(queue.Get(0).commandName, "Copy");
    InputEvent out;
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_STREQ(out.commandName, "Copy");
    EXPECT_EQ(queue.GetCount(), 0);
    InputEvent copy = out;
    // Compares the pointers, not the text. Two events sharing one string would both release it.
    EXPECT_NE(copy.commandName, out.commandName) << "each copy owns its name";
}

TEST(InputEventQueueTest, TheGlobalQueue_IsOneInstance)
{
    EXPECT_EQ(&GetInputEventQueue(), &GetInputEventQueue());
}

TEST(UTF16StringTest, EmptyAndBorrowedTexts_OwnNothing)
{
    const UTF16String empty("");
    EXPECT_EQ(empty.text, nullptr);
    EXPECT_EQ(empty.length, 0);
    EXPECT_FALSE(empty.owns);
    const UTF16String copyOfEmpty(empty);
    EXPECT_EQ(copyOfEmpty.text, nullptr);

    UTF16 characters[3] = {'a', 'b', 'c'};
    {
        UTF16String borrowed;
        borrowed.Borrow(characters, 3);
        EXPECT_FALSE(borrowed.owns);
        EXPECT_EQ(borrowed.text, characters);
        // Copying a borrowed text allocates, so the copy may outlive the array that the original
        // merely points to.
        UTF16String owned(borrowed);
        EXPECT_TRUE(owned.owns);
        EXPECT_NE(owned.text, characters);
        EXPECT_EQ(std::memcmp(owned.text, characters, sizeof(characters)), 0);
    }
    // Both strings are destroyed by now; the array is on the stack, so only the copy's characters
    // may have been freed.
    EXPECT_EQ(characters[2], UTF16('c')) << "the borrowed characters are left alone";

    // The source is UTF-8: the bytes C3 A9 make the single unit 0xE9, so five bytes become three
    // units.
    const UTF16String accented("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(accented.length, 3);
    EXPECT_EQ(accented.text[0], UTF16(0xE9));
}
} // namespace
