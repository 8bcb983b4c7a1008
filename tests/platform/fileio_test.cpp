// The safe replacement of a file and the bounded read of outside input.
#include "platform/FileIo.h"
#include "tests/support/Dateitext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Gives each test an empty directory of its own, so that leftovers and file modes of one test
// cannot disturb another.
class Dateiablage : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X in place, so it needs the string's own
        // writable buffer.
        std::string muster = ::testing::TempDir() + "vexo-fileio-XXXXXX";
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        ordner = muster;
    }
    void TearDown() override
    {
        // With an error code remove_all reports a failure instead of throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
    std::string pfad(const std::string &name) const { return (ordner / name).string(); }
    std::filesystem::path ordner;
};

TEST_F(Dateiablage, ASaveRemovesTheTemporaryFilesAKillLeftBehind)
{
    std::ofstream(pfad("a.par")) << "alt";
    struct Fall {
        const char *name;
        bool bleibt;
    };
    // Only a dot, the target's name, another dot and exactly six letters or digits count as a
    // leftover. "Ab12C" is one short, and "Ab-2Cd" has a hyphen.
    const Fall faelle[] = {
        {".a.par.Ab12Cd", false}, // a save killed before its rename
        {".a.par.zzzzzz", false},
        {".a.par.Ab12C", true}, // not of the program's naming
        {".a.par.Ab12Cd.x", true},
        {".a.par.Ab-2Cd", true},
        {"a.par.Ab12Cd", true},
        {".b.par.Ab12Cd", true}, // another file's
        {".a.par.bak", true},
    };
    for (const auto &f : faelle)
        std::ofstream(pfad(f.name)) << "rest";
    // A save that runs holds its file locked: that one stays.
    const int laufend = ::open(pfad(".a.par.Lauf01").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(laufend, 0);
    // The name fits the pattern, so only the lock protects the file. flock belongs to the open
    // file description, so it also holds against a second open in this same process.
    ASSERT_EQ(::flock(laufend, LOCK_EX), 0);

    ASSERT_EQ(DATEI_ERSETZEN(pfad("a.par"), "neu"), FILEIO_OK);
    EXPECT_EQ(dateiText(pfad("a.par")), "neu");
    for (const auto &f : faelle)
        EXPECT_EQ(std::filesystem::exists(pfad(f.name)), f.bleibt) << f.name;
    EXPECT_TRUE(std::filesystem::exists(pfad(".a.par.Lauf01"))) << "a running save's file";
    ::close(laufend);
    // Closing the only descriptor released the lock, so the next save may remove the file.
    ASSERT_EQ(DATEI_ERSETZEN(pfad("a.par"), "neuer"), FILEIO_OK);
    EXPECT_FALSE(std::filesystem::exists(pfad(".a.par.Lauf01"))) << "left once its save ended";
}

TEST_F(Dateiablage, OnlyAFileIsReplacedAndANewOneGetsTheModeAsked)
{
    ::mkfifo(pfad("fifo").c_str(), 0600);
    EXPECT_EQ(DATEI_ERSETZEN(pfad("fifo"), "x"), FILEIO_DENIED);
    struct stat st {};
    ASSERT_EQ(::stat(pfad("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still there";

    // 002 takes no bit from 0644, which makes the result independent of the caller's umask. The
    // umask applies to the whole process, so the old one is put back.
    const mode_t alt = ::umask(002);
    EXPECT_EQ(DATEI_ERSETZEN(pfad("codes"), "x", 0644), FILEIO_OK);
    ::umask(alt);
    ASSERT_EQ(::stat(pfad("codes").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ::chmod(pfad("codes").c_str(), 0600);
    EXPECT_EQ(DATEI_ERSETZEN(pfad("codes"), "y", 0644), FILEIO_OK);
    ASSERT_EQ(::stat(pfad("codes").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "an existing file keeps its mode";
}

TEST_F(Dateiablage, BoundedReadTakesOnlyRegularFilesAndNeverBlocks)
{
    std::ofstream(pfad("kurz")) << "12345";
    std::ofstream(pfad("lang")) << std::string(100000, 'x');
    ::mkfifo(pfad("fifo").c_str(), 0600);
    std::filesystem::create_directory(pfad("ordner"));
    std::filesystem::create_symlink(pfad("kurz"), pfad("link"));
    struct Fall {
        std::string pfad;
        std::optional<std::string> erwartet;
    };
    // With a limit of 10, five bytes come back whole and 100000 are cut to ten. Anything but a
    // regular file, reached directly or through a link, gives no value at all rather than an empty
    // text.
    const Fall faelle[] = {
        {pfad("kurz"), "12345"},
        {pfad("link"), "12345"},
        {pfad("lang"), std::string(10, 'x')},
        {pfad("fifo"), std::nullopt}, // would block a plain read
        {"/dev/zero", std::nullopt},  // would never end
        {pfad("ordner"), std::nullopt},
        {pfad("fehlt"), std::nullopt},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(DATEI_ANFANG(f.pfad, 10), f.erwartet) << f.pfad;
}

} // namespace
