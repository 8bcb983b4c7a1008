/*
 * Points XDG_DATA_HOME at a fresh temporary folder for the object's lifetime; the destructor puts
 * the earlier value back, or unsets the variable if there was none, and deletes the folder. The
 * variable belongs to the whole process, so objects whose lives overlap must end in reverse order.
 */
#include "tests/support/Datenordner.h"
#include "tests/support/Dateitext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

Datenordner::Datenordner()
{
    std::string muster = ::testing::TempDir() + "vexo-daten-XXXXXX";
    wurzel_ = ::mkdtemp(muster.data()) ? muster : std::string();
    // Copied into alt_, because the setenv below may invalidate the pointer getenv gave.
    if (const char *a = std::getenv("XDG_DATA_HOME")) {
        hatteAlt_ = true;
        alt_ = a;
    }
    ::setenv("XDG_DATA_HOME", wurzel_.c_str(), 1);
}

Datenordner::~Datenordner()
{
    if (hatteAlt_)
        ::setenv("XDG_DATA_HOME", alt_.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    std::filesystem::remove_all(wurzel_, ec);
}

std::string Datenordner::ordner() const
{
    return wurzel_ + "/vexo";
}

std::string Datenordner::konfig() const
{
    return ordner() + "/konfig.kon";
}

void Datenordner::schreiben(const std::string &text) const
{
    // The constructor leaves this folder out, so a test that writes nothing starts without it.
    std::filesystem::create_directories(ordner());
    std::ofstream(konfig(), std::ios::binary) << text;
}

std::string Datenordner::lesen() const
{
    return dateiText(konfig());
}
