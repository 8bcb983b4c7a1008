// Communication error messages and the text tables behind them.
#include "communication/Textallg.h"

#include "communication/Linkglobals.h"
#include "parameter/Meldungen.h"
#include "parameter/Texte.h"
#include "platform/Serial.h"
#include "platform/Zeit.h"

#include <iterator>

namespace
{
// Picks the column for a language: 0 German, 1 English, 2 French. A number outside 0 to 2 falls
// back to German, so it cannot index past the array.
const char *inSprache(const Text3 &t, int language)
{
    return t[(language >= 0 && language <= 2) ? language : 0];
}

constexpr Text3 txtUnspezifiziert = {"Nicht spezifierter Kommunikationsfehler",
                                     "Unspecified communication error",
                                     "Erreur de communication non-spécifiée"};
constexpr Text3 txtPortOeffnen = {"Schnittstelle kann nicht geöffnet werden", "Serial port cannot be opened",
                                  "Le port sériel ne se laisse pas ouvrir"};
constexpr Text3 txtPortUngueltig = {"Ungültige Schnittstelle!", "Invalid Port Number!",
                                    "Port sériel invalable!"};
constexpr Text3 txtKommunikationsfehler = {"Kommunikationsfehler", "Communication Error",
                                           "Erreur de communication"};
constexpr Text3 txtRs232Pruefen = {
    "Bitte RS232 Verbindung überprüfen!\nIst die richtige Schnittstelle gewählt?",
    "Please check the RS232 connection!\nIs the port correct?",
    "Contrôler la liaison sérielle RS232!\nAvez-vous choisi le port correct?"};
constexpr Text3 txtModemUnterbrochen = {"Die Modemverbindung ist unterbrochen!",
                                        "The modem connection is interrupted!",
                                        "La liaison de la modem est interrompue!"};
constexpr Text3 txtIdAchsnummer = {"Fehler in der gelesenen ID-Nummer oder\nAchsnummer !",
                                   "Error in read ID-Nummer or axis number !",
                                   "Erreur dans le numéro ID ou dans\nle numéro d'axe lu!"};
constexpr Text3 txtAchsreglerPruefen = {"Bitte Achsregler überprüfen\noder rücksetzen!",
                                        "Please check or reset\nthe axis controller!",
                                        "Veuillez contrôler ou remettre en service\nla carte digitale!"};
constexpr Text3 txtOffline = {"Der aktuelle Achsregler ist 'Off-Line'.\nEs wurde nichts übertragen.",
                              "Actual axis regulator is 'Off-Line'.\nNothing was transferred.",
                              "Le régulateur actuel est 'Off-Line'.\nRien n'a été transmis."};
constexpr Text3 txtWertPasstNicht = {
    "Ein Parameterwert passt nicht in sein Übertragungsfeld.\nDie Übertragung zum Achsregler wurde "
    "abgebrochen.",
    "A parameter value does not fit its transfer field.\nThe transfer to the axis controller was stopped.",
    "Une valeur de paramètre ne tient pas dans son champ de transfert.\nLe transfert au régulateur d'axe a "
    "été interrompu."};

// A row of the two code tables below. The text points to a string literal, which lives as long as
// the program, so a view of it can be returned to callers.
struct CodeText {
    int code;
    const char *text;
};

// Library codes with English texts, found by value and not by position, so gaps and order do not
// matter. Code 0 has a row too: a caller must branch off a zero first if "Success" is not to
// appear in an error message.
constexpr CodeText bibliotheksFehler[] = {
    {0, "Success"},
    {-1, "Unknown system error"},
    {-2, "Invalid port number"},
    {-3, "Port is not open"},
    {-4, "Unknown IO error"},
    {-5, "Unexpected internal error"},
    {-6, "No serial port found"},
    {-7, "Cannot open port"},
    {-11, "Memory allocation error"},
    {-12, "Unable to allocate system resources"},
    {-13, "Invalid parameter"},
    {-14, "Invalid baud rate"},
    {-24, "Invalid parity mode"},
    {-34, "Illegal number of data bits"},
    {-44, "Illegal number of stop bits"},
    {-90, "Bad file handle"},
    {-91, "Error in performing file I/O"},
    {-94, "Invalid count - must be 0 or greater"},
    {-97, "Invalid interrupt level"},
    {-98, "Default port address not defined for ports 9 through 32"},
    {-99, "I/O operation timed out"},
    {-104, "Break time must be between 0 and 255"},
    {-114, "Invalid input queue size"},
    {-124, "Invalid output queue size"},
    {-151, "General I/O Error"},
    {-152, "Buffer parameter is NULL"},
    {-257, "No acknowledgment received after packet sent"},
    {-258, "Packet not sent within retry limit"},
    {-259, "Packet not received within retry limit"},
    {-260, "Unexpected end of transmission received"},
    {-261, "Unable to read packet number"},
    {-262, "Packet number inconsistency"},
    {-263, "Packet data could not be read"},
    {-264, "Checksum could not be read"},
    {-265, "Received checksum does not match computed checksum"},
    {-269, "Invalid packet size"},
    {-300, "Error opening file"},
    {-301, "Error reading file"},
    {-302, "Initial negative acknowledgment not received"},
    {-303, "Acknowledgment not received following end of transmission"},
    {-304, "Error while writing to file"},
    {-305, "Did not receive start of data nor end of transmission when one was expected"},
    {-402, "Transfer was cancelled because CAN byte was received"},
    {-503, "Invalid start delay"},
    {-504, "Invalid maximum number of tries"},
    {-505, "Invalid wait period"},
    {-506, "Invalid packet size"},
    {-507, "Unable to read CRC"},
    {-508, "CRC error"},
};
static_assert(std::size(bibliotheksFehler) == 49);
constexpr const char *bibliotheksFehlerSonst = "Unspecified Communication Error";

// Loader codes have their names as text, the same in each language. Code 2 has no row because
// SW_DOWNLOAD_ERROR_TEXT gives it a translated text of its own.
constexpr CodeText ladeErgebnisse[] = {
    {129, "HEX_FILE_NOT_FOUND"},
    {130, "ILLEGAL_DATA_ADDRESS"},
    {131, "NO_CONTACT_WITH_TARGET"},
    {132, "USER_ABORT"},
    {133, "LOST_CONTACT_WITH_TARGET"},
    {134, "ILLEGAL_HEX_FILE"},
    {135, "HEX_FILE_READ_ERROR"},
    {1000, "MULTIPLE_INSTANCE"},
    {1001, "WINDOW_CLASS_REGISTRATION"},
    {1006, "COULD_NOT_ALLOCATE_MEMORY"},
    {1012, "COULD_NOT_CREATE_THREAD"},
    {2000, "BAD_INTEL_HEX_RECORD_NO_LEADING_COLON"},
    {2001, "NOT_ENOUGH_CHARACTERS_FOR_INTEL_HEX_RECORD"},
    {2002, "ILLEGAL_INTEL_HEX_CHARACTER"},
    {2003, "UNKNOWN_INTEL_HEX_RECORD_TYPE"},
    {2004, "ILLEGAL_EXTENDED_LINEAR_ADDRESS_RECORD_LENGTH"},
    {2005, "ILLEGAL_EXTENDED_ADDRESS_RECORD_LENGTH"},
    {2006, "ILLEGAL_DATA_RECORD_TOO_MUCH_DATA"},
    {2007, "ILLEGAL_DATA_RECORD_LENGTH"},
    {2008, "BAD_INTEL_HEX_CHECKSUM"},
    {2009, "ILLEGAL_END_OF_FILE_RECORD_LENGTH"},
    {2020, "ILLEGAL_ADDRESS_NOT_IN_DEFINED_AREA"},
    {2021, "ILLEGAL_ADDRESS_IN_APPLICATION_BACKUP_AREA"},
    {2022, "ILLEGAL_ADDRESS_IN_RESERVED_AREA"},
    {2023, "ILLEGAL_ADDRESS_GREATER_THAN_24_BITS"},
    {3000, "COULD_NOT_OPEN_PORT"},
    {3001, "COULD_NOT_SET_TIMEOUTS"},
    {3002, "COULD_NOT_CONFIGURE_PORT"},
    {3003, "COULD_NOT_TRANSMIT_DATA"},
    {9000, "COULD_NOT_CREATE_TEXT_DIAGNOSTICS_FILE"},
    {9001, "COULD_NOT_CREATE_BINARY_DIAGNOSTICS_FILE"},
};
static_assert(std::size(ladeErgebnisse) == 31);
constexpr Text3 txtVppFehler = {
    "Zugriffsfehler. Vermutlich wurde die\nProgrammierspannung Vpp nicht angelegt !",
    "Access Error. Programming tension Vpp\nis possibly failing !",
    "Erreur d'accès. La tension de programmation\nVpp est peut-être absente !"};
constexpr Text3 txtUnbekannterFehler = {"Unbekannter Fehler !", "Unknown Error !", "Erreur inconnu !"};

// Linear search that returns the text of the first row with the code, or nullptr when no row has
// it. The null lets each caller choose its own fallback. The size N is deduced, so a new row needs
// no change here.
template <std::size_t N> const char *suche(const CodeText (&table)[N], int code)
{
    for (const CodeText &entry : table)
        if (entry.code == code)
            return entry.text;
    return nullptr;
}

// Joins the translated headline and the library's line, which stays English in each language. With
// language 1 and code -7 a port error reads "Serial port cannot be opened", then "Cannot open
// port" on the next line.
std::string mitBibliotheksText(const Text3 &t, int language, int code)
{
    return std::string(inSprache(t, language)) + "\n" + std::string(ERROR_TEXT(code));
}

// Chooses the text for a broken link. Returning a reference is valid because the texts are
// constants at namespace scope.
const Text3 &verbindungsText(int code)
{
    switch (code) {
    case 0:
        return txtRs232Pruefen;
    case 2:
        // The modem line is blamed only while modemVerbindung is 0 or 1. With another value code 2
        // asks the user to check the controller, as code 1 does through the default.
        return modemVerbindung == 0 || modemVerbindung == 1 ? txtModemUnterbrochen : txtAchsreglerPruefen;
    case 3:
        return txtIdAchsnummer;
    default:
        return txtAchsreglerPruefen;
    }
}

int zeigeFehler(const std::string &text)
{
    return MELDUNGS_FENSTER(0, 5, 1, TXT(txtFehlerTitel), text, sprache);
}
} // namespace

std::string_view ERROR_TEXT(int code)
{
    const char *text = suche(bibliotheksFehler, code);
    return text != nullptr ? text : bibliotheksFehlerSonst;
}

// The table comes first and ignores the language: 130 gives "ILLEGAL_DATA_ADDRESS" even for
// French. Code 2 gives the Vpp text and a code such as 7 the unknown error, both translated.
std::string_view SW_DOWNLOAD_ERROR_TEXT(int code, int language)
{
    if (const char *text = suche(ladeErgebnisse, code))
        return text;
    return inSprache(code == 2 ? txtVppFehler : txtUnbekannterFehler, language);
}

void SW_DOWNLOAD_ERROR_TEXT(std::string &out, int code)
{
    out = SW_DOWNLOAD_ERROR_TEXT(code, sprache);
}

std::string KOMM_FEHLERTEXT_BILDEN(int kind, int code, int language)
{
    switch (kind) {
    case 1:
        // Codes 0 and 1 are answered without a library line; for 0 that line would read "Success"
        // below a failure message.
        if (code == 0)
            return inSprache(txtPortOeffnen, language);
        if (code == 1)
            return inSprache(txtPortUngueltig, language);
        return mitBibliotheksText(txtPortOeffnen, language, code);
    case 3:
        return mitBibliotheksText(txtKommunikationsfehler, language, code);
    case 4:
        return inSprache(verbindungsText(code), language);
    default:
        return inSprache(txtUnspezifiziert, language);
    }
}

// Builds the message in the current language, adds the port's own hint and shows both in one
// window. The hint is fetched for kind 1 alone, and an empty one adds no line.
int KOMMUNIKATION_FEHLERTEXT(int kind, int code)
{
    std::string text = KOMM_FEHLERTEXT_BILDEN(kind, code, sprache);
    // A port that cannot be opened: which device, why, and how to mend it.
    if (std::string hinweis = kind == 1 ? ComOpenHint(sprache) : std::string(); !hinweis.empty())
        text += "\n" + hinweis;
    return zeigeFehler(text);
}

// Passing 0 instead of code keeps the library line out, while KOMMUNIKATION_FEHLERTEXT still adds
// the hint about the port.
int SCHNITTSTELLEN_FEHLERMELDUNG(int kind, int code)
{
    return kind == 1 ? KOMMUNIKATION_FEHLERTEXT(1, 0) : -1;
}

// Maps a transfer result to a kind and code: 1 to 3 keep their number as link failures, -99
// becomes link failure 0, and a remaining negative value is shown with its library text. For
// example, -7 becomes kind 3 with "Cannot open port" as its second line.
std::string KOMMUNIKATION_FEHLERMELDUNG_TEXT(int error, int language)
{
    if (error >= 1 && error <= 3)
        return KOMM_FEHLERTEXT_BILDEN(4, error, language);
    // This value must be tested before the general negative case, or the user would get the
    // library's timeout line instead of the request to check the RS232 connection.
    if (error == -99)
        return KOMM_FEHLERTEXT_BILDEN(4, 0, language);
    if (error == KOMM_FEHLER_OFFLINE)
        return inSprache(txtOffline, language);
    if (error == KOMM_FEHLER_WERT)
        return inSprache(txtWertPasstNicht, language);
    if (error < 0)
        return KOMM_FEHLERTEXT_BILDEN(3, error, language);
    return {};
}

int KOMMUNIKATION_FEHLERMELDUNG(int error)
{
    // A step the user broke off failed for no fault of the link.
    if (WaitsBroken())
        return -1;
    // The empty text doubles as the sign that error is nothing to report; no window opens then.
    std::string text = KOMMUNIKATION_FEHLERMELDUNG_TEXT(error, sprache);
    return text.empty() ? -1 : zeigeFehler(text);
}
