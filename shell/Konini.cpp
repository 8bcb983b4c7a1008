// Reading and writing the settings file.
#include "shell/Konini.h"

#include "communication/Linkglobals.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/FileIo.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr std::array<int, 3> baudTabelle = {4800, 9600, 19200};

// Results of the reader.
constexpr int KON_VOLL = 0;
constexpr int KON_OHNE_SPRACHE = -1;
constexpr int KON_UNGUELTIG = 1;
constexpr int KON_NUR_SPRACHE = 2;
constexpr int KON_OHNE_FLAG = 3;
constexpr int KON_OHNE_BAUD = 4;

} // namespace

std::string KONFIG_ORDNER()
{
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/vexo";
    const char *home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/vexo";
}

namespace
{

// The first integer of a line, as a formatted read finds it.
bool ersteZahl(std::string_view zeile, int *wert)
{
    std::size_t i = zeile.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return false;
    if (zeile[i] == '+')
        ++i;
    auto [p, ec] = std::from_chars(zeile.data() + i, zeile.data() + zeile.size(), *wert);
    return ec == std::errc{} && p != zeile.data() + i;
}

int ziffer(char c)
{
    return c - '0';
}

// Line 1 of a full read; the result by its length, or KON_UNGUELTIG.
int ersteZeileLesen(std::string_view z, int *flag, int *achsAnzahl)
{
    int ergebnis = KON_VOLL;
    switch (z.size()) {
    case 4: {
        int code = ziffer(z[3]);
        if (code < 0 || code > 2)
            return KON_UNGUELTIG;
        baudrate = baudTabelle[static_cast<std::size_t>(code)];
        [[fallthrough]];
    }
    case 3:
        if (z.size() == 3)
            ergebnis = KON_OHNE_BAUD;
        if (int f = ziffer(z[2]); f == 0 || f == 1)
            *flag = f;
        else
            return KON_UNGUELTIG;
        [[fallthrough]];
    case 2:
        if (z.size() == 2)
            ergebnis = KON_OHNE_FLAG;
        if (int a = ziffer(z[1]); a == 1 || a == 2)
            *achsAnzahl = a;
        else
            return KON_UNGUELTIG;
        [[fallthrough]];
    case 1:
        if (z.size() == 1)
            ergebnis = KON_NUR_SPRACHE;
        if (int s = ziffer(z[0]); s >= -1 && s <= 2)
            sprache = s;
        else
            return KON_UNGUELTIG;
        return ergebnis;
    default:
        return KON_UNGUELTIG;
    }
}

// The file is read as the lines of its first bytes only: a valid file has
// about ten, and whatever else sits at the path (a device, a huge file)
// must neither block the start nor fill the memory.
constexpr std::size_t LESEGRENZE = 512;
constexpr std::size_t ZEILENLAENGE = 6;

// Line after line, each cut to its first characters as a bounded line
// read gives them; the rest of a longer line is skipped.
class Zeilen
{
  public:
    explicit Zeilen(std::string_view text) : rest_(text) {}
    bool naechste(std::string_view &zeile)
    {
        if (rest_.empty())
            return false;
        std::size_t ende = rest_.find('\n');
        std::string_view ganz = rest_.substr(0, ende);
        rest_ = ende == std::string_view::npos ? std::string_view{} : rest_.substr(ende + 1);
        zeile = ganz.substr(0, ZEILENLAENGE);
        return true;
    }

  private:
    std::string_view rest_;
};

int dateiLesen(std::string_view text, int *flag, int *achsAnzahl, int modus)
{
    Zeilen zeilen(text);
    std::string_view zeile;
    if (!zeilen.naechste(zeile) || zeile.empty() || zeile.size() > 4)
        return KON_UNGUELTIG;
    if (modus == 1) {
        int f = zeile.size() >= 3 ? ziffer(zeile[2]) : -1;
        if (f != 0 && f != 1)
            return KON_UNGUELTIG;
        *flag = f;
        return KON_VOLL;
    }
    int ergebnis = ersteZeileLesen(zeile, flag, achsAnzahl);
    if (ergebnis == KON_UNGUELTIG)
        return ergebnis;
    int port = 0, druck = 0;
    if (!zeilen.naechste(zeile) || !ersteZahl(zeile, &port) || port < 1 || port > 8)
        return KON_UNGUELTIG;
    comPort = port;
    if (!zeilen.naechste(zeile) || !ersteZahl(zeile, &druck) || druck < 1 || druck > 4)
        return KON_UNGUELTIG;
    druckSchnittstelle = druck;
    return ergebnis;
}

// What a result leaves undefined takes its default; each level includes
// the ones below it.
void vorgabenAnwenden(int ergebnis, int *flag, int *achsAnzahl, int modus)
{
    if (ergebnis == KON_OHNE_SPRACHE) {
        sprache = 1;
        return;
    }
    if (ergebnis == KON_UNGUELTIG && modus == 0) {
        sprache = 1;
        comPort = 1;
        druckSchnittstelle = 1;
    }
    if ((ergebnis == KON_UNGUELTIG || ergebnis == KON_NUR_SPRACHE) && modus == 0)
        *achsAnzahl = -1;
    if (ergebnis == KON_UNGUELTIG || ergebnis == KON_NUR_SPRACHE || ergebnis == KON_OHNE_FLAG)
        *flag = 0;
    if (ergebnis >= KON_UNGUELTIG && modus == 0)
        baudrate = 9600;
}

char baudCode(int rate)
{
    return rate == 4800 ? '0' : rate == 19200 ? '2' : '1';
}

bool allesSchreiben(int fd, std::string_view text)
{
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A write beyond the file-size limit must fail like a full disk, not end
// the program by its signal; the old disposition comes back afterwards.
class GroessenSignalAus
{
  public:
    GroessenSignalAus()
    {
        struct sigaction aus {
        };
        aus.sa_handler = SIG_IGN;
        sigemptyset(&aus.sa_mask);
        gesetzt_ = ::sigaction(SIGXFSZ, &aus, &alt_) == 0;
    }
    ~GroessenSignalAus()
    {
        if (gesetzt_)
            ::sigaction(SIGXFSZ, &alt_, nullptr);
    }
    GroessenSignalAus(const GroessenSignalAus &) = delete;
    GroessenSignalAus &operator=(const GroessenSignalAus &) = delete;

  private:
    struct sigaction alt_ {
    };
    bool gesetzt_ = false;
};

} // namespace

std::string KONFIG_PFAD()
{
    return KONFIG_ORDNER() + "/konfig.kon";
}

int KONFIGURATION_LADEN(int *flag, int *achsAnzahl, int modus)
{
    int flagErsatz = 0, achsErsatz = 0;
    flag = flag ? flag : &flagErsatz;
    achsAnzahl = achsAnzahl ? achsAnzahl : &achsErsatz;
    const std::optional<std::string> text = DATEI_ANFANG(KONFIG_PFAD(), LESEGRENZE);
    int ergebnis = text ? dateiLesen(*text, flag, achsAnzahl, modus) : KON_UNGUELTIG;
    if (modus == 0 && sprache == -1) {
        sprache = 1;
        if (ergebnis == KON_VOLL)
            ergebnis = KON_OHNE_SPRACHE;
    }
    vorgabenAnwenden(ergebnis, flag, achsAnzahl, modus);
    return ergebnis;
}

int KONFIGURATION_SPEICHERN(int flag)
{
    const std::string ordner = KONFIG_ORDNER();
    std::error_code ec;
    std::filesystem::create_directories(ordner, ec);
    char achsen = (QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN) ? hwKonfig[QM4_nummer][10] : '2';
    std::string text{static_cast<char>('0' + sprache), achsen, static_cast<char>('0' + flag),
                     baudCode(baudrate)};
    text += '\n';
    text += static_cast<char>('0' + comPort);
    text += '\n';
    text += static_cast<char>('0' + druckSchnittstelle);
    text += '\n';
    // A new file beside the old one, renamed over it only when complete:
    // a crash or a full disk leaves the old file whole.
    GroessenSignalAus signalAus;
    std::string neu = ordner + "/konfig.kon.XXXXXX";
    int fd = ::mkostemp(neu.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    bool gut = allesSchreiben(fd, text) && ::fsync(fd) == 0;
    gut = ::close(fd) == 0 && gut;
    if (gut)
        gut = ::rename(neu.c_str(), KONFIG_PFAD().c_str()) == 0;
    if (!gut) {
        ::unlink(neu.c_str());
        return -1;
    }
    return 0;
}
