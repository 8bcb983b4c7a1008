// Line-by-line reading of a text file or of a text in memory, as the
// parameter file reader needs it: each line cut to the width kept for it,
// the rest of a longer line skipped, a trailing CR dropped.
#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

inline constexpr int ZEILE_ENDE = -2;  // no line left
inline constexpr int ZEILE_FEHLER = -1; // the file could not be read

class ZeilenQuelle
{
  public:
    explicit ZeilenQuelle(std::string_view text) : text_(text) {}
    // Reads from an open file, which stays the caller's.
    explicit ZeilenQuelle(std::FILE *datei) : datei_(datei) {}
    // Reads from an open descriptor, which stays the caller's, through the
    // caller's block: no stream buffer, nothing allocated for the file.
    ZeilenQuelle(int fd, std::span<char> block) : fd_(fd), block_(block) {}

    // The next line, at most breite bytes of it, into zeile: its kept
    // length, ZEILE_ENDE at the end of the file, ZEILE_FEHLER on a read error.
    int lesen(std::string &zeile, std::size_t breite);
    // Lines read so far.
    int zeilen() const { return zeilen_; }

  private:
    bool fuellen();

    std::string_view text_;
    std::FILE *datei_ = nullptr;
    int fd_ = -1;
    std::span<char> block_;
    std::unique_ptr<char[]> puffer_; // a file's block, not cleared before each read
    std::size_t pos_ = 0;
    bool fehler_ = false;
    int zeilen_ = 0;
};
