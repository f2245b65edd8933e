#include "Runtime/foundation/strings/HexString.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

TEST(BytesToHexStringTest, WritesLowercaseHighNibbleFirst)
{
    const uint8_t bytes[] = {0x0F, 0xA0};
    EXPECT_EQ(BytesToHexString(bytes, 2), "0fa0");
    EXPECT_EQ(BytesToHexString(bytes, 0), "");
}

TEST(HexStringTest, EveryByteSurvivesTheRoundTrip)
{
    std::array<uint8_t, 256> bytes;
    for (int i = 0; i < 256; ++i)
        bytes[size_t(i)] = uint8_t(i);
    const std::string text = BytesToHexString(bytes.data(), 256);
    ASSERT_EQ(text.size(), 512u);
    EXPECT_EQ(text.substr(0, 6), "000102");
    EXPECT_EQ(text.substr(506), "fdfeff");

    std::array<uint8_t, 256> decoded{};
    ASSERT_TRUE(HexStringToBytes(text.c_str(), 256, decoded.data()));
    EXPECT_EQ(decoded, bytes);
}

TEST(HexStringToBytesTest, ReadsOnlyCountBytes)
{
    uint8_t out[3] = {0x11, 0x22, 0x33};
    ASSERT_TRUE(HexStringToBytes("a0b1zz", 2, out));
    EXPECT_EQ(out[0], 0xA0);
    EXPECT_EQ(out[1], 0xB1);
    EXPECT_EQ(out[2], 0x33);
}

TEST(HexStringToBytesTest, RejectsOtherCharactersWithoutWriting)
{
    // Uppercase digits, letters past 'f', and a text that ends early.
    const char* const texts[] = {"0A", "0g", "0fa", "0f a0", "-1", "0f\xC3"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        uint8_t out[4] = {0x11, 0x22, 0x33, 0x44};
        EXPECT_FALSE(HexStringToBytes(text, 2, out));
        EXPECT_EQ(out[0], 0x11);
        EXPECT_EQ(out[1], 0x22);
        EXPECT_EQ(out[2], 0x33);
    }
}
