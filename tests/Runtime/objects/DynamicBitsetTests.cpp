/*
 * Checks that resizing a bitset of 32-bit words keeps the old bits, applies the fill only to new
 * ones and frees the storage at size zero.
 */
#include "Runtime/objects/DynamicBitset.h"

#include <gtest/gtest.h>

TEST(DynamicBitsetTests, Resize_Larger_KeepsOldBitsAndFillsNewOnes)
{
    for (const int fill : {0, 1})
    {
        SCOPED_TRACE(fill);
        DynamicBitset bits;
        bits.Resize(40, 0);
        BitsetReference{&bits, 3}.Assign(1);
        BitsetReference{&bits, 39}.Assign(1);
        bits.Resize(100, fill);
        EXPECT_EQ(bits.size(), 100u);
        EXPECT_EQ(bits.wordCount, 4u);
        EXPECT_TRUE(bits.Test(3));
        EXPECT_TRUE(bits.Test(39));
        EXPECT_FALSE(bits.Test(4));
        for (size_t i = 40; i < 100; ++i)
            EXPECT_EQ(bits.Test(i), fill == 1) << i;
        // The unused bits of the last word stay clear.
        EXPECT_EQ(bits.words[3] >> 4, 0u);
    }
}

TEST(DynamicBitsetTests, Resize_Smaller_KeepsFirstBitsAndClearsTheTail)
{
    DynamicBitset bits;
    bits.Resize(64, 1);
    bits.Resize(33, 0);
    EXPECT_EQ(bits.wordCount, 2u);
    EXPECT_TRUE(bits.Test(32));
    // Word 1 was all ones; at 33 bits only bit 32 remains, which leaves the value 1.
    EXPECT_EQ(bits.words[1], 1u);
}

TEST(DynamicBitsetTests, Resize_ToZero_FreesTheWords)
{
    DynamicBitset bits;
    bits.Resize(10, 1);
    bits.Resize(0, 0);
    EXPECT_EQ(bits.words, nullptr);
    EXPECT_EQ(bits.size(), 0u);
    EXPECT_EQ(bits.wordCount, 0u);
}

TEST(DynamicBitsetTests, Assign_SetsOnlyForOne)
{
    DynamicBitset bits;
    bits.Resize(8, 0);
    BitsetReference bit{&bits, 5};
    bit.Assign(1);
    EXPECT_TRUE(bits.Test(5));
    // Only a value of exactly 1 sets the bit, so 2 clears it although it is not zero.
    bit.Assign(2);
    EXPECT_FALSE(bits.Test(5));
    bit.Assign(1);
    bit.Assign(0);
    EXPECT_FALSE(bits.Test(5));
}
