// The guard that makes the waits of the input functions keep the events
// they meet (EingabeFenster.h) for the lifetime of a dialog.
#pragma once

#include "parameter/EingabeFenster.h"

// Keeps the events the waits meet for the lifetime of a dialog; the last
// one to end drops what is still kept.
class EreignisseHalten
{
  public:
    EreignisseHalten() { ++ereignisseHalten; }
    ~EreignisseHalten()
    {
        if (--ereignisseHalten == 0)
            gehalteneEreignisse().clear();
    }
    EreignisseHalten(const EreignisseHalten &) = delete;
    EreignisseHalten &operator=(const EreignisseHalten &) = delete;
};
