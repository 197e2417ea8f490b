// The VGA's register files (sequencer, graphics controller, CRT controller,
// miscellaneous output) behind their index and data ports, and its video
// memory as four planes of 64 KB. The graphics window at A000h reaches the
// planes through the sequencer's map mask and memory mode and the graphics
// controller's read and write modes, as the adapter does; text modes keep
// the colour text buffer at B800h in ordinary memory.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace pc {

// One mode's register values, as the BIOS's mode tables hold them.
struct VgaRegisterSet {
    std::uint8_t miscOutput;
    std::array<std::uint8_t, 5> sequencer;
    std::array<std::uint8_t, 25> crtc;
    std::array<std::uint8_t, 9> graphics;
};

extern const VgaRegisterSet VgaMode3;   // 80 x 25 colour text
extern const VgaRegisterSet VgaMode13;  // 320 x 200, 256 colours, chain 4

class Vga {
public:
    static constexpr std::uint16_t MiscWritePort = 0x3C2;
    static constexpr std::uint16_t SequencerIndexPort = 0x3C4;
    static constexpr std::uint16_t SequencerDataPort = 0x3C5;
    static constexpr std::uint16_t MiscReadPort = 0x3CC;
    static constexpr std::uint16_t GraphicsIndexPort = 0x3CE;
    static constexpr std::uint16_t GraphicsDataPort = 0x3CF;
    static constexpr std::uint16_t CrtcIndexPort = 0x3D4;      // colour; 3B4h when misc bit 0 is clear
    static constexpr std::uint16_t CrtcDataPort = 0x3D5;
    static constexpr std::uint16_t MonoCrtcIndexPort = 0x3B4;
    static constexpr std::uint16_t MonoCrtcDataPort = 0x3B5;

    static constexpr std::uint32_t PlaneSize = 0x10000;
    static constexpr std::uint32_t WindowStart = 0xA0000;  // the 64 KB graphics window

    Vga();

    bool handles(std::uint16_t port) const;
    std::uint8_t in(std::uint16_t port);
    void out(std::uint16_t port, std::uint8_t value);

    // What a BIOS mode set loads.
    void load(const VgaRegisterSet& registers);

    std::uint8_t miscOutput() const { return misc_; }
    std::uint8_t sequencer(std::uint8_t index) const { return sequencer_.at(index); }
    std::uint8_t graphics(std::uint8_t index) const { return graphics_.at(index); }
    std::uint8_t crtc(std::uint8_t index) const { return crtc_.at(index); }

    // Whether the graphics controller decodes A000h (memory map 0 or 1).
    bool mapsWindow() const;
    // The A000h window, as the processor reads and writes it.
    std::uint8_t readWindow(std::uint16_t offset);
    void writeWindow(std::uint16_t offset, std::uint8_t value);

    std::uint8_t plane(unsigned index, std::uint16_t address) const { return (*planes_)[index & 3][address]; }

private:
    bool colourCrtc() const { return misc_ & 1; }
    void writeCrtc(std::uint8_t value);
    std::uint8_t writeData(unsigned plane, std::uint8_t value) const;

    std::uint8_t misc_ = 0;
    std::uint8_t sequencerIndex_ = 0, graphicsIndex_ = 0, crtcIndex_ = 0;
    std::array<std::uint8_t, 5> sequencer_{};
    std::array<std::uint8_t, 9> graphics_{};
    std::array<std::uint8_t, 25> crtc_{};
    std::array<std::uint8_t, 4> latches_{};
    using Planes = std::array<std::array<std::uint8_t, PlaneSize>, 4>;
    std::unique_ptr<Planes> planes_;
};

}  // namespace pc
