// Writing files and making directories. Result codes: 1 done, 2 the disk
// became full while the data was written, 3 no cluster was free, 0 refused
// or failed (a transfer failed, the name does not fit an entry, a directory
// has no free slot and cannot grow).
#pragma once

#include "core/types.h"
#include "fat/dir_entry.h"

const Word FatDone = 1;
const Word FatDiskFull = 2;
const Word FatNoCluster = 3;
const Dword FatLargestData = 0x10000;

// Stores count bytes from offset 0 of the data segment as the file the path
// names (at most 65,536, and no more than whole clusters that end inside the
// segment), making every missing directory of the path on the way; a path
// without a file component only makes its directories.
Word PathWriteFile(Str path, Dword dataSeg, Dword count);
Word PathSaveFile(Str path, Dword dataSeg, Dword count);

Word DirCreateFile(DirEntry& record, Dword dir, Dword dataSeg);
Word DirOverwriteFile(DirEntry& record, Dword dir, Dword dataSeg);
// The record's size of data as a new chain from the lowest free clusters;
// when the disk fills, the record's size becomes the bytes stored.
Word FatWriteChain(DirEntry& record, Dword dataSeg);
Word DirMakeDirectory(DirEntry& record, Dword parent, Dword& cluster);
