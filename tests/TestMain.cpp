// Entry of every test program: a display-less platform, a private runtime
// folder and a stall limit, so a window nothing answers fails the test
// instead of hanging it. Set here rather than by ctest so a test program
// run by hand behaves the same.
#include "support/Sanitizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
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
} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("VEXO_UI_STALL_TIMEOUT", kStallSekunden, 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        std::string dir = std::filesystem::temp_directory_path() / ("vexo-test-runtime-" + std::to_string(getuid()));
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
