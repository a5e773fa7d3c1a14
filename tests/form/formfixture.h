#pragma once

#include "widgetsuite.h"

#include <algorithm>
#include <form/uKivrel.h>
#include <memory>
#include <platform/widgets/tbitbtn.h>
#include <platform/widgets/tlistbox.h>

using namespace Qt::StringLiterals;

// A form made as the application object makes it, owned by the test.
inline std::unique_ptr<TForm1> createForm()
{
    auto form = std::make_unique<TForm1>();
    form->AfterConstruction();
    return form;
}

inline QStringList lines(TListBox* list)
{
    QStringList result;
    for (int i = 0; i < list->Items().Count(); ++i)
        result.append(list->Items()[i]);
    return result;
}

inline QStringList numberLines(const std::vector<std::int32_t>& numbers)
{
    QStringList result;
    for (std::int32_t number : numbers)
        result.append(QString::number(number));
    return result;
}

// The cycle's states as cycleState names them.
inline const QStringList CycleStates { u"start"_s, u"drawn"_s, u"sorted"_s };

// The cycle's state as the form shows it, one of CycleStates, once everything that the state
// consists of holds together: exactly one of the two commands available, the two lists, Zahlen.
// Otherwise what does not hold.
inline QString cycleState(const TForm1& form)
{
    const bool generate = form.BitBtnErzeugen->isEnabled();
    if (generate == form.BitBtnKivrel->isEnabled())
        return u"not exactly one of the two commands is available"_s;
    const QStringList unsorted = lines(form.LstBoxUnsortiert);
    const QStringList sorted = lines(form.LstBoxSortiert);
    if ((!unsorted.isEmpty() && unsorted.size() != 10)
        || (!sorted.isEmpty() && sorted.size() != 10))
        return u"a list holds %1 and %2 lines"_s.arg(unsorted.size()).arg(sorted.size());
    const std::vector<std::int32_t>& numbers = form.Numbers();
    if (numbers.size() != 10)
        return u"Zahlen holds %1 numbers"_s.arg(numbers.size());
    if (unsorted.isEmpty()) {
        if (!generate || !sorted.isEmpty() || numbers != std::vector<std::int32_t>(10, 0))
            return u"the start state is broken"_s;
        return u"start"_s;
    }
    for (std::int32_t number : numbers)
        if (number < 1 || number > 100)
            return u"the number %1 is out of range"_s.arg(number);
    if (!generate) {
        if (!sorted.isEmpty())
            return u"the sorted list is not empty after a draw"_s;
        if (numberLines(numbers) != unsorted)
            return u"the numbers are not the drawn lines"_s;
        return u"drawn"_s;
    }
    if (sorted.isEmpty())
        return u"a sort left the sorted list empty"_s;
    QStringList expected = unsorted;
    std::sort(expected.begin(), expected.end(),
        [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    if (sorted != expected)
        return u"the sorted list is not the drawn lines ascending"_s;
    if (!std::is_sorted(numbers.begin(), numbers.end()) || numberLines(numbers) != sorted)
        return u"the numbers are not the sorted lines"_s;
    return u"sorted"_s;
}
