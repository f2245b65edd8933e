#pragma once

#include <cstdint>
#include <string>

class Object;

// How a compiled clip names one animated value: the CRC-32 of the target's
// transform path, which value of the target (its meaning depends on the
// class and the custom binding), the script asset of a script target, the
// target's class, the custom binding type that handles it (0 for none) and
// whether the curve's values are object references.
struct GenericBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    int32_t script = 0;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;
};

// What the animation module's binding cache asks of a custom binding: the
// record of one bound curve carries the object it drives and the word the
// custom binding filled when binding and reads back (a blend-shape index,
// a material slot, an encoded material property). The animation module owns
// the cache; until it exists, bindings are registered through
// RegisterAnimationBinding.
struct BoundCurve
{
    Object* targetObject = nullptr;
    uint32_t attribute = 0;
};

// The value type codes of curves that drive a boolean and a float.
constexpr int kAnimationBoolValueType = 100001;
constexpr int kAnimationFloatValueType = 100002;

// Operations in the animation module's slot order.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float GetFloatValue(const BoundCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundCurve& bound, float value) const = 0;
    virtual void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(const BoundCurve& bound) const = 0;
    // Recognises an attribute name of this binding's form and fills only
    // the binding's attribute; false when the name is not of that form.
    virtual bool GenerateBinding(const std::string& attributeName, bool isReferenceCurve,
                                 GenericBinding& outBinding) const = 0;
    // Resolves the binding on the target, filling the bound curve's
    // attribute; the value type code (100002, 100001, or the class ID of
    // the referenced class), or -1 when the value does not exist.
    virtual int BindValue(Object& target, const GenericBinding& binding, BoundCurve& outBound) const = 0;
    virtual std::string SerializedPropertyPathToCurveAttribute(Object&, const char*) const { return std::string(); }
    virtual std::string BoundCurveToSerializedPropertyPath(const BoundCurve&) const { return std::string(); }
};

// Where the classes' custom bindings are registered: the animation module's
// binding cache installs its registrar; until then a registration goes nowhere.
using AnimationBindingRegistrar = void (*)(int classID, int customBindingType, IAnimationBinding* binding);
// Returns the previous registrar; null removes it.
AnimationBindingRegistrar SetAnimationBindingRegistrar(AnimationBindingRegistrar registrar);
// Registers the binding that handles a class's custom binding type; null withdraws it.
void RegisterAnimationBinding(int classID, int customBindingType, IAnimationBinding* binding);
