// The captions of the two result rows: the one pair of conform-stx,
// conform-os and conform-vx, and the longer pair of conform-a and conform-bn.
#pragma once

#include "core/types.h"

inline constexpr Byte captionZek[] = "OPCODE BY ZEK\r";
inline constexpr Byte captionCodeview[] = "OPCODE BY CODEVIEW\r";
inline constexpr Byte captionTorvanestZek[] = "OPCODE BY TORVANEST ZEK\r";
inline constexpr Byte captionMicrosoftCodeview[] = "OPCODE BY MICROSOFT CODEVIEW\r";
