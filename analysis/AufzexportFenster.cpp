// Asking for the number format and the file of a recording export, and
// writing it without ever leaving a half-written file.
#include "analysis/Aufzexport.h"

#include "parameter/Dateiauswahl.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/FileIo.h"

namespace
{

// Runs the export dialogue: number format first, then the file, then the writing. Cancelling
// either question returns 0 before anything is written. The chosen format stays in
// aufzExportFormat and preselects the next export, while the text itself comes from
// AUFZ_EXPORT_TEXT.
constexpr Text3 txtWaehlen = {"Bitte wählen Sie...", "Please choose...", "Veuillez choisir..."};
constexpr Text3 txtFormat = {"Zahlenformat für Export", "Number format for export", "Format nombre pour exportation"};
constexpr Text3 txtPunkt = {"Dezimalpunkt [13.564]", "Decimal point [13.564]", "Point décimal [13.564]"};
constexpr Text3 txtKomma = {"Dezimalkomma [13,564]", "Decimal comma [13,564]", "Virgule décimale [13,564]"};
constexpr Text3 txtSpeichernUnter = {"Aufzeichnungsdaten speichern unter...", "Save Recording Data as...",
                                     "Sauvegarder les données d'enregistrement sous..."};
constexpr Text3 txtSchreibgeschuetzt = {"Die Datei ist wahrscheinlich schreibgeschützt !",
                                        "File is likely write protected !", "Le fichier est apparemment protégé !"};
constexpr Text3 txtNichtGeschrieben = {"Die Datei konnte nicht vollständig geschrieben werden !\nSie bleibt unverändert.",
                                       "The file could not be written completely !\nIt has been left unchanged.",
                                       "Le fichier n'a pas pu être écrit entièrement !\nIl reste inchangé."};

} // namespace

int GRAPH_EXPORT(const AufzKanalTexte &texte, std::span<const double> offset, int spalten, std::string &verzeichnis,
                 std::string &datei)
{
    // The format is a shared variable, and a value such as 7 would match neither entry in werte,
    // so it falls back to the decimal point.
    if (aufzExportFormat != 0 && aufzExportFormat != 1)
        aufzExportFormat = 0;
    const char *const punkte[] = {TXT(txtPunkt), TXT(txtKomma)};
    const int werte[] = {0, 1};
    int wahl = aufzExportFormat;
    if (AUSWAHL_FENSTER_1(&wahl, 1, 0, TXT(txtWaehlen), TXT(txtFormat), "11", punkte, werte, 2, sprache) < 0)
        return 0;
    // Stored before the file is chosen, so the new format is kept even if the file dialogue is
    // cancelled.
    aufzExportFormat = wahl == 1 ? 1 : 0;
    std::string pfad;
    if (DATEI_AUSWAHL(verzeichnis, datei, pfad, "*.txt", "*.txt", TXT(txtSpeichernUnter), 1, 0) == 0)
        return 0;
    SANDUHR(1);
    // The whole text is built before DATEI_ERSETZEN gets it, so the file is replaced from one
    // finished string.
    const int r = DATEI_ERSETZEN(pfad, AUFZ_EXPORT_TEXT(texte, offset, spalten, aufzExportFormat));
    SANDUHR(0);
    if (r == FILEIO_OK)
        return 1;
    // These three results share the write-protected message; other failures report an incomplete
    // write.
    const bool verweigert = r == FILEIO_DENIED || r == FILEIO_NOT_FOUND || r == FILEIO_EXISTS;
    MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(verweigert ? txtSchreibgeschuetzt : txtNichtGeschrieben),
                     sprache);
    return 0;
}
