// Placeholder until the windows exist: answers every question with its
// first answer and shows nothing.
#include "parameter/Meldfenster.h"

int MELDUNGS_FENSTER(int kind, int, int, std::string_view, std::string_view, int) { return kind >= 0 ? 2 : 0; }

int AUSWAHL_FENSTER_1(int *, int, int, std::string_view, std::string_view, std::string_view, const char *const[],
                      const int[], int, int)
{
    return -1;
}

void MELDUNG_PARAMETER_INKONSISTENZ() {}
int MELDUNG_NICHT_AKTIV(int) { return 2; }
int DISK_IO_ERROR(int) { return 0; }
