// Disk images whose partition tables and boot sectors come from the fuzzer,
// mounted and entered in the drive table the way the program's set-up does
// it. Besides what the sanitizers catch: building the table writes nothing, the table
// keeps its zero end record, and the current letter is one the table holds.
//
// Input: a header of 4 bytes (the drives that get an image, bits 0-3 for
// 00h, 01h, 80h, 81h; the hard disks' heads, 0 read as 1; their sectors per
// track, 1 + byte mod 63; a spare byte), then records of a 16-bit LBA (low
// byte first) and the 512 bytes of that sector. The floppies are 1.44 MB
// images, the hard disks as many cylinders as the highest sector needs;
// every sector no record names is zero. tools/fuzz/disk-seeds makes seeds.
//
// On every volume the table holds, the FAT, directory and path layers then
// list the root and one subdirectory, resolve a path, write a file, make a
// directory and delete a file and a tree: no write may leave the volume it
// was made on (the images are writable, the log of the BIOS calls tells).
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fat/buffers.h"
#include "fat/dir_entry.h"
#include "fat/dir_search.h"
#include "fat/drive_table.h"
#include "fat/file_delete.h"
#include "fat/file_write.h"
#include "fat/path.h"
#include "fat/sector_io.h"
#include "fat/volume.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

const std::array<std::uint8_t, 4> drives = {0x00, 0x01, 0x80, 0x81};
const std::size_t headerBytes = 4;
const std::size_t recordBytes = 2 + 512;

// An image in memory (memfd), reached through its /proc path like a file.
class MemoryImage {
public:
    explicit MemoryImage(std::uint64_t bytes) : fd_(::memfd_create("disk", MFD_CLOEXEC)) {
        if (fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) __builtin_trap();
    }
    ~MemoryImage() { ::close(fd_); }
    MemoryImage(const MemoryImage&) = delete;
    MemoryImage& operator=(const MemoryImage&) = delete;

    void put(std::uint32_t lba, const std::uint8_t* sector) {
        if (::pwrite(fd_, sector, 512, static_cast<off_t>(lba) * 512) != 512) __builtin_trap();
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

struct Sector {
    std::uint32_t lba;
    std::array<std::uint8_t, 512> bytes{};
};

std::vector<Sector> Sectors(const std::uint8_t* data, std::size_t size) {
    std::vector<Sector> sectors;
    for (std::size_t at = headerBytes; at < size; at += recordBytes) {
        Sector s;
        s.lba = data[at] | (at + 1 < size ? data[at + 1] << 8 : 0);
        const std::size_t n = std::min(size - std::min(size, at + 2), std::size_t{512});
        if (n > 0) std::memcpy(s.bytes.data(), data + at + 2, n);
        sectors.push_back(s);
    }
    return sectors;
}

const Word dataSeg = 0x5000;

// A path on the current volume as a CR-string: the letter, ':' and the rest.
struct FuzzPath {
    Byte bytes[64];
    FuzzPath(Byte letter, const char* rest) {
        std::memset(bytes, CR, sizeof bytes);
        bytes[0] = letter;
        bytes[1] = ':';
        for (std::size_t i = 0; rest[i] && i + 3 < sizeof bytes; ++i) bytes[2 + i] = static_cast<Byte>(rest[i]);
    }
    Str str() { return Str{bytes, sizeof bytes}; }
};

// The name (NAME or NAME.EXT) of the first live entry in the directory
// loaded at sectorBufferSeg:0 whose attribute has `with` and not `without`.
std::string FirstEntry(Dword bytes, Byte with, Byte without) {
    const Word seg = static_cast<Word>(sectorBufferSeg);
    for (Dword at = 0; at + 32 <= bytes && at < 0x10000; at += 32) {
        const Byte first = pc::peek8(seg, static_cast<Word>(at));
        const Byte attribute = pc::peek8(seg, static_cast<Word>(at + DirOffAttribute));
        if (DirIsFreeSlot(first) || first == '.' || attribute == DirAttrLongName) continue;
        if ((attribute & with) != with || (attribute & without)) continue;
        std::string name;
        for (Word i = 0; i < 11; ++i) {
            const Byte b = pc::peek8(seg, static_cast<Word>(at + i));
            if (i == 8) name += '.';
            if (b > ' ' && b < 0x7F && b != '.' && b != '\\' && b != '/') name += static_cast<char>(b);
        }
        if (name.back() == '.') name.pop_back();
        return name;
    }
    return "";
}

// Every write since the log was cleared lies inside the volume: from
// tableLba + partitionStart, totalSectors long (on a hard disk no longer
// than partitionSize), on its drive.
void CheckWritesInside(const pc::Machine& machine, const VolumeDescriptor& v) {
    const Dword first = v.tableLba + v.partitionStart;
    Dword length = v.totalSectors;
    if (v.drive >= 0x80 && v.partitionSize < length) length = v.partitionSize;
    for (const pc::DiskCall& call : machine.disks.log()) {
        if (call.function != 0x03 || call.status != pc::DiskStatus::Ok) continue;
        if (call.drive != v.drive) __builtin_trap();
        const pc::DiskGeometry& g = machine.disks.geometry(call.drive);
        const std::uint64_t lba = (std::uint64_t{call.cylinder} * g.heads + call.head) * g.sectorsPerTrack + call.sector - 1;
        if (lba < first || lba + call.count > std::uint64_t{first} + length) __builtin_trap();
    }
}

// The walks and changes of the layers over each volume the table holds.
void ExerciseVolumes(pc::Machine& machine) {
    for (Dword slot = 0; slot < DriveTableSlots; ++slot) {
        const Byte letter = pc::peek8(static_cast<Word>(driveTableSeg), static_cast<Word>(slot * driveRecordSize + 1));
        if (letter == 0) break;
        VolSelectDrive(letter);
        const VolumeDescriptor mounted = volume;
        machine.disks.clearLog();
        Dword bytes = 0;
        FuzzPath root(letter, "\\");
        PathResolve(root.str());
        std::string sub, file;
        if (DirLoadAll(0, bytes)) {
            sub = FirstEntry(bytes, DirAttrDirectory, 0);
            file = FirstEntry(bytes, 0, DirAttrDirectory | DirAttrLabel);
        }
        FuzzPath subPath(letter, ("\\" + sub).c_str());
        if (!sub.empty() && PathResolve(subPath.str())) DirLoadAll(curDirCluster, bytes);
        FuzzPath deep(letter, ("\\" + sub + "\\SUB\\FILE.TXT").c_str());
        PathResolve(deep.str());
        for (Word i = 0; i < 3000; ++i) pc::poke8(dataSeg, i, static_cast<Byte>(i));
        FuzzPath newFile(letter, "\\FUZZ\\NEW.TXT");
        PathWriteFile(newFile.str(), dataSeg, 3000);
        FuzzPath newDir(letter, "\\NEWDIR");
        PathWriteFile(newDir.str(), dataSeg, 0);
        FuzzPath overwrite(letter, ("\\" + file).c_str());
        if (!file.empty()) PathWriteFile(overwrite.str(), dataSeg, 700);
        FuzzPath gone(letter, ("\\" + file).c_str());
        if (!file.empty()) PathDeleteFile(gone.str());
        FuzzPath tree(letter, ("\\" + sub).c_str());
        if (!sub.empty()) PathDeleteTree(tree.str());
        FuzzPath fuzzTree(letter, "\\FUZZ");
        PathDeleteTree(fuzzTree.str());
        CheckWritesInside(machine, mounted);
    }
}

void CheckTable() {
    const Word seg = static_cast<Word>(driveTableSeg);
    for (Word i = 0; i < driveRecordSize; ++i)
        if (pc::peek8(seg, static_cast<Word>(DriveTableLastSlot + i)) != 0) __builtin_trap();
    if (currentPath[0] == 0) return;
    for (Dword slot = 0; slot < DriveTableSlots; ++slot)
        if (pc::peek8(seg, static_cast<Word>(slot * driveRecordSize + 1)) == currentPath[0]) return;
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < headerBytes) return 0;
    const std::uint16_t heads = data[1] == 0 ? 1 : data[1];
    const std::uint16_t sectorsPerTrack = static_cast<std::uint16_t>(1 + data[2] % 63);
    const std::vector<Sector> sectors = Sectors(data, size);
    std::uint32_t highest = 0;
    for (const Sector& s : sectors) highest = std::max(highest, s.lba);
    const std::uint32_t perCylinder = std::uint32_t{heads} * sectorsPerTrack;
    const auto cylinders = static_cast<std::uint16_t>(std::min<std::uint32_t>(highest / perCylinder + 1, heads <= 64 ? 4096 : 1024));
    const pc::DiskGeometry hardDisk{cylinders, heads, sectorsPerTrack};

    // Each input starts from the program's initial state.
    volume = volumeInitial;
    std::memset(currentPath, CR, sizeof currentPath);
    std::memcpy(currentPath, "X:\\", 3);
    curDirCluster = lastEntryLba = lastEntryOffset = lastEntryDir = 0;
    entryRecord = {};
    // One machine for every run (a fresh megabyte per run would cost more
    // than the run): its drives are attached anew, and the buffers hold only
    // what this run's reads put there before anything reads them.
    static pc::Machine machine;
    pc::Bind bind(machine);
    machine.disks.clearLog();
    // The buffers at fixed places: the allocator's zero-filling would take
    // most of the time of a run.
    sectorBufferSeg = 0x2000;
    fatBufferSeg = 0x3000;
    driveTableSeg = 0x4000;

    std::vector<std::unique_ptr<MemoryImage>> images;
    for (std::size_t d = 0; d < drives.size(); ++d) {
        if (!(data[0] >> d & 1)) {
            machine.disks.detach(drives[d]);
            continue;
        }
        const bool floppy = drives[d] < 0x80;
        const pc::DiskGeometry g = floppy ? pc::DiskGeometry{80, 2, 18} : hardDisk;
        auto image = std::make_unique<MemoryImage>(g.sectors() * 512);
        for (const Sector& s : sectors)
            if (s.lba < g.sectors()) image->put(s.lba, s.bytes.data());
        machine.disks.attach(drives[d], image->path(), {g, false});
        images.push_back(std::move(image));
    }

    // A write the guard refuses shows its warning; Esc closes it.
    machine.onKeyWait = [](pc::Machine& m) { m.keys.push_back(0x011B); };

    VolBuildDriveTable();
    CheckTable();
    // Building the table writes nothing.
    for (const pc::DiskCall& call : machine.disks.log())
        if (call.function == 0x03) __builtin_trap();
    ExerciseVolumes(machine);
    return 0;
}
