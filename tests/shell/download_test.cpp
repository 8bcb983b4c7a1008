// The firmware download against the emulated card, with scripted flash
// loaders in place of a real one: every outcome of the loader, the file
// check before it, the service-code gate, and what reaches the card.
#include "shell/Download.h"

#include "communication/Befehle.h"
#include "communication/Fortschritt.h"
#include "communication/Linkhaken.h"
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "communication/Serhand.h"
#include "parameter/Hexdatei.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "shell/Hauptmenue.h"
#include "shell/Kartenlink.h"
#include "shell/ServicecodeDatei.h"
#include "tests/support/Testfrist.h"
#include "tests/support/Servicecodeeigner.h"
#include "shell/Vexo.h"
#include "tests/support/Datenordner.h"
#include "tests/support/Hexsaetze.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Dateitext.h"
#include "tests/support/Streckenlagen.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace uitest;
namespace fs = std::filesystem;

namespace
{

emu::CardSpec downloadKarte(std::string flash = "success")
{
    emu::CardSpec s = emu::cardSpec("QM4KK", ';');
    s.hwConfig = "010100111A22XXXX"; // flash character '2': standard download allowed
    s.flashStatus = std::move(flash);
    return s;
}

class Download : public KartenStrecke
{
  protected:
    Download() : KartenStrecke(downloadKarte()) {}
    EigeneServicecodes eigeneCodes;
    fs::path ordner = fs::temp_directory_path() / ("vexo_dl_" + std::to_string(::getpid()));
    fs::path hex = ordner / "neue firmware;echo x.h86";
    fs::path argumente = ordner / "argumente";
    Datenordner daten;

    void SetUp() override
    {
        KartenStrecke::SetUp();
        fs::create_directories(ordner);
        fs::permissions(ordner, fs::perms(0755)); // a folder only its owner writes
        ASSERT_TRUE(hextest::Schreiben(hex, hextest::Firmware(4096)));
        setenv("VEXO_SERVICECODES", (ordner / "codes").c_str(), 1);
        std::string w = "Kennwort";
        ASSERT_EQ(0, SERVICECODE_SETZEN(ordner / "codes", "download", w, 1000));
        sprache = 1;
        downloadOnline = serviceFreigabe = 0;
        downloadPause = 0.01;
        link.emu.clearLog();
    }
    void TearDown() override
    {
        unsetenv("VEXO_SERVICECODES");
        unsetenv("VEXO_FLASHLOADER");
        unsetenv("VEXO_FLASHLOADER_ZEIT");
        fs::remove_all(ordner);
        sprache = 0;
        downloadPause = 1.0;
        KartenStrecke::TearDown();
    }
    // A loader that notes its arguments, then runs body.
    void lader(const std::string &body)
    {
        const fs::path p = ordner / "lader";
        std::ofstream(p) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << argumente.string() << "'\n" << body << "\n";
        ::chmod(p.c_str(), 0755);
        setenv("VEXO_FLASHLOADER", p.c_str(), 1);
    }
    // The ordinary download up to the file choice, then the answers given.
    int herunterladen(std::vector<Answer> danach)
    {
        std::vector<Answer> a = {TypeInto("KENNWORT", "kennwort"), Press("OK_TASTE"), MELDUNG_OK,
                                 ChooseFile(hex.string())};
        a.insert(a.end(), danach.begin(), danach.end());
        ScriptAnswers(a);
        return MENU_DOWNLOAD(0);
    }
    std::vector<std::string> meldungen() const
    {
        std::vector<std::string> m;
        for (const auto &w : ShownWindows())
            if (w.kind >= 0)
                m.push_back(w.text);
        return m;
    }
    bool gezeigt(const std::string &text) const
    {
        for (const auto &m : meldungen())
            if (m == text)
                return true;
        return false;
    }
};

const std::string ausEin = "Please switch the regulator off and on.\nSubsequently click on the OK key.";

TEST_F(Download, LoaderOutcomes)
{
    struct Fall {
        const char *name;
        std::string body;
        int ergebnis;
        std::string box; // the error box, "" none
        std::string schluss;
    };
    const Fall faelle[] = {
        {"success", "exit 128", 2, "", "Download successfull !"},
        {"user abort", "exit 132", -1, "",
         "The Software Download has been interrupted.\nThe regulator is programmed incompletely !"},
        {"no contact", "exit 131", -1, "Error 131\nNO_CONTACT_WITH_TARGET", "Download failed !"},
        {"code above 255", "echo working; echo 2008; exit 1", -1, "Error 2008\nBAD_INTEL_HEX_CHECKSUM",
         "Download failed !"},
        {"programming voltage", "exit 2", -1,
         "Error 2\nAccess Error. Programming tension Vpp\nis possibly failing !", "Download failed !"},
        {"unknown code", "exit 77", -1, "Error 77\nUnknown Error !", "Download failed !"},
        {"killed", "kill -9 $$", -1, "Error -4\nUnknown Error !", "Download failed !"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        ClearShownWindows();
        link.emu.clearLog();
        fs::remove(argumente);
        alsIdentifiziert(karte().spec());
        lader(f.body);
        std::vector<Answer> a;
        if (!f.box.empty())
            a.push_back(MELDUNG_OK);
        a.insert(a.end(), {MELDUNG_OK, MELDUNG_OK});
        EXPECT_EQ(f.ergebnis, herunterladen(a));
        EXPECT_EQ(PendingAnswers(), 0);
        ClearAnswers();
        if (!f.box.empty()) {
            EXPECT_TRUE(gezeigt(f.box));
        }
        EXPECT_TRUE(gezeigt(ausEin));
        ASSERT_FALSE(meldungen().empty());
        EXPECT_EQ(meldungen().back(), f.schluss);
        EXPECT_EQ(received(SW_DOWNLOAD), 1);
        EXPECT_EQ(received(SAVE_TO_EEPROM), f.ergebnis == 2 ? 1 : 0);
        EXPECT_EQ(std::string(flash_status.sv()), f.ergebnis == 2 ? "success" : "invalid");
        EXPECT_EQ(onlineFlag[0], '0') << "an ordinary download leaves the card off line";
    }
}

TEST_F(Download, TheLoaderGetsItsFiveArgumentsUnchanged)
{
    lader("exit 128");
    comPort = 1;
    EXPECT_EQ(2, herunterladen({MELDUNG_OK, MELDUNG_OK}));
    std::string erwartet = hex.string() + "\n" + std::getenv("VEXO_COM1") + "\nSoftware Download\nCancel\n0\n";
    EXPECT_EQ(dateiText(argumente), erwartet);
    EXPECT_EQ(downloadDatei, hex.filename().string());
}

// A card behind a modem: the port stays open here so that the line stays
// up, and the loader still gets the device, locked as any serial program
// locks it; afterwards the program holds it again.
TEST_F(Download, TheLoaderGetsThePortTheModemLineKeepsOpen)
{
    MODEM_SCHNELL(link);
    telefonNummer = "0711 123";
    ASSERT_EQ(checkModem(), 0);
    onlineFlag[0] = '0';
    std::vector<Answer> waehlen = {Press("ONLINE_TASTE").On("P_MODEM"), Press("CLOSE_TASTE").On("P_MODEM")};
    waehlen.insert(waehlen.end(), 4, Answer(MELDUNG_OK));
    ScriptAnswers(waehlen);
    ASSERT_EQ(VERBINDUNG_HERSTELLEN(), 0);
    ClearAnswers();
    ASSERT_EQ(modemVerbindung, 1);
    lader("flock -n \"$2\" true || exit 131\nexit 128");
    const int r = herunterladen({MELDUNG_OK, MELDUNG_OK, MELDUNG_OK, MELDUNG_OK});
    ClearAnswers();
    std::string alle;
    for (const auto &m : meldungen())
        alle += "[" + m + "] ";
    EXPECT_FALSE(gezeigt("Error 131\nNO_CONTACT_WITH_TARGET")) << "the loader found the port locked: " << alle;
    EXPECT_EQ(r, 2) << alle;
    EXPECT_TRUE(link.emu.modemLineUp()) << "the line stays up";
    // The program's claim again: its exclusive mode refuses the open but
    // to root, and its lock is held.
    const int fd = ::open(std::getenv("VEXO_COM1"), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        EXPECT_EQ(errno, EBUSY) << "the port is the program's again";
    } else {
        EXPECT_EQ(::geteuid(), 0u) << "only root opens a port in exclusive mode";
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the port is the program's again";
        ::close(fd);
    }
    MODEM_ZURUECK();
    telefonNummer.clear();
}

TEST_F(Download, AFlashStateReadBackAsInvalidIsAFailure)
{
    karteTauschen(downloadKarte("invalid"));
    lader("exit 128");
    EXPECT_EQ(-1, herunterladen({MELDUNG_OK, MELDUNG_OK}));
    ClearAnswers();
    ASSERT_FALSE(meldungen().empty());
    EXPECT_EQ(meldungen().back(), "The flash state, read from the regulator\nis incorrectly. Download failed !");
    for (const auto &m : meldungen())
        EXPECT_NE(m, "Download successfull !");
    EXPECT_EQ(std::string(flash_status.sv()), "invalid");
}

TEST_F(Download, AHangingLoaderIsStoppedAndACancelEndsIt)
{
    // exec: the loader itself hangs, no child of it is left holding the
    // test's output open once it is stopped.
    lader("exec sleep 30");
    setenv("VEXO_FLASHLOADER_ZEIT", "0.5", 1);
    EXPECT_EQ(-1, herunterladen({MELDUNG_OK, MELDUNG_OK, MELDUNG_OK}));
    ClearAnswers();
    EXPECT_TRUE(gezeigt("The flash loader did not finish in time\nand has been stopped."));
    EXPECT_EQ(meldungen().back(), "Download failed !");

    // The window stays alive while the loader runs: its Cancel stops it.
    ClearShownWindows();
    alsIdentifiziert(karte().spec());
    setenv("VEXO_FLASHLOADER_ZEIT", "60", 1);
    EXPECT_EQ(-1, herunterladen({Press("ABBR").On("P_STATUS"), MELDUNG_OK, MELDUNG_OK}));
    ClearAnswers();
    EXPECT_EQ(meldungen().back(),
              "The Software Download has been interrupted.\nThe regulator is programmed incompletely !");
}

// A loader that started a helper of its own (which may hold the port): a
// stop ends the helper too.
TEST_F(Download, AStoppedLoaderTakesItsHelpersWithIt)
{
    const fs::path kind = ordner / "kind";
    lader("sleep 30 >/dev/null 2>&1 &\necho $! > '" + kind.string() + "'\nexec sleep 30");
    setenv("VEXO_FLASHLOADER_ZEIT", "0.5", 1);
    EXPECT_EQ(-1, herunterladen({MELDUNG_OK, MELDUNG_OK, MELDUNG_OK}));
    ClearAnswers();
    EXPECT_TRUE(gezeigt("The flash loader did not finish in time\nand has been stopped."));
    pid_t pid = 0;
    ASSERT_TRUE(std::ifstream(kind) >> pid);
    // Gone, or a zombie waiting for the reaper: either way no longer running.
    const auto laeuft = [pid] {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string pidText, name, zustand;
        return stat >> pidText >> name >> zustand && zustand != "Z";
    };
    WARTEN_BIS([&] { return !laeuft(); }, 30);
    EXPECT_FALSE(laeuft());
    ::kill(pid, SIGKILL);
}

TEST_F(Download, NothingReachesTheCardWithoutLoaderOrWithABadFile)
{
    // No loader configured.
    unsetenv("VEXO_FLASHLOADER");
    ScriptAnswers({TypeInto("KENNWORT", "kennwort"), Press("OK_TASTE"), MELDUNG_OK, MELDUNG_OK});
    EXPECT_EQ(-1, MENU_DOWNLOAD(0));
    EXPECT_EQ(meldungen().back().rfind("No flash loader is configured.", 0), 0u);
    EXPECT_EQ(received(SW_DOWNLOAD), 0);

    // A damaged file: refused with the loader's code, the loader never runs.
    lader("exit 128");
    std::string kaputt = hextest::Firmware(4096);
    kaputt[200] = kaputt[200] == 'F' ? 'E' : 'F';
    ASSERT_TRUE(hextest::Schreiben(hex, kaputt));
    alsIdentifiziert(karte().spec());
    EXPECT_EQ(-1, herunterladen({MELDUNG_OK}));
    EXPECT_EQ(meldungen().back(), "The file is not loaded (line 6):\nError 2008\nBAD_INTEL_HEX_CHECKSUM");
    EXPECT_FALSE(fs::exists(argumente));
    EXPECT_EQ(received(SW_DOWNLOAD), 0);

    // A kernel file is no program file for an ordinary download.
    ASSERT_TRUE(hextest::Schreiben(hex, hextest::Firmware(64, 0, 0x1000)));
    alsIdentifiziert(karte().spec());
    EXPECT_EQ(-1, herunterladen({MELDUNG_OK}));
    EXPECT_EQ(meldungen().back(), "The selected file is\nnot an QM4 progam file !");
    EXPECT_EQ(received(SW_DOWNLOAD), 0);

    // A loader that cannot be started.
    setenv("VEXO_FLASHLOADER", (ordner / "fehlt").c_str(), 1);
    ASSERT_TRUE(hextest::Schreiben(hex, hextest::Firmware(64)));
    alsIdentifiziert(karte().spec());
    EXPECT_EQ(-1, herunterladen({MELDUNG_OK, MELDUNG_OK, MELDUNG_OK}));
    EXPECT_TRUE(gezeigt("The flash loader cannot be started:\n" + (ordner / "fehlt").string()));
}

TEST_F(Download, TheServiceCodeGate)
{
    lader("exit 128");
    // A wrong code, then Cancel: nothing happens, and no lock-out meanwhile.
    ScriptAnswers({TypeInto("KENNWORT", "falsch"), Press("OK_TASTE"), MELDUNG_OK, Do([](int) {}),
                   Press("ABBR_TASTE")});
    EXPECT_EQ(-1, MENU_DOWNLOAD(0));
    EXPECT_EQ(LastMessage()->text, "The password is not valid !");
    EXPECT_EQ(link.emu.fromPc(), "");
    // Service mode asks for its own code, which is not configured here.
    serviceFreigabe = 1;
    ScriptAnswers({Press("ABBR_TASTE")});
    EXPECT_EQ(-1, MENU_DOWNLOAD(0));
    EXPECT_EQ(serviceFreigabe, 0) << "the download consumes the service flag";
    EXPECT_EQ(link.emu.fromPc(), "");
    // The reset form.
    downloadOnline = 1;
    EXPECT_EQ(-2, MENU_DOWNLOAD(1));
    EXPECT_EQ(downloadOnline, 0);
}

TEST_F(Download, OrdinaryDownloadRefusedByTheCard)
{
    emu::CardSpec s = downloadKarte();
    s.hwConfig[11] = '1';
    karteTauschen(s);
    lader("exit 128");
    ScriptAnswers({TypeInto("KENNWORT", "kennwort"), Press("OK_TASTE"), MELDUNG_OK});
    EXPECT_EQ(-1, MENU_DOWNLOAD(0));
    EXPECT_EQ(LastMessage()->text, "The Software Download is not supported\nby the connected axis controller");
    EXPECT_EQ(received(SW_DOWNLOAD), 0);
}

// What the progress window is given while a label is shown: its bar
// values in order. A value seen is also left as a file "gesehen<N>" in
// the folder, so that a scripted loader can wait until it was shown.
struct Fortschrittsbeobachter {
    inline static std::vector<int> staende;
    inline static std::string label;
    inline static fs::path ordner;
    static int aufzeichnen(std::string_view l, int done, int total, int step)
    {
        if (step == FORTSCHRITT_STAND && l == label && total > 0) {
            const int stand = done * 100 / total;
            if (staende.empty() || staende.back() != stand) {
                staende.push_back(stand);
                std::ofstream(ordner / ("gesehen" + std::to_string(stand)));
            }
        }
        return STATUS_UEBERTRAGUNG_ANZEIGEN(l, done, total, step);
    }
    explicit Fortschrittsbeobachter(std::string l, fs::path o) : alt_(linkHaken.fortschritt)
    {
        staende.clear();
        label = std::move(l);
        ordner = std::move(o);
        linkHaken.fortschritt = aufzeichnen;
    }
    ~Fortschrittsbeobachter() { linkHaken.fortschritt = alt_; }
    Fortschrittsbeobachter(const Fortschrittsbeobachter &) = delete;
    Fortschrittsbeobachter &operator=(const Fortschrittsbeobachter &) = delete;

  private:
    decltype(linkHaken.fortschritt) alt_;
};

TEST_F(Download, TheBarShowsTheWorkTheLoaderReports)
{
    // Each report waits until the bar has shown the one before: the bar
    // follows the reports, never the clock.
    const Fortschrittsbeobachter bar("Software download running...", ordner);
    // A bar that never shows a report ends the wait after 30 s.
    const auto warten = [&](const char *stand) {
        return "n=0; while [ ! -e '" + ordner.string() + "/gesehen" + stand +
               "' ] && [ $n -lt 1500 ]; do sleep 0.02; n=$((n+1)); done\n";
    };
    lader("sleep 0.3\necho 25%\n" + warten("25") + "echo ' 60 %'\necho noise\n" + warten("60") +
          "echo 100%\nexit 128");
    setenv("VEXO_FLASHLOADER_ZEIT", "120", 1);
    EXPECT_EQ(2, herunterladen({MELDUNG_OK, MELDUNG_OK}));
    ASSERT_GE(bar.staende.size(), 3u);
    EXPECT_EQ(bar.staende[0], 0);
    EXPECT_EQ(bar.staende[1], 25);
    EXPECT_EQ(bar.staende[2], 60);
    EXPECT_TRUE(std::is_sorted(bar.staende.begin(), bar.staende.end()));

    // A loader that reports nothing leaves the bar at 0 while it works.
    alsIdentifiziert(karte().spec());
    const Fortschrittsbeobachter still("Software download running...", ordner);
    lader("sleep 0.8\nexit 128");
    EXPECT_EQ(2, herunterladen({MELDUNG_OK, MELDUNG_OK}));
    EXPECT_EQ(still.staende, std::vector<int>{0});
}

TEST_F(Download, AFileLargerThanAnyCardIsRefusedUnread)
{
    lader("exit 128");
    {
        const int fd = ::open(hex.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(HEX_DATEI_MAX + 1)), 0); // sparse: costs no disk
        ::close(fd);
    }
    const Fortschrittsbeobachter bar("Checking the file...", ordner);
    alsIdentifiziert(karte().spec());
    EXPECT_EQ(-1, herunterladen({MELDUNG_OK}));
    EXPECT_EQ(meldungen().back(), "The selected file is larger than\nany card's memory can hold !");
    EXPECT_TRUE(bar.staende.empty()) << "not a byte of it was checked";
    EXPECT_EQ(received(SW_DOWNLOAD), 0);
    EXPECT_FALSE(fs::exists(argumente));
}

TEST_F(Download, ALargeFileIsCheckedWithProgressAndCancel)
{
    lader("exit 128");
    ASSERT_TRUE(hextest::Schreiben(hex, hextest::Firmware(3u << 20))); // about 9 MB
    {
        const Fortschrittsbeobachter bar("Checking the file...", ordner);
        alsIdentifiziert(karte().spec());
        EXPECT_EQ(2, herunterladen({MELDUNG_OK, MELDUNG_OK}));
        EXPECT_GE(bar.staende.size(), 3u) << "the bar moves while the file is read";
        EXPECT_TRUE(std::is_sorted(bar.staende.begin(), bar.staende.end()));
        EXPECT_EQ(bar.staende.back(), 100);
    }
    // Cancel while it is checked: nothing follows, the card is not touched.
    link.emu.clearLog();
    ClearShownWindows();
    fs::remove(argumente);
    alsIdentifiziert(karte().spec());
    EXPECT_EQ(-1, herunterladen({Press("ABBR").On("P_STATUS")}));
    for (const auto &m : meldungen())
        EXPECT_EQ(m.find("Download"), std::string::npos) << m;
    EXPECT_EQ(received(SW_DOWNLOAD), 0);
    EXPECT_FALSE(fs::exists(argumente));
}

} // namespace
