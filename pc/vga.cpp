#include "pc/vga.h"

namespace pc {

namespace {

// Register numbers the model acts on.
constexpr std::uint8_t SeqMapMask = 0x02;
constexpr std::uint8_t SeqMemoryMode = 0x04;
constexpr std::uint8_t GcSetReset = 0x00;
constexpr std::uint8_t GcEnableSetReset = 0x01;
constexpr std::uint8_t GcColourCompare = 0x02;
constexpr std::uint8_t GcRotate = 0x03;
constexpr std::uint8_t GcReadMap = 0x04;
constexpr std::uint8_t GcMode = 0x05;
constexpr std::uint8_t GcMisc = 0x06;
constexpr std::uint8_t GcColourDontCare = 0x07;
constexpr std::uint8_t GcBitMask = 0x08;
constexpr std::uint8_t CrtcOverflow = 0x07;
constexpr std::uint8_t CrtcVerticalRetraceEnd = 0x11;

constexpr std::uint8_t Chain4 = 0x08;          // memory mode
constexpr std::uint8_t OddEvenOff = 0x04;      // memory mode
constexpr std::uint8_t CrtcProtect = 0x80;     // vertical retrace end
constexpr std::uint8_t LineCompareBit8 = 0x10; // overflow: the one bit protection spares

std::uint8_t Rotate(std::uint8_t value, unsigned count) {
    count &= 7;
    return static_cast<std::uint8_t>(value >> count | value << (8 - count));
}

std::uint8_t Spread(bool bit) {
    return bit ? 0xFF : 0x00;
}

}  // namespace

// The IBM VGA's values for the two modes the BIOS here sets.
const VgaRegisterSet VgaMode3 = {
    0x67,
    {0x03, 0x00, 0x03, 0x00, 0x02},
    {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF},
};

const VgaRegisterSet VgaMode13 = {
    0x63,
    {0x03, 0x01, 0x0F, 0x00, 0x0E},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
};

Vga::Vga() : planes_(std::make_unique<Planes>()) {
    load(VgaMode3);
}

bool Vga::handles(std::uint16_t port) const {
    switch (port) {
    case MiscWritePort:
    case SequencerIndexPort:
    case SequencerDataPort:
    case MiscReadPort:
    case GraphicsIndexPort:
    case GraphicsDataPort:
    case CrtcIndexPort:
    case CrtcDataPort:
    case MonoCrtcIndexPort:
    case MonoCrtcDataPort: return true;
    default: return false;
    }
}

// An index beyond a register file reads FFh and takes no writes; the CRT
// controller answers at 3D4h or 3B4h as misc output bit 0 chooses.
std::uint8_t Vga::in(std::uint16_t port) {
    const bool crtcHere = colourCrtc() ? port == CrtcIndexPort || port == CrtcDataPort
                                       : port == MonoCrtcIndexPort || port == MonoCrtcDataPort;
    switch (port) {
    case MiscReadPort: return misc_;
    case SequencerIndexPort: return sequencerIndex_;
    case SequencerDataPort: return sequencerIndex_ < sequencer_.size() ? sequencer_[sequencerIndex_] : 0xFF;
    case GraphicsIndexPort: return graphicsIndex_;
    case GraphicsDataPort: return graphicsIndex_ < graphics_.size() ? graphics_[graphicsIndex_] : 0xFF;
    case CrtcIndexPort:
    case MonoCrtcIndexPort: return crtcHere ? crtcIndex_ : 0xFF;
    case CrtcDataPort:
    case MonoCrtcDataPort: return crtcHere && crtcIndex_ < crtc_.size() ? crtc_[crtcIndex_] : 0xFF;
    default: return 0xFF;  // 3C2h reads the input status, which is not modelled
    }
}

void Vga::out(std::uint16_t port, std::uint8_t value) {
    const bool crtcHere = colourCrtc() ? port == CrtcIndexPort || port == CrtcDataPort
                                       : port == MonoCrtcIndexPort || port == MonoCrtcDataPort;
    switch (port) {
    case MiscWritePort: misc_ = value; break;
    case SequencerIndexPort: sequencerIndex_ = value & 0x07; break;
    case SequencerDataPort:
        if (sequencerIndex_ < sequencer_.size()) sequencer_[sequencerIndex_] = value;
        break;
    case GraphicsIndexPort: graphicsIndex_ = value & 0x0F; break;
    case GraphicsDataPort:
        if (graphicsIndex_ < graphics_.size()) graphics_[graphicsIndex_] = value;
        break;
    case CrtcIndexPort:
    case MonoCrtcIndexPort:
        if (crtcHere) crtcIndex_ = value & 0x1F;
        break;
    case CrtcDataPort:
    case MonoCrtcDataPort:
        if (crtcHere) writeCrtc(value);
        break;
    default: break;
    }
}

// Bit 7 of register 11h protects registers 0 to 7, all but the overflow
// register's line-compare bit.
void Vga::writeCrtc(std::uint8_t value) {
    if (crtcIndex_ >= crtc_.size()) return;
    const bool protectedRegister = (crtc_[CrtcVerticalRetraceEnd] & CrtcProtect) && crtcIndex_ <= CrtcOverflow;
    if (!protectedRegister) {
        crtc_[crtcIndex_] = value;
    } else if (crtcIndex_ == CrtcOverflow) {
        crtc_[CrtcOverflow] = static_cast<std::uint8_t>((crtc_[CrtcOverflow] & ~LineCompareBit8) | (value & LineCompareBit8));
    }
}

void Vga::load(const VgaRegisterSet& registers) {
    misc_ = registers.miscOutput;
    sequencer_ = registers.sequencer;
    crtc_ = registers.crtc;
    graphics_ = registers.graphics;
}

bool Vga::mapsWindow() const {
    return ((graphics_[GcMisc] >> 2) & 3) <= 1;
}

// Chain 4 takes the plane from the address's low two bits, odd/even from
// its low bit; otherwise the address is the same in every plane. A read
// fills the four latches.
std::uint8_t Vga::readWindow(std::uint16_t offset) {
    const std::uint8_t memoryMode = sequencer_[SeqMemoryMode];
    std::uint16_t address = offset;
    int plane = -1;
    if (memoryMode & Chain4) {
        plane = offset & 3;
        address = offset & 0xFFFC;
    } else if (!(memoryMode & OddEvenOff)) {
        plane = (graphics_[GcReadMap] & 2) | (offset & 1);
        address = offset & 0xFFFE;
    }
    for (unsigned p = 0; p < 4; ++p) latches_[p] = (*planes_)[p][address];
    if (plane >= 0) return latches_[static_cast<unsigned>(plane)];
    if (!(graphics_[GcMode] & 0x08)) return latches_[graphics_[GcReadMap] & 3];
    // Read mode 1: a bit is set where every plane that counts matches the colour.
    std::uint8_t match = 0xFF;
    for (unsigned p = 0; p < 4; ++p) {
        if (!(graphics_[GcColourDontCare] >> p & 1)) continue;
        match &= static_cast<std::uint8_t>(~(latches_[p] ^ Spread(graphics_[GcColourCompare] >> p & 1)));
    }
    return match;
}

void Vga::writeWindow(std::uint16_t offset, std::uint8_t value) {
    const std::uint8_t memoryMode = sequencer_[SeqMemoryMode];
    std::uint8_t planes = sequencer_[SeqMapMask] & 0x0F;
    std::uint16_t address = offset;
    if (memoryMode & Chain4) {
        planes &= static_cast<std::uint8_t>(1u << (offset & 3));
        address = offset & 0xFFFC;
    } else if (!(memoryMode & OddEvenOff)) {
        planes &= (offset & 1) ? 0x0A : 0x05;
        address = offset & 0xFFFE;
    }
    for (unsigned p = 0; p < 4; ++p)
        if (planes >> p & 1) (*planes_)[p][address] = writeData(p, value);
}

// The graphics controller's write modes: set/reset, rotation, the logical
// function with the latches, and the bit mask.
std::uint8_t Vga::writeData(unsigned plane, std::uint8_t value) const {
    const std::uint8_t latch = latches_[plane];
    const unsigned writeMode = graphics_[GcMode] & 3;
    if (writeMode == 1) return latch;
    const std::uint8_t rotated = Rotate(value, graphics_[GcRotate]);
    const bool setReset = graphics_[GcSetReset] >> plane & 1;
    std::uint8_t data = rotated;
    std::uint8_t mask = graphics_[GcBitMask];
    switch (writeMode) {
    case 0:
        if (graphics_[GcEnableSetReset] >> plane & 1) data = Spread(setReset);
        break;
    case 2: data = Spread(value >> plane & 1); break;
    default:  // 3
        data = Spread(setReset);
        mask &= rotated;
        break;
    }
    switch ((graphics_[GcRotate] >> 3) & 3) {
    case 1: data &= latch; break;
    case 2: data |= latch; break;
    case 3: data ^= latch; break;
    default: break;
    }
    return static_cast<std::uint8_t>((data & mask) | (latch & ~mask));
}

}  // namespace pc
