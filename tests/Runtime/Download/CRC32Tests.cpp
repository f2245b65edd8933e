/*
 * Checks CRC32Begin, CRC32Update and CRC32End against known checksums, and that the running value
 * can be carried from one update to the next.
 */
#include "Runtime/Download/CRC32.h"

#include <gtest/gtest.h>

#include <string>

TEST(CRC32, StandardCheckValues)
{
    struct Case
    {
        std::string text;
        uint32_t crc;
    };
    const Case cases[] = {
        {"", 0x00000000u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CRC32End(CRC32Update(CRC32Begin(), c.text.data(), c.text.size())), c.crc);
    }
}

TEST(CRC32, PiecesGiveTheValueOfTheWhole)
{
    const std::string text = "123456789";
    // The cut runs from 0 to 9, both included, so the first and the last round also feed an empty
    // piece, which must leave the running value as it was.
    for (size_t cut = 0; cut <= text.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        uint32_t crc = CRC32Update(CRC32Begin(), text.data(), cut);
        crc = CRC32Update(crc, text.data() + cut, text.size() - cut);
        EXPECT_EQ(CRC32End(crc), 0xCBF43926u);
    }
}
