#pragma once

#include "Runtime/objects/Object.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The stored form of a global settings manager, built field by field in the
// engine's binary layout: little-endian words, one byte per bool, texts as a
// length, the bytes and padding to 4.
class StoredBytes
{
public:
    StoredBytes& Int(SInt32 value) { return Raw(&value, 4); }
    StoredBytes& UInt(UInt32 value) { return Raw(&value, 4); }
    StoredBytes& Float(float value) { return Raw(&value, 4); }
    StoredBytes& Bool(bool value)
    {
        m_Bytes.push_back(value ? 1 : 0);
        return *this;
    }
    StoredBytes& Bools(std::initializer_list<bool> values)
    {
        for (const bool value : values)
            Bool(value);
        return *this;
    }
    StoredBytes& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    StoredBytes& Text(const std::string& text)
    {
        Int(SInt32(text.size()));
        Raw(text.data(), text.size());
        return Align();
    }
    // A reference in file form: (file ID, path ID).
    StoredBytes& Reference(SInt32 fileID, SInt32 pathID) { return Int(fileID).Int(pathID); }

    const std::vector<UInt8>& Bytes() const { return m_Bytes; }

private:
    StoredBytes& Raw(const void* data, size_t size)
    {
        const UInt8* bytes = static_cast<const UInt8*>(data);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
        return *this;
    }

    std::vector<UInt8> m_Bytes;
};

// A fresh registry with the settings managers registered, a temporary folder
// as the current directory and a persistent manager that loads from it.
// Settings objects are stored in a main data file written with the test
// writer and loaded from it, as the player does.
class SettingsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "mainData" with the one object at path ID 1, loads it and puts it in its manager slot.
    template <class T> T* LoadManager(const StoredBytes& stored, int slot)
    {
        return static_cast<T*>(LoadObject(T::kClassID, stored.Bytes(), slot));
    }
    template <class T> T* NewObject()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    }

    Object* LoadObject(int classID, const std::vector<UInt8>& bytes, int slot);

    std::string m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_Persistent;
    int m_FileCount = 0;
};
