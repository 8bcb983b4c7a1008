// Saving a parameter set: the message of a failed write; the save itself
// (dialogs, title, card) is the shell's, reached through its hook.
#include "parameter/Parfile.h"

#include "parameter/Meldungen.h"
#include "parameter/Texte.h"
#include "platform/FileIo.h"

namespace
{
}

void MELDUNG_SCHREIBFEHLER(int status)
{
    const Text3 &text = status == FILEIO_DISK_FULL ? txtDatentraegerVoll : txtSchreibgeschuetzt;
    MELDUNGS_FENSTER(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel), TXT(text), sprache);
}

int WERTE_SPEICHERN(int gleicherName)
{
    return werteSpeichernHaken ? werteSpeichernHaken(gleicherName) : 0;
}
