// BIOS disk service (interrupt 13h): the dispatch on AH over the drives.
// Status goes in AH with the carry flag set on failure, and is kept for
// function 01h.
#include "pc/bios_data.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace pc {

namespace {

void DiskFinish(Machine& m, Regs& r, DiskStatus status) {
    const std::uint8_t code = static_cast<std::uint8_t>(status);
    m.disks.setLastStatus(status);
    m.memory.write8(BiosDataSeg, r.dl() & 0x80 ? bda::HardDiskStatus : bda::FloppyStatus, code);
    r.setAh(code);
    r.carry = status != DiskStatus::Ok;
}

// Reset, read, write and verify all begin by finding the drive.
void DiskOperate(Machine& m, Regs& r) {
    const bool transfers = r.ah() != 0x00;
    if (!m.disks.present(r.dl())) {
        if (transfers) r.setAl(0);  // sectors transferred
        DiskFinish(m, r, m.disks.missingDriveStatus(r.dl()));
        return;
    }
    DiskFinish(m, r, DiskStatus::Ok);
}

void DiskLastStatus(Machine& m, Regs& r) {
    const DiskStatus status = m.disks.lastStatus();
    r.setAh(static_cast<std::uint8_t>(status));
    r.carry = status != DiskStatus::Ok;
}

}  // namespace

void int13(Regs& r) {
    Machine& m = current();
    switch (r.ah()) {
    case 0x00:
    case 0x02:
    case 0x03:
    case 0x04:
        DiskOperate(m, r);
        break;
    case 0x01: DiskLastStatus(m, r); break;
    default: DiskFinish(m, r, DiskStatus::BadCommand); break;
    }
}

}  // namespace pc
