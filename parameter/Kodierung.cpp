// The program's own text scrambler for short code words. It keeps a code
// word out of plain sight in a settings file; it is no encryption, and the
// program keeps no code word of its own in this file. The code is in the
// file's single-byte set, the text in the program's UTF-8.
#include "parameter/Hilfsfkt.h"

#include "parameter/Zeichensatz.h"
#include "platform/Trace.h"
#include "platform/Zeit.h"

#include <cstdint>

namespace
{
constexpr int kodierAddend = 5;
constexpr int kodierZeilen = 11;
constexpr std::size_t kodierLaenge = 23; // row, two length digits, 20 text characters
constexpr std::size_t textLaenge = 20;

// One row per key row, one entry per scrambled position 1..22. With the
// addend every shift lies in 0..85, so printable text stays free of NUL.
constexpr std::int32_t kodierSchluessel[kodierZeilen][kodierLaenge - 1] = {
    {72, 38, 28, 14, 41, 42, 37, -3, 24, 33, 71, 10, 1, 47, 40, 33, 72, 5, 18, 10, -2, 20},
    {36, -5, 25, 33, 33, 48, 46, 21, 54, 74, 79, 42, 47, 26, 2, 68, 28, 42, 30, 43, 24, 22},
    {63, 14, 49, 2, 80, 43, -2, 37, 61, 46, 41, 7, 80, 48, 51, 37, 2, 9, 67, 72, 18, 2},
    {79, 80, 32, 36, 21, 61, -4, 37, 64, -3, 25, 26, 41, 42, 62, 49, 0, 65, 13, 4, 27, 28},
    {-4, 74, 53, 28, 74, 74, 12, 6, 25, 35, 39, 51, 54, 43, 1, 4, 31, 23, 15, 58, 73, 47},
    {18, 18, 31, 74, 2, 66, 1, 52, 37, 4, 43, 42, 48, 7, 31, -5, 41, 19, 16, 22, 36, 13},
    {47, 71, 4, 39, 71, 35, 49, 30, 5, 74, 0, 47, 68, 55, 64, 76, 33, 33, 26, 48, 64, 15},
    {6, 33, 33, 60, 23, 17, 50, 44, 42, 19, 49, 80, 54, -2, 26, -5, 8, 41, 68, 12, 35, 71},
    {39, 25, 62, 53, 49, 62, -3, 74, 2, 73, 65, 8, 51, 18, 73, -2, -1, 61, 30, 1, 48, 78},
    {31, 20, -5, 52, 31, 18, 18, 27, 43, 0, 75, 16, 74, 7, -5, 37, 14, 31, 8, 66, 36, 58},
    {42, 39, 27, 42, 22, 12, 45, 68, 39, 15, 73, 29, -4, 56, 35, 46, 3, 26, 77, 46, 50, 28},
};

char verschieben(char c, int row, std::size_t position, int direction)
{
    int shift = kodierSchluessel[row][position - 1] + kodierAddend;
    return static_cast<char>((static_cast<unsigned char>(c) + direction * shift) & 0xFF);
}

// The units digit of the clock's seconds.
int zeileAusUhrzeit()
{
    std::string time = TimeStr();
    char units = time.size() >= 8 ? time[7] : '0';
    return (units >= '0' && units <= '9') ? units - '0' : 0;
}

// The text is scrambled as the single-byte set holds it; a text that set
// cannot hold whole is refused.
int kodieren(std::string &out, std::string_view in, int row)
{
    const std::string text = UTF8_ZU_WINDOWS(in);
    if (text.size() > textLaenge || WINDOWS_ZU_UTF8(text) != in)
        return -1;
    std::size_t length = text.size();
    std::string code;
    code += static_cast<char>('0' + row + kodierAddend);
    code += static_cast<char>('0' + length / 10);
    code += static_cast<char>('0' + length % 10);
    code += text;
    for (std::size_t k = length; k < textLaenge; ++k)
        code += static_cast<char>('a' + k);
    for (std::size_t i = 1; i < kodierLaenge; ++i)
        code[i] = verschieben(code[i], row, i, +1);
    out = code;
    return static_cast<int>(out.size());
}

int dekodieren(std::string &out, std::string_view in)
{
    std::string code(in.substr(0, kodierLaenge));
    if (code.size() < 4)
        return -1;
    int row = code[0] - '0' - kodierAddend;
    if (row < 0 || row >= kodierZeilen)
        return -1;
    for (std::size_t i = 1; i < code.size(); ++i)
        code[i] = verschieben(code[i], row, i, -1);
    auto digit = [](char c) { return (c >= '0' && c <= '9') ? c - '0' : -1; };
    int tens = digit(code[1]);
    int units = digit(code[2]);
    // A damaged length field or a cut-off code is refused, never read past.
    if (tens < 0 || units < 0)
        return -1;
    std::size_t length = static_cast<std::size_t>(tens * 10 + units);
    if (length > textLaenge || 3 + length > code.size())
        return -1;
    out = WINDOWS_ZU_UTF8(code.substr(3, length));
    return static_cast<int>(length);
}
} // namespace

int STRING_KODIEREN(std::string &out, std::string_view in, int mode, int echo)
{
    int result = -1;
    if (mode == -2)
        result = dekodieren(out, in);
    else if (mode == -1)
        result = kodieren(out, in, zeileAusUhrzeit());
    else if (mode >= 0 && mode < kodierZeilen)
        result = kodieren(out, in, mode);
    if (result >= 0 && echo) {
        TracePrintf("\n{}", out);
    }
    return result;
}
