#include "Runtime/serialize/ReferenceRemapTransfer.h"

namespace
{
constexpr size_t kReservedMetaFlagDepth = 4;
} // namespace

ReferenceRemapTransfer::ReferenceRemapTransfer(int flags, bool writeBack) : TransferBase(flags), m_WriteBack(writeBack)
{
    m_MetaFlags.reserve(kReservedMetaFlagDepth);
    m_MetaFlags.push_back(0);
}

void ReferenceRemapTransfer::PushMetaFlag(int flag)
{
    m_MetaFlags.push_back(flag | m_MetaFlags.back());
}

void ReferenceRemapTransfer::PopMetaFlag()
{
    // The bottom entry stays, so an unbalanced pop cannot empty the stack.
    if (m_MetaFlags.size() > 1)
        m_MetaFlags.pop_back();
}
