// Saving a parameter set: the file dialog and the header, the file
// written safely, the card told to store the set.
#include "shell/Parameterspeichern.h"

#include "parameter/Parfile.h"

#include "communication/Befehlsenden.h"
#include "parameter/Dateiauswahl.h"
#include "parameter/Dateiinfo.h"
#include "parameter/Datum.h"
#include "parameter/Meldfenster.h"
#include "parameter/Pardatei.h"
#include "platform/FileIo.h"
#include "platform/Ui.h"
#include "shell/Hauptmenue.h"
#include "shell/Vexo.h"

namespace
{

constexpr Text3 txtSpeichernUnter = {"Daten speichern unter", "Name of File to Save",
                                     "Nom du fichier à enregistrer"};
constexpr int BEFEHL_EEPROM_SPEICHERN = 0xA4;

// Counts UTF-8 characters by leaving out continuation bytes (10xxxxxx), so "ä.par" is five
// although it takes six bytes.
std::size_t zeichen(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s) {
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

// The date (day first) and time of now into the slot's header.
void jetzt(int slot)
{
    std::string datum, zeit, tagZuerst;
    DATE_TIME(datum, zeit);
    MAKE_DATE(tagZuerst, datum);
    dateidatum[slot] = tagZuerst;
    dateizeit[slot] = zeit;
}

// The file dialog and the header until the user confirms or cancels.
bool dateiGewaehlt(int slot, std::string_view vorgabe)
{
    // Set once before the loop, so a repeated dialog starts from the name the last round left here
    // and not from the suggestion.
    par_datei[slot] = std::string(vorgabe);
    for (;;) {
        std::string pfad;
        if (DATEI_AUSWAHL(parVerzeichnis, par_datei[slot], pfad, vorgabe, "*.par", TXT(txtSpeichernUnter), 1, 0) ==
            0) {
            return false;
        }
        // An answer other than 1 leads back to the file dialog; only cancelling that dialog gives
        // up the save.
        if (DATEI_INFORM(1) == 1) {
            return true;
        }
    }
}

// Puts the cursor back to the state it had on entry.
struct CursorSicherung {
    int vorher = GetWaitCursorState();
    ~CursorSicherung()
    {
        if (GetWaitCursorState() != vorher) {
            SetWaitCursor(vorher);
        }
    }
};

} // namespace


// Runs in a fixed order: name and header, file, flags and title, then the card. Returns 1 once the
// file is written; 0 for a bad slot, a cancelled dialog or a failed write.
int PARDATEI_SPEICHERN(int gleicherName)
{
    const int slot = QM4_nummer;
    // The slot indexes the per-card arrays below, so its range is checked first.
    if (slot < 0 || slot >= ANZ_KARTEN) {
        return 0;
    }
    // Copies for the way back: the dialog changes both globals before it is certain that a file
    // will be written.
    const std::string nameVorher = par_datei[slot];
    const std::string verzeichnisVorher = parVerzeichnis;
    CursorSicherung cursor;
    std::string vorgabe = "*.par";
    // A name over the limit forces the dialog even for a plain save, with that name as the
    // suggestion so the user can shorten it.
    if (zeichen(par_datei[slot]) > static_cast<std::size_t>(MAX_DATEINAME)) {
        gleicherName = 0;
        vorgabe = par_datei[slot];
    }
    // Without the dialog only the date and time of the header are renewed. A set that has no file
    // yet goes through the dialog even when gleicherName is 1.
    if (gleicherName == 1 && dateiVorhanden[slot] != '0') {
        jetzt(slot);
    } else {
        if (GetWaitCursorState()) {
            SetWaitCursor(0);
        }
        if (!dateiGewaehlt(slot, vorgabe)) {
            par_datei[slot] = nameVorher;
            parVerzeichnis = verzeichnisVorher;
            return 0;
        }
    }
    // "/data" and "a.par" give "/data/a.par"; a folder that already ends in a slash, such as "/",
    // gets no second one.
    const std::string pfad = parVerzeichnis + (parVerzeichnis.ends_with('/') ? "" : "/") + par_datei[slot];
    const std::string dateinameVorher = dateiname;
    dateiname = par_datei[slot];
    MELDUNG_LADEN_SPEICHERN(0, 1);
    SetWaitCursor(1);
    // The text is built completely before the call that replaces the file begins.
    const int status = DATEI_ERSETZEN(pfad, PARDATEI_TEXT());
    MELDUNG_LADEN_SPEICHERN(0, 0);
    if (status != FILEIO_OK) {
        SetWaitCursor(0);
        MELDUNG_SCHREIBFEHLER(status);
        dateiname = dateinameVorher;
        par_datei[slot] = nameVorher;
        parVerzeichnis = verzeichnisVorher;
        return 0;
    }
    // The flags change only after a successful write, so a failed save leaves the set marked as it
    // was.
    datenGeaendert[slot] = '0';
    dateiVorhanden[slot] = '1';
    HAUPT_TITEL();
    // Sent last, so a cancelled or failed save does not make the card store anything.
    BEFEHL_SENDEN(BEFEHL_EEPROM_SPEICHERN, 1);
    return 1;
}
