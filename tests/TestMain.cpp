// Entry of every test program: a display-less platform, a private runtime
// folder, a temporary folder of the user's own and a stall limit, so a
// window nothing answers fails the test instead of hanging it. Set here
// rather than by ctest so a test program run by hand behaves the same.
#include "support/Sanitizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Seconds a modal wait may see no progress. The sanitizers make every step
// several times slower and a loaded machine stretches that again: there a
// start-up or a long upload can go quiet for longer without hanging (a
// recording of the largest card took 37 s at a load of 50). A real hang
// still ends.
#ifdef VEXO_SANITIZED
constexpr const char *kStallSekunden = "180";
#else
constexpr const char *kStallSekunden = "60";
#endif
// A folder of this user's in the system's temporary folder, named for the
// user and made when missing, with the given rights; where another user
// holds that name, or it is no folder, one of a name of its own.
std::string eigenerOrdner(const std::filesystem::path &basis, const std::string &name, mode_t rechte)
{
    std::string dir = basis / (name + std::to_string(getuid()));
    ::mkdir(dir.c_str(), 0700);
    struct stat st = {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
        std::string muster = basis / (name + std::to_string(getuid()) + "-XXXXXX");
        if (!::mkdtemp(muster.data()))
            return basis.string();
        dir = muster;
    }
    ::chmod(dir.c_str(), rechte);
    return dir;
}
} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("VEXO_UI_STALL_TIMEOUT", kStallSekunden, 0);
    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    if (!std::getenv("XDG_RUNTIME_DIR"))
        setenv("XDG_RUNTIME_DIR", eigenerOrdner(tmp, "vexo-test-runtime-", 0700).c_str(), 1);
    // What the tests write in the temporary folder (files of fixed names,
    // screenshots) is the user's own: another user's left-overs of the same
    // names in the shared folder would refuse it. Readable by others, so a
    // test's child run as another user reaches what the test put there.
    if (!std::getenv("TEST_TMPDIR")) {
        const std::string eigen = eigenerOrdner(tmp, "vexo-test-", 0755);
        setenv("TEST_TMPDIR", eigen.c_str(), 1);
        setenv("TMPDIR", eigen.c_str(), 1);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
