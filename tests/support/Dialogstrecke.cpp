#include "tests/support/Dialogstrecke.h"

#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/Zeit.h"

void Dialogstrecke::SetUp()
{
    KartenStrecke::SetUp();
    sprache = 0;
    nrAktA = 0;
    datenGeaendert.fill('0');
    // A card read fills the image and the resolutions; an empty image or a
    // zero resolution are states no card leaves.
    if (auto bild = aufKarte(0, PARA_GRP_K_TO_MC, ERSTER_BYTE_CODE))
        digEin[0] = *bild;
    for (int a = 0; a < 2; ++a) {
        istAufl[a] = AUFLOESUNG;
        achsname[a] = "<<DEFAULT>>";
    }
    link.emu.clearLog();
}

void Dialogstrecke::TearDown()
{
    sprache = 0;
    digEin.fill({});
    istAufl.fill(0);
    KartenStrecke::TearDown();
}

std::vector<std::string> Dialogstrecke::meldungen()
{
    std::vector<std::string> t;
    for (const uitest::ShownWindow &w : uitest::ShownWindows())
        if (w.kind >= 0)
            t.push_back(w.text);
    return t;
}
