// Directory search and loading on the current volume, group by group through
// the sector buffer. A directory is named by its first cluster; 0 names the
// root: the fixed region from rootStart to rootEnd on FAT12 and FAT16, the
// cluster chain from the boot sector's root cluster on FAT32.
//
// Status results as in fat_table.h: 1 done, 0 failed. A search that ends
// without a match is done, with found 0; then lba and offset mean nothing.
#pragma once

#include "core/types.h"

// The scans of the group in the sector buffer, over its first `limit` bytes.
void DirScanForFree(Dword limit, Word& found, Dword& offset);
void DirScanForName(const Byte* name, Dword limit, Word& found, Dword& offset);

Word DirFindFreeEntry(Dword dir, Word& found, Dword& lba, Dword& offset);
Word DirFindEntry(Dword dir, const Byte* name, Word& found, Dword& lba, Dword& offset);

// The whole directory into the sector buffer from offset 0; fails when it
// does not fit the segment (what fits is loaded, and counted in bytes).
Word DirLoadAll(Dword dir, Dword& bytes);

// Every cluster of a chain into the destination segment from offset 0; a
// first cluster of 0 reads nothing. Fails when the chain does not fit.
Word FatReadChain(Dword destinationSeg, Dword first);

// The last cluster of a directory's chain (0 names the FAT32 root); fails
// on a chain that loops or leaves the volume. Reads only the FAT.
Word DirLastCluster(Dword dir, Dword& last);

// Makes sure a directory has a free slot, adding one zeroed cluster to its
// chain when it has none: 1 done, 3 no free cluster (nothing changed),
// 0 failed or the directory is the fixed root.
Word DirGrow(Dword dir);

// The LBA of the group before the one at lba in a directory's walk order:
// found 0 when lba is the directory's first group or not one of its groups.
Word DirGroupBefore(Dword dir, Dword lba, Word& found, Dword& before);
// The bytes of the group at lba that belong to the directory (less than a
// group only for the fixed root's last one).
Dword DirGroupLimit(Dword dir, Dword lba);

// The group size in bytes.
Dword DirGroupBytes();
Word DirReadGroup(Dword lba);
Word DirWriteGroup(Dword lba);
