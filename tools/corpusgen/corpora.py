"""The five corpora: their groups in order."""

import groups
from template import block

PROGRAMS = ["conform-a", "conform-bn", "conform-os", "conform-stx", "conform-vx"]


def corpus(program):
    if program == "conform-a":
        return groups.a_singles() + block("ADC") + block("ADD") + block("AND") + groups.arpl()
    if program == "conform-bn":
        return (groups.bn_bsf_to_bound() + block("CMP") + groups.bn_cmc_to_das() + groups.bn_dec_to_imul()
                + groups.bn_in_to_lss() + block("MOV") + groups.bn_movs_to_not())
    if program == "conform-os":
        return (block("OR") + groups.os_out_to_push() + groups.os_rotates_to_shrd() + block("SBB")
                + groups.os_tail())
    if program == "conform-stx":
        return block("SUB") + block("TEST") + block("XCHG")
    if program == "conform-vx":
        return block("XOR") + groups.vx_tail()
    raise ValueError(program)
