// One saved value of a dialog field or of a live-edit send list: a double
// or an integer, as the field's kind says.
#pragma once

// One saved field of a dialog: kind 3 (double) in d, kind 2 (integer) in i.
struct ParWert {
    double d = 0.0;
    int i = 0;
};
