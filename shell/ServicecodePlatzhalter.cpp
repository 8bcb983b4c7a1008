// Until the service-code entry is part of the program, every service
// function stays locked.
#include "shell/Servicecode.h"

int KENNWORT_EINGABE(const char *, int)
{
    return 0;
}
