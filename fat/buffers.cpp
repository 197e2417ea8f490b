#include "fat/buffers.h"

#include "core/mem.h"
#include "fat/drive_table.h"

Dword sectorBufferSeg = 0;
Dword fatBufferSeg = 0;
Dword driveTableSeg = 0;

namespace {

// A zero-filled block of a x b bytes; its segment, or 0.
Dword VolAllocate(Word a, Word b) {
    Dword segment = 0, size = 0;
    MemAlloc(a, b, 1, segment, size);
    return segment;
}

}  // namespace

Word VolSetup() {
    sectorBufferSeg = VolAllocate(512, 128);
    fatBufferSeg = VolAllocate(512, 128);
    driveTableSeg = VolAllocate(static_cast<Word>(driveRecordSize), DriveTableSlots);
    if (sectorBufferSeg == 0 || fatBufferSeg == 0 || driveTableSeg == 0) {
        MemFree(sectorBufferSeg);
        MemFree(fatBufferSeg);
        MemFree(driveTableSeg);
        sectorBufferSeg = fatBufferSeg = driveTableSeg = 0;
        return 0;
    }
    VolBuildDriveTable();
    return 1;
}
