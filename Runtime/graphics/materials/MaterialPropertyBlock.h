#pragma once

#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

// Property values a renderer puts over its materials for its own draws only.
// The device copies the two flat arrays as they are, so their layout is fixed.
// Rows are searched in order; the first match wins. Main thread only.
class MaterialPropertyBlock
{
public:
    // Both arrays allocate under the label (a renderer's own block: the
    // materials' label).
    explicit MaterialPropertyBlock(MemoryLabel label = kMemDynamicArray) : m_Properties(label), m_Values(label) {}

    struct Property
    {
        std::int32_t nameIndex;
        std::uint8_t rows;
        std::uint8_t cols;
        std::uint8_t texDim;
        std::int32_t arraySize;
        std::int32_t offset;
    };

    void AddProperty(int name, const float* values, int rows, int cols, int count);
    void AddFloat(int name, float value);
    void AddVector(int name, const float values[4]);
    void AddColor(int name, const ColorRGBAf& color);
    void AddMatrix(int name, const float values[16]);
    void AddTexture(int name, int dimension, int textureID);

    // Updates the first row of the name in place, or appends a zeroed row of
    // that shape holding the value. A row of another shape is left as it is.
    void SetComponent(int name, float value, int cols, int index);
    void SetFloat(int name, float value) { SetComponent(name, value, 1, 0); }
    void SetColorComponent(int name, float value, int cols, int index);

    const float* Find(int name, int rows, int cols) const;
    const float* GetFloat(int name) const { return Find(name, 1, 1); }
    const float* GetVector(int name) const { return Find(name, 1, 4); }
    bool GetColor(int name, ColorRGBAf& out) const;

    const dynamic_array<Property>& GetProperties() const { return m_Properties; }
    const dynamic_array<float>& GetValues() const { return m_Values; }
    // Removing rows belongs to the owner of the block.
    void Clear()
    {
        m_Properties.clear();
        m_Values.clear();
    }

private:
    dynamic_array<Property> m_Properties;
    dynamic_array<float> m_Values;
};
