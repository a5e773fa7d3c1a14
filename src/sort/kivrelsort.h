#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>

// The sort that the program demonstrates: repeated minimum search and exchange (selection sort),
// in place and ascending. The observer sees every comparison and every exchange, so that tests
// can count the work and trace which element went where.

struct KivrelNoObserver
{
    void compared(std::ptrdiff_t /*j*/, std::ptrdiff_t /*m*/) { }
    void exchanged(std::ptrdiff_t /*i*/, std::ptrdiff_t /*m*/) { }
};

template<std::ranges::random_access_range Range, class Observer = KivrelNoObserver>
void kivrelSort(Range&& values, Observer&& observer = {})
{
    const auto high = std::ranges::ssize(values) - 1;
    if (high - 1 < 0)
        return;
    auto at = std::ranges::begin(values);
    for (std::ptrdiff_t i = 0; i <= high - 1; ++i) {
        std::ptrdiff_t m = i;
        for (std::ptrdiff_t j = i + 1; j <= high; ++j) {
            observer.compared(j, m);
            if (at[j] < at[m])
                m = j;
        }
        // Also when m == i: the demonstration always performs one exchange per pass.
        const std::iter_value_t<decltype(at)> temp = at[m];
        at[m] = at[i];
        at[i] = temp;
        observer.exchanged(i, m);
    }
}
