// The points of the joystick curve; where the offset pushes the middle part
// into a cable band, the band becomes a flat line at the height the curve
// has at the band's edge.
#include "dialogs/Joystkennlinie.h"

#include <cmath>

namespace
{

int klemmen(int v, int lo, int hi, bool &geklemmt)
{
    if (v < lo || v > hi)
        geklemmt = true;
    return v < lo ? lo : v > hi ? hi : v;
}

// y on the line through a and b at x (a and b of different x).
int aufGerade(KennPunkt a, KennPunkt b, int x)
{
    if (b.x == a.x)
        return a.y;
    return int(std::lround(a.y + double(b.y - a.y) / (b.x - a.x) * (x - a.x)));
}

void weglassen(Kennlinie &k, int von, int bis)
{
    for (int i = von; i <= bis; ++i)
        k.segment[std::size_t(i)] = false;
}

// The middle part pushed into the left band 0..c.
void linkesBand(Kennlinie &k, int c)
{
    auto &p = k.p;
    int moved = -1;
    if (p[5].x <= c) {
        p[5] = {c, aufGerade(p[5], p[6], c)};
        weglassen(k, 1, 4), moved = 5;
    } else if (p[4].x <= c) {
        p[4] = {c, aufGerade(p[4], p[5], c)};
        weglassen(k, 1, 3), moved = 4;
    } else if (p[3].x <= c) {
        p[3] = {c, 0};
        weglassen(k, 1, 2), moved = 3;
    } else if (p[2].x <= c) {
        p[2] = {c, aufGerade(p[2], p[3], c)};
        weglassen(k, 1, 1), moved = 2;
    }
    if (moved >= 0)
        p[0].y = p[1].y = p[std::size_t(moved)].y;
}

// The mirror image: the middle part pushed into 1000 - c..1000.
void rechtesBand(Kennlinie &k)
{
    auto &p = k.p;
    const int x6 = p[6].x;
    int moved = -1;
    if (p[2].x >= x6) {
        p[2] = {x6, aufGerade(p[1], p[2], x6)};
        weglassen(k, 2, 5), moved = 2;
    } else if (p[3].x >= x6) {
        p[3] = {x6, aufGerade(p[2], p[3], x6)};
        weglassen(k, 3, 5), moved = 3;
    } else if (p[4].x >= x6) {
        p[4] = {x6, 0};
        weglassen(k, 4, 5), moved = 4;
    } else if (p[5].x >= x6) {
        p[5] = {x6, aufGerade(p[4], p[5], x6)};
        weglassen(k, 5, 5), moved = 5;
    }
    if (moved >= 0)
        p[6].y = p[7].y = p[std::size_t(moved)].y;
}

} // namespace

Kennlinie JOYST_KENNLINIE(int offset, int kneeX, int kneeY, int totband, int kabelband)
{
    Kennlinie k;
    const int o = klemmen(offset, -500, 500, k.geklemmt);
    int x = klemmen(kneeX, 0, 500, k.geklemmt);
    int y = klemmen(kneeY, 0, 1000, k.geklemmt);
    const int c = klemmen(kabelband, 0, 450, k.geklemmt);
    const int w = klemmen(totband, 0, 500, k.geklemmt);
    if (x == 0 || y == 0)
        x = y = 0;
    k.offset = o;
    k.band = c;
    k.p = {{{0, 1000},
            {c, 1000},
            {500 - w - x + o, y},
            {500 - w + o, 0},
            {500 + w + o, 0},
            {500 + w + x + o, y},
            {1000 - c, 1000},
            {1000, 1000}}};
    k.segment.fill(true);
    if (c == 0)
        k.segment[0] = k.segment[6] = false;
    if (c + w == 500)
        k.segment[1] = k.segment[2] = k.segment[4] = k.segment[5] = false;
    if (w == 0)
        k.segment[3] = false;
    if (x == 0)
        k.segment[2] = k.segment[4] = false;
    linkesBand(k, c);
    rechtesBand(k);
    return k;
}
