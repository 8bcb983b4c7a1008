// The card's inputs the profile generator forces while it is open: however
// it closes, the card's EEPROM never gets them, the user's inputs are on
// the card again, and a failure to put them back stores nothing.
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Linkglobals.h"
#include "dialogs/Generator.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "resources/generator.h"
#include "tests/dialogs/Generatorlage.h"
#include "tests/support/Profilsaetze.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace uitest;

namespace
{

// The generator forces the card's inputs while it is open. Whatever way it
// closes, the card's EEPROM never gets the forced inputs and the user's
// inputs are in the card's working memory again.
class GeneratorEingaenge : public Generator
{
  protected:
    // The user's inputs: each of the first nine differs from the forced ones.
    static constexpr const char *FREI = "222222222";
    static constexpr const char *GEZWUNGEN = "010010000";

    void SetUp() override
    {
        Generator::SetUp();
        kartentypNr[0] = '1'; // a card steered through its digital inputs
        const std::string bild = aufKarte(0, PARA_GRP_K_TO_MC, ERSTER_BYTE_CODE).value_or("");
        ASSERT_GE(bild.size(), 9u);
        benutzer = FREI + bild.substr(9);
        ausgangslage();
    }
    // The user's inputs on the PC, in the card's memory and in its EEPROM.
    void ausgangslage()
    {
        aufKarteSetzen(0, PARA_GRP_K_TO_MC, ERSTER_BYTE_CODE, benutzer);
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            c.eeprom = c.image;
            c.eepromStores = 0;
            c.drive.enabled = true;
            c.drive.place(0, 0);
        });
        digEin[0] = benutzer;
        link.emu.clearLog();
    }
    std::string eepromBild()
    {
        std::string b = "<none>";
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) {
            if (c.eeprom)
                b = (*c.eeprom)[0][emu::groupKey(PARA_GRP_K_TO_MC)].texts[ERSTER_BYTE_CODE];
        });
        return b;
    }
    std::string bildAufKarte() { return aufKarte(0, PARA_GRP_K_TO_MC, ERSTER_BYTE_CODE).value_or("<none>"); }
    // Checks, inside the window, that the card holds the forced inputs.
    Answer gezwungen()
    {
        return Do([this](int) { EXPECT_EQ(bildAufKarte().substr(0, 9), GEZWUNGEN) << "forced while open"; });
    }
    // The images written to the card before its last EEPROM store, in order.
    std::vector<std::string> bilderVorDemSpeichern() const
    {
        const std::string pc = fromPc();
        const std::string kopf = std::string("\xA2") + char(PARA_GRP_K_TO_MC) + "\xF1\t \t\xF1\t";
        const std::size_t ende = pc.rfind(char(SAVE_TO_EEPROM));
        std::vector<std::string> r;
        for (std::size_t i = pc.find(kopf); i != std::string::npos && i < ende; i = pc.find(kopf, i + 1)) {
            const std::size_t von = i + kopf.size();
            r.push_back(pc.substr(von, pc.find('\t', von) - von));
        }
        return r;
    }
    // After the window: the user's inputs in the card's memory, in its
    // EEPROM (a reload through the link gives them back) and on the PC.
    void eingaengeZurueck()
    {
        EXPECT_EQ(eepromBild(), benutzer) << "the EEPROM holds the user's inputs";
        EXPECT_EQ(bildAufKarte(), benutzer) << "the card's memory holds the user's inputs";
        EXPECT_EQ(std::string(digEin[0].sv()), benutzer);
        EXPECT_EQ(BEFEHL_SENDEN(LOAD_FROM_EEPROM, 0), 0);
        EXPECT_EQ(bildAufKarte(), benutzer) << "a reload from the EEPROM keeps them";
    }
    std::string benutzer;
};

TEST_F(GeneratorEingaenge, OkAndCancelLeaveTheUsersInputsOnTheCardAndInItsEeprom)
{
    struct Fall {
        const char *name;
        std::vector<Answer> schritte;
        int gespeichert; // EEPROM stores
    };
    const std::vector<Fall> faelle = {
        {"OK without a change", {Press("OK_TASTE")}, 1},
        {"OK after a take-over",
         {TypeInto("GESCHW", "200"), PressKey("Tab"), ruhen(), ruhen(), Press("UEBERNEHM_TASTE"),
          Press("OK_TASTE")},
         1},
        {"OK after a test travel",
         {Press("FREIG"), Press("GOTO_SOLLPOS"), bisLage(5000), Press("OK_TASTE")},
         1},
        {"Cancel", {Press("ABBR_TASTE")}, 0},
        {"Cancel after an insert", {Press("EINFUEG_TASTE"), Press("ABBR_TASTE"), FRAGE_OK}, 0},
        {"Escape", {Do([](int p) { UserKey(p, "Escape"); })}, 0},
        {"close box, then Cancel", {CloseWindow(), weiter(), Press("ABBR_TASTE")}, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ausgangslage();
        std::vector<Answer> a = {gezwungen()};
        a.insert(a.end(), f.schritte.begin(), f.schritte.end());
        ScriptAnswers(a);
        EXPECT_EQ(PROFIL_GENERATOR(), 0);
        EXPECT_EQ(PendingAnswers(), 0);
        ClearAnswers();
        EXPECT_EQ(received(SAVE_TO_EEPROM), f.gespeichert);
        if (f.gespeichert) {
            const auto bilder = bilderVorDemSpeichern();
            ASSERT_FALSE(bilder.empty());
            EXPECT_EQ(bilder.back(), benutzer) << "the user's inputs went to the card before the store";
        }
        eingaengeZurueck();
    }
}

// Stopped at the profiles' limit test, OK leaves the window open with the
// inputs forced again; Cancel then closes it as always.
TEST_F(GeneratorEingaenge, OkStoppedAtTheLimitTestKeepsTheInputsForced)
{
    PROFIL_ANHAENGEN(1, {SATZ(5, 5000)}); // faster than the axis may go
    ScriptAnswers({gezwungen(), TypeInto("GESCHW", "200"), PressKey("Tab"), ruhen(), ruhen(),
                   Press("UEBERNEHM_TASTE"), Press("OK_TASTE"), FRAGE_ABBR, weiter(), gezwungen(),
                   Press("ABBR_TASTE"), FRAGE_OK});
    EXPECT_EQ(PROFIL_GENERATOR(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0);
    eingaengeZurueck();
}

// When the user's inputs cannot be put back on the card at OK, nothing is
// stored: the EEPROM keeps the user's inputs, and the user is told.
TEST_F(GeneratorEingaenge, OkStoresNothingWhenTheInputsCouldNotBePutBack)
{
    ScriptAnswers({gezwungen(), Do([this](int p) {
                       link.emu.addFault(
                           {.kind = emu::FaultKind::WrongEcho, .byte = PARA_GRP_K_TO_MC, .times = -1});
                       UserCommit(p, P_GENERAT_OK_TASTE);
                   }),
                   MELDUNG_OK, MELDUNG_OK});
    EXPECT_EQ(PROFIL_GENERATOR(), 0);
    link.emu.clearFaults();
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0) << "nothing stored";
    EXPECT_EQ(eepromBild(), benutzer) << "the EEPROM keeps the user's inputs";
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_EQ(meldungen().front(), "Bitte Achsregler überprüfen\noder rücksetzen!")
        << "the link's failure, told";
    EXPECT_EQ(onlineFlag[0], '0') << "and the card broken off";
    EXPECT_EQ(meldungen().back(), "Die Eingänge konnten in der Karte\nnicht zurückgesetzt werden.\n"
                                  "Die Profile wurden nicht im EEPROM gespeichert !");
    EXPECT_EQ(datenGeaendert[0], '1') << "the PC keeps the profiles";
}

} // namespace
