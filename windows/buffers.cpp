/*
 * Blocks are taken in index order, and the first failure hands the filled prefix to BufFreeAll.
 */
#include "windows/buffers.h"

#include "core/mem.h"

Word BufAllocAll(BufferDescriptor buffers[], const BlockShape shapes[], Word count) {
    // Emptied before any allocation, so entries after a failed one hold no stale segment.
    for (Word i = 0; i < count; ++i) buffers[i] = {0, 0, 0};
    for (Word i = 0; i < count; ++i) {
        Dword segment = 0, size = 0;
        MemAlloc(shapes[i].a, shapes[i].b, shapes[i].c, segment, size);
        if (segment == 0) {
            BufFreeAll(buffers, i);
            return 0;
        }
        buffers[i] = {segment, 0, size};
    }
    return 1;
}

void BufFreeAll(BufferDescriptor buffers[], Word count) {
    for (Word i = 0; i < count; ++i) {
        MemFree(buffers[i].segment);
        buffers[i] = {0, 0, 0};
    }
}
