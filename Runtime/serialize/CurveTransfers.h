/*
 * Defines how animation curves, their keys and gradients are stored, with one Transfer body per
 * type that serves both reading and writing. A curve passes its key array to the transfer object,
 * and the key's traits in turn pass on time, value and slopes, relying on MathTransfers.h for
 * vector and quaternion values. The order of the Transfer calls is the stored order, so moving one
 * changes the format. Work needed only after loading sits behind IsReading(), which is decided at
 * compile time.
 */
#pragma once

#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/curves/Gradient.h"
#include "Runtime/foundation/curves/Keyframe.h"
#include "Runtime/serialize/MathTransfers.h"
#include "Runtime/serialize/SerializeTraits.h"

// The stored forms of curves (float, Vector3f and Quaternionf keys) and gradients.

// A key of any value type: time, value, in-slope and out-slope, unpadded
// (16, 40 or 52 bytes for float, Vector3f and Quaternionf keys).
template <class T> struct SerializeTraits<KeyframeTpl<T>>
{
    static const char* GetTypeString(const KeyframeTpl<T>*) { return "Keyframe"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    // Taking sizeof as the stored size holds only while the key has no padding and no extra
    // member. A float key is 4 floats, 16 bytes; a Vector3f key is 4 + 3 * 12 = 40.
    static constexpr unsigned kFixedSerializedSize = unsigned(sizeof(KeyframeTpl<T>));

    template <class TransferFunction> static void Transfer(KeyframeTpl<T>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.time, "time");
        transfer.Transfer(data.value, "value");
        transfer.Transfer(data.inSlope, "inSlope");
        transfer.Transfer(data.outSlope, "outSlope");
    }
};

// Version 2 of every curve: "m_Curve", then the wrap modes as the curve's
// internal codes.
template <class T> struct SerializeTraits<AnimationCurveTpl<T>>
{
    static constexpr int kVersion = 2;

    static const char* GetTypeString(const AnimationCurveTpl<T>*) { return "AnimationCurve"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;

    // Modes other than repeat and ping-pong are stored as clamp, so such a curve reads back as
    // kCurveWrapClamp.
    static int ModeToCode(int mode)
    {
        return mode == kCurveWrapRepeat     ? kCurveInternalRepeat
               : mode == kCurveWrapPingPong ? kCurveInternalPingPong
                                            : kCurveInternalClamp;
    }
    // Any unknown stored code clamps.
    static int CodeToMode(int code)
    {
        return code == kCurveInternalRepeat     ? kCurveWrapRepeat
               : code == kCurveInternalPingPong ? kCurveWrapPingPong
                                                : kCurveWrapClamp;
    }

    template <class TransferFunction> static void Transfer(AnimationCurveTpl<T>& data, TransferFunction& transfer)
    {
        transfer.SetVersion(kVersion);
        // The stored value is a code, not the curve's own mode, so locals stand in for the
        // members. They are filled before the transfer for the sake of writing, and converted back
        // below only when reading.
        SInt32 preInfinity = ModeToCode(data.GetPreInfinity());
        SInt32 postInfinity = ModeToCode(data.GetPostInfinity());
        transfer.Transfer(data.GetKeys(), "m_Curve", kHideInEditorMask);
        transfer.Transfer(preInfinity, "m_PreInfinity", kHideInEditorMask);
        transfer.Transfer(postInfinity, "m_PostInfinity", kHideInEditorMask);
        if constexpr (TransferFunction::IsReading())
        {
            data.SetPreInfinity(CodeToMode(preInfinity));
            data.SetPostInfinity(CodeToMode(postInfinity));
            // The keys were replaced in place through GetKeys(), so whatever the curve had cached
            // from the old keys must be dropped.
            data.InvalidateCache();
        }
    }
};

// "key0".."key7", "ctime0".."ctime7", "atime0".."atime7", the two counts and
// two bytes of alignment: the gradient's own 68-byte layout.
template <> struct SerializeTraits<Gradient>
{
    // Transfer reaches the members through raw byte offsets, so a changed layout has to stop the
    // build here rather than shift the stored data.
    static_assert(GradientLayout::Matches(), "the gradient's memory layout is its stored form");

    static const char* GetTypeString(const Gradient*) { return "Gradient"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr unsigned kFixedSerializedSize = GradientLayout::kSize;

    template <class TransferFunction> static void Transfer(Gradient& data, TransferFunction& transfer)
    {
        static const char* const kKeyNames[] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
        static const char* const kColorTimeNames[] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                      "ctime4", "ctime5", "ctime6", "ctime7"};
        static const char* const kAlphaTimeNames[] = {"atime0", "atime1", "atime2", "atime3",
                                                      "atime4", "atime5", "atime6", "atime7"};
        // The typed pointers alias the gradient itself, so a read fills it directly with no copy
        // back. Colours, colour times and alpha times go out as three separate runs of 8, not
        // interleaved per key.
        UInt8* base = reinterpret_cast<UInt8*>(&data);
        ColorRGBA32* keys = reinterpret_cast<ColorRGBA32*>(base + GradientLayout::kKeys);
        UInt16* colorTimes = reinterpret_cast<UInt16*>(base + GradientLayout::kColorTime);
        UInt16* alphaTimes = reinterpret_cast<UInt16*>(base + GradientLayout::kAlphaTime);
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
            transfer.Transfer(keys[i], kKeyNames[i]);
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
            transfer.Transfer(colorTimes[i], kColorTimeNames[i]);
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
            transfer.Transfer(alphaTimes[i], kAlphaTimeNames[i]);
        transfer.Transfer(base[GradientLayout::kNumColorKeys], "m_NumColorKeys");
        transfer.Transfer(base[GradientLayout::kNumAlphaKeys], "m_NumAlphaKeys");
        // The fields so far take 8 * 4 + 8 * 2 + 8 * 2 + 2 = 66 bytes; the alignment brings the
        // record to the declared 68.
        transfer.Align();
        // Stored counts are not trusted: at most 8 keys, at least 2.
        if constexpr (TransferFunction::IsReading())
            data.CompleteKeysAfterRead();
    }
};
