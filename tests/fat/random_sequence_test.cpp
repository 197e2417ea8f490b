// Random sequences of writes, overwrites, new directories, deletions and
// tree deletions against a model of the tree; at the end mtools must list
// exactly the model's tree with its contents, and fsck.fat find nothing.
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "fs_fixture.h"

namespace {

using fstest::FsTest;

// Runs random operations on a mounted volume and mirrors each successful one in a Model, which
// then serves as the expected tree. An operation takes its directory or file from the model, calls
// the code under test and changes the model only once the call has returned the expected value.
// After up to 200 operations the image is judged from outside, by mtools and fsck.fat. Volume and
// model carry over from one seed to the next, so the second round works on what the first left
// behind.
struct Model {
    std::set<std::string> dirs{""};            // DOS paths, "" the root, "/A/B" below it
    std::map<std::string, std::string> files;  // "/A/B/F.TXT" -> contents
};

class RandomSequence : public FsTest, public ::testing::WithParamInterface<int> {
protected:
    std::mt19937 rng;
    Model model;

    // Uniform in 0 to n - 1. n must not be 0, because n - 1 would wrap to the largest size_t;
    // callers therefore check for empty sets first.
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

    std::string RandomName(std::size_t longest) {
        static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
        std::string s;
        for (std::size_t n = 1 + Below(longest); n > 0; --n) s += chars[Below(chars.size())];
        return s;
    }
    template <typename Set>
    std::string Pick(const Set& set) {
        auto it = set.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(Below(set.size())));
        // The choice must be made at compile time: a map's element is a pair, so returning *it
        // would not compile for it.
        if constexpr (std::is_same_v<Set, std::set<std::string>>) {
            return *it;
        } else {
            return it->first;
        }
    }
    // The model keeps mtools' forward slashes, while the calls under test get backslashes:
    // "/A/B.TXT" becomes "\A\B.TXT".
    static std::string Ours(const std::string& dos) {
        std::string s = dos;
        for (char& c : s) c = c == '/' ? '\\' : c;
        return s;
    }
    // Directories that hold few entries, so that no fixed root fills.
    std::string RoomyDir() {
        for (int tries = 0; tries < 8; ++tries) {
            const std::string dir = Pick(model.dirs);
            if (EntriesIn(dir) < 40) return dir;
        }
        // After eight crowded picks any directory will do, so the search ends even when all are
        // crowded.
        return Pick(model.dirs);
    }
    // Counts direct children only: below "/A", "/A/F.TXT" counts, but "/A/B/F.TXT" has a further
    // slash and does not. For the root the prefix is just "/".
    std::size_t EntriesIn(const std::string& dir) {
        std::size_t n = 0;
        for (const std::string& d : model.dirs) n += !d.empty() && d.rfind(dir + "/", 0) == 0 && d.find('/', dir.size() + 1) == std::string::npos;
        for (const auto& [f, data] : model.files) n += f.rfind(dir + "/", 0) == 0 && f.find('/', dir.size() + 1) == std::string::npos;
        return n;
    }
    std::string RandomData() {
        const std::size_t g = DirGroupBytes();
        // Mostly 0 to 3 * g + 1 bytes, which takes in the empty file, exact multiples of the group
        // size and one byte over; about one in ten may reach 19999 bytes.
        const std::size_t size = Below(10) == 0 ? Below(20000) : Below(3 * g + 2);
        return fstest::Pattern(size, static_cast<unsigned>(Below(256)));
    }

    void WriteNew() {
        std::string dir = RoomyDir();
        if (Below(4) == 0) dir += "/" + RandomName(8);  // a directory the write makes
        const std::string path = dir + "/" + RandomName(8) + "." + RandomName(3);
        if (model.files.count(path) || model.dirs.count(path)) return;
        const std::string data = RandomData();
        ASSERT_EQ(Write(P(Ours(path)), data), FatDone) << path;
        // Does nothing when the directory was already known; otherwise it records the one the
        // write has just made.
        model.dirs.insert(dir);
        model.files[path] = data;
    }
    void Overwrite() {
        if (model.files.empty()) return;
        const std::string path = Pick(model.files);
        const std::string data = RandomData();
        ASSERT_EQ(Write(P(Ours(path)), data), FatDone) << path;
        model.files[path] = data;
    }
    void MakeDir() {
        const std::string path = RoomyDir() + "/" + RandomName(8);
        if (model.dirs.count(path)) return;
        // Files here always carry an extension, so a bare name with empty data stands for a
        // directory, and the two kinds of path cannot collide in the model.
        ASSERT_EQ(Write(P(Ours(path)), ""), FatDone) << path;
        model.dirs.insert(path);
    }
    void Delete() {
        if (model.files.empty() || Below(8) == 0) {
            // Something that is not there.
            ASSERT_EQ(DeleteFile(P(Ours(Pick(model.dirs) + "/NOTHERE.X"))), 0);
            return;
        }
        const std::string path = Pick(model.files);
        ASSERT_EQ(DeleteFile(P(Ours(path))), 1) << path;
        model.files.erase(path);
    }
    void DeleteTree() {
        if (model.dirs.size() < 2) return;
        const std::string dir = Pick(model.dirs);
        if (dir.empty()) return;
        // The qualifier is needed because this method hides the base class's method of the same
        // name.
        ASSERT_EQ(FsTest::DeleteTree(P(Ours(dir))), 1) << dir;
        // The added slash keeps siblings apart: deleting "/A" takes "/A/B" along but leaves "/AB".
        // The root entry "" never matches, so Pick always finds a directory.
        std::erase_if(model.dirs, [&](const std::string& d) { return d == dir || d.rfind(dir + "/", 0) == 0; });
        std::erase_if(model.files, [&](const auto& f) { return f.first.rfind(dir + "/", 0) == 0; });
    }

    void ExpectMtoolsSeesTheModel() {
        std::set<std::string> expected;
        for (const std::string& d : model.dirs) {
            // The bare mdir listing ends directories with a slash, so "/A/B" is expected as
            // "::/A/B/" and a file as "::/A/F.TXT".
            if (!d.empty()) expected.insert("::" + d + "/");
        }
        for (const auto& [f, data] : model.files) expected.insert("::" + f);
        std::set<std::string> listed;
        std::istringstream lines(disks.Run("MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1 mdir -i '" + vol + "' -/ -b ::/"));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) listed.insert(line);
        }
        EXPECT_EQ(listed, expected);
        for (const auto& [f, data] : model.files) EXPECT_EQ(disks.Type(vol, f), data) << f;
    }
};

TEST_P(RandomSequence, AgreesWithTheModel) {
    MakeVolume(GetParam());
    Mount();
    for (unsigned seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each round has a fixed seed, such as 1012 and 2012 for FAT12, so a failure can be
        // repeated with the same standard library.
        rng.seed(seed * 1000 + static_cast<unsigned>(GetParam()));
        // A failed ASSERT only leaves the helper it stands in, so the loop has to look for it
        // before going on with a model that no longer fits.
        for (int op = 0; op < 200 && !HasFatalFailure(); ++op) {
            switch (Below(10)) {
            case 0: case 1: case 2: case 3: WriteNew(); break;
            case 4: case 5: Overwrite(); break;
            case 6: MakeDir(); break;
            case 7: case 8: Delete(); break;
            default: if (Below(2) == 0) DeleteTree(); break;
            }
        }
        ExpectMtoolsSeesTheModel();
        const disktest::FsckResult fsck = Fsck();
        EXPECT_TRUE(fsck.clean) << fsck.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Fat, RandomSequence, ::testing::Values(12, 16, 32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

}  // namespace
