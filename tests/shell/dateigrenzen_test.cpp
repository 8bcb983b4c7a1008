// How much the readers of a setting or text file read: at most what they
// keep, and only from a regular file, so that a line of many megabytes, a
// FIFO, a folder or an endless device neither blocks them nor fills the
// memory. The diagnosis text files and the flash loader's setting.
#include "shell/Diagnosetext.h"
#include "shell/Download.h"
#include "tests/support/Fifowaechter.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace dateigrenzen
{

namespace fs = std::filesystem;

constexpr std::uint64_t VIELE_MB = 64 * 1024 * 1024;

class Dateigrenzen : public ::testing::Test
{
  public:
    void SetUp() override
    {
        ordner = fs::path(::testing::TempDir()) / ("dateigrenzen_" + std::to_string(::getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        pfad = (ordner / "quelle").string();
    }
    void TearDown() override { fs::remove_all(ordner); }

    // A file that begins with anfang and is `groesse` bytes long, the rest
    // a hole (read as zero bytes, no line end).
    void langeZeile(const std::string &anfang, std::uint64_t groesse) const
    {
        std::ofstream(pfad, std::ios::binary) << anfang;
        fs::resize_file(pfad, groesse);
    }
    void schreiben(const std::string &inhalt) const { std::ofstream(pfad, std::ios::binary) << inhalt; }
    fs::path ordner;
    std::string pfad;
};

// The sources no reader may take as its file; each one is read with the
// source at the path, a FIFO under a guard.
struct Quelle {
    const char *name;
    std::function<void(Dateigrenzen &)> machen;
};

void mitQuellen(Dateigrenzen &t, const std::string &pfad, const std::function<void(const char *)> &lesen)
{
    const Quelle quellen[] = {
        {"a first line of many megabytes", [](Dateigrenzen &d) { d.langeZeile("5=/usr/bin/lader", VIELE_MB); }},
        {"a folder", [&](Dateigrenzen &) { fs::create_directory(pfad); }},
        {"an endless device", [&](Dateigrenzen &) { fs::create_symlink("/dev/zero", pfad); }},
    };
    for (const Quelle &q : quellen) {
        fs::remove_all(pfad);
        q.machen(t);
        lesen(q.name);
    }
    fs::remove_all(pfad);
    Fifowaechter fifo(pfad);
    ASSERT_TRUE(fifo.gemacht());
    lesen("a FIFO");
    EXPECT_FALSE(fifo.beenden()) << "the reader blocked on the FIFO";
}

TEST_F(Dateigrenzen, TheDiagnosisTextsAreReadOnlyFromAFileOfTheirSize)
{
    mitQuellen(*this, pfad, [&](const char *name) {
        std::string text;
        EXPECT_EQ(DIAG_TEXT(pfad, 5, text), DIAG_LESEFEHLER) << name;
        EXPECT_EQ(DIAG_TEXT(pfad, -1, text), DIAG_LESEFEHLER) << name;
        EXPECT_TRUE(text.empty()) << name << ": " << text.size() << " bytes";
    });
}

TEST_F(Dateigrenzen, ADiagnosisLineOfMegabytesCostsOnlyWhatIsKeptOfIt)
{
    // Within the file's bound: the line is cut, the entries after it found.
    const std::uint64_t lang = DIAG_DATEI_MAX - 100;
    langeZeile("[A]\n5=" + std::string(600, 'x'), lang);
    { std::ofstream(pfad, std::ios::binary | std::ios::app) << "\n7=sieben\n"; }
    std::string text;
    ASSERT_EQ(DIAG_TEXT(pfad, 5, text), DIAG_GEFUNDEN);
    EXPECT_EQ(text, "[A]\\n5=" + std::string(DIAG_ZEILE_MAX - 7, 'x'));
    ASSERT_EQ(DIAG_TEXT(pfad, 7, text), DIAG_GEFUNDEN);
    EXPECT_EQ(text, "[A]\\n7=sieben");
    { std::ofstream(pfad, std::ios::binary | std::ios::app) << std::string(100, ';'); }
    EXPECT_EQ(DIAG_TEXT(pfad, 7, text), DIAG_LESEFEHLER) << "one byte more than a text file can be";
}

TEST_F(Dateigrenzen, TheFlashLoaderIsTheFirstLineOfAFileAndNoLongerThanAPath)
{
    mitQuellen(*this, pfad, [&](const char *name) {
        const std::string lader = FLASH_LADER_AUS(pfad);
        EXPECT_TRUE(lader.empty()) << name << ": " << lader.size() << " bytes";
    });
    struct Fall {
        const char *name;
        std::string inhalt;
        std::string lader;
    };
    const std::string laengster = "/" + std::string(PATH_MAX - 1, 'p');
    const Fall faelle[] = {
        {"the first line, blanks and CR after it dropped", "/opt/lader  \r\n/anderer\n", "/opt/lader"},
        {"a file without a line end", "/opt/lader", "/opt/lader"},
        {"the longest path", laengster + "\nrest", laengster},
        {"the longest path without a line end", laengster, laengster},
        {"one character longer", laengster + "p\n", ""},
        {"an empty file", "", ""},
    };
    for (const Fall &f : faelle) {
        fs::remove_all(pfad);
        schreiben(f.inhalt);
        EXPECT_EQ(FLASH_LADER_AUS(pfad), f.lader) << f.name;
    }
}

} // namespace dateigrenzen
