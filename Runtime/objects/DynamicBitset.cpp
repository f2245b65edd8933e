#include "Runtime/objects/DynamicBitset.h"

#include <algorithm>

namespace
{
constexpr size_t kBitsPerWord = 32;

size_t WordsFor(size_t bits)
{
    return (bits + kBitsPerWord - 1) / kBitsPerWord;
}
} // namespace

DynamicBitset::~DynamicBitset()
{
    delete[] words;
}

void DynamicBitset::Resize(size_t newBitCount, int fillValue)
{
    if (newBitCount == 0)
    {
        delete[] words;
        words = nullptr;
        bitCount = 0;
        wordCount = 0;
        return;
    }

    const size_t newWordCount = WordsFor(newBitCount);
    const uint32_t fillWord = fillValue == 1 ? ~0u : 0u;
    if (newWordCount != wordCount)
    {
        uint32_t* newWords = new uint32_t[newWordCount];
        const size_t kept = std::min(wordCount, newWordCount);
        std::copy(words, words + kept, newWords);
        std::fill(newWords + kept, newWords + newWordCount, fillWord);
        delete[] words;
        words = newWords;
    }

    // New bits inside the old last word take the fill value too.
    if (newBitCount > bitCount && bitCount % kBitsPerWord != 0)
    {
        const uint32_t newBitsMask = ~0u << (bitCount % kBitsPerWord);
        uint32_t& word = words[bitCount / kBitsPerWord];
        word = (word & ~newBitsMask) | (fillWord & newBitsMask);
    }

    wordCount = newWordCount;
    bitCount = newBitCount;
    if (bitCount % kBitsPerWord != 0)
        words[wordCount - 1] &= ~(~0u << (bitCount % kBitsPerWord));
}
