// The link's own trace.
#include "communication/Linkspur.h"

#include "parameter/Texte.h"

#include <cstdio>

#include <fmt/core.h>

void linkSpur(std::string_view text)
{
    if (!testAusgabe)
        return;
    fmt::print("{}", text);
    std::fflush(stdout);
}
