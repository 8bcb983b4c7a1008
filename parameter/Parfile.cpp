#include "parameter/Parfile.h"

// Placeholder until the parameter-file writer exists: nothing is saved, so
// a caller that asked to save first stops as after a failed save.
int WERTE_SPEICHERN(int)
{
    return 0;
}
