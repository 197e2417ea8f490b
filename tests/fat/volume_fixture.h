// A machine bound to the test with the allocator set up, the file system's
// globals as the program starts with them, and a directory for disk images.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/mem.h"
#include "disk_image.h"
#include "fat/buffers.h"
#include "fat/drive_table.h"
#include "fat/volume.h"
#include "pc/machine.h"

class VolumeTest : public ::testing::Test {
protected:
    pc::Machine m;
    pc::Bind bind{m};
    disktest::DiskImages disks;

    void SetUp() override {
        volume = volumeInitial;
        std::memset(currentPath, CR, sizeof currentPath);
        std::memcpy(currentPath, "X:\\", 3);
        sectorBufferSeg = fatBufferSeg = driveTableSeg = 0;
        ASSERT_EQ(MemSetup(0x1000, 0x1000, 0x1100, 16), 1);
    }

    // Mounting and building the table only read.
    void ExpectNoWrite() const {
        for (const pc::DiskCall& call : m.disks.log()) EXPECT_NE(call.function, 0x03);
    }

    void Attach(std::uint8_t drive, const disktest::Image& image, bool readOnly = false) {
        disktest::Attach(m, drive, image, readOnly);
    }

    // The three buffers and the drive table over the drives attached so far.
    void SetUpVolumes() { ASSERT_EQ(VolSetup(), 1); }

    // currentPath up to its CR.
    static std::string CurrentPath() {
        const Byte* end = static_cast<const Byte*>(std::memchr(currentPath, CR, sizeof currentPath));
        const Byte* stop = end ? end : currentPath + sizeof currentPath;
        return std::string(reinterpret_cast<const char*>(currentPath), static_cast<std::size_t>(stop - currentPath));
    }

    // The bytes of the drive-table record at a slot.
    std::vector<Byte> Record(Dword slot) const {
        std::vector<Byte> bytes(sizeof(VolumeDescriptor));
        for (Word i = 0; i < bytes.size(); ++i)
            bytes[i] = m.memory.read8(static_cast<Word>(driveTableSeg), static_cast<Word>(slot * driveRecordSize + i));
        return bytes;
    }
    static std::vector<Byte> Bytes(const VolumeDescriptor& v) {
        const Byte* b = reinterpret_cast<const Byte*>(&v);
        return {b, b + sizeof v};
    }

    // The text screen, one line per row.
    std::string Screen() const {
        std::string text;
        for (unsigned row = 0; row < m.textRows(); ++row) {
            for (unsigned col = 0; col < m.textColumns(); ++col) text += static_cast<char>(m.textCell(row, col) & 0xFF);
            text += '\n';
        }
        return text;
    }
};
