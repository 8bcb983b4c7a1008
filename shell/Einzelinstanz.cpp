// The single-instance rule of the program.
#include "shell/Einzelinstanz.h"

#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/core.h>

namespace
{

// Why the last check failed, for the message before the program ends.
struct Fehlschlag {
    // 0 means no failure is on record; besides system codes it can hold ENOTDIR, which
    // EINZELINSTANZ sets itself for a folder that ordnerBereit rejects.
    int errnum = 0;
    std::string pfad;
};
Fehlschlag fehlschlag;

// Keeps path and code for EINZELINSTANZ_FEHLERTEXT and returns the -1 that EINZELINSTANZ passes
// on.
int gescheitert(const std::string &pfad, int errnum)
{
    fehlschlag = {errnum, pfad};
    return -1;
}

constexpr char BITTE[] = "vorn\n";

// Descriptor of the locked file, -1 while no lock is held. It has to stay open for the whole run,
// because closing it drops the flock.
int sperre = -1;
QLocalServer *server = nullptr;
void (*nachVornRuf)() = nullptr;

QString socketName(const std::string &ordner)
{
    return QString::fromStdString(ordner + "/vexo.sock");
}

// The /tmp folder stands in for a runtime folder only when it is ours alone.
bool ordnerBereit(const std::string &ordner)
{
    // A runtime folder named by the environment is taken as it stands; if it is unusable, opening
    // the lock file fails later.
    if (std::getenv("XDG_RUNTIME_DIR") && *std::getenv("XDG_RUNTIME_DIR"))
        return true;
    ::mkdir(ordner.c_str(), 0700);
    struct stat st {
    };
    // The result of mkdir is not looked at, since the folder may exist from an earlier run; this
    // test decides. lstat does not follow a symbolic link, so a link fails S_ISDIR. Mode 0700
    // passes, while 0755 leaves 055 after the mask and fails.
    return ::lstat(ordner.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

void bitteLesen(QLocalSocket *s)
{
    if (!s->readAll().contains("vorn"))
        return;
    if (nachVornRuf)
        nachVornRuf();
    // Leads to the disconnected signal, through which annehmen has the socket deleted.
    s->disconnectFromServer();
}

void annehmen()
{
    // One newConnection signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket *s = server->nextPendingConnection()) {
        QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QLocalSocket::readyRead, s, [s] { bitteLesen(s); });
        // Bytes that came before readyRead was connected raise no signal here, so they are read at
        // once.
        if (s->bytesAvailable() > 0)
            bitteLesen(s);
    }
}

// The first instance listens from the moment it holds the lock; a start
// that finds the lock taken just before that tries again for a while.
void nachVornBitten(const std::string &ordner)
{
    QLocalSocket s;
    // A refused connection returns quickly, so the 20 tries then last about 2 s; if each wait runs
    // its full 500 ms, the start blocks for up to 12 s.
    for (int versuch = 0; versuch < 20; ++versuch) {
        s.connectToServer(socketName(ordner));
        if (s.waitForConnected(500))
            break;
        QThread::msleep(100);
    }
    if (s.state() != QLocalSocket::ConnectedState)
        return;
    s.write(BITTE);
    // Pushes the bytes out without an event loop, which this process need not have running yet.
    s.waitForBytesWritten(1000);
    s.disconnectFromServer();
}

} // namespace

std::string INSTANZ_ORDNER()
{
    if (const char *x = std::getenv("XDG_RUNTIME_DIR"); x && *x)
        return x;
    return "/tmp/vexo-" + std::to_string(::getuid());
}

int EINZELINSTANZ(void (*nachVorn)())
{
    // A repeated call in the same process keeps the lock and the first callback; the new nachVorn
    // is ignored.
    if (sperre >= 0)
        return 0;
    const std::string ordner = INSTANZ_ORDNER();
    fehlschlag = {};
    if (!ordnerBereit(ordner))
        return gescheitert(ordner, ENOTDIR);
    const std::string sperrPfad = ordner + "/vexo.lock";
    // The file is never deleted, so its existence means nothing; only the lock on it counts.
    // O_CLOEXEC keeps started programs from inheriting the descriptor and holding the lock after
    // this process has ended.
    int fd = ::open(sperrPfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return gescheitert(sperrPfad, errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int fehler = errno;
        ::close(fd);
        // Only EWOULDBLOCK means that another instance holds the lock; any other code is a failed
        // check.
        if (fehler != EWOULDBLOCK)
            return gescheitert(sperrPfad, fehler);
        nachVornBitten(ordner);
        return 1;
    }
    sperre = fd;
    nachVornRuf = nachVorn;
    // Holding the lock makes any socket left by a crashed instance ours to
    // remove. Without the socket the program still runs; only a second
    // start cannot raise it.
    QLocalServer::removeServer(socketName(ordner));
    server = new QLocalServer;
    // Must come before listen, which creates the socket with these access rights.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server, &QLocalServer::newConnection, annehmen);
    server->listen(socketName(ordner));
    return 0;
}

// The server goes before the lock: deleting it removes the socket, and a new start that already
// had the lock could lose its own socket that way. A second call does no harm.
void EINZELINSTANZ_FREIGEBEN()
{
    delete server;
    server = nullptr;
    nachVornRuf = nullptr;
    if (sperre >= 0)
        ::close(sperre);
    sperre = -1;
}

std::string EINZELINSTANZ_FEHLERTEXT(int language)
{
    // Any language out of range becomes English, which keeps the table indexes below valid.
    if (language < 0 || language > 2)
        language = 1;
    constexpr std::array<const char *, 3> kopf = {
        "VEXO kann nicht starten: {} ist als Sperre gegen einen zweiten Start nicht nutzbar",
        "VEXO cannot start: {} cannot serve as the lock against a second start",
        "VEXO ne peut pas démarrer : {} ne peut pas servir de verrou contre un second démarrage"};
    constexpr std::array<const char *, 3> ordnerGrund = {"es ist ein Ordner", "it is a folder",
                                                          "c'est un dossier"};
    constexpr std::array<const char *, 3> privatGrund = {"kein eigener Ordner dieses Benutzers",
                                                          "not a private folder of this user",
                                                          "pas un dossier privé de cet utilisateur"};
    constexpr std::array<const char *, 3> zugriffGrund = {"kein Zugriff", "access denied", "accès refusé"};
    constexpr std::array<const char *, 3> rat = {
        "Entfernen Sie es oder geben Sie in XDG_RUNTIME_DIR einen anderen Ordner an.",
        "Remove it or name another folder in XDG_RUNTIME_DIR.",
        "Supprimez-le ou indiquez un autre dossier dans XDG_RUNTIME_DIR."};
    const int e = fehlschlag.errnum;
    // EISDIR arises when vexo.lock itself is a folder. Codes without a text of their own get the
    // system's wording, which does not follow the language argument.
    std::string grund = e == EISDIR                  ? ordnerGrund[language]
                        : e == ENOTDIR              ? privatGrund[language]
                        : e == EACCES || e == EPERM ? zugriffGrund[language]
                                                    : std::strerror(e);
    return fmt::format(fmt::runtime(kopf[language]), fehlschlag.pfad) + " (" + grund + ").\n" + rat[language];
}

void EINZELINSTANZ_FEHLERMELDUNG(int language)
{
    MELDUNGS_FENSTER(0, 5, 1, txtFehlerTitel[language >= 0 && language <= 2 ? language : 1],
                     EINZELINSTANZ_FEHLERTEXT(language), language);
}
