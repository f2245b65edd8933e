// Natives of NexilEngine.TextGenerator: the managed generator owns one
// TextGeneratorData through its pointer field (made by Init, freed by
// Dispose); a populate lays its text out there, and the copies hand the
// records to the managed lists' arrays, which they never grow.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/ScriptingObjectConversion.h"
#include "bindings/ScriptingUTF16String.h"
#include "bindings/WrapperRecordField.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Mono/ManagedOwnedRecords.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Text/TextGeneratorData.h"

#include <mono/metadata/object.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Text of the exception raised when a generator has no record.
constexpr const char* kMissingRecord = "GetRef";
// One accessor serves all generators: it reads and writes the pointer field of whichever wrapper
// it is given, while the records themselves are separate.
WrapperRecordField s_GeneratorRecord;

// Entry check of the natives that need a record. The field is null after Dispose, so using a
// disposed generator raises an exception instead of reaching freed memory.
TextGeneratorData* RecordOrRaise(MonoObject* self)
{
    auto* data = self != nullptr ? static_cast<TextGeneratorData*>(s_GeneratorRecord.Get(self)) : nullptr;
    if (data == nullptr)
        SetPendingNullReferenceException("%s", kMissingRecord);
    return data;
}

void TextGenerator_Init(MonoObject* self)
{
    if (self == nullptr)
        return;
    auto* data = new TextGeneratorData;
    s_GeneratorRecord.Set(self, data);
    // Matched by ReleaseManagedOwnedRecord in Dispose; a record adopted here must be released
    // there before it is deleted.
    AdoptManagedOwnedRecord(data);
}

// Also on the finalizer thread: only the record is touched.
void TextGenerator_Dispose(MonoObject* self)
{
    if (self == nullptr)
        return;
    auto* data = static_cast<TextGeneratorData*>(s_GeneratorRecord.Get(self));
    // The field is cleared before the record is freed, so no later call can pick up the old
    // pointer. A second Dispose then reads null, on which delete does nothing.
    s_GeneratorRecord.Set(self, nullptr);
    ReleaseManagedOwnedRecord(data);
    delete data;
}

MonoBoolean TextGenerator_INTERNAL_CALL_Populate_Internal(MonoObject* self, MonoString* text, MonoObject* font,
                                                         const ColorRGBAf* color, int fontSize, int fontStyle,
                                                         MonoBoolean richText, int fitMode, int anchor,
                                                         Vector2f* extents, const Vector2f* pivot)
{
    TextGeneratorData* data = RecordOrRaise(self);
    if (data == nullptr)
        return 0;
    UTF16String units;
    // The characters are borrowed, not copied, so units is only good until this function returns.
    BorrowManagedString(units, text);
    // The font is converted without raising, so a missing one reaches the layout as null. The
    // colour is narrowed from floats to a ColorRGBA32 on the way.
    PopulateTextGenerator(*data, units.text, units.length, Bindings::ScriptingObjectToObject<Font>(font),
                          ColorRGBA32(*color), fontSize, fontStyle, richText != 0, fitMode, anchor, *extents, *pivot);
    // Success is read from the record's own flag, the same one that makes the counts below report
    // 0 when it is not set.
    return data->populated ? 1 : 0;
}

Rectf TextGenerator_get_rectExtents(MonoObject* self)
{
    const TextGeneratorData* data = RecordOrRaise(self);
    // The rectangle starts at the origin and takes its size from the stored extents: extents of
    // 200 by 50 give (0, 0, 200, 50). Unlike the counts, it does not depend on the populated flag.
    return data != nullptr ? Rectf(0, 0, data->extents.x, data->extents.y) : Rectf(0, 0, 0, 0);
}

int VertexCount(const TextGeneratorData& data)
{
    // Takes the smaller of the recorded count and the stored vertices, so a copy cannot read past
    // the vector: a count of 400 with 396 stored gives 396.
    return data.populated ? std::min(data.vertexCount, int(data.vertices.size())) : 0;
}

// Characters and lines have no separate count, so the vector's size is used, or 0 while the record
// is not populated.
template <class Record> int RecordCount(const TextGeneratorData& data, const std::vector<Record>& records)
{
    return data.populated ? int(records.size()) : 0;
}

int TextGenerator_get_vertexCount(MonoObject* self)
{
    const TextGeneratorData* data = RecordOrRaise(self);
    // Uses the same helper as GetVerts, so an array of this length has room for everything that
    // call copies.
    return data != nullptr ? VertexCount(*data) : 0;
}

int TextGenerator_get_characterCount(MonoObject* self)
{
    const TextGeneratorData* data = RecordOrRaise(self);
    return data != nullptr ? RecordCount(*data, data->characters) : 0;
}

int TextGenerator_get_lineCount(MonoObject* self)
{
    const TextGeneratorData* data = RecordOrRaise(self);
    return data != nullptr ? RecordCount(*data, data->lines) : 0;
}

// The records are plain data of the managed elements' layout, so they are
// copied as they are; at most the array's length of them.
template <class Record> int CopyRecords(MonoArray* array, const Record* records, int count)
{
    // With 25 records and an array of 10, the first 10 are copied and 10 is returned; with an
    // array of 40, 25 are copied and the other 15 elements stay as they were.
    const int copied = std::min(GetScriptingArrayLength(array), count);
    // sizeof(Record) is both the element stride and the unit of the byte count, so it must equal
    // the managed element's size. The guard avoids asking for element 0 of an empty array.
    if (copied > 0)
        std::memcpy(GetScriptingArrayElementPtr(array, 0, int(sizeof(Record))), records, sizeof(Record) * size_t(copied));
    return copied;
}

int TextGenerator_GetVerts(MonoObject* self, MonoArray* vertices)
{
    const TextGeneratorData* data = RecordOrRaise(self);
    return data != nullptr ? CopyRecords(vertices, data->vertices.data(), VertexCount(*data)) : 0;
}

int TextGenerator_GetCharacters(MonoObject* self, MonoArray* characters)
{
    const TextGeneratorData* data = RecordOrRaise(self);
    // Count and pointer come from the same vector, which keeps the copy within it.
    return data != nullptr ? CopyRecords(characters, data->characters.data(), RecordCount(*data, data->characters))
                           : 0;
}

int TextGenerator_GetLines(MonoObject* self, MonoArray* lines)
{
    const TextGeneratorData* data = RecordOrRaise(self);
    return data != nullptr ? CopyRecords(lines, data->lines.data(), RecordCount(*data, data->lines)) : 0;
}

NEXIL_REGISTER_INTERNAL_CALL(TextGenerator, Init)
NEXIL_REGISTER_INTERNAL_CALL(TextGenerator, Dispose)
NEXIL_REGISTER_INTERNAL_CALL(TextGenerator, INTERNAL_CALL_Populate_Internal)
NEXIL_REGISTER_INTERNAL_CALL(TextGenerator, get_rectExtents)
NEXIL_REGISTER_INTERNAL_CALL(TextGenerator, get_vertexCount)
NEXIL_REGISTER_INTERNAL_CALL(TextGenerator, GetVerts)
NEXIL_REGISTER_INTERNAL_CALL(TextGenerator, get_characterCount)
NEXIL_REGISTER_INTERNAL_CALL(TextGenerator, GetCharacters)
NEXIL_REGISTER_INTERNAL_CALL(TextGenerator, get_lineCount)
NEXIL_REGISTER_INTERNAL_CALL(TextGenerator, GetLines)
} // namespace

// Calls the function behind each macro line above; a native added there must be added here too.
void RegisterTextGeneratorBindings()
{
    Register_TextGenerator_Init();
    Register_TextGenerator_Dispose();
    Register_TextGenerator_INTERNAL_CALL_Populate_Internal();
    Register_TextGenerator_get_rectExtents();
    Register_TextGenerator_get_vertexCount();
    Register_TextGenerator_GetVerts();
    Register_TextGenerator_get_characterCount();
    Register_TextGenerator_GetCharacters();
    Register_TextGenerator_get_lineCount();
    Register_TextGenerator_GetLines();
}
