// Bare card commands in their own transfer, and the record of the card's
// programming written before a store.
#include "communication/Befehlsenden.h"
#include "communication/Linkspur.h"
#include "parameter/Modellhaken.h"

#include "communication/Abbruch.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Sendetext.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Textallg.h"
#include "communication/Werttext.h"
#include "parameter/Datum.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "parameter/Zeichensatz.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace
{

struct Befehlsname {
    int befehl;
    const char *name;
};
constexpr Befehlsname befehlsnamen[] = {{SAVE_TO_EEPROM, "SAVE_TO_EEPROM"},
                                        {LOAD_FROM_EEPROM, "LOAD_FROM_EEPROM"},
                                        {GOTO_POS1, "GOTO_POS1"},
                                        {GOTO_POS2, "GOTO_POS2"},
                                        {SW_DOWNLOAD, "SW_DOWNLOAD"}};

void befehlSpur(int befehl)
{
    for (const Befehlsname &b : befehlsnamen)
        if (b.befehl == befehl)
            linkSpur(fmt::format("\n\n-->SENDEN {}", b.name));
}

bool irgendeineOnline()
{
    return std::find(onlineFlag.begin(), onlineFlag.end(), '1') != onlineFlag.end();
}

// Commands that go to a current card that is marked off line.
bool auchOffline(int befehl)
{
    return befehl == SAVE_TO_EEPROM || befehl == LOAD_FROM_EEPROM || befehl == SW_DOWNLOAD;
}

// The file-information dialog reads these again when the card type is empty.
void kartenangabenLeeren()
{
    if (!slotGueltig())
        return;
    kartentyp[QM4_nummer] = "";
    mc_dateidatum[QM4_nummer] = "";
    mc_dateizeit[QM4_nummer] = "";
    mc_dateiname[QM4_nummer] = "";
}

// The record information with the slot marked on line for its write.
int infoMitMarke()
{
    const char vorher = onlineFlag[QM4_nummer];
    onlineFlag[QM4_nummer] = '1';
    const int r = SEND_INFO_TO_MC();
    if (onlineFlag[QM4_nummer] == '1')
        onlineFlag[QM4_nummer] = vorher;
    return r;
}

struct Versuch {
    int ergebnis = 0;
    bool infoFehler = false; // the record write failed and has broken off itself
};

Versuch einmalSenden(int befehl, int withInfo)
{
    befehlSpur(befehl);
    Versuch v;
    v.ergebnis = STEUER_BEFEHLE(MC_ON, 0);
    if (v.ergebnis == 0 && befehl == SAVE_TO_EEPROM && withInfo == 1 && slotGueltig()) {
        v.ergebnis = infoMitMarke();
        v.infoFehler = v.ergebnis != 0;
    }
    if (v.ergebnis == 0)
        v.ergebnis = STEUER_BEFEHLE(befehl, 0);
    if (v.ergebnis == 0 && befehl != SW_DOWNLOAD)
        v.ergebnis = STEUER_BEFEHLE(MC_OFF, 0);
    return v;
}

int senden(int befehl, int withInfo)
{
    Versuch v;
    const auto einmal = [&] {
        v = einmalSenden(befehl, withInfo);
        if (v.ergebnis == 0)
            return 0;
        kartenangabenLeeren();
        // The record write has had its own retry, message and break-off.
        return v.infoFehler ? SCHRITT_ENDE : v.ergebnis;
    };
    UNTER_FEHLER_REGEL(nullptr, {.abbruchWahl = 2}, einmal);
    return v.ergebnis;
}

// What the record write sends: positions from..to of date, time, name.
struct InfoUmfang {
    int von, bis;
};

InfoUmfang infoWaehlen(const std::string &datum)
{
    const int slot = QM4_nummer;
    const std::string &datei = par_datei[slot];
    InfoUmfang u{2, 2};
    if (datei != mc_dateiname[slot].sv() && (datei != "noname" || datNeuLesen[slot] == '0')) {
        mc_dateiname[slot] = datei;
        u = {1, 3};
    } else if (datum != mc_dateidatum[slot].sv()) {
        u = {1, 2};
    }
    if (datum != mc_dateidatum[slot].sv())
        mc_dateidatum[slot] = datum;
    return u;
}

int infoEinmal(const InfoUmfang &u)
{
    const int slot = QM4_nummer;
    WERT_LOESCHEN(0);
    wert.setzen(1, SENDETEXT_BEREINIGEN(mc_dateidatum[slot].sv(), mc_dateidatum[slot].kapazitaet));
    wert.setzen(2, SENDETEXT_BEREINIGEN(mc_dateizeit[slot].sv(), mc_dateizeit[slot].kapazitaet));
    wert.setzen(3, SENDETEXT_BEREINIGEN(mc_dateiname[slot].sv(), mc_dateiname[slot].kapazitaet));
    return PARATOMC_BEFEHLE(PARAM_INFO_TO_MC, ERSTER_BYTE_CODE + u.von - 1, u.bis - u.von + 1);
}

} // namespace

int SEND_INFO_TO_MC()
{
    if (!slotGueltig())
        return 0;
    const int slot = QM4_nummer;
    std::string datum, zeit;
    DATE_TIME(datum, zeit);
    mc_dateizeit[slot] = zeit;
    const InfoUmfang u = infoWaehlen(datum);
    linkSpur("\n\n-->SENDEN Gruppe PARAM_INFO_TO_MC");
    linkSpur(fmt::format("\nmc_dateidatum={}\nmc_dateizeit={}\nmc_dateiname={}", mc_dateidatum[slot].sv(),
                         mc_dateizeit[slot].sv(), mc_dateiname[slot].sv()));
    int r = 0;
    UNTER_FEHLER_REGEL(nullptr, {}, [&] { return r = infoEinmal(u); });
    return r;
}

int BEFEHL_SENDEN(int command, int withInfo)
{
    if (statusZeichen[SZ_INKONSISTENZ] == '1')
        return 0;
    if (!irgendeineOnline())
        return -1;
    if ((!slotGueltig() || onlineFlag[QM4_nummer] != '1') && !auchOffline(command))
        return -1;
    // Through a connected network the command reaches the card the master
    // relays to: a current card whose selection is not confirmed is selected
    // first, and gets nothing when that fails, for the card left behind
    // would store or reload in its place.
    if (netzOnline != 0 && slotGueltig() && gewaehlteKarte != QM4_nummer && ACHS_WECHSEL(0) == 2)
        return -1;
    if (command == LOAD_FROM_EEPROM)
        DIGEIN_SENDEN_1(-1, PARA_GRP_K_TO_MC, 0);
    modellHaken.sanduhrSetzen(1);
    if (const int r = OPEN_COM(3); r != 0) {
        KOMMUNIKATION_FEHLERTEXT(1, r);
        modellHaken.sanduhrSetzen(0);
        return r;
    }
    const int r = senden(command, withInfo);
    if (r == 0) {
        if (command == SW_DOWNLOAD)
            statusZeichen[SZ_NETZ_MELDUNG] = '0';
        else if (statusZeichen[SZ_NETZ_MELDUNG] != '0')
            NETZ_STATUS_ABFRAGE(1);
    }
    modellHaken.sanduhrSetzen(0);
    return r;
}

int DIGEIN_SENDEN_1(int mode, int command, int waitCursor)
{
    if (!slotGueltig() || onlineFlag[QM4_nummer] != '1')
        return 0;
    const bool sanduhr = waitCursor != 0 && modellHaken.sanduhrZustand() == 0;
    if (sanduhr)
        modellHaken.sanduhrSetzen(1);
    const std::string bild(digEin[QM4_nummer].sv().substr(0, Text<18>::kapazitaet));
    const bool geaendert = bild != digEinGesendet.sv();
    if (sanduhr)
        modellHaken.sanduhrSetzen(0);
    const bool schreiben = mode == 1 || (mode == 0 && geaendert);
    if (!schreiben) {
        if (mode != 0)
            digEinGesendet = bild;
        return 0;
    }
    std::array<int, ANZ_WERTE> flags{};
    flags[1] = 1;
    STEUER_BEFEHLE(MC_ON, 0);
    linkSpur("\n\n-->SENDEN Gruppe K");
    const int r = GRUPPE_SENDEN(command, flags, {}, 1, 0);
    STEUER_BEFEHLE(MC_OFF, 0);
    // After a failed send the card may hold the image or not: the next one
    // goes whatever it is.
    if (r == 0)
        digEinGesendet = bild;
    else
        digEinGesendet = "";
    return r;
}
