// BIOS disk service (interrupt 13h): the dispatch on AH over the drives.
// Requests name cylinder, head and sector as the BIOS packs them: CH the
// cylinder's bits 0-7, CL bits 0-5 the sector and bits 6-7 cylinder bits 8-9,
// DH the head; on a drive of at most 64 heads DH bits 6-7 are cylinder bits
// 10-11. Status goes in AH with the carry flag set on failure, and is kept
// for function 01h. Every reset, read, write and verify is logged.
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

DiskCall DecodeRequest(const Machine& m, const Regs& r) {
    DiskCall call;
    call.function = r.ah();
    call.drive = r.dl();
    call.count = r.al();
    call.sector = r.cl() & 0x3F;
    call.cylinder = static_cast<std::uint16_t>(r.ch() | (r.cl() & 0xC0) << 2);
    call.head = r.dh();
    if (m.disks.present(call.drive) && m.disks.geometry(call.drive).heads <= 64) {
        call.cylinder = static_cast<std::uint16_t>(call.cylinder | (r.dh() & 0xC0) << 4);
        call.head = r.dh() & 0x3F;
    }
    return call;
}

// Reset, read, write and verify all begin by finding the drive.
void DiskOperate(Machine& m, Regs& r) {
    DiskCall call = DecodeRequest(m, r);
    DiskStatus status = DiskStatus::Ok;
    if (!m.disks.present(call.drive)) {
        status = m.disks.missingDriveStatus(call.drive);
    } else if (call.function != 0x00) {
        const DiskAccess access = call.function == 0x02   ? DiskAccess::Read
                                  : call.function == 0x03 ? DiskAccess::Write
                                                          : DiskAccess::Verify;
        status = m.disks.transfer(access, call.drive, call.cylinder, call.head, call.sector, call.count, m.memory,
                                  r.es, r.bx);
    }
    if (call.function != 0x00) r.setAl(status == DiskStatus::Ok ? call.count : 0);  // sectors transferred
    if (call.function == 0x00) call = DiskCall{0x00, call.drive};
    call.status = status;
    m.disks.record(call);
    DiskFinish(m, r, status);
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
