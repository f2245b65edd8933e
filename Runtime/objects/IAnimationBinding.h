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

class IAnimationBinding;

// What a binding resolves to. A direct target (a float or bool field of a
// component) has the value's address in targetPtr; a custom target has the
// word its custom binding filled when binding and reads back in attribute (a
// blend-shape index, a material slot, an encoded material property). bindType
// 0 is unbound and every reader and writer skips it; 5 a float field, 6 a bool
// field (one byte), 7 a game object's active flag, 20 to 24 the custom type.
// targetObject owns the value: the component, or the game object for type 7.
// Callers create targets zeroed.
struct CurveTarget
{
    void* targetPtr = nullptr;
    int32_t bindType = 0;
    IAnimationBinding* customBinding = nullptr;
    Object* targetObject = nullptr;
    uint32_t attribute = 0;
};

// The value type codes of curves that drive a boolean and a float.
constexpr int kAnimationBoolValueType = 100001;
constexpr int kAnimationFloatValueType = 100002;

// How other modules make values animatable that are not plain fields: eight
// operations in the animation module's slot order. Implementations are
// stateless singletons owned by the module that registers them, never
// destroyed through this interface.
class IAnimationBinding
{
public:
    virtual float GetFloatValue(const CurveTarget& bound) const = 0;
    virtual void SetFloatValue(const CurveTarget& bound, float value) const = 0;
    virtual void SetPPtrValue(const CurveTarget& bound, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(const CurveTarget& bound) const = 0;
    // Recognises an attribute name of this binding's form and fills only
    // the binding's attribute; false when the name is not of that form.
    virtual bool GenerateBinding(const std::string& attributeName, bool isReferenceCurve,
                                 GenericBinding& outBinding) const = 0;
    // Resolves the binding on the target, filling the bound curve's
    // attribute; the value type code (100002, 100001, or the class ID of
    // the referenced class), or -1 when the value does not exist.
    virtual int BindValue(Object& target, const GenericBinding& binding, CurveTarget& outBound) const = 0;
    virtual std::string SerializedPropertyPathToCurveAttribute(Object&, const char*) const { return std::string(); }
    virtual std::string BoundCurveToSerializedPropertyPath(const CurveTarget&) const { return std::string(); }

protected:
    ~IAnimationBinding() = default;
};

// Where the classes' custom bindings are registered: the animation module's
// binding cache installs its registrar; until then a registration goes nowhere.
using AnimationBindingRegistrar = void (*)(int classID, int customBindingType, IAnimationBinding* binding);
// Returns the previous registrar; null removes it.
AnimationBindingRegistrar SetAnimationBindingRegistrar(AnimationBindingRegistrar registrar);
// Registers the binding that handles a class's custom binding type; null withdraws it.
void RegisterAnimationBinding(int classID, int customBindingType, IAnimationBinding* binding);
