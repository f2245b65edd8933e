#pragma once

#include <cstddef>
#include <cstdint>

// Opens the bytes as a serialized file held in memory, through the persistent
// manager, loads every object it lists and deletes them again. The first
// byte 0xFF starts the file one byte into its blocks.
void LoadEveryObjectOfFile(const uint8_t* data, size_t size);
