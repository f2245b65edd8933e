/*
 * Records which vertex channel feeds each shader input, keeping the source table and the two bit
 * masks together. Adding drops targets outside the table, then, if asked, pairs that the rules
 * refuse, and only then writes. Merging overlays one set on another without a check.
 */
#include "Runtime/ShaderLanguage/ParserChannelBindings.h"

#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/foundation/strings/FormatString.h"

namespace Prismal
{
namespace
{
// VertexChannel values.
constexpr int kTargetVertex = 1;
constexpr int kTargetColor = 2;
constexpr int kTargetNormal = 3;
constexpr int kFirstTexCoordTarget = 4;
constexpr int kLastTexCoordTarget = 12;
constexpr int kFirstAttributeTarget = 13;
constexpr int kMaskBits = 32;

bool IsValidTarget(int target)
{
    return target >= 0 && target < kParserChannelTargetCount;
}

// A source outside 0-31, such as -1 for an unknown name, has no bit and leaves the mask alone. The
// shift is unsigned so that source 31 is well defined too.
void MarkSource(ParserChannelBindings& bindings, int source)
{
    if (source >= 0 && source < kMaskBits)
        bindings.sourceMask |= static_cast<int>(1u << source);
}
}

bool CheckChannelBinding(int source, int target, ShaderErrors& errors)
{
    // The first two cases do not look at the source, so even -1 passes with target 0 or 13-28.
    const bool allowed =
        target == 0 || (target >= kFirstAttributeTarget && target < kParserChannelTargetCount) ||
        (source == kShaderChannelVertex && target == kTargetVertex) ||
        (source == kShaderChannelNormal && target == kTargetNormal) ||
        (source == kShaderChannelColor && target == kTargetColor) ||
        ((source == kShaderChannelTexCoord0 || source == kShaderChannelTexCoord1 || source == kShaderChannelTangent) &&
         target >= kFirstTexCoordTarget && target <= kLastTexCoordTarget);
    if (!allowed)
        AddShaderError(errors, FormatString("Invalid channel binding (%d to %d)", source, target), 0, false, false);
    return allowed;
}

void AddChannelBinding(ParserChannelBindings& bindings, int source, int target, bool check, ShaderErrors& errors)
{
    if (!IsValidTarget(target))
        return;
    if (check && !CheckChannelBinding(source, target, errors))
        return;
    if (target != 0)
    {
        // Binding source 2 to target 5 stores 2 in entry 5 and sets bit value 32 in targetMask; an
        // earlier source of that target is overwritten.
        bindings.sourceOfTarget[target] = source;
        bindings.targetMask |= static_cast<int>(1u << target);
    }
    MarkSource(bindings, source);
}

void MergeChannelBindings(ParserChannelBindings& dst, const ParserChannelBindings& src)
{
    for (int target = 0; target < kParserChannelTargetCount; ++target)
    {
        const int source = src.sourceOfTarget[target];
        if (source == -1)
            continue;
        if (target != 0)
        {
            dst.sourceOfTarget[target] = source;
            dst.targetMask |= static_cast<int>(1u << target);
        }
        MarkSource(dst, source);
    }
}
}
