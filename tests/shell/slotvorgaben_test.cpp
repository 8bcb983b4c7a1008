// Default axis names, the default set of a slot, the new parameter set and
// the hardware profile.
#include "analysis/Analysedienste.h"
#include "analysis/Analysekanal.h"
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "shell/Shelldienste.h"
#include "shell/Vexo.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <string>
#include <vector>

using namespace uitest;

namespace slotvorgaben_test
{

// Fills a slot's parameter storage with values that should not survive, lets the program build a
// new set or change the hardware profile, and then checks the globals, the return codes and the
// windows shown. The dirtying and the comparing helper share one walk over the storage, so what
// was spoiled is also what gets compared. Slot, axis and set selection, the axis tables and the
// window answers are global state. A test therefore fills in the slot data before it rebuilds the
// axis tables, and queues its answers before the call that opens a window. The fixture restores
// that state around a test.
constexpr const char *VORGABE_HW = "010100111A20XXXX";

// The set selectors and the selection itself: not values of a set.
bool istWahl(int nr)
{
    // Were these numbers visited, verunreinigen would write 4711 into the selection that the walk
    // and the address lookups themselves depend on.
    return nr == 8 || nr == 21 || nr == 22 || nr == 61 || nr == 71 || nr == 172 || nr == 177 || nr == 182 ||
           nr == 201;
}

// Calls f(nr, typ, address) for every value the set of the slot holds on
// its two network axes: every set, bus, recording channel, element and
// image position. The selection and the selectors end at the slot's axis 0
// and 0.
template <class F> void jederWert(int slot, F f)
{
    for (int k = 0; k < 2; ++k) {
        QM4_nummer = slot;
        // SELECT_PAR_INFO gets no slot or axis argument, so slot, axis within the slot and network
        // axis must all be set before the first lookup.
        nrAktiveAchse = k;
        nrAktA = NR_NETZ_ACHSE(slot, k, 0);
        // The axis tables must already hold both axes of the slot. The assertion returns from this
        // helper alone: the failure is recorded, but the caller goes on and the reset at the end
        // is skipped.
        ASSERT_GE(nrAktA, 0);
        for (int i = 7; i < ANZ_PARAMETER; ++i) {
            int nr = parNummern[i];
            if (istWahl(nr)) {
                continue;
            }
            // For these two numbers the address is the start of 32 characters. They are handed on
            // one by one as TYP_ZEICHEN, offsets 0 to 31, whatever type the lookup reported.
            bool bild = nr == 131 || nr == 151;
            for (int s = 0; s < 2; ++s) {
                // The four selectors move together, so the walk sees all at 0 and then all at 1,
                // but no mixed state. A value that does not depend on them comes up again at the
                // same address, so f must tolerate repeats, and one deviation can be listed
                // several times.
                drIstGruppe = regParGruppe = drRegParGruppe = b_busWahl = s;
                // The global itself is the loop counter, so that the lookup sees the current
                // channel. f must not change it, and after the loop it stands one past the last
                // channel.
                for (sigAufzKanal = 0; sigAufzKanal < ANZ_AUFZ_KANAELE; ++sigAufzKanal) {
                    // Number 19 is looked up with elements 0 to 4, the others with element 0.
                    for (int e = 0; e < (nr == 19 ? 5 : 1); ++e) {
                        int typ = -1, laenge = 0;
                        void *p = SELECT_PAR_INFO(&typ, &laenge, nullptr, nr, e);
                        // A null address means there is nothing to visit for this combination; the
                        // walk goes on with the next.
                        if (p == nullptr) {
                            continue;
                        }
                        for (int pos = 0; pos < (bild ? 32 : 1); ++pos) {
                            f(nr, bild ? TYP_ZEICHEN : typ, static_cast<char *>(p) + pos);
                        }
                    }
                }
            }
        }
    }
    // The loops leave the selectors at 1 and the channel out of range, so code that runs after the
    // walk needs them put back.
    drIstGruppe = regParGruppe = drRegParGruppe = b_busWahl = sigAufzKanal = 0;
    nrAktiveAchse = 0;
    nrAktA = NR_NETZ_ACHSE(slot, 0, 0);
}

// A value that the new set forgets keeps 4711, 47.11 or Z and is then found by abweichungen,
// provided its default is something else. Other types are left as they are.
void verunreinigen(int slot)
{
    jederWert(slot, [](int, int typ, void *p) {
        switch (typ) {
        case TYP_INT:
            *static_cast<int *>(p) = 4711;
            break;
        case TYP_DOUBLE:
            *static_cast<double *>(p) = 47.11;
            break;
        case TYP_ZEICHEN:
            *static_cast<char *>(p) = 'Z';
            break;
        default:
            break;
        }
    });
}

// Every value that differs from its default, as "number: value".
std::vector<std::string> abweichungen(int slot)
{
    std::vector<std::string> falsch;
    jederWert(slot, [&](int nr, int typ, void *p) {
        std::string ist, soll;
        if (typ == TYP_INT) {
            int d = 0;
            // The default is written through the address of d, so d must have the type the walk
            // reported. If SELECT_PAR_DEFAULT returns 0 there is nothing to compare, and the value
            // is passed over without a report.
            if (SELECT_PAR_DEFAULT(&d, nr, 0) && d != *static_cast<int *>(p)) {
                ist = fmt::format("{}", *static_cast<int *>(p));
                soll = fmt::format("{}", d);
            }
        } else if (typ == TYP_DOUBLE) {
            double d = 0;
            // Compared without a tolerance: the new set has to hold the default itself, not a
            // value close to it.
            if (SELECT_PAR_DEFAULT(&d, nr, 0) && d != *static_cast<double *>(p)) {
                ist = fmt::format("{}", *static_cast<double *>(p));
                soll = fmt::format("{}", d);
            }
        } else if (typ == TYP_ZEICHEN) {
            char d = 0;
            // In the 32-character values each position is compared with the same single default
            // character.
            if (SELECT_PAR_DEFAULT(&d, nr, 0) && d != *static_cast<char *>(p)) {
                ist = *static_cast<char *>(p);
                soll = d;
            }
        }
        // An empty text means equal or without a default. A wrong zero character is still
        // reported, because assigning it gives a string of length 1.
        if (!ist.empty()) {
            falsch.push_back(fmt::format("{} axis {}: {} instead of {}", nr, nrAktA, ist, soll));
        }
    });
    return falsch;
}

// This text opens the dialogue when HW_KONFIG_ANPASSEN is called with 1 as its second argument;
// with 0 the question whether to keep the profile takes its place.
constexpr const char *PROFIL_WIRD_GEAENDERT = "Das Hardware-Profil wird geändert !";
constexpr const char *PROFIL_BEIBEHALTEN = "Möchten Sie das neu gelesene\nHardware-Profil beibehalten ?";
constexpr const char *PROFIL_UNGUELTIG = "Das neue Hardware-Profil ist ungültig !";
constexpr const char *PROFIL_GEAENDERT = "Das Hardware-Profil wurde geändert !";

// The texts of the message windows shown, in order.
std::vector<std::string> meldungen()
{
    std::vector<std::string> texte;
    for (const ShownWindow &w : ShownWindows()) {
        // Windows of kind -100 are not messages. AnswersToTheSaveQuestion opens the card-kind
        // window in mode 2 and still expects exactly one text here.
        if (w.kind != -100) {
            texte.push_back(w.text);
        }
    }
    return texte;
}

// Yes or OK to the profile question, then OK to the notice that follows.
const std::vector<Answer> PROFIL_ANNEHMEN = {"TASTE_JA", "TASTE_NEIN"};
// The card-kind window keeps its preselected row.
const Answer KARTENART_OK = Press("OK_TASTE").On("P_FUNKTION");

// The parameter globals outlive a test, so they are reset before it and again after it. The second
// reset keeps a changed slot from reaching the tests that follow.
class Slotvorgaben : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        zuruecksetzen();
    }
    void TearDown() override
    {
        zuruecksetzen();
        UiTest::TearDown();
    }
    static void zuruecksetzen()
    {
        // The base state comes first, and the slot arrays are set on top of it: unchanged, no
        // file, no name, recording channels off.
        AUSGANGSLAGE();
        datenGeaendert.fill('0');
        dateiVorhanden.fill('0');
        par_datei.fill("noname");
        aufzKanalAktiv.fill(0);
    }
};

TEST_F(Slotvorgaben, DefaultAxisNames)
{
    std::string name = "alt";
    // Slot 16, axis 2 and slot -1 are out of range. The result is then 1, and the old name is
    // cleared rather than kept.
    EXPECT_EQ(ACHS_NAME_DEFAULT(name, 16, 0, 1), 1);
    EXPECT_EQ(name, "");
    EXPECT_EQ(ACHS_NAME_DEFAULT(name, 0, 2, 0), 1);
    EXPECT_EQ(ACHS_NAME_DEFAULT(name, -1, 0, 0), 1);
    sprache = 1;
    // With the last argument 1 the name is slot, dot, axis plus one: slot 3, axis 0 gives 3.1.
    // With 0 the slot is left out, so axis 1 of slot 3 is just Axis2.
    EXPECT_EQ(ACHS_NAME_DEFAULT(name, 3, 0, 1), 0);
    EXPECT_EQ(name, "Axis3.1");
    EXPECT_EQ(ACHS_NAME_DEFAULT(name, 3, 1, 0), 0);
    EXPECT_EQ(name, "Axis2");
    sprache = 0;
    ACHS_NAME_DEFAULT(name, 15, 1, 1);
    EXPECT_EQ(name, "Achse15.2");
    sprache = 2;
    ACHS_NAME_DEFAULT(name, 0, 0, 0);
    EXPECT_EQ(name, "Axe1");
}

TEST_F(Slotvorgaben, EverySlotAndCardTypeGetsEveryDefault)
{
    const char *typen[] = {"QM430", "QM4KG", "QM4RR", "QM4KK", "QM4KL", "QM4KN", "QM4KE", "QM4KA", "XYZ"};
    for (int slot = 0; slot < ANZ_KARTEN; ++slot) {
        for (const char *typ : typen) {
            SCOPED_TRACE(fmt::format("slot {} card {}", slot, typ));
            QM4_nummer = slot;
            kartentyp[slot] = typ;
            kartentypNr[slot] = TEST_KARTENTYP(typ);
            // Two axes are needed here so that the tables have a place for both when verunreinigen
            // walks them.
            anzHwAchsen[slot] = 2;
            INIT_NETZ_ACHSEN();
            verunreinigen(slot);
            // Comparing the pointers is enough, since typ is copied from this very array.
            if (typ == typen[0]) {
                anzHwAchsen[slot] = 0; // as at start-up: no configuration taken yet
            }
            int anderer = (slot + 1) % ANZ_KARTEN;
            // A marker in the neighbouring slot: it must still be 99 afterwards, which shows that
            // the new set writes the network number of its own slot only.
            b_netzID[anderer] = 99;
            achsname[0] = achsname[1] = "alt";
            aufloesungSchritt[1] = 7;
            anzAnalyseKanal[slot] = 3;
            QM4_nummer = anderer; // the tables follow another slot: the new set rebuilds them
            INIT_NETZ_ACHSEN();
            QM4_nummer = slot;

            ASSERT_EQ(PARAMETER_NEU(3), 1);

            EXPECT_EQ(abweichungen(slot), std::vector<std::string>{});
            EXPECT_EQ(b_netzID[anderer], 99);
            EXPECT_EQ(b_netzID[slot], slot);
            // The controller type follows the card type number: 5, as for QM4KL, gives 3 on both
            // axes, any other gives 0.
            char regler = kartentypNr[slot] == '5' ? '3' : '0';
            EXPECT_EQ(reglertyp[slot][0], regler);
            EXPECT_EQ(reglertyp[slot][1], regler);
            EXPECT_EQ(achsname[0].sv(), "<<DEFAULT>>");
            EXPECT_EQ(achsname[1].sv(), "<<DEFAULT>>");
            EXPECT_EQ(aufloesungSchritt[1], 0.001);
            EXPECT_EQ(achsDezimalen[1], 3);
            EXPECT_EQ(digEin[slot].sv(), std::string(32, '2'));
            EXPECT_EQ(digAus[slot].sv(), std::string(32, '2'));
            EXPECT_EQ(kartentyp[slot].sv(), typ); // kept before a file is loaded
            EXPECT_EQ(anzDigEin[slot], kartentypNr[slot] == '4' ? 26 : 18);
            // Also holds for the first card type, which entered the call with 0 axes.
            EXPECT_EQ(anzHwAchsen[slot], 2);
            EXPECT_EQ(achsAnzahl[slot], 1);
            // A bit mask of the axes in use: 1 is the first axis alone, 3 would be both.
            EXPECT_EQ(achsAktiv[slot], 1);
            EXPECT_EQ(anzAnalyseKanal[slot], -1);
            EXPECT_EQ(par_datei[slot], "noname");
            EXPECT_EQ(dateiname, "");
            EXPECT_EQ(dateiVorhanden[slot], '0');
            EXPECT_EQ(aufzKanalAktiv, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
            EXPECT_EQ(b_busWahl + drIstGruppe + regParGruppe + drRegParGruppe + sigAufzKanal, 0);
            EXPECT_EQ(QM4_nummer, slot);
        }
    }
}

TEST_F(Slotvorgaben, NetworkSlotGetsItsOwnAxes)
{
    netzBetrieb = 1;
    netzKonfig = "30200000000000000";
    anzHwAchsen.fill(2);
    achsAktiv.fill(3);
    INIT_NETZ_ACHSEN();
    // 1.5 serves as a marker because the default is 150; a write to the wrong axis would show.
    imin_A[0] = imin_A[1] = 1.5;
    QM4_nummer = 2;
    // Slot 0 occupies network axes 0 and 1, so the first axis of slot 2 is 2.
    nrAktA = 2;
    verunreinigen(2);
    ASSERT_EQ(PARAMETER_NEU(3), 1);
    EXPECT_EQ(abweichungen(2), std::vector<std::string>{});
    EXPECT_EQ(imin_A[0], 1.5); // the master's axes are not touched
    EXPECT_EQ(imin_A[1], 1.5);

    QM4_nummer = 1; // takes no part in the network: no storage for a set
    par_datei[1] = "anlage.par";
    // Without storage DEFAULT_WERTE reports -1 and PARAMETER_NEU 0, and the file name must survive
    // the refusal.
    EXPECT_EQ(DEFAULT_WERTE(), -1);
    EXPECT_EQ(PARAMETER_NEU(3), 0);
    EXPECT_EQ(par_datei[1], "anlage.par");
}

TEST_F(Slotvorgaben, SaveFirstThatSavesNothingStopsWithoutChange)
{
    INIT_NETZ_ACHSEN();
    for (int modus : {1, 2, 3}) {
        datenGeaendert[0] = '1';
        dateiVorhanden[0] = '1';
        par_datei[0] = "anlage.par";
        kartentyp[0] = "QM4KK";
        kartentypNr[0] = '4';
        imin_A[0] = 1.5;
        // The question is answered Yes; the save fails (no such folder).
        parVerzeichnis = "/vexo-kein-ordner";
        ClearShownWindows();
        // The first answer accepts saving, the second closes the notice that the file could not be
        // written.
        ScriptAnswers({"TASTE_JA", "TASTE_NEIN"});
        EXPECT_EQ(PARAMETER_NEU(modus), 0) << modus;
        ASSERT_GE(ShownWindows().size(), 2u);
        const ShownWindow &frage = ShownWindows().front();
        EXPECT_EQ(frage.text, "Änderungen speichern?");
        EXPECT_EQ(frage.title, "VEXO QM4/QM5 Bestätigung");
        // Kind 2 offers Yes and No; kind 3 adds Cancel, which modes 2 and 3 have.
        EXPECT_EQ(frage.kind, modus == 1 ? 2 : 3);
        EXPECT_EQ(frage.icon, 1);
        EXPECT_EQ(LastMessage()->text, "Die Datei ist wahrscheinlich schreibgeschützt !");
        EXPECT_EQ(par_datei[0], "anlage.par");
        EXPECT_EQ(dateiVorhanden[0], '1');
        EXPECT_EQ(datenGeaendert[0], '1');
        EXPECT_EQ(kartentyp[0].sv(), "QM4KK");
        EXPECT_EQ(kartentypNr[0], '4');
        EXPECT_EQ(imin_A[0], 1.5);
    }
    ScriptAnswers({"TASTE_NEIN"});
    EXPECT_EQ(WERTE_SPEICHERN(1), 0);
    // Start-up asks nothing about saving; the card kind of the slot is
    // cleared, so the default profile is proposed.
    ClearShownWindows();
    ScriptAnswers(PROFIL_ANNEHMEN);
    EXPECT_EQ(PARAMETER_NEU(0), 1);
    EXPECT_EQ(meldungen(), (std::vector<std::string>{PROFIL_WIRD_GEAENDERT, PROFIL_GEAENDERT}));
    EXPECT_EQ(imin_A[0], 150);
}

struct SpeicherFrage {
    int modus;
    // Selects the wording: 1 asks about saving changes, 0 asks whether to save the data to a file
    // at all.
    char dateiVorhanden;
    Answer antwort;
    // 1 means a new set was made, 0 that the old one stayed; it also decides which group of checks
    // applies.
    int ergebnis;
    const char *frage;
};

TEST_F(Slotvorgaben, AnswersToTheSaveQuestion)
{
    const char *datenSpeichern = "Sollen die Daten in eine Datei gespeichert werden?";
    const SpeicherFrage faelle[] = {
        {1, '1', "TASTE_NEIN", 1, "Änderungen speichern?"}, // No: the set is dropped
        {2, '0', "TASTE_NEIN", 1, datenSpeichern},          // never saved: the other question
        {3, '1', "TASTE_NEIN", 1, "Änderungen speichern?"},
        {2, '1', "TASTE_ABBR", 0, "Änderungen speichern?"}, // Cancel: nothing changes
        {3, '0', "TASTE_ABBR", 0, datenSpeichern},
    };
    INIT_NETZ_ACHSEN();
    for (const SpeicherFrage &f : faelle) {
        SCOPED_TRACE(fmt::format("mode {} answer {}", f.modus, f.antwort.control));
        // Set again for each row, because a row that ends in a new set clears the flag, the file
        // name and the value.
        datenGeaendert[0] = '1';
        dateiVorhanden[0] = f.dateiVorhanden;
        par_datei[0] = "anlage.par";
        imin_A[0] = 1.5;
        ClearShownWindows();
        std::vector<Answer> antworten = {f.antwort};
        // After Cancel the card-kind window is not reached, so an answer for it is queued only
        // when the set is dropped.
        if (f.modus == 2 && f.ergebnis == 1)
            antworten.push_back(KARTENART_OK); // mode 2 asks for the card kind again
        ScriptAnswers(antworten);
        EXPECT_EQ(PARAMETER_NEU(f.modus), f.ergebnis);
        ASSERT_EQ(meldungen().size(), 1u) << "no profile question: kind and profile are the defaults";
        EXPECT_EQ(LastMessage()->text, f.frage);
        EXPECT_EQ(LastMessage()->kind, f.modus == 1 ? 2 : 3);
        if (f.ergebnis == 1) {
            EXPECT_EQ(datenGeaendert[0], '0');
            EXPECT_EQ(dateiVorhanden[0], '0');
            EXPECT_EQ(par_datei[0], "noname");
            EXPECT_EQ(imin_A[0], 150);
        } else {
            EXPECT_EQ(datenGeaendert[0], '1');
            EXPECT_EQ(dateiVorhanden[0], f.dateiVorhanden);
            EXPECT_EQ(par_datei[0], "anlage.par");
            EXPECT_EQ(imin_A[0], 1.5);
        }
    }
}

TEST_F(Slotvorgaben, NewSetChoosesTheCardKindAgain)
{
    // Differs from the default profile in the digit after the A: 1 for one axis, where the default
    // has 2.
    hwKonfig[0] = "010100111A10XXXX";
    kartentyp[0] = "QM4KK";
    kartentypNr[0] = '4';
    anzDigEin[0] = 26;
    INIT_NETZ_ACHSEN();
    // The order matters: the card kind is chosen first, and the profile questions follow from that
    // choice.
    std::vector<Answer> antworten = {KARTENART_OK};
    antworten.insert(antworten.end(), PROFIL_ANNEHMEN.begin(), PROFIL_ANNEHMEN.end());
    ScriptAnswers(antworten);
    ASSERT_EQ(PARAMETER_NEU(2), 1);
    EXPECT_EQ(meldungen(), (std::vector<std::string>{PROFIL_WIRD_GEAENDERT, PROFIL_GEAENDERT}));
    EXPECT_EQ(hwKonfig[0].sv(), VORGABE_HW); // the two-axis card was chosen
    EXPECT_EQ(anzHwAchsen[0], 2);
    // Choosing the kind again drops the old type, and with it the 26 inputs of type 4 fall back to
    // 18.
    EXPECT_EQ(kartentyp[0].sv(), "");
    EXPECT_EQ(kartentypNr[0], '0');
    EXPECT_EQ(anzDigEin[0], 18);
}

TEST_F(Slotvorgaben, RefusedProfileKeepsTheCardType)
{
    // The X in ninth place, where the default has a 1, makes this profile invalid and so triggers
    // the proposal.
    hwKonfig[0] = "01010011XA20XXXX";
    kartentyp[0] = "QM4KK";
    kartentypNr[0] = '4';
    INIT_NETZ_ACHSEN();
    ScriptAnswers({"TASTE_NEIN"}); // Cancel of the proposal
    // Refusing the profile does not stop the new set: the result is still 1, and no second message
    // follows.
    ASSERT_EQ(PARAMETER_NEU(1), 1);
    EXPECT_EQ(meldungen(), (std::vector<std::string>{PROFIL_WIRD_GEAENDERT}));
    EXPECT_EQ(hwKonfig[0].sv(), "01010011XA20XXXX");
    EXPECT_EQ(kartentyp[0].sv(), "QM4KK");
    EXPECT_EQ(kartentypNr[0], '4');
    EXPECT_EQ(par_datei[0], "noname") << "the set itself is new";
}

TEST_F(Slotvorgaben, OneAxisProfileKeepsItsAxisCount)
{
    hwKonfig[0] = "000000000A1XXXXX";
    ScriptAnswers(PROFIL_ANNEHMEN);
    ASSERT_EQ(PARAMETER_NEU(0), 1);
    // The proposal keeps the axis count of the old profile, A10 rather than the A20 of the usual
    // default.
    EXPECT_EQ(hwKonfig[0].sv(), "010100111A10XXXX");
    EXPECT_EQ(anzHwAchsen[0], 1);
    EXPECT_EQ(abweichungen(0), std::vector<std::string>{}); // the second block is defined too
}

TEST_F(Slotvorgaben, ProposedProfileReplacesAnInvalidOne)
{
    hwKonfig[0] = "01010011XA20XXXX";
    kartentyp[0] = "QM4KL";
    kartentypNr[0] = '5';
    INIT_NETZ_ACHSEN();
    ScriptAnswers(PROFIL_ANNEHMEN);
    ASSERT_EQ(PARAMETER_NEU(1), 1);
    EXPECT_EQ(meldungen(), (std::vector<std::string>{PROFIL_WIRD_GEAENDERT, PROFIL_GEAENDERT}));
    EXPECT_EQ(hwKonfig[0].sv(), VORGABE_HW);
    // Accepting the profile also resets the card type number from 5 to 0; after a refusal it
    // stays.
    EXPECT_EQ(kartentypNr[0], '0');
}

TEST_F(Slotvorgaben, EndOfSynchronismRebuildsTheAxes)
{
    reglertyp[0] = {'1', '1'};
    achsAktiv[0] = 3;
    anzHwAchsen[0] = 2;
    INIT_NETZ_ACHSEN();
    // The check before the call proves that axis 1 was in the tables; without a rebuild the same
    // lookup would still give 1 afterwards.
    EXPECT_EQ(QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, 1, 0), 1);
    ASSERT_EQ(PARAMETER_NEU(1), 1);
    EXPECT_EQ(reglertyp[0][0], '0');
    EXPECT_EQ(achsAnzahl[0], 1);
    EXPECT_EQ(achsAktiv[0], 1);
    EXPECT_EQ(QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, 1, 0), 0); // axis 1 no longer in use
}

TEST_F(Slotvorgaben, HardwareProfile)
{
    anzHwAchsen[0] = 2;
    achsAktiv[0] = 3;
    INIT_NETZ_ACHSEN();
    ScriptAnswers(PROFIL_ANNEHMEN);
    EXPECT_EQ(HW_KONFIG_ANPASSEN("0101", 0), -1);
    // The profile is checked after the user has agreed to it, so the question appears first and
    // the rejection second.
    EXPECT_EQ(meldungen(), (std::vector<std::string>{PROFIL_BEIBEHALTEN, PROFIL_UNGUELTIG}));
    EXPECT_EQ(ShownWindows()[0].kind, 2);
    EXPECT_EQ(ShownWindows()[0].title, "VEXO QM4/QM5 Bestätigung");
    EXPECT_EQ(ShownWindows()[1].kind, 0);
    EXPECT_EQ(ShownWindows()[1].title, "VEXO QM4/QM5 Mitteilung");
    ClearShownWindows();
    ScriptAnswers(PROFIL_ANNEHMEN);
    // Seventeen characters go in and sixteen are stored; the last X is cut off.
    EXPECT_EQ(HW_KONFIG_ANPASSEN("010100111C21XXXXX", 1), 1);
    EXPECT_EQ(meldungen(), (std::vector<std::string>{PROFIL_WIRD_GEAENDERT, PROFIL_GEAENDERT}));
    EXPECT_EQ(ShownWindows()[0].kind, 1);
    EXPECT_EQ(hwKonfig[0].sv(), "010100111C21XXXX");
    ScriptAnswers(PROFIL_ANNEHMEN);
    EXPECT_EQ(HW_KONFIG_ANPASSEN("010100111C201XXX", 1), -1); // CAN Open has no network role
    EXPECT_EQ(hwKonfig[0].sv(), "010100111C21XXXX");

    // No, or Cancel of a proposal: nothing changes and nothing more is shown.
    for (int ankuendigen : {0, 1}) {
        SCOPED_TRACE(ankuendigen);
        // Cleared in each pass, or the count of one message would include windows from before.
        ClearShownWindows();
        ScriptAnswers({"TASTE_NEIN"});
        EXPECT_EQ(HW_KONFIG_ANPASSEN("010100111A10XXXX", ankuendigen), 0);
        EXPECT_EQ(meldungen().size(), 1u);
        EXPECT_EQ(hwKonfig[0].sv(), "010100111C21XXXX");
        EXPECT_EQ(anzHwAchsen[0], 2);
    }

    reglertyp[0] = {'2', '2'};
    ScriptAnswers(PROFIL_ANNEHMEN);
    EXPECT_EQ(HW_KONFIG_ANPASSEN("010100111A10XXXX", 0), 1);
    EXPECT_EQ(anzHwAchsen[0], 1);
    // With controller type 2 both axes stay in use although the card now has one: the count is 2
    // and the mask 3.
    EXPECT_EQ(achsAnzahl[0], 2);
    EXPECT_EQ(achsAktiv[0], 3);

    // The change removes the current axis: the card's first becomes current.
    reglertyp[0] = {'0', '0'};
    // Both numbers of the current axis are put on the second axis, which goes out of use when
    // controller type 0 takes the mask from 3 to 1. Both must then return to 0, or the selection
    // would point at an unused axis.
    nrAktA = 1;
    nrAktiveAchse = 1;
    ScriptAnswers(PROFIL_ANNEHMEN);
    EXPECT_EQ(HW_KONFIG_ANPASSEN(VORGABE_HW, 1), 1);
    EXPECT_EQ(achsAktiv[0], 1);
    EXPECT_EQ(nrAktA, 0);
    EXPECT_EQ(nrAktiveAchse, 0);
}

} // namespace slotvorgaben_test
