// Directory entries, their time stamps from the CMOS clock, and 8.3 names.
#include "fat/dir_entry.h"

#include "core/str.h"
#include "pc/pc.h"

DirEntry entryRecord = {};
DirEntry dotEntryTemplate = {{'.', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, {' ', ' ', ' '}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
DirEntry dotDotEntryTemplate = {{'.', '.', ' ', ' ', ' ', ' ', ' ', ' '}, {' ', ' ', ' '}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

namespace {

const Word cmosIndexPort = 0x70;
const Word cmosDataPort = 0x71;
const Byte cmosSeconds = 0x00;
const Byte cmosMinutes = 0x02;
const Byte cmosHours = 0x04;
const Byte cmosDay = 0x07;
const Byte cmosMonth = 0x08;
const Byte cmosYear = 0x09;
// Two reads in a row agree within a few tries unless the clock is broken.
const Word cmosTries = 8;

const Dword dirLargestSize = 1000000000;

// The twelve bytes that no name byte may be, besides those below 20h,
// E5h and A8h-CFh.
const Byte dirBadNameBytes[] = {0x2F, 0x5C, 0x22, 0x2A, 0x3C, 0x3E, 0x3F, 0x60, 0x27, 0x2C, 0x3A, 0x7C};

// The bytes a name we write may hold besides letters and digits.
const Byte dirNameExtras[] = {'!', '#', '$', '%', '&', '(', ')', '-', '@', '^', '_', '{', '}', '~'};

Byte CmosRead(Byte reg) {
    pc::out8(cmosIndexPort, reg);
    return pc::in8(cmosDataPort);
}

Word BcdValue(Byte bcd) { return static_cast<Word>((bcd >> 4) * 10 + (bcd & 0x0F)); }

struct ClockReading {
    Byte hours, minutes, seconds, year, month, day;
};

ClockReading CmosReadAll() {
    ClockReading r;
    r.hours = CmosRead(cmosHours);
    r.minutes = CmosRead(cmosMinutes);
    r.seconds = CmosRead(cmosSeconds);
    r.year = CmosRead(cmosYear);
    r.month = CmosRead(cmosMonth);
    r.day = CmosRead(cmosDay);
    return r;
}

Word SameReading(const ClockReading& a, const ClockReading& b) {
    return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds && a.year == b.year &&
           a.month == b.month && a.day == b.day;
}

Word IsBadNameByte(Byte b) {
    if (b == DirDeletedMark || b < 0x20 || (b >= 0xA8 && b <= 0xCF)) return 1;
    for (Byte bad : dirBadNameBytes) {
        if (b == bad) return 1;
    }
    return 0;
}

Word IsNameChar(Byte b) {
    if ((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')) return 1;
    for (Byte extra : dirNameExtras) {
        if (b == extra) return 1;
    }
    return 0;
}

// Copies the run of s from `at` up to a '.', the CR or `limit` bytes into
// resultBuffer at `to`, padded with blanks to `limit`.
void CopyNamePart(CStr s, Dword at, Dword to, Dword limit) {
    Dword n = 0;
    while (n < limit && StrGet(s, at + n) != '.' && StrGet(s, at + n) != CR) {
        resultBuffer[to + n] = StrGet(s, at + n);
        n++;
    }
    for (; n < limit; n++) resultBuffer[to + n] = ' ';
}

}  // namespace

Dword DirFirstCluster(const DirEntry& record) {
    return Dword{record.clusterHigh} << 16 | record.clusterLow;
}

void DirSetFirstCluster(DirEntry& record, Dword cluster) {
    record.clusterHigh = static_cast<Word>(cluster >> 16);
    record.clusterLow = static_cast<Word>(cluster);
}

Dword DirSlotFirstCluster(Word seg, Word off) {
    return Dword{pc::peek16(seg, static_cast<Word>(off + DirOffClusterHigh))} << 16 |
           pc::peek16(seg, static_cast<Word>(off + DirOffClusterLow));
}

void DirReadClock(Word& time, Word& date) {
    ClockReading r = CmosReadAll();
    for (Word i = 0; i < cmosTries; ++i) {
        const ClockReading again = CmosReadAll();
        if (SameReading(r, again)) break;
        r = again;
    }
    const Word year = BcdValue(r.year);
    const Word yearField = year < 80 ? year + 20 : year - 80;
    time = static_cast<Word>(BcdValue(r.hours) * 2048 + BcdValue(r.minutes) * 32 + BcdValue(r.seconds) / 2);
    date = static_cast<Word>(yearField * 512 + BcdValue(r.month) * 32 + BcdValue(r.day));
}

// One clock reading serves both stamps of the fill.
void DirFillEntry(Word seg, Word off, const DirEntry& source) {
    Word time = 0;
    Word date = 0;
    DirReadClock(time, date);
    for (Word i = 0; i < 8; ++i) pc::poke8(seg, static_cast<Word>(off + i), source.name[i]);
    for (Word i = 0; i < 3; ++i) pc::poke8(seg, static_cast<Word>(off + 8 + i), source.extension[i]);
    pc::poke8(seg, static_cast<Word>(off + DirOffAttribute), source.attribute);
    pc::poke8(seg, static_cast<Word>(off + offsetof(DirEntry, reserved)), 0);
    pc::poke8(seg, static_cast<Word>(off + offsetof(DirEntry, creationFraction)), 0);
    pc::poke16(seg, static_cast<Word>(off + offsetof(DirEntry, creationTime)), time);
    pc::poke16(seg, static_cast<Word>(off + offsetof(DirEntry, creationDate)), date);
    // 12h-15h: the last access date, and the cluster's high word until the source's is copied.
    pc::poke32(seg, static_cast<Word>(off + offsetof(DirEntry, accessDate)), 0);
    if (pc::peek8(seg, static_cast<Word>(off + DirOffWriteTime)) == 0) {
        pc::poke16(seg, static_cast<Word>(off + DirOffWriteTime), time);
        pc::poke16(seg, static_cast<Word>(off + DirOffWriteDate), date);
    }
    pc::poke16(seg, static_cast<Word>(off + DirOffClusterLow), source.clusterLow);
    pc::poke16(seg, static_cast<Word>(off + DirOffClusterHigh), source.clusterHigh);
    pc::poke32(seg, static_cast<Word>(off + DirOffSize), source.size);
}

void DirStampWriteTime(Word seg, Word off) {
    Word time = 0;
    Word date = 0;
    DirReadClock(time, date);
    pc::poke16(seg, static_cast<Word>(off + DirOffWriteTime), time);
    pc::poke16(seg, static_cast<Word>(off + DirOffWriteDate), date);
}

Word DirIsValidEntry(Word seg, Word off) {
    if (pc::peek8(seg, off) == ' ') return 0;
    for (Word i = 0; i < DirNameBytes; ++i) {
        if (IsBadNameByte(pc::peek8(seg, static_cast<Word>(off + i)))) return 0;
    }
    if (pc::peek8(seg, static_cast<Word>(off + DirOffAttribute)) > 0x40) return 0;
    const Word time = pc::peek16(seg, static_cast<Word>(off + DirOffWriteTime));
    if ((time >> 11) > 24 || ((time >> 5) & 0x3F) > 60 || (time & 0x1F) * 2 > 60) return 0;
    const Word date = pc::peek16(seg, static_cast<Word>(off + DirOffWriteDate));
    if (((date >> 5) & 0x0F) > 12 || (date & 0x1F) > 32) return 0;
    return pc::peek32(seg, static_cast<Word>(off + DirOffSize)) <= dirLargestSize;
}

// A name starting with 05h stands for one starting with E5h: it is live.
Word DirIsFreeSlot(Byte first) { return first == 0x00 || first == DirDeletedMark; }

Byte DirNameChecksum(const Byte* name) {
    Byte sum = 0;
    for (Word i = 0; i < DirNameBytes; ++i) sum = static_cast<Byte>(((sum & 1) << 7) + (sum >> 1) + name[i]);
    return sum;
}

void DirMakeShortName(Str name) {
    if (StrGet(name, 0) == CR) return;
    Word dot = 0;
    Word found = 0;
    StrFindChar(name, '.', dot, found);
    if (!found) {
        // Without a '.' the name runs on into the extension; a longer name
        // is cut at 11.
        Dword n = 0;
        while (n < DirNameBytes && StrGet(name, n) != CR) n++;
        for (; n < DirNameBytes; n++) StrPut(name, n, ' ');
        StrPut(name, DirNameBytes, CR);
        return;
    }
    CopyNamePart(name, 0, 0, 8);
    CopyNamePart(name, dot, 8, 3);  // dot is the position of '.', from 1
    for (Word i = 0; i < DirNameBytes; ++i) StrPut(name, i, resultBuffer[i]);
    StrPut(name, DirNameBytes, CR);
    for (Word i = 0; i < DirNameBytes; ++i) resultBuffer[i] = CR;
}

void DirCopyName(const Byte* source, Byte* destination) {
    for (Word i = 0; i < DirNameBytes; ++i) destination[i] = source[i];
}

Word DirCanHoldName(CStr component) {
    Word part = 0;
    Word dots = 0;
    for (Dword i = 0; StrGet(component, i) != CR; ++i) {
        const Byte b = StrGet(component, i);
        if (b == '.') {
            if (++dots > 1 || part == 0) return 0;
            part = 0;
            continue;
        }
        if (!IsNameChar(b)) return 0;
        if (++part > (dots ? 3 : 8)) return 0;
    }
    return dots || part > 0;
}
