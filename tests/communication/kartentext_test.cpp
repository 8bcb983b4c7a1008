// Texts on the wire in the card's single-byte Windows-1252, byte by byte
// against the emulated card: what goes out, what the card stores, and the
// UTF-8 text the program holds after reading it back, also by way of the
// parameter file.
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Werttext.h"
#include "parameter/Kartendaten.h"
#include "parameter/Pardatei.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Parwerte.h"
#include "parameter/Wertpuffer.h"
#include "parameter/Zeilenquelle.h"
#include "tests/support/Kartenleitung.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

// The read command also serves as the key to the emulated card's store, so aufKarte and
// aufKarteSetzen take it even when a test has just sent with PARAM_INFO_TO_MC.
constexpr int INFO_LESEN = PARAM_INFO_TO_PC;
constexpr int NAME_CODE = 0x23;
// Two program variables belong to this code: par_datei is what goes out under it, mc_dateiname is
// what a read fills in.
constexpr int DATEI_CODE = 0x22;

class Kartentext : public Kartenleitung
{
  protected:
    // Axis 0 is selected before the log is emptied, so fromPc and toPc hold just the traffic of
    // the test itself.
    void SetUp() override
    {
        Kartenleitung::SetUp();
        achse(0);
        link.emu.clearLog();
    }
    // The value of a write frame: marker, byte code, marker, value, each with its TAB.
    static std::string schreibRahmen(int code, const std::string &wert)
    {
        // The cast appends the code as one raw byte, not as digits. With code 0x23 and the value
        // "A" the frame is F1 09 23 09 F1 09 41 09.
        return std::string("\xF1\t") + static_cast<char>(code) + "\t\xF1\t" + wert + "\t";
    }
};

TEST_F(Kartentext, AxisNameGoesOutInSingleBytesAndReadsBackAsTheSameText)
{
    // In the program these four characters take nine UTF-8 bytes (2 + 3 + 2 + 2), so a text sent
    // without conversion would not match the four bytes expected below.
    achsname[nrAktA] = "Ä…ßü";
    ASSERT_EQ(WERTE_SENDEN(PARAM_INFO_TO_MC, 1, NAME_CODE), 0);
    EXPECT_NE(fromPc().find(schreibRahmen(NAME_CODE, "\xC4\x85\xDF\xFC")), std::string::npos)
        << "four characters, four bytes";
    EXPECT_EQ(aufKarte(0, INFO_LESEN, NAME_CODE), "\xC4\x85\xDF\xFC");

    // A different name is put in first, so the comparison at the end can be met only by what the
    // read brings back.
    achsname[nrAktA] = "vorher";
    link.emu.clearLog();
    ASSERT_EQ(WERTE_LESEN(INFO_LESEN, 1, NAME_CODE, 0), 0);
    EXPECT_NE(link.emu.toPc().find("\xC4\x85\xDF\xFC\t"), std::string::npos) << "the card answers its bytes";
    EXPECT_EQ(achsname[nrAktA].sv(), "Ä…ßü");
}

TEST_F(Kartentext, TextsOfTheCardInformationBothWays)
{
    struct Fall {
        int code;
        std::string programm; // as the program holds it
        std::string karte;    // as the card holds it
    };
    // The card's texts carry 0x1B in place of a blank. Some literals are split because a hex
    // escape swallows every hex digit after it: "\xDF" followed directly by "e" would be read as
    // one number.
    const Fall faelle[] = {
        {NAME_CODE, "Größe 1", "Gr\xF6\xDF"
                               "e\x1B"
                               "1"},
        {NAME_CODE, "Preis 5 €", "Preis\x1B"
                                 "5\x1B\x80"},
        {NAME_CODE, "ÀÉ õü ÿ‰", "\xC0\xC9\x1B\xF5\xFC\x1B\xFF\x89"},
        {DATEI_CODE, "Prüfstand Süd.par", "Pr\xFC"
                                          "fstand\x1BS\xFC"
                                          "d.par"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.programm);
        // Both variables are filled whatever the code is, and the code under test decides which
        // one is sent. The same holds for the two that are reset before the read.
        achsname[nrAktA] = f.programm;
        par_datei[0] = f.programm;
        ASSERT_EQ(WERTE_SENDEN(PARAM_INFO_TO_MC, 1, f.code), 0);
        EXPECT_EQ(aufKarte(0, INFO_LESEN, f.code), f.karte);
        achsname[nrAktA] = "vorher";
        mc_dateiname[0] = "vorher";
        ASSERT_EQ(WERTE_LESEN(INFO_LESEN, 1, f.code, 0), 0);
        EXPECT_EQ(f.code == NAME_CODE ? achsname[nrAktA].sv() : mc_dateiname[0].sv(), f.programm);
    }
}

TEST_F(Kartentext, FileNameOfTheSavedSetGoesOutInSingleBytes)
{
    par_datei[0] = "Prüfstand.par";
    datNeuLesen[0] = '0';
    // Saving the set also writes the file name to the card, which is why the entry under
    // DATEI_CODE is checked without a WERTE_SENDEN of its own.
    ASSERT_EQ(BEFEHL_SENDEN(SAVE_TO_EEPROM, 1), 0) << "with the card information";
    EXPECT_EQ(aufKarte(0, INFO_LESEN, DATEI_CODE), "Pr\xFC"
                                                  "fstand.par");
    mc_dateiname[0] = "";
    // Three values from 0x20 on are 0x20, 0x21 and 0x22, so the last one is DATEI_CODE and refills
    // the emptied name.
    ASSERT_EQ(WERTE_LESEN(INFO_LESEN, 3, 0x20, 0), 0);
    EXPECT_EQ(mc_dateiname[0].sv(), "Prüfstand.par");
}

namespace kartentext_test
{
// Texts at their full length in accented letters: each counts characters
// of the card's set, as the card does, never UTF-8 bytes.
struct VolleLaenge {
    std::string programm; // as the program holds it
    std::string karte;    // the card's bytes, blanks escaped
    std::string datei;    // the line of the parameter file
};
// Each name has exactly 19 characters; the first is 38 bytes in UTF-8, so a limit counted in bytes
// would cut it in half. The third takes characters such as € (0x80) and ž (0x9E) from the range
// where Windows-1252 differs from Latin-1. The forms for card and file differ only in the blank,
// 0x1B against 0x20.
const VolleLaenge volleAchsnamen[] = {
    {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", std::string(19, '\xC4'), std::string(19, '\xC4')},
    {"Größenprüfung Süd ä",
     "Gr\xF6\xDF" "enpr\xFC" "fung\x1BS\xFC" "d\x1B\xE4",
     "Gr\xF6\xDF" "enpr\xFC" "fung S\xFC" "d \xE4"},
    {"éèàçâêîôûëïüÿœ€…‰Šž",
     "\xE9\xE8\xE0\xE7\xE2\xEA\xEE\xF4\xFB\xEB\xEF\xFC\xFF\x9C\x80\x85\x89\x8A\x9E",
     "\xE9\xE8\xE0\xE7\xE2\xEA\xEE\xF4\xFB\xEB\xEF\xFC\xFF\x9C\x80\x85\x89\x8A\x9E"},
};
} // namespace kartentext_test

TEST_F(Kartentext, AFullLengthNameFromTheCardGoesBackToItByteForByte)
{
    for (const kartentext_test::VolleLaenge &f : kartentext_test::volleAchsnamen) {
        SCOPED_TRACE(f.programm);
        aufKarteSetzen(0, INFO_LESEN, NAME_CODE, f.karte);
        achsname[nrAktA] = "vorher";
        ASSERT_EQ(WERTE_LESEN(INFO_LESEN, 1, NAME_CODE, 0), 0);
        EXPECT_EQ(achsname[nrAktA].sv(), f.programm) << "19 characters on the card, 19 in the program";

        // The card's copy is replaced, otherwise the final comparison would also hold if nothing
        // had been sent.
        aufKarteSetzen(0, INFO_LESEN, NAME_CODE, "anders");
        link.emu.clearLog();
        ASSERT_EQ(WERTE_SENDEN(PARAM_INFO_TO_MC, 1, NAME_CODE), 0);
        EXPECT_NE(fromPc().find(schreibRahmen(NAME_CODE, f.karte)), std::string::npos);
        EXPECT_EQ(aufKarte(0, INFO_LESEN, NAME_CODE), f.karte) << "the card keeps its own name";
    }
}

TEST_F(Kartentext, AFullLengthNameFromTheCardGoesThroughTheFileAndBack)
{
    for (const kartentext_test::VolleLaenge &f : kartentext_test::volleAchsnamen) {
        SCOPED_TRACE(f.programm);
        aufKarteSetzen(0, INFO_LESEN, NAME_CODE, f.karte);
        ASSERT_EQ(WERTE_LESEN(INFO_LESEN, 1, NAME_CODE, 0), 0);
        const std::string datei = PARDATEI_TEXT();
        // The line ends on both sides make this a match of the whole line, so a name that was cut
        // or had something added is not found.
        EXPECT_NE(datei.find("\r\n" + f.datei + "\r\n"), std::string::npos) << "one byte a character";

        achsname[nrAktA] = "vorher";
        ZeilenQuelle quelle(datei);
        ParDateiInhalt inhalt;
        // The assertion stops the test before the first block is used if the text was not parsed
        // completely.
        ASSERT_EQ(PARDATEI_LESEN(quelle, inhalt, false), PARSE_GANZ);
        PARDATEI_BLOCK_UEBERNEHMEN(inhalt.bloecke[0], 0, nrAktA);
        EXPECT_EQ(achsname[nrAktA].sv(), f.programm);

        aufKarteSetzen(0, INFO_LESEN, NAME_CODE, "anders");
        ASSERT_EQ(WERTE_SENDEN(PARAM_INFO_TO_MC, 1, NAME_CODE), 0);
        EXPECT_EQ(aufKarte(0, INFO_LESEN, NAME_CODE), f.karte);
    }
}

TEST_F(Kartentext, ANameLongerThanTheCardHoldsIsCutToItsCharacters)
{
    // The card is given 21 characters, two more than the program keeps, and the read still
    // succeeds.
    aufKarteSetzen(0, INFO_LESEN, NAME_CODE, std::string(21, '\xC4'));
    ASSERT_EQ(WERTE_LESEN(INFO_LESEN, 1, NAME_CODE, 0), 0);
    EXPECT_EQ(achsname[nrAktA].sv(), kartentext_test::volleAchsnamen[0].programm);
    // The added letter is the 20th character. It has to vanish whole: half of its two UTF-8 bytes
    // left at the end would make the texts differ.
    achsname[nrAktA] = kartentext_test::volleAchsnamen[2].programm + "ä";
    EXPECT_EQ(achsname[nrAktA].sv(), kartentext_test::volleAchsnamen[2].programm)
        << "the store holds 19 characters";
}

TEST_F(Kartentext, AFullLengthFileNameGoesToTheCardAndBack)
{
    // The card's record of the file holds 24 characters.
    const std::string name = "Prüfstand-Süd-Öl-ß-ä.par";
    // The name has 24 characters but 29 bytes in UTF-8, because five of its letters take two bytes
    // each.
    const std::string karte = "Pr\xFC" "fstand-S\xFC" "d-\xD6l-\xDF-\xE4.par";
    par_datei[0] = name;
    datNeuLesen[0] = '0';
    ASSERT_EQ(BEFEHL_SENDEN(SAVE_TO_EEPROM, 1), 0);
    EXPECT_EQ(aufKarte(0, INFO_LESEN, DATEI_CODE), karte);
    // The save itself already updates the program's record of the card's file name; the read
    // further down then confirms it from the card.
    EXPECT_EQ(mc_dateiname[0].sv(), name);
    mc_dateiname[0] = "";
    ASSERT_EQ(WERTE_LESEN(INFO_LESEN, 3, 0x20, 0), 0);
    EXPECT_EQ(mc_dateiname[0].sv(), name);
}

TEST_F(Kartentext, ValueTextsOfTextParameters)
{
    // The conversion of the selection transfer, both ways, on the buffer.
    const std::string name = "Ölpumpe Süd";
    // The converted text lands in entry 3 of the shared buffer wert, and WERT_TO_PAR takes it from
    // the same entry on the way back.
    ASSERT_EQ(PAR_TO_WERT(name.c_str(), TYP_TEXT, -1.0, 0, 3, 19), 0);
    EXPECT_EQ(wert[3], "\xD6lpumpe\x1BS\xFC"
                       "d");
    Text<19> ziel;
    EXPECT_EQ(WERT_TO_PAR(ziel.z.data(), TYP_TEXT, -1.0, 19, 3), 0);
    EXPECT_EQ(ziel.sv(), name);
    wert.setzen(3, std::string(19, '\xFC'));
    EXPECT_EQ(WERT_TO_PAR(ziel.z.data(), TYP_TEXT, -1.0, 19, 3), 0) << "19 characters fit";
    EXPECT_EQ(ziel.sv(), "üüüüüüüüüüüüüüüüüüü");
    ASSERT_EQ(PAR_TO_WERT(ziel.c_str(), TYP_TEXT, -1.0, 0, 4, 19), 0);
    EXPECT_EQ(wert[4], std::string(19, '\xFC')) << "and go out whole";
    // One character more than the target holds changes the result from 0 to 1, which is how a
    // caller learns that the text was cut.
    wert.setzen(3, std::string(20, '\xFC'));
    EXPECT_EQ(WERT_TO_PAR(ziel.z.data(), TYP_TEXT, -1.0, 19, 3), 1) << "cut to the store";
    EXPECT_EQ(ziel.sv(), "üüüüüüüüüüüüüüüüüüü");
}

} // namespace
