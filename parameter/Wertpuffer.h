// The value texts of one transfer: 35 texts of at most 29 characters in one
// block, text i at character 30 * i. Text p carries the value that travels
// under byte code 0x1F + p (text 1: 0x20), or measured-value slot p. A first
// character 0x01 marks a value not (yet) received.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

inline constexpr int ANZ_WERTE = 35;
inline constexpr int WERT_LAENGE = 30; // 29 characters and a NUL
inline constexpr char WERT_NICHT_EMPFANGEN = '\x01';

class WertTexte
{
  public:
    // Text i up to its NUL; empty for a position out of range.
    std::string_view operator[](int i) const;
    // Text i as a C string ("" out of range); stays valid until the next write.
    const char *c_str(int i) const;
    // Stores s in text i, cut to 29 characters; a position out of range is ignored.
    void setzen(int i, std::string_view s);
    // True while text i still carries the not-received mark.
    bool nichtEmpfangen(int i) const;
    // Every text 29 blanks; with markieren the first character is 0x01.
    void loeschen(bool markieren);

  private:
    static bool gueltig(int i) { return i >= 0 && i < ANZ_WERTE; }
    std::array<char, ANZ_WERTE * WERT_LAENGE> block{};
};

inline WertTexte wert;

// Clears the value texts once at start-up (the block is part of `wert`).
void WERT_FORMATIEREN();

// Blanks all 35 texts; markieren 1 also sets the not-received mark.
void WERT_LOESCHEN(int markieren);
