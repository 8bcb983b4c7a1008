// The messages of the model: MELDUNGS_FENSTER hands each to the message
// window the shell set (headless: the trace), and the fixed messages built
// on it.
#include "parameter/Meldungen.h"

#include "parameter/Modellhaken.h"
#include "parameter/Texte.h"
#include "platform/FileIo.h"

#include <algorithm>

// An empty text counts as one line and a closing line break adds one, so "a\n" has two. The window
// layout relies on the result never being below 1.
int TEXT_ZEILEN(std::string_view text)
{
    return 1 + int(std::count(text.begin(), text.end(), '\n'));
}

// The hook is read on each call, so a window set later takes effect at once. Before that, valid
// questions return 0, which callers must not take for a Yes.
int MELDUNGS_FENSTER(int kind, int icon, int escAllowed, std::string_view title, std::string_view text,
                     int language)
{
    return modellHaken.meldung(kind, icon, escAllowed, title, text, language);
}

// A nonzero networkMenu selects the note about network mode, zero the one about a function this
// version lacks.
int MELDUNG_NICHT_AKTIV(int networkMenu)
{
    static constexpr Text3 imNetz = {"Dieses Menü ist im Netzbetrieb nicht aktiv !",
                                     "This menu is not active in network mode !",
                                     "Ce menu n'est pas actif en service réseau !"};
    static constexpr Text3 nichtVerfuegbar = {
        "Diese Funktion ist in dieser Vexo-\nAusführung nicht verfügbar !",
        "This function isn't available in the\nactual Vexo implementation !",
        "Cette fonction n'est pas disponible\nsous l'implementation actuelle "
        "de Vexo !"};
    return MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(networkMenu ? imNetz : nichtVerfuegbar),
                            sprache);
}

// Returns the status whether or not a message was shown; the answer to the message is dropped.
int DISK_IO_ERROR(int show)
{
    static constexpr Text3 texte[] = {
        {"Kein Fehler", "No error.", "Pas d'erreur"},
        {"Datei nicht gefunden", "File not found.", "Fichier non trouvé"},
        {"Allgemeiner I/O Fehler", "General I/O error.", "Erreur I/O général"},
        {"File Handle ungültig", "Invalid file handle.", "File handle est invalable"},
        {"Zuwenig Speicher", "Not enough memory.", "Mémoire insuffisante"},
        {"Datei existiert bereits", "File already exists.", "Le fichier existe déjà"},
        {"Zugriff verweigert", "Permission denied.", ""},
        {"Ungültiges Argument", "Invalid argument.", "Argument invalable"},
        {"Maximale Anzahl Dateien geöffnet", "Maximum number of files open.",
         "Le nombre maximal de fichiers est ouvert"},
        {"Diskette ist voll", "Disk is full.", "La disquette est complète"},
        {"Dateiname zu lang", "Filename is too long.", "Le nom du fichier est trop long"},
    };
    int status = GetFmtIOError();
    // The status is the index into the eleven texts, so 9 shows "Disk is full.". Status 0 is no
    // error and stays silent, and values outside the table are returned without a message.
    if (show && status >= 1 && status <= 10)
        MELDUNGS_FENSTER(0, 5, 1, TXT(txtMeldungsTitel), TXT(texte[status]), sprache);
    return status;
}
