/*
 * Collects property values as rows of name, shape and offset beside one flat array of floats, and
 * reads or changes them by name. The adders end in AddProperty, which appends without looking for
 * the name, so a name added twice has two rows and the lookups find the first. SetComponent and
 * SetColorComponent are the calls that change a stored value in place. When the active colour
 * space is linear, colours are converted as they go in and converted back by GetColor.
 */
#include "Runtime/graphics/materials/MaterialPropertyBlock.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/materials/ColorSpaceConversion.h"

#include <cstring>

namespace
{
bool IsLinear()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}
} // namespace

void MaterialPropertyBlock::AddProperty(int name, const float* values, int rows, int cols, int count)
{
    const size_t offset = m_Values.size();
    const size_t words = size_t(rows) * size_t(cols) * size_t(count);
    Property property;
    property.nameIndex = name;
    property.rows = std::uint8_t(rows);
    property.cols = std::uint8_t(cols);
    property.texDim = 0;
    property.arraySize = count;
    property.offset = std::int32_t(offset);
    // Room in both arrays is reserved before either grows, so a failed reservation drops the whole
    // property and never leaves a row without its values. Rows double: 4 full rows make room for
    // 8.
    if (m_Properties.size() == m_Properties.capacity() &&
        !m_Properties.reserve(m_Properties.empty() ? 1 : m_Properties.size() * 2))
        return;
    if (offset + words > m_Values.capacity() && !m_Values.reserve(offset + words))
        return;
    m_Properties.push_back(property);
    // The new words need no zeroing, as the copy below fills them all. A matrix added after a lone
    // vector starts at offset 4 and takes words 4 to 19.
    m_Values.resize_uninitialized(offset + words);
    if (words != 0)
        std::memcpy(m_Values.data() + offset, values, words * sizeof(float));
}

void MaterialPropertyBlock::AddFloat(int name, float value)
{
    AddProperty(name, &value, 1, 1, 1);
}

void MaterialPropertyBlock::AddVector(int name, const float values[4])
{
    AddProperty(name, values, 1, 4, 1);
}

void MaterialPropertyBlock::AddColor(int name, const ColorRGBAf& color)
{
    float values[4] = {color.r, color.g, color.b, color.a};
    if (IsLinear())
    {
        // Alpha is not a colour channel and stays as given.
        for (int i = 0; i < 3; ++i)
            values[i] = GammaToLinearSpace(values[i]);
    }
    AddVector(name, values);
}

void MaterialPropertyBlock::AddMatrix(int name, const float values[16])
{
    AddProperty(name, values, 4, 4, 1);
}

void MaterialPropertyBlock::AddTexture(int name, int dimension, int textureID)
{
    // The one word holds the device ID's bits, not a number.
    float word;
    static_assert(sizeof(word) == sizeof(textureID));
    std::memcpy(&word, &textureID, sizeof(word));
    const size_t before = m_Properties.size();
    AddProperty(name, &word, 1, 1, 1);
    // AddProperty may have dropped the row; only when the count grew is index "before" the new
    // row.
    if (m_Properties.size() > before)
        m_Properties[before].texDim = std::uint8_t(dimension);
}

void MaterialPropertyBlock::SetComponent(int name, float value, int cols, int index)
{
    // The upper limit of 4 also keeps the index inside the local array used for a new row.
    if (cols < 1 || cols > 4 || index < 0 || index >= cols)
        return;
    for (const Property& property : m_Properties)
    {
        if (property.nameIndex != name)
            continue;
        if (property.rows == 1 && property.cols == cols && property.arraySize == 1)
            m_Values[size_t(property.offset) + size_t(index)] = value;
        else
            ErrorString("The material property is different from already stored property.");
        // The search ends at the first row of the name even when its shape differs, so no second
        // row is added behind it.
        return;
    }
    // For a new name with 4 columns, index 2 and value 0.5, the row becomes 0, 0, 0.5, 0.
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    values[index] = value;
    AddProperty(name, values, 1, cols, 1);
}

void MaterialPropertyBlock::SetColorComponent(int name, float value, int cols, int index)
{
    SetComponent(name, IsLinear() ? GammaToLinearSpace(value) : value, cols, index);
}

// The pointer leads into the shared value array, so it holds only until a later add makes that
// array move.
const float* MaterialPropertyBlock::Find(int name, int rows, int cols) const
{
    for (const Property& property : m_Properties)
    {
        if (property.nameIndex == name && property.rows == rows && property.cols == cols)
            return m_Values.data() + property.offset;
    }
    return nullptr;
}

bool MaterialPropertyBlock::GetColor(int name, ColorRGBAf& out) const
{
    const float* values = Find(name, 1, 4);
    if (values == nullptr)
        return false;
    out = ColorRGBAf{values[0], values[1], values[2], values[3]};
    if (IsLinear())
    {
        out.r = LinearToGammaSpace(out.r);
        out.g = LinearToGammaSpace(out.g);
        out.b = LinearToGammaSpace(out.b);
    }
    return true;
}
