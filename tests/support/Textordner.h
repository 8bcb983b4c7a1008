// A data folder of its own on $XDG_DATA_DIRS for the diagnosis text files:
// first on the list while the object lives, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

class Textordner
{
  public:
    Textordner();
    ~Textordner();
    Textordner(const Textordner &) = delete;
    Textordner &operator=(const Textordner &) = delete;

    // Writes the file name with exactly this content; its path.
    std::string schreiben(const std::string &name, const std::string &inhalt) const;
    // The same text file for all three languages.
    void ueberall(const std::string &inhalt) const;

  private:
    std::filesystem::path wurzel_;
    std::string alt_;
    bool hatteAlt_ = false;
};
