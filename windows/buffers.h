// The far blocks a record owns through its buffer descriptors.
#pragma once

#include "windows/records.h"

// A block of a * b * c bytes, as MemAlloc takes it.
struct BlockShape {
    Word a, b, c;
};

// One zero-filled block per shape into buffers[0] to buffers[count - 1]:
// all or none. When a block cannot be had, those already got are freed, the
// descriptors are left empty and the result is 0.
Word BufAllocAll(BufferDescriptor buffers[], const BlockShape shapes[], Word count);

// Frees every block the descriptors name and empties them.
void BufFreeAll(BufferDescriptor buffers[], Word count);
