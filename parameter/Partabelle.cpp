// The dictionary table: the 139 parameters in index order, transcribed
// once. The storage of each row is taken from its variable itself, and the
// checks below make the build fail when a row's type, text length or index
// shape disagrees with the variable it names.
#include "parameter/Parinfo.h"

#include <string>
#include <type_traits>

namespace
{

// Type and text capacity of one value, by its C++ type.
template <class T> struct WertArt {
    // A type without a specialization below has neither typ nor kapazitaet, and the concept Wert
    // turns it away. A row naming a variable of such a type, say a float, does not compile until a
    // specialization is added.
    static constexpr bool bekannt = false;
};
// Numbers have the capacity 0, and zeileStimmt accordingly demands a text length of 0 in their
// rows.
template <> struct WertArt<int> {
    static constexpr bool bekannt = true;
    static constexpr int typ = TYP_INT, kapazitaet = 0;
};
// A ParOrt keeps the address without its C++ type, so typ is all that tells a reader how to cast
// it. Taking a double for an int would read or write the wrong bytes.
template <> struct WertArt<double> {
    static constexpr bool bekannt = true;
    static constexpr int typ = TYP_DOUBLE, kapazitaet = 0;
};
// One single character. An array of char therefore counts as many one-character values and not as
// a text, as with regzufkt, whose row has the type CHR and an inner index.
template <> struct WertArt<char> {
    static constexpr bool bekannt = true;
    static constexpr int typ = TYP_ZEICHEN, kapazitaet = 0;
};
// A std::string has no fixed capacity, so 0 stands for it. A row on such a variable must state the
// text length 0, as the row of dateiname does.
template <> struct WertArt<std::string> {
    static constexpr bool bekannt = true;
    static constexpr int typ = TYP_TEXT, kapazitaet = 0;
};
template <std::size_t N> struct WertArt<Text<N>> {
    // Being standard layout, the object has the same address as its first member, so the untyped
    // address kept in ParOrt serves for both. The size check makes the build stop if Text gains a
    // member or padding that would change the distance between array elements.
    static_assert(sizeof(Text<N>) == Text<N>::bytes + 1 && std::is_standard_layout_v<Text<N>>);
    static constexpr bool bekannt = true;
    // N goes into the comparison with the text length of the row. The 19 in the row of parameter 4
    // compiles only while achsname is made of Text<19>.
    static constexpr int typ = TYP_TEXT, kapazitaet = static_cast<int>(N);
};

// Also sorts the overloads of ort below. An array is no Wert, so it does not match the overload
// for a single value, and an array of arrays does not match the one for a simple array; one
// overload is left for each shape.
template <class T>
concept Wert = WertArt<T>::bekannt;

// Being consteval, it accepts only addresses known at compile time, so a row can name a variable
// with static storage but not a local one. aussen and innen are the extents of the variable, and
// schrittAussen is the distance in bytes between two outer elements.
template <Wert T> consteval ParOrt ortVon(void *basis, int aussen, int innen, std::size_t schrittAussen)
{
    // Element a, i of the variable lies at basis + a * schrittAussen + i * sizeof(T). Type and
    // capacity are taken from T and not from the row, which is what gives zeileStimmt something
    // independent to compare the row with.
    return {basis, aussen, innen, schrittAussen, sizeof(T), WertArt<T>::typ, WertArt<T>::kapazitaet};
}
// A single value has the extent 1 in both directions, which fits a row with I::Keiner for both
// indexes.
template <Wert T> consteval ParOrt ort(T &v)
{
    return ortVon<T>(&v, 1, 1, sizeof(T));
}
// A simple array has its extent outside and 1 inside. The row of wegEinheit with I::Achse thus
// needs an array of 32.
template <Wert T, std::size_t N> consteval ParOrt ort(std::array<T, N> &v)
{
    return ortVon<T>(v.data(), N, 1, sizeof(T));
}
// For a table of N rows with M values each, the outer step is the size of a whole inner array.
// stellVer has 32 axes with two groups, so with doubles of eight bytes the outer step is 16 and
// the inner one 8.
template <Wert T, std::size_t N, std::size_t M> consteval ParOrt ort(std::array<std::array<T, M>, N> &v)
{
    return ortVon<T>(v[0].data(), N, M, sizeof(std::array<T, M>));
}

using I = ParIndex;
using S = ParSkal;
constexpr int TXT = TYP_TEXT, CHR = TYP_ZEICHEN, INT = TYP_INT, DBL = TYP_DOUBLE;

} // namespace

// clang-format off
// index, number, group, byte, internal name, type, text length, outer index, inner index, scale, storage
constexpr std::array<ParEintrag, ANZ_PARAMETER> parTabelle = {{
    {0, 1, ' ', 0, "dateiname", TXT, 0, I::Keiner, I::Keiner, S::Keine, ort(dateiname)},
    {1, 2, ' ', 0, "dateidatum", TXT, 0, I::Karte, I::Keiner, S::Keine, ort(dateidatum)},
    {2, 3, ' ', 0, "dateizeit", TXT, 0, I::Karte, I::Keiner, S::Keine, ort(dateizeit)},
    {3, 4, ' ', 0, "achsname[nrAktA]", TXT, 19, I::Achse, I::Keiner, S::Keine, ort(achsname)},
    {4, 5, ' ', 0, "hwKonfig", TXT, 16, I::Karte, I::Keiner, S::Keine, ort(hwKonfig)},
    {5, 6, ' ', 0, "", TXT, 8, I::Keiner, I::Keiner, S::Keine, ort(flash_status)},
    {6, 7, ' ', 0, "", TXT, 17, I::Keiner, I::Keiner, S::Keine, ort(netzKonfig)},
    {7, 8, ' ', 0, "b_busWahl", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(b_busWahl)},
    {8, 9, ' ', 0, "b_netzID", INT, 0, I::Karte, I::Keiner, S::Keine, ort(b_netzID)},
    {9, 10, ' ', 0, "b_adresse[QM4_nummer][b_busWahl]", INT, 0, I::Karte, I::Bus, S::Keine, ort(b_adresse)},
    {10, 11, ' ', 0, "b_baudRate[QM4_nummer][b_busWahl]", INT, 0, I::Karte, I::Bus, S::Keine, ort(b_baudRate)},
    {11, 12, ' ', 0, "b_telTyp[nrAktA][b_busWahl]", INT, 0, I::Achse, I::Bus, S::Keine, ort(b_telTyp)},
    {12, 13, ' ', 0, "b_busTyp", TXT, 16, I::Keiner, I::Keiner, S::Keine, ort(b_busTyp)},
    {13, 14, ' ', 0, "b_idNr", TXT, 5, I::Keiner, I::Keiner, S::Keine, ort(b_idNr)},
    {14, 15, ' ', 0, "b_wdStat", TXT, 16, I::Keiner, I::Keiner, S::Keine, ort(b_wdStat)},
    {15, 16, ' ', 0, "b_dpStat", TXT, 16, I::Keiner, I::Keiner, S::Keine, ort(b_dpStat)},
    {16, 17, ' ', 0, "b_baudString", TXT, 16, I::Keiner, I::Keiner, S::Keine, ort(b_baudString)},
    {17, 18, 'A', 1, "reglertyp[nrAktA]", CHR, 0, I::Karte, I::AchsNr, S::Keine, ort(reglertyp)},
    {18, 19, 'A', 2, "regzufkt[QM4_nummer]", CHR, 0, I::Karte, I::Element, S::Keine, ort(regzufkt)},
    {19, 21, 'B', 1, "QM4_nummer", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(QM4_nummer)},
    {20, 22, 'B', 2, "nrAktA", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(nrAktiveAchse)},
    {21, 23, 'B', 3, "canAdr", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(canAdr)},
    {22, 31, 'C', 1, "ventiltyp[nrAktA]", CHR, 0, I::Achse, I::Keiner, S::Keine, ort(ventiltyp)},
    {23, 32, 'C', 2, "imin_A[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Magnetstrom, ort(imin_A)},
    {24, 33, 'C', 3, "imax_A[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Magnetstrom, ort(imax_A)},
    {25, 34, 'C', 4, "imin_B[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Magnetstrom, ort(imin_B)},
    {26, 35, 'C', 5, "imax_B[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Magnetstrom, ort(imax_B)},
    {27, 36, 'C', 6, "regventOffset[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Keine, ort(regventOffset)},
    {28, 37, 'C', 7, "regventGain[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Keine, ort(regventGain)},
    {29, 38, 'C', 8, "ditherPegel[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Magnetstrom, ort(ditherPegel)},
    {30, 39, 'C', 9, "ditherFreq[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Regelzyklus, ort(ditherFreq)},
    {31, 40, 'C', 10, "Joystick Offset[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(joystOff)},
    {32, 41, 'C', 11, "Joyst.Knickpkt.X[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(joystX)},
    {33, 42, 'C', 12, "Joyst.Knickpkt.Y[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(joystY)},
    {34, 43, 'C', 13, "Joyst.Kabelüberw.[nrAktA]", CHR, 0, I::Achse, I::Keiner, S::Keine, ort(joystKabelTe)},
    {35, 51, 'D', 1, "wegEinheit[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(wegEinheit)},
    {36, 52, 'D', 2, "sollSigTyp[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(sollSigTyp)},
    {37, 53, 'D', 3, "sollBenEing[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(sollBenEing)},
    {38, 54, 'D', 4, "sollInvert[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(sollInvert)},
    {39, 55, 'D', 5, "sollAufl[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Keine, ort(sollAufl)},
    {40, 56, 'D', 6, "istSigTyp[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(istSigTyp)},
    {41, 57, 'D', 7, "istBenEing[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(istBenEing)},
    {42, 58, 'D', 8, "istInvert[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(istInvert)},
    {43, 59, 'D', 9, "istAufl[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Keine, ort(istAufl)},
    {44, 60, 'D', 10, "offsetMesssys[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(offsetMesssys)},
    {45, 61, 'D', 11, "drIstGruppe", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(drIstGruppe)},
    {46, 62, 'D', 12, "lastDrEinheit[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(lastDrEinheit)},
    {47, 63, 'D', 13, "lastDrSigTyp[nrAktA][drIstGr]", INT, 0, I::Achse, I::DrIst, S::Keine, ort(lastDrSigTyp)},
    {48, 64, 'D', 14, "lastDrBenEing[nrAktA][drIstGr]", INT, 0, I::Achse, I::DrIst, S::Keine, ort(lastDrBenEing)},
    {49, 65, 'D', 15, "lastDrInvert[nrAktA][drIstGr]", INT, 0, I::Achse, I::DrIst, S::Keine, ort(lastDrInvert)},
    {50, 66, 'D', 16, "lastDrAufl[nrAktA][drIstGr]", DBL, 0, I::Achse, I::DrIst, S::Keine, ort(lastDrAufl)},
    {51, 67, 'D', 17, "lastDrOffset[nrAktA][drIstGr]", DBL, 0, I::Achse, I::DrIst, S::LastDrAuflSatz, ort(lastDrOffset)},
    {52, 68, 'D', 18, "lastDrZylV[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Prozent, ort(lastDrZylV)},
    {53, 69, 'D', 19, "lastDrMessart[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(lastDrMessart)},
    {54, 71, 'E', 1, "regParGruppe", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(regParGruppe)},
    {55, 72, 'E', 2, "stellVer[nrAktA]", DBL, 0, I::Achse, I::RegPar, S::Prozent, ort(stellVer)},
    {56, 73, 'E', 3, "pAnteil[nrAktA]", DBL, 0, I::Achse, I::RegPar, S::Prozent, ort(pAnteil)},
    {57, 74, 'E', 4, "iZeit[nrAktA]", DBL, 0, I::Achse, I::RegPar, S::Prozent, ort(iZeit)},
    {58, 75, 'E', 5, "iAnteil[nrAktA]", DBL, 0, I::Achse, I::RegPar, S::Prozent, ort(iAnteil)},
    {59, 76, 'E', 6, "dAnteil[nrAktA]", DBL, 0, I::Achse, I::RegPar, S::Prozent, ort(dAnteil)},
    {60, 77, 'E', 7, "cciZeit[nrAktA]", DBL, 0, I::Achse, I::RegPar, S::Prozent, ort(cciZeit)},
    {61, 78, 'E', 8, "ccGain[nrAktA]", DBL, 0, I::Achse, I::RegPar, S::Prozent, ort(ccGain)},
    {62, 81, 'F', 1, "regBeschl[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(regBeschl)},
    {63, 82, 'F', 2, "regVerzoeg[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(regVerzoeg)},
    {64, 83, 'F', 3, "regPos1[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(regPos1)},
    {65, 84, 'F', 4, "regPos2[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(regPos2)},
    {66, 85, 'F', 5, "regGeschw[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(regGeschw)},
    {67, 91, 'G', 1, "posFenster[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(posFenster)},
    {68, 92, 'G', 2, "posFensterHyst[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(posFensterHyst)},
    {69, 93, 'G', 3, "schlFehl[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(schlFehl)},
    {70, 94, 'G', 4, "refArt[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(refArt)},
    {71, 95, 'G', 5, "samTime[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Keine, ort(samTime)},
    {72, 96, 'G', 6, "messArt[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(messArt)},
    {73, 97, 'G', 7, "sysRegSinn[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(sysRegSinn)},
    {74, 98, 'G', 8, "schlFehlGrob[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(schlFehlGrob)},
    {75, 99, 'G', 9, "schlFehlVerz[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::Milli, ort(schlFehlVerz)},
    {76, 101, 'H', 1, "heilv[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(heilv)},
    {77, 102, 'H', 2, "hschlv[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(hschlv)},
    {78, 103, 'H', 3, "hbesch[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(hbesch)},
    {79, 104, 'H', 4, "abesch[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(abesch)},
    {80, 105, 'H', 5, "agesch[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(agesch)},
    {81, 106, 'H', 6, "negWegBegr[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(negWegBegr)},
    {82, 107, 'H', 7, "posWegBegr[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(posWegBegr)},
    {83, 108, 'H', 8, "rsuchv[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(rsuchv)},
    {84, 109, 'H', 9, "rsaltv[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(rsaltv)},
    {85, 111, 'H', 10, "lastDrBegr[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::LastDrAufl0, ort(lastDrBegr)},
    {86, 121, 'I', 1, "cref[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(cref)},
    {87, 122, 'I', 2, "cbegr[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(cbegr)},
    {88, 131, 'K', 1, "digEin[QM4_nummer]", TXT, 32, I::Karte, I::BildElement, S::Keine, ort(digEin)},
    {89, 151, 'M', 1, "digAus[QM4_nummer]", TXT, 32, I::Karte, I::BildElement, S::Keine, ort(digAus)},
    {90, 161, 'N', 1, "reglerEin[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(reglerEin)},
    {91, 171, 'O', 1, "sigAufzBeaFlag", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(sigAufzBeaFlag)},
    {92, 172, 'O', 2, "sigAufzKanal", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(sigAufzKanal)},
    {93, 173, 'O', 3, "sigAufzTyp", INT, 0, I::Kanal, I::Keiner, S::Keine, ort(sigAufzTyp)},
    {94, 174, 'O', 4, "sigAufzAufl", DBL, 0, I::Kanal, I::Keiner, S::Keine, ort(sigAufzAufl)},
    {95, 175, 'O', 5, "sigAufzOffset", DBL, 0, I::Kanal, I::Keiner, S::Keine, ort(sigAufzOffset)},
    {96, 176, 'O', 6, "sigAufzSTime", DBL, 0, I::Keiner, I::Keiner, S::Milli, ort(sigAufzSTime)},
    {97, 177, 'O', 7, "trigKanal", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(trigKanal)},
    {98, 178, 'O', 8, "trigLevel", DBL, 0, I::Keiner, I::Keiner, S::Trigger, ort(trigLevel)},
    {99, 179, 'O', 9, "trigFlanke", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(trigFlanke)},
    {100, 181, 'P', 1, "profilAchse[profilNr]", INT, 0, I::Profil, I::Keiner, S::Keine, ort(profilAchse)},
    {101, 182, 'P', 2, "profilNr", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(profilNr)},
    {102, 183, 'P', 3, "seqNr", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(seqNr)},
    {103, 184, 'P', 4, "beaFlag", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(beaFlag)},
    {104, 185, 'P', 5, "sequenz.sollPos", DBL, 0, I::Keiner, I::Keiner, S::IstAuflProfil, ort(sequenz.sollPos)},
    {105, 186, 'P', 6, "sequenz.geschw", DBL, 0, I::Keiner, I::Keiner, S::IstAuflProfil, ort(sequenz.geschw)},
    {106, 187, 'P', 7, "sequenz.beschl", DBL, 0, I::Keiner, I::Keiner, S::IstAuflProfil, ort(sequenz.beschl)},
    {107, 188, 'P', 8, "sequenz.verz", DBL, 0, I::Keiner, I::Keiner, S::IstAuflProfil, ort(sequenz.verz)},
    {108, 189, 'P', 9, "sequenz.stopZeit", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(sequenz.stopZeit)},
    {109, 190, 'P', 10, "sequenz.seqAusg", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(sequenz.seqAusg)},
    {110, 201, 'Q', 1, "drRegParGruppe", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(drRegParGruppe)},
    {111, 202, 'Q', 2, "drRegBereich[nrAktA]", DBL, 0, I::Achse, I::DrRegPar, S::DruckRegler, ort(drRegBereich)},
    {112, 203, 'Q', 3, "drPVerst[nrAktA]", DBL, 0, I::Achse, I::DrRegPar, S::Prozent, ort(drPVerst)},
    {113, 204, 'Q', 4, "drIZeit[nrAktA]", DBL, 0, I::Achse, I::DrRegPar, S::Prozent, ort(drIZeit)},
    {114, 205, 'Q', 5, "drIFenUnt", DBL, 0, I::Achse, I::DrRegPar, S::DruckRegler, ort(drIFenUnt)},
    {115, 206, 'Q', 6, "drIFenOb[nrAktA]", DBL, 0, I::Achse, I::DrRegPar, S::DruckRegler, ort(drIFenOb)},
    {116, 207, 'Q', 7, "drDVerst[nrAktA]", DBL, 0, I::Achse, I::DrRegPar, S::Prozent, ort(drDVerst)},
    {117, 208, 'Q', 8, "drDZeit[nrAktA]", DBL, 0, I::Achse, I::DrRegPar, S::Prozent, ort(drDZeit)},
    {118, 209, 'Q', 9, "drSollwAufsch[nrAktA]", DBL, 0, I::Achse, I::DrRegPar, S::Prozent, ort(drSollwAufsch)},
    {119, 301, ' ', 0, "stromAsend[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(stromAsend)},
    {120, 302, ' ', 0, "stromBsend[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(stromBsend)},
    {121, 303, ' ', 0, "magfrei[nrAktA]", INT, 0, I::Achse, I::Keiner, S::Keine, ort(magfrei)},
    {122, 304, ' ', 0, "qm4_control_mode", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(qm4_control_mode)},
    {123, 311, ' ', 0, "f_sspg", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_sspg)},
    {124, 312, ' ', 0, "f_magnetstrom", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_magnetstrom)},
    {125, 313, ' ', 0, "f_schwelle", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_schwelle)},
    {126, 314, ' ', 0, "f_sollstrom", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_sollstrom)},
    {127, 315, ' ', 0, "f_sollistof", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_sollistof)},
    {128, 316, ' ', 0, "f_prozent", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_prozent)},
    {129, 317, ' ', 0, "f_sollspg", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_sollspg)},
    {130, 318, ' ', 0, "f_korr_u_i", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_korr_u_i)},
    {131, 319, ' ', 0, "f_schliesschwelle", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_schliesschwelle)},
    {132, 320, ' ', 0, "f_regelzyklus", INT, 0, I::Keiner, I::Keiner, S::Keine, ort(f_regelzyklus)},
    {133, 321, ' ', 0, "f_s12bit", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_s12bit)},
    {134, 322, ' ', 0, "f_ana_aufl_int", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_ana_aufl_int)},
    {135, 323, ' ', 0, "f_ana_aufl_int_15_bit", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_ana_aufl_int_15_bit)},
    {136, 324, ' ', 0, "f_ana_aufl_int_1", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_ana_aufl_int_1)},
    {137, 325, ' ', 0, "f_ana_aufl_int_15_bit_1", DBL, 0, I::Keiner, I::Keiner, S::Keine, ort(f_ana_aufl_int_15_bit_1)},
    {138, 351, ' ', 0, "ventIstwert[nrAktA]", DBL, 0, I::Achse, I::Keiner, S::IstAufl, ort(ventIstwert)},
}};

// PAR_EINTRAG finds these rows by subtracting 331 from the number, so they must stay in number
// order without a gap. The index -1 shows that they have no place in parTabelle; they are
// therefore also absent from parNummern, and the walk of the file reader does not meet them.
constexpr std::array<ParEintrag, 3> parTabelleKarte = {{
    {-1, 331, ' ', 0, "", TXT, 15, I::Karte, I::Keiner, S::Keine, ort(kartentyp)},
    {-1, 332, ' ', 0, "", TXT, 10, I::Karte, I::Keiner, S::Keine, ort(QM4_SW_Version)},
    {-1, 333, ' ', 0, "", TXT, 5, I::Karte, I::Keiner, S::Keine, ort(firmwareVersion)},
}};
// clang-format on

namespace
{

// The extent an index needs in the variable (0: any extent above 1).
constexpr int noetigeGroesse(ParIndex i)
{
    switch (i) {
    case I::Keiner:
    // A BildElement counts the characters inside one text, not the elements of an array, so the
    // variable itself has the inner extent 1.
    case I::BildElement:
        return 1;
    case I::Karte:
    case I::Profil:
        return 16;
    case I::Achse:
        return 32;
    case I::Kanal:
        return 6;
    case I::Element:
        // The 0 is no extent but a mark that passt reads as "more than one", for an index whose
        // size is not fixed here.
        return 0;
    // All remaining indexes, such as Bus, AchsNr, DrIst, RegPar and DrRegPar, choose between two
    // values. A new ParIndex also ends up here without a warning, so one with another extent needs
    // its own case.
    default:
        return 2;
    }
}

// Holds the hand-written columns of a row against what ort derived from the variable. It must stay
// constexpr, because it is evaluated during the build.
constexpr bool zeileStimmt(const ParEintrag &e)
{
    const ParOrt &o = e.ort;
    bool text = e.typ == TYP_TEXT;
    // Parameters 1-3 report no text length; every other text its capacity.
    bool laenge =
        text ? (e.textLaenge == o.kapazitaet || (e.nummer <= 3 && e.textLaenge == 0)) : e.textLaenge == 0;
    // Kanal passes with the extent 6 and fails with 16; Element passes with any extent from 2 up
    // and fails with 1.
    auto passt = [](ParIndex i, int groesse) {
        return noetigeGroesse(i) == 0 ? groesse > 1 : noetigeGroesse(i) == groesse;
    };
    // Positions inside a text make sense only for a text row with a stated length, such as the 32
    // of parameters 131 and 151.
    bool bild = e.innen != I::BildElement || (text && e.textLaenge > 0);
    // Group letter and byte number go together: 'A' with 1 and a blank with 0 are right, while 'A'
    // with 0 or a blank with 3 is an error.
    bool gruppe = (e.gruppe == ' ') == (e.byteNr == 0);
    // Element and BildElement are allowed as the inner index only, so a row that has them outside
    // is wrong even if its extent would fit.
    return e.typ == o.typ && laenge && passt(e.aussen, o.aussen) && passt(e.innen, o.innen) && bild &&
           gruppe && e.aussen != I::Element && e.aussen != I::BildElement;
}

// The first row that is wrong, -1 when all are right.
constexpr int ersterFehler()
{
    // Sixteen letters without J. Their order must match that of gruppeErsterIndex, because the
    // same k reads both.
    constexpr char buchstaben[] = "ABCDEFGHIKLMNOPQ";
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        const ParEintrag &e = parTabelle[i];
        // The index must equal the position, since rows are fetched by position. Strictly rising
        // numbers rule out duplicates, and the bounds keep each number usable as a subscript of
        // zeileDerNummer, which is filled further down without another check.
        if (e.index != i || !zeileStimmt(e) || e.nummer < 1 || e.nummer > MAX_PAR_NR ||
            (i > 0 && e.nummer <= parTabelle[i - 1].nummer)) {
            return i;
        }
    }
    for (int k = 0; k < 16; ++k) {
        int erster = gruppeErsterIndex[k];
        // A negative entry is passed over. Otherwise the entry must point to the row with byte 1
        // of its group: for 'A' that can only be index 17, parameter 18.
        if (erster >= 0 && (parTabelle[erster].gruppe != buchstaben[k] || parTabelle[erster].byteNr != 1)) {
            // The offset tells the kinds of error apart. A result below 1000 is a row of
            // parTabelle, and 1009 means k = 9, the group 'K'.
            return 1000 + k;
        }
    }
    for (const ParEintrag &e : parTabelleKarte) {
        // Only the shape is checked for the card rows. The index test of the main table would fail
        // on their -1.
        if (!zeileStimmt(e)) {
            // 2331 stands for the row of kartentyp.
            return 2000 + e.nummer;
        }
    }
    return -1;
}
// This is what makes the check take effect. Whoever changes the type, text length or array size of
// a variable in the table must change its row too, or the build stops here. The tables below may
// rely on what was checked.
static_assert(ersterFehler() == -1, "a dictionary row disagrees with its variable");

// Takes the numbers from the table itself, so a new row needs no second list to be kept in step.
constexpr std::array<std::int16_t, ANZ_PARAMETER> nummernDerTabelle()
{
    std::array<std::int16_t, ANZ_PARAMETER> n{};
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        // The cast cannot cut anything off, as ersterFehler has limited the numbers to MAX_PAR_NR.
        n[i] = static_cast<std::int16_t>(parTabelle[i].nummer);
    }
    return n;
}

// Row of each number 0..351, -1 undefined; independent of the file reader's
// reordering of parNummern.
constexpr std::array<std::int16_t, MAX_PAR_NR + 1> zeileDerNummer = [] {
    // One more than the highest number, so that MAX_PAR_NR itself is a valid subscript.
    std::array<std::int16_t, MAX_PAR_NR + 1> z{};
    // Must come before the loop. 0 could not serve as the mark for an undefined number, because it
    // is the row of parameter 1.
    z.fill(-1);
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        // Number 51 gets row 35, while 20, which no row has, keeps -1.
        z[parTabelle[i].nummer] = static_cast<std::int16_t>(i);
    }
    return z;
}();

} // namespace

// Unlike the tables it is not constant, so its order can change while the program runs. The start
// value is computed during the build and is therefore there before any dynamic initialization in
// another source file.
std::array<std::int16_t, ANZ_PARAMETER> parNummern = nummernDerTabelle();

// The pointer leads into a constant table that lasts as long as the program; the caller neither
// frees it nor writes through it.
const ParEintrag *PAR_EINTRAG(int parNr)
{
    // Must come before the general lookup: 331 to 333 lie within the range of zeileDerNummer but
    // are -1 there, and would be answered with null.
    if (parNr >= 331 && parNr <= 333) {
        return &parTabelleKarte[parNr - 331];
    }
    // The range tests stand first so that zeileDerNummer is not read out of bounds. A negative
    // number, one above MAX_PAR_NR and a gap such as 20 all give null, which callers have to
    // expect.
    if (parNr < 0 || parNr > MAX_PAR_NR || zeileDerNummer[parNr] < 0) {
        return nullptr;
    }
    // The row is found through the constant table and not through parNummern, so the answer stays
    // the same whatever order parNummern has.
    return &parTabelle[zeileDerNummer[parNr]];
}
