/*
 * Turns the on/off flag into the message window's kind argument, -1 to put the note up and -2 to
 * take it away, and hands the window's result back unchanged.
 */
#include "profiles/Profilhinweis.h"

#include "parameter/Meldungen.h"
#include "parameter/Texte.h"

namespace
{
constexpr Text3 txtProfileAktualisieren = {"Bitte etwas Geduld. Die Profile\nwerden aktualisiert",
                                           "Please wait. The profiles\nwill be updated",
                                           "Veuillez patienter. Les profils\nsont actualisés"};
constexpr int NOTIZ_AUF = -1;
constexpr int NOTIZ_ZU = -2;
} // namespace

int MELDUNG_SAVE_TO_EEPROM(int on)
{
    return MELDUNGS_FENSTER(on != 0 ? NOTIZ_AUF : NOTIZ_ZU, 0, 0, TXT(txtMeldungsTitel),
                            on != 0 ? TXT(txtProfileAktualisieren) : "", sprache);
}
