// The values and units of the two-axis synchronism window.
#include "analysis/Gleichlauf.h"

#include "analysis/Achsdaten.h"
#include "parameter/Messdaten.h"

#include <fmt/core.h>

// The difference is taken from the unrounded positions: 1.0004 and 0.9996 are both shown as 1.000,
// yet their difference of 0.0008 is shown as 0.001.
std::array<double, GLEICHLAUF_WERTE_ANZAHL> GLEICHLAUF_WERTE()
{
    return {data_sollpos[0], data_istpos[0], data_istpos[1], data_istpos[0] - data_istpos[1],
            data_anaaus[0],  data_anaaus[1]};
}

GleichlaufEinheiten GLEICHLAUF_EINHEITEN(int slot)
{
    const std::string e1 = ACHS_EINHEIT_TEXT(slot, 0, 0);
    const std::string e2 = ACHS_EINHEIT_TEXT(slot, 1, 1);
    GleichlaufEinheiten g;
    g.achse1 = fmt::format("[{}]", e1);
    g.achse2 = fmt::format("[{}]", e2);
    // The plain texts are compared: "mm" against "mm" keeps "[mm]".
    g.differenz = e1 == e2 ? g.achse1 : " ";
    return g;
}
