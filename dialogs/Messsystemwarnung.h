// The warning that a digital actual-value signal type must match the
// measuring system wired to the card.
#pragma once

// alt: the type accepted before (-1 none), neu: the type chosen. 2 no
// warning needed (card off line, same measuring-system class, SSI Gray and
// binary, or an analog or profile type), 1 the user went on, 0 declined.
int TYPWARNUNG(int alt, int neu);
