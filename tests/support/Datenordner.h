// A private data folder ($XDG_DATA_HOME) for tests of the settings file
// and the start-up: fresh for every test, removed afterwards.
#pragma once

#include <string>

class Datenordner
{
  public:
    Datenordner();
    ~Datenordner();
    Datenordner(const Datenordner &) = delete;
    Datenordner &operator=(const Datenordner &) = delete;

    // The settings file and its folder.
    std::string konfig() const;
    std::string ordner() const;
    // Writes the settings file with exactly this text.
    void schreiben(const std::string &text) const;
    // The settings file's text; empty when it is missing.
    std::string lesen() const;

  private:
    std::string wurzel_;
    std::string alt_;
    bool hatteAlt_ = false;
};
