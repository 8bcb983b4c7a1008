// The flash loader: a program outside this one that writes the firmware
// into the card on the named port. Started without a shell, so that no
// file name can change the command; waited for with the windows alive.
#include "shell/Download.h"

#include "communication/Fortschritt.h"
#include "parameter/Texte.h"
#include "platform/FileIo.h"
#include "platform/Zeit.h"
#include "shell/DownloadTexte.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <climits>

#include <unistd.h>

namespace
{

constexpr double ZEIT_VORGABE = 600.0;

double zeitGrenze()
{
    if (const char *z = std::getenv("VEXO_FLASHLOADER_ZEIT"); z && *z) {
        char *ende = nullptr;
        const double s = std::strtod(z, &ende);
        if (ende && *ende == '\0' && s > 0)
            return s;
    }
    return ZEIT_VORGABE;
}

// What the loader writes on its standard output, line by line: "N%"
// (0..100) reports the share of the work done; a code above 255 is its
// last line. Only the last line is kept, and of it only its first
// characters, whatever the loader writes.
class LaderAusgabe
{
  public:
    void dazu(const QByteArray &neu)
    {
        for (const char c : neu) {
            if (c != '\n') {
                if (offen_.size() < ZEILE_MAX)
                    offen_ += c;
                else
                    offenLang_ = true;
                continue;
            }
            zeile();
        }
    }
    // The work done in percent as last reported, -1 before any report.
    int stand() const { return stand_; }
    // The code of the last line, 0 when it holds none.
    int code()
    {
        zeile();
        int code = 0;
        auto [ende, fehler] = std::from_chars(letzte_.data(), letzte_.data() + letzte_.size(), code);
        return fehler == std::errc() && ende == letzte_.data() + letzte_.size() && code > 0 ? code : 0;
    }

  private:
    static constexpr std::size_t ZEILE_MAX = 64;
    void zeile()
    {
        const std::string_view z = ohneRand(offen_);
        if (!z.empty()) {
            letzte_ = offenLang_ ? std::string("-") : std::string(z);
            int n = -1;
            if (!offenLang_ && z.size() >= 2 && z.back() == '%') {
                const std::string_view zahl = ohneRand(z.substr(0, z.size() - 1));
                auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), n);
                if (fehler == std::errc() && ende == zahl.data() + zahl.size() && n >= 0 && n <= 100)
                    stand_ = n;
            }
        }
        offen_.clear();
        offenLang_ = false;
    }
    static std::string_view ohneRand(std::string_view s)
    {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        return s;
    }
    std::string offen_;
    bool offenLang_ = false;
    std::string letzte_;
    int stand_ = -1;
};

int ergebnis(QProcess &p, LaderAusgabe &ausgabe)
{
    if (p.exitStatus() != QProcess::NormalExit)
        return LADER_ABSTURZ;
    ausgabe.dazu(p.readAllStandardOutput());
    if (const int code = ausgabe.code(); code > 0)
        return code;
    return p.exitCode();
}

// The loader runs in a process group of its own, so that a stop also
// reaches what it started: a helper left running would keep the port open.
void anhalten(QProcess &p)
{
    const pid_t gruppe = static_cast<pid_t>(p.processId());
    if (gruppe > 0)
        ::kill(-gruppe, SIGTERM);
    if (!p.waitForFinished(2000)) {
        if (gruppe > 0)
            ::kill(-gruppe, SIGKILL);
        p.kill();
        p.waitForFinished(2000);
    }
    if (gruppe > 0)
        ::kill(-gruppe, SIGKILL);
}

} // namespace

std::string FLASH_LADER()
{
    if (const char *l = std::getenv("VEXO_FLASHLOADER"); l && *l)
        return l;
    return FLASH_LADER_AUS("/etc/vexo/flashloader");
}

std::string FLASH_LADER_AUS(const std::string &pfad)
{
    constexpr std::size_t ZEILE_MAX = PATH_MAX;
    const std::optional<std::string> text = DATEI_ANFANG(pfad, ZEILE_MAX + 1);
    if (!text)
        return {};
    std::string_view zeile = *text;
    const std::size_t ende = zeile.find('\n');
    // A first line longer than any path names no program.
    if (ende == std::string_view::npos ? zeile.size() > ZEILE_MAX : ende > ZEILE_MAX)
        return {};
    zeile = zeile.substr(0, ende);
    while (!zeile.empty() && (zeile.back() == ' ' || zeile.back() == '\r'))
        zeile.remove_suffix(1);
    return std::string(zeile);
}

int FLASH_LADER_AUFRUFEN(const std::filesystem::path &hexDatei, std::string_view device, std::string_view titel,
                         std::string_view abbruch, int flag)
{
    const std::string lader = FLASH_LADER();
    if (lader.empty())
        return LADER_FEHLT;
    QProcess p;
    p.setProgram(QString::fromStdString(lader));
    p.setArguments({QString::fromStdString(hexDatei.string()), QString::fromUtf8(device.data(), device.size()),
                    QString::fromUtf8(titel.data(), titel.size()), QString::fromUtf8(abbruch.data(), abbruch.size()),
                    QString::number(flag)});
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start();
    if (!p.waitForStarted(5000))
        return LADER_STARTFEHLER;
    const double grenze = zeitGrenze();
    const double start = Timer();
    STATUS_UEBERTRAGUNG(TXT(download::txtLaderLaeuft), 0, 100, FORTSCHRITT_OEFFNEN);
    LaderAusgabe ausgabe;
    int r = 0;
    for (;;) {
        // The progress window's event turn can see the loader end; after
        // that waitForFinished() answers false, so ask the state as well.
        if (p.waitForFinished(50) || p.state() == QProcess::NotRunning) {
            r = ergebnis(p, ausgabe);
            break;
        }
        if (Timer() - start > grenze) {
            anhalten(p);
            r = LADER_HAENGT;
            break;
        }
        // The bar shows the work the loader reports, and nothing before.
        ausgabe.dazu(p.readAllStandardOutput());
        if (STATUS_UEBERTRAGUNG(TXT(download::txtLaderLaeuft), std::max(ausgabe.stand(), 0), 100,
                                FORTSCHRITT_STAND) == 1) {
            anhalten(p);
            r = LADER_ABBRUCH;
            break;
        }
    }
    STATUS_UEBERTRAGUNG("", 0, 0, FORTSCHRITT_SCHLIESSEN);
    return r;
}
