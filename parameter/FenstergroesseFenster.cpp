// Fitting a panel to the screen: first by scaling it with its contents,
// then by cutting it down with scroll bars.
#include "parameter/EingabeFenster.h"

#include <cmath>

namespace
{

constexpr int ROLL_WAAGRECHT = 1;
constexpr int ROLL_SENKRECHT = 2;

// Pixels truncate; the small lift keeps 899.9999... from becoming 899.
int pixel(double x)
{
    return static_cast<int>(std::trunc(x + 1e-9));
}

struct Seiten {
    double hoehe, breite;
};

// Scales the side that is larger than the screen's to 90 % of it (at least
// minPercent of itself), the other side along when keepAspect.
bool seiteAnpassen(double &seite, double bildschirm, double &andere, int minPercent, int keepAspect)
{
    if (seite <= bildschirm) {
        return false;
    }
    double f = 90.0 * bildschirm / seite;
    if (f < minPercent) {
        f = minPercent;
    }
    seite = pixel(seite * f * 0.01);
    if (keepAspect) {
        andere = pixel(andere * f * 0.01);
    }
    return true;
}

// Cuts a side above `anteil` of the screen to `ziel` of it; the bars needed.
int abschneiden(double &seite, double bildschirm, double anteil, double ziel, double &andere, int keepAspect,
                int balken, int andererBalken)
{
    if (seite <= anteil * bildschirm) {
        return 0;
    }
    const double f = ziel * bildschirm / seite;
    seite = pixel(seite * f);
    if (!keepAspect) {
        return balken;
    }
    andere = pixel(andere * f);
    return balken | andererBalken;
}

void zentrieren(int panel)
{
    SetPanelAttribute(panel, Attr::Top, UI_CENTRE);
    SetPanelAttribute(panel, Attr::Left, UI_CENTRE);
}

void groesseSetzen(int panel, int hoehe, int breite)
{
    SetPanelAttribute(panel, Attr::Height, hoehe);
    SetPanelAttribute(panel, Attr::Width, breite);
}

} // namespace

FensterMass FENSTER_MASS(ScreenSize bildschirm, int hoehe, int breite, int minPercent, int keepAspect)
{
    FensterMass m;
    Seiten s{double(hoehe), double(breite)};
    const double sh = bildschirm.height, sw = bildschirm.width;
    // The side that takes the larger share of the screen first.
    const bool hoeheZuerst = s.hoehe * sw > sh * s.breite;
    for (int runde = 0; runde < 2; ++runde) {
        if ((runde == 0) == hoeheZuerst) {
            m.skaliert |= seiteAnpassen(s.hoehe, sh, s.breite, minPercent, keepAspect);
        } else {
            m.skaliert |= seiteAnpassen(s.breite, sw, s.hoehe, minPercent, keepAspect);
        }
    }
    m.skaliertHoehe = pixel(s.hoehe);
    m.skaliertBreite = pixel(s.breite);
    m.rollbalken |= abschneiden(s.hoehe, sh, 0.95, 0.9, s.breite, keepAspect, ROLL_SENKRECHT, ROLL_WAAGRECHT);
    m.rollbalken |=
        abschneiden(s.breite, sw, 0.98, 0.95, s.hoehe, keepAspect, ROLL_WAAGRECHT, ROLL_SENKRECHT);
    m.hoehe = pixel(s.hoehe);
    m.breite = pixel(s.breite);
    return m;
}

int FENSTER_GROESSE(int panel, int minPercent, int height, int width, int keepAspect)
{
    const ScreenSize bildschirm = GetScreenSize();
    int hoehe = 0, breite = 0;
    if (bildschirm.height <= 0 || bildschirm.width <= 0 ||
        GetPanelAttribute(panel, Attr::Height, &hoehe) < 0 ||
        GetPanelAttribute(panel, Attr::Width, &breite) < 0) {
        return -1;
    }
    if (height != -1) {
        hoehe = height;
    }
    if (width != -1) {
        breite = width;
    }
    const FensterMass m = FENSTER_MASS(bildschirm, hoehe, breite, minPercent, keepAspect);
    int skalierenVorher = 0;
    GetPanelAttribute(panel, Attr::ScaleCtrls, &skalierenVorher);
    if (m.skaliert) {
        SetPanelAttribute(panel, Attr::ScaleCtrls, 1);
        groesseSetzen(panel, m.skaliertHoehe, m.skaliertBreite);
        zentrieren(panel);
    }
    SetPanelAttribute(panel, Attr::ScaleCtrls, 0);
    SetPanelAttribute(panel, Attr::ScrollBars, m.rollbalken);
    groesseSetzen(panel, m.hoehe, m.breite);
    SetPanelAttribute(panel, Attr::ScaleCtrls, skalierenVorher);
    zentrieren(panel);
    return 0;
}
