#include "pc/disk_drives.h"

namespace pc {

bool DiskDrives::present(std::uint8_t) const {
    return false;
}

DiskStatus DiskDrives::missingDriveStatus(std::uint8_t drive) const {
    return drive & 0x80 ? DiskStatus::BadCommand : DiskStatus::Timeout;
}

}  // namespace pc
