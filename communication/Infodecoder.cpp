// The decoders of the reads that are no parameter group.
#include "communication/Leseschritt.h"

Dekodierer INFO_DEKODIERER(int)
{
    return nullptr;
}
