/*
 * Creates a temporary folder with a vexo subfolder, puts it on XDG_DATA_DIRS and writes text files
 * into it. The destructor restores the variable before it deletes the folder.
 */
#include "tests/support/Textordner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

Textordner::Textordner()
{
    std::string muster = ::testing::TempDir() + "vexo-diag-XXXXXX";
    // mkdtemp replaces the X's in muster itself, so muster names the folder only after the call
    // succeeded.
    wurzel_ = ::mkdtemp(muster.data()) ? fs::path(muster) : fs::temp_directory_path() / "vexo-diag";
    fs::create_directories(wurzel_ / "vexo");
    if (const char *a = std::getenv("XDG_DATA_DIRS")) {
        // Tells a variable that was set but empty from one that was unset.
        hatteAlt_ = true;
        alt_ = a;
    }
    ::setenv("XDG_DATA_DIRS", ("/nonexistent:" + wurzel_.string()).c_str(), 1);
}

Textordner::~Textordner()
{
    if (hatteAlt_)
        ::setenv("XDG_DATA_DIRS", alt_.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_DIRS");
    // With an error code remove_all reports a failed deletion without throwing a filesystem error
    // out of the destructor.
    std::error_code f;
    fs::remove_all(wurzel_, f);
}

std::string Textordner::schreiben(const std::string &name, const std::string &inhalt) const
{
    const fs::path p = wurzel_ / "vexo" / name;
    std::ofstream(p, std::ios::binary) << inhalt;
    return p.string();
}

void Textordner::ueberall(const std::string &inhalt) const
{
    for (const char *name : {"vexodiad.dgn", "vexodiae.dgn", "vexodiaf.dgn"})
        schreiben(name, inhalt);
}
