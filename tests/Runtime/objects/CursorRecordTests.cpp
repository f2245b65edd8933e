/*
 * Checks that setting a default cursor creates one shared record, fills both its default and its
 * current image from the same texture and hotspot, and marks it changed. A null texture neither
 * creates nor alters a record.
 */
#include "Runtime/objects/CursorRecord.h"

#include "tests/support/ManagerFixture.h"
#include "tests/support/ManagerStandIns.h"

#include <gtest/gtest.h>

namespace
{
class CursorRecordTest : public ManagerFixture
{
protected:
    // The record outlives a test unless it is destroyed here, before the base fixture goes.
    // Destroying it when none is left is allowed, as the second test has already done so itself.
    void TearDown() override
    {
        DestroyCursorRecord();
        ManagerFixture::TearDown();
    }
};
} // namespace

TEST_F(CursorRecordTest, SetDefaultCursor_NullTextureLeavesNoRecord)
{
    DestroyCursorRecord();
    SetDefaultCursor(nullptr, 1.0f, 2.0f);
    EXPECT_EQ(GetCursorRecord(), nullptr);
}

TEST_F(CursorRecordTest, SetDefaultCursor_MakesTheTextureBothDefaultAndCurrent)
{
    Object* texture = NewObject<RecordingAsset>();
    SetDefaultCursor(texture, 3.0f, 4.5f);

    CursorRecord* record = GetCursorRecord();
    ASSERT_NE(record, nullptr);
    for (const CursorImage* image : {&record->current, &record->defaultCursor})
    {
        EXPECT_EQ(image->textureInstanceID, texture->GetInstanceID());
        EXPECT_EQ(image->hotspot.x, 3.0f);
        EXPECT_EQ(image->hotspot.y, 4.5f);
    }
    EXPECT_TRUE(record->changed);

    // A later null texture changes nothing.
    record->changed = false;
    // The flag was cleared by hand, so a second write would show.
    SetDefaultCursor(nullptr, 0.0f, 0.0f);
    EXPECT_EQ(GetCursorRecord(), record);
    EXPECT_EQ(record->current.textureInstanceID, texture->GetInstanceID());
    EXPECT_FALSE(record->changed);

    DestroyCursorRecord();
    EXPECT_EQ(GetCursorRecord(), nullptr);
}
