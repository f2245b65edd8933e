/*
 * Checks that an InputEvent behaves as a plain value although it holds a command name through a
 * pointer. One helper builds an event with known contents and the other compares the scalar and
 * vector fields, while each test looks at the name itself. The cases go from the default state
 * through copying to assignment, including assignment of an event to itself.
 */
#include "Runtime/objects/InputEvent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// Gives the fields values that differ from those of a new event, such as type 4 against 11, so a
// copy that skips one shows up. A null name leaves commandName null.
InputEvent FilledEvent(const char* commandName)
{
    InputEvent event;
    event.type = 4;
    event.mousePosition = Vector2f(10.5f, -3.0f);
    event.mouseDelta = Vector2f(1.0f, 2.0f);
    event.button = 2;
    event.modifiers = 0x5;
    event.pressure = 0.75f;
    event.clickCount = 3;
    event.character = 0x263A;
    event.keyCode = 273;
    event.SetCommandName(commandName);
    return event;
}

// Leaves out commandName on purpose: a correct copy holds equal text at another address, so
// comparing the pointers would fail.
void ExpectSameFields(const InputEvent& a, const InputEvent& b)
{
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.mousePosition, b.mousePosition);
    EXPECT_EQ(a.mouseDelta, b.mouseDelta);
    EXPECT_EQ(a.button, b.button);
    EXPECT_EQ(a.modifiers, b.modifiers);
    EXPECT_EQ(a.pressure, b.pressure);
    EXPECT_EQ(a.clickCount, b.clickCount);
    EXPECT_EQ(a.character, b.character);
    EXPECT_EQ(a.keyCode, b.keyCode);
}

TEST(InputEvent, NewEvent_HasTypeElevenAndEverythingElseZero)
{
    const InputEvent event;
    EXPECT_EQ(event.type, 11);
    ExpectSameFields(event,
                     []
                     {
                         InputEvent zero;
                         zero.type = 11;
                         zero.mousePosition = Vector2f(0, 0);
                         zero.mouseDelta = Vector2f(0, 0);
                         return zero;
                     }());
    // Compared with literals, because the event built above got these values from the same
    // constructor as the one under test.
    EXPECT_EQ(event.button, 0);
    EXPECT_EQ(event.pressure, 0.0f);
    EXPECT_EQ(event.commandName, nullptr);
}

TEST(InputEvent, CopyOfANamedEvent_KeepsItsOwnNameAfterTheSourceIsGone)
{
    // Held on the heap so the source can be destroyed while the copy lives on; a shared name
    // buffer would then be gone when the text is read.
    auto source = std::make_unique<InputEvent>(FilledEvent("Copy"));
    InputEvent copy(*source);
    ASSERT_NE(copy.commandName, nullptr);
    EXPECT_NE(copy.commandName, source->commandName);
    ExpectSameFields(copy, *source);
    source.reset();
    EXPECT_STREQ(copy.commandName, "Copy");
}

TEST(InputEvent, CopyOfAnUnnamedEvent_StaysUnnamed)
{
    const InputEvent source = FilledEvent(nullptr);
    const InputEvent copy(source);
    EXPECT_EQ(copy.commandName, nullptr);
    ExpectSameFields(copy, source);
}

TEST(InputEvent, Assignment_ReplacesTheOldNameWithACopyOrNull)
{
    InputEvent target = FilledEvent("Old");
    const InputEvent unnamed;
    target = unnamed;
    EXPECT_EQ(target.commandName, nullptr);
    ExpectSameFields(target, unnamed);

    const InputEvent named = FilledEvent("SelectAll");
    target = named;
    ASSERT_NE(target.commandName, nullptr);
    EXPECT_NE(target.commandName, named.commandName);
    EXPECT_STREQ(target.commandName, "SelectAll");
    ExpectSameFields(target, named);
}

TEST(InputEvent, SelfAssignment_KeepsTheName)
{
    InputEvent event = FilledEvent("Paste");
    // An assignment that freed the old name before copying would lose "Paste" here, since source
    // and target are one object.
    InputEvent& alias = event;
    event = alias;
    EXPECT_STREQ(event.commandName, "Paste");
}
} // namespace
