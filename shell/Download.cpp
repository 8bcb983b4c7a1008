// The download menu action and the choice of the download mode.
#include "shell/Download.h"

#include "communication/Abbruch.h"
#include "communication/Linkglobals.h"
#include "communication/Status.h"
#include "communication/Verbindung.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "shell/DownloadTexte.h"
#include "shell/Hauptmenue.h"
#include "shell/Kartenprofil.h"
#include "shell/Servicecode.h"

namespace downloadmenue
{
namespace
{

int frage(int kind, int icon, const Text3 &text)
{
    return MELDUNGS_FENSTER(kind, icon, 1, TXT(txtMeldungsTitel), TXT(text), sprache);
}

// The kind of the download after the service-code gate; -1 refused.
int artWaehlen()
{
    // Without service mode one code leads to the ordinary download.
    if (!serviceFreigabe)
        return KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0) == 1 ? DL_ORDINAER : -1;
    // Cleared before the code is asked for, so a refused or cancelled attempt uses up the service
    // mode too.
    serviceFreigabe = 0;
    // An on-line download agreed to earlier goes on without asking again. The flag lasts until the
    // menu is reset or the card is found off-line.
    if (downloadOnline)
        return DL_ONLINE;
    if (KENNWORT_EINGABE(KENNWORT_DOWNLOAD_SERVICE, 0) != 1)
        return -1;
    if (!karteOnline())
        return DL_SERVICE;
    if (MELDUNGS_FENSTER(1, 4, 1, TXT(download::txtOnlineTitel), TXT(download::txtOnlineFrage), sprache) != 2)
        return -1;
    downloadOnline = 1;
    return DL_ONLINE;
}

// What the link test found, as the code of the mode table.
int befund(int test, char *rolle)
{
    const auto &hw = hwKonfig[QM4_nummer];
    // Two results of the test are mapped to table codes, 8 and 0; the others are looked up
    // unchanged. The role is not touched on this path or the next, so the caller must preset it.
    if (test != KARTE_BEREIT)
        return test == FLASH_UNVOLLSTAENDIG_1 ? 8 : test == FLASH_UNVOLLSTAENDIG_2 ? 0 : test;
    if (kommStufe[QM4_nummer] < '4')
        return hw[11] == '1' || hw[11] == '2' ? 6 : 7;
    *rolle = hw[12] == '2' ? 'M' : hw[12] == '1' ? 'S' : 'O';
    return hw[11] == '2' ? 0 : hw[11] == '1' ? 8 : 7;
}

// freigabe has one character per mode 0 to 2: "101" offers modes 0 and 2, "110" modes 0 and 1.
struct ModusZeile {
    int code;
    const Text3 *service; // the reason shown in service mode (nullptr none)
    const Text3 *ordinaer;
    const char *freigabe; // modes offered in service mode
};

constexpr ModusZeile modusTabelle[] = {
    {0, nullptr, nullptr, "101"},
    {1, &download::txtD2, &download::txtD2, "100"},
    {2, nullptr, nullptr, "100"},
    {3, &download::txtD4, &download::txtD1, "100"},
    {4, &download::txtD7, &download::txtD1, "100"},
    {6, &download::txtD6, &download::txtD1, "100"},
    {7, &download::txtD9, &download::txtD1, "100"},
    {8, &download::txtD5, &download::txtD1, "110"},
};

const ModusZeile &zeile(int code)
{
    for (const auto &z : modusTabelle)
        if (z.code == code)
            return z;
    // Taken by position, not by code, so the row for code 1 must stay second. Code 5, for example,
    // ends up here.
    return modusTabelle[1]; // a code the table lacks: nothing but BSL
}

} // namespace
} // namespace downloadmenue

int MELDUNG_FLASH_STATUS_TEST(int show)
{
    return MELDUNGS_FENSTER(show ? -1 : -2, 0, 0, TXT(txtMeldungsTitel), TXT(download::txtGeduld), sprache);
}

int DOWNLOAD_MODUS(char *networkRole, int kind)
{
    // The slot is kept so that the flag is restored on the same card. It reads on-line only during
    // the test, and whatever the test leaves in it is overwritten.
    const int slot = QM4_nummer;
    const char vorher = onlineFlag[slot];
    onlineFlag[slot] = '1';
    const int test = KOMMUNIKATION_TEST(TEST_NACH_DOWNLOAD, 0);
    onlineFlag[slot] = vorher;
    *networkRole = 'O';
    const int c = downloadmenue::befund(test, networkRole);
    if (kind != DL_ONLINE)
        KOMM_ABBRUCH_WAHL(0);
    const downloadmenue::ModusZeile &z = downloadmenue::zeile(c);
    // The ordinary download offers no choice: code 0 gives mode 2, everything else is refused,
    // with the reason shown if the table has one.
    if (kind == DL_ORDINAER) {
        if (z.ordinaer != nullptr)
            downloadmenue::frage(0, 3, *z.ordinaer);
        return c == 0 ? 2 : -1;
    }
    // In service mode the reason is a question, and only answer 2 leads on to the choice.
    if (z.service != nullptr && downloadmenue::frage(1, 3, *z.service) != 2)
        return -1;
    const auto &labels = download::modusTexte[static_cast<std::size_t>(sprache)];
    // The values returned for the three labels; their number must match the length of freigabe.
    constexpr int werte[] = {0, 1, 2};
    int wahl = 0;
    const int r =
        AUSWAHL_FENSTER_1(&wahl, 1, 0, "Software Download", "", z.freigabe, labels.data(), werte, 3, sprache);
    return r < 0 ? r : wahl;
}

int MENU_DOWNLOAD(int reset)
{
    // A reset only drops the on-line agreement; -2 sets it apart from the -1 of a refusal.
    if (reset) {
        downloadOnline = 0;
        return -2;
    }
    const int art = downloadmenue::artWaehlen();
    if (art < 0)
        return -1;
    if (netzBetrieb) {
        downloadmenue::frage(0, 3, download::txtNetzAus);
        return -1;
    }
    NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0);
    char rolle = 'O';
    const int modus = DOWNLOAD_MODUS(&rolle, art);
    // The link test may have left the card off-line, and downloadOnline must not outlast the
    // connection.
    if (!karteOnline())
        downloadOnline = 0;
    if (modus < 0) {
        // From here on every way out sets the phase to '2'.
        statusZeichen[SZ_PHASE] = '2';
        return -1;
    }
    if (modus == 2 && !downloadOnline && kartentypNr[QM4_nummer] != '0')
        MELDUNG_KARTEN_TYP(0);
    const int r = DOWNLOAD(art, modus);
    // The role was found before the download. downloadOnline is read here before the lines below
    // may clear it.
    if ((r == 1 || r == 2) && !downloadOnline && (rolle == 'S' || rolle == 'M'))
        downloadmenue::frage(0, 3, download::txtNetzNeu);
    if (!karteOnline())
        downloadOnline = 0;
    statusZeichen[SZ_PHASE] = '2';
    return r;
}
