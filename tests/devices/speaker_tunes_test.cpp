// Speaker and tunes, judged by the tone log of timer channel 2 in the
// machine's virtual time (a delay unit is one millisecond there).
#include <gtest/gtest.h>

#include <vector>

#include "devices/speaker_tunes.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace {

class Speaker : public ::testing::Test {
protected:
    Speaker() { m.clock.mode = pc::BiosClock::Mode::Manual; }

    pc::Machine m;
    pc::Bind bind{m};

    const std::vector<pc::Tone>& tones() const { return m.ports.speaker.tones(); }
    std::uint64_t nowMs() const { return pc::Microseconds(m.time.now()) / 1000; }
    void play(std::vector<Byte> tune) { SpkPlayTune(CStr(tune.data(), static_cast<Word>(tune.size()))); }
};

struct Expected {
    std::uint32_t hz;
    std::uint64_t startMs, durationMs;
};

void ExpectTones(const std::vector<pc::Tone>& tones, const std::vector<Expected>& expected) {
    ASSERT_EQ(tones.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tones[i].hz, expected[i].hz) << i;
        EXPECT_EQ(tones[i].mode, 3) << i;
        EXPECT_EQ(tones[i].startUs(), expected[i].startMs * 1000) << i;
        EXPECT_EQ(tones[i].durationUs(), expected[i].durationMs * 1000) << i;
    }
}

TEST(SpeakerDivisors, FromHertzAndNotes) {
    const Word hz[][2] = {{440, 2711}, {1000, 1193}, {19, 62799}, {65535, 18},
                          // below 19 Hz the divisor would not fit: 19 Hz's
                          {18, 62799}, {1, 62799}, {0, 62799}};
    for (const auto& c : hz) EXPECT_EQ(SpkHzToDivisor(c[0]), c[1]) << c[0];
    const Word notes[][2] = {{105, 169}, {57, 2704}, {48, 4560}, {2, 64768}, {107, 150},
                             // outside the table: the nearer end
                             {0, 64768}, {1, 64768}, {108, 150}, {255, 150}};
    for (const auto& c : notes) EXPECT_EQ(SpkNoteDivisor(static_cast<Byte>(c[0])), c[1]) << c[0];
}

TEST(SpeakerInterpolate, BetweenTheSpanValuesEitherWay) {
    const Word cases[][4] = {{100, 200, 0, 100},     {100, 200, 32768, 150}, {100, 200, 65535, 199},
                             {0, 65535, 65535, 65534}, {200, 100, 32768, 150}, {200, 100, 65535, 101},
                             {7, 7, 40000, 7}};
    for (const auto& c : cases) {
        spanFrom = c[0];
        spanTo = c[1];
        EXPECT_EQ(SpkInterpolate(c[2]), c[3]) << c[0] << ' ' << c[1] << ' ' << c[2];
    }
}

TEST_F(Speaker, ABeepSetsMode3AndSoundsForItsUnits) {
    pc::out8(0x43, 0x90);  // channel 2 left in mode 0 with low-byte loading
    SpkBeep(440, 100);
    ExpectTones(tones(), {{440, 0, 100}});
    EXPECT_EQ(tones()[0].divisor, 2711u);
    EXPECT_EQ(pc::in8(0x61) & 3, 0);
}

TEST_F(Speaker, ZeroHertzIsSilenceZeroUnitsNothing) {
    SpkBeep(0, 50);
    EXPECT_TRUE(tones().empty());
    EXPECT_EQ(nowMs(), 50u);
    SpkBeep(440, 0);
    SpkDelay(0);
    EXPECT_TRUE(tones().empty());
    EXPECT_EQ(nowMs(), 50u);
    SpkDelay(3);
    EXPECT_EQ(m.time.delayUnits(), 53u);
}

TEST_F(Speaker, TempoSetsTheBeatAndTempo0And1AreRefused) {
    const Word cases[][2] = {{120, 500}, {2, 30000}, {255, 235}, {60, 1000}, {0, 2000}, {1, 2000}};
    for (const auto& c : cases) {
        play({SpkTempo, static_cast<Byte>(c[0]), SpkEnd});
        EXPECT_EQ(beatUnits, c[1]) << c[0];
    }
    play({SpkEnd});
    EXPECT_EQ(beatUnits, 2000u);  // a new tune starts at the default beat
    EXPECT_TRUE(tones().empty());
}

TEST_F(Speaker, AShortTuneLogsItsNotesAndRestsToTheUnit) {
    play({SpkTempo, 120,             // 500 units a beat
          SpkNote, 57, 128, 192,     // a beat of A4: 375 sounding, 125 silent
          SpkRest, 64,               // half a beat
          SpkNote, 48, 64, 255,      // half a beat of C4: 249 sounding, 1 silent
          SpkNote, 69, 32, 128,      // a quarter beat of A5: 62 and 63
          SpkEnd, SpkNote, 57, 128, 128});
    ExpectTones(tones(), {{441, 0, 375}, {261, 750, 249}, {882, 1000, 62}});
    EXPECT_EQ(nowMs(), 1125u);
    EXPECT_EQ(spanFrom, 62u);
    EXPECT_EQ(spanTo, 63u);
    EXPECT_FALSE(m.ports.speaker.sounding());
}

TEST_F(Speaker, RestsAndSilentNotesAtTheDefaultBeat) {
    play({SpkRest, 64, SpkNote, 57, 128, 0, SpkNote, 57, 1, 255, 'X'});
    // 'R' 64 rests 1000 units; a note sounding 0 units rests its 2000; a
    // note of 1/128 beat has 15 units and sounds 255/256 of them: 14.
    ExpectTones(tones(), {{441, 3000, 14}});
    EXPECT_EQ(nowMs(), 3015u);
}

TEST_F(Speaker, ATuneEndsAtAnyOtherByteAndNeverPassesItsSize) {
    play({'n', SpkNote, 57, 128, 128});
    play({'T'});
    play({SpkNote, 57, 128});  // a note cut short by the end of the tune
    EXPECT_TRUE(tones().empty());
    EXPECT_EQ(nowMs(), 0u);
    // A tune without its end command stops at its last byte.
    const Byte tune[] = {SpkTempo, 120, SpkNote, 57, 128, 128, SpkNote, 57, 128, 128};
    SpkPlayTune(CStr(tune, 6));
    ExpectTones(tones(), {{441, 0, 250}});
    EXPECT_EQ(nowMs(), 500u);
}

TEST_F(Speaker, ASweepSoundsEveryFrequencyUpOrDown) {
    SpkSweep(100, 103, SpkDelayLoops);
    SpkSweep(103, 100, 2 * SpkDelayLoops);
    SpkSweep(440, 440, SpkDelayLoops);
    ExpectTones(tones(), {{100, 0, 1}, {101, 1, 1}, {102, 2, 1}, {103, 3, 1}, {103, 4, 2}, {102, 6, 2},
                          {101, 8, 2}, {100, 10, 2}, {440, 12, 1}});
}

TEST_F(Speaker, ASweepComparesUnsignedAndZeroLoopsWaitNothing) {
    SpkSweep(30000, 33000, 0);  // 33000 is negative as a signed word
    ASSERT_FALSE(tones().empty());
    EXPECT_EQ(tones().front().divisor, 39u);
    EXPECT_EQ(tones().back().divisor, 36u);
    EXPECT_EQ(tones().size(), 4u);  // divisors 39, 38, 37, 36
    EXPECT_EQ(nowMs(), 0u);
    EXPECT_EQ(spanFrom, 30000u);
    EXPECT_EQ(spanTo, 33000u);
}

}  // namespace
