// Fixed-capacity texts of the parameter set. A text value holds at most N
// characters of the card's single-byte set, as the card and the parameter
// file count them, in UTF-8 (up to three bytes each) and its NUL; every
// write goes through a truncating helper, so a value from a card or a file
// can never run past its buffer.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

// The most UTF-8 bytes one character of the card's set takes.
inline constexpr std::size_t UTF8_JE_ZEICHEN = 3;

// The bytes of the first `zeichen` characters of a UTF-8 text, never more
// than `bytes` and never splitting a character.
inline std::size_t utf8Laenge(std::string_view s, std::size_t zeichen, std::size_t bytes)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < zeichen && i < s.size(); ++n) {
        std::size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80)
            ++j;
        if (j > bytes)
            break;
        i = j;
    }
    return i;
}

// The first `zeichen` characters of a UTF-8 text.
inline std::string_view UTF8_ZEICHEN(std::string_view s, std::size_t zeichen)
{
    return s.substr(0, utf8Laenge(s, zeichen, s.size()));
}

// The number of characters of a UTF-8 text.
inline std::size_t UTF8_ANZAHL(std::string_view s)
{
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Writes the bytes s into the buffer at ziel, which holds laenge bytes and
// a NUL: cut to laenge bytes, the rest of the buffer cleared. For texts in
// the card's own bytes (the value buffer of the wire).
inline void textSetzen(char *ziel, std::size_t laenge, std::string_view s)
{
    if (ziel == nullptr) {
        return;
    }
    std::size_t n = std::min(laenge, s.size());
    std::memcpy(ziel, s.data(), n);
    std::memset(ziel + n, 0, laenge + 1 - n);
}

// Writes the UTF-8 text s into the buffer of a text value of `zeichen`
// characters at ziel (UTF8_JE_ZEICHEN bytes each and a NUL): cut to whole
// characters, the rest of the buffer cleared.
inline void zeichenSetzen(char *ziel, std::size_t zeichen, std::string_view s)
{
    const std::size_t bytes = zeichen * UTF8_JE_ZEICHEN;
    textSetzen(ziel, bytes, s.substr(0, utf8Laenge(s, zeichen, bytes)));
}

// The text in a buffer of laenge bytes and a NUL, read up to its NUL but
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
    static constexpr std::size_t kapazitaet = N; // characters
    static constexpr std::size_t bytes = N * UTF8_JE_ZEICHEN;
    std::array<char, bytes + 1> z{};

    void setzen(std::string_view s) { zeichenSetzen(z.data(), N, s); }
    Text &operator=(std::string_view s)
    {
        setzen(s);
        return *this;
    }
    std::string_view sv() const { return textLesen(z.data(), bytes); }
    const char *c_str() const { return z.data(); }
    bool leer() const { return z[0] == '\0'; }
    // Characters may be set one by one (the digital images, plain ASCII); index 0..N-1.
    char &operator[](std::size_t i) { return z[i]; }
    char operator[](std::size_t i) const { return z[i]; }
    friend bool operator==(const Text &t, std::string_view s) { return t.sv() == s; }
};
