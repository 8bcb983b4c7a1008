// vexo-servicecode: sets, removes and lists the service codes of the
// installation. The word is read from standard input (twice, without echo,
// on a terminal) and only its salted hash is written.
//
//   vexo-servicecode set NAME      set or replace the code NAME
//   vexo-servicecode remove NAME   remove it (its function is locked again)
//   vexo-servicecode list          names of the configured codes
//
// NAME: download-service, download, card-identification, test-output; any
// other name is refused with that list.
// File: $VEXO_SERVICECODES, else /etc/vexo/service-codes (root writes it;
// the program takes it only when no one else can write it or its folders).
#include "shell/Servicecode.h"
#include "shell/ServicecodeDatei.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace
{

// The codes the program asks for; a code of another name would never unlock anything.
constexpr std::array<const char *, 4> bekannteNamen = {KENNWORT_DOWNLOAD_SERVICE, KENNWORT_DOWNLOAD,
                                                       KENNWORT_KARTEN_ID, KENNWORT_TESTAUSGABE};

std::string namensliste()
{
    std::string liste;
    for (const char *name : bekannteNamen)
        liste += (liste.empty() ? "" : ", ") + std::string(name);
    return liste;
}

bool bekannt(const std::string &name)
{
    return std::find(bekannteNamen.begin(), bekannteNamen.end(), name) != bekannteNamen.end();
}

int hilfe()
{
    std::cerr << "usage: vexo-servicecode set NAME | remove NAME | list\n"
              << "NAME: " << namensliste() << "\n"
              << "file: " << SERVICECODE_DATEI().string() << " (VEXO_SERVICECODES overrides it)\n";
    return 2;
}

int unbekannt(const std::string &name)
{
    std::cerr << "No service code is called \"" << name << "\"; the program asks for: " << namensliste()
              << ".\n";
    return 2;
}

// One line from standard input, without echo on a terminal.
bool wortLesen(const char *frage, std::string &wort)
{
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios alt{};
    if (terminal) {
        std::cerr << frage << std::flush;
        tcgetattr(STDIN_FILENO, &alt);
        termios ohneEcho = alt;
        ohneEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &ohneEcho);
    }
    const bool ok = static_cast<bool>(std::getline(std::cin, wort));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &alt);
        std::cerr << '\n';
    }
    return ok;
}

// Why the program would not take the file; 0 when it does.
int gilt()
{
    const int lage = SERVICECODE_DATEI_LESEN(SERVICECODE_DATEI(), nullptr);
    if (lage == SC_UNSICHER)
        std::cerr << SERVICECODE_DATEI().string()
                  << " does not count: it and its folders must belong to root and be writable by root alone.\n";
    if (lage == SC_UNLESBAR)
        std::cerr << SERVICECODE_DATEI().string() << " does not count: it is no readable service-code file.\n";
    return lage == SC_UNSICHER || lage == SC_UNLESBAR ? 1 : 0;
}

int setzen(const std::string &name)
{
    std::string wort, nochmal;
    if (!wortLesen("Service code: ", wort))
        return 1;
    if (isatty(STDIN_FILENO) && (!wortLesen("Again: ", nochmal) || nochmal != wort)) {
        std::fill(nochmal.begin(), nochmal.end(), '\0');
        std::cerr << "The two entries differ; nothing changed.\n";
        return 1;
    }
    std::fill(nochmal.begin(), nochmal.end(), '\0');
    const int r = SERVICECODE_SETZEN(SERVICECODE_DATEI(), name, wort);
    if (r == -1)
        std::cerr << "Bad name or code (1 to " << SERVICECODE_MAX_LAENGE << " characters).\n";
    if (r == -2)
        std::cerr << "Cannot write " << SERVICECODE_DATEI().string() << ".\n";
    return r == 0 ? gilt() : 1;
}

int auflisten()
{
    std::string text;
    if (SERVICECODE_DATEI_LESEN(SERVICECODE_DATEI(), &text) != SC_GESETZT)
        return gilt();
    for (const auto &name : SERVICECODE_NAMEN(text))
        std::cout << name << '\n';
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string befehl = argc > 1 ? argv[1] : "";
    if ((befehl == "set" || befehl == "remove") && argc == 3 && !bekannt(argv[2]))
        return unbekannt(argv[2]);
    if (befehl == "set" && argc == 3)
        return setzen(argv[2]);
    if (befehl == "remove" && argc == 3) {
        const int r = SERVICECODE_LOESCHEN(SERVICECODE_DATEI(), argv[2]);
        if (r == 1)
            std::cerr << "No code " << argv[2] << ".\n";
        if (r == -2)
            std::cerr << "Cannot write " << SERVICECODE_DATEI().string() << ".\n";
        return r == 0 ? 0 : 1;
    }
    if (befehl == "list" && argc == 2)
        return auflisten();
    return hilfe();
}
