// Fixed-capacity texts of the parameter set. A text value holds at most N
// characters and its NUL; every write goes through a truncating helper, so
// a value from a card or a file can never run past its buffer.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

// Writes s into the buffer at ziel, which holds laenge characters and a NUL:
// cut to laenge characters, the rest of the buffer cleared.
inline void textSetzen(char *ziel, std::size_t laenge, std::string_view s)
{
    if (ziel == nullptr) {
        return;
    }
    std::size_t n = std::min(laenge, s.size());
    std::memcpy(ziel, s.data(), n);
    std::memset(ziel + n, 0, laenge + 1 - n);
}

// The text in a buffer of laenge characters and a NUL, read up to its NUL but
// never beyond the buffer.
inline std::string_view textLesen(const char *quelle, std::size_t laenge)
{
    if (quelle == nullptr) {
        return {};
    }
    const char *ende = std::find(quelle, quelle + laenge, '\0');
    return {quelle, static_cast<std::size_t>(ende - quelle)};
}

// A text value of at most N characters. Its characters start at the address
// of the object itself (standard layout), which is the address the
// dictionary gives for it.
template <std::size_t N> struct Text {
    static constexpr std::size_t kapazitaet = N;
    std::array<char, N + 1> z{};

    void setzen(std::string_view s) { textSetzen(z.data(), N, s); }
    Text &operator=(std::string_view s)
    {
        setzen(s);
        return *this;
    }
    std::string_view sv() const { return textLesen(z.data(), N); }
    const char *c_str() const { return z.data(); }
    bool leer() const { return z[0] == '\0'; }
    // Characters may be set one by one (the digital images); index 0..N-1.
    char &operator[](std::size_t i) { return z[i]; }
    char operator[](std::size_t i) const { return z[i]; }
    friend bool operator==(const Text &t, std::string_view s) { return t.sv() == s; }
};
