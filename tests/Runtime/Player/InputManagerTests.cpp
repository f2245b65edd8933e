#include "Runtime/Player/InputManager.h"

#include "Runtime/Player/TimeManager.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
constexpr float kDt = 0.1f;

class InputManagerTest : public PlayerFixture
{
protected:
    // The axis of that name and type among the defaults.
    InputAxis& Axis(const char* name, int type)
    {
        for (InputAxis& axis : input->GetAxes())
        {
            if (axis.m_Name == name && axis.type == type)
                return axis;
        }
        ADD_FAILURE() << "no axis " << name;
        return input->GetAxes().front();
    }

    static void Hold(InputAxis& axis, const InputManager& state, int frames)
    {
        for (int i = 0; i < frames; ++i)
            axis.Update(state, kDt);
    }
};

void AppendWord(dynamic_array<UInt8>& bytes, UInt32 word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(UInt8(word >> shift));
}

void AppendString(dynamic_array<UInt8>& bytes, const std::string& text)
{
    AppendWord(bytes, UInt32(text.size()));
    for (const char c : text)
        bytes.push_back(UInt8(c));
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
}

void AppendFloat(dynamic_array<UInt8>& bytes, float value)
{
    UInt32 word = 0;
    std::memcpy(&word, &value, sizeof(word));
    AppendWord(bytes, word);
}

// One stored axis in the stored field order.
void AppendStoredAxis(dynamic_array<UInt8>& bytes, const std::string& name, const std::string& negative,
                      const std::string& positive, int type)
{
    AppendString(bytes, name);
    AppendString(bytes, "");
    AppendString(bytes, "");
    AppendString(bytes, negative);
    AppendString(bytes, positive);
    AppendString(bytes, "");
    AppendString(bytes, "");
    AppendFloat(bytes, 3.0f);
    AppendFloat(bytes, 0.25f);
    AppendFloat(bytes, 2.0f);
    bytes.push_back(1);
    bytes.push_back(0);
    bytes.push_back(0);
    bytes.push_back(0);
    AppendWord(bytes, UInt32(type));
    AppendWord(bytes, 4);
    AppendWord(bytes, 2);
}
} // namespace

TEST(InputKeyNamesTest, NamesAndCodes_MapBothWays)
{
    struct Case
    {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"backspace", 8},
        {"return", 13},
        {"space", 32},
        {"\"", 34},
        {"&", 38},
        {"0", 48},
        {"9", 57},
        {"@", 64},
        {"\\", 92},
        {"`", 96},
        {"a", 97},
        {"z", 122},
        {"delete", 127},
        {"world 0", 160},
        {"world 95", 255},
        {"[0]", 256},
        {"[+]", 270},
        {"enter", 271},
        {"up", 273},
        {"left", 276},
        {"page down", 281},
        {"f1", 282},
        {"f15", 296},
        {"numlock", 300},
        {"left shift", 304},
        {"left cmd", 310},
        {"alt gr", 313},
        {"undo", 322},
        {"mouse 0", 323},
        {"mouse 6", 329},
        {"joystick button 0", 330},
        {"joystick button 19", 349},
        {"joystick 1 button 0", 350},
        {"joystick 2 button 5", 375},
        {"joystick 11 button 19", 569},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringToKey(c.name), c.code);
        EXPECT_EQ(KeyToString(c.code), c.name);
    }
}

TEST(InputKeyNamesTest, UnnamedCodesAndUnknownNames_GiveEmptyAndZero)
{
    for (int code : {0, 37, 65, 90, 128, 159, 297, 299, -1, 570})
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(KeyToString(code), "");
    }
    for (const char* name : {"", "Space", "A", "joystick 12 button 0", "f16", "mouse 7"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(StringToKey(name), 0);
    }
    EXPECT_EQ(ShellStringToKey(nullptr), 0);
    EXPECT_EQ(ShellStringToKey("escape"), 27);
}

TEST_F(InputManagerTest, DefaultAxes_FifteenInTheirOrderWithTheirSettings)
{
    const auto& axes = input->GetAxes();
    ASSERT_EQ(axes.size(), 15u);
    const char* names[] = {"Horizontal", "Vertical",          "Fire1",      "Fire2",    "Fire3", "Jump",  "Mouse X",
                           "Mouse Y",    "Mouse ScrollWheel", "Horizontal", "Vertical", "Fire1", "Fire2", "Fire3",
                           "Jump"};
    const int types[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 0, 0, 0, 0};
    for (size_t i = 0; i < axes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(axes[i].m_Name, names[i]);
        EXPECT_EQ(axes[i].type, types[i]);
        EXPECT_EQ(axes[i].joyNum, 0);
    }
    EXPECT_EQ(axes[0].positiveButton, StringToKey("right"));
    EXPECT_EQ(axes[0].altNegativeButton, StringToKey("a"));
    EXPECT_TRUE(axes[0].snap);
    EXPECT_EQ(axes[2].altPositiveButton, 323);
    EXPECT_EQ(axes[2].negativeButton, 0);
    EXPECT_EQ(axes[8].axis, 2);
    EXPECT_FLOAT_EQ(axes[10].dead, 0.19f);
    EXPECT_TRUE(axes[10].invert);
    EXPECT_EQ(axes[14].positiveButton, 333);
}

TEST_F(InputManagerTest, KeyAxis_RampsBySensitivity_SnapsOnReversal)
{
    InputAxis& horizontal = Axis("Horizontal", kKeyOrMouseButtonAxis);
    input->SetKeyState(StringToKey("right"), true);
    Hold(horizontal, *input, 1);
    EXPECT_NEAR(horizontal.value, 0.3f, 1e-6);
    EXPECT_EQ(horizontal.rawValue, 1.0f);
    Hold(horizontal, *input, 10);
    EXPECT_EQ(horizontal.value, 1.0f);

    input->NextFrame();
    input->SetKeyState(StringToKey("right"), false);
    input->SetKeyState(StringToKey("left"), true);
    Hold(horizontal, *input, 1);
    EXPECT_EQ(horizontal.value, 0.0f);
    EXPECT_EQ(horizontal.rawValue, -1.0f);
    Hold(horizontal, *input, 1);
    EXPECT_NEAR(horizontal.value, -0.3f, 1e-6);

    // Both directions held: the value stays, the raw value is 0.
    input->SetKeyState(StringToKey("d"), true);
    Hold(horizontal, *input, 1);
    EXPECT_NEAR(horizontal.value, -0.3f, 1e-6);
    EXPECT_EQ(horizontal.rawValue, 0.0f);
}

TEST_F(InputManagerTest, KeyAxis_WithoutSnap_ReversalAddsGravityToSensitivity)
{
    InputAxis axis("Test");
    axis.positiveButton = StringToKey("x");
    axis.negativeButton = StringToKey("y");
    axis.sensitivity = 1.0f;
    axis.gravity = 2.0f;
    axis.value = -0.5f;
    input->SetKeyState(axis.positiveButton, true);
    axis.Update(*input, kDt);
    // -0.5 + 0.1 is still below 0, so gravity pulls as well: -0.4 + 0.2.
    EXPECT_NEAR(axis.value, -0.2f, 1e-6);
}

TEST_F(InputManagerTest, KeyAxis_Gravity_PullsTowardZeroAndStops)
{
    InputAxis axis("Test");
    axis.positiveButton = StringToKey("x");
    axis.gravity = 3.0f;
    axis.value = 0.5f;
    axis.Update(*input, kDt);
    EXPECT_NEAR(axis.value, 0.2f, 1e-6);
    axis.Update(*input, kDt);
    EXPECT_EQ(axis.value, 0.0f);
    axis.value = -0.1f;
    axis.Update(*input, kDt);
    EXPECT_EQ(axis.value, 0.0f);
}

TEST_F(InputManagerTest, JoystickAxis_DeadZoneScalingClampAndInversion)
{
    struct Case
    {
        float input;
        float horizontal;
        float vertical;
    };
    const Case cases[] = {
        {0.1f, 0.0f, 0.0f},     {-0.18f, 0.0f, 0.0f}, {0.595f, 0.5f, -0.5f},
        {-0.595f, -0.5f, 0.5f}, {1.5f, 1.0f, -1.0f},  {-3.0f, -1.0f, 1.0f},
    };
    InputAxis& horizontal = Axis("Horizontal", kJoystickAxis);
    InputAxis& vertical = Axis("Vertical", kJoystickAxis);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        input->SetJoystickPosition(2, 0, c.input);
        input->SetJoystickPosition(2, 1, c.input);
        input->ProcessInput();
        EXPECT_NEAR(horizontal.value, c.horizontal, 1e-5);
        EXPECT_NEAR(vertical.value, c.vertical, 1e-5);
        EXPECT_EQ(horizontal.rawValue, c.input);
        EXPECT_EQ(vertical.rawValue, -c.input);
    }
}

TEST_F(InputManagerTest, ProcessInput_RowZeroTakesTheLargestMagnitudeOverJoysticks)
{
    input->SetJoystickPosition(1, 3, 0.4f);
    input->SetJoystickPosition(5, 3, -0.7f);
    input->SetJoystickPosition(11, 3, 0.7f);
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickPosition(0, 3), -0.7f);
    // Row 0 is rebuilt every frame.
    input->SetJoystickPosition(5, 3, 0.0f);
    input->SetJoystickPosition(11, 3, 0.0f);
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickPosition(0, 3), 0.4f);
    // Frames without a move keep the combination; a position written into
    // row 0 itself lasts one frame; a reset leaves nothing behind.
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickPosition(0, 3), 0.4f);
    input->SetJoystickPosition(0, 3, 0.9f);
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickPosition(0, 3), 0.4f);
    input->ResetInput();
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickPosition(0, 3), 0.0f);
    input->SetJoystickPosition(2, 3, -0.1f);
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickPosition(0, 3), -0.1f);
}

TEST_F(InputManagerTest, JoystickTable_OutOfRangeReadsZeroAndIgnoresStores)
{
    for (auto [joystick, axis] : {std::pair{-1, 0}, {12, 0}, {0, -1}, {0, 20}})
    {
        SCOPED_TRACE(joystick * 100 + axis);
        input->SetJoystickPosition(joystick, axis, 1.0f);
        EXPECT_EQ(input->GetJoystickPosition(joystick, axis), 0.0f);
    }
    input->SetJoystickPosition(11, 19, 0.25f);
    EXPECT_EQ(input->GetJoystickPosition(11, 19), 0.25f);
}

TEST_F(InputManagerTest, MouseAxes_ReadTheDeltaTimesSensitivity)
{
    input->SetMouseDelta(10.0f, -4.0f, 2.0f);
    input->ProcessInput();
    EXPECT_NEAR(input->GetAxis("Mouse X"), 1.0f, 1e-6);
    EXPECT_NEAR(input->GetAxis("Mouse Y"), -0.4f, 1e-6);
    EXPECT_NEAR(input->GetAxis("Mouse ScrollWheel"), 0.2f, 1e-6);
}

TEST_F(InputManagerTest, GetAxis_LargestMagnitudeOfTheNameWins)
{
    Axis("Horizontal", kKeyOrMouseButtonAxis).value = 0.3f;
    Axis("Horizontal", kJoystickAxis).value = -0.6f;
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), -0.6f);
    Axis("Horizontal", kJoystickAxis).value = 0.3f;
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.3f);
    EXPECT_EQ(input->GetAxis("horizontal"), 0.0f);
    EXPECT_EQ(input->GetAxis("Missing"), 0.0f);
}

TEST_F(InputManagerTest, ProcessInput_UsesTheFrameDeltaOfTheTimeManager)
{
    // The frame after a reset reads the nominal 0.02 s.
    time->Update();
    input->SetKeyState(StringToKey("space"), true);
    input->ProcessInput();
    EXPECT_NEAR(Axis("Jump", kKeyOrMouseButtonAxis).value, 1.0f, 1e-6);
    input->SetKeyState(StringToKey("right"), true);
    input->ProcessInput();
    EXPECT_NEAR(Axis("Horizontal", kKeyOrMouseButtonAxis).value, 0.06f, 1e-6);
}

TEST_F(InputManagerTest, KeyPressedAndReleasedInOneFrame_ReadsHeldPressedAndReleased)
{
    const int key = StringToKey("k");
    input->SetKeyState(key, true);
    input->SetKeyState(key, false);
    EXPECT_TRUE(input->GetKey(key));
    EXPECT_TRUE(input->GetKeyDown(key));
    EXPECT_TRUE(input->GetKeyUp(key));
    input->NextFrame();
    EXPECT_FALSE(input->GetKey(key));
    EXPECT_FALSE(input->GetKeyDown(key));
    EXPECT_FALSE(input->GetKeyUp(key));
}

TEST_F(InputManagerTest, SetKeyState_RepeatedDownIsNoNewPress_InvalidCodesIgnored)
{
    const int key = StringToKey("k");
    input->SetKeyState(key, true);
    input->NextFrame();
    input->SetKeyState(key, true);
    EXPECT_TRUE(input->GetKey(key));
    EXPECT_FALSE(input->GetKeyDown(key));
    input->SetKeyState(key, false);
    input->SetKeyState(key, false);
    EXPECT_TRUE(input->GetKeyUp(key));

    for (int code : {0, -5, 570, 100000})
    {
        SCOPED_TRACE(code);
        input->SetKeyState(code, true);
        EXPECT_FALSE(input->GetKey(code));
        EXPECT_FALSE(input->GetKeyDown(code));
    }
    ShellSetKeyState(kMouseButtonKey0 + 1, true);
    EXPECT_TRUE(input->GetMouseButton(1));
    EXPECT_TRUE(input->GetCurrentKeyState().Test(324));
}

TEST_F(InputManagerTest, NextFrameAndResetInput_ClearWhatTheyOwn)
{
    const int key = StringToKey("k");
    input->SetKeyState(key, true);
    input->SetMouseDelta(1.0f, 2.0f, 3.0f);
    input->SetMousePosition(5.0f, 6.0f);
    input->SetJoystickPosition(3, 3, 0.5f);
    Axis("Horizontal", kKeyOrMouseButtonAxis).value = 0.4f;

    input->NextFrame();
    EXPECT_TRUE(input->GetKey(key));
    EXPECT_EQ(input->GetMouseDelta()[0], 0.0f);
    EXPECT_EQ(input->GetMousePosition()[0], 5.0f);

    input->ResetInput();
    EXPECT_FALSE(input->GetKey(key));
    EXPECT_EQ(input->GetJoystickPosition(3, 3), 0.0f);
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input->GetMousePosition()[0], 5.0f);
}

TEST_F(InputManagerTest, Reset_RestoresTheDefaultAxes)
{
    input->GetAxes().clear();
    input->GetAxes().emplace_back("Custom");
    input->GetCompositionString() = "ime";
    input->Reset();
    EXPECT_EQ(input->GetAxes().size(), 15u);
    EXPECT_EQ(input->GetCompositionString(), "");
}

TEST_F(InputManagerTest, StoredAxes_ReadByKeyName_ReplaceTheList)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    AppendWord(bytes, 2);
    AppendStoredAxis(bytes, "Shoot", "", "joystick 2 button 5", kKeyOrMouseButtonAxis);
    AppendStoredAxis(bytes, "Odd", "no such key", "left", kJoystickAxis);
    ReadObjectFromArray(*input, bytes, 0);

    const auto& axes = input->GetAxes();
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].m_Name, "Shoot");
    EXPECT_EQ(axes[0].positiveButton, 375);
    EXPECT_EQ(axes[0].negativeButton, 0);
    EXPECT_EQ(axes[0].gravity, 3.0f);
    EXPECT_EQ(axes[0].dead, 0.25f);
    EXPECT_EQ(axes[0].sensitivity, 2.0f);
    EXPECT_TRUE(axes[0].snap);
    EXPECT_FALSE(axes[0].invert);
    EXPECT_EQ(axes[0].axis, 4);
    EXPECT_EQ(axes[0].joyNum, 2);
    EXPECT_EQ(axes[1].negativeButton, 0);
    EXPECT_EQ(axes[1].positiveButton, 276);
    EXPECT_EQ(axes[1].type, kJoystickAxis);

    // Written back by name; the unknown name comes back as the empty name of key 0.
    dynamic_array<UInt8> expected(kMemTempAlloc);
    AppendWord(expected, 2);
    AppendStoredAxis(expected, "Shoot", "", "joystick 2 button 5", kKeyOrMouseButtonAxis);
    AppendStoredAxis(expected, "Odd", "", "left", kJoystickAxis);
    dynamic_array<UInt8> written(kMemTempAlloc);
    WriteObjectToArray(*input, written, 0);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_EQ(std::memcmp(written.data(), expected.data(), expected.size()), 0);
}

TEST_F(InputManagerTest, TypeTree_AxisFieldsInStoredOrderWithVersionThree)
{
    TypeTree tree;
    GenerateTypeTree(*input, tree, 0);
    EXPECT_EQ(tree.type, "InputManager");
    ASSERT_EQ(tree.children.size(), 1u);
    const TypeTree& axes = tree.children.front();
    EXPECT_EQ(axes.name, "m_Axes");
    EXPECT_EQ(axes.type, "vector");
    EXPECT_EQ(axes.metaFlags & kInputAxesMetaFlags, kInputAxesMetaFlags);
    const TypeTree* axis = axes.FindChildByPath("Array.data");
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->type, "InputAxis");
    EXPECT_EQ(axis->version, 3);
    const char* names[] = {"m_Name",
                           "descriptiveName",
                           "descriptiveNegativeName",
                           "negativeButton",
                           "positiveButton",
                           "altNegativeButton",
                           "altPositiveButton",
                           "gravity",
                           "dead",
                           "sensitivity",
                           "snap",
                           "invert",
                           "type",
                           "axis",
                           "joyNum"};
    const char* types[] = {"string", "string", "string", "string", "string", "string", "string", "float",
                           "float",  "float",  "bool",   "bool",   "int",    "int",    "int"};
    const bool flagged[] = {false, false, false, true,  true, true,  true, false,
                            false, true,  false, false, true, false, false};
    ASSERT_EQ(axis->children.size(), 15u);
    int i = 0;
    for (const TypeTree& child : axis->children)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(child.name, names[i]);
        EXPECT_EQ(child.type, types[i]);
        if (flagged[i])
        {
            EXPECT_EQ(child.metaFlags & kInputAxisMetaFlags, kInputAxisMetaFlags);
        }
        ++i;
    }
}
