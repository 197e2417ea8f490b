// Loading the listing: the current directory is read whole into the sector
// buffer, and the slots worth showing are copied into the listing block.
#include "dirbox/listing.h"

#include "core/str.h"
#include "fat/buffers.h"
#include "fat/dir_entry.h"
#include "fat/dir_search.h"
#include "fat/path.h"
#include "pc/pc.h"

Dword listingSeg = 0;
Dword listCount = 0;

namespace {

// A 64 KB segment is the most a directory load delivers.
const Dword dirBoxLoadLimit = 0x10000;

// Listed: what DirIsValidEntry accepts, less volume labels and long-name
// slots (attribute bit 08h), which name no file or directory.
Word DirBoxIsListed(Word seg, Word off) {
    if (pc::peek8(seg, static_cast<Word>(off + DirOffAttribute)) & DirAttrLabel) return 0;
    return DirIsValidEntry(seg, off);
}

}  // namespace

void DirBoxLoad() {
    Dword bytes = 0;
    // A directory that cannot be read whole lists what was read of it.
    DirLoadAll(curDirCluster, bytes);
    if (bytes > dirBoxLoadLimit) bytes = dirBoxLoadLimit;
    const Word seg = static_cast<Word>(sectorBufferSeg);
    listCount = DirBoxCountValid(seg, bytes);
    DirBoxCompact(seg, bytes, listingSeg, listCount);
}

// Only whole slots inside what was loaded are examined: an empty load
// counts nothing, whatever the buffer held before.
Dword DirBoxCountValid(Word bufferSeg, Dword bytes) {
    Dword count = 0;
    for (Dword offset = 0; offset + DirEntryBytes <= bytes; offset += DirEntryBytes) {
        if (DirBoxIsListed(bufferSeg, static_cast<Word>(offset))) ++count;
    }
    if (count > DirBoxListingCapacity) count = DirBoxListingCapacity;
    return count;
}

void DirBoxCompact(Word bufferSeg, Dword bytes, Dword listing, Dword count) {
    Dword copied = 0;
    for (Dword offset = 0; copied < count && offset + DirEntryBytes <= bytes; offset += DirEntryBytes) {
        const Word from = static_cast<Word>(offset);
        if (!DirBoxIsListed(bufferSeg, from)) continue;
        Word seg = 0, off = 0;
        DirBoxEntryPlace(copied, seg, off);
        seg = static_cast<Word>(seg + listing);
        for (Word i = 0; i < DirEntryBytes; ++i) {
            pc::poke8(seg, static_cast<Word>(off + i), pc::peek8(bufferSeg, static_cast<Word>(from + i)));
        }
        ++copied;
    }
    Word seg = 0, off = 0;
    DirBoxEntryPlace(copied, seg, off);
    pc::poke16(static_cast<Word>(seg + listing), off, 0);
}

// Relative to the listing's own segment; callers add it.
void DirBoxEntryPlace(Dword index, Word& seg, Word& off) {
    const Dword offset = index * DirEntryBytes;
    seg = static_cast<Word>(offset >> 4);
    off = static_cast<Word>(offset & 0x0F);
}

Byte DirBoxEntryByte(Dword index, Word field) {
    Word seg = 0, off = 0;
    DirBoxEntryPlace(index, seg, off);
    return pc::peek8(static_cast<Word>(seg + listingSeg), static_cast<Word>(off + field));
}

Word DirBoxEntryIsDirectory(Dword index) {
    return DirBoxEntryByte(index, DirOffAttribute) & DirAttrDirectory ? 1 : 0;
}

Dword DirBoxEntryCluster(Dword index) {
    Word seg = 0, off = 0;
    DirBoxEntryPlace(index, seg, off);
    return DirSlotFirstCluster(static_cast<Word>(seg + listingSeg), off);
}

Word DirBoxEntryHasExtension(Dword index) {
    for (Word i = 8; i < DirNameBytes; ++i) {
        if (DirBoxEntryByte(index, i) != ' ') return 1;
    }
    return 0;
}

void DirBoxCopyEntry(Dword index, DirEntry& record) {
    Byte* bytes = reinterpret_cast<Byte*>(&record);
    for (Word i = 0; i < DirEntryBytes; ++i) bytes[i] = DirBoxEntryByte(index, i);
}

void DirBoxEntryName(Dword index, Str name) {
    Dword n = 0;
    for (Word i = 0; i < 8; ++i) {
        const Byte b = DirBoxEntryByte(index, i);
        if (b != ' ') StrPut(name, n++, b);
    }
    if (DirBoxEntryHasExtension(index) || !DirBoxEntryIsDirectory(index)) StrPut(name, n++, '.');
    for (Word i = 8; i < DirNameBytes; ++i) {
        const Byte b = DirBoxEntryByte(index, i);
        if (b != ' ') StrPut(name, n++, b);
    }
    StrPut(name, n, CR);
    StrPut(name, name.size - 1, CR);
}
