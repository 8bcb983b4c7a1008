// Helpers on small integer arrays, and the timer's two-digit random number.
#include "parameter/Hilfsfkt.h"

#include "platform/Zeit.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Checks, orders and searches small integer arrays that the caller owns, and draws a two-digit
// number from the clock. The duplicate test compares pairs and the sort swaps neighbours in place.
// The search either walks from the caller's position or bisects through halbierendSuchen, which
// relies on the range already being ordered. Nothing is kept between calls.
int TEST_INT_ARRAY_DOPPEL(std::span<const int> values, int end, int start, int *first, int *second)
{
    int size = static_cast<int>(values.size());
    int last = end < size ? end : size;
    for (int i = start < 0 ? 0 : start; i < last; ++i) {
        for (int j = i + 1; j < last; ++j) {
            if (values[i] == values[j]) {
                if (first != nullptr)
                    *first = i;
                if (second != nullptr)
                    *second = j;
                return 1;
            }
        }
    }
    if (first != nullptr)
        *first = 0;
    if (second != nullptr)
        *second = 0;
    return 0;
}

int SORT_INT_ARRAY(std::span<int> values, int count, int direction)
{
    if (count < 0 || (direction != 0 && direction != 1))
        return -1;
    std::size_t n = std::min(static_cast<std::size_t>(count), values.size());
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 1; i < n; ++i) {
            // The strict comparison leaves equal neighbours alone; swapping them would set
            // exchanged on each pass and the loop would never end. {1, 3, 2} becomes {3, 2, 1} in
            // the first pass, and the second finds nothing to swap.
            if (values[i - 1] < values[i]) {
                std::swap(values[i - 1], values[i]);
                exchanged = true;
            }
        }
    }
    return 0;
}

// Lowest index in [first, last] of an entry equal to key in an ordered
// range, or -1.
static int halbierendSuchen(std::span<const short> values, int key, int first, int last, bool descending)
{
    int lo = first;
    int hi = last;
    int found = -1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        int v = values[mid];
        if (v == key) {
            found = mid;
            // Goes on to the left after a hit, so duplicates give the lowest index: 5 in {2, 5, 5,
            // 5} is hit at 1, and index 0 is then ruled out.
            hi = mid - 1;
        } else if ((v < key) != descending) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

int SUCHE_IN_INT_ARRAY(int *position, std::span<const short> values, int key, int first, int last, int bisect,
                       int countAll, int direction)
{
    int size = static_cast<int>(values.size());
    // *position must lie in the range for bisection too, although only the linear search starts
    // from it.
    if (position == nullptr || first < 0 || last >= size || first > last || *position < first ||
        *position > last)
        return -1;
    int step = direction == 1 ? -1 : 1;
    int match = -1;
    if (bisect) {
        match = halbierendSuchen(values, key, first, last, direction == 1);
        // Bisection returns the lowest match, so the equal entries can only follow at higher
        // indices, whatever the direction.
        step = 1;
    } else {
        for (int i = *position; i >= first && i <= last; i += step) {
            if (values[i] == key) {
                match = i;
                break;
            }
        }
    }
    if (match < 0)
        return 0;
    *position = match;
    if (!countAll)
        return 1;
    int count = 0;
    for (int i = match; i >= first && i <= last && values[i] == key; i += step)
        ++count;
    return count;
}

int RANDOM_INT()
{
    Delay(0.0236);
    double tenths = Timer() * 10.0;
    // Uses the digits after the tenths: 12.3456 s gives 123.456 tenths, fraction 0.456, result 45.
    int hundredths = static_cast<int>((tenths - std::floor(tenths)) * 100.0);
    return hundredths < 0 ? 0 : (hundredths > 99 ? 99 : hundredths);
}
