/*
 * Builds disk images by driving mkfs.fat, sfdisk and mtools through the shell, and reads or
 * patches the image files directly with pread and pwrite. For a hard disk the order matters: the
 * file is sized, sfdisk writes the tables, these are read back to learn where each partition
 * landed, and each file system is then made separately and copied in. An Image holds only a path,
 * geometry and partition list, so its methods reopen the file on each call and see what the tools
 * or the code under test wrote last.
 */
#include "disk_image.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace disktest {

namespace fs = std::filesystem;

namespace {

// The cylinder count stays 0 here; HardDisk fills it in for each image from the disk's size.
const pc::DiskGeometry hardDiskHeads{0, 255, 63};
const std::uint32_t sectorBytes = 512;

// Makes one shell word. A quote inside closes the string, adds an escaped quote and opens it
// again: a'b becomes 'a'\''b'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// mtools without the user's configuration and without its geometry checks
// (partitions are reached by offset).
std::string Mtools(const std::string& tool, const std::string& volume, const std::string& args) {
    return "MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1 " + tool + " -i " + Quote(volume) + " " + args;
}

// The top byte is widened before its shift, since as an int a value of 80h or more would run into
// the sign bit.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

// Tests the boot flag and the CHS start. CHS sectors count from 1, so an entry with a CHS start is
// not zero here.
bool EntryEmpty(const std::vector<std::uint8_t>& sector, std::size_t at) {
    return std::all_of(sector.begin() + at, sector.begin() + at + 4, [](std::uint8_t b) { return b == 0; });
}

int OpenOrThrow(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string());
    return fd;
}

// The buffer is zeroed first, so a read that reaches past the end of the file gives zeros there.
// Digest needs this for a last block shorter than 4096 bytes.
void ReadAt(int fd, std::uint64_t offset, std::uint8_t* out, std::size_t n) {
    std::fill(out, out + n, 0);
    if (::pread(fd, out, n, static_cast<off_t>(offset)) < 0) throw std::runtime_error("read failed");
}

// Opens without O_CREAT or O_TRUNC: the file must exist, and its other bytes stay. A partial write
// counts as a failure.
void WriteAt(const fs::path& path, std::uint64_t offset, const std::uint8_t* in, std::size_t n) {
    const int fd = OpenOrThrow(path, O_WRONLY);
    const ssize_t done = ::pwrite(fd, in, n, static_cast<off_t>(offset));
    ::close(fd);
    if (done != static_cast<ssize_t>(n)) throw std::runtime_error("write failed on " + path.string());
}

// Copies bytes from one file to another, leaving out the zero blocks (the
// target's holes read as zero already).
void CopySparse(const fs::path& from, std::uint64_t fromOffset, const fs::path& to, std::uint64_t toOffset,
                std::uint64_t bytes) {
    const int in = OpenOrThrow(from, O_RDONLY);
    std::vector<std::uint8_t> block(64 * 1024);
    // The target must already have its final size and read as zero in this range, because a
    // skipped block neither extends the file nor clears old data. The last block may be short:
    // 100000 bytes go as 65536 and 34464.
    for (std::uint64_t at = 0; at < bytes; at += block.size()) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), bytes - at));
        ReadAt(in, fromOffset + at, block.data(), n);
        if (std::any_of(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n), [](std::uint8_t x) { return x != 0; }))
            WriteAt(to, toOffset + at, block.data(), n);
    }
    ::close(in);
}

// The FAT partitions sfdisk laid out, read back from the tables: the
// primaries of the MBR, then the logical drives along the extended chain.
std::vector<Partition> ReadPartitions(const Image& image, const std::vector<PartitionSpec>& parts) {
    std::vector<Partition> found;
    const std::vector<std::uint8_t> mbr = image.Sector(0);
    std::uint32_t extended = 0;
    // The four 16-byte entries of a partition table.
    for (std::size_t at = 0x1BE; at < 0x1FE; at += 16) {
        if (EntryEmpty(mbr, at)) continue;
        const std::uint8_t type = mbr[at + 4];
        if (type == 0x05 || type == 0x0F) extended = Le32(mbr, at + 8);
        else found.push_back({Le32(mbr, at + 8), Le32(mbr, at + 12), 0, false});
    }
    // The limit of 64 tables ends the walk even if the chain loops back on itself.
    for (std::uint32_t table = extended, links = 0; table != 0 && links < 64; ++links) {
        const std::vector<std::uint8_t> ebr = image.Sector(table);
        std::uint32_t next = 0;
        for (std::size_t at = 0x1BE; at < 0x1FE; at += 16) {
            if (EntryEmpty(ebr, at)) continue;
            const std::uint8_t type = ebr[at + 4];
            // Two bases are in play: a link counts from the start of the extended partition, a
            // logical drive from its own table. With the extended partition at 1000, a link of
            // 5000 leads to the table at 6000, and a start of 63 there means sector 6063.
            if (type == 0x05 || type == 0x0F) next = extended + Le32(ebr, at + 8);
            else found.push_back({table + Le32(ebr, at + 8), Le32(ebr, at + 12), table, true});
        }
        // A table without a link leaves next at 0, which ends the chain.
        table = next;
    }
    // HardDisk pairs specs and found partitions by position, so the counts must match. The specs
    // must also come in the order found: primaries by table entry, then logical drives along the
    // chain.
    std::size_t formatted = 0;
    for (const PartitionSpec& p : parts) formatted += p.extended ? 0 : 1;
    if (found.size() != formatted) throw std::runtime_error("sfdisk made another layout than asked for");
    return found;
}

// Each option brings its own leading space, so the result can be appended to a command as it is:
// bits 16 and fatCount 1 give " -F 16 -f 1".
std::string FormatOptions(const FatFormat& f) {
    std::string o;
    if (f.bits) o += " -F " + std::to_string(f.bits);
    if (f.sectorsPerCluster) o += " -s " + std::to_string(f.sectorsPerCluster);
    if (f.reservedSectors) o += " -R " + std::to_string(f.reservedSectors);
    if (f.fatCount) o += " -f " + std::to_string(f.fatCount);
    if (f.rootEntries) o += " -r " + std::to_string(f.rootEntries);
    if (!f.label.empty()) o += " -n " + Quote(f.label);
    return o;
}

}  // namespace

// mtools takes a byte offset after "@@": a partition at sector 63 gives "@@32256". The product is
// 64-bit, as offsets can pass 4 GB.
std::string Image::Volume(std::size_t partition) const {
    if (partitions.empty()) return path.string();
    return path.string() + "@@" + std::to_string(std::uint64_t{partitions.at(partition).start} * sectorBytes);
}

std::vector<std::uint8_t> Image::Bytes() const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t Image::Digest() const {
    const int fd = OpenOrThrow(path, O_RDONLY);
    const auto size = static_cast<std::uint64_t>(fs::file_size(path));
    // The size goes into the seed, so that zero-filled files of different lengths get different
    // digests.
    std::uint64_t hash = 1469598103934665603ull ^ size;
    std::array<std::uint8_t, 4096> block{};
    // SEEK_DATA jumps over holes and returns -1 once no data follows, which ends the loop.
    for (off_t at = ::lseek(fd, 0, SEEK_DATA); at >= 0 && static_cast<std::uint64_t>(at) < size;) {
        const off_t end = ::lseek(fd, at, SEEK_HOLE);
        // Blocks start on multiples of 4096 wherever the data begins, so data found at 5000 is
        // hashed from 4096.
        for (off_t b = at - at % 4096; b < end; b += 4096) {
            ReadAt(fd, static_cast<std::uint64_t>(b), block.data(), block.size());
            // A block of written zeros must count like a hole, or equal contents could give
            // different digests.
            if (std::all_of(block.begin(), block.end(), [](std::uint8_t x) { return x == 0; })) continue;
            // Skipped blocks leave no trace in the hash, so the offset is mixed in to tell where
            // each block lies.
            hash = (hash ^ static_cast<std::uint64_t>(b)) * 1099511628211ull;
            for (std::uint8_t x : block) hash = (hash ^ x) * 1099511628211ull;
        }
        at = ::lseek(fd, end, SEEK_DATA);
    }
    ::close(fd);
    return hash;
}

std::vector<std::uint8_t> Image::Sector(std::uint32_t lba) const {
    std::vector<std::uint8_t> s(sectorBytes);
    const int fd = OpenOrThrow(path, O_RDONLY);
    ReadAt(fd, std::uint64_t{lba} * sectorBytes, s.data(), s.size());
    ::close(fd);
    return s;
}

void Image::WriteSector(std::uint32_t lba, const std::vector<std::uint8_t>& bytes) const {
    if (bytes.size() != sectorBytes) throw std::invalid_argument("a sector is 512 bytes");
    WriteAt(path, std::uint64_t{lba} * sectorBytes, bytes.data(), bytes.size());
}

void Image::Poke(std::uint64_t offset, const std::vector<std::uint8_t>& bytes) const {
    WriteAt(path, offset, bytes.data(), bytes.size());
}

DiskImages::DiskImages() {
    // mkdtemp replaces the X's in place, so the string must be writable and holds the real name
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "disktest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    dir_ = pattern;
}

DiskImages::~DiskImages() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

// Only yields a fresh name and creates nothing; mkfs.fat -C makes the file itself.
fs::path DiskImages::Scratch() {
    return dir_ / ("scratch" + std::to_string(scratch_++));
}

std::string DiskImages::Run(const std::string& command) {
    // Errors go to a file of their own, so that a successful command returns pure standard output,
    // which Type needs for exact file bytes.
    const fs::path err = Scratch();
    FILE* pipe = ::popen((command + " 2>" + Quote(err.string())).c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    std::string out;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) out.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    std::ifstream errIn(err);
    const std::string errText{std::istreambuf_iterator<char>(errIn), std::istreambuf_iterator<char>()};
    fs::remove(err);
    if (status != 0) throw std::runtime_error("command failed: " + command + "\n" + out + errText);
    return out;
}

Image DiskImages::Floppy(const std::string& name, FloppyKind kind, const std::string& label) {
    Image image;
    image.path = dir_ / name;
    const unsigned kb = kind == Floppy144 ? 1440 : 1200;
    const std::string labelOption = label.empty() ? "" : " -n " + Quote(label);
    Run("/usr/sbin/mkfs.fat -C" + labelOption + " " + Quote(image.path.string()) + " " + std::to_string(kb));
    image.geometry = *pc::FloppyGeometryForSize(std::uint64_t{kb} * 1024);
    return image;
}

Image DiskImages::Blank(const std::string& name, pc::DiskGeometry geometry) {
    Image image;
    image.path = dir_ / name;
    image.geometry = geometry;
    std::ofstream(image.path, std::ios::binary).close();
    fs::resize_file(image.path, geometry.sectors() * sectorBytes);
    return image;
}

Image DiskImages::HardDisk(const std::string& name, std::uint32_t totalSectors,
                           const std::vector<PartitionSpec>& parts) {
    Image image;
    image.path = dir_ / name;
    image.geometry = hardDiskHeads;
    // Rounds up to whole cylinders of 255 * 63 = 16065 sectors: 300000 sectors give 19.
    image.geometry.cylinders = static_cast<std::uint16_t>((totalSectors + 255 * 63 - 1) / (255 * 63));
    std::ofstream(image.path, std::ios::binary).close();
    fs::resize_file(image.path, std::uint64_t{totalSectors} * sectorBytes);

    std::ostringstream script;
    script << "label: dos\n";
    for (const PartitionSpec& p : parts) {
        script << "start=" << p.start;
        if (p.size) script << ", size=" << p.size;
        // The cast makes the type print as a number and not as a character. Without the return to
        // decimal, the next partition's start and size would come out in hex.
        script << ", type=" << std::hex << unsigned(p.extended ? 0x05 : p.type) << std::dec;
        if (p.bootable) script << ", bootable";
        script << "\n";
    }
    const fs::path scriptFile = Scratch();
    std::ofstream(scriptFile) << script.str();
    Run("/usr/sbin/sfdisk -q --no-reread --no-tell-kernel " + Quote(image.path.string()) + " < " +
        Quote(scriptFile.string()));
    fs::remove(scriptFile);

    image.partitions = ReadPartitions(image, parts);
    std::size_t index = 0;
    for (const PartitionSpec& spec : parts) {
        if (spec.extended) continue;
        // The index moves on for unformatted partitions too, but not for the extended one, which
        // has no place in image.partitions.
        const Partition& p = image.partitions.at(index++);
        if (!spec.format) continue;
        if (p.size % 2) throw std::invalid_argument("a formatted partition has an even size");
        // Made in a file of its own, so that mkfs.fat sees exactly the
        // partition's sectors, then copied into place.
        const fs::path part = Scratch();
        // Hidden sectors are counted from the table holding the entry: the LBA itself for a
        // primary, 63 for a logical drive at 1063 with its table at 1000. The -a option turns off
        // mkfs.fat's alignment of its structures.
        Run("/usr/sbin/mkfs.fat -a -C -g 255/63 -h " + std::to_string(p.start - p.tableLba) + FormatOptions(spec.fat) +
            " " + Quote(part.string()) + " " + std::to_string(p.size / 2) + " >/dev/null");
        CopySparse(part, 0, image.path, std::uint64_t{p.start} * sectorBytes, std::uint64_t{p.size} * sectorBytes);
        fs::remove(part);
    }
    return image;
}

void DiskImages::Mmd(const std::string& volume, const std::string& dosPath) {
    Run(Mtools("mmd", volume, Quote("::" + dosPath)));
}

void DiskImages::PutFile(const std::string& volume, const std::string& dosPath, const std::string& content) {
    const fs::path file = Scratch();
    std::ofstream(file, std::ios::binary) << content;
    // The -o option overwrites an existing file without a prompt.
    Run(Mtools("mcopy", volume, "-o " + Quote(file.string()) + " " + Quote("::" + dosPath)));
    fs::remove(file);
}

std::string DiskImages::Type(const std::string& volume, const std::string& dosPath) {
    return Run(Mtools("mcopy", volume, Quote("::" + dosPath) + " -"));
}

std::string DiskImages::Dir(const std::string& volume, const std::string& dosPath) {
    return Run(Mtools("mdir", volume, "-a " + Quote("::" + dosPath)));
}

FsckResult DiskImages::Fsck(const Image& image, std::optional<std::size_t> partition) {
    fs::path target = image.path;
    if (partition) {
        // fsck.fat takes no offset: the partition is copied out, holes kept.
        const Partition& p = image.partitions.at(*partition);
        target = Scratch();
        std::ofstream(target, std::ios::binary).close();
        fs::resize_file(target, std::uint64_t{p.size} * sectorBytes);
        CopySparse(image.path, std::uint64_t{p.start} * sectorBytes, target, 0, std::uint64_t{p.size} * sectorBytes);
    }
    FsckResult result;
    // Run is not used here, because it throws on a nonzero status, while errors found by fsck.fat
    // are a result to return.
    FILE* pipe = ::popen(("/usr/sbin/fsck.fat -n " + Quote(target.string()) + " 2>&1").c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run fsck.fat");
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) result.output.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    result.clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (partition) fs::remove(target);
    return result;
}

void Attach(pc::Machine& machine, std::uint8_t drive, const Image& image, bool readOnly) {
    machine.disks.attach(drive, image.path, {image.geometry, readOnly});
}

}  // namespace disktest
