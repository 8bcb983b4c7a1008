// One download: file choice and check, the card switched into its
// download mode, the loader, and the flash state read back and stored.
#include "shell/Download.h"

#include "communication/Abbruch.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Textallg.h"
#include "communication/Verbindung.h"
#include "parameter/Dateiauswahl.h"
#include "parameter/Hexdatei.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "platform/Serial.h"
#include "platform/Zeit.h"
#include "shell/DownloadTexte.h"
#include "shell/Konini.h"
#include "shell/Vexo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace downloadablauf
{
namespace
{

constexpr int KERNEL_GRENZE = 0x4000;

enum class Ausgang { Weiter, Abgebrochen, Fehlgeschlagen };

int melden(int kind, int icon, std::string_view text)
{
    return MELDUNGS_FENSTER(kind, icon, 1, TXT(txtMeldungsTitel), text, sprache);
}
int melden(int kind, int icon, const Text3 &text)
{
    return melden(kind, icon, TXT(text));
}

// The loader's code with its name, as the loader reports it.
void fehlerBox(int code, std::string_view vorspann = "")
{
    melden(0, 5, fmt::format("{}Error {}\n{}", vorspann, code, SW_DOWNLOAD_ERROR_TEXT(code, sprache)));
}

void kartenMarke(int slot, char c)
{
    onlineFlag[slot] = c;
}

// Files from this size on are checked with the progress window (a real
// firmware takes a few milliseconds).
constexpr std::uint64_t GROSSE_DATEI = 4u << 20;

// The whole-file check, with progress and Cancel for a large file.
HexBefund ganzPruefen(const std::filesystem::path &pfad)
{
    std::error_code ec;
    if (std::filesystem::file_size(pfad, ec) < GROSSE_DATEI || ec)
        return HEX_DATEI_PRUEFEN(pfad);
    STATUS_UEBERTRAGUNG(TXT(download::txtDateiPruefen), 0, 100, FORTSCHRITT_OEFFNEN);
    const HexBefund b = HEX_DATEI_PRUEFEN(pfad, [](std::uint64_t gelesen, std::uint64_t gesamt) {
        const int stand = static_cast<int>(gelesen * 100 / std::max<std::uint64_t>(gesamt, 1));
        return STATUS_UEBERTRAGUNG(TXT(download::txtDateiPruefen), stand, 100, FORTSCHRITT_STAND) != 1;
    });
    STATUS_UEBERTRAGUNG("", 0, 0, FORTSCHRITT_SCHLIESSEN);
    return b;
}

// Size, start address and the whole-file check; kernel tells whether a
// kernel file was accepted.
Ausgang dateiPruefen(const std::filesystem::path &pfad, int kind, bool &kernel)
{
    // Refused before a byte is read: no card could take it.
    if (HEX_DATEI_ZU_GROSS(pfad)) {
        melden(0, 5, download::txtZuGross);
        return Ausgang::Abgebrochen;
    }
    const int start = READ_H86_START_ADRESSE(pfad);
    if (start < 0) {
        melden(0, 5,
               start == H86_NICHT_OFFEN ? download::txtNichtOffen
               : start == H86_KEIN_HEX  ? download::txtKeinHex
                                        : download::txtFehlerhaft);
        return Ausgang::Abgebrochen;
    }
    if (const HexBefund b = ganzPruefen(pfad); b.code != HEX_OK) {
        if (b.code == HEX_ZU_GROSS)
            melden(0, 5, download::txtZuGross);
        else if (b.code != HEX_ABGEBROCHEN)
            fehlerBox(b.code, b.zeile > 0 ? fmt::format(fmt::runtime(TXT(download::txtHexFehler)), b.zeile)
                                          : std::string());
        return Ausgang::Abgebrochen;
    }
    if (start >= KERNEL_GRENZE)
        return Ausgang::Weiter;
    if (kind == DL_ORDINAER) {
        melden(0, 4, download::txtKeinProgramm);
        return Ausgang::Abgebrochen;
    }
    if (melden(1, 4, download::txtKernel) != 2)
        return Ausgang::Abgebrochen;
    kernel = true;
    return Ausgang::Weiter;
}

// Switches the card into its download mode (standard modes) and frees the port.
Ausgang kartenVorbereiten(int slot, int mode)
{
    Ausgang a = Ausgang::Weiter;
    if (mode == 1 || mode == 2) {
        kartenMarke(slot, '1');
        OPEN_COM(1);
        KONFIGURATION_SPEICHERN(1);
        if (BEFEHL_SENDEN(SW_DOWNLOAD, 0) != 0)
            a = Ausgang::Fehlgeschlagen;
    }
    if (onlineFlag[slot] == '1') {
        kartenMarke(slot, '0');
        OPEN_COM(0);
    }
    return a;
}

// The loader opens the port itself: while it runs, a port still open
// here (a card off line, a modem line) is lent to it.
class PortGeliehen
{
  public:
    PortGeliehen() { LendCom(comPort, true); }
    ~PortGeliehen() { LendCom(comPort, false); }
    PortGeliehen(const PortGeliehen &) = delete;
    PortGeliehen &operator=(const PortGeliehen &) = delete;
};

int laden(const std::filesystem::path &pfad)
{
    Delay(downloadPause);
    const PortGeliehen geliehen;
    const int r = FLASH_LADER_AUFRUFEN(pfad, ComDevicePath(comPort), "Software Download",
                                       TXT(download::txtAbbruchLabel), 0);
    if (r == LADER_STARTFEHLER)
        melden(0, 5, std::string(TXT(download::txtLaderStart)) + FLASH_LADER());
    else if (r == LADER_HAENGT)
        melden(0, 5, download::txtLaderHaengt);
    else if (r != LADER_ERFOLG && r != LADER_ABBRUCH)
        fehlerBox(r);
    return r;
}

void spannungenAb(int mode)
{
    if (mode == 0)
        melden(0, 3, download::txtBslAus);
    if (mode == 1)
        melden(0, 3, download::txtVppAus);
    melden(0, 3, download::txtAusEin);
}

// After the loader's success: the flash state read back, sent to the card
// and stored. Only a state of "success" or "download" is a success.
bool flashStatusPflegen(int slot)
{
    MELDUNG_FLASH_STATUS_TEST(1);
    kartenMarke(slot, '1');
    OPEN_COM(1);
    const int mc = MC_OFF_SENDEN(20.0);
    kartenMarke(slot, '0');
    OPEN_COM(0);
    const int s = mc != 0 ? -2 : FLASH_STATUS_TEST();
    const bool gut = s == 1 || s == 2;
    flash_status = gut ? "success" : "invalid";
    if (s == -2) {
        MELDUNG_FLASH_STATUS_TEST(0);
        melden(0, 4, download::txtKommFehler);
        return false;
    }
    if (onlineFlag[slot] != '1') {
        kartenMarke(slot, '1');
        OPEN_COM(1);
    }
    WERTE_SENDEN(VERSION_TO_MC, 1, '$');
    MELDUNG_FLASH_STATUS_TEST(0);
    mc_dateidatum[slot] = "";
    BEFEHL_SENDEN(SAVE_TO_EEPROM, 0);
    melden(0, gut ? 3 : 4, gut ? download::txtErfolg : download::txtFlashFehler);
    return gut;
}

Ausgang dateiWaehlen(int mode, std::filesystem::path &pfad)
{
    std::string verzeichnis = downloadVerzeichnis;
    std::string name = downloadDatei;
    std::string voll;
    const int r = DATEI_AUSWAHL(verzeichnis, name, voll, "*.h86", "*.h86",
                                TXT(mode == 0 ? download::txtTitelBsl : download::txtTitelStandard), 0, 1);
    downloadVerzeichnis = verzeichnis;
    if (r != 1)
        return Ausgang::Abgebrochen;
    downloadDatei = name;
    pfad = voll;
    return Ausgang::Weiter;
}

// Up to the loader: file, check, prompts, card; then the loader itself.
Ausgang vorDemLader(int slot, int kind, int mode, bool &kernel, int &lader)
{
    if (FLASH_LADER().empty()) {
        melden(0, 4, download::txtKeinLader);
        return Ausgang::Abgebrochen;
    }
    std::filesystem::path pfad;
    Ausgang a = dateiWaehlen(mode, pfad);
    if (a == Ausgang::Weiter)
        a = dateiPruefen(pfad, kind, kernel);
    if (a == Ausgang::Weiter && mode < 2 &&
        melden(1, 3, mode == 0 ? download::txtBslStarten : download::txtVppAn) != 2)
        a = Ausgang::Abgebrochen;
    if (a == Ausgang::Abgebrochen)
        return a;
    a = kartenVorbereiten(slot, mode);
    if (a == Ausgang::Weiter) {
        lader = laden(pfad);
        if (lader != LADER_ERFOLG)
            a = Ausgang::Fehlgeschlagen;
    }
    return a;
}

} // namespace
} // namespace downloadablauf

int DOWNLOAD(int kind, int mode)
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN)
        return -1;
    if (netzOnline && SELECT_QM4_DIRECT(1) != 0) {
        downloadablauf::melden(0, 4, download::txtNetzTrennen);
        return -1;
    }
    const int netz = netzOnline;
    const char stufe = kommStufe[slot];
    const bool warOnline = onlineFlag[slot] == '1';
    bool kernel = false;
    int lader = 0;
    downloadablauf::Ausgang a = downloadablauf::vorDemLader(slot, kind, mode, kernel, lader);
    if (a != downloadablauf::Ausgang::Abgebrochen) {
        downloadablauf::spannungenAb(mode);
        if (a == downloadablauf::Ausgang::Weiter && !downloadablauf::flashStatusPflegen(slot))
            a = downloadablauf::Ausgang::Fehlgeschlagen;
        else if (lader != LADER_ERFOLG) {
            flash_status = "invalid";
            downloadablauf::melden(
                0, 4, lader == LADER_ABBRUCH ? download::txtAbgebrochen : download::txtMisslungen);
        }
    }
    if (kind == DL_ORDINAER || !warOnline) {
        KOMM_ABBRUCH_WAHL(0);
    } else if (a == downloadablauf::Ausgang::Weiter && !kernel) {
        netzOnline = netz;
        kommStufe[slot] = stufe;
        WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0);
    }
    return a == downloadablauf::Ausgang::Weiter ? mode : -1;
}
