/*
 * Fills one slot's entries in the program's per-card tables straight from an emulator card's spec,
 * so that a test has an identified card without any exchange over the link.
 */
#include "tests/support/Kartenidentitaet.h"

#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"

#include <string>

void ALS_IDENTIFIZIERT(const emu::CardSpec &spec, int slot)
{
    // QM4_nummer points at the slot only while its tables are filled; the caller's slot is back
    // before the factors and network axes are set.
    const int vorher = QM4_nummer;
    QM4_nummer = slot;
    onlineFlag[slot] = '1';
    kartentyp[slot] = spec.typeCode;
    kartentypNr[slot] = TEST_KARTENTYP(spec.typeCode);
    QM4_SW_Version[slot] = spec.version;
    std::string kurz;
    QM4_SOFTWARE_VERSION(kurz, spec.version, kartentypNr[slot]);
    softwareVersion[slot] = kurz;
    kommStufe[slot] = QM4_KOMM_NUMMER(kurz, kartentypNr[slot]);
    // Kept as a digit character: version number 3 is stored as '3'.
    versionNr[slot] = static_cast<char>('0' + QM4_VERSION_NUMMER(kurz));
    hwKonfig[slot] = spec.hwConfig;
    anzHwAchsen[slot] = 2;
    achsAnzahl[slot] = 2;
    achsAktiv[slot] = 3;
    QM4_nummer = vorher;
    KARTEN_FAKTOREN();
    INIT_NETZ_ACHSEN();
}

void KARTEN_FAKTOREN()
{
    f_sspg = 0.0125;
    f_magnetstrom = 0.5;
    f_prozent = 0.125;
    f_regelzyklus = 2;
}
