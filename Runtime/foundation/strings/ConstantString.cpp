#include "Runtime/foundation/strings/ConstantString.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/CommonStringTable.h"

#include <atomic>
#include <cstring>
#include <new>

namespace
{
// The owned copy's header: one 32-bit word right before the text.
using Header = std::atomic<uint32_t>;
static_assert(sizeof(Header) == sizeof(uint32_t) && Header::is_always_lock_free,
              "the header must be a plain 32-bit word changed atomically");

constexpr uint32_t kCountMask = 0xFFFF;
constexpr int kLabelShift = 16;
constexpr int kCopyAlignment = 16;
constexpr int kCopyAllocationLine = 79;

Header* HeaderOf(uintptr_t word)
{
    return reinterpret_cast<Header*>(word - 1 - sizeof(Header));
}

// One more reference to a copy, starting from a value read of its header.
void RetainFrom(Header& header, uint32_t value)
{
    // A saturated count stays as it is; the count never carries into the label.
    while ((value & kCountMask) != ConstantString::kMaxReferenceCount &&
           !header.compare_exchange_weak(value, value + 1))
    {
    }
}

uintptr_t WordForTableText(const char* text)
{
    return reinterpret_cast<uintptr_t>(text);
}

// A new word for text: the table's copy, or a fresh owned copy with count 1.
uintptr_t MakeWord(const char* text, MemoryLabel label)
{
    if (const char* shared = FindCommonString(text))
        return WordForTableText(shared);

    const size_t length = std::strlen(text);
    void* block = MemAllocEx(length + sizeof(Header) + 1, kCopyAlignment, label, 0, "", kCopyAllocationLine);
    // The manager has reported the failure; an empty name is better than none.
    if (block == nullptr)
        return WordForTableText(GetCommonEmptyString());

    new (block) Header(1u | uint32_t(label) << kLabelShift);
    char* copy = static_cast<char*>(block) + sizeof(Header);
    std::memcpy(copy, text, length + 1);
    // The block is 16-aligned and the header 4 bytes, so bit 0 of copy is clear.
    return reinterpret_cast<uintptr_t>(copy) + 1;
}
} // namespace

ConstantString::ConstantString() : m_Word(WordForTableText(GetCommonEmptyString())) {}

ConstantString::ConstantString(const char* text, MemoryLabel label) : m_Word(MakeWord(text, label)) {}

ConstantString::ConstantString(const ConstantString& other) : m_Word(other.m_Word)
{
    Retain();
}

ConstantString::~ConstantString()
{
    Release();
}

ConstantString& ConstantString::operator=(const ConstantString& other)
{
    assign(other);
    return *this;
}

void ConstantString::assign(const char* text, MemoryLabel label)
{
    // The new word is made before the old text is released: text may be the
    // old text itself.
    const uintptr_t word = MakeWord(text, label);
    Release();
    m_Word = word;
}

void ConstantString::assign(const ConstantString& other)
{
    // Retained before the release, so that sharing with oneself (or with a
    // string holding the same copy) never frees the copy in between.
    other.Retain();
    const uintptr_t word = other.m_Word;
    Release();
    m_Word = word;
}

bool ConstantString::ShareIfUnder(const ConstantString& other, MemoryLabel label)
{
    if ((other.m_Word & kOwnedBit) != 0)
    {
        Header* header = HeaderOf(other.m_Word);
        uint32_t value = header->load();
        // The label bits never change while the copy lives.
        if (static_cast<MemoryLabel>(value >> kLabelShift) != label)
            return false;
        RetainFrom(*header, value);
    }
    const uintptr_t word = other.m_Word;
    Release();
    m_Word = word;
    return true;
}

void ConstantString::clear()
{
    Release();
    m_Word = WordForTableText(GetCommonEmptyString());
}

void ConstantString::Retain() const
{
    if ((m_Word & kOwnedBit) == 0)
        return;
    Header* header = HeaderOf(m_Word);
    RetainFrom(*header, header->load());
}

void ConstantString::Release()
{
    if ((m_Word & kOwnedBit) != 0)
    {
        Header* header = HeaderOf(m_Word);
        uint32_t value = header->load();
        // A saturated copy has lost track of its references and is never freed.
        while ((value & kCountMask) != kMaxReferenceCount && !header->compare_exchange_weak(value, value - 1))
        {
        }
        if ((value & kCountMask) == 1)
            MemFree(header, static_cast<MemoryLabel>(value >> kLabelShift));
    }
    m_Word = 0;
}

int ConstantString::GetReferenceCount() const
{
    if ((m_Word & kOwnedBit) == 0)
        return 0;
    return static_cast<int>(HeaderOf(m_Word)->load() & kCountMask);
}

MemoryLabel ConstantString::GetMemoryLabel() const
{
    if ((m_Word & kOwnedBit) == 0)
        return kMemStaticString;
    return static_cast<MemoryLabel>(HeaderOf(m_Word)->load() >> kLabelShift);
}
