// The lookup in the diagnosis text files and where they are found.
#include "shell/Diagnosetext.h"

#include "parameter/Zeichensatz.h"
#include "parameter/Zeilenquelle.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace diagnosetext
{
namespace
{

constexpr std::size_t SCHLUESSEL_MAX = 6; // characters of the key read as its number

constexpr std::array<std::string_view, 3> dateinamen = {"vexodiad.dgn", "vexodiae.dgn", "vexodiaf.dgn"};

// The key's number: optional blanks and sign, then decimal digits, of at
// most the first six characters; false when no digit comes.
bool schluessel(std::string_view key, int &wert)
{
    key = key.substr(0, SCHLUESSEL_MAX);
    std::size_t i = 0;
    while (i < key.size() && (key[i] == ' ' || key[i] == '\t'))
        ++i;
    bool negativ = false;
    if (i < key.size() && (key[i] == '-' || key[i] == '+'))
        negativ = key[i++] == '-';
    const std::size_t erste = i;
    long n = 0;
    for (; i < key.size() && key[i] >= '0' && key[i] <= '9'; ++i)
        n = n * 10 + (key[i] - '0');
    if (i == erste)
        return false;
    wert = static_cast<int>(negativ ? -n : n);
    return true;
}

int suchen(ZeilenQuelle &in, int code, std::string &text)
{
    std::string bereich, z;
    // Each line costs only the 500 characters kept of it.
    for (int n; (n = in.lesen(z, DIAG_ZEILE_MAX)) != ZEILE_ENDE;) {
        if (n == ZEILE_FEHLER)
            return DIAG_LESEFEHLER;
        if (z.empty() || z.front() == ';')
            continue;
        if (z.front() == '[') {
            if (z.back() != ']')
                return DIAG_FORMATFEHLER;
            bereich = z.substr(0, DIAG_BEREICH_MAX);
            continue;
        }
        const std::size_t gleich = z.find('=');
        if (gleich == std::string::npos)
            return DIAG_FORMATFEHLER;
        int wert = 0;
        if (schluessel(std::string_view(z).substr(0, gleich), wert) && wert == code) {
            std::string roh = bereich + "\\n" + z;
            if (roh.size() > DIAG_ZEILE_MAX)
                roh.resize(DIAG_ZEILE_MAX);
            text = WINDOWS_ZU_UTF8(roh);
            return DIAG_GEFUNDEN;
        }
    }
    return DIAG_NICHT_DA;
}

constexpr std::size_t BLOCK = 8 * 1024; // a text file of the program's in one or a few reads

// The open file, closed when it goes.
class Datei
{
  public:
    explicit Datei(int fd) : fd_(fd) {}
    ~Datei()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Datei(const Datei &) = delete;
    Datei &operator=(const Datei &) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// The file when it is a regular one of at most DIAG_DATEI_MAX bytes: a
// FIFO would block the open, a device or a huge file never end the search.
// Read through a block of the caller's: a lookup per code allocates nothing.
Datei oeffnen(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Datei(-1);
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= DIAG_DATEI_MAX)
        return Datei(fd);
    ::close(fd);
    return Datei(-1);
}

bool vorhanden(const std::filesystem::path &p)
{
    std::error_code f;
    return std::filesystem::is_regular_file(p, f);
}

std::filesystem::path programmOrdner()
{
    std::error_code f;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", f);
    return f ? std::filesystem::current_path(f) : exe.parent_path();
}

} // namespace
} // namespace diagnosetext

int DIAG_TEXT(const std::string &path, int code, std::string &text)
{
    const diagnosetext::Datei datei = diagnosetext::oeffnen(path);
    if (datei.fd() < 0)
        return DIAG_LESEFEHLER;
    if (code == -1)
        return 0;
    std::array<char, diagnosetext::BLOCK> block;
    ZeilenQuelle quelle(datei.fd(), block);
    return diagnosetext::suchen(quelle, code, text);
}

bool DIAG_TEILEN(std::string_view text, std::pair<std::string, std::string> &teile)
{
    const std::size_t b = text.find('\\');
    if (b == std::string_view::npos || b + 1 >= text.size() || text[b + 1] != 'n') {
        teile = {std::string(text), ""};
        return false;
    }
    teile = {std::string(text.substr(0, b)), std::string(text.substr(b + 2))};
    return true;
}

std::string_view DIAG_DATEINAME(int sprache)
{
    return diagnosetext::dateinamen[static_cast<std::size_t>(sprache >= 0 && sprache <= 2 ? sprache : 0)];
}

std::string DIAG_PFAD(int sprache)
{
    const std::string_view name = DIAG_DATEINAME(sprache);
    const char *liste = std::getenv("XDG_DATA_DIRS");
    std::string_view ordner = liste && *liste ? liste : "/usr/local/share:/usr/share";
    while (!ordner.empty()) {
        const std::size_t d = ordner.find(':');
        const std::string_view eintrag = ordner.substr(0, d);
        ordner = d == std::string_view::npos ? std::string_view{} : ordner.substr(d + 1);
        if (eintrag.empty())
            continue;
        const auto p = std::filesystem::path(eintrag) / "vexo" / name;
        if (diagnosetext::vorhanden(p))
            return p.string();
    }
    return (diagnosetext::programmOrdner() / name).string();
}
