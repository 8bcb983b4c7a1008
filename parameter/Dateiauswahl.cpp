// The file dialog loop and its rules for the popup's answers.
#include "parameter/Dateiauswahl.h"

#include "parameter/Meldungen.h"
#include "parameter/Texte.h"

#include <fmt/core.h>

namespace
{

constexpr Text3 txtUeberschreiben = {"Soll die existierende Datei überschrieben werden?",
                                     "Would you like to overwrite the existing file?",
                                     "Voulez-vous remplacer le fichier existant?"};
constexpr Text3 txtNichtGefunden = {"Datei nicht gefunden", "File not found", "Fichier non trouvé"};
constexpr Text3 txtPfadUngueltig = {"Pfad oder Dateiname ungültig", "Path or Filename not valid",
                                    "Chemin ou fichier non valable"};
constexpr Text3 txtZuLang = {"Dateiname zu lang\n(max. ", "Filename too long\n(max. ",
                             "Nom du fichier trop long\n(max. "};
constexpr Text3 txtZeichen = {" Zeichen)", " characters)", " caractères)"};

// Codes 0 to 2 are both the popup's answers and the dialog's end results, so they pass through
// unchanged. 3 and 4 never leave DATEI_AUSWAHL_PRUEFEN as results: they replace the popup's answer
// when the path itself is rejected.
constexpr int POPUP_ABBRUCH = 0, POPUP_VORHANDEN = 1, POPUP_NEU = 2;
constexpr int PFAD_UNGUELTIG = 3, NAME_ZU_LANG = 4;

// Characters, not bytes, of a UTF-8 text.
std::size_t zeichenZahl(std::string_view text)
{
    std::size_t n = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "für" with its four
        // bytes counts as 3.
        if ((c & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

int anzeigen(int art, int symbol, int escape, const Text3 &titel, std::string_view text)
{
    return MELDUNGS_FENSTER(art, symbol, escape, TXT(titel), text, sprache);
}

} // namespace

int PFAD_TEILEN(std::string_view pfad, std::string &verzeichnis, std::string &name)
{
    const std::size_t trenner = pfad.find_last_of("/\\");
    if (trenner == std::string_view::npos) {
        return 0;
    }
    // Rejected before anything is assigned, so verzeichnis and name keep their values.
    if (trenner == 0 && pfad[0] == '\\') {
        return -1;
    }
    // For "/x.par" the part before the separator is empty, hence the explicit "/"; "/data/x.par"
    // gives "/data" and "x.par". pfad must not view into verzeichnis, which is overwritten here
    // before the name is cut from pfad.
    verzeichnis = trenner == 0 ? std::string("/") : std::string(pfad.substr(0, trenner));
    name = pfad.substr(trenner + 1);
    return 1;
}

int DATEI_AUSWAHL_PRUEFEN(int popupErgebnis, std::string_view pfad, std::string &verzeichnis,
                          std::string &name, int speichern, std::string &meldung)
{
    meldung.clear();
    int ergebnis = popupErgebnis;
    const int geteilt = PFAD_TEILEN(pfad, verzeichnis, name);
    // A verdict on the path outranks the popup's answer. An empty pfad, as after Cancel, has no
    // separator and leaves the answer as it is. A name of 24 characters passes, one of 25 becomes
    // NAME_ZU_LANG; by then verzeichnis and name already hold the rejected choice.
    if (geteilt < 0) {
        ergebnis = PFAD_UNGUELTIG;
    } else if (geteilt > 0 && zeichenZahl(name) > static_cast<std::size_t>(MAX_DATEINAME)) {
        ergebnis = NAME_ZU_LANG;
    }
    switch (ergebnis) {
    case POPUP_ABBRUCH:
        return POPUP_ABBRUCH;
    case POPUP_VORHANDEN:
        // An existing file is a plain success when reading, but needs the user's consent when
        // writing.
        return speichern == 1 ? AUSWAHL_FRAGEN : POPUP_VORHANDEN;
    case POPUP_NEU:
        if (speichern == 1) {
            return POPUP_NEU;
        }
        meldung = TXT(txtNichtGefunden);
        return AUSWAHL_NOCHMAL;
    case PFAD_UNGUELTIG:
        meldung = TXT(txtPfadUngueltig);
        return AUSWAHL_NOCHMAL;
    case NAME_ZU_LANG:
        meldung = fmt::format("{}{}{}", TXT(txtZuLang), MAX_DATEINAME, TXT(txtZeichen));
        return AUSWAHL_NOCHMAL;
    default:
        return AUSWAHL_NOCHMAL;
    }
}

// Each round shows the popup, lets DATEI_AUSWAHL_PRUEFEN judge the answer, then asks or reports
// before the next round. The loop relies on the sign: "again" and "ask" are negative, end results
// are 0 or more.
int DATEI_AUSWAHL(std::string &verzeichnis, std::string &name, std::string &pfad, std::string_view vorgabe,
                  std::string_view typListe, std::string_view titel, int speichern, int verzeichnisZurueck,
                  DateiPopupFunktion popup)
{
    // Copies are needed because the check overwrites name and verzeichnis even for a choice that
    // is then rejected or not confirmed.
    const std::string nameVorher = name;
    const std::string verzeichnisVorher = verzeichnis;
    int ergebnis = AUSWAHL_NOCHMAL;
    while (ergebnis < 0) {
        const int antwort = popup(pfad, verzeichnis, vorgabe, typListe, titel, speichern);
        std::string meldung;
        ergebnis = DATEI_AUSWAHL_PRUEFEN(antwort, pfad, verzeichnis, name, speichern, meldung);
        if (ergebnis == AUSWAHL_FRAGEN) {
            const NeinVorgabe nein; // Yes replaces the file
            const bool ja =
                anzeigen(2, SYMBOL_WARNUNG, 0, txtBestaetigungsTitel, TXT(txtUeberschreiben)) == 2;
            // The question is settled within the round, so AUSWAHL_FRAGEN never reaches the loop
            // condition or the caller.
            ergebnis = ja ? POPUP_VORHANDEN : AUSWAHL_NOCHMAL;
        } else if (!meldung.empty()) {
            anzeigen(0, SYMBOL_WARNUNG, 1, txtMeldungsTitel, meldung);
        }
    }
    // If the user picks "/a/x.par", declines to overwrite it and then cancels, name returns to its
    // entry value, while verzeichnis stays "/a" unless verzeichnisZurueck is 1.
    if (ergebnis == POPUP_ABBRUCH) {
        name = nameVorher;
        if (verzeichnisZurueck == 1) {
            verzeichnis = verzeichnisVorher;
        }
    }
    return ergebnis;
}

// The note stays up between two calls: one with zeigen set, and a later one with zeigen 0 that
// takes it away. Each shown note needs its own removal, also when loading or saving fails.
int MELDUNG_LADEN_SPEICHERN(int laden, int zeigen)
{
    if (!zeigen) {
        return MELDUNGS_FENSTER(-2, 0, 0, TXT(txtMeldungsTitel), "", sprache);
    }
    return MELDUNGS_FENSTER(-1, 0, 0, TXT(txtMeldungsTitel),
                            TXT(laden ? txtParameterLaden : txtParameterSpeichern), sprache);
}
