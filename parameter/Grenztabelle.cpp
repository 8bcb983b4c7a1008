// The limits, defaults and steps of every parameter, transcribed once.
#include "parameter/Grenztabelle.h"

#include <algorithm>
#include <array>

namespace
{

using R = GrenzRegel;

constexpr GrenzWert X{};                     // none: answers 0
constexpr GrenzWert O{GrenzArt::NichtsDazu}; // answers 1, writes nothing
constexpr GrenzWert N(double z)
{
    // One double serves both number types: wertSchreiben casts it to int for a TYP_INT parameter.
    // The cast truncates, so a row of such a parameter needs whole numbers.
    return {GrenzArt::Zahl, z};
}
constexpr GrenzWert C(char c)
{
    // The character travels as its code in the number field, and wertSchreiben casts it back to
    // char; '0' and N(0) are therefore different values, told apart by the kind as well.
    return {GrenzArt::Zeichen, static_cast<double>(c)};
}
constexpr GrenzWert T(const char *t)
{
    // Only the pointer is kept, so the text must live as long as the table, as a string literal
    // does.
    return {GrenzArt::Text, 0.0, t};
}
constexpr GrenzWert L(const Text3 &t)
{
    // Keeps the address of all three language texts, not one of them. TXT picks the language when
    // the value is written, so the constant table need not change with it. The argument must be an
    // object of static lifetime, which is why the axis name below is a named constant.
    return {GrenzArt::TextSprache, 0.0, nullptr, &t};
}
constexpr GrenzWert Rg(GrenzRegel r)
{
    // Names a rule instead of a value: regelWert works it out at each look-up from the slot and
    // axis selected then. When that selection is out of range, the look-up answers 0 and writes
    // nothing.
    return {GrenzArt::Regel, 0.0, nullptr, nullptr, r};
}

// The minimum of 0 is the mark: SELECT_STEP_PREC answers 0 for it and leaves the caller's step and
// decimals as they were.
constexpr GrenzSchritt KS{};                // no step
// s must be above 0, or the row counts as having no step. With dez -1, as in row 181, the step is
// written but the caller's decimals stay.
constexpr GrenzSchritt S(double s, int dez) // fixed step
{
    return {s, false, dez};
}
// With s 0.01, an axis resolution of 0.05 gives the step 0.05, and one of 0.001 gives 0.01. The
// resolution is read at the look-up, so without a valid axis there is no step at all, not even s.
constexpr GrenzSchritt A(double s, int dez) // the larger of resolution and s
{
    return {s, true, dez};
}

constexpr Text3 txtAchsnameVorgabe = {"A__chse", "A__xis", "A__xe"};

// clang-format off
constexpr auto zeilen = std::to_array<GrenzZeile>({
    {1, O, O, T(""), KS},
    {2, O, O, T(""), KS},
    {3, O, O, T(""), KS},
    {4, O, O, L(txtAchsnameVorgabe), KS},
    {5, T("000000000A100000"), T("111111111C2XXXXX"), T("010100111A20XXXX"), KS},
    {6, X, X, T("success"), KS},
    {7, X, X, T("30000000000000000"), KS},
    {8, N(0), N(1), N(1), KS},
    {9, N(-1), N(15), Rg(R::Def9), KS},
    {10, N(-1), N(255), N(1), KS},
    {11, N(0), N(100), N(0), KS},
    {12, N(0), N(100), N(0), KS},
    {13, X, X, X, KS},
    {14, X, X, X, KS},
    {15, X, X, X, KS},
    {16, X, X, X, KS},
    {17, X, X, X, KS},
    {18, C('0'), C('3'), Rg(R::Def18), KS},
    {19, C('0'), C('1'), C('0'), KS},
    {21, N(0), N(15), N(0), KS},
    {22, N(0), N(1), N(0), KS},
    {23, N(0), N(255), X, KS},
    {31, C('0'), C('2'), C('0'), KS},
    {32, N(0), N(952), N(150), S(1, 4)},
    {33, N(0), N(1802), N(700), S(1, 4)},
    {34, N(0), N(952), N(150), S(1, 4)},
    {35, N(0), N(1802), N(700), S(1, 4)},
    {36, N(-20), N(20), N(0), S(0.1, 2)},
    {37, N(0), N(100), N(100), S(1, 2)},
    {38, N(0), N(200), N(100), S(1, 4)},
    {39, N(20), N(250), N(100), S(1, 2)},
    {40, N(-500), N(500), N(0), KS},
    {41, N(0), N(500), N(300), KS},
    {42, N(0), N(1000), N(200), KS},
    {43, C('0'), C('1'), C('1'), KS},
    {51, N(0), Rg(R::Max51), N(1), KS},
    {52, N(0), Rg(R::MaxSigTyp), N(10), KS},
    {53, N(0), N(10), N(10), KS},
    {54, N(0), N(1), N(0), KS},
    {55, N(0), N(999999), N(100), S(0.001, 6)},
    {56, N(0), Rg(R::MaxSigTyp), Rg(R::DefIst), KS},
    {57, N(0), N(10), Rg(R::DefIst), KS},
    {58, N(0), N(1), N(0), KS},
    {59, Rg(R::Min59), Rg(R::Max59), Rg(R::Def59), S(0.000001, 6)},
    {60, N(-999999), N(999999), N(0), A(0.01, 2)},
    {61, N(0), N(1), N(0), KS},
    {62, N(0), N(5), N(0), KS},
    {63, N(4), N(9), N(9), KS},
    {64, N(0), N(10), Rg(R::Def64), KS},
    {65, N(0), N(1), N(0), KS},
    {66, N(0.1), N(99999), N(100), S(0.001, 6)},
    {67, N(-999999), N(99999), N(0), S(0.001, 6)},
    {68, N(0.01), N(99999), N(1), S(0.01, 6)},
    {69, N(0), N(1), N(0), KS},
    {71, N(0), N(1), N(0), KS},
    {72, N(0), N(500), N(100), S(0.01, 2)},
    {73, N(0), N(100), N(100), S(0.01, 2)},
    {74, N(0.01), N(500), N(10), S(0.01, 2)},
    {75, N(0), N(100), N(0), S(0.01, 2)},
    {76, N(0), N(100), N(0), S(0.01, 2)},
    {77, N(0.01), N(500), N(10), S(0.01, 2)},
    {78, N(0), N(500), N(100), S(0.01, 2)},
    {81, N(0), N(100000), N(1), A(0.01, 6)},
    {82, N(0), N(100000), N(1), A(0.01, 6)},
    {83, N(-400000), N(400000), N(0), A(0.01, 6)},
    {84, N(-400000), N(400000), N(0), A(0.01, 6)},
    {85, N(0), N(100000), N(10), A(0.01, 6)},
    {91, N(0), N(100), N(10), A(0.01, 6)},
    {92, N(0), N(10), N(5), A(0.01, 6)},
    {93, N(0), N(999999), N(50), A(0.01, 6)},
    {94, N(0), N(9), N(0), KS},
    {95, N(0), N(999999), N(0.5), S(0.01, 3)},
    {96, N(0), N(0), N(0), KS},
    {97, N(0), N(1), N(0), KS},
    {98, N(0), N(999999), N(50), A(0.01, 6)},
    {99, N(0), N(30), N(0), S(0.01, 2)},
    {101, N(0), N(100000), N(20), A(0.1, 6)},
    {102, N(0), N(100000), N(5), A(0.1, 6)},
    {103, N(0), N(100000), N(10), A(0.1, 6)},
    {104, N(0), N(100000), N(10), A(0.1, 6)},
    {105, N(0), N(100000), N(20), A(0.1, 6)},
    {106, N(-400000), N(400000), N(-1000), A(0.1, 6)},
    {107, N(-400000), N(400000), N(1000), A(0.1, 6)},
    {108, N(0), N(100000), N(5), A(0.1, 6)},
    {109, N(0), N(100000), N(20), A(0.1, 6)},
    {111, N(0), N(99999), N(100), S(0.1, 6)},
    {121, N(0), N(1), N(0), KS},
    {122, N(0), N(1), N(0), KS},
    {131, C('0'), C('2'), C('2'), KS},
    {151, C('0'), C('2'), C('2'), KS},
    {161, N(0), N(1), N(1), KS},
    {171, N(-1), N(10), N(1), KS},
    {172, N(0), N(6), N(0), KS},
    {173, N(0), N(42), N(0), KS},
    {174, N(0.001), N(999999), N(100), S(0.001, 6)},
    {175, N(-999999), N(999999), N(0), S(0.001, 6)},
    {176, N(0.002), N(60), N(0.01), S(0.001, 0)},
    {177, N(0), N(5), N(0), KS},
    {178, N(-999999), N(999999), N(0), S(0.001, 6)},
    {179, N(0), N(1), N(1), KS},
    {181, N(0), N(1), N(0), S(1, -1)},
    {182, N(0), N(15), N(0), KS},
    {183, N(0), N(99), N(0), KS},
    {184, N(-2), N(10), N(0), KS},
    {185, N(-400000), N(400000), N(0), A(0.001, 6)},
    {186, N(0), N(100000), N(0), A(0.01, 6)},
    {187, N(0), N(100000), N(0), A(0.01, 6)},
    {188, N(0), N(100000), N(0), A(0.01, 6)},
    {189, N(0), N(60), N(0), S(0.01, 2)},
    {190, N(0), N(1), N(0), KS},
    {201, N(0), N(1), N(0), KS},
    {202, N(1), N(100), N(10), S(1, 2)},
    {203, N(0), N(100), N(1), S(0.01, 2)},
    {204, N(0), N(100), N(1), S(0.01, 2)},
    {205, N(0), N(100), N(0), S(0.01, 2)},
    {206, N(0), N(100), N(0), S(0.01, 2)},
    {207, N(0), N(100), N(0), S(0.01, 2)},
    {208, N(0), N(100), N(1), S(0.01, 2)},
    {209, N(0), N(100), N(0), S(0.01, 2)},
    {301, N(0), N(1024), N(0), KS},
    {302, N(0), N(1024), N(0), KS},
    {303, N(0), N(1), N(1), KS},
    {304, N(-5), N(9), N(0), KS},
    {311, N(0.000001), N(100000), N(0.01), S(0.01, 8)},
    {312, N(0.000001), N(100000), N(1), S(0.01, 10)},
    {313, N(0.000001), N(100000), N(0.01), S(0.01, 6)},
    {314, N(0.000001), N(100000), N(0.01), S(0.01, 6)},
    {315, N(0.000001), N(100000), N(1), S(0.01, 4)},
    {316, N(0.000001), N(100000), N(0.01), S(0.01, 2)},
    {317, N(0.0000001), N(100000), N(0.001), S(0.01, 14)},
    {318, N(0.000001), N(100000), N(1), S(0.01, 6)},
    {319, N(0.000001), N(100000), N(0.01), S(0.01, 3)},
    {320, N(1), N(100), N(1), KS},
    {321, N(0.000001), N(100000), N(0.01), S(0.01, 7)},
    {322, N(0.0000001), N(0.0001), N(0.0000011920928955), KS},
    {323, N(0.000001), N(0.001), N(0.00030517578125), KS},
    {324, N(100000), N(1000000), N(838860.8), KS},
    {325, N(1000), N(10000), N(3276.8), KS},
    {351, N(-40000), N(400000), N(0), KS},
});
// clang-format on

constexpr bool aufsteigend()
{
    // Starts at 1 because each row is compared with the one before it. Equal numbers fail too: the
    // search in GRENZ_ZEILE would find only the first of two rows with the same number.
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        if (zeilen[i].nummer <= zeilen[i - 1].nummer) {
            return false;
        }
    }
    return true;
}
// Checked while compiling, so a row put in the wrong place stops the build; at run time the binary
// search could miss rows that are in the table. New rows go in at their number, not at the end.
static_assert(aufsteigend(), "limit rows must ascend by parameter number");

} // namespace

std::span<const GrenzZeile> grenzTabelle()
{
    // The span views the constant table itself, so it stays valid for the whole run and nobody has
    // to free it.
    return zeilen;
}

const GrenzZeile *GRENZ_ZEILE(int parNr)
{
    // Binary search by the number column for the first row whose number is not below parNr. It
    // relies on the ascending order asserted above.
    const auto *z = std::ranges::lower_bound(zeilen, parNr, {}, &GrenzZeile::nummer);
    // The search stops at the next higher row when a number is absent: 20 lands on row 21, and the
    // comparison turns that into null. A number above 351 gives the end, which must be ruled out
    // before the row is read.
    return (z != zeilen.end() && z->nummer == parNr) ? z : nullptr;
}
