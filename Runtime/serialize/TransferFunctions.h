#pragma once

// Everything a class's transfer body and its four virtual entries need.
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/BitField.h"
#include "Runtime/serialize/CurveTransfers.h"
#include "Runtime/serialize/MathTransfers.h"
#include "Runtime/serialize/ReferenceRemapTransfer.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
