// Two programs on one card's port: the second one, started as a program of
// its own (this test program run again, as another user or as root), is
// refused with who holds the port, in the three languages, while the first
// one's transfer reaches the card byte for byte as it does alone.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Verbindung.h"
#include "parameter/Texte.h"
#include "parameter/Wertpuffer.h"
#include "platform/Portsperre.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/Linkwerte.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace portbelegung_test
{

constexpr const char *kBerichtFd = "VEXO_ZWEITES_PROGRAMM";
constexpr const char *kTestname =
    "Portbelegung.ASecondProgramIsToldWhoHoldsThePortAndTheTransferGoesOnByteForByte";

// The second program: connects to the card of port 1 as the program does,
// once in each language, and writes the result and the messages shown to
// the descriptor its starter gave; then ends before any test runs.
class ZweitesProgramm : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        const char *fd = std::getenv(kBerichtFd);
        if (!fd)
            return;
        LINKWERTE_SETZEN(0.3);
        std::string bericht;
        for (int s = 0; s < 3; ++s) {
            sprache = s;
            Meldungsmitschrift mitschrift;
            Meldungsmitschrift::antworten({ANTWORT_OK});
            bericht += std::to_string(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1)) + "\n";
            for (const GezeigteMeldung &m : Meldungsmitschrift::gezeigt())
                if (m.kind >= 0)
                    bericht += m.text + "\n";
            bericht += "--\n";
        }
        (void)!::write(std::atoi(fd), bericht.data(), bericht.size());
        std::_Exit(0);
    }
};
[[maybe_unused]] const auto *const zweites = ::testing::AddGlobalTestEnvironment(new ZweitesProgramm);

// This test program, copied into memory: run from there, the second
// program starts as another user wherever the checkout lies, also in a
// folder only its owner may enter. -1 when it cannot be copied.
int kopieDiesesProgramms()
{
    const int quelle = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (quelle < 0)
        return -1;
    int ziel = ::memfd_create("zweites-programm", MFD_CLOEXEC);
    struct stat st = {};
    bool ganz = ziel >= 0 && ::fstat(quelle, &st) == 0;
    for (off_t kopiert = 0; ganz && kopiert < st.st_size;) {
        const ssize_t n = ::sendfile(ziel, quelle, &kopiert, static_cast<std::size_t>(st.st_size - kopiert));
        ganz = n > 0;
    }
    ::close(quelle);
    if (ziel >= 0 && (!ganz || ::fchmod(ziel, 0755) != 0)) {
        ::close(ziel);
        ziel = -1;
    }
    return ziel;
}

// Starts the second program on device (as nobody unless alsRoot) and
// waits for its end; its report, or why there is none.
std::string zweitesProgramm(const std::string &device, bool alsRoot)
{
    const int programm = kopieDiesesProgramms();
    if (programm < 0)
        return "no copy of this program";
    int rohr[2];
    if (::pipe(rohr) != 0) {
        ::close(programm);
        return "no pipe";
    }
    std::string filter = "--gtest_filter=";
    filter += kTestname;
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[0]);
        ::setenv(kBerichtFd, std::to_string(rohr[1]).c_str(), 1);
        ::setenv("VEXO_COM1", device.c_str(), 1);
        ::unsetenv("XDG_RUNTIME_DIR"); // the other user's own
        if (!alsRoot && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        char name[] = "zweites-programm";
        char *const argumente[] = {name, filter.data(), nullptr};
        ::fexecve(programm, argumente, environ);
        ::_exit(4);
    }
    ::close(programm);
    ::close(rohr[1]);
    std::string bericht;
    std::array<char, 512> puffer{};
    for (ssize_t n; (n = ::read(rohr[0], puffer.data(), puffer.size())) > 0;)
        bericht.append(puffer.data(), static_cast<std::size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the second program ended with " + std::to_string(status);
    return bericht;
}

std::string eigenerName()
{
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

class Portbelegung : public LinkFixture
{
  protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        for (int code = 0x20; code <= 0x22; ++code)
            link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, code, std::to_string(code * 10 - 300));
        std::array<char, PATH_MAX> pfad{};
        ASSERT_NE(::realpath(link.anschluss().c_str(), pfad.data()), nullptr);
        geraet = pfad.data();
        ASSERT_EQ(::chmod(geraet.c_str(), 0666), 0) << "another user may open it but for the claim";
    }
    // The first program's transfer, with zwischen between its steps: the
    // values read.
    static std::string uebertragung(const std::function<void()> &zwischen)
    {
        EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
        zwischen();
        EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), 0);
        zwischen();
        EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 0), 0);
        return std::string(wert[1]) + " " + std::string(wert[2]) + " " + std::string(wert[3]);
    }
    std::string geraet; // the terminal the link names
};

TEST_F(Portbelegung, ASecondProgramIsToldWhoHoldsThePortAndTheTransferGoesOnByteForByte)
{
    link.emu.clearLog();
    const std::string werteAllein = uebertragung([] {});
    const std::string bytesAllein = fromPc();
    ASSERT_EQ(werteAllein, "20 30 40");

    const std::string wo = geraet + " (COM1)", wer = "\"" + eigenerName() + "\"";
    const std::string prozess = std::to_string(::getpid()), benutzer = UserName(::getuid());
    const std::string erwartet =
        std::to_string(KEINE_VERBINDUNG) + "\n" + "Schnittstelle kann nicht geöffnet werden\n" + wo +
        " ist belegt vom Programm " + wer + " (Prozess " + prozess + ", Benutzer " + benutzer +
        ").\nDieses Programm beenden oder eine andere Schnittstelle wählen.\n--\n" +
        std::to_string(KEINE_VERBINDUNG) + "\n" + "Serial port cannot be opened\n" + wo +
        " is in use by the program " + wer + " (process " + prozess + ", user " + benutzer +
        ").\nClose that program or choose another port.\n--\n" + std::to_string(KEINE_VERBINDUNG) + "\n" +
        "Le port sériel ne se laisse pas ouvrir\n" + wo + " est utilisé par le programme " + wer +
        " (processus " + prozess + ", utilisateur " + benutzer +
        ").\nFermez ce programme ou choisissez un autre port.\n--\n";
    for (bool alsRoot : {false, true}) {
        if (alsRoot && ::geteuid() != 0)
            continue;
        SCOPED_TRACE(alsRoot ? "the second program as root" : "the second program as another user");
        link.emu.clearLog();
        std::vector<std::string> berichte;
        const std::string werte = uebertragung([&] { berichte.push_back(zweitesProgramm(geraet, alsRoot)); });
        EXPECT_EQ(werte, werteAllein);
        EXPECT_EQ(fromPc(), bytesAllein) << "the card got the first program's bytes alone";
        ASSERT_EQ(berichte.size(), 2u);
        for (const std::string &bericht : berichte)
            EXPECT_EQ(bericht, erwartet);
    }
    EXPECT_EQ(OPEN_COM(2), 0) << "the program's own reopen";
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 0), 0);
}

} // namespace portbelegung_test
