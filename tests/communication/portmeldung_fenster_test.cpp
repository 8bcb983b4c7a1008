// Every way the port's open fails is told whole in the real message
// window, in the three languages: the device missing, no serial device,
// access denied, held by a program that is named, left in exclusive mode
// by a killed one. The window shows three lines at most and refuses a
// longer text: a hint of more lines would leave the user with nothing.
#include "communication/Textallg.h"
#include "parameter/Texte.h"
#include "platform/Serial.h"
#include "tests/support/Textbreite.h"
#include "tests/support/UiHarness.h"
#include "tests/support/Zweitprogramm.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace portmeldung_fenster_test
{

using namespace uitest;

class Portmeldung : public UiTest
{
};

struct Fall {
    const char *name;
    // Makes the device and what stands in its way; its path.
    std::function<std::string(zweitprogramm::Bruecke &, std::unique_ptr<zweitprogramm::Halter> &)>
        vorbereiten;
    std::array<const char *, 3> teil; // in each language, part of the hint
};

TEST_F(Portmeldung, EveryFailedOpenIsToldWholeInTheMessageWindow)
{
    const Fall faelle[] = {
        {"missing",
         [](auto &, auto &) { return std::string("/dev/vexo-fehlt"); },
         {" gibt es nicht.", " does not exist.", " n'existe pas."}},
        {"no_serial_device",
         [](auto &, auto &) { return std::string("/dev/null"); },
         {" ist keine serielle Schnittstelle.", " is not a serial port.", " n'est pas un port série."}},
        {"access_denied",
         [](auto &b, auto &) {
             ::chmod(b.slave.c_str(), 0);
             return b.slave;
         },
         {": kein Zugriff.", ": access denied.", " : accès refusé."}},
        {"held",
         [](auto &b, auto &h) {
             h = std::make_unique<zweitprogramm::Halter>(b.slave);
             EXPECT_TRUE(h->haelt());
             return b.slave;
         },
         {" ist belegt vom Programm \"", " is in use by the program \"", " est utilisé par le programme \""}},
        {"left_in_exclusive_mode", // named by a link of its bridge, as a bridge makes one
         [](auto &b, auto &) {
             // A link of the length a bridge makes, wherever the tests'
             // own temporary folder lies.
             const std::string link = "/tmp/vexo-com" + std::to_string(::getpid());
             ::unlink(link.c_str());
             EXPECT_EQ(::symlink(b.slave.c_str(), link.c_str()), 0);
             EXPECT_TRUE(zweitprogramm::getoeteterHalter(link));
             return link;
         },
         {": in keinem Ihrer Programme offen, durch Absturz/kill -9 im Exklusivmodus.\nDas Pseudo-Terminal "
          "behält ihn: die Brücke neu starten oder als Administrator aufheben.",
          ": open in none of your programs, left in exclusive mode by a crash or kill -9.\nIts "
          "pseudo-terminal keeps that mode: restart the bridge, or have an administrator lift it.",
          " : non ouvert par vos programmes, mais en mode exclusif (plantage, kill -9).\nLe pseudo-terminal "
          "le garde : relancez le pont, ou faites-le lever par un administrateur."}},
    };
    const std::array<const char *, 3> kopf = {"Schnittstelle kann nicht geöffnet werden",
                                              "Serial port cannot be opened",
                                              "Le port sériel ne se laisse pas ouvrir"};
    const char *sprachen[] = {"de", "en", "fr"};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        zweitprogramm::Bruecke bruecke;
        ASSERT_FALSE(bruecke.slave.empty());
        std::unique_ptr<zweitprogramm::Halter> halter;
        const std::string pfad = f.vorbereiten(bruecke, halter);
        {
            const zweitprogramm::WieBenutzer wieBenutzer; // root would pass the mode and the permissions
            ASSERT_NE(OpenComConfig(7, pfad, 9600, 0, 8, 1, 512, 512), 0);
        }
        for (int s : {0, 1, 2}) {
            SCOPED_TRACE(sprachen[s]);
            sprache = s;
            const std::string datei = std::string("portmeldung_") + f.name + "_" + sprachen[s] + ".png";
            std::vector<std::string> fehler = {"not shown"};
            ScriptAnswers({Do([&](int p) {
                fehler = screenshotFehler(p, datei);
                for (const std::string &aussen : ausserhalbTexte(p))
                    fehler.push_back(aussen);
                UserCommit(p, Ctrl(p, "TASTE_NEIN"));
            })});
            SCHNITTSTELLEN_FEHLERMELDUNG(1, COM_ERR_CANNOT_OPEN);
            EXPECT_EQ(PendingAnswers(), 0) << "the message window was shown";
            EXPECT_EQ(fehler, std::vector<std::string>{}) << datei;
            ASSERT_NE(LastMessage(), nullptr);
            const std::string &text = LastMessage()->text;
            EXPECT_EQ(text.rfind(std::string(kopf[s]) + "\n" + pfad + " (COM7)", 0), 0u) << text;
            EXPECT_NE(text.find(f.teil[s]), std::string::npos) << text;
        }
        if (pfad != bruecke.slave && pfad.rfind("/dev/", 0) != 0)
            ::unlink(pfad.c_str());
    }
    sprache = 0;
}

} // namespace portmeldung_fenster_test
