// The flash loader: a program outside this one that writes the firmware
// into the card on the named port. Started without a shell, so that no
// file name can change the command; waited for with the windows alive.
#include "shell/Download.h"

#include "communication/Fortschritt.h"
#include "parameter/Texte.h"
#include "platform/Zeit.h"
#include "shell/DownloadTexte.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <fstream>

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

// A loader that reports a code above 255 writes it as its last output line.
int ergebnis(QProcess &p)
{
    if (p.exitStatus() != QProcess::NormalExit)
        return LADER_ABSTURZ;
    const QList<QByteArray> zeilen = p.readAllStandardOutput().trimmed().split('\n');
    const std::string letzte = zeilen.isEmpty() ? std::string() : zeilen.back().trimmed().toStdString();
    int code = 0;
    if (!letzte.empty()) {
        auto [ende, fehler] = std::from_chars(letzte.data(), letzte.data() + letzte.size(), code);
        if (fehler == std::errc() && ende == letzte.data() + letzte.size() && code > 0)
            return code;
    }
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
    std::ifstream f("/etc/vexo/flashloader");
    std::string zeile;
    std::getline(f, zeile);
    while (!zeile.empty() && (zeile.back() == ' ' || zeile.back() == '\r'))
        zeile.pop_back();
    return zeile;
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
    int r = 0;
    for (;;) {
        // The progress window's event turn can see the loader end; after
        // that waitForFinished() answers false, so ask the state as well.
        if (p.waitForFinished(50) || p.state() == QProcess::NotRunning) {
            r = ergebnis(p);
            break;
        }
        const double vergangen = Timer() - start;
        if (vergangen > grenze) {
            anhalten(p);
            r = LADER_HAENGT;
            break;
        }
        if (STATUS_UEBERTRAGUNG(TXT(download::txtLaderLaeuft), static_cast<int>(vergangen * 100 / grenze), 100,
                                FORTSCHRITT_STAND) == 1) {
            anhalten(p);
            r = LADER_ABBRUCH;
            break;
        }
    }
    STATUS_UEBERTRAGUNG("", 0, 0, FORTSCHRITT_SCHLIESSEN);
    return r;
}
