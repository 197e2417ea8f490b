// Disk images for the file-system tests, made at test time with the
// standard tools and removed afterwards. Everything lives in one temporary
// directory per DiskImages object; nothing outside it is touched.
//
//   disktest::DiskImages disks;                       // makes the directory
//   disktest::Image a = disks.Floppy("a.img", disktest::Floppy144);
//   disktest::Image c = disks.HardDisk("c.img", 300000, {
//       {.start = 63, .size = 256000, .bootable = true, .fat = {.bits = 16}},
//       {.extended = true},                           // the rest of the disk
//       {.start = 256126, .size = 20000, .logical = true},
//   });
//   disks.Mmd(c.Volume(0), "/DIR");                   // mtools on partition 1
//   disks.PutFile(c.Volume(0), "/DIR/A.TXT", "text");
//   disktest::Attach(machine, 0x80, c);               // behind BIOS drive 80h
//   ... run the code under test; machine.disks.log() holds every int 13h call
//   EXPECT_EQ(disks.Type(c.Volume(0), "/DIR/A.TXT"), "text");
//   EXPECT_TRUE(disks.Fsck(c, 0).clean);              // fsck.fat -n
//   const auto before = c.Bytes(); ... EXPECT_EQ(c.Bytes(), before);
//
// Hard disks are laid out with sfdisk (255 heads of 63 sectors, which the
// attachment passes to the simulated BIOS); every FAT partition is made by
// mkfs.fat at its place with that geometry and hidden sectors equal to its
// entry's relative start, so its boot sector agrees with its entry; sizes of
// formatted partitions are even (mkfs.fat counts 1 KB blocks). A command
// that fails throws std::runtime_error with its output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace disktest {

// mkfs.fat parameters; 0 leaves the choice to mkfs.fat.
struct FatFormat {
    int bits = 0;               // 12, 16 or 32
    int sectorsPerCluster = 0;
    int reservedSectors = 0;
    int fatCount = 0;
    int rootEntries = 0;
    std::string label;
};

// One partition of a hard disk. A primary or logical partition is formatted
// unless `format` is false; the extended partition (at most one, primary)
// takes the rest of the disk when its size is 0.
struct PartitionSpec {
    std::uint32_t start = 0;   // absolute LBA (for a logical drive: of its first sector)
    std::uint32_t size = 0;
    std::uint8_t type = 0x06;
    bool bootable = false;
    bool extended = false;
    bool logical = false;
    bool format = true;
    FatFormat fat;
};

// Where a partition landed: its first sector, its size, and the LBA of the
// table that holds its entry (0 for a primary partition).
struct Partition {
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    std::uint32_t tableLba = 0;
    bool logical = false;
};

enum FloppyKind { Floppy144, Floppy12 };

class Image {
public:
    std::filesystem::path path;
    pc::DiskGeometry geometry;
    std::vector<Partition> partitions;  // the FAT partitions in letter order: primary, then the logical drives

    // The mtools image name of a FAT partition (index into `partitions`),
    // or of the whole floppy when the image has no partitions.
    std::string Volume(std::size_t partition = 0) const;

    std::vector<std::uint8_t> Bytes() const;                        // the whole file
    // A digest of the contents (holes and zero blocks alike), cheap on large
    // sparse images: equal digests, equal bytes (to a 64-bit hash).
    std::uint64_t Digest() const;
    std::vector<std::uint8_t> Sector(std::uint32_t lba) const;      // 512 bytes
    void WriteSector(std::uint32_t lba, const std::vector<std::uint8_t>& bytes) const;
    void Poke(std::uint64_t offset, const std::vector<std::uint8_t>& bytes) const;
};

// The result of fsck.fat -n.
struct FsckResult {
    bool clean = false;  // exit status 0
    std::string output;
};

class DiskImages {
public:
    DiskImages();  // a fresh temporary directory
    ~DiskImages(); // removes it with everything in it
    DiskImages(const DiskImages&) = delete;
    DiskImages& operator=(const DiskImages&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // A formatted FAT12 floppy (mkfs.fat's standard 1.44 MB or 1.2 MB layout).
    Image Floppy(const std::string& name, FloppyKind kind, const std::string& label = "");
    // A zero-filled (sparse) file of this many sectors with a geometry, for
    // raw sector tests.
    Image Blank(const std::string& name, pc::DiskGeometry geometry);
    // A hard disk of totalSectors sectors partitioned with sfdisk.
    Image HardDisk(const std::string& name, std::uint32_t totalSectors, const std::vector<PartitionSpec>& parts);

    // mtools on a volume (Image::Volume); paths are DOS paths from the root.
    void Mmd(const std::string& volume, const std::string& dosPath);
    void PutFile(const std::string& volume, const std::string& dosPath, const std::string& content);
    std::string Type(const std::string& volume, const std::string& dosPath);  // the file's bytes (mcopy to stdout)
    std::string Dir(const std::string& volume, const std::string& dosPath = "/");  // mdir -a output

    // fsck.fat -n over a floppy, or over a partition copied out of a disk.
    FsckResult Fsck(const Image& image, std::optional<std::size_t> partition = std::nullopt);

    // Runs a shell command line; throws with its output when it fails.
    std::string Run(const std::string& command);

private:
    std::filesystem::path dir_;
    unsigned scratch_ = 0;
    std::filesystem::path Scratch();
};

// Opens the image behind a BIOS drive of the machine with the image's
// geometry.
void Attach(pc::Machine& machine, std::uint8_t drive, const Image& image, bool readOnly = false);

}  // namespace disktest
