// Natives of NexilEngine.RectOffset: four integers left, right, top, bottom in
// an engine record that the managed offset owns (made by Init) or that
// belongs to the offset's owner.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/WrapperRecordField.h"

#include "Runtime/Mono/ManagedOwnedRecords.h"
#include "Runtime/Mono/ScriptFieldValues.h"

#include <mono/metadata/object.h>

namespace
{
// The message text of the null reference exception raised for an offset without a record.
constexpr const char* kMissingOffset = "GetRef";
// The wrapper's record pointer.
WrapperRecordField s_OffsetRecord;

// Four floats x, y, width, height: the managed Rect.
struct ScriptRect
{
    // The order is the layout shared with managed code, which passes the struct by pointer and
    // gets it back by value.
    float x, y, width, height;
};

// Raising only marks the exception as pending and control returns here, so callers must still test
// for null and return a neutral value.
RectOffset* OffsetOrRaise(MonoObject* self)
{
    auto* offset = static_cast<RectOffset*>(s_OffsetRecord.Get(self));
    if (offset == nullptr)
        SetPendingNullReferenceException("%s", kMissingOffset);
    return offset;
}

void RectOffset_Init(MonoObject* self)
{
    auto* offset = new RectOffset;
    // The wrapper holds the only pointer kept here, and Cleanup reads it back to free the record.
    // Adopting the record pairs with the release there, so the two calls have to stay matched.
    s_OffsetRecord.Set(self, offset);
    AdoptManagedOwnedRecord(offset);
}

void RectOffset_Cleanup(MonoObject* self)
{
    // Reads the field directly, not through OffsetOrRaise, so cleaning up a wrapper that has no
    // record is a silent no-op and a second Cleanup does nothing.
    auto* offset = static_cast<RectOffset*>(s_OffsetRecord.Get(self));
    if (offset == nullptr)
        return;
    // With the field cleared, a later access finds null and raises instead of reading freed
    // memory. The release comes before the delete, while the pointer still names a live record.
    s_OffsetRecord.Set(self, nullptr);
    ReleaseManagedOwnedRecord(offset);
    delete offset;
}

// One body serves the four sides; the member pointer picks the field at compile time. A missing
// record gives 0 along with the pending exception.
template <int32_t RectOffset::*Member> int GetMember(MonoObject* self)
{
    RectOffset* offset = OffsetOrRaise(self);
    return offset != nullptr ? offset->*Member : 0;
}

template <int32_t RectOffset::*Member> void SetMember(MonoObject* self, int value)
{
    // Without a record the value is dropped after the exception is set.
    if (RectOffset* offset = OffsetOrRaise(self))
        offset->*Member = value;
}

int RectOffset_get_horizontal(MonoObject* self)
{
    RectOffset* offset = OffsetOrRaise(self);
    return offset != nullptr ? offset->left + offset->right : 0;
}

int RectOffset_get_vertical(MonoObject* self)
{
    RectOffset* offset = OffsetOrRaise(self);
    return offset != nullptr ? offset->top + offset->bottom : 0;
}

ScriptRect RectOffset_INTERNAL_CALL_Add(MonoObject* self, const ScriptRect* rect)
{
    RectOffset* offset = OffsetOrRaise(self);
    if (offset == nullptr)
        return {};
    // Grows the rectangle outwards. With left 1, right 2, top 3 and bottom 4, (10, 20, 100, 50)
    // becomes (9, 17, 103, 57).
    return {rect->x - float(offset->left), rect->y - float(offset->top),
            rect->width + float(offset->left + offset->right), rect->height + float(offset->top + offset->bottom)};
}

ScriptRect RectOffset_INTERNAL_CALL_Remove(MonoObject* self, const ScriptRect* rect)
{
    RectOffset* offset = OffsetOrRaise(self);
    if (offset == nullptr)
        return {};
    // The mirror of Add: the same offset turns (10, 20, 100, 50) into (11, 23, 97, 43). Sizes
    // aren't clamped, so a width of 2 less 1 and 2 ends at -1.
    return {rect->x + float(offset->left), rect->y + float(offset->top),
            rect->width - float(offset->left + offset->right), rect->height - float(offset->top + offset->bottom)};
}

// The side accessors are template instances without a function of the managed name, so they use
// the form that takes the function pointer explicitly.
NEXIL_REGISTER_INTERNAL_CALL(RectOffset, Init)
NEXIL_REGISTER_INTERNAL_CALL(RectOffset, Cleanup)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(RectOffset, get_left, &GetMember<&RectOffset::left>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(RectOffset, set_left, &SetMember<&RectOffset::left>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(RectOffset, get_right, &GetMember<&RectOffset::right>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(RectOffset, set_right, &SetMember<&RectOffset::right>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(RectOffset, get_top, &GetMember<&RectOffset::top>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(RectOffset, set_top, &SetMember<&RectOffset::top>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(RectOffset, get_bottom, &GetMember<&RectOffset::bottom>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(RectOffset, set_bottom, &SetMember<&RectOffset::bottom>)
NEXIL_REGISTER_INTERNAL_CALL(RectOffset, get_horizontal)
NEXIL_REGISTER_INTERNAL_CALL(RectOffset, get_vertical)
NEXIL_REGISTER_INTERNAL_CALL(RectOffset, INTERNAL_CALL_Add)
NEXIL_REGISTER_INTERNAL_CALL(RectOffset, INTERNAL_CALL_Remove)
} // namespace

void RegisterRectOffsetBindings()
{
    // The macros above only define these functions; a native whose call is left out here stays
    // unbound.
    Register_RectOffset_Init();
    Register_RectOffset_Cleanup();
    Register_RectOffset_get_left();
    Register_RectOffset_set_left();
    Register_RectOffset_get_right();
    Register_RectOffset_set_right();
    Register_RectOffset_get_top();
    Register_RectOffset_set_top();
    Register_RectOffset_get_bottom();
    Register_RectOffset_set_bottom();
    Register_RectOffset_get_horizontal();
    Register_RectOffset_get_vertical();
    Register_RectOffset_INTERNAL_CALL_Add();
    Register_RectOffset_INTERNAL_CALL_Remove();
}
