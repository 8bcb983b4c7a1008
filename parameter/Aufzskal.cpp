#include "parameter/Aufzskal.h"

// Placeholder: the real factors by signal catalogue come with the recording scale module.
double SKAL_FAKTOR_AUFZ(int, int, int)
{
    return 1.0;
}
