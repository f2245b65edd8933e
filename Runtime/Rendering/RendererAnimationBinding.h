#pragma once

#include "Runtime/objects/IAnimationBinding.h"

// Lets object-reference curves named "m_Materials.Array.data[<slot>]" swap
// the material in a renderer's slot; the attribute is the slot. Stateless.
class RendererAnimationBinding final : public IAnimationBinding
{
public:
    static constexpr int kCustomBindingType = 21;
    // The value type of material reference curves: the class ID of Material.
    static constexpr int kMaterialValueType = 21;

    float GetFloatValue(const CurveTarget&) const override { return 0.0f; }
    void SetFloatValue(const CurveTarget&, float) const override {}
    // Slots at or past the renderer's material count are left alone and read as 0.
    void SetPPtrValue(const CurveTarget& bound, int32_t instanceID) const override;
    int32_t GetPPtrValue(const CurveTarget& bound) const override;
    bool GenerateBinding(const std::string& attributeName, bool isReferenceCurve,
                         GenericBinding& outBinding) const override;
    int BindValue(Object& target, const GenericBinding& binding, CurveTarget& outBound) const override;
};

// Lets float curves named "material.<property>" or "material.<property>.<c>"
// (c one of x y z w r g b a) drive a renderer's own value of a material
// property, leaving the shared materials alone. The attribute holds the
// property (the 28-bit name hash when generated, the property name ID once
// bound) in bits 0-27, the component in bits 28-29 and the kind (0 vector,
// 1 colour, 2 float) in bits 30-31. Stateless.
class RendererMaterialAnimationBinding final : public IAnimationBinding
{
public:
    static constexpr int kCustomBindingType = 22;
    enum Kind : uint32_t
    {
        kVector = 0,
        kColor = 1,
        kFloat = 2,
    };

    // The renderer's own value when it has one, else the first of its
    // materials that has the property, else 0.
    float GetFloatValue(const CurveTarget& bound) const override;
    // Into the renderer's own property block (made on first write); colour
    // values go to linear space when rendering is linear.
    void SetFloatValue(const CurveTarget& bound, float value) const override;
    void SetPPtrValue(const CurveTarget&, int32_t) const override {}
    int32_t GetPPtrValue(const CurveTarget&) const override { return 0; }
    bool GenerateBinding(const std::string& attributeName, bool isReferenceCurve,
                         GenericBinding& outBinding) const override;
    int BindValue(Object& target, const GenericBinding& binding, CurveTarget& outBound) const override;
};
