// The window-independent rules of the card identification window.
#include "shell/Kartenkennung.h"


std::vector<int> KENNUNG_EREIGNISSE(const std::vector<int> &anstehend, int abbrechen)
{
    std::vector<int> folge;
    for (int c : anstehend) {
        if (c == 0)
            continue;
        if (c == abbrechen)
            return {abbrechen};
        folge.push_back(c);
    }
    return folge;
}
