/*
 * Checks how a parameter number and an element index become a display name in three languages, an
 * internal label and a physical unit. The lookups also depend on global state: selectors for slot,
 * axis and bus, and per-slot or per-axis settings such as card type, version and signal type. The
 * fixture therefore puts these globals back around each test, and a test then changes a few of
 * them. The helpers pruefen and einheitenPruefen call the functions and compare both the return
 * code and the string left behind.
 */
#include "parameter/Kartendaten.h"
#include "parameter/Parnamen.h"
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

// Every selector and card character the names read, back at the start.
class Parnamen : public ::testing::Test
{
  protected:
    // The reset runs on both sides of a test because these are globals: no later test may inherit
    // a card type or an axis.
    void SetUp() override { zuruecksetzen(); }
    void TearDown() override { zuruecksetzen(); }
    static void zuruecksetzen()
    {
        QM4_nummer = nrAktiveAchse = nrAktA = 0;
        b_busWahl = drIstGruppe = 0;
        kartentypNr.fill('0');
        // ';' comes after '9' in character order, so a test that leaves the version alone gets the
        // fine wording for parameter 93.
        versionNr.fill(';');
        for (auto &r : reglertyp)
            r.fill('0');
        wegEinheit.fill(0);
        sollSigTyp.fill(0);
        istSigTyp.fill(0);
        lastDrEinheit.fill(0);
        for (auto &a : lastDrSigTyp)
            a.fill(0);
    }
};

using Fn = int (*)(std::string &, int, int);
// Index 0 is German, 1 English, 2 French. Text3 uses the same order, so one language index picks
// the function and its expected text.
constexpr Fn sprachen[3] = {SELECT_PAR_NAME_D, SELECT_PAR_NAME_E, SELECT_PAR_NAME_F};

struct Name {
    int nr, element;
    Text3 text; // null: no name in that language
};

// The name starts as "vorher" so that a missing name can be told from an empty one: the function
// must then return 0 and leave the string as it was.
void pruefen(const Name &n)
{
    for (int lang = 0; lang < 3; ++lang) {
        std::string name = "vorher";
        int r = sprachen[lang](name, n.nr, n.element);
        if (n.text[lang]) {
            EXPECT_EQ(r, 1) << n.nr << " language " << lang;
            EXPECT_EQ(name, n.text[lang]) << n.nr << " language " << lang;
        } else {
            EXPECT_EQ(r, 0) << n.nr << " language " << lang;
            EXPECT_EQ(name, "vorher") << n.nr << " language " << lang;
        }
    }
}

// The two tables run in parallel. A row inserted in just one of them shifts the rows after it and
// shows up here.
TEST_F(Parnamen, TableCoversEveryParameterInNumberOrder)
{
    for (int i = 0; i < ANZ_PARAMETER; ++i)
        EXPECT_EQ(parNamen[i].nummer, parTabelle[i].nummer) << "index " << i;
}

// First and last row, the rows around every gap, and the names whose form
// matters (leading blanks, apostrophes, accents, German-only rows).
TEST_F(Parnamen, PlainNamesInThreeLanguages)
{
    // Names can be missing per language: 11 and 17 exist in German alone, while 6, 7, 20, 23 and
    // 304 have no name at all. 0 and 352 lie just outside the rows 1 to 351 and are answered like
    // a missing name.
    const Name faelle[] = {
        {1, 0, {"Dateiname", "File Name", "Nom de fichier"}},
        {5, 0, {"Hardwarekonfig.", "Hardware Config.", "Config. Hardware"}},
        {6, 0, {nullptr, nullptr, nullptr}},
        {7, 0, {nullptr, nullptr, nullptr}},
        {9, 0, {"Regler ID (ZOR-CAN)", "Contr. ID-Number (ZOR-CAN)", "No.ID ZOR-CAN du régulateur"}},
        {11, 0, {"Bus Baudrate", nullptr, nullptr}},
        {17, 0, {"Bus Baudrate", nullptr, nullptr}},
        {18, 0, {"Reglertyp", "Controller Type", "Type du régulateur"}},
        {21, 0, {"Nummer aktives QM4", "Number Active QM4", "No. de l'QM4 active"}},
        {23, 0, {nullptr, nullptr, nullptr}},
        {43,
         0,
         {"Joystick Kabelsignalüberw.", "Joystick Cable Signal detection",
          "Joystick Surveill. Signal de câble"}},
        {72,
         0,
         {" Proportionalbeiwert", " Proportional coefficient", " Coefficient d'action proportionelle"}},
        {91, 0, {"Position Fenster", "Positioning Window", "Fenêtre 'En Position'"}},
        {99, 0, {" Fehlerauslösung nach", " Error triggering after", " Activation d'erreur après"}},
        {190, 0, {"Profil Sequenz Ausgang", "Sequence Output", "Sortie 'En Position'"}},
        {209, 0, {" Druck-Sollwertaufs.", " Feed forward", " Excitation suppl."}},
        {304, 0, {nullptr, nullptr, nullptr}},
        {311,
         0,
         {"Skalierung Speisespannung", "Scaling Supply Voltage", "Tension d'alimentation, fact. de transf."}},
        {325, 0, {"Skalierung (2^15)/10V", "Skalierung (2^15)/10V", "Facteur d'échelle (2^15)/10V"}},
        {351, 0, {"Ventil Ist Wert", "Valve Actual Value", "Valve, valeur réelle"}},
        {20, 0, {nullptr, nullptr, nullptr}},
        {352, 0, {nullptr, nullptr, nullptr}},
        {0, 0, {nullptr, nullptr, nullptr}},
    };
    for (const Name &n : faelle)
        pruefen(n);
}

TEST_F(Parnamen, BusNodeAddressFollowsTheBus)
{
    pruefen(
        {10, 0, {"Busknotenadresse ZOR-CAN", "Bus node adress ZOR-CAN", "Adresse de jonction bus ZOR-CAN"}});
    b_busWahl = 1;
    pruefen(
        {10, 0, {"Busknotenadresse extern", "Bus node adress external", "Adresse de jonction bus externe"}});
}

TEST_F(Parnamen, AdditionalFunctionsByElement)
{
    // Element 0 joins a short prefix to the function's own name, the text that also stands in row
    // 0 of txtZusatzFunktion. Elements 1 and 4 get the number element + 1, so 4 ends in
    // "Zusatzfunktionen5"; 5 and -1 leave the name unnumbered.
    pruefen({19,
             0,
             {"Zusatzfkt. Lastdruckbegrenzung", "Suppl. Funct. Load Pressure Limitation",
              "Foncts. suppl. Limitation pression de charge"}});
    pruefen({19, 1, {"Zusatzfunktionen2", "Supplementary Functions2", "Fonctions supplémentaires2"}});
    pruefen({19, 4, {"Zusatzfunktionen5", "Supplementary Functions5", "Fonctions supplémentaires5"}});
    pruefen({19, 5, {"Zusatzfunktionen", "Supplementary Functions", "Fonctions supplémentaires"}});
    pruefen({19, -1, {"Zusatzfunktionen", "Supplementary Functions", "Fonctions supplémentaires"}});
}

TEST_F(Parnamen, AdditionalFunctionTable)
{
    EXPECT_STREQ(txtZusatzFunktion[0][2], "Limitation pression de charge");
    EXPECT_STREQ(txtZusatzFunktion[2][2], "Régulateur de ");
    EXPECT_STREQ(txtZusatzFunktion[3][1], "Sollwertaufschaltung");
    EXPECT_STREQ(txtZusatzFunktion[5][2], "Réserve");
}

TEST_F(Parnamen, LoadPressurePrefixByCardType)
{
    struct Fall {
        char typ;
        int nr;
        Text3 text;
    };
    // The card type chooses the prefix placed before the bare name. For 64 on type '2', "Load
    // Pressure " and "Input" are joined; type '4' brings a prefix with a leading blank.
    const Fall faelle[] = {
        {'2', 64, {"Lastdruck Eingang", "Load Pressure Input", "Press. de charge entrée du signal"}},
        {'3',
         62,
         {"Compliance Ctrl. Druckeinheit", "Compliance Ctrl. Pressure Unity",
          "Compliance Ctrl. Unité de pression"}},
        {'4', 67, {" Druck-Ist Offset", " Pressure actual Offset", " Pression réelle offset"}},
        {'4',
         63,
         {" Druck-Ist Signaltyp", " Pressure actual Signal Type", " Pression réelle type du signal"}},
    };
    for (const Fall &f : faelle) {
        kartentypNr[0] = f.typ;
        pruefen({f.nr, 0, f.text});
    }
    // Without a prefix the bare name is written but the answer is 0.
    for (char typ : {'0', '1', '5', '8'}) {
        // pruefen does not fit here, since on answer 0 it expects an untouched string.
        kartentypNr[0] = typ;
        std::string name;
        EXPECT_EQ(SELECT_PAR_NAME_E(name, 64, 0), 0) << typ;
        EXPECT_EQ(name, "Input");
        EXPECT_EQ(SELECT_PAR_NAME_F(name, 66, 0), 0) << typ;
        EXPECT_EQ(name, "résolution");
    }
}

TEST_F(Parnamen, NoSlotSelectedReadsNoCardCharacter)
{
    // With -1 there is no slot to index the card data with, so the names fall back to their plain
    // forms: 93 lacks "fein" although versionNr still holds ';'.
    QM4_nummer = -1;
    std::string name;
    EXPECT_EQ(SELECT_PAR_NAME_D(name, 65, 0), 0);
    EXPECT_EQ(name, "Invertierung");
    EXPECT_EQ(SELECT_PAR_NAME_D(name, 93, 0), 1);
    EXPECT_EQ(name, " Schleppfehlergrenzwert");
    EXPECT_EQ(SELECT_PAR_NAME_D(name, 185, 0), 1);
    EXPECT_EQ(name, "Sollposition");
}

TEST_F(Parnamen, FollowingErrorThresholdByVersionClass)
{
    const Text3 grob = {" Schleppfehlergrenzwert", " Contouring error threshold",
                        " Erreur de traînage, seuil"};
    const Text3 fein = {" Schleppfehlergrenzwert fein", " Contouring error threshold fine",
                        " Erreur de traînage, seuil fin"};
    // The class is compared by character code: '/' stands directly before '0', and ':' directly
    // after '9'. The wording changes between '8' and '9'.
    for (char klasse : {'/', '0', '8'}) {
        versionNr[0] = klasse;
        pruefen({93, 0, grob});
    }
    for (char klasse : {'9', ':', ';'}) {
        versionNr[0] = klasse;
        pruefen({93, 0, fein});
    }
}

TEST_F(Parnamen, DigitalInputsAndOutputsNumberedByElement)
{
    // The number shown is element + 1, so element 32 becomes 33, while 33 and -1 give the bare
    // name.
    pruefen({131, 0, {"Digitaleingang 1", "Digital Input  1", "Entrée digitale  1"}});
    pruefen({151, 5, {"Digitalausgang 6", "Digital Output  6", "Sortie digitale  6"}});
    pruefen({131, 32, {"Digitaleingang 33", "Digital Input  33", "Entrée digitale  33"}});
    pruefen({151, 33, {"Digitalausgang", "Digital Output", "Sortie digitale"}});
    pruefen({131, -1, {"Digitaleingang", "Digital Input", "Entrée digitale"}});
}

TEST_F(Parnamen, ProfileTargetAndSpeedByControllerTypeAndUnit)
{
    pruefen({185, 0, {"Sollposition", "Preset Pos.", "Position de consigne"}});
    pruefen({186, 0, {"Geschwindigkeit", "Speed", "Vitesse"}});
    // Slot, card axis and network axis get different values so that a mixed-up index shows: the
    // controller type is read at [2][1], the path unit at 5.
    QM4_nummer = 2;
    nrAktiveAchse = 1;
    nrAktA = 5;
    reglertyp[2][1] = '3';
    wegEinheit[5] = 3;
    pruefen({185, 0, {"Solldruck", "Preset pressure", "Pression de consigne"}});
    pruefen({186, 0, {"Druckgradient", "Pressure gradient", "Gradient pression"}});
    wegEinheit[5] = 4;
    pruefen({185, 0, {"Sollkraft", "Preset force", "Force de consigne"}});
    pruefen({186, 0, {"Kraftgradient", "Force gradient", "Gradient force"}});
    // The other axis of the card is a position controller.
    nrAktiveAchse = 0;
    pruefen({185, 0, {"Sollposition", "Preset Pos.", "Position de consigne"}});
}

TEST_F(Parnamen, NameFunctionsByLanguage)
{
    std::string name;
    for (int lang = 0; lang < 3; ++lang) {
        EXPECT_EQ(selectParName[lang](name, 4, 0), 1);
        EXPECT_EQ(name, (Text3{"Achsname", "Axis Name", "Nom d'axe"})[lang]);
    }
}

TEST_F(Parnamen, InternalLabels)
{
    struct Fall {
        int nr, element, antwort;
        const char *label;
    };
    // The labels show how the index is formed: 19 and 72 print the element itself, 131, 151, 173
    // and 175 print element + 1. An element out of range becomes '?' and still answers 1: for 173,
    // element 5 gives 6 and element 6 gives '?'.
    const Fall faelle[] = {
        {351, 0, 1, "ventIstwert[nrAktA]"},
        {1, 0, 1, "dateiname"},
        {6, 0, 0, ""},
        {7, 0, 0, ""},
        {20, 0, 0, ""},
        {331, 0, 0, ""},
        {18, 3, 1, "reglertyp[nrAktA]"},
        {19, 4, 1, "regzufkt[QM4_nummer][4]"},
        {19, 5, 1, "regzufkt[QM4_nummer][?]"},
        {72, 1, 1, "stellVer[nrAktA][1]"},
        {78, 2, 1, "ccGain[nrAktA][?]"},
        {202, 0, 1, "drRegBereich[nrAktA][0]"},
        {209, -1, 1, "drSollwAufsch[nrAktA][?]"},
        {131, 17, 1, "digEin[QM4_nummer][18]"},
        {151, 32, 1, "digAus[QM4_nummer][33]"},
        {151, 33, 1, "digAus[QM4_nummer][?]"},
        {173, 5, 1, "sigAufzTyp[6]"},
        {173, 6, 1, "sigAufzTyp[?]"},
        {175, 0, 1, "sigAufzOffset[1]"},
        {176, 9, 1, "sigAufzSTime"},
    };
    for (const Fall &f : faelle) {
        // Starts non-empty because PAR_NAME_INTERN, unlike the language functions, must clear the
        // string when it returns 0.
        std::string name = "vorher";
        EXPECT_EQ(PAR_NAME_INTERN(name, f.nr, f.element), f.antwort) << f.nr;
        EXPECT_EQ(name, f.label) << f.nr << " element " << f.element;
    }
}

struct Einheit {
    int nr;
    const char *text; // "" none
};

// Asks for each unit twice, without and with square brackets. A parameter without a unit must
// return 0 and clear the string, so "[]" must not appear.
void einheitenPruefen(std::initializer_list<Einheit> faelle)
{
    for (const Einheit &e : faelle) {
        std::string einheit = "vorher";
        bool hat = *e.text != '\0';
        EXPECT_EQ(SELECT_PAR_EINH(einheit, e.nr, 0), hat ? 1 : 0) << e.nr;
        EXPECT_EQ(einheit, e.text) << e.nr;
        EXPECT_EQ(SELECT_PAR_EINH(einheit, e.nr, 1), hat ? 1 : 0) << e.nr;
        EXPECT_EQ(einheit, hat ? fmt::format("[{}]", e.text) : "") << e.nr;
    }
}

// First and last number of every row of the unit table, and a sample of
// the parameters without a unit.
TEST_F(Parnamen, UnitsByTableRow)
{
    wegEinheit[0] = 1;
    einheitenPruefen({
        {32, "mA"},     {38, "mA"},     {36, "%"},      {78, "%"},       {39, "Hz"},      {74, "s"},
        {208, "s"},     {60, "mm"},     {351, "mm"},    {85, "mm/s"},    {186, "mm/s"},   {81, "mm/s2"},
        {188, "mm/s2"}, {55, "mm/Inc"}, {59, "mm/Inc"}, {66, "bar/Inc"}, {67, "bar/Inc"}, {111, "bar"},
        {206, "bar"},   {51, ""},       {1, ""},        {203, ""},       {0, ""},         {352, ""},
    });
}

TEST_F(Parnamen, PathUnitOnAPressureOrForceController)
{
    // Type '3' changes how wegEinheit is read: 0 gives bar here, but m once the type is '1'.
    reglertyp[0][0] = '3';
    wegEinheit[0] = 5;
    einheitenPruefen({{85, "kN/s"}, {185, "kN"}});
    wegEinheit[0] = 0;
    einheitenPruefen({{83, "bar"}});
    reglertyp[0][0] = '1';
    einheitenPruefen({{83, "m"}});
}

TEST_F(Parnamen, ResolutionUnitsTakeTheSignalSuffix)
{
    // 59 takes its suffix from istSigTyp and 55 from sollSigTyp: 8 adds "/mA", 5 adds "/V" and 10
    // adds nothing.
    istSigTyp[0] = 8;
    einheitenPruefen({{59, "m/mA"}});
    istSigTyp[0] = 10;
    einheitenPruefen({{59, "m"}});
    sollSigTyp[0] = 5;
    wegEinheit[0] = 3;
    einheitenPruefen({{55, "°/V"}});
    lastDrEinheit[0] = 3;
    // drIstGruppe selects the second index, so this entry counts once the group is 1.
    lastDrSigTyp[0][1] = 9;
    drIstGruppe = 1;
    einheitenPruefen({{66, "psi/mA"}});
}

// An index from a damaged value leaves its part of the unit empty.
TEST_F(Parnamen, UnitIndexOutsideItsTable)
{
    // 5 is kN on a type '3' controller but lies outside the units for the type '0' used here. 60
    // becomes empty and returns 0, while 85 keeps its fixed "/s" and returns 1.
    wegEinheit[0] = 5;
    istSigTyp[0] = 15;
    lastDrEinheit[0] = -1;
    einheitenPruefen({{60, ""}, {85, "/s"}, {59, ""}, {111, ""}});
    wegEinheit[0] = 1;
    lastDrEinheit[0] = 6;
    einheitenPruefen({{59, "mm"}});
    // A group out of range costs just the suffix; the unit "bar" stays.
    drIstGruppe = 2;
    lastDrEinheit[0] = 0;
    einheitenPruefen({{66, "bar"}});
    // No axis has this number, so units read per axis vanish, while the fixed "mA" of parameter 32
    // needs no axis.
    nrAktA = 32;
    einheitenPruefen({{60, ""}, {111, ""}, {32, "mA"}});
}

} // namespace
