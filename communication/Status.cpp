/*
 * Changes the shared characters of statusZeichen while respecting their held values, and refuses a
 * wait that could not end. A prefix byte becomes a flag that the polls look at later.
 * AbfrageLaeuft sets the marks that the wait tests, so a poll has to release its mark before it
 * calls code that waits.
 */
#include "communication/Status.h"

namespace status
{
namespace
{

bool gueltig(int position)
{
    // Position 7 is the terminator and must not be overwritten.
    return position >= 0 && position < 7;
}

} // namespace
} // namespace status

void STATUS_FLAG_SETZEN(int position)
{
    if (status::gueltig(position) && statusZeichen[position] != '2')
        statusZeichen[position] = '1';
}

void STATUS_FLAG_LOESCHEN(int position)
{
    if (status::gueltig(position) && statusZeichen[position] != '2')
        statusZeichen[position] = '0';
}

int STATUS_PRAEFIX_MERKEN(int byte)
{
    switch (byte) {
    case 0x12:
        STATUS_FLAG_SETZEN(SZ_NETZ_MELDUNG);
        return 1;
    case 0x13:
        STATUS_FLAG_SETZEN(SZ_KARTEN_MELDUNG);
        return 1;
    case 0x14:
        STATUS_FLAG_SETZEN(SZ_NETZ_MELDUNG);
        STATUS_FLAG_SETZEN(SZ_KARTEN_MELDUNG);
        return 1;
    default:
        return 0;
    }
}

void TRANSFER_PHASE_SETZEN(char phase)
{
    if (statusZeichen[SZ_PHASE] != '3')
        statusZeichen[SZ_PHASE] = phase;
}

int NETZ_UND_STATUS_ABFRAGE_EIN_AUS(int on)
{
    if (on != 0)
        return on;
    // Waiting here could never end: nothing else runs while we wait, and
    // a marked poll only resumes once this caller has returned.
    if (statusZeichen[SZ_NETZ_ABFRAGE] == '1' || statusZeichen[SZ_KARTEN_ABFRAGE] == '1')
        return ABFRAGE_WARTEN_ABGELEHNT;
    return 0;
}

// Any other position gives -1 and an object without effect. vorher_ is read through position_, so
// position_ must stay declared first.
AbfrageLaeuft::AbfrageLaeuft(int position)
    : position_(position == SZ_NETZ_ABFRAGE || position == SZ_KARTEN_ABFRAGE ? position : -1),
      vorher_(position_ >= 0 ? statusZeichen[position_] : '0')
{
    if (position_ >= 0)
        statusZeichen[position_] = '1';
}

AbfrageLaeuft::~AbfrageLaeuft()
{
    if (position_ >= 0)
        statusZeichen[position_] = vorher_;
}

void AbfrageLaeuft::freigeben()
{
    // The destructor still runs later and puts vorher_ back, so an outer poll's '1' returns.
    if (position_ >= 0)
        statusZeichen[position_] = '0';
}
