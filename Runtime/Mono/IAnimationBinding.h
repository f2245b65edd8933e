#pragma once

#include <cstdint>
#include <string>

class Object;

// What the animation module's binding cache asks of a custom binding: the
// record of one bound curve carries the object it drives. The animation
// module owns the cache; until it exists, bindings are registered through
// MonoBehaviourHooks::registerAnimationBinding.
struct BoundCurve
{
    Object* targetObject = nullptr;
    // What a custom binding bound the curve to (a blend-shape channel, say).
    int32_t customIndex = -1;
};

// The value type code of a curve that drives a boolean.
constexpr int kAnimationBoolValueType = 100001;

// Operations in the animation module's slot order.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float GetFloatValue(const BoundCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundCurve& bound, float value) const = 0;
    virtual void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(const BoundCurve& bound) const = 0;
    virtual bool GenerateBinding(const std::string& attributeName, bool isReferenceCurve) const = 0;
    virtual int BindValue(Object& target, const std::string& attributeName) const = 0;
    virtual std::string SerializedPropertyPathToCurveAttribute(Object&, const char* path) const { return path; }
    virtual std::string CurveAttributeToSerializedPath(const std::string& attribute) const { return attribute; }
};
