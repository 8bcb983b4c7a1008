// Any bytes as a "*.par" file: the header-only read of the file
// information, the whole read, and taking the blocks and profiles over
// into a slot's set, as loading a file does.
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Pardatei.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Ausgangslage.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool bereit = [] {
        AUSGANGSLAGE();
        anzHwAchsen[0] = 2;
        INIT_NETZ_ACHSEN();
        return true;
    }();
    (void)bereit;
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    ParDateiInhalt kopf;
    ZeilenQuelle kq(text);
    PARDATEI_LESEN(kq, kopf, true);

    ParDateiInhalt inhalt;
    ZeilenQuelle q(text);
    if (PARDATEI_LESEN(q, inhalt, false) != PARSE_GANZ) {
        return 0;
    }
    for (int a = 0; a < 2; ++a) {
        PARDATEI_BLOCK_UEBERNEHMEN(inhalt.bloecke[a], a, NR_NETZ_ACHSE(0, a, 0));
    }
    achsAktiv[0] = 3;
    INIT_PROFILE();
    PARDATEI_PROFILE_UEBERNEHMEN(inhalt);
    return 0;
}
