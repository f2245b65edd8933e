#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"

bool BuiltinShaderParamIndices::CheckMatrixParam(const char* name, int index, int rowCount, int colCount, int cbID)
{
    int slot = -1;
    if (!IsBuiltinInstanceMatrixParam(name, &slot))
        return false;
    MatrixParam& param = matrices[slot];
    param.index = index;
    param.rowCount = static_cast<int16_t>(rowCount);
    param.colCount = static_cast<int16_t>(colCount);
    param.cbID = cbID;
    return true;
}

bool BuiltinShaderParamIndices::CheckVectorParam(const char* name, int index, int dimension, int cbID)
{
    if (!IsBuiltinInstanceVectorParam(name, nullptr))
        return false;
    vector.index = index;
    vector.dimension = static_cast<int16_t>(dimension);
    vector.cbID = cbID;
    return true;
}
